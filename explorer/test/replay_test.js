// The one replay of a trace's changes, which the page and every test use:
//   node replay_test.js
// A state from a checkpoint is the state one step after another gives,
// and no replay changes the trace or a state it handed out before.
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { test } = require("node:test");
const { empty, apply, states, Replay } = require("../replay.js");
const { load } = require("./trace.js");

const fixture = load(path.join(__dirname, "fixture.trace.js"));

// Steps enough to cross several checkpoints: each sets a counter, now and
// then calls a function and returns, adds an object or ends one, so that
// a step applied twice or left out shows in the state.
function long(count) {
  const steps = [{ at: ["a.cpp", 1], event: { kind: "call" }, ops: [
    ["push", "f1", { function: "main()", at: ["a.cpp", 1], this: null, compiler: false, locals: ["o1"] }],
    ["set", ["objects", "o1"], { name: "i", type: "int", where: "stack", frame: "f1", state: "alive", value: { text: "0" } }]] }];
  for (let n = 1; n < count; n++) {
    const ops = [["set", ["objects", "o1", "value"], { text: String(n) }]];
    if (n % 5 === 0) ops.push(["push", `f${n}`, { function: "tick()", at: ["a.cpp", 2], this: null, compiler: false, locals: [] }]);
    if (n % 5 === 1 && n > 1) ops.push(["pop", `f${n - 1}`]);
    if (n % 7 === 0) ops.push(["set", ["objects", `o${n}`], { name: `*p${n}`, type: "int", where: "heap", state: "alive" }]);
    if (n % 7 === 3 && n > 7) ops.push(["unset", ["objects", `o${n - 3}`]]);
    steps.push({ at: ["a.cpp", 2], event: { kind: "line" }, ops, ...(n % 9 === 0 ? { out: `${n}\n` } : {}) });
  }
  return { steps };
}

test("Replay: every step's state from the checkpoints is the state the steps before it give, in order", () => {
  for (const [name, trace, every] of [["the fixture", fixture, 4], ["a long trace", long(300), 64], ["a long trace", long(300), 7]]) {
    const expected = states(trace).map((state) => JSON.stringify(state));
    const replay = new Replay(trace, every);
    // Out of order, so that each jump starts from a checkpoint already made or one it makes.
    const order = [...expected.keys()].sort((a, b) => ((a * 37) % expected.length) - ((b * 37) % expected.length));
    for (const i of order) {
      assert.equal(JSON.stringify(replay.at(i)), expected[i], `${name}, every ${every}: step ${i + 1} rebuilt from a checkpoint`);
    }
    while (replay.fill());
    for (let i = 1; i < expected.length; i++) {
      assert.equal(JSON.stringify(replay.at(i, { index: i - 1, state: JSON.parse(expected[i - 1]) })), expected[i],
        `${name}: step ${i + 1} from the step before`);
    }
  }
});

test("apply: the trace and every state handed out stay as they were", () => {
  const trace = long(200);
  const before = JSON.stringify(trace);
  const all = states(trace);
  const seen = all.map((state) => JSON.stringify(state));
  const replay = new Replay(trace);
  for (let i = 0; i < all.length; i += 3) replay.at(i);
  while (replay.fill());
  assert.equal(JSON.stringify(trace), before, "replaying changed the trace");
  all.forEach((state, i) => assert.equal(JSON.stringify(state), seen[i], `step ${i + 1}'s state changed after it was handed out`));
  assert.deepEqual(empty(), { stack: [], frames: {}, objects: {}, output: "" });
});

test("apply: push and pop keep the stack innermost first and its frames, set and unset reach into the state", () => {
  let state = apply(empty(), { ops: [["push", "f1", { function: "main()" }], ["push", "f2", { function: "f()" }],
    ["set", ["objects", "o1"], { name: "x", parts: ["o2"] }], ["set", ["objects", "o1", "parts", 1], "o3"]], out: "a" });
  assert.deepEqual(state.stack, ["f2", "f1"]);
  assert.deepEqual(Object.keys(state.frames), ["f1", "f2"]);
  assert.deepEqual(state.objects.o1.parts, ["o2", "o3"]);
  state = apply(state, { ops: [["pop", "f2"], ["unset", ["objects", "o1", "parts", 0]], ["unset", ["objects", "o9"]]], out: "b" });
  assert.deepEqual(state, { stack: ["f1"], frames: { f1: { function: "main()" } }, objects: { o1: { name: "x", parts: ["o3"] } }, output: "ab" });
  assert.throws(() => apply(state, { ops: [["move", "f1"]] }), /an op "move" the format does not have/);
});
