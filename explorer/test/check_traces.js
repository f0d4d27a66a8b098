// Checks the committed traces: each against the trace format, its output
// against the program's golden, who writes each line and what the diagram
// states against explorer/notes/NAME.json, and the order of building and
// destroying the documentation states against the trace's events:
//   node check_traces.js SOURCE_DIR
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { test } = require("node:test");
const { lines, load } = require("./trace.js");
const { problems } = require("./trace_format.js");
const { states: replayed } = require("../replay.js");

const root = process.argv[2] || path.join(__dirname, "..", "..");
const update = "record them again with `cmake --build build/test --target explorer-traces`";

const loadTrace = (name) => load(path.join(root, "explorer", `${name}.trace.json`));
const notesOf = (name) => JSON.parse(fs.readFileSync(path.join(root, "explorer", "notes", `${name}.json`), "utf8"));

// Each step's state as the page rebuilds it, with its step.
const states = (trace) => replayed(trace).map((state, i) => ({ state, step: trace.steps[i] }));

// The object of a state by its name, where it is not gone.
const byName = (state, name) => Object.values(state.objects).find((o) => o.name === name && o.state !== "gone");
// The whole object a part belongs to, by its name: the notes name the
// object a call runs on whole, as the learner declared it.
function wholeName(state, id) {
  return state.objects[state.objects[id]?.whole ?? id]?.name;
}
// The frames of a state, innermost first.
const framesOf = (state) => state.stack.map((id) => state.frames[id]);

// What the notes may watch, read from a state.
function watched(watch, state) {
  return byName(state, watch.static ?? `${watch.object}.${watch.member}`)?.value?.text;
}

// Who writes each output line: a step's out was written by the innermost
// call on both its stack and the step before's (by function and object),
// as every call of the program's own between them would have had a step of
// its own. With the watched value as the line is written.
function writers(all, watch) {
  const written = [];
  all.forEach(({ state, step }, i) => {
    if (!step.out) return;
    const before = framesOf(i > 0 ? all[i - 1].state : state);
    const now = framesOf(state);
    let depth = 0; // frames in common, counted from the outermost
    while (depth < Math.min(before.length, now.length) &&
      before[before.length - 1 - depth].function === now[now.length - 1 - depth].function &&
      before[before.length - 1 - depth].this === now[now.length - 1 - depth].this) depth++;
    const frame = depth > 0 ? now[now.length - depth] : before[0];
    const object = frame?.this ? wholeName(state, frame.this) : null;
    for (let n = 0; n < lines(step.out).length; n++) {
      written.push({ function: frame?.function, object, value: watch && watched(watch, state), step: i + 1 });
    }
  });
  return written;
}

// The steps whose event is kind, as "kind part object" texts, in order.
const events = (all, kinds) => all.filter(({ step }) => kinds.includes(step.event.kind))
  .map(({ state, step }) => `${step.event.kind} ${step.event.part ?? framesOf(state)[0].function} ${wholeName(state, step.event.object)}`);

for (const name of ["salarydemo", "bannerdemo"]) {
  const trace = loadTrace(name);
  const all = states(trace);
  const golden = fs.readFileSync(path.join(root, name, `${name}.golden`), "utf8");
  const notes = notesOf(name);

  test(`${name}: the trace keeps to the format (explorer/trace.schema.json)`, () => {
    assert.deepEqual(problems(trace), [], `explorer/${name}.trace.json breaks the format; ${update}`);
  });

  test(`${name}: the output grows as a prefix of the golden and ends as it`, () => {
    all.forEach(({ state }, i) => {
      assert.ok(golden.startsWith(state.output), `step ${i + 1}'s output is not a start of ${name}/${name}.golden`);
    });
    assert.equal(all[all.length - 1].state.output, golden,
      `the last step's output (actual) differs from ${name}/${name}.golden (expected); ${update}`);
    assert.deepEqual(trace.end, { kind: "exit", status: 0, message: trace.end.message });
  });

  const written = writers(all, notes.diagram.watch);

  test(`${name}: each line's function and object in explorer/notes/${name}.json are those of the step that writes it`, () => {
    assert.equal(written.length, lines(golden).length, `the trace of ${name} writes a line per golden line`);
    assert.equal(notes.lines.length, written.length, `explorer/notes/${name}.json has a line per golden line`);
    notes.lines.forEach((line, i) => {
      const { function: call, object, step } = written[i];
      assert.deepEqual({ function: line.function, object: line.object }, { function: call, object },
        `explorer/notes/${name}.json, line ${line.line}: it says ${line.function} of ${line.object} writes it (expected, ` +
        `first), but in the trace ${call} of ${object} does (step ${step}); mend the note's function and object`);
    });
  });

  test(`${name}: each arrow of the diagram to standard output comes from the line's writer, and each value is the trace's`, () => {
    const { participants, sequence, watch } = notes.diagram;
    const byId = Object.fromEntries(participants.map((p) => [p.id, p]));
    let next = 0; // the golden line the next arrow to standard output writes
    sequence.forEach((item, i) => {
      const where = `explorer/notes/${name}.json, diagram item ${i + 1}`;
      if (item.line !== undefined) {
        const sender = byId[item.sender];
        const { function: call, object, step } = written[item.line - 1];
        const sends = sender.function ? sender.function === call && object === null
          : sender.object === object && call.startsWith(`${sender.part}::`);
        assert.ok(sends, `${where}: "${sender.label}" writes line ${item.line}, but ${call} of ${object} does (trace step ${step})`);
        next = item.line;
      }
      if (item.value) {
        const values = { before: written[Math.max(next - 1, 0)].value, after: written[Math.min(next, written.length - 1)].value };
        const stated = Object.fromEntries(Object.keys(item.value).map((key) => [key, values[key]]));
        assert.deepEqual(item.value, stated,
          `${where}: the value of ${watch.static || `${watch.object}.${watch.member}`} it states (expected) is not the trace's`);
      }
    });
  });

  test(`${name}: no step names a function or type as gdb spells it`, () => {
    const text = JSON.stringify(trace.steps) + JSON.stringify(trace.types) + JSON.stringify(trace.vtables);
    for (const bad of ["[abi:", "__in_chrg", "__vtt_parm", "__cxx11", "basic_string<", "C1E", "D2E"]) {
      assert.ok(!text.includes(bad), `the trace of ${name} shows ${bad}`);
    }
  });
}

test("salarydemo: the employee is gone before the output is checked, its parts destroyed in reverse of their building", () => {
  const all = states(loadTrace("salarydemo"));
  const check = all.findIndex(({ state }) => framesOf(state)[0]?.function === "reportWriteError()");
  const gone = all.findIndex(({ state }) => Object.values(state.objects).some((o) => o.name === "employee" && o.state === "gone"));
  assert.ok(gone >= 0 && check > gone, `the employee is gone at step ${gone + 1}, the output checked from step ${check + 1}`);
  const built = events(all, ["build-base", "build-member"]);
  const destroyed = events(all, ["destroy-base", "destroy-member"]);
  assert.deepEqual(built, ["build-base EmployeeBase employee", "build-member EmployeeBase::employeeID employee",
    "build-member EmployeeBase::name employee"]);
  assert.deepEqual(destroyed, ["destroy-base EmployeeBase employee", "destroy-member EmployeeBase::name employee",
    "destroy-member EmployeeBase::employeeID employee"]);
  // The members of built-in type: annualSalary, the derived part's, is released before the base part's destructor runs.
  const base = all.findIndex(({ step }) => step.event.kind === "destroy-base");
  const part = (name) => Object.values(all[base].state.objects).find((o) => o.name === name).state;
  assert.equal(part("employee.annualSalary"), "gone", `when the base part's destructor begins (step ${base + 1}) the derived part's member has ended; ${update}`);
  assert.equal(part("employee.grossPay"), "alive", `when the base part's destructor begins (step ${base + 1}) its own members live; ${update}`);
});

test("bannerdemo: the first banner is built first and destroyed last", () => {
  const all = states(loadTrace("bannerdemo"));
  const calls = events(all, ["call"]).filter((e) => /^call Banner::~?Banner\(/.test(e));
  const built = calls.filter((e) => !e.includes("~")).map((e) => e.split(" ").pop());
  const destroyed = calls.filter((e) => e.includes("~")).map((e) => e.split(" ").pop());
  assert.deepEqual(built, ["first", "second"]);
  assert.deepEqual(destroyed, ["second", "first"]);
});

test("salarydemo: the dynamic type is EmployeeBase in the base constructor, SalariedEmployee in printRecord, none before it is set", () => {
  const all = states(loadTrace("salarydemo"));
  const employee = ({ state }) => Object.values(state.objects).find((o) => o.name === "employee");
  const inTop = (fn) => all.filter(({ state }) => framesOf(state)[0]?.function.startsWith(fn)).map((s) => employee(s).dynamic);
  assert.ok(inTop("EmployeeBase::EmployeeBase(").includes("EmployeeBase"));
  assert.ok(inTop("SalariedEmployee::printRecord(").length > 0);
  assert.ok(inTop("SalariedEmployee::printRecord(").every((t) => t === "SalariedEmployee"));
  assert.equal(employee(all.find((s) => employee(s)?.state === "being built")).dynamic, null);
  assert.deepEqual(events(all, ["vptr-set"]), ["vptr-set EmployeeBase employee", "vptr-set SalariedEmployee employee",
    "vptr-set EmployeeBase employee"]);
});

// SalariedEmployee declares no destructor; EmployeeBase declares its own, defaulted, and Banner writes one.
test("the steps of a destructor no class declares say that the compiler wrote it", () => {
  const written = (name) => [...new Set(states(loadTrace(name)).filter(({ state }) => framesOf(state)[0]?.compiler)
    .map(({ state }) => framesOf(state)[0].function))];
  assert.deepEqual(written("salarydemo"), ["SalariedEmployee::~SalariedEmployee()"], update);
  assert.deepEqual(written("bannerdemo"), [], update);
});

test("bannerdemo: Banner::objectCount never falls, rises only in a Banner constructor, and ends as the count of banners", () => {
  const all = states(loadTrace("bannerdemo"));
  let previous = 0;
  all.forEach(({ state }, i) => {
    // At the last step the static is gone too, with the value it ended with.
    const count = Number(Object.values(state.objects).find((o) => o.name === "Banner::objectCount")?.value?.text ?? 0);
    assert.ok(count >= previous, `step ${i + 1}: the count fell from ${previous} to ${count}`);
    if (count > previous) {
      const top = framesOf(state)[0];
      assert.ok(top.function.startsWith("Banner::Banner(") && state.objects[top.this].state === "being built",
        `step ${i + 1}: the count rose outside a Banner constructor, in ${top.function}`);
    }
    previous = count;
  });
  // Both banners were built: each object the run had stays in the last state, gone.
  const banners = Object.values(all[all.length - 1].state.objects).filter((o) => o.type === "Banner");
  assert.equal(previous, banners.length);
  assert.ok(banners.every((o) => o.state === "gone"), "at the last step no banner is alive");
});
