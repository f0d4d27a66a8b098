// Checks the committed traces against the programs' goldens, the README's
// line tables, who writes each line as the README's tables and diagrams
// say, and the order of building and releasing that the README's diagrams
// and docs/questions.md state: node check_traces.js SOURCE_DIR
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { test } = require("node:test");
const { readTrace, lines } = require("./trace.js");

const root = process.argv[2] || path.join(__dirname, "..", "..");
const update = "record them again with `cmake --build build/test --target explorer-traces`";

const loadTrace = (name) => readTrace(path.join(root, "explorer"), name);

// The README's table for a program: the marker line, then a
// | Line | Text | Written by | table.
function readmeTable(name) {
  const found = readmeBlocks(name).find((block) => block.kind === "table" &&
    block.rows[0].text.replace(/ /g, "") === "|Line|Text|Writtenby|");
  const marker = `<!-- checked against ${name}/${name}.golden -->`;
  assert.ok(found, `README.md has no "| Line | Text | Written by |" table after ${marker}`);
  return found.rows.slice(2).map(({ text }) => {
    const cells = text.trim().replace(/^\||\|$/g, "").split("|").map((cell) => cell.trim());
    return { line: Number(cells[0]), text: cells[1], note: cells[2] };
  });
}

// Whether a stack entry such as "Banner::Banner(std::string)" is the
// function a note names in backticks: `main`, `printRecord`,
// `SalariedEmployee::printRecord`, `Banner()`, `~Banner()`, or a class's
// name for its constructor.
function names(entry, wanted) {
  const called = entry.replace(/\(.*$/, "");
  const unqualified = entry.replace(/^(\w+::)+/, "");
  return entry === wanted || unqualified === wanted || called === wanted ||
    called.endsWith(`::${wanted}`) || entry.startsWith(`${wanted}::${wanted}(`);
}

// A function as the README names a free one: main() is `main`.
const bare = (call) => call.replace(/\(.*/, "").replace(/^(\w+::)+/, "");

// Every table and mermaid diagram of the README that follows the marker
// of NAME's golden, each row or line with its line in the README.
function readmeBlocks(name) {
  const lines = fs.readFileSync(path.join(root, "README.md"), "utf8").split("\n");
  const marker = `<!-- checked against ${name}/${name}.golden -->`;
  const blocks = [];
  lines.forEach((line, i) => {
    if (line !== marker) return;
    const rows = [];
    if ((lines[i + 1] || "").startsWith("|")) {
      for (let at = i + 1; (lines[at] || "").startsWith("|"); at++) rows.push({ line: at + 1, text: lines[at] });
      blocks.push({ kind: "table", rows });
    } else if (lines[i + 1] === "```mermaid") {
      for (let at = i + 2; at < lines.length && !lines[at].startsWith("```"); at++) rows.push({ line: at + 1, text: lines[at] });
      blocks.push({ kind: "mermaid", rows });
    }
  });
  return blocks;
}

// The value each program's diagram speaks of, at a step.
const watched = {
  salarydemo: {
    name: "employee.grossPay",
    read: (step) => step.objects.find((o) => o.name === "employee").members?.find((m) => m.name === "grossPay")?.value,
  },
  bannerdemo: { name: "Banner::objectCount", read: (step) => step.statics["Banner::objectCount"] },
};

// Who writes each output line, and the watched value once it is written.
// A line that appears between two steps was written by the innermost call
// on both steps' stacks, on the same object: every call of the program's
// own between them would have had a step of its own.
function writers(steps, watch) {
  const written = [];
  steps.forEach((step, i) => {
    if (i === 0) return;
    const previous = steps[i - 1];
    let depth = 0;
    while (depth < step.stack.length && step.stack[depth] === previous.stack[depth] &&
      step.on[depth] === previous.on[depth]) depth++;
    for (let n = lines(previous.output).length; n < lines(step.output).length; n++) {
      written.push({ call: step.stack[depth - 1], on: step.on[depth - 1], value: watch.read(step), step: i + 1 });
    }
  });
  return written;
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
    assert.deepEqual(trace.notes, table,
      `the trace's notes (actual) differ from README.md's table for ${name} (expected); ${update}`);
    const goldenLines = lines(golden);
    assert.equal(table.length, goldenLines.length, `README.md's table for ${name} has a row per golden line`);
    table.forEach((row, i) => {
      const text = goldenLines[i] === "" ? "(empty)" : `\`${goldenLines[i]}\``;
      assert.equal(row.text, text, `README.md's table for ${name}, line ${i + 1}`);
    });
  });

  const written = writers(steps, watched[name]);

  test(`${name}: each table of the README names who writes each line, on which object`, () => {
    assert.equal(written.length, lines(golden).length, `the trace of ${name} writes a line per golden line`);
    const tables = readmeBlocks(name).filter((b) => b.kind === "table");
    assert.ok(tables.length > 0, `README.md has no table after <!-- checked against ${name}/${name}.golden -->`);
    for (const block of tables) {
      block.rows.slice(2).forEach(({ line, text }, n) => {
        assert.ok(n < written.length, `README.md line ${line}: the table has more lines than ${name} writes`);
        const cell = text.split("|")[3].trim();
        const [, shown, object] = /^`([^`]+)`(?: of `([^`]+)`)?/.exec(cell) || [];
        const { call, on } = written[n];
        const should = on ? `\`${call.replace(/^(\w+::)+/, "")}\` of \`${on}\`` : `\`${bare(call)}\``;
        assert.ok(shown && names(call, shown) && object === (on || undefined),
          `README.md line ${line}: the table says line ${n + 1} of ${name} is written by ${cell}, ` +
          `but ${call}${on ? ` of ${on}` : ""} writes it (trace step ${written[n].step}). ` +
          `Start the cell with the function in backticks and, for a member, its object, as in: ${should}`);
      });
    }
  });

  test(`${name}: each diagram of the README has each line sent by its writer, and states ${watched[name].name} as it is`, () => {
    const diagrams = readmeBlocks(name).filter((b) => b.kind === "mermaid");
    assert.ok(diagrams.length > 0, `README.md has no diagram after <!-- checked against ${name}/${name}.golden -->`);
    for (const block of diagrams) {
      const label = {};
      let n = 0;
      for (const { line, text } of block.rows) {
        const where = `README.md line ${line}: the diagram`;
        let match;
        if ((match = /^\s*participant (\w+)(?: as (.*))?$/.exec(text))) {
          label[match[1]] = match[2] || match[1];
        } else if ((match = /^\s*(\w+)->>out:/.exec(text))) {
          assert.ok(n < written.length, `${where} has more lines written than ${name} writes`);
          const sender = label[match[1]] || match[1];
          const { call, on } = written[n];
          const part = call.replace(/::.*/, "");
          const senders = on ? [`${on}, a ${part}`, `${on}, ${part} part`] : [bare(call)];
          assert.ok(senders.includes(sender),
            `${where} has "${sender}" write line ${n + 1}, but ${call}${on ? ` of ${on}` : ""} writes it ` +
            `(trace step ${written[n].step}): the sender must be a participant labelled ${senders.map((s) => `"${s}"`).join(" or ")}`);
          n++;
        } else {
          // A value stated between two lines: before as the last line was
          // written, after as the next is (or the last, past the end).
          const before = written[Math.max(n - 1, 0)].value;
          const after = written[Math.min(n, written.length - 1)].value;
          const what = watched[name].name;
          if ((match = /from (-?[0-9.]+) to (-?[0-9.]+)/.exec(text))) {
            assert.ok(match[1] === before && match[2] === after,
              `${where} says from ${match[1]} to ${match[2]}, but ${what} goes from ${before} to ${after} there`);
          } else if ((match = /(gives|stays) (-?[0-9.]+)/.exec(text))) {
            assert.equal(match[2], after, `${where} says ${match[1]} ${match[2]} (actual), but ${what} is ${after} there (expected)`);
          }
        }
      }
    }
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

  // A step the learner has already seen in the same call, such as the
  // return to the line that made a call that changed nothing shown.
  test(`${name}: no step repeats an earlier one of the same call`, () => {
    steps.forEach((step, i) => {
      const same = steps.slice(0, i).reverse().find((earlier) => earlier.stack.length <= step.stack.length);
      if (same && same.stack.length === step.stack.length) {
        assert.notDeepEqual(step, same, `step ${i + 1} shows again step ${steps.indexOf(same) + 1}; ${update}`);
      }
    });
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

// SalariedEmployee declares no destructor, so its step marks the class's
// head; EmployeeBase declares its own, defaulted, and Banner writes one.
test("the steps of a destructor no class declares say that the compiler wrote it", () => {
  const written = (name) => [...new Set(loadTrace(name).steps.filter((s) => s.compilerWritten)
    .map((s) => s.stack[s.stack.length - 1]))];
  assert.deepEqual(written("salarydemo"), ["SalariedEmployee::~SalariedEmployee()"], update);
  assert.deepEqual(written("bannerdemo"), [], update);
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
