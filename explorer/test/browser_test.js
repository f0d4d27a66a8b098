// The explorer's pages in a real headless Chromium, opened from file://:
//   node browser_test.js CHROMIUM SCREENSHOT_DIR
// Each page is stepped through and what it draws is compared, step by step,
// with the state rebuilt here from the trace's changes (TRACE.md). The
// shipped pages are tested as they are; test/fixture.trace.js, a small trace
// written by hand, is tested in a page made from page.html as explorer/show
// makes one. Also prints how long the first draw and a step took.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const vm = require("node:vm");
const { spawnSync } = require("node:child_process");
const { test, before, after } = require("node:test");
const puppeteer = require("puppeteer-core");
const axe = require("axe-core");

const [chromium, shots = path.join(os.tmpdir(), "explorer-screenshots")] = process.argv.slice(2);
const pages = path.join(__dirname, "..");
const url = (file, hash = "") => `file://${file}${hash}`;

// What a classic script sets, as plain data of this realm.
function readScript(file, variable) {
  if (!fs.existsSync(file)) return undefined;
  const context = {};
  vm.runInNewContext(fs.readFileSync(file, "utf8"), context);
  return JSON.parse(JSON.stringify(context[variable]));
}

let browser;
let profile;
let scratch;
before(async () => {
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-profile-"));
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-pages-"));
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
  fs.rmSync(shows, { recursive: true, force: true });
});

// One page from page.html as explorer/show writes it: each marker line
// replaced by the styles, the data and the script, inline, the trace as a
// JSON element, every < of the data written as \u003c.
function selfContained(file, trace, notes) {
  const template = fs.readFileSync(path.join(pages, "page.html"), "utf8");
  const source = (name) => fs.readFileSync(path.join(pages, name), "utf8");
  const escaped = (text) => text.replace(/</g, "\\u003c");
  const data = `<script type="application/json" id="explorer-trace">\n${escaped(JSON.stringify(trace))}\n</script>` +
    (notes ? `\n<script>\n${escaped(`var explorerNotes = ${JSON.stringify(notes)};`)}\n</script>` : "");
  const filled = { "<!-- styles -->": `<style>\n${source("explorer.css")}</style>`,
    "<!-- data -->": data,
    "<!-- script -->": `<script>\n${source("explorer.js")}</script>` };
  const lines = template.split("\n");
  for (const marker of Object.keys(filled)) {
    assert.equal(lines.filter((line) => line === marker).length, 1, `page.html needs the line ${marker} once`);
  }
  fs.writeFileSync(file, lines.map((line) => filled[line] ?? line).join("\n"));
  return file;
}

const { problems } = require("./trace_format.js");
const fixture = readScript(path.join(__dirname, "fixture.trace.js"), "explorerTrace");
const fixtureNotes = readScript(path.join(__dirname, "fixture.notes.js"), "explorerNotes");

// Pages explorer/show writes for small programs a learner might write,
// recorded afresh here, where gdb can run a program.
const shows = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-show-"));
const canRecord = spawnSync("gdb", ["-batch", "-nx", "-ex", "run", "--args", "/bin/true"], { stdio: "ignore" }).status === 0;
function shown(program) {
  const show = spawnSync(path.join(pages, "show"), ["--out", shows, path.join(__dirname, "programs", program)],
    { encoding: "utf8", timeout: 120000 });
  assert.equal(show.status, 0, `explorer/show ${program} failed:\n${show.stderr}`);
  const file = show.stdout.trim().split("\n").pop();
  const data = /<script type="application\/json" id="explorer-trace">\n([\s\S]*?)\n<\/script>/.exec(fs.readFileSync(file, "utf8"));
  assert.ok(data, `${file} holds no JSON element with the trace`);
  return { file, trace: JSON.parse(data[1]) };
}
const learners = canRecord ? ["heap_base.cpp", "member_reference.cpp"].map((program) => {
  const { file, trace } = shown(program);
  return { name: `show ${program}`, file: () => file, trace };
}) : [];
if (!canRecord) {
  test("pages explorer/show writes", { skip: "gdb cannot run a program here, so none can be recorded" }, () => {});
}

// The pages under test: NAME, the page's file once made, its trace and notes.
const subjects = [
  ...["salarydemo", "bannerdemo"].map((name) => {
    const trace = readScript(path.join(pages, `${name}.trace.js`), "explorerTrace");
    return { name, file: () => path.join(pages, `${name}.html`), trace,
      notes: readScript(path.join(pages, `${name}.notes.js`), "explorerNotes") };
  }),
  ...learners,
  { name: "fixture", file: () => selfContained(path.join(scratch, "fixture.html"), fixture, fixtureNotes),
    trace: fixture, notes: fixtureNotes },
];

// A page that fails the test on a console error, an uncaught exception or
// any request that leaves the file system.
async function open(address, { width = 1366, height = 768, scheme = "light", allowMissing = false } = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on("console", (message) => {
    const missingFile = allowMissing && /ERR_FILE_NOT_FOUND/.test(message.text());
    if (message.type() === "error" && !missingFile) problems.push(`console error: ${message.text()}`);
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

// ---- What the page should draw, from the trace alone.

function setIn(node, keys, value) {
  const last = keys[keys.length - 1];
  let at = node;
  for (const [k, key] of keys.slice(0, -1).entries()) {
    if (at[key] === undefined) at[key] = typeof keys[k + 1] === "number" ? [] : {};
    at = at[key];
  }
  at[last] = value;
}

// Every step's whole state, each made from a copy of the one before.
function states(trace) {
  let state = { stack: [], objects: {}, statics: {}, output: "" };
  return trace.steps.map((step) => {
    state = JSON.parse(JSON.stringify(state));
    for (const [keys, value] of step.set || []) {
      if (keys.length === 0) state = JSON.parse(JSON.stringify(value));
      else setIn(state, keys, JSON.parse(JSON.stringify(value)));
    }
    for (const keys of step.unset || []) {
      let at = state;
      for (const key of keys.slice(0, -1)) at = at?.[key];
      if (Array.isArray(at)) at.splice(keys[keys.length - 1], 1);
      else if (at) delete at[keys[keys.length - 1]];
    }
    state.output += step.out || "";
    return state;
  });
}

const lines = (output) => (output === "" ? [] : output.replace(/\n$/, "").split("\n"));

function valueWords(value, objects) {
  const owners = value.owners ? ` (${value.owners})` : "";
  if (value.null) return `null${owners}`;
  if (value.ref !== undefined) {
    const target = `${objects[value.ref].name}${value.member ? `.${value.member}` : ""}`;
    if (value.gone || objects[value.ref].state === "gone") return `→ ${target}, which is gone${owners}`;
    return `→ ${target}${value.value ? `, ${valueWords(value.value, objects)}` : ""}${owners}`;
  }
  if (value.items) return `[${value.items.map((item) => valueWords(item, objects)).join(", ")}]`;
  return value.string ? JSON.stringify(value.text) : value.text;
}

const busy = (state) => state === "being built" || state === "being destroyed";
const stateWords = (o) => (o.as && busy(o.state) ? `${o.state} as ${o.as}` : o.state);

function dynamicWords(object, trace) {
  if (!trace.types?.[object.type]?.dynamic && object.dynamic === undefined) {
    return `${object.type} has no vtable pointer, so there is no dynamic type to read.`;
  }
  if (object.dynamic === null) return "dynamic type: none yet, its vtable pointer is not set";
  return `dynamic type: ${object.dynamic} (read from its vtable pointer)`;
}

// What step n (from 1) must show: everything the trace says of it.
function expected(trace, all, notes, n) {
  const step = trace.steps[n - 1];
  const state = all[n - 1];
  const noteOf = new Map((notes?.lines || []).map((row) => [row.line, row.note.replace(/`/g, "")]));
  return {
    position: `Step ${n} of ${trace.steps.length}`,
    file: step.at[0],
    next: step.at[1],
    ran: n > 1 && trace.steps[n - 2].at[0] === step.at[0] ? trace.steps[n - 2].at[1] : null,
    // The page's note on the vtable pointer shows where it is set, not at
    // every step.
    event: { kind: step.event.kind, compiler: step.event.compiler === true, vptrNote: step.event.kind === "vptr-set" },
    end: n === trace.steps.length,
    stack: state.stack.map((frame) => ({
      function: frame.function,
      compiler: frame.compiler === true,
      on: frame.this ? state.objects[frame.this].name : null,
      locals: (frame.locals || []).map((local) => [local.name,
        local.value.unread ? local.value.text : valueWords(local.value, state.objects)]),
    })),
    objects: Object.entries(state.objects).map(([id, object]) => ({
      id, name: object.name, state: stateWords(object), dynamic: dynamicWords(object, trace),
      members: (object.members || []).map((m) => [m.name, m.state,
        m.state === "alive" ? valueWords(m.value, state.objects) : null]),
    })),
    statics: Object.entries(state.statics).map(([name, value]) => [name, valueWords(value, state.objects)]),
    output: lines(state.output).map((text, i) => [text, noteOf.get(i + 1) ?? null]),
  };
}

// What the page draws now, in the same shape.
async function drawn(page) {
  return page.evaluate(() => {
    const text = (node) => node?.textContent ?? null;
    const first = (node) => (node ? text(node.firstChild) : null);
    return {
      position: text(document.getElementById("position")),
      file: text(document.getElementById("source-file")),
      next: Number(text(document.querySelector("#source li.next .number"))) || null,
      ran: Number(text(document.querySelector("#source li.ran .number"))) || null,
      event: { kind: text(document.querySelector("#event .kind")),
        compiler: /called by the compiler/.test(text(document.querySelector("#event .tag")) ?? ""),
        vptrNote: /vtable pointer/.test(text(document.getElementById("event-note"))) },
      end: !document.getElementById("end").hidden,
      stack: [...document.querySelectorAll("#stack > li")].map((li) => ({
        function: text(li.querySelector(":scope > .function")),
        compiler: /written by the compiler/.test(text(li.querySelector(":scope > .tag")) ?? ""),
        on: text(li.querySelector(":scope > .on .link")),
        locals: [...li.querySelectorAll(".locals > li")].map((local) =>
          [text(local.querySelector(".name")), first(local.querySelector(".value"))]),
      })),
      objects: [...document.querySelectorAll("[data-object-card]")].map((card) => ({
        id: card.dataset.objectCard,
        name: text(card.querySelector("h3 > code")),
        state: first(card.querySelector(".state-line .state")),
        dynamic: text(card.querySelector(".dynamic")),
        members: [...card.querySelectorAll(".members > li")].map((member) => [text(member.querySelector(".name")),
          first(member.querySelector(".state")), first(member.querySelector(".value"))]),
      })),
      statics: [...document.querySelectorAll("#statics > div")].map((row) =>
        [text(row.querySelector("dt")), first(row.querySelector("dd .value"))]),
      output: [...document.querySelectorAll("#output > li")].map((li) =>
        [text(li.querySelector(".text")), text(li.querySelector(".note"))]),
    };
  });
}

async function expectStep(page, subject, n) {
  subject.all ??= states(subject.trace);
  assert.deepEqual(await drawn(page), expected(subject.trace, subject.all, subject.notes, n),
    `${subject.name}, step ${n}: the page (actual) differs from the trace (expected)`);
}

async function goTo(page, n) {
  await page.evaluate((hash) => { location.hash = hash; }, `#step=${n}`);
  await page.waitForFunction((n) => document.getElementById("position")?.textContent.startsWith(`Step ${n} `), {}, n);
}

const fixtureSubject = subjects.find((s) => s.name === "fixture");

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
      JSON.stringify(all.map(({ stack, objects, statics }) => [stack, objects, statics]));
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
      for (const node of document.querySelectorAll("#event code, #stack code, #objects code, #layout code, #source code")) {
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

// What changed is measured from the step the learner came from: a jump
// marks all that differs since, states as well as values, and a step that
// prints nothing marks no output line.
test("fixture: what changed is marked from the step the learner came from", async () => {
  const page = await open(url(fixtureSubject.file(), "#step=6"));
  const marked = () => page.$$eval(".changed, .printed", (nodes) => nodes.map((node) => {
    const row = node.closest("li, div, section");
    const label = row.querySelector(".name, dt, h3 > code, .text");
    return `${label?.textContent}: ${node.textContent}`;
  }));
  await goTo(page, 15);
  const jump = await marked();
  for (const expected of ["name_: alive was not yet built", "Shape::count: 1 was 0", "*square: alive was being built as Shape",
    "square: → *square was null"]) {
    assert.ok(jump.some((mark) => mark.replace(/\s/g, "") === expected.replace(/\s/g, "")),
      `from step 6 to 15 the page should mark ${expected}; it marks ${JSON.stringify(jump)}`);
  }
  await goTo(page, 18);
  await page.keyboard.press("ArrowRight");
  assert.ok((await marked()).some((mark) => /\*square: being destroyed as Squarewas alive/.test(mark)), "alive → being destroyed is marked");
  // Step 17 prints "area 9"; step 18 prints nothing.
  await goTo(page, 16);
  await page.keyboard.press("ArrowRight");
  assert.ok((await marked()).some((mark) => mark.startsWith("area 9")), "the line just printed is marked");
  await page.keyboard.press("ArrowRight");
  assert.ok(!(await marked()).some((mark) => mark.startsWith("area 9")), "a line printed earlier is not marked as new");
  assert.deepEqual(page.problems, []);
  await page.close();
});

// A screen reader hears the step's line, what it printed and what changed.
test("fixture: each move is announced with the line, the output and the changes", async () => {
  const page = await open(url(fixtureSubject.file(), "#step=16"));
  await page.keyboard.press("ArrowRight");
  const said = await page.$eval("[aria-live]", (node) => node.textContent);
  for (const part of ["Step 17 of", "line 12 of shapes/main.cpp", "const Shape* seen = square.get();", "Printed: area 9"]) {
    assert.ok(said.includes(part), `"${said}" should say ${part}`);
  }
  await goTo(page, 9);
  await page.keyboard.press("ArrowRight");
  assert.match(await page.$eval("[aria-live]", (node) => node.textContent), /Shape::count is 1/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The object in focus and its layout: offsets, padding, the base part, the
// vtable pointer with the slots of the vtable it points at, and the
// overlap said plainly: a member in the base's tail padding is drawn
// outside the base part, which takes only the bytes up to its own last entry.
test("fixture: the layout of the object in focus, read from the trace", async () => {
  const page = await open(url(fixtureSubject.file(), "#step=6"));
  const layout = () => page.evaluate(() => ({
    of: document.getElementById("layout-of").textContent,
    rows: [...document.querySelectorAll("#layout .layout > li")].map((li) => li.querySelector(".offsets").textContent),
    depths: [...document.querySelectorAll("#layout .layout > li > div")].map((div) => div.style.getPropertyValue("--depth")),
    slots: [...document.querySelectorAll("#layout .slots li")].map((li) => li.textContent),
    text: document.getElementById("layout").textContent,
  }));
  const square = fixture.types.Square;
  // The Shape part's own bytes end with tag, at 41; sizeof(Shape) is 48.
  const rows = square.layout.map((e) => (e.kind === "base" ? "bytes 0–40 (41)" : `bytes ${e.offset}–${e.offset + e.size - 1} (${e.size})`));
  const depths = square.layout.map((e) => (e.kind === "base" || e.offset >= 41 ? "0" : "1"));
  let now = await layout();
  assert.equal(now.of, " of *square", "the constructor runs on *square, so it is in focus");
  assert.deepEqual(now.rows, rows, "the Shape part ends where its last own entry ends, not at its sizeof");
  assert.deepEqual(now.depths, depths, "side_ and corner are Square's, drawn outside the Shape part; its own entries inside");
  assert.match(now.text, /the Shape part: its sizeof is 48 bytes, and its tail padding, from byte 41, is reused/);
  assert.match(now.text, /not set yet/, "before the vtable pointer is set no vtable is read");
  assert.deepEqual(now.slots, []);
  assert.match(now.text, /Tail padding reused: The Shape part is 48 bytes/);
  await goTo(page, 7);
  assert.deepEqual((await layout()).slots, fixture.vtables.Shape);
  await goTo(page, 12);
  assert.deepEqual((await layout()).slots, fixture.vtables.Square);
  // Step 1: no call runs on an object, so the newest is in focus; the
  // learner can pick another, and go back to following the call.
  await goTo(page, 1);
  now = await layout();
  assert.equal(now.of, " of origin");
  assert.match(now.text, /Point is 8 bytes, with no vtable pointer: no dynamic type to read/);
  await goTo(page, 16);
  await page.click("[data-object-card=o1] .show-layout");
  assert.equal((await layout()).of, " of origin");
  await page.click("#follow");
  assert.equal((await layout()).of, " of *square");
  assert.deepEqual(page.problems, []);
  await page.close();
  // One byte is one byte.
  const tiny = { ...fixture, types: { ...fixture.types, Point: { size: 1, dynamic: false, overlaps: [],
    layout: [{ kind: "member", of: "Point", name: "x", type: "char", offset: 0, size: 1 }] } } };
  const small = await open(url(selfContained(path.join(scratch, "tiny.html"), tiny, null), "#step=1"));
  assert.match(await small.$eval("#layout", (node) => node.textContent), /Point is 1 byte, with no vtable pointer/);
  assert.deepEqual(small.problems, []);
  await small.close();
});

// A base's constructor and destructor run on that part of the object; a
// member function of the base, called on the whole object, runs on it.
test("fixture: the call stack says when a call runs on a base part", async () => {
  const page = await open(url(fixtureSubject.file()));
  for (const [n, words] of [[6, ["on the Shape part of *square", "on *square", null]], [16, ["on *square", null]],
    [22, ["on the Shape part of *square", "on *square", null]]]) {
    await goTo(page, n);
    assert.deepEqual(await page.$$eval("#stack > li", (items) => items.map((li) =>
      li.querySelector(":scope > .on")?.textContent.trim() ?? null)), words, `step ${n}`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Output and values are text: a program that prints markup shows it.
test("fixture: what the program prints reaches the page as text", async () => {
  const page = await open(url(fixtureSubject.file(), `#step=${fixture.steps.length}`));
  const { texts, elements } = await page.evaluate(() => ({
    texts: [...document.querySelectorAll("#output .text")].map((node) => node.textContent),
    elements: document.querySelectorAll("#explorer b").length,
  }));
  assert.ok(texts.includes("<b>square</b> gone"), `the markup the program printed should show: ${texts}`);
  assert.equal(elements, 0, "the program's output became markup");
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Each way a run ends is said at its last step; a page works without notes.
test("fixture: the last step says how the run ended", async () => {
  const ends = [[{ kind: "exit", status: 0, message: "The program ended with exit status 0." }],
    [{ kind: "signal", signal: "SIGSEGV", description: "Segmentation fault", at: ["shapes/main.cpp", 13],
      message: "The program was stopped by SIGSEGV (Segmentation fault) at main.cpp:13.", stderr: "<i>oops</i>\n" }],
    [{ kind: "limit", limit: "steps", message: "The program ran 5000 steps, the limit, and was stopped there." }]];
  for (const [i, [end]] of ends.entries()) {
    const file = selfContained(path.join(scratch, `end${i}.html`), { ...fixture, end }, null);
    const page = await open(url(file, `#step=${fixture.steps.length}`));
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
test("a missing or malformed trace gives a plain message", async () => {
  const past = JSON.parse(JSON.stringify(fixture));
  past.steps[3].at = ["shapes/main.cpp", 17];
  const cases = [["past its file", past, /step 4 is at line 17 of shapes\/main.cpp, which has 16 lines/],
    ["no steps", { ...fixture, steps: [] }, /it has no steps/],
    ["a file it lacks", { ...fixture, files: { "shapes/main.cpp": fixture.files["shapes/main.cpp"] } }, /a file the trace does not hold/],
    ["another format", { ...fixture, format: 3 }, /format 3, and this page reads format 2/],
    ["not a trace", "nothing", /cannot be read/]];
  for (const [label, trace, words] of cases) {
    const file = selfContained(path.join(scratch, "broken.html"), trace, null);
    const page = await open(url(file));
    const message = await page.$eval("[role=alert]", (node) => node.textContent);
    assert.match(message, /The recorded trace of .* cannot be read/, label);
    assert.match(message, words, label);
    assert.deepEqual(page.problems, [], label);
    await page.close();
  }
  // A shipped page whose trace is missing, or cut off part-way, as an
  // interrupted copy leaves it: the browser reports the script's error,
  // the page still explains.
  const dir = fs.mkdtempSync(path.join(scratch, "missing-"));
  for (const file of ["salarydemo.html", "salarydemo.notes.js", "explorer.js", "explorer.css"]) fs.copyFileSync(path.join(pages, file), path.join(dir, file));
  let page = await open(url(path.join(dir, "salarydemo.html")), { allowMissing: true });
  assert.match(await page.$eval("[role=alert]", (node) => node.textContent), /trace of salarydemo cannot be read \(it is missing\)/);
  assert.deepEqual(page.problems, []);
  await page.close();
  const whole = fs.readFileSync(path.join(pages, "salarydemo.trace.js"), "utf8");
  fs.writeFileSync(path.join(dir, "salarydemo.trace.js"), whole.slice(0, whole.length >> 1));
  page = await open(url(path.join(dir, "salarydemo.html")));
  assert.match(await page.$eval("[role=alert]", (node) => node.textContent), /trace of salarydemo cannot be read/);
  assert.deepEqual(page.problems.filter((problem) => !/SyntaxError/.test(problem)), []);
  await page.close();
  // The same cut inside the JSON element of a page explorer/show wrote.
  const written = fs.readFileSync(selfContained(path.join(scratch, "cut.html"), fixture, null), "utf8");
  const cut = written.replace(/(id="explorer-trace">\n)([^\n]*)/, (all, opening, json) => opening + json.slice(0, json.length >> 1));
  fs.writeFileSync(path.join(scratch, "cut.html"), cut);
  page = await open(url(path.join(scratch, "cut.html")));
  assert.match(await page.$eval("[role=alert]", (node) => node.textContent), /cannot be read \(its JSON does not parse: /);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("the script and styles can be inlined: neither holds </script or </style", () => {
  for (const file of ["explorer.js", "explorer.css"]) {
    const source = fs.readFileSync(path.join(pages, file), "utf8");
    assert.ok(!/<\/(script|style)/i.test(source), `${file} would end the element show puts it in`);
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
