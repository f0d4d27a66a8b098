// The trace checker itself: each fault put into a good trace is found,
// by the schema or by the checks a schema cannot make:
//   node trace_format_test.js
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { test } = require("node:test");
const { problems } = require("./trace_format.js");
const { load } = require("./trace.js");

const fixture = load(path.join(__dirname, "fixture.trace.js"));

// Guards the checker against passing what it cannot see: a fault it
// misses would let a broken recorder's traces through every other test.
test("trace_format: the hand-written fixture keeps to the format", () => {
  assert.deepEqual(problems(fixture), []);
});

// Each case breaks the fixture in one place; the checker must name it.
test("trace_format: each fault put into the fixture is found", () => {
  const cases = [
    ["a member past its class's size", (t) => { t.types.Point.members[1].offset = 6; },
      /types\.Point: member y at 6, 4 bytes, runs past the class's 8/],
    ["padding past its class's size", (t) => { t.types.Document.padding[0].size = 8; },
      /types\.Document: padding at 20, 8 bytes, runs past the class's 24/],
    ["a key the format does not have", (t) => { t.extra = 1; }, /trace: must NOT have additional properties \("extra"\)/],
    ["a line that is not a number", (t) => { t.steps[2].at[1] = "3"; }, /trace\.steps\.2\.at\.1: must be integer/],
    ["a line past the end of its file", (t) => { t.steps[2].at[1] = 400; }, /step 3: line 400 is past the end of docs\/main\.cpp/],
    ["an event no step can have", (t) => { t.steps[2].event.kind = "jump"; }, /trace\.steps\.2\.event/],
    ["a pointer to an object not in the state", (t) => {
      t.steps[0].ops.push(["set", ["objects", "o8", "value"], { ref: "o99" }]);
    }, /step 1: o8 points at o99 is not in the state/],
    ["an object somewhere memory is not", (t) => {
      t.steps[0].ops.push(["set", ["objects", "o1", "where"], "moon"]);
    }, /step 1 \(the state\)\.objects\.o1/],
    ["a raw address", (t) => { t.steps[0].out = "at 0x7ffd1234abcd\n"; }, /holds the raw address 0x7ffd1234abcd/],
    ["an end before the last step", (t) => { t.steps[3].event = { kind: "end" }; }, /step 4 is an end before the last step/],
  ];
  for (const [fault, put, expected] of cases) {
    const trace = structuredClone(fixture);
    put(trace);
    const found = problems(trace);
    assert.ok(found.some((line) => expected.test(line)),
      `${fault}: expected a problem matching ${expected}, found ${found.length ? found.join("; ") : "none"} (explorer/test/trace_format.js)`);
  }
});
