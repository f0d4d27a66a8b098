// Checks the committed traces against the programs' goldens, the README's
// line tables and the order of building and releasing that the README's
// diagrams and docs/questions.md state: node check_traces.js SOURCE_DIR
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");
const { test } = require("node:test");

const root = process.argv[2] || path.join(__dirname, "..", "..", "..");
const update = "record them again with `cmake --build build/explorer --target explorer-traces`";

function loadTrace(name) {
  const context = {};
  vm.runInNewContext(fs.readFileSync(path.join(root, "docs/explorer", `${name}.trace.js`), "utf8"), context);
  return context.explorerTrace;
}

// The README's table for a program: the marker line, then a
// | Line | Text | Written by | table.
function readmeTable(name) {
  const lines = fs.readFileSync(path.join(root, "README.md"), "utf8").split("\n");
  const marker = `<!-- checked against ${name}/${name}.golden -->`;
  const at = lines.findIndex((line, i) => line.trim() === marker &&
    (lines[i + 1] || "").replace(/ /g, "") === "|Line|Text|Writtenby|");
  assert.notEqual(at, -1, `README.md has no "| Line | Text | Written by |" table after ${marker}`);
  const rows = [];
  for (const row of lines.slice(at + 3)) {
    if (!row.startsWith("|")) break;
    const cells = row.trim().replace(/^\||\|$/g, "").split("|").map((cell) => cell.trim());
    rows.push({ line: Number(cells[0]), text: cells[1], note: cells[2] });
  }
  return rows;
}

const lines = (output) => (output === "" ? [] : output.replace(/\n$/, "").split("\n"));

// Whether a stack entry such as "Banner::Banner(std::string)" is the
// function a note names in backticks: `main`, `printRecord`,
// `SalariedEmployee::printRecord`, `Banner()`, `~Banner()`, or a class's
// name for its constructor.
function names(entry, wanted) {
  const bare = entry.replace(/\(.*$/, "");
  const unqualified = entry.replace(/^(\w+::)+/, "");
  return entry === wanted || unqualified === wanted || bare === wanted ||
    bare.endsWith(`::${wanted}`) || entry.startsWith(`${wanted}::${wanted}(`);
}

for (const name of ["salarydemo", "bannerdemo"]) {
  const trace = loadTrace(name);
  const steps = trace.steps;
  const golden = fs.readFileSync(path.join(root, name, `${name}.golden`), "utf8");
  const table = readmeTable(name);

  test(`${name}: the output grows as a prefix of the golden and ends as it`, () => {
    steps.forEach((step, i) => {
      assert.ok(golden.startsWith(step.output),
        `step ${i + 1}'s output is not a start of ${name}/${name}.golden:\n${step.output}`);
      if (i > 0) assert.ok(step.output.startsWith(steps[i - 1].output), `step ${i + 1}'s output shrank`);
    });
    assert.equal(steps[steps.length - 1].output, golden,
      `the last step's output (actual) differs from ${name}/${name}.golden (expected); ${update}`);
  });

  test(`${name}: the page's notes are the README's table`, () => {
    assert.deepEqual(JSON.parse(JSON.stringify(trace.notes)), table,
      `the trace's notes (actual) differ from README.md's table for ${name} (expected); ${update}`);
    const goldenLines = lines(golden);
    assert.equal(table.length, goldenLines.length, `README.md's table for ${name} has a row per golden line`);
    table.forEach((row, i) => {
      const text = goldenLines[i] === "" ? "(empty)" : `\`${goldenLines[i]}\``;
      assert.equal(row.text, text, `README.md's table for ${name}, line ${i + 1}`);
    });
  });

  // A line that appears between two steps was written by the innermost call
  // on both steps' stacks: every call of the program's own between them
  // would have had a step of its own.
  test(`${name}: each line is written while the function its note names runs`, () => {
    steps.forEach((step, i) => {
      if (i === 0) return;
      const before = lines(steps[i - 1].output).length;
      const stack = steps[i - 1].stack.filter((entry, depth) => step.stack[depth] === entry);
      for (let n = before; n < lines(step.output).length; n++) {
        const wanted = /`([^`]+)`/.exec(table[n].note)[1];
        const running = stack[stack.length - 1];
        assert.ok(names(running, wanted),
          `line ${n + 1} of ${name} was written by ${running} (step ${i}), but README.md's table ` +
          `says \`${wanted}\``);
      }
    });
  });

  test(`${name}: no member value is shown for an object not yet built or gone`, () => {
    steps.forEach((step, i) => step.objects.forEach((object) => {
      if (object.state === "not yet built" || object.state === "gone") {
        assert.equal(object.members, undefined, `step ${i + 1}: ${object.name} is ${object.state}`);
        assert.equal(object.dynamicType, undefined, `step ${i + 1}: ${object.name} is ${object.state}`);
      }
      for (const member of object.members || []) {
        assert.equal("value" in member, member.state === "alive",
          `step ${i + 1}: ${object.name}.${member.name} is ${member.state}`);
      }
    }));
  });

  test(`${name}: names carry no mangling, hidden parameters or addresses`, () => {
    const text = JSON.stringify(steps);
    for (const bad of ["[abi:", "__in_chrg", "__vtt_parm", "this=", "0x", "__cxx11", "C1E", "D2E"]) {
      assert.ok(!text.includes(bad), `the trace of ${name} shows ${bad}`);
    }
  });
}

// The order in which an object's members reach one of states; within a
// step, in the order of states (a member already gone went before one
// whose destructor is running).
function memberOrder(trace, object, states) {
  const order = [];
  for (const step of trace.steps) {
    const found = step.objects.find((o) => o.name === object);
    for (const state of states) {
      for (const member of (found && found.members) || []) {
        if (member.state === state && !order.includes(member.name)) order.push(member.name);
      }
    }
  }
  return order;
}

function objectOrder(trace, state) {
  const order = [];
  for (const step of trace.steps) {
    for (const object of step.objects) {
      if (object.state === state && !order.includes(object.name)) order.push(object.name);
    }
  }
  return order;
}

test("salarydemo: members are built and released in the order the questions page states", () => {
  const trace = loadTrace("salarydemo");
  // docs/questions.md, "In what order are the parts of an employee built and destroyed?"
  assert.deepEqual(memberOrder(trace, "employee", ["alive"]), ["employeeID", "name", "grossPay", "annualSalary"]);
  assert.deepEqual(memberOrder(trace, "employee", ["gone", "being destroyed"]), ["annualSalary", "grossPay", "name", "employeeID"]);
  // The base part's constructor body runs after its members, before annualSalary.
  const announced = trace.steps.findIndex((s) => s.output.includes("EmployeeBase's Constructor"));
  const salary = (s) => s.objects[0].members && s.objects[0].members.find((m) => m.name === "annualSalary");
  assert.equal(salary(trace.steps[announced]).state, "not yet built");
});

test("bannerdemo: the first banner is built first and destroyed last", () => {
  const trace = loadTrace("bannerdemo");
  assert.deepEqual(objectOrder(trace, "alive"), ["first", "second"]);
  assert.deepEqual(objectOrder(trace, "being destroyed"), ["second", "first"]);
  assert.deepEqual(objectOrder(trace, "gone"), ["second", "first"]);
});

test("salarydemo: the dynamic type is EmployeeBase in the base constructor, SalariedEmployee in printRecord", () => {
  const trace = loadTrace("salarydemo");
  const inTop = (fn) => trace.steps.filter((s) => s.stack[s.stack.length - 1].startsWith(fn));
  const types = (fn) => inTop(fn).map((s) => s.objects[0].dynamicType);
  assert.ok(types("EmployeeBase::EmployeeBase(").includes("EmployeeBase"));
  assert.ok(types("SalariedEmployee::printRecord(").length > 0);
  assert.ok(types("SalariedEmployee::printRecord(").every((t) => t === "SalariedEmployee"));
  // Before any vtable pointer is set, the page must not guess a type.
  assert.equal(trace.steps.find((s) => s.objects[0].state === "being built").objects[0].dynamicType, null);
});

test("bannerdemo: Banner::objectCount never falls and counts the constructors past their increment", () => {
  const trace = loadTrace("bannerdemo");
  const source = trace.files["bannerdemo/banner.cpp"];
  let previous = 0;
  trace.steps.forEach((step, i) => {
    const count = Number(step.statics["Banner::objectCount"]);
    assert.ok(count >= previous, `step ${i + 1}: the count fell from ${previous} to ${count}`);
    previous = count;
    const top = step.stack[step.stack.length - 1];
    const passed = step.objects.filter((object) => {
      if (["alive", "being destroyed", "gone"].includes(object.state)) return true;
      if (object.state !== "being built" || !top.startsWith("Banner::Banner(") || step.file !== "bannerdemo/banner.cpp") {
        return false;
      }
      // Past the ++objectCount of the constructor this step is in.
      for (let line = step.line - 1; line >= 1 && !source[line - 1].startsWith("Banner::Banner("); line--) {
        if (source[line - 1].includes("++objectCount")) return true;
      }
      return false;
    }).length;
    assert.equal(count, passed, `step ${i + 1}: Banner::objectCount is ${count}, ${passed} constructors have counted`);
  });
});
