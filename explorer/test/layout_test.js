// The heap laid out along its links (state.js), without a browser:
//   node layout_test.js
// A list runs along one row, a list half turned round is two rows, a tree
// is a row for each box under the one that leads to it, a step further in.
"use strict";

const assert = require("node:assert/strict");
const { test } = require("node:test");

for (const part of ["dom", "words", "state"]) require(`../${part}.js`);
const { scene } = globalThis.Explorer.state;

// A state of main() with `locals` (name → what it points at) and heap
// boxes (name → the boxes its members point at, in order).
function state(locals, heap) {
  const objects = {};
  const id = (name) => `o-${name}`;
  const pointer = (to) => (to === null ? { null: true } : { ref: id(to) });
  for (const [name, to] of Object.entries(locals)) {
    objects[id(name)] = { name, type: "Node*", where: "stack", frame: "f1", state: "alive", value: pointer(to) };
  }
  for (const [name, links] of Object.entries(heap)) {
    const parts = links.map((to, n) => {
      objects[id(`${name}.${n}`)] = { name: `${name}.${n}`, key: `link${n}`, type: "Node*", where: "part", parent: id(name),
        whole: id(name), role: "member", state: "alive", value: pointer(to) };
      return id(`${name}.${n}`);
    });
    objects[id(name)] = { name, type: "Node", where: "heap", state: "alive", parts };
  }
  const frames = { f1: { function: "main()", locals: Object.keys(locals).map(id) } };
  return { objects, frames, stack: ["f1"] };
}
const rowsOf = (s) => scene(s, { ops: [] }, null).seen.heapRows.map(({ depth, ids }) => [depth, ...ids.map((id) => id.slice(2))]);

test("layout: a list runs left to right along one row, from its head", () => {
  const list = state({ head: "n1" }, { n3: ["n4"], n1: ["n2"], n2: ["n3"], n4: [null] });
  assert.deepEqual(rowsOf(list), [[0, "n1", "n2", "n3", "n4"]], "one row, in the order of the links, not of the heap");
});

test("layout: a list half turned round reads as two lists, each from its first box", () => {
  // prev → n3 → n2 → n1, cur → n4 → n5: main's locals in their order.
  const half = state({ head: "n1", prev: "n3", cur: "n4" }, { n1: [null], n2: ["n1"], n3: ["n2"], n4: ["n5"], n5: [null] });
  assert.deepEqual(rowsOf(half), [[0, "n3", "n2", "n1"], [0, "n4", "n5"]],
    "head points into the middle of a chain, so the chain's first box, n3, starts the row");
});

test("layout: a tree grows downwards, each subtree under its root a step further in, its links back up followed by none", () => {
  // Each node's members: parent, left, right.
  const tree = state({ root: "t1", leaf: "t4" }, { t1: [null, "t2", "t3"], t2: ["t1", "t4", "t5"], t3: ["t1", null, null],
    t4: ["t2", "t6", null], t5: ["t2", null, null], t6: ["t4", null, null] });
  assert.deepEqual(rowsOf(tree), [[0, "t1"], [1, "t2"], [2, "t4"], [3, "t6"], [2, "t5"], [1, "t3"]],
    "t4 leads on to t6 alone, yet in a tree it goes under t4, not beside it");
});

test("layout: a box nothing shown reaches comes last, and a cycle ends where it began", () => {
  const s = state({ p: "c1" }, { lost: [null], c1: ["c2"], c2: ["c1"] });
  assert.deepEqual(rowsOf(s), [[0, "c1", "c2"], [0, "lost"]]);
});
