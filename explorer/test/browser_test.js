// The explorer's pages in a real headless Chromium, opened from file://:
//   node browser_test.js CHROMIUM SCREENSHOT_DIR
// Each page is stepped through and what it draws is compared, step by step,
// with the state replay.js rebuilds from the trace's changes (TRACE.md), one
// step after another, where the page jumps from its checkpoints. The
// shipped pages are tested as they are; test/fixture.trace.js, a small
// trace written by hand, and a long one made here are tested in pages
// explorer/inline.sh writes, as explorer/show writes every page. Also
// prints how long the first draw and a step took.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const util = require("node:util");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { test, before, after } = require("node:test");
const puppeteer = require("puppeteer-core");
const axe = require("axe-core");
const { states } = require("../replay.js");
const { problems } = require("./trace_format.js");
const { load } = require("./trace.js");

const [chromium, shots = path.join(os.tmpdir(), "explorer-screenshots")] = process.argv.slice(2);
const pages = path.join(__dirname, "..");
const url = (file, hash = "") => `file://${file}${hash}`;

let browser;
let profile;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-pages-"));
before(async () => {
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-profile-"));
  fs.mkdirSync(shots, { recursive: true });
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync",
      ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
  });
});
after(async () => {
  await browser?.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(scratch, { recursive: true, force: true });
});

// A page as explorer/show writes one, by the same inliner, from a trace
// (and notes) given as data.
let made = 0;
function inlined(trace, notes, name = `page${++made}`) {
  const file = path.join(scratch, `${name}.html`);
  const json = path.join(scratch, `${name}.json`);
  fs.writeFileSync(json, typeof trace === "string" ? trace : JSON.stringify(trace));
  const args = [];
  if (notes) {
    fs.writeFileSync(path.join(scratch, `${name}.notes.json`), JSON.stringify(notes));
    args.push("--notes", path.join(scratch, `${name}.notes.json`));
  }
  const run = spawnSync(path.join(pages, "inline.sh"), [...args, json, file], { encoding: "utf8" });
  assert.equal(run.status, 0, `explorer/inline.sh failed: ${run.stderr}`);
  return file;
}

const fixture = load(path.join(__dirname, "fixture.trace.js"));
const fixtureNotes = { lines: [{ line: 1, function: "Document::print() const", object: "doc",
  note: "`print()` of `doc`, called on the whole object" }] };

// A trace of more steps than the page keeps between checkpoints (64): a
// loop whose counter i is the step's number less one, a global set at
// step 2 alone and a call pushed at step 65 alone, so that a state rebuilt
// one step short, at either end of a run of steps, shows.
function longTrace(count = 150) {
  const file = "loop/main.cpp";
  const steps = [{ at: [file, 3], event: { kind: "call" }, ops: [
    ["push", "f1", { function: "main()", at: [file, 3], this: null, compiler: false, locals: ["o1"] }],
    ["set", ["objects", "o1"], { name: "i", type: "int", where: "stack", frame: "f1", state: "alive", value: { text: "0" } }]] }];
  for (let n = 2; n <= count; n++) {
    const ops = [["set", ["objects", "o1", "value"], { text: String(n - 1) }]];
    if (n === 2) ops.push(["set", ["objects", "o2"], { name: "limit", type: "int", where: "static", state: "alive", value: { text: "150" } }]);
    if (n === 65) ops.push(["push", "f2", { function: "tick()", at: [file, 1], this: null, compiler: false, locals: [] }]);
    if (n === 66) ops.push(["pop", "f2"]);
    steps.push({ at: n === 65 ? [file, 1] : [file, 4], event: { kind: n === count ? "end" : n === 65 ? "call" : n === 66 ? "return" : "line" },
      ops, ...(n % 40 === 0 ? { out: `turn ${n}\n` } : {}) });
  }
  return { format: 5, program: "loop", input: "/dev/null",
    files: { [file]: ["void tick() {}", "int main()", "{", "    for (int i = 0; ; ++i) tick();", "}"] },
    types: {}, vtables: {}, classes: {},
    limits: { cpuSeconds: 5, memoryBytes: 268435456, steps: count, outputBytes: 1048576, wallSeconds: 30, stackBytes: 8388608 },
    end: { kind: "limit", limit: "steps", message: `The program ran ${count} steps, the limit, and was stopped there.` }, steps };
}
const long = longTrace();

// A pointer into a deleted heap object, to a member of one of its base
// parts, two parts down, and no other pointer to it: the gone block stays
// drawn while that pointer leads into it, after the step that deleted it.
function intoBaseTrace() {
  const file = "into/main.cpp";
  const set = (id, key, value) => ["set", ["objects", id, key], value];
  const part = (name, parent, role, key, more) => ({ name, type: role === "base" ? "Base" : "int", where: "part", parent, whole: "o3",
    role, key, state: "alive", ...more });
  const at = (line, kind, ops, out) => ({ at: [file, line], event: { kind }, ops, ...(out ? { out } : {}) });
  return { format: 5, program: "into", input: "/dev/null",
    files: { [file]: ["struct Base { int n = 7; };", "struct Derived : Base {};", "int main()", "{",
      "    Derived* d = new Derived;", "    int* p = &d->n;", "    delete d;", "    d = nullptr;", "    return *p;", "}"] },
    types: { Base: { size: 4, bases: [], vptrs: [], members: [{ name: "n", of: "Base", type: "int", offset: 0, size: 4 }], padding: [] },
      Derived: { size: 4, bases: [{ class: "Base", offset: 0, size: 4, virtual: false, in: "Derived" }], vptrs: [],
        members: [{ name: "n", of: "Base", type: "int", offset: 0, size: 4 }], padding: [] } },
    vtables: {}, classes: {},
    limits: { cpuSeconds: 5, memoryBytes: 268435456, steps: 5000, outputBytes: 1048576, wallSeconds: 30, stackBytes: 8388608 },
    end: { kind: "exit", status: 7, message: "The program ended with exit status 7." },
    steps: [
      at(5, "call", [["push", "f1", { function: "main()", at: [file, 5], this: null, compiler: false, locals: ["o1", "o2"] }],
        ["set", ["objects", "o1"], { name: "d", type: "Derived*", where: "stack", frame: "f1", state: "alive", value: { text: "not yet initialised", unread: true } }],
        ["set", ["objects", "o2"], { name: "p", type: "int*", where: "stack", frame: "f1", state: "alive", value: { text: "not yet initialised", unread: true } }]]),
      at(6, "line", [["set", ["frames", "f1", "at", 1], 6],
        ["set", ["objects", "o3"], { name: "Derived #1", path: "*d", by: "o1", type: "Derived", where: "heap", state: "alive", parts: ["o4"] }],
        ["set", ["objects", "o4"], part("the Base part of Derived #1", "o3", "base", "Base", { parts: ["o5"] })],
        ["set", ["objects", "o5"], part("Derived #1.n", "o4", "member", "n", { value: { text: "7" } })],
        set("o1", "value", { ref: "o3" })], "made\n"),
      at(7, "line", [["set", ["frames", "f1", "at", 1], 7], set("o2", "value", { ref: "o5" })], "pointed\n"),
      at(8, "line", [["set", ["frames", "f1", "at", 1], 8], ...["o3", "o4", "o5"].map((id) => set(id, "state", "gone"))], "deleted\n"),
      at(9, "line", [["set", ["frames", "f1", "at", 1], 9], set("o1", "value", { null: true }),
        ["unset", ["objects", "o3", "path"]], ["unset", ["objects", "o3", "by"]]], "forgotten\n"),
      at(10, "line", [["set", ["frames", "f1", "at", 1], 10]], "read\n"),
      at(10, "end", [["pop", "f1"], ...["o1", "o2"].map((id) => set(id, "state", "gone"))]),
    ] };
}
const intoBase = intoBaseTrace();

// Pages explorer/show writes for small programs a learner might write,
// recorded afresh here, where gdb can run a program: two bases with a
// pointer to the second, a linked list, lambdas with their captures, an
// int* and an int** through two frames, a heap object owned through its base.
const canRecord = spawnSync("gdb", ["-batch", "-nx", "-ex", "run", "--args", "/bin/true"], { stdio: "ignore" }).status === 0;
function shown(program) {
  const show = spawnSync(path.join(pages, "show"), ["--out", scratch, path.join(__dirname, "programs", program)],
    { encoding: "utf8", timeout: 120000 });
  assert.equal(show.status, 0, `explorer/show ${program} failed:\n${show.stderr}`);
  const file = show.stdout.trim().split("\n").pop();
  return { file, trace: load(file) };
}
const learners = canRecord ? ["two_bases.cpp", "linked_list.cpp", "lambdas.cpp", "exception_frames.cpp", "heap_base.cpp"].map((program) => {
  const { file, trace } = shown(program);
  return { name: `show ${program}`, file: () => file, trace };
}) : [];
if (!canRecord) {
  test("pages explorer/show writes", { skip: "gdb cannot run a program here, so none can be recorded" }, () => {});
}

// The pages under test: NAME, the page's file once made, its trace and notes.
const once = (make) => { let file; return () => (file ??= make()); };
const subjects = [
  ...["salarydemo", "bannerdemo"].map((name) => {
    const file = path.join(pages, `${name}.html`);
    return { name, file: () => file, trace: load(file), notes: JSON.parse(fs.readFileSync(path.join(pages, "notes", `${name}.json`), "utf8")) };
  }),
  ...learners,
  { name: "fixture", file: once(() => inlined(fixture, fixtureNotes, "fixture")), trace: fixture, notes: fixtureNotes },
  { name: "long", file: once(() => inlined(long, null, "long")), trace: long },
];
const longSubject = subjects.find((s) => s.name === "long");

// A page that fails the test on a console error, an uncaught exception or
// any request that leaves the file system.
async function open(address, { width = 1366, height = 768, scheme = "light" } = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console error: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`uncaught: ${error.message}`));
  page.on("request", (request) => {
    if (!request.url().startsWith("file://")) problems.push(`network request: ${request.url()}`);
  });
  await page.setViewport({ width, height });
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
  await page.goto(address);
  page.problems = problems;
  return page;
}

// ---- What the page draws, checked against the trace's own facts: the
// state replay.js rebuilds at the step, never a second copy of the page's
// rules for naming, showing or choosing what to draw.

const lines = (output) => (output === "" ? [] : output.replace(/\n$/, "").split("\n"));

// What the page draws now: each box, card and arrow with the id of the
// object it stands for, and for each arrow where it starts and ends.
async function drawn(page) {
  return page.evaluate(() => {
    const text = (node) => node?.textContent ?? null;
    const first = (node) => (node ? text(node.firstChild) : null);
    const svg = document.querySelector("#memory .arrows").getBoundingClientRect();
    const local = (box) => ({ left: box.left - svg.left, right: box.right - svg.left, top: box.top - svg.top, bottom: box.bottom - svg.top });
    const near = (x, y, box, slack = 4) => x >= box.left - slack && x <= box.right + slack && y >= box.top - slack && y <= box.bottom + slack;
    const arrows = [...document.querySelectorAll("#memory .arrows path[data-from]")].map((path) => {
      const length = path.getTotalLength();
      const at = (d) => path.getPointAtLength(d);
      const start = at(0);
      const end = at(length);
      const froms = [...document.querySelectorAll(`#memory .cell[data-from="${path.dataset.from}"][data-to="${path.dataset.to}"]`)];
      const target = document.querySelector(`#memory [data-box="${path.dataset.to}"]`);
      const box = target && local(target.getBoundingClientRect());
      // Where the arrow's last stretch runs inside its own target: it came
      // in across the box, by an edge other than the one it ends on.
      const last = at(Math.max(0, length - 10));
      const through = box && last.x > box.left + 1 && last.x < box.right - 1 && last.y > box.top + 1 && last.y < box.bottom - 1
        ? [Math.round(last.x), Math.round(last.y)] : null;
      return { from: path.dataset.from, to: path.dataset.to,
        // At the height of its pointer's cell, past it and within its row.
        starts: froms.some((cell) => {
          const from = local(cell.getBoundingClientRect());
          const row = local(cell.closest(".row").getBoundingClientRect());
          return near(start.x, start.y, { ...from, right: row.right });
        }),
        ends: Boolean(box) && near(end.x, end.y, box), through, at: [Math.round(end.x), Math.round(end.y)] };
    });
    const box = (node) => ({ id: node.dataset.box, gone: node.classList.contains("gone"),
      rows: [...node.querySelectorAll(":scope > .row")].map((row, i) => ({
        id: i === 0 ? node.dataset.box : row.dataset.box, name: text(row.querySelector(".name")),
        state: text(row.querySelector(".state"))?.trim() ?? null, value: text(row.querySelector(".value")),
        cells: [...row.querySelectorAll(".cell")].map((cell) => cell.dataset.to) })) });
    return {
      position: text(document.getElementById("position")),
      file: text(document.getElementById("source-file")),
      next: Number(text(document.querySelector("#source li.next .number"))) || null,
      ran: Number(text(document.querySelector("#source li.ran .number"))) || null,
      event: { kind: text(document.querySelector("#event .kind")),
        compiler: /the compiler wrote/.test(text(document.querySelector("#event .tag")) ?? "") },
      end: !document.getElementById("end").hidden,
      frames: [...document.querySelectorAll("#frames > li")].map((li) => ({
        id: li.dataset.frame,
        function: text(li.querySelector(".call .function")),
        compiler: /written by the compiler/.test(text(li.querySelector(".call .tag")) ?? ""),
        on: li.querySelector(".call .on .link") && { id: li.querySelector(".call .on .link").dataset.object,
          name: text(li.querySelector(".call .on .link")) },
        boxes: [...li.querySelectorAll(":scope > .locals > .region")].map(box),
      })),
      statics: [...document.querySelectorAll("#statics > .region")].map(box),
      heap: [...document.querySelectorAll("#heap .region")].map(box),
      cards: [...document.querySelectorAll("[data-object-card]")].map((card) => ({ id: card.dataset.objectCard,
        name: text(card.querySelector("h4 > code")), where: text(card.querySelector(".where")),
        state: first(card.querySelector(".state-line .state")), value: first(card.querySelector(".value-line .value")) })),
      arrows,
      output: [...document.querySelectorAll("#output > li")].map((li) =>
        [text(li.querySelector(".text")), text(li.querySelector(".note"))]),
    };
  });
}

// The texts a value is made of, in order: each number's or string's text,
// and for a pointer the id it points at; `owners` as the trace says it.
function leaves(value, out = []) {
  if (!value || typeof value !== "object") return out;
  if (value.ref !== undefined) out.push({ ref: value.ref });
  else if (value.null) out.push("null");
  else if (typeof value.text === "string") out.push(value.string ? JSON.stringify(value.text) : value.text);
  for (const item of value.items || []) leaves(item, out);
  for (const entry of value.entries || []) for (const item of entry) leaves(item, out);
  if (value.owners) out.push(String(value.owners));
  return out;
}
// Every object a value points at.
const targets = (value) => leaves(value).filter((leaf) => typeof leaf === "object").map((leaf) => leaf.ref);

// The object a part lies in, as the trace says it.
const whole = (id, objects) => (objects[id]?.where === "part" ? objects[id].whole : id);

// Whether `text` names the object as the trace does: its name, or its name
// with a frame on the stack to tell it from another of that name.
function names(text, id, state) {
  const object = state.objects[id];
  if (!object || typeof text !== "string") return false;
  if (text === String(object.name)) return true;
  const suffix = text.startsWith(`${object.name} (`) ? text.slice(String(object.name).length) : null;
  return suffix !== null && Object.values(state.frames).some((frame) =>
    suffix === ` (in ${frame.function})` || suffix === ` (from ${frame.function})`);
}

// Whether drawn text shows a value: its texts in order, each pointer as a
// name of what it points at.
function shows(text, value, state) {
  let at = 0;
  for (const leaf of leaves(value)) {
    if (typeof leaf === "string") {
      const found = text.indexOf(leaf, at);
      if (found === -1) return false;
      at = found + leaf.length;
    } else {
      const arrow = text.indexOf("→ ", at);
      if (arrow === -1) return false;
      at = arrow + 2;
      const name = String(state.objects[leaf.ref]?.name);
      if (!text.startsWith(name, at)) return false;
      at += name.length;
    }
  }
  return true;
}

// The elements of an array the page draws as rows whatever else (state.js).
const ELEMENT_ROWS = 16;

// A value is read only from an object whose life has begun and not ended.
const readable = (object) => object.state !== "gone" && object.state !== "not yet built";

// Where step n (from 1) of the page differs from the trace: a list of
// sentences, empty where it draws what the trace holds.
function differences(trace, all, notes, n, now) {
  const step = trace.steps[n - 1];
  const state = all[n - 1];
  const { objects, frames } = state;
  const out = [];
  const same = (what, actual, expected) => {
    if (!util.isDeepStrictEqual(actual, expected)) out.push(`${what}: drawn ${JSON.stringify(actual)}, the trace says ${JSON.stringify(expected)}`);
  };
  same("the position", now.position, `Step ${n} of ${trace.steps.length}`);
  same("the file", now.file, step.at[0]);
  same("the line that runs next", now.next, step.at[1]);
  same("the line that ran", now.ran, n > 1 && trace.steps[n - 2].at[0] === step.at[0] ? trace.steps[n - 2].at[1] : null);
  same("the event", now.event, { kind: step.event.kind, compiler: step.event.compiler === true });
  same("how the run ended, shown", now.end, n === trace.steps.length);
  const noteOf = new Map((notes?.lines || []).map((row) => [row.line, row.note.replace(/`/g, "")]));
  same("the output", now.output, lines(state.output).map((text, i) => [text, noteOf.get(i + 1) ?? null]));

  // The frames, innermost first, each with its locals.
  same("the frames", now.frames.map((f) => f.id), state.stack);
  const boxes = [...now.frames.flatMap((f) => f.boxes), ...now.statics, ...now.heap];
  for (const f of now.frames) {
    const frame = frames[f.id];
    if (!frame) continue;
    same(`frame ${f.id}'s call`, [f.function, f.compiler], [frame.function, frame.compiler === true]);
    const on = frame.this && objects[frame.this] ? frame.this : null;
    same(`frame ${f.id} runs on`, f.on?.id ?? null, on);
    if (f.on && !names(f.on.name, f.on.id, state)) out.push(`frame ${f.id} runs on "${f.on.name}", not a name of ${f.on.id}`);
    const ids = f.boxes.map((b) => b.id);
    for (const id of frame.locals || []) {
      if (objects[id] && objects[id].where !== "static" && !ids.includes(id)) out.push(`frame ${f.id}'s local ${id} is not drawn in it`);
    }
    for (const id of ids) {
      if (!(frame.locals || []).includes(id) && !(objects[id]?.where === "temporary" && objects[id].frame === f.id)) {
        out.push(`${id} is drawn in frame ${f.id}, which neither holds it nor made it`);
      }
    }
  }
  for (const b of now.statics) if (objects[b.id]?.where !== "static") out.push(`${b.id} is drawn among the statics but is not static`);
  for (const b of now.heap) if (!["heap", "temporary"].includes(objects[b.id]?.where)) out.push(`${b.id} is drawn on the heap but is ${objects[b.id]?.where}`);

  // Each box: an object of the state, a row for it and each of its parts.
  const drawnIds = new Set();
  const ended = new Set((step.ops || []).filter((op) => op[1]?.[0] === "objects").map((op) => op[1][1]));
  for (const b of boxes) {
    const object = objects[b.id];
    if (!object) {
      out.push(`a box for ${b.id}, which the state does not hold`);
      continue;
    }
    // An array's elements past its first ELEMENT_ROWS are drawn where a pointer points at one or the
    // step changed it, and the rest counted in a row of their own.
    const parts = [];
    let uncounted = 0;
    const walk = (id) => {
      parts.push(id);
      const object = objects[id];
      if (object?.count !== undefined && object.parts?.length) uncounted += object.count - object.parts.length;
      for (const part of object?.parts || []) walk(part);
    };
    walk(b.id);
    const rowIds = b.rows.filter((row) => row.id !== undefined).map((row) => row.id);
    same(`${b.id}'s rows`, rowIds, parts.filter((id) => rowIds.includes(id)));
    const left = parts.filter((id) => !rowIds.includes(id));
    for (const id of left) {
      const part = objects[id];
      if (part.role !== "element" || objects[part.parent].parts.indexOf(id) < ELEMENT_ROWS) out.push(`${id}, a part of ${b.id}, has no row`);
    }
    const counted = b.rows.filter((row) => row.id === undefined)
      .map((row) => Number((/^([\d,]+) more elements?, not drawn$/.exec(row.value ?? "") || [null, "NaN"])[1].replace(/,/g, "")));
    same(`the elements of ${b.id} said not drawn`, counted.reduce((sum, n) => sum + n, 0), left.length + uncounted);
    same(`${b.id} drawn as gone`, b.gone, object.state === "gone");
    if (!names(b.rows[0]?.name, b.id, state)) out.push(`${b.id} is titled "${b.rows[0]?.name}", not ${JSON.stringify(object.name)}`);
    for (const row of b.rows) {
      const part = objects[row.id];
      if (!part) continue;
      drawnIds.add(row.id);
      if (row !== b.rows[0] && !String(row.name).includes(String(part.key ?? part.name))) out.push(`part ${row.id} is "${row.name}", without its key ${part.key}`);
      if (part.state !== "alive" && !(row.state ?? "").startsWith(part.state)) out.push(`${row.id} is ${part.state}, drawn "${row.state}"`);
      if (part.value !== undefined && readable(part)) {
        if (!shows(row.value ?? "", part.value, state)) out.push(`${row.id}'s value is drawn "${row.value}", not ${JSON.stringify(part.value)}`);
        same(`${row.id}'s pointers`, row.cells, targets(part.value));
      } else if (row.value !== null) out.push(`${row.id} is ${part.state}, yet a value is drawn: "${row.value}"`);
    }
    // A gone block is drawn only at the step that ended it or while a
    // pointer still leads into it.
    if (object.state === "gone" && object.where === "heap" && !ended.has(b.id)) {
      const into = boxes.some((other) => other.rows.some((row) => objects[row.id] && readable(objects[row.id]) &&
        targets(objects[row.id].value).some((to) => whole(to, objects) === b.id)));
      if (!into) out.push(`${b.id} is gone, and neither this step ended it nor does a drawn pointer lead into it`);
    }
  }
  // What must be drawn: every static, every heap block and temporary that
  // lives, and whatever a drawn pointer points at on the heap or alive.
  for (const [id, object] of Object.entries(objects)) {
    const lives = object.state !== "gone";
    if (object.where === "static" || (lives && (object.where === "heap" || object.where === "temporary"))) {
      if (!drawnIds.has(id)) out.push(`${id} (${object.where}, ${object.state}) is not drawn`);
    }
  }
  const arrows = [];
  for (const id of drawnIds) {
    if (!readable(objects[id]) || objects[id].value === undefined) continue;
    for (const to of targets(objects[id].value)) {
      const region = objects[whole(to, objects)];
      const must = region && (region.state !== "gone" || region.where === "heap");
      if (must && !drawnIds.has(to)) out.push(`${id} points at ${to}, which is not drawn`);
      if (drawnIds.has(to)) arrows.push(`${id} → ${to}`);
    }
  }
  same("the arrows", now.arrows.map((a) => `${a.from} → ${a.to}`).sort(), arrows.sort());
  for (const a of now.arrows) {
    if (!a.starts) out.push(`the arrow ${a.from} → ${a.to} starts off ${a.from}'s value`);
    if (!a.ends) out.push(`the arrow ${a.from} → ${a.to} ends at ${a.at}, off ${a.to}'s box`);
    if (a.through) out.push(`the arrow ${a.from} → ${a.to} comes to its end inside ${a.to}'s box, at ${a.through}: it enters by an edge other than the one it ends on`);
  }

  // A card for each object drawn in the picture, in words of the trace.
  same("the cards", now.cards.map((c) => c.id), boxes.map((b) => b.id).filter((id) => objects[id]));
  const places = { stack: /^on the stack/, heap: /^on the heap/, static: /^static$/, temporary: /^a temporary/ };
  for (const c of now.cards) {
    const object = objects[c.id];
    if (!object) continue;
    if (!names(c.name, c.id, state)) out.push(`the card of ${c.id} is titled "${c.name}", not a name of it`);
    if (places[object.where] && !places[object.where].test(c.where ?? "")) out.push(`the card of ${c.id} says it is ${c.where}, the trace ${object.where}`);
    if (!(c.state ?? "").startsWith(object.state)) out.push(`the card of ${c.id} says "${c.state}", the trace ${object.state}`);
    if (object.value !== undefined && readable(object)) {
      if (!shows(c.value ?? "", object.value, state)) out.push(`the card of ${c.id} shows "${c.value}", not ${JSON.stringify(object.value)}`);
    } else if (c.value !== null) out.push(`the card of ${c.id} shows a value, "${c.value}", of an object ${object.state}`);
  }
  return out;
}

async function expectStep(page, subject, n) {
  subject.all ??= states(subject.trace);
  const found = differences(subject.trace, subject.all, subject.notes, n, await drawn(page));
  assert.deepEqual(found, [], `${subject.name}, step ${n}: where the page differs from the trace replay.js rebuilds ` +
    `(TRACE.md says what each field means; the page's scripts are explorer/*.js)`);
}

async function goTo(page, n) {
  await page.evaluate((hash) => { location.hash = hash; }, `#step=${n}`);
  await page.waitForFunction((n) => document.getElementById("position")?.textContent.startsWith(`Step ${n} `), {}, n);
}

for (const subject of subjects) {
  const { name, trace } = subject;
  const count = trace.steps.length;
  const address = (hash) => url(subject.file(), hash);

  test(`${name}: the trace is in the format TRACE.md describes`, () => {
    assert.deepEqual(problems(trace).slice(0, 10), [], "trace_format.js finds these in the trace");
  });

  test(`${name}: every step, forward and back, draws what the trace holds`, async () => {
    const page = await open(address());
    await expectStep(page, subject, 1);
    for (let n = 2; n <= count; n++) {
      await page.keyboard.press("ArrowRight");
      await expectStep(page, subject, n);
    }
    for (let n = count - 1; n >= 1; n--) {
      await page.keyboard.press("ArrowLeft");
      await expectStep(page, subject, n);
    }
    await page.keyboard.press("End");
    await expectStep(page, subject, count);
    await page.keyboard.press("Home");
    await expectStep(page, subject, 1);
    // Down and up move between the steps at which an output line appears.
    const all = states(trace);
    const appears = [...new Set(lines(all[count - 1].output).map((_, i) =>
      all.findIndex((s) => lines(s.output).length > i) + 1))];
    for (const n of appears) {
      await page.keyboard.press("ArrowDown");
      await expectStep(page, subject, n);
    }
    for (const n of appears.slice(0, -1).reverse()) {
      await page.keyboard.press("ArrowUp");
      await expectStep(page, subject, n);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test(`${name}: #step=N opens step N, and a bad fragment the nearest valid step`, async () => {
    const cases = [["#step=3", 3], [`#step=${count}`, count], ["#step=0", 1], ["#step=-4", 1],
      [`#step=${count + 100}`, count], ["#step=abc", 1], ["#step=", 1], ["#nothing", 1], ["#step=2.7", 3], ["#step=1e9", count]];
    for (const [hash, n] of cases) {
      const page = await open(address(hash));
      await expectStep(page, subject, n);
      // Once the learner pauses, the address names the step: 100 ms after the
      // last key, which a busy machine can stretch to seconds, so the wait is
      // puppeteer's own 30 s.
      const next = Math.min(n + 1, count);
      await page.keyboard.press("ArrowRight");
      await page.waitForFunction((hash) => location.hash === hash, {}, `#step=${next}`)
        .catch(async () => assert.fail(`after a step to ${next} the address is ${await page.evaluate(() => location.hash)}`));
      assert.deepEqual(page.problems, [], hash);
      await page.close();
    }
  });

  test(`${name}: in predict mode no line is in the page before it is answered`, async () => {
    const page = await open(address());
    await page.click("#predict-mode");
    // A line may also be a value the page shows, or part of a name: it must
    // not be in the output pane, nor said, until answered; and a line found
    // nowhere in the source or the values is nowhere in the page at all.
    const all = states(trace);
    const elsewhere = Object.values(trace.files).flat().join("\n") +
      JSON.stringify(all.map(({ frames, objects }) => [frames, objects]));
    const final = lines(all[count - 1].output);
    for (let n = 0; n < final.length; n++) {
      await page.click("#next-line");
      const text = final[n];
      const now = await page.evaluate(() => {
        // The markup as drawn, without the scripts, which hold the trace in
        // a page that explorer/show writes.
        const drawn = document.documentElement.cloneNode(true);
        for (const script of drawn.querySelectorAll("script")) script.remove();
        // The output lines and what is said of them, not the pane's own
        // words ("4 of 7 lines shown"), where a line "4" would be found.
        return { all: drawn.outerHTML, status: document.getElementById("output-status").textContent,
          told: document.getElementById("output").textContent +
            (document.querySelector("#announce [data-said=printed]")?.textContent ?? "") };
      });
      const shown = (await drawn(page)).output.map(([line]) => line);
      assert.deepEqual(shown, final.slice(0, n), `line ${n + 1} is withheld until answered`);
      assert.notEqual(now.status, "Nothing printed yet.", `line ${n + 1} is asked for, so something was printed`);
      if (text.trim() !== "" && !final.slice(0, n).includes(text)) {
        assert.ok(!now.told.includes(text), `"${text}" is shown or said before it was answered`);
        if (!elsewhere.includes(text)) assert.ok(!now.all.includes(text), `"${text}" is in the page's markup`);
      }
      // Keys typed in the answer stay in the answer.
      const before = (await drawn(page)).position;
      await page.focus("#guess");
      for (const key of ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Home", "End"]) await page.keyboard.press(key);
      assert.equal((await drawn(page)).position, before, "keys typed in the answer field moved the step");
      const right = n % 2 === 0;
      // Blanks an editor leaves at the end, and the curly quotes a phone's
      // keyboard types for ' and ", do not make a right answer wrong.
      const fair = n % 4 === 2 ? `${text.replace(/'/g, "\u2019").replace(/"/g, "\u201d")}  ` : text;
      await page.type("#guess", right ? fair : `${text} (wrong)`);
      await page.keyboard.press("Enter");
      const verdict = await page.$eval("#verdict", (v) => v.textContent);
      assert.match(verdict, right ? /^Right/ : /^Not quite/, `line ${n + 1}: ${verdict}`);
      // Focus stays in the answer while more is asked, else moves to the verdict, not off the page.
      const more = !(await page.$eval("#predict", (form) => form.hidden));
      assert.equal(await page.evaluate(() => document.activeElement.id), more ? "guess" : "verdict");
      assert.deepEqual((await drawn(page)).output.slice(0, n + 1).map(([line]) => line), final.slice(0, n + 1));
    }
    // A step from the verdict, where the last answer left the focus,
    // empties it, and the focus stays there rather than drop to the page's start.
    if (final.length > 0 && count > 1) {
      await page.keyboard.press((await drawn(page)).position.startsWith(`Step ${count} `) ? "ArrowLeft" : "ArrowRight");
      // The browser moves a focus it can no longer keep as it next draws.
      const focused = await page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
        requestAnimationFrame(() => done(document.activeElement.id)))));
      assert.equal(focused, "verdict",
        "a step from the verdict dropped the keyboard's focus (explorer.css hides an empty #verdict)");
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test(`${name}: the keyboard alone reaches and works every control, and the source pane keeps its keys`, async () => {
    // Half-way, every step control is enabled; predict mode asks a question.
    const page = await open(address(`#step=${count >> 1}`));
    await page.click("#predict-mode");
    await page.click("#next-line");
    await page.evaluate(() => document.activeElement.blur());
    const controls = await page.$$eval("button, input, a[href], [tabindex='0']", (nodes) => nodes
      .filter((node) => !node.disabled && node.offsetParent !== null && node.id)
      .map((node) => node.id));
    assert.ok(controls.includes("guess"), "predict mode shows its answer field");
    const reached = new Set();
    for (let i = 0; i < 80; i++) {
      await page.keyboard.press("Tab");
      reached.add(await page.evaluate(() => document.activeElement.id));
    }
    for (const control of controls) assert.ok(reached.has(control), `Tab never reaches ${control}`);
    await page.focus("#predict-mode");
    await page.keyboard.press("Space");
    assert.equal(await page.$eval("#predict-mode", (box) => box.checked), false);
    await page.focus("#last");
    await page.keyboard.press("Enter");
    await expectStep(page, subject, count);
    assert.equal(await page.evaluate(() => document.activeElement.id), "first",
      "Last, disabled at the last step, hands the focus to First rather than drop it");
    await page.focus("#first");
    await page.keyboard.press("Space");
    await expectStep(page, subject, 1);
    // In the source pane the arrows, Home and End scroll it, as in any
    // scrolled box, and leave the step alone.
    await page.setViewport({ width: 390, height: 844 });
    await page.focus("#source");
    const scrolled = await page.$eval("#source", (box) => box.scrollHeight > box.clientHeight);
    for (const key of ["ArrowDown", "ArrowDown", "End", "ArrowRight", "ArrowLeft", "Home"]) {
      await page.keyboard.press(key);
      await expectStep(page, subject, 1);
      if (key === "End" && scrolled) {
        await page.waitForFunction(() => document.getElementById("source").scrollTop > 0)
          .catch(() => assert.fail("End in the source pane does not scroll it"));
      }
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test(`${name}: after the browser's Back, predict mode is what its box says`, async () => {
    const page = await open(address("#step=2"));
    await page.click("#predict-mode");
    await page.goto(url(path.join(pages, "index.html")));
    await page.goBack();
    await page.waitForSelector("#predict-mode");
    const { ticked, asking } = await page.evaluate(() => ({ ticked: document.getElementById("predict-mode").checked,
      asking: /lines shown|What does/.test(document.getElementById("output-pane").textContent) }));
    const printed = lines(states(trace)[count - 1].output).length > 0;
    await page.click("#last");
    const askingAtEnd = await page.$eval("#predict", (form) => !form.hidden);
    assert.equal(askingAtEnd, ticked && printed, `the box is ${ticked ? "" : "not "}ticked, so predict mode is ${ticked ? "on" : "off"}`);
    if (!ticked) assert.equal(asking, false);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test(`${name}: axe finds no violation, light and dark, laptop and phone, in predict mode; nothing overflows at 320 px`, async () => {
    for (const scheme of ["light", "dark"]) {
      for (const [width, height] of [[1366, 768], [390, 844], [320, 640]]) {
        const page = await open(address(`#step=${Math.ceil(count / 3)}`), { width, height, scheme });
        await page.click("#predict-mode");
        await page.addScriptTag({ content: axe.source });
        const result = await page.evaluate(() => window.axe.run({ preload: false }));
        const found = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(", ")}`);
        assert.deepEqual(found, [], `${scheme}, ${width} px wide`);
        assert.ok(result.passes.some((rule) => rule.id === "color-contrast"), "axe checked the contrast");
        await page.click("#predict-mode");
        for (const n of [1, Math.ceil(count / 3), Math.ceil(count / 2), count]) {
          await goTo(page, n);
          const wide = await page.evaluate(() => [document.documentElement,
            ...document.querySelectorAll(".pane, .pane *")].filter((node) => node.scrollWidth > node.clientWidth + 1 &&
            getComputedStyle(node).overflowX !== "hidden" && node.clientWidth > 0)
            .map((node) => `${node.id || node.className || node.tagName}: ${node.scrollWidth} > ${node.clientWidth}`));
          assert.deepEqual(wide, [], `${scheme}, ${width} px wide, step ${n}: these overflow sideways`);
        }
        assert.deepEqual(page.problems, []);
        await page.close();
      }
    }
  });

  test(`${name}: on a phone the controls are one short row and no name breaks inside a word`, async () => {
    const page = await open(address(`#step=${Math.ceil(count / 2)}`), { width: 390, height: 844 });
    const bar = await page.$eval("#controls", (nav) => nav.getBoundingClientRect().height);
    assert.ok(bar <= 64, `the controls are ${bar} px high on an 844 px screen`);
    // Each identifier in the source, the stack, the objects and the layout sits on one line.
    const broken = await page.evaluate(() => {
      const found = [];
      for (const node of document.querySelectorAll("#event code, #memory code, #objects code, #layout code, #source code")) {
        for (const part of node.childNodes) {
          if (part.nodeType !== Node.TEXT_NODE) continue;
          for (const match of part.data.matchAll(/[A-Za-z_]\w*/g)) {
            const range = document.createRange();
            range.setStart(part, match.index);
            range.setEnd(part, match.index + match[0].length);
            const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
            if (tops.size > 1) found.push(match[0]);
          }
        }
        // Nor may a line break be offered inside an operator such as << or <=.
        for (const wbr of node.querySelectorAll("wbr")) {
          const before = wbr.previousSibling?.textContent ?? "", after = wbr.nextSibling?.textContent ?? "";
          if (/[<>=!]$/.test(before) && /^[<>=]/.test(after)) found.push(before.slice(-1) + after[0]);
        }
      }
      return found;
    });
    assert.deepEqual(broken, [], "these names or operators break, or may break, across lines");
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test(`${name}: screenshots at a few steps, laptop and phone, light and dark`, async () => {
    const at = [1, Math.round(count * 0.2), Math.round(count * 0.75), count];
    const file = name.replace(/\W+/g, "-");
    for (const scheme of ["light", "dark"]) {
      for (const [label, width, height] of [["laptop", 1366, 768], ["phone", 390, 844]]) {
        const page = await open(address(), { width, height, scheme });
        for (const n of at) {
          await goTo(page, n);
          await expectStep(page, subject, n);
          await page.screenshot({ path: path.join(shots, `${file}-step${n}-${label}-${scheme}.png`), fullPage: label === "phone" });
        }
        // And in predict mode, where it asks for a line.
        await page.click("#predict-mode");
        await page.screenshot({ path: path.join(shots, `${file}-step${count}-${label}-${scheme}-predict.png`), fullPage: label === "phone" });
        assert.deepEqual(page.problems, []);
        await page.close();
      }
    }
  });

  test(`${name}: how fast it draws (printed, not a limit)`, async () => {
    const page = await open(address());
    const first = await page.evaluate(() => performance.getEntriesByName("explorer-drawn")[0].startTime);
    const change = await page.evaluate(async (steps) => {
      const times = [];
      for (let i = 1; i < 2 * steps - 1; i++) {
        const key = i < steps ? "ArrowRight" : "ArrowLeft";
        const start = performance.now();
        document.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
        void document.body.offsetHeight;
        times.push(performance.now() - start);
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
      times.sort((a, b) => a - b);
      return { median: times[times.length >> 1], worst: times[times.length - 1], count: times.length };
    }, count);
    console.log(`# ${name}: first step drawn ${first.toFixed(1)} ms after navigation; ` +
      `a step ${change.median.toFixed(2)} ms (median), ${change.worst.toFixed(2)} ms (worst) over ${change.count}`);
    await page.close();
  });
}

const fixtureSubject = subjects.find((s) => s.name === "fixture");
const fixturePage = (hash = "", options = {}) => open(url(fixtureSubject.file(), hash), options);

// What changed is measured from the step the learner came from: a jump
// marks all that differs since, states as well as values, and a step that
// prints nothing marks no output line.
test("fixture: what changed is marked from the step the learner came from", async () => {
  const page = await fixturePage("#step=1");
  const marked = () => page.$$eval("#objects .changed, #output .printed", (nodes) => nodes.map((node) => {
    const row = node.closest("li, [data-object-card], div");
    const label = row.querySelector(".name, h4 > code, .text");
    return `${label?.textContent}: ${node.textContent}`.replace(/\s/g, "");
  }));
  await goTo(page, 12);
  const jump = await marked();
  for (const expected of ["doc: alive was not yet built", "saves: alive was not yet built", "documents: 1 was 0",
    "saver: → the Savable part of doc was not yet initialised"]) {
    assert.ok(jump.includes(expected.replace(/\s/g, "")), `from step 1 to 12 the page should mark ${expected}; it marks ${JSON.stringify(jump)}`);
  }
  await goTo(page, 17);
  await page.keyboard.press("ArrowRight");
  assert.ok((await marked()).includes("int#1:gonewasalive"), "alive → gone is marked");
  await goTo(page, 19);
  await page.keyboard.press("ArrowRight");
  assert.ok((await marked()).some((mark) => mark.startsWith("<b>doc</b>1")), "the line just printed is marked");
  await page.keyboard.press("ArrowRight");
  assert.ok(!(await marked()).some((mark) => mark.startsWith("<b>doc</b>1")), "a line printed earlier is not marked as new");
  assert.deepEqual(page.problems, []);
  await page.close();
});

// A screen reader hears the step's line, what it printed and what changed.
test("fixture: each move is announced with the line, the output and the changes", async () => {
  const page = await fixturePage("#step=19");
  await page.keyboard.press("ArrowRight");
  const said = await page.$eval("[aria-live]", (node) => node.textContent);
  for (const part of ["Step 20 of 26", "line 47 of docs/main.cpp", "Printed: <b>doc</b> 1"]) {
    assert.ok(said.includes(part), `"${said}" should say ${part}`);
  }
  await goTo(page, 11);
  await page.keyboard.press("ArrowRight");
  assert.match(await page.$eval("[aria-live]", (node) => node.textContent), /saver is → the Savable part of doc/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The layout of the object in focus, every fact from the trace: the second
// base part at its offset, each vtable pointer with the slots of the
// vtable it points at, adjusting entries and destructors named as such.
// What placement new built in a buffer is drawn inside the buffer, where
// the elements whose bytes it took are no longer, not as elements left out.
test("show placement_new.cpp: the Gadget drawn in the buffer it was built in", { skip: !canRecord && "gdb cannot run a program here" }, async () => {
  const { file, trace } = shown("placement_new.cpp");
  const step = states(trace).findIndex((s) => Object.values(s.objects).some((o) => o.role === "placed" && o.state === "alive"));
  assert.ok(step >= 0, "a step with the Gadget alive in buffer");
  const page = await open(url(file, `#step=${step + 1}`));
  const buffer = (await drawn(page)).frames.flatMap((f) => f.boxes).find((box) => box.rows[0].name === "buffer");
  assert.ok(buffer, "buffer is drawn");
  const rows = buffer.rows.map((row) => `${row.name} ${row.value ?? ""}`.trim());
  assert.deepEqual(rows.slice(1, 2), ["Gadget"], `buffer's rows: ${rows}`);
  assert.ok(!rows.some((row) => /not drawn/.test(row)), `no elements said left out: ${rows}`);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("fixture: the layout of the object in focus, with the slots of each vtable it points at", async () => {
  const page = await fixturePage("#step=3");
  const layout = () => page.evaluate(() => ({
    of: document.getElementById("layout-of").textContent,
    rows: [...document.querySelectorAll("#layout .layout > li")].map((li) => li.querySelector(".offsets").textContent),
    depths: [...document.querySelectorAll("#layout .layout > li > div")].map((div) => div.style.getPropertyValue("--depth")),
    slots: [...document.querySelectorAll("#layout .slots")].map((list) => [...list.children].map((li) => li.textContent)),
    text: document.getElementById("layout").textContent,
  }));
  let now = await layout();
  assert.equal(now.of, " of doc", "the constructor runs on doc, so it is in focus");
  assert.deepEqual(now.rows, ["bytes 0–7 (8)", "bytes 0–7 (8)", "bytes 8–23 (16)", "bytes 8–15 (8)", "bytes 16–19 (4)", "bytes 20–23 (4)"],
    "the second base's vtable pointer and member at their offsets in the whole object, not at 0 and 8");
  assert.deepEqual(now.depths, ["0", "1", "0", "1", "1", "1"], "each part's own entries inside it");
  assert.equal((now.text.match(/not set yet/g) || []).length, 2, "before the constructors run no vtable pointer is set");
  // In Printable's constructor its vtable pointer points at Printable's vtable, whose slot is pure virtual.
  await goTo(page, 5);
  assert.deepEqual((await layout()).slots, [["Printable::print() const: an empty slot, as the class is abstract and the function pure virtual"]]);
  await goTo(page, 12);
  now = await layout();
  assert.deepEqual(now.slots, [
    ["Document::print() const", "Document::save()", "Document::~Document(), the complete object destructor",
      "Document::~Document(), the deleting destructor, which also frees the object"],
    ["adjusts this by −8, then Document::save()", "adjusts this by −8, then Document::~Document(), the complete object destructor",
      "adjusts this by −8, then Document::~Document(), the deleting destructor, which also frees the object"]]);
  // The learner can pick another object, and go back to following the call.
  await page.click("[data-object-card=o1] .show-layout");
  now = await layout();
  assert.equal(now.of, " of origin");
  assert.match(now.text, /^Point is 8 bytes\./);
  await page.click("#follow");
  assert.equal((await layout()).of, " of doc");
  assert.deepEqual(page.problems, []);
  await page.close();
  // A destructor's slot with no function in it says which slot it is and
  // why; a virtual thunk's slot, what it reads; a class whose base's tail
  // padding is reused says so.
  const abstract = structuredClone(fixture);
  abstract.vtables.Savable.slots[0] = { function: "Savable::save()", adjust: -8, vcall: -24 };
  abstract.vtables.Savable.slots[1] = { function: "Savable::~Savable()", destructor: "complete", empty: true, why: "abstract" };
  abstract.vtables.Savable.slots[2] = { function: "Savable::~Savable()", destructor: "deleting", empty: true, why: "construction" };
  abstract.types.Document.overlap = "The Savable part is 16 bytes by its own size, but its last 4 are Document's.";
  const other = await open(url(inlined(abstract, null), "#step=7"));
  const slots = await other.$$eval("#layout .slots li", (items) => items.map((li) => li.textContent));
  assert.deepEqual(slots.slice(1, 4), ["adjusts this by −8, the offset its vtable holds 24 bytes before where the vtable pointer points, then Savable::save()",
    "Savable::~Savable(), the complete object destructor: an empty slot, as the class is abstract",
    "Savable::~Savable(), the deleting destructor, which also frees the object: an empty slot, as g++ leaves a destructor's slots empty " +
    "in a construction vtable, which serves only while a base part is built or destroyed"]);
  assert.ok(!slots.some((slot) => /^\(?empty\)?$/i.test(slot.trim())), `a slot reads as a bare "empty": ${slots}`);
  assert.match(await other.$eval("#layout", (node) => node.textContent), /Tail padding reused: The Savable part is 16 bytes by its own size/);
  assert.deepEqual(other.problems, []);
  await other.close();
});

// A class-wide fact is said once, in its own pane, not on each card.
test("fixture: that Point has no vtable pointer is said once, and no card of a Point speaks of a dynamic type", async () => {
  const page = await fixturePage("#step=12");
  const fact = fixture.classes.Point.facts[0];
  const { count, origin } = await page.evaluate((fact) => ({
    count: document.getElementById("explorer").textContent.split(fact).length - 1,
    origin: document.querySelector("[data-object-card=o1]").textContent,
  }), fact);
  assert.equal(count, 1, `"${fact}" is said ${count} times`);
  assert.doesNotMatch(origin, /dynamic type|vtable/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The sentence on a vtable pointer's change names the class whose vtable
// it now points at, the dynamic type, not the object's or the part's own
// class: in Printable's constructor doc is a Printable, not a Document.
test("fixture: a vtable pointer's change names the class of the vtable it points at", async () => {
  const page = await fixturePage();
  const said = [];
  for (const [n, step] of fixture.steps.entries()) {
    if (step.event.kind !== "vptr-set") continue;
    await goTo(page, n + 1);
    said.push(await page.$eval("#event", (node) => node.textContent.replace(/ \(code the compiler wrote\)$/, "")));
  }
  assert.deepEqual(said, [
    "vptr-set The vtable pointer of the Printable part of doc is set: it points at the vtable of Printable.",
    "vptr-set The vtable pointer of the Savable part of doc is set: it points at the vtable of Savable.",
    "vptr-set The vtable pointer of the Printable part of doc is set: it points at the vtable of Document.",
    "vptr-set The vtable pointer of the Savable part of doc is set: it points at the vtable of Document for its Savable part.",
    "vptr-set The vtable pointer of the Savable part of doc is set: it points at the vtable of Savable."]);
  await goTo(page, 16);
  assert.equal(await page.$eval("#event", (node) => node.textContent), "return The call of twice(int) returned the value 6.");
  assert.deepEqual(page.problems, []);
  await page.close();
});

// A pointer left dangling by delete: its arrow ends at the gone block, marked.
test("fixture: delete leaves count's arrow ending at a gone int #1, drawn dashed", async () => {
  const page = await fixturePage("#step=18");
  const { arrow, box } = await page.evaluate(() => ({
    arrow: document.querySelector('#memory path[data-from="o9"]')?.getAttribute("class"),
    box: document.querySelector('#heap [data-box="o10"]')?.className,
  }));
  assert.equal(arrow, "dangling");
  assert.match(box, /\bgone\b/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The checkpoints are every 64 steps: a jump past one rebuilds the state
// from it, with no step lost or applied twice.
test("long: a jump to step 65 shows the counter 64 and the call that step 65 made", async () => {
  const page = await open(url(longSubject.file(), "#step=65"));
  const at = () => page.evaluate(() => ({
    i: document.querySelector("[data-object-card=o1] .value-line .value")?.firstChild.textContent,
    limit: document.querySelector("[data-object-card=o2] .value-line .value")?.firstChild.textContent,
    frames: [...document.querySelectorAll("#frames .function")].map((node) => node.textContent),
  }));
  const expected = { i: "64", limit: "150", frames: ["tick()", "main()"] };
  assert.deepEqual(await at(), expected, "opened at step 65");
  for (const from of [1, 64, 66, 129, 150]) {
    await goTo(page, from);
    await goTo(page, 65);
    assert.deepEqual(await at(), expected, `from step ${from} to 65`);
  }
  for (const n of [64, 66, 128, 129, 130]) {
    await goTo(page, n);
    assert.deepEqual(await at(), { i: String(n - 1), limit: "150", frames: ["main()"] }, `at step ${n}`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The gone block a pointer still leads into is drawn, its part the arrow
// ends at, at every step, forward and back: only the trace's facts tell
// which block a part two levels down lies in.
// A vector's storage and a long string's characters drawn on the heap, at
// every step: a storage of 2048 elements as its first rows, the one a
// pointer reaches, and a row that counts the rest.
test("buffers.cpp: a container's storage is drawn as its elements, the rest counted", { skip: !canRecord }, async () => {
  const { file, trace } = shown("buffers.cpp");
  const subject = { name: "buffers.cpp", trace };
  const page = await open(url(file));
  for (let n = 1; n <= trace.steps.length; n++) {
    if (n > 1) await page.keyboard.press("ArrowRight");
    await expectStep(page, subject, n);
  }
  const printing = trace.steps.findIndex((step) => trace.files[step.at[0]][step.at[1] - 1].includes("std::cout")) + 1;
  await goTo(page, printing);
  const rows = await page.$$eval("#heap .region .row", (all) => all.map((row) => row.textContent));
  assert.ok(rows.some((row) => /^\[1500\]/.test(row)), `the element late points at is drawn: ${rows.join(" | ")}`);
  assert.ok(rows.some((row) => row.includes("2,031 more elements, not drawn")), `the rest are counted: ${rows.join(" | ")}`);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("into a base: a pointer into a base part of a deleted object keeps the object drawn", async () => {
  const subject = { name: "into a base", trace: intoBase };
  assert.deepEqual(problems(intoBase), [], "trace_format.js finds these in the trace");
  const page = await open(url(inlined(intoBase, null, "into_base")));
  const count = intoBase.steps.length;
  for (let n = 1; n <= count; n++) {
    if (n > 1) await page.keyboard.press("ArrowRight");
    await expectStep(page, subject, n);
  }
  for (let n = count - 1; n >= 1; n--) {
    await page.keyboard.press("ArrowLeft");
    await expectStep(page, subject, n);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// A step changes only what changed: when a call returns, its frame and
// cards go and every other frame and card stays where it is, not taken
// out and put back, which would style and lay each out anew (a deep
// recursion's return moved a hundred cards so).
test("fixture: a return takes out its frame and cards alone, and moves no other", async () => {
  const page = await fixturePage("#step=15");
  const moves = await page.evaluate(async () => {
    // The frames, and the cards with the groups they are in.
    const ids = (node) => node.dataset?.frame ?? node.dataset?.objectCard ?? node.dataset?.group ?? null;
    const lists = ["frames", "objects"].map((id) => document.getElementById(id));
    const kept = (list) => [...list.querySelectorAll(":scope > [data-frame], [data-object-card], [data-group]")].map(ids);
    const before = lists.map(kept);
    const records = [];
    const watch = new MutationObserver((found) => records.push(...found));
    for (const list of lists) watch.observe(list, { childList: true, subtree: true });
    document.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", bubbles: true }));
    records.push(...watch.takeRecords());
    watch.disconnect();
    const after = lists.map(kept);
    const within = (r, list) => list.contains(r.target);
    // A node taken out or put in, with the cards and groups inside it.
    const whole = (node) => [node, ...(node.querySelectorAll?.("[data-object-card], [data-group]") ?? [])].map(ids);
    return lists.map((list, i) => ({
      list: list.id,
      removed: records.filter((r) => within(r, list)).flatMap((r) => [...r.removedNodes].flatMap(whole)).filter(Boolean).sort(),
      added: records.filter((r) => within(r, list)).flatMap((r) => [...r.addedNodes].flatMap(whole)).filter(Boolean).sort(),
      gone: before[i].filter((id) => !after[i].includes(id)).sort(),
      made: after[i].filter((id) => !before[i].includes(id)).sort(),
    }));
  });
  assert.equal(await page.$eval("#position", (node) => node.textContent), "Step 16 of 26");
  for (const { list, removed, added, gone, made } of moves) {
    assert.deepEqual({ removed, added }, { removed: gone, added: made },
      `#${list}: the nodes taken out and put in (actual) against those that went and came (expected); ` +
      "a node taken out and put back was moved: explorer/dom.js reconcile");
  }
  assert.ok(moves[0].gone.includes("f6"), "the call of twice(int) returns at step 16");
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Ticking "Predict" leaves the focus on its box, and the arrows still step.
test("fixture: after ticking Predict the arrow keys still step", async () => {
  const page = await fixturePage("#step=5");
  await page.click("#predict-mode");
  assert.equal(await page.evaluate(() => document.activeElement.id), "predict-mode");
  await page.keyboard.press("ArrowRight");
  assert.equal((await drawn(page)).position, "Step 6 of 26");
  await page.keyboard.press("ArrowLeft");
  assert.equal((await drawn(page)).position, "Step 5 of 26");
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The line that runs next and the one that ran stay in the window on a
// laptop, however far the page is scrolled; on a phone the step and its
// listing come before the picture.
test("fixture: the line that ran stays in view as the page steps; on a phone the listing comes before the picture", async () => {
  const page = await fixturePage("#step=1", { height: 600 });
  for (let n = 2; n <= fixture.steps.length; n++) {
    await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
    await page.keyboard.press("ArrowRight");
    // The line that ran too, where both fit in the listing.
    const out = await page.evaluate(() => {
      const pane = document.getElementById("source").getBoundingClientRect();
      const lines = ["next", "ran"].map((mark) => document.querySelector(`#source li.${mark}`)?.getBoundingClientRect());
      const fit = lines.every(Boolean) && Math.max(lines[0].bottom, lines[1].bottom) - Math.min(lines[0].top, lines[1].top) <= pane.height;
      const seen = (box) => box.top >= Math.max(0, pane.top) - 1 && box.bottom <= Math.min(innerHeight, pane.bottom) + 1;
      return ["next", "ran"].filter((mark, i) => lines[i] && (i === 0 || fit) && !seen(lines[i]));
    });
    assert.deepEqual(out, [], `step ${n}: these lines are out of view`);
  }
  await page.close();
  const phone = await fixturePage("#step=12", { width: 390, height: 844 });
  const order = await phone.evaluate(() => ["event", "source", "memory"].map((id) => document.getElementById(`${id}-pane`).getBoundingClientRect().top));
  assert.ok(order[0] < order[1] && order[1] < order[2], `on a phone the step, then the listing, then memory: ${order}`);
  await phone.close();
});

// The page says where the program's input came from.
test("fixture: the page says where standard input came from", async () => {
  for (const [input, words] of [["/dev/null", "Standard input: /dev/null, so the program read nothing."],
    ["names.txt", "Standard input: the file names.txt."]]) {
    const page = await open(url(inlined({ ...fixture, input }, null)));
    assert.equal(await page.$eval("#input", (node) => node.textContent), words);
    await page.close();
  }
});

// Output and values are text: a program that prints markup shows it.
test("fixture: what the program prints reaches the page as text", async () => {
  const page = await fixturePage(`#step=${fixture.steps.length}`);
  const { texts, elements } = await page.evaluate(() => ({
    texts: [...document.querySelectorAll("#output .text")].map((node) => node.textContent),
    elements: document.querySelectorAll("#explorer b").length,
  }));
  assert.ok(texts.includes("<b>doc</b> 1"), `the markup the program printed should show: ${texts}`);
  assert.equal(elements, 0, "the program's output became markup");
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Standard error is kept apart from the output: what a step wrote to it is
// shown at that step, as text; the output pane holds standard output only.
test("fixture: what a step wrote to standard error is shown at that step, as text", async () => {
  const page = await fixturePage("#step=14");
  const stderr = () => page.$eval("#stderr", (node) => [node.hidden, node.textContent]);
  assert.deepEqual(await stderr(), [false, "What this step wrote to standard error:saved <i>once</i>\n"]);
  assert.equal(await page.$$eval("#explorer i", (nodes) => nodes.length), 0, "what it wrote became markup");
  await page.keyboard.press("ArrowRight");
  assert.deepEqual(await stderr(), [true, "What this step wrote to standard error:"]);
  await goTo(page, fixture.steps.length);
  assert.ok(!(await page.$$eval("#output .text", (nodes) => nodes.map((node) => node.textContent))).some((line) => line.includes("saved")),
    "standard error is not in the output pane");
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Each way a run ends is said at its last step; a page works without notes.
test("fixture: the last step says how the run ended", async () => {
  const ends = [{ kind: "exit", status: 0, message: "The program ended with exit status 0." },
    { kind: "signal", signal: "SIGSEGV", description: "Segmentation fault", at: ["docs/main.cpp", 46],
      message: "The program was stopped by SIGSEGV (Segmentation fault) at main.cpp:46.", stderr: "<i>oops</i>\n" },
    { kind: "stack-overflow", depth: 17000, message: "The program overflowed its stack, 17000 calls deep." }];
  for (const end of ends) {
    const page = await open(url(inlined({ ...fixture, end }, null), `#step=${fixture.steps.length}`));
    assert.equal(await page.$eval("#end", (node) => node.textContent), end.message);
    assert.match(await page.$eval("#event", (node) => node.textContent), /^end The run ended\.$/,
      "the heading above the message is true for every kind of end");
    assert.deepEqual(await page.$eval("#stderr", (node) => [node.hidden, node.querySelector("pre").textContent]),
      [!end.stderr, end.stderr ?? ""], "what the program wrote to standard error, as text");
    await page.keyboard.press("ArrowLeft");
    assert.equal(await page.$eval("#end", (node) => node.hidden), true, "only the last step says how the run ended");
    assert.equal(await page.$$eval("#output .note", (nodes) => nodes.length), 0, "no notes, none shown");
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

// A trace the page cannot read gives a plain message, not a script error.
test("a malformed trace gives a plain message", async () => {
  const past = structuredClone(fixture);
  past.steps[3].at = ["docs/main.cpp", 48];
  const json = JSON.stringify(fixture);
  const cases = [["past its file", past, /step 4 is at line 48 of docs\/main.cpp, which has 47 lines/],
    ["no steps", { ...fixture, steps: [] }, /it has no steps/],
    ["a file it lacks", { ...fixture, files: { "other.cpp": ["int main() {}"] } }, /a file the trace does not hold/],
    ["another format", { ...fixture, format: 4 }, /format 4, and this page reads format 5/],
    ["not a trace", '"nothing"', /cannot be read \(it is missing\)/],
    ["cut off part-way", json.slice(0, json.length >> 1), /cannot be read \(its JSON does not parse: /]];
  for (const [label, trace, words] of cases) {
    const page = await open(url(inlined(trace, null)));
    const message = await page.$eval("[role=alert]", (node) => node.textContent);
    assert.match(message, /The recorded trace of .* cannot be read/, label);
    assert.match(message, words, label);
    assert.deepEqual(page.problems, [], label);
    await page.close();
  }
});

// At a laptop's size, the line predict mode first asks for is on the first
// screen: the output pane comes right under the picture, not under the
// listing's whole height.
test("salarydemo, bannerdemo: predict mode's first question is on a laptop's first screen", async () => {
  for (const name of ["salarydemo", "bannerdemo"]) {
    const page = await open(url(path.join(pages, `${name}.html`)), { width: 1280, height: 800 });
    await page.click("#predict-mode");
    await page.click("#next-line");
    const field = await page.evaluate(() => {
      scrollTo(0, 0);
      const box = document.getElementById("guess").getBoundingClientRect();
      return { top: Math.round(box.top), bottom: Math.round(box.bottom), height: innerHeight };
    });
    assert.ok(field.top >= 0 && field.bottom <= field.height, `${name}: the answer field lies at ${field.top} to ` +
      `${field.bottom} px, off the first ${field.height} px (explorer.css places the output pane)`);
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

// Once every object has gone, the panes say none is left, not that none is made yet.
test("salarydemo: at the last step, when every object has gone, no pane says none yet", async () => {
  const trace = JSON.parse(fs.readFileSync(path.join(pages, "salarydemo.trace.json"), "utf8"));
  const page = await open(url(path.join(pages, "salarydemo.html"), `#step=${trace.steps.length}`));
  const said = await page.evaluate(() => [document.getElementById("objects-heading").textContent,
    document.getElementById("layout").textContent]);
  assert.deepEqual(said, ["Objects: none now", "No object of the program's classes now."],
    "what the Objects and Layout panes say once every object has gone (explorer/cards.js writes both)");
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("the scripts and styles can be inlined: none holds </script or </style, and a shipped page loads no file", () => {
  for (const name of ["salarydemo.html", "bannerdemo.html"]) {
    const loads = [...fs.readFileSync(path.join(pages, name), "utf8").matchAll(/<(?:script|link)\b[^>]*(?:src|href)=/g)];
    assert.deepEqual(loads.map((m) => m[0]), [], `${name} loads files: write it again with explorer/pages.sh`);
  }
  const inlined = fs.readdirSync(pages).filter((file) => file.endsWith(".js"));
  assert.ok(inlined.includes("replay.js") && inlined.includes("controls.js"), `the page's scripts: ${inlined}`);
  for (const file of [...inlined, "explorer.css"]) {
    const source = fs.readFileSync(path.join(pages, file), "utf8");
    assert.ok(!/<\/(script|style)/i.test(source), `${file} would end the element the inliner puts it in`);
  }
});

test("the index links both pages and passes axe", async () => {
  const page = await open(url(path.join(pages, "index.html")));
  const links = await page.$$eval("a", (anchors) => anchors.map((a) => a.getAttribute("href")));
  assert.deepEqual(links, ["salarydemo.html", "bannerdemo.html"]);
  await page.addScriptTag({ content: axe.source });
  const result = await page.evaluate(() => window.axe.run({ preload: false }));
  assert.deepEqual(result.violations.map((v) => v.id), []);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// ---- The screen and the picture on five programs a learner might write:
// a list reversed in place, shapes in a vector of unique_ptrs, a dense
// picture, a recursion thirty deep, and one with a reference and a heap
// block in every call. test/screenshots.js takes the same five.
const viewed = canRecord ? ["list_reversed.cpp", "shapes.cpp", "dense.cpp", "recursion.cpp", "recursion_tally.cpp"]
  .map((program) => ({ name: program, ...shown(program) })) : [];
// A laptop, a large screen, the large screen at 200% zoom (half its CSS
// pixels) and a phone.
const screens = [["1280×800", 1280, 800], ["1920×1080", 1920, 1080], ["1920×1080 at 200%", 960, 540], ["390×844", 390, 844]];

// Whether something that shows the line that runs next (the listing's
// line, or the phone's strip) lies wholly in the window.
const lineOnScreen = () => [...document.querySelectorAll("[aria-current=step]")].some((node) => {
  const box = node.getBoundingClientRect();
  return box.height > 0 && box.top >= -1 && box.bottom <= innerHeight + 1 &&
    getComputedStyle(node).visibility !== "hidden";
});

for (const subject of viewed) {
  const count = subject.trace.steps.length;
  // Opened afresh at each step, as a learner opens a link to one.
  test(`${subject.name}: the line that runs next is on screen and no arrow runs over text at every step, opened there, at four sizes`, async () => {
    for (const [label, width, height] of screens) {
      const page = await open(url(subject.file), { width, height });
      const off = [];
      const over = [];
      for (let n = 1; n <= count; n++) {
        await page.goto("about:blank");
        await page.goto(url(subject.file, `#step=${n}`));
        if (!(await page.evaluate(lineOnScreen))) off.push(n);
        for (const found of (await pictureFigures(page, { crossings: false })).over) over.push(`step ${n}: ${found}`);
      }
      assert.deepEqual(off, [], `${label}: at these steps no line marked aria-current="step" is wholly in the window; ` +
        "the listing's scroll (listing.js) or its size in explorer.css should bring it there");
      assert.deepEqual(over.slice(0, 10), [], `${label}: arrows over the picture's words (the first ten); where an arrow ` +
        "leaves its value and how it is routed are drawArrows's, in picture.js");
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  });

  test(`${subject.name}: axe finds no violation at any step, light and dark`, async () => {
    for (const scheme of ["light", "dark"]) {
      const page = await open(url(subject.file), { width: 1280, height: 800, scheme });
      await page.addScriptTag({ content: axe.source });
      const found = [];
      for (let n = 1; n <= count; n++) {
        await goTo(page, n);
        const result = await page.evaluate(() => window.axe.run({ preload: false, resultTypes: ["violations"] }));
        for (const v of result.violations) found.push(`step ${n}: ${v.id}: ${v.nodes.map((node) => node.target).join(", ")}`);
      }
      assert.deepEqual(found.slice(0, 10), [], `${scheme}: axe's findings (the first ten)`);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  });
}

// The most pairs of crossing arrows the dense picture may have: 92 with
// the arrows drawn straight from value to box and the heap in the order it
// was made, 89 with them in lanes, 59 with the heap in one column along
// its links too, and 59 with it in rows, a tree downwards.
const CROSSINGS = 59;

// How readable the picture is: pairs of arrows that cross, and arrows
// that run over a word of the picture (a name, type, value or heading),
// from the paths as drawn, sampled every 4 px. Only the heading of the box
// an arrow ends at is its own: the text after its pointer in its own row
// ("] (size 1, capacity 1)", the next item) is not.
async function pictureFigures(page, { crossings: counted = true } = {}) {
  return page.evaluate((counted) => {
    const svg = document.querySelector("#memory .arrows");
    const origin = svg.getBoundingClientRect();
    const paths = [...svg.querySelectorAll("path[data-from]")].map((path) => {
      const length = path.getTotalLength();
      const points = [];
      for (let at = 0; at <= length; at += 4) points.push(path.getPointAtLength(at));
      points.push(path.getPointAtLength(length));
      return { from: path.dataset.from, to: path.dataset.to, points: points.map((p) => ({ x: p.x + origin.left, y: p.y + origin.top })) };
    });
    const cross = (a, b, c, d) => {
      const side = (p, q, r) => Math.sign((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
      return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
    };
    let crossings = 0;
    for (let i = 0; counted && i < paths.length; i++) {
      for (let j = i + 1; j < paths.length; j++) {
        const [p, q] = [paths[i].points, paths[j].points];
        let found = false;
        for (let a = 1; a < p.length && !found; a++) {
          for (let b = 1; b < q.length && !found; b++) found = cross(p[a - 1], p[a], q[b - 1], q[b]);
        }
        if (found) crossings++;
      }
    }
    const words = [...document.querySelectorAll("#memory .name, #memory .type, #memory .value, #memory .state, " +
      "#memory .param, #memory .call, #memory .at, #memory h3, #memory .mark-word, #memory .was")];
    const over = [];
    for (const path of paths) {
      const own = (node) => node.closest(`[data-box="${path.to}"]`) && node.closest(".row") === node.closest(".region")?.firstChild;
      const hit = words.find((node) => {
        if (own(node)) return false;
        return [...node.getClientRects()].some((r) => path.points.slice(1, -1).some((p) =>
          p.x > r.left + 1 && p.x < r.right - 1 && p.y > r.top + 1 && p.y < r.bottom - 1));
      });
      if (hit) over.push(`${path.from} → ${path.to} over "${hit.textContent.trim().slice(0, 30)}"`);
    }
    return { arrows: paths.length, crossings, over };
  }, counted);
}

// The dense program at its busiest step: 20 locals over 4 calls beside 8
// heap objects that point at each other.
test("dense.cpp: at its busiest step the arrows cross little and run over no text", { skip: !canRecord }, async () => {
  const subject = viewed.find((s) => s.name === "dense.cpp");
  const all = states(subject.trace);
  const arrowsAt = all.map((s) => Object.values(s.objects).filter((o) => o.state !== "gone" && o.value?.ref !== undefined).length);
  const busiest = arrowsAt.indexOf(Math.max(...arrowsAt)) + 1;
  for (const [label, width, height] of screens.slice(0, 2)) {
    const page = await open(url(subject.file, `#step=${busiest}`), { width, height });
    const figures = await pictureFigures(page);
    console.log(`# dense.cpp, step ${busiest}, ${label}: ${figures.arrows} arrows, ${figures.crossings} crossings, ` +
      `${figures.over.length} over text`);
    assert.ok(figures.crossings <= CROSSINGS, `${label}: ${figures.crossings} pairs of arrows cross, more than ${CROSSINGS}`);
    assert.deepEqual(figures.over, [], `${label}: arrows over the picture's words`);
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

// Stepped through one step after another, a changed pointer's row ends
// with what it was ("was not yet initialised"): its arrow leaves past
// that note, not over it.
test("fixture: stepped through, no arrow runs over the text after its pointer", async () => {
  const page = await fixturePage("#step=1");
  const over = [];
  for (let n = 2; n <= fixture.steps.length; n++) {
    await page.keyboard.press("ArrowRight");
    for (const found of (await pictureFigures(page, { crossings: false })).over) over.push(`step ${n}: ${found}`);
  }
  assert.deepEqual(over, [], "arrows over the picture's words; where an arrow leaves its value is drawArrows's lineEnd, in picture.js");
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The heap drawn along its links: along a list each box after the one
// that points at it, in its line or the next line down, and in a tree each
// box under the one that points at it, further in; as state.js lays them
// out (test/layout_test.js), and explorer.css draws the rows.
test("list_reversed.cpp and dense.cpp: a list runs left to right, a tree downwards", { skip: !canRecord }, async () => {
  const cases = [["list_reversed.cpp", 7, ["next"], "right"], ["dense.cpp", 56, ["left", "right"], "down"]];
  for (const [name, n, members, way] of cases) {
    const subject = viewed.find((s) => s.name === name);
    for (const [label, width, height] of screens) {
      const page = await open(url(subject.file, `#step=${n}`), { width, height });
      const wrong = await page.evaluate((members, way) => {
        const out = [];
        for (const cell of document.querySelectorAll("#heap .cell")) {
          const row = cell.closest(".row");
          if (!members.includes(row.querySelector(".name").textContent)) continue;
          const [from, to] = [cell.closest(".region"), document.querySelector(`#heap .region[data-box="${cell.dataset.to}"]`)];
          if (!to) continue;
          const [a, b] = [from.getBoundingClientRect(), to.getBoundingClientRect()];
          const fine = way === "right" ? (Math.abs(a.top - b.top) < 1 && b.left > a.right) || b.top >= a.bottom
            : b.top >= a.bottom && b.left > a.left;
          if (!fine) out.push(`${from.dataset.box} → ${to.dataset.box}: from (${a.left}, ${a.top}) to (${b.left}, ${b.top})`);
        }
        return out;
      }, members, way);
      assert.deepEqual(wrong, [], `${name} at step ${n}, ${label}: boxes not ${way === "right" ? "after" : "under and further in than"} ` +
        "the box that points at them (actual); the rows are state.js's heapLayout, their look .heap-row in explorer.css");
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  }
});

// What changed since the step the learner came from is marked in the
// picture itself, in words as well: a new box, a changed row, a pointer
// that changed drawn thicker, a box just gone; and the marks go at the
// next step.
test("fixture: the picture marks a new box, a changed row, a moved arrow and a box just gone", async () => {
  const page = await fixturePage("#step=16");
  const marks = () => page.evaluate(() => ({
    boxes: [...document.querySelectorAll("#memory .region.new, #memory .region.died")]
      .map((box) => `${box.dataset.box} ${box.querySelector(".mark-word")?.textContent}`),
    rows: [...document.querySelectorAll("#memory .row.changed")].map((row) => row.closest(".region").dataset.box),
    moved: [...document.querySelectorAll("#memory .arrows path.moved")].map((path) => `${path.dataset.from} → ${path.dataset.to}`),
  }));
  // From the step before to each step: new int #1 and count set to it; then
  // int #1 deleted, its state changed; then nothing of either.
  const cases = [[17, { boxes: ["o10 new"], rows: ["o9"], moved: ["o9 → o10"] }],
    [18, { boxes: ["o10 just gone"], rows: ["o10"], moved: [] }],
    [19, { boxes: [], rows: [], moved: [] }]];
  for (const [n, want] of cases) {
    await page.keyboard.press("ArrowRight");
    assert.deepEqual(await marks(), want, `step ${n}: the marks in the picture (actual) differ from what its changes are (expected)`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Hovering or focusing a box lights it, its arrows and the boxes at their
// other ends; focusing an arrow's pointer, or hovering the arrow, lights
// that arrow and its two ends alone, and pressing it goes to the box it
// points at. Every box and every arrow's pointer takes the keyboard's focus.
test("fixture: focus on a box or an arrow lights it with its ends; a pointer pressed goes to its box", async () => {
  const page = await fixturePage("#step=17");
  const lit = () => page.evaluate(() => ({
    paths: [...document.querySelectorAll("#memory path.lit")].map((path) => `${path.dataset.from} → ${path.dataset.to}`),
    boxes: [...document.querySelectorAll("#memory .region.lit")].map((box) => box.dataset.box),
    ends: [...document.querySelectorAll("#memory .region.lit-end")].map((box) => box.dataset.box),
    focused: document.activeElement.dataset.box ?? document.activeElement.className,
    unfocusable: [...document.querySelectorAll("#memory .region, #memory .cell")].filter((node) => node.tabIndex < 0).length,
    handles: [...document.querySelectorAll("#memory .arrows path[data-from]")].filter((path) =>
      !document.querySelector(`#memory .cell[data-from="${path.dataset.from}"][data-to="${path.dataset.to}"]`)).length,
  }));
  const all = { unfocusable: 0, handles: 0 };
  await page.focus('#memory .region[data-box="o9"]');
  assert.deepEqual(await lit(), { paths: ["o9 → o10"], boxes: ["o9"], ends: ["o10"], focused: "o9", ...all }, "a box focused");
  await page.focus('#memory .cell[data-from="o9"]');
  assert.deepEqual(await lit(), { paths: ["o9 → o10"], boxes: ["o9"], ends: ["o10"], focused: "cell", ...all }, "its pointer focused");
  await page.keyboard.press("Enter");
  assert.deepEqual(await lit(), { paths: ["o9 → o10"], boxes: ["o10"], ends: ["o9"], focused: "o10", ...all },
    "the pointer pressed: the box it points at has the focus");
  await page.focus("#forward");
  const path = await page.$('#memory .arrows path[data-from="o9"]');
  const middle = await page.evaluate((p) => {
    const at = p.getPointAtLength(p.getTotalLength() / 2);
    const box = p.ownerSVGElement.getBoundingClientRect();
    return { x: box.left + at.x, y: box.top + at.y };
  }, path);
  await page.mouse.move(middle.x, middle.y);
  assert.deepEqual(await lit(), { paths: ["o9 → o10"], boxes: ["o9"], ends: ["o10"], focused: "", ...all }, "the arrow hovered");
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The presentation view, by its button or #present: the listing, the
// picture and the output on one 1920×1080 screen at 200% zoom, the rest
// hidden, and the address keeps it.
test("fixture: the presentation view fits the listing, the picture and the output on one screen at 200%", async () => {
  const page = await open(url(fixtureSubject.file(), "#step=12"), { width: 960, height: 540 });
  const view = () => page.evaluate(() => {
    const shown = (id) => document.getElementById(id).getClientRects().length > 0;
    const off = ["source-pane", "memory-pane", "output-pane"].filter((id) => {
      const box = document.getElementById(id).getBoundingClientRect();
      return !(box.top >= 0 && box.bottom <= innerHeight + 1 && box.left >= 0 && box.right <= innerWidth + 1);
    });
    return { hidden: ["event-pane", "objects-pane", "layout-pane"].filter((id) => !shown(id)),
      off, scrolls: document.documentElement.scrollHeight > innerHeight + 1, hash: location.hash,
      pressed: document.getElementById("present").getAttribute("aria-pressed") };
  });
  await page.click("#present");
  assert.deepEqual(await view(), { hidden: ["event-pane", "objects-pane", "layout-pane"], off: [], scrolls: false,
    hash: "#present&step=12", pressed: "true" }, "after the button");
  await page.keyboard.press("ArrowRight");
  await page.waitForFunction(() => location.hash === "#present&step=13")
    .catch(async () => assert.fail(`a step in the presentation view leaves the address ${await page.evaluate(() => location.hash)}`));
  const again = await open(url(fixtureSubject.file(), "#present&step=13"), { width: 960, height: 540 });
  assert.equal(await again.$eval("#position", (node) => node.textContent), "Step 13 of 26");
  assert.equal(await again.$eval("#present", (node) => node.getAttribute("aria-pressed")), "true", "#present opens it");
  assert.deepEqual(again.problems, []);
  await again.close();
  // A page behind another draws no frames, and a click waits for one.
  await page.bringToFront();
  await page.click("#present");
  assert.deepEqual((await view()).hidden, [], "the button again leaves it");
  assert.deepEqual(page.problems, []);
  await page.close();
});
