// The page's reading of a trace's text (read.js): the steps a checkpoint's
// worth at a time, as the page needs them, each as a whole reading of the
// JSON gives it:
//   node read_test.js
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { test } = require("node:test");
const { read, Steps, output, TraceError } = require("../read.js");
const { output: wholeOutput } = require("../replay.js");
const { load } = require("./trace.js");

const committed = ["salarydemo", "bannerdemo"].map((name) =>
  [name, fs.readFileSync(path.join(__dirname, "..", `${name}.trace.json`), "utf8")]);
// As the recorder writes a trace: the top level, then one step a line, last.
const asRecorded = (trace) => {
  const { steps, ...top } = trace;
  return `${JSON.stringify(top).replace(/\}$/, ",\n")}"steps":[\n${steps.map((step) => JSON.stringify(step)).join(",\n")}\n]\n}\n`;
};
const fixture = load(path.join(__dirname, "fixture.trace.js"));
const stepsOf = (text, every) => {
  const got = read(text);
  return { trace: got.trace, steps: new Steps(got, got.trace.files, every) };
};

// Guards the page against showing a step other than the one the trace holds.
test("read: every step and every step's output are the whole JSON's, read lazily or whole", () => {
  const texts = [...committed, ["the fixture as recorded", asRecorded(fixture)], ["the fixture on one line", JSON.stringify(fixture)]];
  for (const [name, text] of texts) {
    const whole = JSON.parse(text);
    for (const every of [1, 4, 64]) {
      const { trace, steps } = stepsOf(text, every);
      assert.equal(steps.length, whole.steps.length, `${name}: the number of steps`);
      const { steps: _, ...top } = whole;
      assert.deepEqual({ ...trace, steps: undefined }, { ...top, steps: undefined }, `${name}: the top level`);
      assert.deepEqual(output(steps), wholeOutput(whole), `${name}, every ${every}: the output by step`);
      for (let i = 0; i < whole.steps.length; i++) assert.deepEqual(steps.at(i), whole.steps[i], `${name}, every ${every}: step ${i + 1}`);
    }
  }
});

// Guards the first step of a long run against waiting for all of it.
test("read: the first step reads its own checkpoint's steps only, and the output reads only the lines that print", () => {
  const { steps } = stepsOf(committed[0][1], 8);
  output(steps);
  steps.at(0);
  assert.deepEqual(steps.read.map((done, c) => (done ? c : null)).filter((c) => c !== null), [0]);
  steps.at(20);
  assert.equal(steps.read.filter(Boolean).length, 2, "step 21 reads the third checkpoint's steps, and no more");
  let more = 0;
  while (steps.more()) more++;
  assert.ok(steps.read.every(Boolean) && more === steps.read.length - 2, "more() reads the rest, one checkpoint at a time");
});

// A program's text that looks like the key the page looks for is text.
test("read: a value that reads \"out\": prints nothing", () => {
  const trace = structuredClone(fixture);
  trace.steps[1].ops.push(["set", ["objects", "o8", "value"], { text: '{"out":"no"}' }]);
  const { steps } = stepsOf(asRecorded(trace), 64);
  assert.equal(steps.out(1), fixture.steps[1].out ?? "");
});

// A fault in the text is said as the page says it: where it is.
test("read: a step that cannot be read is named when its checkpoint is read", () => {
  const broken = structuredClone(fixture);
  broken.steps[5].at = ["docs/main.cpp", 480];
  const cases = [
    ["a line past its file", asRecorded(broken), 6, /step 6 is at line 480 of docs\/main\.cpp, which has 47 lines/],
    ["a step cut short", asRecorded(fixture).replace(/\n\{[^\n]*\n/, (line) => `${line.slice(0, 30)}\n`), 0, /steps 1 to 8 does not parse/],
    ["two steps on a line", asRecorded(fixture).replace("},\n{", "},{"), 0, /are not one a line/],
  ];
  for (const [fault, text, step, expected] of cases) {
    const { steps } = stepsOf(text, 8);
    assert.throws(() => steps.at(step), (error) => error instanceof TraceError && expected.test(error.message), fault);
  }
});
