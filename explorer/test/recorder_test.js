// explorer/show and its recorder on small programs a learner might write,
// each page's trace held against what is known apart from the recorder:
// the program's own run, and gdb's own reading of it at a breakpoint this
// test sets (print, info locals, info vtbl, ptype /o), never against what
// the recorder said last time.
//   node recorder_test.js SOURCE_DIR
"use strict";

const assert = require("node:assert/strict");
const { execFileSync, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const { states: replay } = require("../replay.js");
const { problems } = require("./trace_format.js");
const { load } = require("./trace.js");

const root = path.resolve(process.argv[2] || path.join(__dirname, "..", ".."));
const programs = path.join(root, "explorer", "test", "programs");
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-recorder-"));
process.on("exit", () => fs.rmSync(scratch, { recursive: true, force: true }));

// The program built on its own, as show builds it.
const flags = execFileSync("cmake", ["-P", path.join(root, "explorer", "flags.cmake")], { encoding: "utf8" })
  .split("\n")[0].split(" ");
function build(file) {
  const binary = path.join(scratch, `${path.basename(file, ".cpp")}.bin`);
  execFileSync("g++", ["-std=c++17", ...flags, "-o", binary, path.join(programs, file)]);
  return binary;
}

// Its standard output and error line-buffered, as on the terminal the recorder gives it.
function ownRun(binary, input) {
  return spawnSync("stdbuf", ["-oL", "-eL", binary], { encoding: "utf8", timeout: 10000, input: fs.readFileSync(input), maxBuffer: 1 << 26 });
}

// What gdb says to each command, in order; with a stop, the commands run there.
const SEPARATOR = "@@@ next command @@@";
function gdb(binary, commands, stop) {
  const args = ["-batch", "-nx", "-ex", "set print pretty off", "-ex", "set width 0"];
  if (stop) args.push("-ex", `break ${stop}`, "-ex", "run");
  for (const command of commands) args.push("-ex", `echo ${SEPARATOR}\\n`, "-ex", command);
  // Its errors in their place among its answers: standard error into standard output.
  const out = spawnSync("sh", ["-c", 'exec "$0" "$@" 2>&1', "gdb", ...args, binary], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
  const said = out.stdout.split(`${SEPARATOR}\n`).slice(1);
  assert.equal(said.length, commands.length, `gdb ran ${said.length} of ${commands.length} commands:\n${out.stdout}`);
  return said.map((text) => text.replace(/\n$/, ""));
}

// What gdb's print printed, without its $n =.
const printed = (text) => (/\$\d+ = ([\s\S]*)$/.exec(text) || [null, text])[1];

// The line of a test program that is text, or else the first that holds it.
function lineOf(file, text) {
  const all = fs.readFileSync(path.join(programs, file), "utf8").split("\n");
  const exact = all.findIndex((l) => l.trim() === text);
  const index = exact >= 0 ? exact : all.findIndex((l) => l.includes(text));
  assert.ok(index >= 0, `${file} has no line with ${text}`);
  return index + 1;
}

// Every step's state, with its step.
const statesOf = (trace) => replay(trace).map((state, i) => ({ state, step: trace.steps[i] }));
const lastState = (all) => all[all.length - 1].state;
// The first step at a line of the program's own, and its state.
function stepAt(all, file, line) {
  const found = all.find(({ step }) => step.at && step.at[0] === file && step.at[1] === line && step.event.kind !== "end");
  assert.ok(found, `no step at ${file}:${line}`);
  return found;
}
// By its kept name, or by the path that reaches it now (*head, points[1]).
const named = (state, name) => Object.entries(state.objects).filter(([, o]) => o.name === name || o.path === name);
function one(state, name) {
  const found = named(state, name);
  assert.equal(found.length, 1, `one object named ${name}, not ${found.length}: ${Object.values(state.objects).map((o) => o.name).join(", ")}`);
  return found[0];
}
const partOf = (state, id, key) => {
  const found = (state.objects[id].parts || []).find((p) => state.objects[p].key === key);
  assert.ok(found, `${state.objects[id].name} has no part ${key}`);
  return found;
};
// A vector's elements, in its storage on the heap, by id: its first `size` slots.
function elementsOf(state, vector) {
  const storage = state.objects[vector.ref];
  assert.ok(storage && storage.where === "heap", `a vector points at its storage on the heap, not ${JSON.stringify(vector)}`);
  assert.equal(storage.count ?? 1, vector.capacity, "its storage holds as many slots as its capacity");
  const slots = storage.count === undefined ? [vector.ref] : storage.parts;
  assert.ok(slots.slice(vector.size).every((id) => state.objects[id].state === "not yet built"), "a slot past its size holds no element");
  return slots.slice(0, vector.size);
}
const frameOf = (state, fn) => state.stack.map((id) => state.frames[id]).find((f) => f.function.startsWith(fn));
const localOf = (state, fn, name) => {
  const frame = frameOf(state, fn);
  assert.ok(frame, `no frame of ${fn}`);
  const id = frame.locals.find((l) => state.objects[l].name === name);
  assert.ok(id, `${fn} has no local ${name}`);
  return id;
};

// A gdb expression for an object the trace names: a declared object's
// name, a part from its parent's expression (a base part as a cast), a heap
// object through the pointer that reaches it; nothing for a phrase.
function expressionOf(state, id, depth = 0) {
  const object = state.objects[id];
  if (!object || depth > 16) return null;
  if (object.where === "part") {
    if (object.role === "placed") return null; // the trace does not say where in its storage it lies
    const parent = state.objects[object.parent];
    if (parent.type?.startsWith("lambda")) return null; // g++ names a closure's members __x
    const whole = expressionOf(state, object.parent, depth + 1);
    if (!whole) return null;
    if (object.role === "base") return `(*(${object.key}*)&(${whole}))`;
    return object.role === "element" ? `(${whole})[${object.key}]` : `(${whole}).${object.key}`;
  }
  if (object.by !== undefined) {
    // Through the pointer or reference that reaches it; a container's element or a range is no expression.
    const by = state.objects[object.by];
    const pointer = expressionOf(state, object.by, depth + 1);
    if (!pointer || !by.value?.ref || /^std::(?!(unique|shared)_ptr<)/.test(by.type) || object.path.includes("..")) return null;
    return by.type.endsWith("&") ? pointer : `(*(${pointer}))`;
  }
  if (object.where === "temporary" || object.where === "heap" || object.type?.startsWith("lambda") || /[ .]{2}|\s/.test(object.name)) return null;
  return object.name;
}

// gdb's reading of every named object at a step: a value it prints the
// same, a pointer or reference at the address of the object the trace says.
function checkNamed(binary, state, stop) {
  // gdb stops in the innermost frame: what its locals and the statics reach.
  const inner = state.frames[state.stack[0]];
  const roots = new Set([...inner.locals.map((l) => state.objects[l].name),
    ...Object.values(state.objects).filter((o) => o.where === "static").map((o) => o.name)]);
  const reached = (expression) => expression && roots.has(/^[*(]*([A-Za-z_]\w*(?:::\w+)*)/.exec(expression)?.[1]);
  const expressionIn = (id) => {
    const expression = expressionOf(state, id);
    return reached(expression.replace(/^\(\*\(\w+\*\)&\(/, "")) ? expression : null;
  };
  const checks = [];
  for (const [id, object] of Object.entries(state.objects)) {
    const expression = expressionOf(state, id) && expressionIn(id);
    const value = object.value;
    if (!expression || object.state === "gone" || object.state === "not yet built" || !value) continue;
    if (value.text !== undefined && !value.unread && !value.nowhere && !/char/.test(object.type)) {
      checks.push({ command: `print ${expression}`, want: value.string ? JSON.stringify(value.text) : value.text, what: `${expression}'s value` });
    } else if (value.ref) {
      const target = expressionOf(state, value.ref) && expressionIn(value.ref);
      const address = object.type.endsWith("&") ? `&(${expression})` : /^std::(unique|shared|weak)_ptr/.test(object.type) ? null : expression;
      if (target && address) {
        checks.push({ command: `print (void*)(${address}) == (void*)&(${target})`, want: "true", what: `${expression} points at ${target}` });
      }
    } else if (value.null) {
      if (!/^std::/.test(object.type)) checks.push({ command: `print ${expression} == 0`, want: "true", what: `${expression} is null` });
    }
  }
  assert.ok(checks.length > 0, "some named object to hold against gdb");
  const said = gdb(binary, checks.map((c) => c.command), stop);
  checks.forEach((check, i) => {
    assert.equal(printed(said[i]), check.want, `${check.what} at ${stop}: gdb's ${check.command} (actual) against the trace (expected)`);
  });
  return checks.length;
}

// Each class's size, every member's and base's offset, gdb's reading of a
// null pointer's members (a derived class's second base and its members
// at their real offsets), and padding that is every byte nothing else is.
function checkTypes(binary, trace) {
  const names = Object.keys(trace.types).filter((name) => !name.startsWith("lambda"));
  const sizes = gdb(binary, names.map((name) => `print sizeof(${name})`));
  const commands = [];
  const spelled = new Set(names.filter((name, i) => /^\$\d+ = /.test(sizes[i])));
  names.forEach((name, i) => {
    if (!/^\$\d+ = /.test(sizes[i])) return; // gdb cannot spell a template of library types as the learner does
    const type = trace.types[name];
    assert.equal(type.size, Number(printed(sizes[i])), `sizeof(${name}) as gdb reads it`);
    // gdb reaches a member of a class with virtual bases through the object's vtable: a live object's case.
    const virtual = type.bases.some((b) => b.virtual) || (trace.classes[name]?.facts || []).some((f) => /virtual base/.test(f));
    for (const member of virtual ? [] : type.members) {
      // Qualified only where a base's member shares the name: gdb cannot parse Holder<std::string>:: as written.
      const shared = type.members.filter((m) => m.name === member.name).length > 1;
      const qualified = member.of === name || !shared ? member.name : `${member.of}::${member.name}`;
      commands.push({ command: `print/d (long)&((${name}*)0)->${qualified}`, want: member.offset, what: `${name}::${qualified}'s offset` });
    }
    // A library base (std::runtime_error) the program only declares is no type gdb can cast to.
    for (const base of virtual ? [] : type.bases.filter((b) => !b.virtual && b.in === name && spelled.has(b.class))) {
      commands.push({ command: `print/d (long)(${base.class}*)(${name}*)4096 - 4096`, want: base.offset, what: `the ${base.class} part's offset in ${name}` });
    }
    // A class whose virtual base no complete object of it placed says so, and claims no padding there.
    const unplaced = (trace.classes[name]?.facts || []).some((fact) => /virtual base/.test(fact));
    if (!type.overlap && !unplaced) {
      // The bytes members, vtable pointers and library bases take (bit-fields share theirs), each once.
      const taken = new Set();
      for (const { offset, size } of [...type.members, ...type.vptrs, ...type.bases.filter((b) => !trace.types[b.class])]) {
        for (let byte = offset; byte < offset + size; ++byte) taken.add(byte);
      }
      const used = taken.size;
      const padding = type.padding.reduce((sum, p) => sum + p.size, 0);
      assert.equal(padding, type.size - used, `${name}: padding is the bytes no member or vtable pointer takes`);
    }
  });
  if (commands.length === 0) return;
  const said = gdb(binary, commands.map((c) => c.command));
  commands.forEach((check, i) => assert.equal(Number(printed(said[i])), check.want, `${check.what}: gdb's (actual) against the trace's (expected)`));
}

// info vtbl's listing of an object: each vtable pointer's vtable and slots.
function infoVtbl(text) {
  const tables = [];
  for (const line of text.split("\n")) {
    const head = /^vtable for '(.+)' @ /.exec(line);
    const slot = /^\[(\d+)\]: (0x[0-9a-f]+)(?: <(.+)>)?$/.exec(line);
    if (head) tables.push({ of: head[1], slots: [] });
    else if (slot && tables.length) tables[tables.length - 1].slots.push(slot[3] ?? (slot[2] === "0x0" ? "0" : slot[2]));
  }
  return tables;
}
const gdbSlot = (slot) => (slot.why === "pure virtual" ? "__cxa_pure_virtual" : slot.empty ? "0"
  : slot.adjust !== undefined ? `${slot.vcall !== undefined ? "virtual" : "non-virtual"} thunk to ${slot.function}` : slot.function);

// What memory holds where each vtable pointer points, as x/a reads it at a
// stop (after the commands before, "up"): each entry's value and symbol,
// mangled (which says a destructor's kind and a thunk's adjustment) and
// demangled by c++filt; for a virtual thunk, the vcall offset it reads
// and the adjustment memory holds there.
function memorySlots(binary, stop, before, expression, vptrs, trace) {
  const at = (vptr) => `*(char**)((char*)&(${expression}) + ${vptr.offset})`;
  const asked = (commands) => gdb(binary, [...before, ...commands], stop).slice(before.length);
  const said = asked(vptrs.map((v) => `x/${trace.vtables[v.vtable].slots.length}a ${at(v)}`));
  const entries = said.map((text) => [...text.matchAll(/\t(0x[0-9a-f]+)(?: <([^>+]+)(?:\+\d+)?>)?/g)]
    .map((m) => ({ value: m[1], mangled: m[2] })));
  const reads = entries.flatMap((list, i) => list.map((entry) => [entry, /^_ZTv0_n(\d+)_/.exec(entry.mangled || ""), vptrs[i]]))
    .filter(([, vcall]) => vcall);
  asked(reads.map(([, vcall, vptr]) => `print/d *(long*)(${at(vptr)} - ${vcall[1]})`)).forEach((text, i) => {
    Object.assign(reads[i][0], { vcall: -Number(reads[i][1][1]), adjust: Number(printed(text)) });
  });
  const named = entries.flat().filter((e) => e.mangled);
  const demangled = named.length ? execFileSync("c++filt", named.map((e) => e.mangled), { encoding: "utf8" }).trim().split("\n") : [];
  named.forEach((entry, i) => { entry.name = demangled[i]; });
  return entries;
}

// Every slot of the vtable each set vtable pointer of the object points at,
// against the entry memory holds there: an empty slot a null one, else the
// function, a destructor's kind and a thunk's adjustment.
function checkSlots(binary, trace, state, id, expression, stop, before = []) {
  const vptrs = state.objects[id].vptrs.filter((v) => v.vtable);
  const memory = memorySlots(binary, stop, before, expression, vptrs, trace);
  vptrs.forEach((vptr, i) => trace.vtables[vptr.vtable].slots.forEach((slot, j) => {
    const entry = memory[i][j];
    const where = `${vptr.vtable} slot ${j} (${JSON.stringify(slot)}) at ${stop}: memory holds ${entry.value} ${entry.name ?? ""}`;
    if (slot.empty && slot.why !== "pure virtual") {
      assert.equal(entry.value, "0x0", `${where}, not a null entry`);
      return;
    }
    const thunk = /^(virtual|non-virtual) thunk to (.*)$/.exec(entry.name ?? "");
    assert.equal(slot.why === "pure virtual" ? "__cxa_pure_virtual" : slot.function, thunk ? thunk[2] : entry.name, where);
    if (slot.destructor) assert.match(entry.mangled, slot.destructor === "deleting" ? /D0Ev$/ : /D[12]Ev$/, where);
    const fixed = /^_ZThn(\d+)_/.exec(entry.mangled);
    assert.deepEqual([slot.adjust, slot.vcall], [fixed ? -Number(fixed[1]) : entry.adjust, entry.vcall], `${where}: its adjustment`);
  }));
  return vptrs.length;
}

function checkVtables(binary, trace, state, expression, stop) {
  const [id, object] = one(state, expression);
  // With print object on, gdb reads the object as what its vtable pointer says, as the trace does.
  const tables = infoVtbl(gdb(binary, ["set print object on", `info vtbl ${expression}`], stop)[1]);
  assert.equal(object.vptrs.length, tables.length, `${expression}'s vtable pointers, one per part info vtbl lists (${tables.map((t) => t.of)})`);
  object.vptrs.forEach((vptr, i) => {
    assert.ok(vptr.vtable, `${expression}'s vtable pointer in its ${vptr.part} part is set at ${stop}`);
    const slots = trace.vtables[vptr.vtable].slots.slice(0, tables[i].slots.length).map(gdbSlot);
    assert.deepEqual(slots, tables[i].slots, `the slots of ${vptr.vtable}, as info vtbl lists them for ${id}'s ${vptr.part} part`);
  });
  checkSlots(binary, trace, state, id, expression, stop);
}

// Each case: a program, how its run ends, and what else is known of it.
const cases = [
  {
    file: "two_bases.cpp",
    what: "two bases each with a virtual function",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const stop = `two_bases.cpp:${lineOf(this.file, "store(*asSavable);")}`;
      const { state } = stepAt(all, this.file, lineOf(this.file, "store(*asSavable);"));
      checkNamed(binary, state, stop);
      checkVtables(binary, trace, state, "doc", stop);
      const [doc] = one(state, "doc");
      const savable = partOf(state, doc, "Savable");
      assert.equal(state.objects[savable].name, "the Savable part of doc", "the second base is a part, not a temporary");
      assert.equal(state.objects[localOf(state, "main", "asSavable")].value.ref, savable, "a Savable* points at the Savable part");
      assert.ok(!all.some(({ state: s }) => Object.values(s.objects).some((o) => o.where === "temporary")), "no temporary in the run");
      assert.deepEqual(trace.vtables["Document/Savable"].slots.map((s) => s.adjust), [-16, -16, -16], "the secondary vtable's entries adjust this");
      assert.deepEqual(trace.vtables.Document.slots.slice(0, 2).map((s) => s.destructor), ["complete", "deleting"]);
      // While Savable's constructor runs, the Savable part's vtable pointer is Savable's, not before it starts.
      const building = all.filter(({ state: s }) => s.stack.length && frameOf(s, "Savable::Savable"));
      assert.ok(building.length > 0);
      assert.equal(building[0].state.objects[doc].vptrs[1].vtable, null, "unset as Savable's constructor begins");
      assert.equal(building[building.length - 1].state.objects[doc].vptrs[1].vtable, "Savable");
      assert.ok(all.filter(({ state: s }) => frameOf(s, "Printable::Printable")).every(({ state: s }) => s.objects[doc].vptrs[1].vtable === null),
        "the Savable part's vtable pointer is not set while Printable is built");
    },
  },
  {
    file: "linked_list.cpp",
    what: "a linked list built with new and freed by recursion",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all, run) {
      const line = lineOf(this.file, "freeAll(head);");
      const { state } = stepAt(all, this.file, line);
      assert.ok(checkNamed(binary, state, `linked_list.cpp:${line}`) >= 6);
      const nodes = Object.values(state.objects).filter((o) => o.type === "Node").map((o) => [o.name, o.path]);
      assert.deepEqual(nodes, [["Node #1", "*Node #2.next"], ["Node #2", "*Node #3.next"], ["Node #3", "*head"]],
        "each node keeps the name of its allocation, beside the pointer that first reached it and still does (p came later)");
      // Inside the deepest call, each node is reached from its own frame's node.
      const deepest = all.filter(({ state: s }) => s.stack.length === 4).pop().state;
      const frames = deepest.stack.filter((f) => deepest.frames[f].function.startsWith("freeAll"));
      assert.equal(new Set(frames.map((f) => deepest.objects[deepest.frames[f].locals[0]].frame)).size, 3, "three nodes, told apart by frame");
      // A node named from a frame's local says which frame: the local its name starts from is that frame's.
      for (const node of Object.values(deepest.objects).filter((o) => o.type === "Node" && o.via)) {
        const holder = deepest.objects[node.by].whole ?? node.by;
        assert.ok(deepest.frames[node.via].locals.includes(holder), `${node.name}, ${node.path} via ${node.via}`);
      }
      const freed = stepAt(all, this.file, lineOf(this.file, "head = nullptr;")).state;
      const p = localOf(freed, "main", "p");
      assert.equal(freed.objects[freed.objects[p].value.ref].state, "gone", "p dangles once its node is deleted");
      assert.equal(run.stdout.match(/^freeing/gm).length, 3);
      assert.ok(Object.values(lastState(all).objects).every((o) => o.state === "gone"));
    },
  },
  {
    file: "points_lambdas.cpp",
    what: "an array of objects, a static local and two lambdas",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << \"total \"");
      const stop = `points_lambdas.cpp:${line}`;
      const { state } = stepAt(all, this.file, line);
      checkNamed(binary, state, stop);
      const [pts, array] = one(state, "pts");
      assert.equal(array.count, 3);
      assert.deepEqual(array.parts.map((p) => state.objects[p].name), ["pts[0]", "pts[1]", "pts[2]"], "elements, not temporaries");
      const [shifted] = one(state, "shifted");
      const [add] = one(state, "add");
      const [total] = one(state, "total");
      const said = gdb(binary, ["print shifted.__offset", "print (void*)&add.__total == (void*)&total", "print 'countCalls()::calls'"], stop);
      assert.equal(state.objects[partOf(state, shifted, "offset")].value.text, printed(said[0]), "a capture by value holds a copy");
      assert.equal(printed(said[1]), "true");
      assert.equal(state.objects[partOf(state, add, "total")].value.ref, total, "a capture by reference refers to main's total");
      const [, calls] = one(state, "countCalls::calls");
      assert.equal(calls.where, "static");
      assert.equal(calls.value.text, printed(said[2]), "the static local as gdb reads it");
      assert.match(state.objects[shifted].type, /^lambda at points_lambdas\.cpp:\d+$/);
      assert.ok(trace.types[state.objects[shifted].type], "a closure's layout");
      assert.ok(!Object.values(lastState(all).objects).some((o) => o.state !== "gone"), "the static local is gone at the end too");
      assert.ok(pts);
    },
  },
  {
    file: "template_owner.cpp",
    what: "a class template, and a class owning a heap object through a unique_ptr member",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << label.get()");
      const { state } = stepAt(all, this.file, line);
      checkNamed(binary, state, `template_owner.cpp:${line}`);
      const source = fs.readFileSync(path.join(programs, this.file), "utf8");
      for (const name of ["count", "label", "car.engine"]) {
        assert.ok(source.includes(`${one(state, name)[1].type} ${name.split(".").pop()}`), `${name}'s type ${one(state, name)[1].type} as the program writes it`);
      }
      const [engine, object] = one(state, "*car.engine");
      assert.equal(object.where, "heap");
      assert.equal(state.objects[one(state, "car.engine")[0]].value.ref, engine);
      const said = gdb(binary, ["print car.engine->horsepower"], `template_owner.cpp:${line}`);
      assert.equal(state.objects[partOf(state, engine, "horsepower")].value.text, printed(said[0]));
      // The engine is deleted inside the unique_ptr's destructor: the member is not gone before it is.
      const deleting = all.filter(({ state: s }) => frameOf(s, "Engine::~Engine"));
      assert.ok(deleting.length > 0);
      for (const { state: s } of deleting) {
        assert.notEqual(s.objects[one(s, "car.engine")[0]].state, "gone", "car.engine while its Engine is destroyed");
      }
      assert.ok(Object.values(lastState(all).objects).every((o) => o.state === "gone"), "nothing alive at the end, Box<int> included");
    },
  },
  {
    file: "template_base.cpp",
    what: "a class template over std::string as a base, built by a constructor over several lines",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const [tag] = one(all[0].state, "tag");
      const holder = partOf(all[0].state, tag, "Holder<std::string>");
      const stateOf = (s) => s.objects[holder].state;
      // Its constructor's name holds a ::, inside std::string: it is seen as Holder's all the same.
      const building = all.filter(({ state: s }) => frameOf(s, "Holder<std::string>::Holder"));
      assert.ok(building.length > 0, "a step inside Holder's constructor");
      for (const { state: s } of building) {
        assert.equal(stateOf(s), "being built", "the Holder part while its constructor runs");
        assert.equal(frameOf(s, "Holder<std::string>::Holder").this, holder, "Holder's constructor runs on the part");
      }
      // The Labelled constructor's lines before the one that calls Holder's build nothing yet.
      const first = all.findIndex(({ state: s }) => frameOf(s, "Holder<std::string>::Holder"));
      const before = all.slice(0, first).filter(({ state: s }) => frameOf(s, "Labelled::Labelled"));
      assert.ok(before.length > 0, "a step in Labelled's constructor before it calls Holder's");
      for (const { state: s, step } of before) {
        assert.equal(stateOf(s), "not yet built", `the Holder part at line ${step.at[1]}, before its constructor runs`);
      }
      const destroying = all.filter(({ state: s }) => frameOf(s, "Holder<std::string>::~Holder"));
      assert.ok(destroying.length > 0, "a step inside Holder's destructor, which the class does not declare");
      for (const { state: s } of destroying) assert.equal(stateOf(s), "being destroyed", "the Holder part while its destructor runs");
      // A constructor's debug information lists its locals twice, once with no place: one object each.
      const line = lineOf(this.file, "std::cout << \"labelled \"");
      const { state } = stepAt(all, this.file, line);
      const names = frameOf(state, "Labelled::Labelled").locals.map((l) => state.objects[l].name);
      assert.deepEqual(names, ["text", "times", "shown"], "each of the constructor's locals once");
      checkNamed(binary, state, `template_base.cpp:${line}`);
      const after = stepAt(all, this.file, lineOf(this.file, "std::cout << tag.held")).state;
      assert.equal(after.objects[holder].state, "alive");
      assert.equal(after.objects[partOf(after, holder, "held")].value.text, "red");
    },
  },
  {
    file: "buffers.cpp",
    what: "a vector's storage and a long string's characters on the heap, and pointers into a vector",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << *first");
      const { state } = stepAt(all, this.file, line);
      const said = gdb(binary, ["print marks", "print name", "print name._M_allocated_capacity", "print tiny",
        "print many._M_impl._M_finish - many._M_impl._M_start", "print *late"], `buffers.cpp:${line}`);
      // The vector points at its storage, whose first size slots are its elements, as gdb prints them.
      const marks = one(state, "marks")[1].value;
      const [, size, capacity, items] = /^std::vector of length (\d+), capacity (\d+) = \{(.*)\}$/.exec(printed(said[0]));
      const held = elementsOf(state, marks);
      assert.deepEqual([marks.size, marks.capacity, held.map((id) => state.objects[id].value.text).join(", ")],
        [Number(size), Number(capacity), items], "marks's size, capacity and elements as gdb prints them");
      assert.equal(one(state, "first")[1].value.ref, held[0], "first points at the first element in marks's storage");
      assert.equal(one(state, "second")[1].value.ref, held[1], "an iterator points at the element it holds the address of");
      assert.equal(one(state, "stop")[1].value.text, `points one past the end of ${state.objects[one(state, "many")[1].value.ref].name}`);
      // A long string points at its characters, an array of its capacity and the null; a short one holds them.
      const name = one(state, "name")[1].value;
      const characters = state.objects[name.ref];
      assert.deepEqual([characters.where, characters.type, JSON.stringify(characters.value.text), name.capacity],
        ["heap", `char[${Number(printed(said[2])) + 1}]`, printed(said[1]), Number(printed(said[2]))], "name's characters where gdb reads them");
      assert.equal(JSON.stringify(one(state, "tiny")[1].value.text), printed(said[3]), "tiny's characters in its own bytes");
      // Past the first 100 elements the storage is counted, and the one a pointer reaches is drawn.
      const many = one(state, "many")[1].value;
      const storage = state.objects[many.ref];
      assert.deepEqual([many.size, storage.count], [Number(printed(said[4])), Number(printed(said[4]))]);
      const late = state.objects[one(state, "late")[1].value.ref];
      assert.deepEqual([late.parent, late.key, late.value.text], [many.ref, 1500, printed(said[5])], "late points at many's element 1500");
      assert.ok(storage.parts.length <= 101, `many's storage draws its first 100 elements and the one pointed at, not ${storage.parts.length}`);
      // As main ends, the vectors' destructors free their storage before tally's runs.
      const ending = stepAt(all, this.file, lineOf(this.file, "tally gone")).state;
      assert.equal(ending.objects[one(ending, "marks")[1].value.ref].state, "gone", "marks points at its storage, freed");
    },
  },
  {
    file: "exception_frames.cpp",
    what: "an exception through two frames, with an int* and an int**",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "throw std::out_of_range");
      const { state } = stepAt(all, this.file, line);
      const said = gdb(binary, ["print *value", "frame 1", "print (void*)*handle == (void*)inner", "frame 2", "print (void*)pointer == (void*)&value",
        "print (void*)handle == (void*)&pointer"], `exception_frames.cpp:${line}`);
      assert.equal(printed(said[0]), "-4");
      assert.deepEqual([said[2], said[4], said[5]].map(printed), ["true", "true", "true"]);
      const value = localOf(state, "main", "value");
      const pointer = localOf(state, "main", "pointer");
      assert.equal(state.objects[localOf(state, "checked", "value")].value.ref, value, "checked's int* points at main's value");
      assert.equal(state.objects[localOf(state, "readThrough", "handle")].value.ref, pointer, "an int** points at the int*");
      assert.equal(state.objects[localOf(state, "main", "handle")].value.ref, pointer);
      assert.equal(state.objects[localOf(state, "readThrough", "inner")].value.ref, value);
      assert.equal(state.objects[value].value.text, printed(said[0]));
      const after = stepAt(all, this.file, lineOf(this.file, "value = 7;")).state;
      assert.deepEqual(after.stack.map((f) => after.frames[f].function), ["main()"], "the frames the exception left are gone");
      checkNamed(binary, after, `exception_frames.cpp:${lineOf(this.file, "value = 7;")}`);
    },
  },
  {
    file: "members_map.cpp",
    what: "a class with string and vector members beside a std::map",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << ada.name");
      const stop = `members_map.cpp:${line}`;
      const { state } = stepAt(all, this.file, line);
      checkNamed(binary, state, stop);
      const said = gdb(binary, ["print ada.marks", "print best"], stop);
      const marks = one(state, "ada.marks")[1].value;
      const [, size, capacity, items] = /^std::vector of length (\d+), capacity (\d+) = \{(.*)\}$/.exec(printed(said[0]));
      const held = elementsOf(state, marks).map((id) => state.objects[id].value.text).join(", ");
      assert.deepEqual([marks.size, marks.capacity, held], [Number(size), Number(capacity), items], "ada.marks's size, capacity and elements as gdb prints them");
      const best = one(state, "best")[1];
      assert.equal(best.type, "std::map<std::string, int>");
      const entries = [...printed(said[1]).matchAll(/\["([^"]*)"\] = (\d+)/g)].map((m) => [m[1], m[2]]);
      assert.deepEqual(best.value.entries.map(([k, v]) => [k.text, v.text]), entries, "the map as key -> value, as gdb prints it");
    },
  },
  {
    file: "shared_block.cpp",
    what: "a shallow copy sharing a new int[n] block, and a pointer dangling after delete[]",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "int* stale = first.data;");
      const { state } = stepAt(all, this.file, line);
      checkNamed(binary, state, `shared_block.cpp:${line}`);
      const said = gdb(binary, ["print first.data == second.data", "print *first.data@first.size"], `shared_block.cpp:${line}`);
      assert.equal(printed(said[0]), "true");
      const shared = one(state, "first.data")[1].value.ref;
      assert.equal(one(state, "second.data")[1].value.ref, shared, "both copies point at the one block");
      const block = state.objects[state.objects[shared].parent];
      assert.equal(block.where, "heap");
      assert.equal(block.count, 4, "the block is an array as long as its size says");
      assert.equal(`{${block.parts.map((p) => state.objects[p].value.text).join(", ")}}`, printed(said[1]));
      const freed = stepAt(all, this.file, lineOf(this.file, "std::cout << \"freed\"")).state;
      assert.equal(freed.objects[freed.objects[localOf(freed, "main", "stale")].value.ref].state, "gone", "stale dangles after delete[]");
      assert.equal(freed.objects[one(freed, "second.data")[1].value.ref].state, "gone", "and so does the copy's pointer");
    },
  },
  {
    file: "never_built.cpp",
    what: "a heap object whose constructor throws, caught, and the next one in its place",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const after = lineOf(this.file, "Account* next");
      const said = gdb(binary, ["print (long)this", "continue", "print (long)this"], "Account::Account");
      const reused = printed(said[0]) === printed(said[2]);
      assert.equal(printed(gdb(binary, ["print kept"], `never_built.cpp:${after}`)[0]), "(Account *) 0x0", "gdb: kept is null after the catch");
      const accounts = (s) => Object.entries(s.objects).filter(([, o]) => o.type === "Account" && o.where === "heap");
      const first = accounts(stepAt(all, this.file, after).state);
      assert.equal(first.length, 1);
      const seen = new Set(all.map(({ state: s }) => s.objects[first[0][0]]?.state).filter(Boolean));
      assert.ok(!seen.has("alive"), `the Account whose constructor threw is never alive: ${[...seen]}`);
      assert.equal(stepAt(all, this.file, after).state.objects[first[0][0]].state, "gone", "its block is freed");
      const end = stepAt(all, this.file, lineOf(this.file, "delete next;")).state;
      const both = accounts(end);
      assert.equal(both.length, 2, `the next Account is an object of its own${reused ? ", at the same address" : ""}`);
      assert.equal(end.objects[localOf(end, "main", "next")].value.ref, both[1][0]);
      assert.deepEqual([both[1][1].path, both[1][1].state, both[0][1].state], ["*next", "alive", "gone"]);
    },
  },
  {
    file: "weak_cycle.cpp",
    what: "a shared_ptr cycle broken by a weak_ptr",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << \"child's parent: \"");
      const { state } = stepAt(all, this.file, line);
      checkNamed(binary, state, `weak_cycle.cpp:${line}`);
      const [mum] = one(state, "*mum");
      const [child, object] = one(state, "*Parent #1.child");
      assert.equal(object.where, "heap", "make_shared's object, beside its count in one block, is no array");
      assert.equal(state.objects[partOf(state, child, "parent")].value.ref, mum, "the weak_ptr refers back to the parent");
      const said = gdb(binary, ["print mum", "print mum->child->parent"], `weak_cycle.cpp:${line}`);
      assert.match(said[0], new RegExp(one(state, "mum")[1].value.owners.replace(/[()]/g, "\\$&")));
      assert.match(said[1], new RegExp(state.objects[partOf(state, child, "parent")].value.owners));
    },
  },
  {
    file: "shared_freed.cpp",
    what: "shared_ptrs and a map of them whose counts are freed before the frame's last destructor runs",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << \"shared by \"");
      const { state } = stepAt(all, this.file, line);
      checkNamed(binary, state, `shared_freed.cpp:${line}`);
      const said = gdb(binary, ["print shared", "print apart"], `shared_freed.cpp:${line}`);
      for (const [i, name] of ["shared", "apart"].entries()) {
        assert.ok(said[i].includes(`(${one(state, name)[1].value.owners})`), `${name}'s counts (expected) as gdb prints them (actual): ${said[i]}`);
      }
      // Their destructors run in library code, with no step: once their counts are freed, they are over.
      const last = localOf(state, "share", "last");
      const ending = all.find(({ state: s, step }) => step.event.kind === "call" && step.event.object === last
        && s.frames[s.stack[0]].function === "Item::~Item()");
      assert.ok(ending, "a step at last's destructor");
      for (const name of ["shared", "other", "apart", "byNumber"]) {
        assert.equal(one(ending.state, name)[1].state, "gone", `${name} as last's destructor begins, its counts freed`);
      }
      // Counts this run has, never what freed memory holds: at most two owners, no weak_ptr.
      for (const [, owners] of JSON.stringify(trace).matchAll(/"owners":"([^"]*)"/g)) {
        assert.match(owners, /^(use count [12]|expired), weak count 0$/, "a shared_ptr's counts");
      }
    },
  },
  {
    file: "unnamed_namespace.cpp",
    what: "globals in an unnamed namespace and a template's static member, whose names hold spaces",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << names[visits]");
      const stop = `unnamed_namespace.cpp:${line}`;
      const { state } = stepAt(all, this.file, line);
      checkNamed(binary, state, stop);
      const statics = ["visits", "names", "Table<int, long>::made"].map((name) => one(state, name)[1]);
      assert.deepEqual(statics.map((o) => o.where), ["static", "static", "static"], "each drawn as a static, named as the program writes it");
      const said = gdb(binary, ["print visits", "print 'Table<int, long>::made'", "print names"], stop);
      assert.deepEqual([statics[0].value.text, statics[2].value.text], [printed(said[0]), printed(said[1])], "their values as gdb prints them");
      const entries = [...printed(said[2]).matchAll(/\[(\d+)\] = "([^"]*)"/g)].map((m) => [m[1], m[2]]);
      assert.deepEqual(statics[1].value.entries.map(([k, v]) => [k.text, v.text]), entries, "names as gdb prints it");
    },
  },
  {
    file: "array_member.cpp",
    what: "a class with a std::array member and a pointer into it",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << \"sum \"");
      const { state } = stepAt(all, this.file, line);
      assert.ok(checkNamed(binary, state, `array_member.cpp:${line}`) >= 5, "each cell and the pointer into them");
      const [cells, array] = one(state, "grid.cells");
      assert.deepEqual([array.type, array.count], ["std::array<int, 4>", 4]);
      assert.equal(one(state, "grid.last")[1].value.ref, partOf(state, cells, 3));
    },
  },
  {
    file: "virtual_base.cpp",
    what: "a virtual base, and a function each class overrides",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << animal->legs");
      const stop = `virtual_base.cpp:${line}`;
      const { state } = stepAt(all, this.file, line);
      checkNamed(binary, state, stop);
      const [bat] = one(state, "bat");
      const animal = partOf(state, bat, "Animal");
      assert.equal(one(state, "animal")[1].value.ref, animal, "an Animal* points at the one Animal part");
      const said = gdb(binary, ["print/d (long)(Animal*)&bat - (long)&bat", "print/d (long)&bat.legs - (long)&bat"], stop);
      const base = trace.types.Bat.bases.find((b) => b.class === "Animal");
      assert.deepEqual([base.virtual, base.offset], [true, Number(printed(said[0]))], "the virtual base where the run puts it");
      assert.equal(trace.types.Bat.members.find((m) => m.name === "legs").offset, Number(printed(said[1])));
      const bases = trace.types.Bat.bases;
      const placed = gdb(binary, bases.map((b) => `print/d (long)(${b.class}*)&bat - (long)&bat`), stop);
      assert.deepEqual(bases.map((b) => b.offset), placed.map((o) => Number(printed(o))), "Bat's base parts where gdb reads them in bat");
      const members = trace.types.Bat.members;
      const offsets = gdb(binary, members.map((m) => `print/d (long)&bat.${m.name} - (long)&bat`), stop);
      assert.deepEqual(members.map((m) => m.offset), offsets.map((o) => Number(printed(o))), "Bat's members where gdb reads them in bat");
      const built = all.filter(({ step }) => /^build-base$/.test(step.event.kind) && step.event.object === bat).map(({ step }) => step.event.part);
      assert.deepEqual(built, ["Animal", "Mammal", "Winged"], "the virtual base is built first, once");
      // A complete Bat is alive, so its layout is no longer in doubt: only classes with no complete object say so.
      const unplaced = Object.keys(trace.classes).filter((c) => trace.classes[c].facts.some((f) => /virtual base/.test(f)));
      assert.deepEqual(unplaced, ["Mammal", "Winged"], "the classes the run has no complete object of");
      // Each vtable as memory holds it: the complete object's at the stop; the construction vtables while
      // Winged's constructor begins (Mammal's part done) and once it has returned, read in Bat's constructor.
      assert.equal(checkSlots(binary, trace, state, bat, "bat", stop), 3);
      const inWinged = all.filter(({ state: s }) => s.stack.length && s.frames[s.stack[0]].function.startsWith("Winged::Winged"));
      const begun = inWinged[0].state;
      // Each vtable pointer keeps the part it is named by, set or not.
      assert.ok(all.every(({ state: s }) => !s.objects[bat] || s.objects[bat].vptrs.every((v, i) => v.part === ["Bat", "Winged", "Animal"][i])),
        "bat's vtable pointers are its Bat, Winged and Animal parts' at every step");
      assert.deepEqual(begun.objects[bat].vptrs.map((v) => v.vtable), ["Mammal-in-Bat", null, "Mammal-in-Bat/Animal"]);
      assert.equal(checkSlots(binary, trace, begun, bat, "*this", "Winged::Winged", ["up"]), 2);
      const done = inWinged[inWinged.length - 1].state;
      assert.deepEqual(done.objects[bat].vptrs.map((v) => v.vtable), ["Mammal-in-Bat", "Winged-in-Bat", "Winged-in-Bat/Animal"]);
      assert.equal(checkSlots(binary, trace, done, bat, "*this", "Winged::Winged", ["finish"]), 3);
      // A construction vtable has the layout of the complete object's for the same part; g++ leaves its
      // destructor slots empty, and no class here is abstract.
      const like = { "Mammal-in-Bat": "Bat", "Mammal-in-Bat/Animal": "Bat/Animal", "Winged-in-Bat": "Bat/Winged", "Winged-in-Bat/Animal": "Bat/Animal" };
      for (const [key, complete] of Object.entries(like)) {
        const slots = trace.vtables[key].slots;
        assert.equal(slots.length, trace.vtables[complete].slots.length, `${key} has as many slots as ${complete}`);
        slots.forEach((slot, i) => assert.deepEqual([slot.empty, slot.why, slot.destructor],
          trace.vtables[complete].slots[i].destructor ? [true, "construction", trace.vtables[complete].slots[i].destructor] : [undefined, undefined, undefined],
          `${key} slot ${i}: ${JSON.stringify(slot)}`));
      }
      assert.ok(Object.values(trace.vtables).every((v) => v.slots.every((s) => s.why !== "abstract")), "no slot said empty as its class is abstract");
      assert.deepEqual(trace.vtables["Bat/Animal"].slots.map((s) => [s.adjust, s.vcall]), [[-32, -24], [-32, -24], [-32, -32]],
        "a virtual thunk's adjustment, read from the vtable");
    },
  },
  {
    file: "abstract_middle.cpp",
    what: "an abstract class between two bases and the class that completes it",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      // Once Document's constructor has set them, report's vtable pointers point at Document's vtables.
      const inDocument = all.filter(({ state: s }) => s.stack.length && s.frames[s.stack[0]].function.startsWith("Document::Document"));
      const { state } = inDocument[inDocument.length - 1];
      const [report, object] = one(state, "report");
      assert.deepEqual(object.vptrs.map((v) => v.vtable), ["Document", "Document/Savable"]);
      assert.equal(checkSlots(binary, trace, state, report, "*this", "Document::Document", ["finish"]), 2);
      // A pure slot of the secondary vtable is named after what the derived class's vtable for the same part holds there.
      assert.deepEqual(trace.vtables["Document/Savable"].slots.map((s) => [s.function, s.why]),
        [["Document::~Document()", "abstract"], ["Document::~Document()", "abstract"], ["Document::save()", "pure virtual"], ["Document::load()", "pure virtual"]]);
      const done = stepAt(all, this.file, lineOf(this.file, "savable->save();")).state;
      checkVtables(binary, trace, done, "report", `abstract_middle.cpp:${lineOf(this.file, "savable->save();")}`);
    },
  },
  {
    file: "placement_new.cpp",
    what: "an object built by placement new in a buffer, and ended by calling its destructor",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << g->name");
      const stop = `placement_new.cpp:${line}`;
      const { state } = stepAt(all, this.file, line);
      const [buffer] = one(state, "buffer");
      const g = localOf(state, "main", "g");
      const gadget = state.objects[g].value.ref;
      const object = state.objects[gadget];
      assert.deepEqual([object.type, object.role, object.parent, object.state, object.name], ["Gadget", "placed", buffer, "alive", "Gadget #1"],
        "g points at a Gadget, built in buffer's storage");
      assert.deepEqual(state.objects[buffer].parts, [gadget], "the buffer's bytes hold the Gadget, not unsigned chars");
      const said = gdb(binary, ["print (void*)g == (void*)buffer", "print g->number", "print g->name"], stop);
      assert.equal(printed(said[0]), "true", "gdb: the Gadget is at the start of buffer");
      assert.equal(state.objects[partOf(state, gadget, "number")].value.text, printed(said[1]), "its members as gdb reads them");
      assert.equal(JSON.stringify(state.objects[partOf(state, gadget, "name")].value.text), printed(said[2]));
      // Each constructor and destructor call runs on a Gadget, the first ones on this one, being built and destroyed.
      const calls = (prefix) => all.filter(({ state: s }) => s.stack.length && s.frames[s.stack[0]].function.startsWith(prefix))
        .map(({ state: s }) => [s.frames[s.stack[0]].this, s.objects[s.frames[s.stack[0]].this]]);
      const building = calls("Gadget::Gadget"), ending = calls("Gadget::~Gadget");
      assert.ok(building.length > 0 && building[0][0] === gadget && building.every(([, o]) => o.type === "Gadget" && o.state === "being built"),
        "its constructor runs on it, being built");
      assert.ok(ending.length > 0 && ending[0][0] === gadget && ending.every(([, o]) => o.type === "Gadget" && o.state === "being destroyed"),
        "the explicit call destroys it");
      const ended = stepAt(all, this.file, lineOf(this.file, 'g = new (buffer) Gadget(8, "eight");')).state;
      assert.deepEqual([ended.objects[gadget].state, ended.objects[buffer].state], ["gone", "alive"], "it ends with its destructor; the buffer lives on");
      // The buffer's bytes then hold another Gadget, an object of its own.
      const again = stepAt(all, this.file, lineOf(this.file, "std::cout << g->number")).state;
      const next = again.objects[localOf(again, "main", "g")].value.ref;
      assert.notEqual(next, gadget);
      assert.deepEqual([again.objects[next].name, again.objects[next].state, again.objects[buffer].parts, again.objects[gadget].state],
        ["Gadget #2", "alive", [next], "gone"], "the second Gadget in buffer, the first gone");
      assert.equal(again.objects[partOf(again, next, "number")].value.text, printed(gdb(binary, ["print g->number"],
        `placement_new.cpp:${lineOf(this.file, "std::cout << g->number")}`)[0]));
    },
  },
  {
    file: "by_value.cpp",
    what: "a by-value parameter, and a constructor the compiler writes, on the stack and on the heap",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const said = gdb(binary, ["print (long)this", "break greet", "continue", "print (long)&s"], "Student::Student(Student const&)");
      assert.equal(printed(said[0]), printed(said[3]), "gdb: the copy is built where the parameter is");
      const copying = all.filter(({ state }) => state.stack.length && state.frames[state.stack[0]].function === "Student::Student(Student const&)");
      assert.ok(copying.length > 0);
      const copy = copying[0].state.frames[copying[0].state.stack[0]].this;
      for (const { state } of copying) {
        assert.notEqual(state.objects[copy].where, "temporary", "the copy for a by-value parameter is no temporary");
        assert.match(state.objects[copy].name, /^s, for greet\(Student\)$/);
      }
      const inGreet = stepAt(all, this.file, lineOf(this.file, "std::cout << \"hi \""));
      assert.equal(localOf(inGreet.state, "greet", "s"), copy, "the parameter is the object its caller built");
      checkNamed(binary, inGreet.state, `by_value.cpp:${lineOf(this.file, "std::cout << \"hi \"")}`);
      const destroyed = all.find(({ state, step }) => step.event.kind === "call" && state.frames[state.stack[0]].function === "Student::~Student()");
      assert.equal(destroyed.step.event.object, copy, "the caller destroys the parameter after the call");
      // The compiler's constructor builds d on the stack as it builds *h on the heap.
      const built = all.filter(({ state, step }) => step.event.kind === "call" && state.frames[state.stack[0]].function === "Dog::Dog()")
        .map(({ state, step }) => [state.objects[step.event.object].where, step.event.compiler]);
      assert.deepEqual(built, [["stack", true], ["heap", true]]);
      const line = lineOf(this.file, "delete h;");
      checkNamed(binary, stepAt(all, this.file, line).state, `by_value.cpp:${line}`);
    },
  },
  {
    file: "flags_error.cpp",
    what: "bit-fields, and an exception class of the program's own caught by reference",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << error.what()");
      const { state } = stepAt(all, this.file, line);
      assert.ok(checkNamed(binary, state, `flags_error.cpp:${line}`) >= 4, "each bit-field and the exception's member, as gdb reads them");
      assert.deepEqual(trace.types.Permissions.members.map((m) => m.bits), [1, 1, 3]);
      // A reference's name is its referent's too: the local error, and the Denied it refers to.
      const [denied, object] = named(state, "error").find(([, o]) => o.type === "Denied");
      assert.deepEqual([object.type, object.state, object.count], ["Denied", "alive", undefined],
        "the exception is one object, alive in its handler, not an array over the library's block");
      assert.equal(state.objects[localOf(state, "main", "error")].value.ref, denied);
      const built = all.filter(({ state: s }) => s.stack.length && s.frames[s.stack[0]].function.startsWith("Denied::Denied("));
      assert.ok(built.length > 0 && built.every(({ state: s }) => s.objects[denied]?.state !== "gone"), "built before it is thrown, never gone then");
    },
  },
  {
    file: "unset_pointer.cpp",
    what: "a pointer declared without a value",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "where = &total;");
      const stop = `unset_pointer.cpp:${line}`;
      const said = printed(gdb(binary, ["print where"], stop)[0]);
      const where = stepAt(all, this.file, line).state.objects[localOf(stepAt(all, this.file, line).state, "count", "where")];
      // What gdb reads there is what its memory held before: the trace says so in words, or null where that was 0.
      if (said === "(int *) 0x0") assert.deepEqual(where.value, { null: true });
      else assert.deepEqual(where.value, { text: "not initialised: it holds whatever its memory held before", unread: true }, `gdb: ${said}`);
      const after = lineOf(this.file, "*where = 4;");
      const { state } = stepAt(all, this.file, after);
      assert.equal(state.objects[localOf(state, "count", "where")].value.ref, localOf(state, "count", "total"));
      checkNamed(binary, state, `unset_pointer.cpp:${after}`);
    },
  },
  {
    file: "heap_base.cpp",
    what: "a heap object owned through its base",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "shape.reset();");
      const { state } = stepAt(all, this.file, line);
      const [square, object] = one(state, "*shape");
      assert.equal(object.type, "Square");
      assert.equal(object.where, "heap");
      const said = gdb(binary, ["set print object on", "print *shape"], `heap_base.cpp:${line}`);
      assert.match(said[1], /^\$1 = \(Square\) .*side = (\S+)\}$/m);
      assert.equal(object.dynamic, "Square", "dynamic type where gdb reads (Square)");
      assert.equal(state.objects[partOf(state, square, "side")].value.text, /side = (\S+)\}/.exec(said[1])[1]);
      checkVtables(binary, trace, state, "*shape", `heap_base.cpp:${line}`);
      const sequence = all.filter(({ step }) => step.event.kind === "vptr-set" && step.event.object === square)
        .map(({ step }) => trace.vtables[step.event.vtable].class);
      assert.deepEqual(sequence, ["Shape", "Square", "Shape"], "the vtable pointer changes in each constructor, and back in the base's destructor");
      const later = stepAt(all, this.file, lineOf(this.file, "std::cout << \"area of the second")).state;
      assert.equal(later.objects[one(later, "*shapes[0]")[0]].where, "heap", "what a vector's unique_ptr owns is on the heap");
    },
  },
  {
    file: "vector_grow.cpp",
    what: "a vector that grows and moves its elements",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all, run) {
      const line = lineOf(this.file, "points.size()");
      const { state } = stepAt(all, this.file, line);
      const points = one(state, "points")[1].value;
      const said = gdb(binary, ["print points"], `vector_grow.cpp:${line}`);
      const elements = elementsOf(state, points);
      const xs = elements.map((id) => state.objects[partOf(state, id, "x")].value.text);
      assert.deepEqual(xs, [...said[0].matchAll(/x = (-?\d+)/g)].map((m) => m[1]), "the elements' x as gdb prints the vector");
      assert.match(said[0], new RegExp(`length ${points.size}, capacity ${points.capacity}`));
      assert.equal(state.objects[points.ref].path, "the storage of points");
      assert.deepEqual(elements.map((id) => state.objects[id].path), elements.map((_, i) => `points[${i}]`), "each element as the vector reaches it");
      const built = all.filter(({ state: s, step }) => step.event.kind === "call" && s.frames[s.stack[0]].function.startsWith("Point::Point("));
      assert.equal(built.length, run.stdout.split("\n").filter((l) => /^(Point\(|moved )/.test(l)).length);
      assert.ok(built.every(({ state: s }) => ["element", undefined].includes(s.objects[s.frames[s.stack[0]].this].role) &&
        s.objects[s.frames[s.stack[0]].this].where !== "temporary"), "each Point is built in the vector's storage, never a temporary");
      assert.ok(Object.values(lastState(all).objects).every((o) => o.state === "gone" || o.state === "not yet built"));
    },
  },
  {
    file: "past_end.cpp",
    what: "a pointer one past the end of an array, where an object of another type begins",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << total");
      const said = gdb(binary, ["print stop == counts + 4", "print (void*)stop == (void*)&names[0]"], `past_end.cpp:${line}`);
      assert.deepEqual(said.map(printed), ["true", "true"], "this build lays names just past counts's end (past_end.cpp): without that the row tests nothing");
      const { state } = stepAt(all, this.file, line);
      const [counts] = one(state, "counts");
      // Its address is names[0]'s, but a long* there points at no std::string: it says so, by the array it ends.
      assert.deepEqual(one(state, "stop")[1].value, { text: "points one past the end of counts", nowhere: true, end: counts },
        "stop, one past counts's end, not pointing at names[0]");
    },
  },
  {
    file: "vectors_end.cpp",
    what: "vectors of objects and of numbers ending at one closing brace",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const start = stepAt(all, this.file, lineOf(this.file, "std::vector<Tag> first;")).state;
      const [first] = one(start, "first");
      const [second] = one(start, "second");
      const [numbers] = one(start, "numbers");
      const end = fs.readFileSync(path.join(programs, this.file), "utf8").trimEnd().split("\n").length; // main's }
      // Each Tag's destructor runs on an element, the last vector's first, after that vector's own destructor
      // freed its storage in library code: that vector is gone, not alive holding what it held.
      const dying = (n) => all.filter(({ state: s }) => {
        const frame = frameOf(s, "Tag::~Tag");
        return frame && s.objects[partOf(s, frame.this, "n")].value.text === String(n) && frameOf(s, "main").at[1] === end;
      });
      assert.ok(dying(3).length > 0 && dying(1).length > 0, "steps in the Tags' destructors at main's closing brace");
      for (const { state: s } of dying(3)) {
        assert.equal(s.objects[numbers].state, "gone", "numbers, destroyed before second's elements");
        assert.equal(s.objects[second].state, "alive", "second, whose elements are being destroyed");
      }
      for (const { state: s } of dying(1)) {
        assert.equal(s.objects[second].state, "gone", "second, destroyed before first's elements");
        assert.equal(s.objects[first].state, "alive", "first, whose elements are being destroyed");
      }
      // Growing, first copies its Tag to new storage and frees the old: it lives on, holding both.
      const growing = all.filter(({ state: s }) => frameOf(s, "Tag::Tag(Tag const&)") && s.objects[second].state === "not yet built");
      assert.ok(growing.length > 0, "a step in the copy first makes as it grows");
      const line = lineOf(this.file, "std::cout << first.size()");
      const { state } = stepAt(all, this.file, line);
      assert.ok(all.slice(all.findIndex(({ state: s }) => s === growing[0].state)).filter(({ state: s }) => frameOf(s, "main")?.at[1] < end)
        .every(({ state: s }) => s.objects[first].state === "alive"), "first alive from its growth on");
      const said = gdb(binary, ["print numbers"], `vectors_end.cpp:${line}`);
      const held = state.objects[state.objects[numbers].value.ref].parts.map((p) => state.objects[p].value.text);
      assert.equal(`{${held.join(", ")}}`, /\{.*\}/.exec(said[0])[0], "numbers as gdb prints it");
      assert.equal(state.objects[first].value.size, 2);
    },
  },
  {
    file: "structured_binding.cpp",
    what: "structured bindings through a reference and of a copy",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << x");
      const stop = `structured_binding.cpp:${line}`;
      const { state } = stepAt(all, this.file, line);
      const [point] = one(state, "point");
      const main = frameOf(state, "main");
      // Bound through a reference, x and y are point's members under names of main's, not objects again.
      assert.deepEqual([partOf(state, point, "x"), partOf(state, point, "y")].map((id) => main.names?.[id]), ["x", "y"],
        "main names point.x x and point.y y");
      assert.equal(named(state, "x").length + named(state, "y").length, 0, "no object of its own named x or y");
      const said = gdb(binary, ["print (void*)&x == (void*)&point.x", "print x"], stop);
      assert.equal(printed(said[0]), "true");
      assert.equal(state.objects[partOf(state, point, "x")].value.text, printed(said[1]), "x = 7 wrote point.x");
      // Before its declaration has run it names nothing yet.
      const before = stepAt(all, this.file, lineOf(this.file, "auto& [x, y] = point;")).state;
      assert.ok(!Object.values(frameOf(before, "main").names || {}).includes("x"));
      checkNamed(binary, state, stop);
    },
  },
  {
    file: "unwinding_destructor.cpp",
    what: "a destructor that prints, run as an exception leaves its function",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << \"guard released\"");
      const throwing = all.findIndex(({ step }) => step.event.kind === "throw");
      const at = all.findIndex(({ step }) => step.at?.[1] === line);
      assert.ok(throwing >= 0 && at > throwing, `a step at line ${line}, the destructor's, after the throw`);
      const { state } = all[at];
      assert.deepEqual(state.stack.map((f) => state.frames[f].function), ["Guard::~Guard()", "work()", "main()"]);
      // What the line writes comes with the step after it, as with any line.
      assert.ok(!all.slice(0, at + 1).some(({ step }) => /guard released/.test(step.out || "")), "nothing written before the line runs");
      assert.match(all[at + 1].step.out || "", /^guard released\n/);
      const caught = all.findIndex(({ step }) => step.event.kind === "catch");
      assert.ok(caught > at, "caught once the destructor is done");
    },
  },
  {
    file: "throwing_ctor.cpp",
    what: "a constructor that throws",
    end: { kind: "exception", type: "std::invalid_argument", what: "negative balance" },
    check(trace, binary, all) {
      const id = Object.keys(lastState(all).objects).find((k) => lastState(all).objects[k].name === "account");
      const seen = [...new Set(all.map(({ state }) => state.objects[id]?.state).filter(Boolean))];
      assert.deepEqual(seen, ["not yet built", "being built", "gone"], "account is never alive");
      assert.ok(all.some(({ step }) => step.event.kind === "destroy-member" && step.event.part === "Account::owner" && step.event.object === id),
        "the member built before the throw is destroyed");
    },
  },
  {
    file: "pure_virtual.cpp",
    what: "a pure virtual call from a base constructor",
    end: { kind: "signal", signal: "SIGABRT" },
    check(trace, binary, all, run) {
      assert.match(run.stderr, /pure virtual method called/);
      const last = lastState(all);
      const object = Object.values(last.objects).find((o) => o.type === "Derived");
      assert.equal(object.state, "being built");
      assert.equal(object.as, "Base");
      assert.equal(object.dynamic, "Base", "while Base is built the object is a Base");
      assert.deepEqual(last.stack.map((f) => last.frames[f].function.replace(/\(.*/, "")), ["Base::announce", "Base::Base", "Derived::Derived", "main"]);
    },
  },
  {
    file: "member_reference.cpp",
    what: "a reference to a member",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const { state } = stepAt(all, this.file, 20);
      checkNamed(binary, state, "member_reference.cpp:20");
      assert.equal(state.objects[one(state, "seen")[1].value.ref].name, "counter.count");
    },
  },
  {
    file: "two_classes.cpp",
    what: "two classes, one a member of the other, a static count and a temporary",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all, run) {
      const { state } = stepAt(all, this.file, 40);
      checkNamed(binary, state, "two_classes.cpp:40");
      assert.equal(one(state, "Coin::made")[1].where, "static");
      assert.equal(one(state, "wallet.first")[1].parent, one(state, "wallet")[0]);
      const temporary = all.find(({ step }) => step.event.kind === "destroy-temporary");
      assert.ok(temporary, "the temporary Coin's destruction is a step of its own");
      const object = temporary.state.objects[temporary.step.event.object];
      assert.deepEqual([object.where, object.name, object.line], ["temporary", "a temporary Coin", 37]);
      assert.ok(run.stdout.startsWith("a coin of 20 is gone\n"), "the temporary is the first coin gone");
    },
  },
  {
    file: "first_member.cpp",
    what: "a class whose first member is an object of another class, at the same address",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      assert.equal(trace.types.Car.members.find((m) => m.name === "engine").offset, 0, "the engine starts the car");
      const runsOn = (prefix) => all.filter(({ state, step }) => step.event.kind === "call" &&
        state.frames[state.stack[0]].function.startsWith(prefix)).map(({ state }) => state.objects[state.frames[state.stack[0]].this].name);
      assert.deepEqual(runsOn("Car::Car("), ["small", "big"], "a Car's constructor runs on the car, not its engine");
      assert.deepEqual(runsOn("Engine::horsepower("), ["small.engine", "big.engine"], "an Engine's on the engine");
      for (const { state } of all) {
        for (const frame of state.stack.map((f) => state.frames[f]).filter((f) => f.this)) {
          assert.equal(state.objects[frame.this].type, frame.function.replace(/::.*/, ""), `this of ${frame.function}`);
        }
      }
    },
  },
  {
    file: "references.cpp",
    what: "references to a temporary and to a caught exception, a string literal, a global built before main",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << e.what() << std::endl;");
      const stop = `references.cpp:${line}`;
      const { state } = stepAt(all, this.file, line);
      const said = gdb(binary, ["print kept", "print word", "info symbol *(void**)&e"], stop);
      const referent = (s, fn, name) => {
        const { value } = s.objects[localOf(s, fn, name)];
        assert.ok(value.ref, `${fn}'s ${name} refers to an object, not ${JSON.stringify(value)}`);
        return s.objects[value.ref];
      };
      // A temporary bound to a const reference is an object, named by the reference, alive as long as it is.
      const kept = referent(state, "main", "kept");
      assert.deepEqual([kept.path, kept.type, kept.where, kept.state, JSON.stringify(kept.value.text)],
        ["kept", "std::string", "temporary", "alive", printed(said[0])], "the temporary kept refers to, as gdb prints kept");
      // The handler's reference refers to the exception object, of the class its vtable pointer says.
      const caught = referent(state, "main", "e");
      const thrown = /^vtable for (\S+) \+/.exec(said[2]);
      assert.ok(thrown, `gdb names the exception's vtable: ${said[2]}`);
      assert.deepEqual([caught.path, caught.type, caught.state], ["e", thrown[1], "alive"], "the exception e refers to");
      // A string literal is an array in static storage, all of its text, named as it is written.
      const literal = referent(state, "main", "word");
      const text = /"(.*)"$/.exec(printed(said[1]))[1];
      assert.deepEqual([literal.name, literal.type, literal.where, literal.value.text],
        [`"${text}"`, `const char[${text.length + 1}]`, "static", text], "the literal word points at, as gdb prints word");
      const call = stepAt(all, this.file, lineOf(this.file, 'std::cout << "hello " << who << std::endl;'));
      const who = referent(call.state, "greet", "who");
      assert.deepEqual([who.where, who.state, who.value.text], ["temporary", "alive", "ada"], "the temporary greet's who refers to");
      // The exception ends with its handler, the call's temporary with its full-expression.
      const after = stepAt(all, this.file, lineOf(this.file, 'std::cout << word << " " << kept << std::endl;')).state;
      const ids = (s) => new Set(Object.entries(s.objects).filter(([, o]) => o.state !== "gone").map(([id]) => id));
      const left = ids(after);
      assert.ok(!left.has(state.objects[localOf(state, "main", "e")].value.ref), "the exception is over once its handler is");
      assert.ok(!left.has(call.state.objects[localOf(call.state, "greet", "who")].value.ref), "who's temporary is over after the call");
      assert.ok(left.has(state.objects[localOf(state, "main", "kept")].value.ref), "kept's temporary lives on");
      // The global's string member, while its constructor runs before main, is being built, not unreadable.
      const building = all.map(({ state: s }) => s.objects[one(s, "logger.name")[0]]).filter((o) => o.state === "being built");
      assert.ok(building.length > 0 && building.every((o) => o.value.unread && !o.value.nowhere), "logger.name being built");
    },
  },
  {
    file: "temporary_argument.cpp",
    what: "a named return value built in a temporary, and temporaries alive to the end of their full-expression",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all, run) {
      const temporaries = (s) => Object.values(s.objects).filter((o) => o.where === "temporary" && o.state !== "gone");
      // make has returned, yet the string it was given lives on while show, a call of the same line, runs.
      const { state } = stepAt(all, this.file, lineOf(this.file, "std::cout << label.text() << std::endl;"));
      const text = temporaries(state).filter((o) => o.type === "std::string");
      assert.deepEqual(text.map((o) => [o.state, o.value.text]), [["alive", "mini"]],
        `make's argument, as main writes it, alive while show runs; drawn: ${JSON.stringify(text)}`);
      // make built its label where main's temporary lies: one object, kept from make's return to show's call.
      const returned = all.find(({ step }) => step.event.kind === "return" && step.event.function?.startsWith("make("));
      const label = state.objects[localOf(state, "show", "label")].value.ref;
      assert.equal(returned.step.event.value.ref, label,
        `make's return: a link to the Label show's label refers to expected, got ${JSON.stringify(returned.step.event.value)}`);
      assert.deepEqual([returned.state.objects[label].where, returned.state.objects[label].state], ["temporary", "alive"],
        "what make returned, main's temporary at make's return");
      // show has returned, and the Label it was given is drawn through its destructor, not dropped at its entry.
      const dying = all.filter(({ step }) => step.at && step.at[1] === lineOf(this.file, "~Label()"));
      const states = dying.map(({ state: s }) => s.objects[s.frames[s.stack[0]].this]?.state);
      assert.ok(dying.length > 0 && states.every((s) => s === "being destroyed"),
        `the temporary Label at each step of its destructor: being destroyed expected, drawn ${states.join(", ")}`);
      assert.ok(run.stdout.startsWith("mini\n~Label mini\ndone\n"), `the run's output: ${run.stdout}`);
      // Both are over once the next line begins.
      const after = stepAt(all, this.file, lineOf(this.file, 'std::cout << "done" << std::endl;')).state;
      assert.deepEqual(temporaries(after).map((o) => o.name), [], "no temporary outlives show's line");
    },
  },
  {
    file: "same_address.cpp",
    what: "an empty base and a first member at one address, and an array of arrays",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << (tag != nullptr)");
      const stop = `same_address.cpp:${line}`;
      const { state } = stepAt(all, this.file, line);
      checkNamed(binary, state, stop);
      const said = gdb(binary, ["print (void*)tag == (void*)inside", "whatis grid", "whatis grid[0]"], stop);
      assert.equal(printed(said[0]), "true", "gdb: tag and inside hold one address");
      // The pointer's type says which of the two objects there it points at.
      const [item] = one(state, "item");
      assert.equal(state.objects[localOf(state, "main", "tag")].value.ref, partOf(state, item, "Tag"), "a Tag* points at the Tag part");
      assert.equal(state.objects[localOf(state, "main", "inside")].value.ref, partOf(state, item, "value"), "an int* at item.value");
      const [grid, array] = one(state, "grid");
      assert.equal(`type = ${array.type}`, said[1].replace(" [", "["), "grid's type as gdb writes it");
      assert.equal(`type = ${state.objects[array.parts[0]].type}`, said[2].replace(" [", "["), "grid[0]'s type");
      assert.equal(state.objects[localOf(state, "main", "row")].value.ref, partOf(state, grid, 1), "row points at grid[1]");
    },
  },
  {
    file: "loop_passes.cpp",
    what: "a range-for's reference and a loop body's variable, pass by pass",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const printLine = lineOf(this.file, "std::cout << name << std::endl;");
      const said = gdb(binary, ["print name", "print (long)&name - (long)&names[0]", "continue", "print name", "print (long)&name - (long)&names[0]",
        "continue", "print name", "print (long)&name - (long)&names[0]", "print sizeof(names[0])"], `loop_passes.cpp:${printLine}`);
      // At each pass the reference refers to the next element, in the vector's heap storage.
      const passes = all.filter(({ step }) => step.at?.[1] === printLine && step.event.kind === "line");
      assert.equal(passes.length, 3, "a step at the loop's body each pass");
      const targets = passes.map(({ state }) => state.objects[state.objects[localOf(state, "main", "name")].value.ref]);
      assert.deepEqual(targets.map((t) => JSON.stringify(t.value.text)), [0, 3, 6].map((i) => printed(said[i])), "name at each pass, as gdb prints it");
      const storage = targets.map((t, i) => passes[i].state.objects[t.parent]);
      assert.ok(storage.every((s) => s && s.where === "heap" && s.type === "std::string[4]"), "each an element of the vector's storage");
      // The slot past the vector's size holds no object.
      assert.deepEqual(passes.map(({ state: s }) => s.objects[storage[0].parts[3]].state), Array(3).fill("not yet built"), "the storage's fourth slot");
      assert.deepEqual(targets.map((t) => t.key * Number(printed(said[8]))), [1, 4, 7].map((i) => Number(printed(said[i]))), "the elements in order, where gdb finds them");
      // The body's variable is not yet built while its declaration is about to run, each pass.
      const declaration = lineOf(this.file, "int count = 10;");
      const states = (line) => all.filter(({ step }) => step.at?.[1] === line && step.event.kind === "line")
        .map(({ state }) => state.objects[localOf(state, "main", "count")]);
      assert.deepEqual(states(declaration).map((c) => c.state), ["not yet built", "not yet built"], "count before int count = 10 runs");
      assert.deepEqual(states(lineOf(this.file, "count += pass;")).map((c) => [c.state, c.value.text]), [["alive", "10"], ["alive", "10"]]);
      // A variable of the function's block is not alive before its line has run.
      const before = all.filter(({ step }) => step.at?.[1] < lineOf(this.file, "int* last = new int(3);") && step.at?.[0] === this.file);
      assert.ok(before.every(({ state }) => state.objects[localOf(state, "main", "last")].state === "not yet built"), "last before its line");
    },
  },
  {
    file: "library_catch.cpp",
    what: "an exception of the program's caught inside the library",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all, run) {
      const kinds = all.map(({ step }) => step.event.kind);
      assert.ok(kinds.includes("throw"), "the throw in underflow is a step");
      assert.ok(!kinds.includes("catch"), "the istream's own catch is no catch of the program's");
      // Once the library has caught it, the exception is over: each line after it is a step.
      const ran = new Set(all.filter(({ step }) => step.event.kind !== "end").map(({ step }) => step.at[1]));
      for (const text of ['std::cout << "bad " << in.bad() << std::endl;', "number = 2;", "std::cout << number << std::endl;"]) {
        assert.ok(ran.has(lineOf(this.file, text)), `a step at ${text} (the lines run: ${[...ran]})`);
      }
      assert.equal(run.stdout, "bad 1\n2\n", "the program's own run");
    },
  },
  {
    file: "heap_arrays.cpp",
    what: "new[] of a class with a destructor, and a pointer moved into the middle of the array",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << many->n << std::endl;");
      const { state } = stepAt(all, this.file, line);
      const said = gdb(binary, ["print ((long*)(many - 1))[-1]", "print many[-1].n", "print many[0].n", "print many[1].n"], `heap_arrays.cpp:${line}`);
      // The array starts past new[]'s count of its elements, and is as long as that count says.
      const element = state.objects[state.objects[localOf(state, "main", "many")].value.ref];
      const array = state.objects[element.parent];
      assert.deepEqual([array.type, array.count, element.key], [`Counted[${printed(said[0])}]`, Number(printed(said[0])), 1],
        "many points at the second of the array's elements, as many as the count before them");
      assert.deepEqual(array.parts.map((p) => state.objects[state.objects[p].parts[0]].value.text), said.slice(1).map(printed), "each element's n, as gdb reads many[-1..1]");
      // Named from the pointer that reaches it, counted from where it points.
      assert.equal(array.path, "many[-1..1]", "the array as many reaches it");
    },
  },
  {
    file: "closures.cpp",
    what: "lambdas with captures, one moved into a std::function",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const shown = lineOf(this.file, "auto show = [mine, held = std::move(owner)]");
      const later = lineOf(this.file, "std::function<void()> later = [mine]");
      const functions = new Set(trace.steps.length ? statesOf(trace).flatMap(({ state }) => state.stack.map((f) => state.frames[f].function)) : []);
      // Each closure's special members are named after its lambda, never as g++ spells them (~<lambda>(void)).
      for (const [name, line] of [["lambda", shown], ["the destructor of lambda", shown], ["the move constructor of lambda", later],
        ["the destructor of lambda", later]]) {
        assert.ok(functions.has(`${name} at ${this.file}:${line}`), `a frame ${name} at ${this.file}:${line}; the frames: ${[...functions]}`);
      }
      assert.deepEqual([...functions].filter((f) => f.includes("<lambda")), [], "no frame named as g++ spells a closure's members");
      // In a lambda's call its captures are its closure's members, alive as the closure is, named as the body names them.
      const tallied = lineOf(this.file, "auto tally = [&count](int by) {");
      for (const [closure, line, captures] of [["show", shown, ["held", "mine"]], ["later", later, ["mine"]], ["tally", tallied, ["count"]]]) {
        const inCall = all.find(({ state }) => state.stack.length && state.frames[state.stack[0]].function === `lambda at ${this.file}:${line}`);
        assert.ok(inCall, `a call of ${closure}`);
        const { state } = inCall;
        const frame = state.frames[state.stack[0]];
        const members = Object.keys(frame.names ?? {}).filter((id) => state.objects[id].parent === frame.this);
        assert.deepEqual(members.map((id) => frame.names[id]).sort(), captures, `${closure}'s call names its captures, its closure's members`);
        assert.deepEqual(frame.locals.filter((id) => members.includes(id)), [], `${closure}'s captures are drawn with its closure, not again in its call`);
        for (const id of members) assert.equal(state.objects[id].state, "alive", `${closure}'s capture ${frame.names[id]} is alive, as its closure is`);
        assert.equal(state.objects[frame.this].state, "alive", `${closure}'s closure is alive while it is called`);
        assert.ok(!frame.locals.some((id) => state.objects[id].state === "not yet built"), `${closure}'s call has no local not yet built`);
        // A std::function is followed to the closure it owns, which its call runs on.
        if (closure === "later") assert.equal(one(state, "later")[1].value.ref, frame.this, "later points at the closure its call runs on");
      }
      const [, count] = one(lastState(all), "count");
      assert.equal(count.value.text, "2", "tally's reference capture wrote main's count");
    },
  },
  {
    file: "member_throws.cpp",
    what: "a member whose constructor throws, between members built and one never built",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all, run) {
      assert.equal(run.stdout, "~2\n~1\nthree\n", "the program's own run");
      // While the exception leaves Machine's constructor, its built members are destroyed; the fourth never lives.
      const seen = (name) => new Set(all.map(({ state }) => named(state, name)[0]?.[1].state).filter(Boolean));
      assert.deepEqual([...seen("m.label")].sort(), ["gone", "not yet built"], "m.label's states");
      assert.ok(seen("m.a").has("being destroyed") && seen("m.b").has("being destroyed"), "m.a and m.b are destroyed");
      assert.ok(!seen("m.c").has("alive"), "m.c, whose constructor threw, never lives");
    },
  },
  {
    file: "two_lines.cpp",
    what: "a declaration over two lines, its constructor called from the second",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const second = lineOf(this.file, "Label{ 2 } };");
      const said = gdb(binary, ["print (long)this", "up", "print (long)&pair", "info line *($pc - 1)"], "Pair::Pair");
      assert.equal(printed(said[0]), printed(said[2]), "gdb: Pair's constructor runs on pair");
      assert.match(said[3], new RegExp(`^Line ${second} `), `gdb: main calls it from line ${second}, the declaration's second`);
      // pair and its members live once their own constructors return, never while one runs on them.
      const running = all.filter(({ state }) => state.stack.some((id) => /^(Pair::Pair|Label::Label)/.test(state.frames[id].function)));
      assert.ok(running.length > 0, "steps inside the constructors");
      for (const { state, step } of running) {
        const top = state.frames[state.stack[0]];
        const on = Object.values(state.objects).filter((o) => /^pair(\.|$)/.test(o.name) && o.state === "alive");
        const built = (o) => !state.stack.some((id) => state.frames[id].this !== undefined && state.objects[state.frames[id].this] === o);
        assert.deepEqual(on.filter((o) => !built(o)).map((o) => o.name), [], `at ${step.at.join(":")} in ${top.function}: expected none alive while its constructor runs (an object lives from its constructor's return: explorer/recorder/lifetimes.py)`);
      }
      // On its constructor's first line its members are not yet built, whatever its declaration's first line drew.
      const head = stepAt(all, this.file, lineOf(this.file, "Pair(Label first, Label second)")).state;
      assert.deepEqual(["pair.first_", "pair.second_"].map((name) => head.objects[one(head, name)[0]].state), ["not yet built", "not yet built"],
        "pair's members as Pair's constructor begins");
      const after = stepAt(all, this.file, lineOf(this.file, "std::cout << pair.first() << std::endl;")).state;
      assert.equal(after.objects[one(after, "pair")[0]].state, "alive", "alive once its constructor returned");
    },
  },
  {
    file: "statics.cpp",
    what: "a global and a function's static",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const last = lastState(all);
      const loggers = Object.values(last.objects).filter((o) => o.type === "Logger");
      assert.deepEqual(loggers.map((o) => [o.name, o.where, o.state]), [["global", "static", "gone"], ["main::local", "static", "gone"]]);
      const main = all.find(({ state }) => state.stack.length === 1 && state.frames[state.stack[0]].function === "main()");
      assert.equal(main.state.objects[one(main.state, "global")[0]].state, "alive", "the global is built before main begins");
      const destroyed = all.filter(({ state, step }) => step.event.kind === "call" && state.frames[state.stack[0]].function === "Logger::~Logger()")
        .map(({ state, step }) => state.objects[step.event.object].name);
      assert.deepEqual(destroyed, ["main::local", "global"], "destroyed after main, in reverse of their building");
    },
  },
  {
    file: "shared_input.cpp",
    what: "a shared_ptr with two owners, named from the input",
    stdin: "Grace Hopper\n",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all, run) {
      assert.match(run.stdout, /^goodbye, Grace Hopper$/m, "the program read its input");
      const owners = (line, name) => one(stepAt(all, this.file, line).state, name)[1].value;
      const shared = owners(27, "second");
      assert.equal(stepAt(all, this.file, 27).state.objects[shared.ref].path, "*first");
      assert.match(shared.owners, /use count 2/);
      assert.equal(owners(27, "first").ref, shared.ref, "both owners hold the one person");
      assert.equal(owners(28, "first").null, true);
      assert.equal(stepAt(all, this.file, 29).state.objects[shared.ref].state, "alive", "alive while one owner is left");
      assert.equal(stepAt(all, this.file, 30).state.objects[shared.ref].state, "gone", "gone once the last lets go");
    },
  },
  {
    file: "never_ends.cpp",
    what: "a program that never ends",
    limits: { steps: 400 },
    end: { kind: "limit", limit: "steps" },
    check(trace) {
      assert.equal(trace.steps.length, trace.limits.steps, "as many steps as the limit, the last one the end");
    },
  },
  {
    file: "one_line_loop.cpp",
    what: "a program that never ends, in a loop on one line",
    limits: { steps: 400 },
    end: { kind: "limit", limit: "steps" },
    check(trace, binary, all) {
      assert.equal(trace.steps.length, trace.limits.steps, "as many steps as the limit, the last one the end");
      const turns = all.filter(({ step }) => step.event.kind === "line").map(({ state }) => Number(one(state, "turns")[1].value.text));
      assert.ok(turns.every((turn, i) => turn === i), "each pass over the line is a step of its own");
    },
  },
  {
    file: "newline_output.cpp",
    what: "lines written with \"\\n\" as well as std::endl",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all, run) {
      const source = trace.files["newline_output.cpp"];
      // Each line is out at the step after the one whose statement writes it, as on a terminal.
      for (const [text, written] of [["first\n", 'std::cout << "first\\n";'], ["second, count 2\n", '"second, count "'],
        ["third\n", '"third"']]) {
        const line = source.findIndex((code) => code.includes(written)) + 1;
        const step = all.findIndex(({ step: s }) => s.out === text);
        assert.ok(step > 0, `a step writes ${JSON.stringify(text)} on its own; the steps wrote ${JSON.stringify(all.map(({ step: s }) => s.out).filter(Boolean))}`);
        assert.equal(all[step - 1].step.at[1], line, `${JSON.stringify(text)} is written by line ${line}, the line run just before`);
      }
      // Standard error too, at its own step, apart from the output.
      const said = all.findIndex(({ step: s }) => s.err === "a word on standard error\n");
      assert.ok(said > 0, "a step writes the line to standard error");
      assert.equal(all[said - 1].step.at[1], lineOf("newline_output.cpp", "std::cerr"), "written by the line run just before");
      // A line the program leaves unended is flushed at exit, as a terminal shows it.
      assert.equal(all[all.length - 1].step.out, "no newline");
      assert.equal(trace.end.stderr, run.stderr);
      assert.equal(trace.input, "/dev/null", "the input came from /dev/null");
    },
  },
  {
    file: "unsynced_output.cpp",
    what: "std::cout unsynchronised with C's streams, then an abort",
    end: { kind: "signal", signal: "SIGABRT" },
    check(trace, binary, all) {
      // Its own buffer holds the "\n" lines until std::endl writes all three at its step.
      const written = all.flatMap(({ step: s }, i) => (s.out ? [[s.out, all[i - 1].step.at[1]]] : []));
      assert.deepEqual(written, [["first\nsecond\nthird\n", lineOf(this.file, '"third"')]],
        "one step writes the three lines, the one after std::endl's line (expected [text, line run just before])");
      // What the abort found still in the buffer is lost, as in the program's own run.
      assert.equal(lastState(all).output, "first\nsecond\nthird\n");
    },
  },
  {
    file: "shallow_copy.cpp",
    what: "a shallow copy freed twice, which aborts",
    end: { kind: "signal", signal: "SIGABRT" },
    check(trace, binary, all, run) {
      // The program's own run, line-buffered as on a terminal, keeps its lines too (the test's
      // own check of the output holds it); the C library names the fault on standard error.
      assert.equal(run.signal, "SIGABRT", "the program aborts when run on its own");
      assert.equal(lastState(all).output, "first made\nsecond copied\nsecond gone\n");
      assert.match(trace.end.stderr, /double free/);
    },
  },
  {
    file: "returns.cpp",
    what: "functions that return values of several kinds",
    end: { kind: "exit", status: 0 },
    gdbCommands: ["break square", "break half", "break greeting", "break even", "run",
      "finish", "continue", "finish", "continue", "finish", "continue", "finish"],
    check(trace, binary, all, run, seen) {
      const returns = all.filter(({ step }) => step.event.kind === "return" && step.event.function !== undefined &&
        !step.event.function.startsWith("std::"));
      // gdb's own finish, from each function in turn.
      const finished = [...seen.matchAll(/^Value returned is \$\d+ = (.*)$/gm)].map((m) => m[1]);
      assert.deepEqual(returns.map(({ step }) => step.event.function), ["square(int)", "half(double)",
        "greeting(std::string const&)", "even(int)"], "a return step for each call that returns a value");
      assert.deepEqual(returns.map(({ step }) => (step.event.value.string ? JSON.stringify(step.event.value.text) : step.event.value.text)),
        finished, `the values as gdb's finish reads them:\n${seen}`);
      // Back in the caller, on the line that made the call.
      const source = trace.files["returns.cpp"];
      assert.equal(returns[0].step.at[1], source.findIndex((line) => line.includes("square(3)")) + 1);
      const say = all.findIndex(({ state }) => state.stack.length && state.frames[state.stack[0]].function === "say(std::string const&)");
      const back = all.slice(say).find(({ state }) => state.frames[state.stack[0]]?.function === "main()");
      assert.equal(back.step.event.kind, "return");
      assert.equal(back.step.event.value, undefined, "a void function returns no value");
    },
  },
  {
    file: "named_return.cpp",
    what: "a named return value built in the caller's variable",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all, run) {
      assert.ok(!run.stdout.includes("copy"), `the program's own run copies nothing:\n${run.stdout}`);
      const line = lineOf(this.file, "std::cout << b.text() << std::endl;");
      const { state } = stepAt(all, this.file, line);
      const said = gdb(binary, ["print (void*)&b", "up", "print (void*)&a"], `${this.file}:${line}`);
      assert.equal(printed(said[0]), printed(said[2]), "gdb reads b in named() and a in main() at one address");
      // One object, drawn in main()'s frame where it lies, named for both, never two drawn objects at one address.
      const outer = frameOf(state, "main").locals, inner = Object.keys(frameOf(state, "named").names ?? {});
      assert.deepEqual([frameOf(state, "named").locals, inner], [[], outer], "named()'s b is main()'s a: one object, drawn once");
      assert.equal(state.objects[inner[0]].name, "b, main()'s a", "named for both frames");
      assert.deepEqual([frameOf(state, "named").names, frameOf(state, "main").names], [{ [inner[0]]: "b" }, { [inner[0]]: "a" }], "each frame's own name for it");
      const buffers = new Set(all.flatMap(({ state: s }) => Object.entries(s.objects).filter(([, o]) => o.type === "Buffer").map(([id]) => id)));
      assert.equal(buffers.size, 1, `one Buffer in the whole run, not ${[...buffers]}`);
      // What it returns is the caller's object itself.
      const back = all.find(({ step }) => step.event.kind === "return" && step.event.function === "named()");
      assert.ok(back, "a return step from named()");
      assert.deepEqual(back.step.event.value, { ref: inner[0] }, "named()'s return is main()'s a, no copy of its members");
      assert.equal(one(back.state, "a")[0], inner[0], "back in main(), the object is a");
    },
  },
  {
    file: "sum_types.cpp",
    what: "an optional and a variant holding objects of the program's, and a reference to the variant's",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, 'std::cout << maybe->radius << " " << sq.side << std::endl;');
      const { state } = stepAt(all, this.file, line);
      const said = gdb(binary, ["print sq.side", "print maybe", "print (char*)&sq - (char*)&shape"], `${this.file}:${line}`);
      // What each holds is an object drawn with its members, inside it; sq refers to the Square, not the variant.
      const held = (name) => {
        const { value } = one(state, name)[1];
        assert.ok(state.objects[value.items?.[0]?.ref], `${name} holds an object drawn with its members, not ${JSON.stringify(value)}`);
        return state.objects[value.items[0].ref];
      };
      const [square, circle] = [held("shape"), held("maybe")];
      assert.deepEqual([square.type, square.parent, circle.type, circle.parent], ["Square", one(state, "shape")[0], "Circle", one(state, "maybe")[0]],
        "shape holds a Square part, maybe a Circle part");
      assert.equal(one(state, "sq")[1].value.ref, one(state, "shape")[1].value.items[0].ref, "sq refers to the Square shape holds");
      assert.ok(Number(printed(said[2])) >= 0, `gdb reads sq inside shape: ${said[2]}`);
      assert.equal(state.objects[square.parts[0]].value.text, printed(said[0]), "the Square's side, as gdb reads sq.side");
      assert.match(printed(said[1]), new RegExp(`radius = ${state.objects[circle.parts[0]].value.text}\\b`), "the Circle's radius, as gdb reads maybe");
      // Once shape holds a Circle and maybe nothing, the Square and maybe's Circle are gone.
      const after = stepAt(all, this.file, lineOf(this.file, "std::cout << std::get<Circle>(shape).radius")).state;
      const now = after.objects[after.objects[one(after, "shape")[0]].value.items[0].ref];
      assert.deepEqual([now.type, after.objects[now.parts[0]].value.text], ["Circle", "6"], "shape now holds a Circle of radius 6");
      assert.deepEqual(Object.values(after.objects).filter((o) => o.state === "alive" && ["Square", "Circle"].includes(o.type)).map((o) => o.name),
        ["shape.get<Circle>()"], "the Square and maybe's Circle are gone, the new Circle alive");
    },
  },
  {
    file: "arguments.cpp",
    what: "main's argc and argv",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all) {
      const line = lineOf(this.file, "std::cout << argc");
      const { state } = stepAt(all, this.file, line);
      // argv points at the first of argc pointers and a null, laid out before main starts, each at its text.
      const [, argv] = one(state, "argv");
      const first = state.objects[argv.value.ref];
      assert.ok(first, `argv points at an object, not ${JSON.stringify(argv.value)}`);
      const array = state.objects[first.parent];
      const argc = Number(one(state, "argc")[1].value.text);
      assert.deepEqual([array?.name, array?.where, array?.count, first.key], ["the program's arguments", "static", argc + 1, 0],
        "argv points at element 0 of the program's arguments, argc of them and a null");
      assert.deepEqual(state.objects[array.parts[argc]].value, { null: true }, "the arguments end with a null pointer");
      assert.ok(first.value.string && first.value.text.length > 0, `argv[0] is the program's name: ${JSON.stringify(first.value)}`);
      assert.equal(one(state, "name")[1].value.text, first.value.text, "name, argv[0], is that text");
    },
  },
  {
    file: "caught.cpp",
    what: "an exception thrown two calls deep and caught",
    end: { kind: "exit", status: 0 },
    gdbCommands: ["catch throw", "run", "backtrace"],
    check(trace, binary, all, run, seen) {
      const catches = all.filter(({ step }) => step.event.kind === "catch");
      assert.equal(catches.length, 1, "one catch");
      const { step, state } = catches[0];
      const source = trace.files["caught.cpp"];
      assert.equal(step.event.type, "std::out_of_range");
      assert.equal(step.event.line, source.findIndex((line) => line.includes("catch (")) + 1, "the catch's line");
      // The frames of the program's own gdb's backtrace at the throw holds above main.
      const thrownIn = [...seen.matchAll(/^#\d+ +(?:0x\w+ in )?(\w+) \(/gm)].map((m) => m[1]).filter((f) => ["check", "withdraw", "main"].includes(f));
      assert.deepEqual(step.event.left.map((f) => f.replace(/\(.*/, "")), thrownIn.slice(0, -1), `the frames left, as at the throw:\n${seen}`);
      assert.deepEqual(state.stack.map((f) => state.frames[f].function), ["main()"]);
      // Once caught, the exception is over: an object built after the catch lives, and its destructor is a step.
      const after = Object.keys(lastState(all).objects).find((id) => lastState(all).objects[id].name === "after");
      const printedAfter = all.find(({ step: s }) => s.out === "after the catch\n");
      assert.equal(printedAfter.state.objects[after].state, "alive", "the Guard built after the catch is alive");
      assert.ok(all.some(({ step: s, state: t }) => s.event.kind === "call" && s.event.object === after &&
        t.frames[t.stack[0]].function === "Guard::~Guard()"), "its destructor's call is a step");
      assert.equal(run.stdout.split("\n").filter((line) => line.startsWith("~guard")).length, 3);
    },
  },
  {
    file: "lambdas.cpp",
    what: "two lambdas and a member function of a class template",
    end: { kind: "exit", status: 0 },
    check(trace, binary, all, run) {
      const source = trace.files["lambdas.cpp"];
      const sourceLine = (text) => source.findIndex((line) => line.includes(text)) + 1;
      const calls = all.filter(({ step }) => step.event.kind === "call").map(({ state }) => state.frames[state.stack[0]].function);
      const add = `lambda at lambdas.cpp:${sourceLine("[&total]")}`;
      const scaled = `lambda at lambdas.cpp:${sourceLine("[step]")}`;
      // As the program calls them: scaled(2), then add twice.
      assert.deepEqual(calls.filter((f) => f.startsWith("lambda")), [scaled, add, add], "each call into a lambda is a call");
      assert.ok(calls.includes("Box<int>::Box(int)") && calls.includes("Box<int>::get() const"), "the template's members are calls");
      const got = all.find(({ step }) => step.event.kind === "return" && step.event.function === "Box<int>::get() const");
      assert.equal(`${got.step.event.value.text}\n`, run.stdout, "get() returns what the program prints");
      const scaledReturn = all.find(({ step }) => step.event.kind === "return" && step.event.function === scaled);
      assert.equal(scaledReturn.step.event.value.text, "10", "scaled(2) returns 2 * 5");
    },
  },
  {
    file: "stack_overflow.cpp",
    what: "a recursion with no end",
    end: { kind: "stack-overflow", signal: "SIGSEGV" },
    gdbCommands: ["run", "backtrace"],
    check(trace, binary, all, run, seen) {
      // gdb's own backtrace at the fault: one line a frame.
      const frames = seen.split("\n").filter((line) => /^#\d+ /.test(line)).length;
      assert.equal(trace.end.depth, frames, `the depth, as gdb's backtrace at the fault counts frames:\n${seen}`);
      assert.match(trace.end.message, new RegExp(`stack overflowed ${frames} calls deep`));
      // The call that overflowed faults in its first instruction, before its first line: its caller's step is the last.
      assert.equal(lastState(all).stack.length, frames - 1, "every call that began is on the last step's stack");
    },
  },
  {
    file: "forks.cpp",
    what: "a program that starts a process that sleeps for an hour",
    ownRun: false, // its child would hold the output open for an hour
    end: { kind: "exit", status: 0, forked: true },
    check(trace, binary, all) {
      const output = lastState(all).output;
      const child = Number(/^started (\d+)$/m.exec(output)?.[1]);
      assert.ok(child > 0, `the program says which process it started: ${JSON.stringify(output)}`);
      // Gone, or a zombie left for whoever reaps it: ended either way.
      let state = null;
      try {
        state = /^\d+ \(.*\) (\w)/.exec(fs.readFileSync(`/proc/${child}/stat`, "utf8"))[1];
      } catch {
        state = "gone";
      }
      assert.ok(["gone", "Z"].includes(state), `the program's child ${child} still runs after the recording (state ${state})`);
      assert.match(trace.end.message, /follow/);
    },
  },
  {
    file: "sleeps.cpp",
    what: "a program that sleeps for an hour",
    limits: { wallSeconds: 3 },
    end: { kind: "limit", limit: "wallSeconds" },
    check(trace, binary, all) {
      // Stopped by the wall-clock limit, whether a busy machine took those 3 s before the sleep or in it.
      assert.match(trace.end.message, /ran for 3 s/);
      assert.ok(["", "going to sleep\n"].includes(lastState(all).output), "what it wrote before it was stopped");
    },
  },
  {
    file: "sleeps_twice.cpp",
    what: "a program that sleeps twice, each time for less than the wall-clock limit",
    limits: { wallSeconds: 2 },
    end: { kind: "limit", limit: "wallSeconds" },
    check(trace) {
      // The limit is the sum of the stretches it ran: the second sleep passes it.
      assert.match(trace.end.message, /ran for 2 s/);
    },
  },
  {
    file: "child_writes.cpp",
    what: "a child process that writes a line while its parent writes nothing",
    end: { kind: "exit", status: 0, forked: true },
    check(trace, binary, all, run) {
      assert.equal(run.stdout, "from the child\n", "the program's own run");
      // Written before waitpid returned: out by the step after that line, though its writer is not the program.
      const at = all.findIndex(({ step }) => step.out === "from the child\n");
      const waited = all.findIndex(({ step }, i) => i > 0 && all[i - 1].step.at[1] === lineOf(this.file, "waitpid(child, &status, 0);"));
      assert.ok(at > 0 && at <= waited, `the child's line is out by step ${waited}, not at step ${at}`);
    },
  },
  {
    file: "prints_a_lot.cpp",
    what: "a program that prints a lot",
    limits: { outputBytes: 100000 },
    end: { kind: "limit", limit: "outputBytes" },
    check(trace, binary, all, run) {
      const output = lastState(all).output;
      assert.ok(Buffer.byteLength(output) > trace.limits.outputBytes, "stopped once past the limit");
      assert.ok(run.stdout.startsWith(output), "what it wrote is the start of its own run's output");
    },
  },
  {
    file: "cpu_hog.cpp",
    what: "a program that spends its time in one library call",
    limits: { cpuSeconds: 2 },
    end: { kind: "limit", limit: "cpuSeconds" },
    check(trace, binary, all) {
      assert.equal(lastState(all).output, "");
      assert.deepEqual(all[all.length - 1].step.at, ["cpu_hog.cpp", 10], "stopped in the line that calls the library");
    },
  },
  {
    file: "memory_hog.cpp",
    what: "a program that takes more memory than it may",
    end: { kind: "limit", limit: "memoryBytes" },
    check(trace, binary, all) {
      assert.deepEqual(all.filter(({ step }) => step.event.kind === "throw").map(({ step }) => step.event.type), ["std::bad_alloc"]);
    },
  },
  {
    file: "second_thread.cpp",
    what: "a program that starts a second thread",
    end: { kind: "limit", limit: "threads" },
    check(trace, binary, all) {
      const last = lastState(all);
      const started = lineOf(this.file, "std::thread worker([&counter] { counter.add(); });");
      assert.ok(last.stack.some((f) => last.frames[f].function === "main()" && last.frames[f].at[1] === started), "stopped while main starts the thread");
      // Whichever thread gdb stops in first, the run ends at the line that started the second, which has no step.
      assert.deepEqual(all[all.length - 1].step.at, [this.file, started], "the end is at the line that started the thread");
      assert.ok(all.every(({ state }) => state.stack.every((f) => !state.frames[f].function.startsWith("lambda"))), "no step of the second thread");
    },
  },
  {
    file: "loop.cpp",
    what: "the page benchmark's loop",
    end: { kind: "limit", limit: "steps" },
    check(trace) {
      const size = Buffer.byteLength(JSON.stringify(trace));
      assert.ok(size <= 2 * 1024 * 1024, `the trace is ${size} bytes, over 2 MB`);
    },
  },
];

// A limit a case does not exercise is set far from what it needs, so that a
// busy machine reaches the one it does first. A recording that lost its
// timer is ended by the recorder's watchdog two minutes past the limit, and
// fails saying so; this test's own timeout, a minute later, is the last resort.
const far = { cpuSeconds: 120, wallSeconds: 300 };

for (const c of cases) {
  test(`${c.file}, ${c.what}: the page's trace holds what the program did`, () => {
    const out = path.join(scratch, path.basename(c.file, ".cpp"));
    const input = path.join(scratch, `${path.basename(c.file, ".cpp")}.input`);
    fs.writeFileSync(input, c.stdin ?? "");
    const set = Object.entries({ ...far, ...c.limits }).flatMap(([name, value]) => ["--limit", `${name}=${value}`]);
    const show = spawnSync(path.join(root, "explorer", "show"),
      ["--out", out, ...set, ...(c.stdin ? ["--stdin", input] : []), path.join(programs, c.file)],
      { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"], timeout: (c.limits?.wallSeconds ?? far.wallSeconds) * 1000 + 180000 });
    assert.equal(show.status, 0, `explorer/show ${c.file} failed${show.error ? ` (${show.error.message})` : ""}:\n${show.stderr}`);
    const lines = show.stdout.trim().split("\n");
    const page = lines[lines.length - 1];
    assert.equal(page, path.join(out, c.file.replace(/\.cpp$/, ".html")), "the page's path is the last line");
    const trace = load(page);
    for (const [name, value] of Object.entries({ ...far, ...c.limits })) assert.equal(trace.limits[name], value, `the ${name} limit set`);
    assert.deepEqual(problems(trace), [], "the trace keeps to the format (explorer/trace.schema.json)");
    for (const [key, value] of Object.entries(c.end)) assert.equal(trace.end[key], value, `the run's end: ${key}`);
    assert.equal(lines[lines.length - 2], trace.end.message, "show says how the run ended");

    const binary = build(c.file);
    const run = c.ownRun === false || (c.end.kind === "limit" && c.end.limit !== "outputBytes") ? null : ownRun(binary, input);
    const all = statesOf(trace);
    if (run && c.end.kind !== "limit") assert.equal(lastState(all).output, run.stdout, "the output is the program's own run's");
    checkTypes(binary, trace);
    const text = JSON.stringify(trace);
    assert.ok(!/Cannot access memory/.test(text), "gdb's error text is never a value");
    for (const [i, { state }] of all.entries()) {
      for (const object of Object.values(state.objects).filter((o) => o.state !== "gone")) {
        // A reference always refers to an object, and what lies at an object's own address can be read.
        if (object.type?.endsWith("&") && object.state === "alive") assert.ok(object.value.ref, `step ${i}: ${object.name} refers to no object: ${JSON.stringify(object.value)}`);
        assert.ok(!(object.value?.nowhere && /^cannot be read/.test(object.value.text)), `step ${i}: ${object.name} (${object.type}, ${object.state}) said unreadable`);
      }
    }
    assert.ok(!/\ba [AEIOU]/.test(text.replace(/"files":\{.*?\},"types"/, "")), "an Account, not a Account");
    if (c.end.kind === "exit") {
      assert.deepEqual(Object.values(lastState(all).objects).filter((o) => !["gone", "not yet built"].includes(o.state)).map((o) => o.name), [],
        "nothing the language says has ended is alive at the end");
    }
    const seen = c.gdbCommands ? gdb(binary, [`set exec-wrapper prlimit --stack=${trace.limits.stackBytes} --`, ...c.gdbCommands]).join("\n") : null;
    c.check(trace, binary, all, run, seen);
  });
}

test("no_compile.cpp, code that does not compile: the compiler's own words, exit status 1, no page", () => {
  const out = path.join(scratch, "no_compile");
  const show = spawnSync(path.join(root, "explorer", "show"), ["--out", out, path.join(programs, "no_compile.cpp")],
    { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
  assert.equal(show.status, 1);
  assert.match(show.stderr, /no_compile\.cpp:11:\d+: error: .*private/);
  assert.equal(show.stdout, "", "no page path");
  assert.ok(!fs.existsSync(out), "no page");
});

// Guards that a program whose debug information places none of its code in
// the folders given says so, rather than failing inside the recorder.
test("a program none of whose code lies in the given folders: the recorder says so and writes no trace", () => {
  const binary = build("loop.cpp");
  const config = path.join(scratch, "elsewhere.json");
  const out = path.join(scratch, "elsewhere.trace.json");
  const elsewhere = path.join(scratch, "no-such-folder");
  fs.writeFileSync(config, JSON.stringify({ program: "loop", base: scratch, out, stdin: "/dev/null", roots: [elsewhere], limits: {} }));
  const said = spawnSync("gdb", ["-batch", "-nx", "-x", path.join(root, "explorer", "record.py"), "-ex", `python record('${config}')`, binary],
    { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
  const text = said.stdout + said.stderr;
  assert.ok(text.includes(`places none of its code in ${elsewhere}`), `the recorder names the folders it looked in:\n${text}`);
  assert.ok(!/^\w+Error(?<!GdbError):/m.test(text), `no error of the recorder's own:\n${text}`);
  assert.ok(!fs.existsSync(out), "no trace");
});
