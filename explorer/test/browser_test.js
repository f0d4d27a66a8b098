// The step-through pages in a real headless Chromium, opened from file://:
//   node browser_test.js CHROMIUM SCREENSHOT_DIR
// Also prints how long the first draw and a step change took.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test, before, after } = require("node:test");
const puppeteer = require("puppeteer-core");
const axe = require("axe-core");
const { readTrace, lines } = require("./trace.js");

const [chromium, shots = path.join(os.tmpdir(), "explorer-screenshots")] = process.argv.slice(2);
const pages = path.join(__dirname, "..");
const url = (dir, file, hash = "") => `file://${path.join(dir, file)}${hash}`;
const loadTrace = (name) => readTrace(pages, name);

let browser;
let profile;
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
});

// A page that fails the test on a console error, an uncaught exception or
// any request that leaves the file system.
async function open(address, { width = 1366, height = 768, allowMissing = false } = {}) {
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
  await page.goto(address);
  page.problems = problems;
  return page;
}

async function shown(page) {
  return page.evaluate(() => ({
    position: document.getElementById("position").textContent,
    hash: location.hash,
    output: [...document.querySelectorAll("#output .text")].map((line) => line.textContent),
    line: Number(document.querySelector("#source .current .number")?.textContent),
    file: document.getElementById("source-file").textContent,
    top: document.querySelector("#stack li code")?.textContent,
    topOn: document.querySelector("#stack li .on code:last-of-type")?.textContent,
  }));
}

async function expectStep(page, trace, n) {
  const step = trace.steps[n - 1];
  const now = await shown(page);
  assert.equal(now.position, `Step ${n} of ${trace.steps.length}`);
  assert.equal(now.hash, `#step=${n}`, "the address follows the step");
  assert.deepEqual(now.output, lines(step.output), `step ${n}: the output pane differs from the trace`);
  assert.equal(now.file, step.file, `step ${n}: source file`);
  assert.equal(now.line, step.line, `step ${n}: marked line`);
  assert.equal(now.top, step.stack[step.stack.length - 1], `step ${n}: innermost call`);
  assert.equal(now.topOn, step.on[step.on.length - 1] ?? undefined, `step ${n}: the object it runs on`);
}

for (const name of ["salarydemo", "bannerdemo"]) {
  const trace = loadTrace(name);
  const count = trace.steps.length;

  test(`${name}: every step forward and back shows the trace's output so far`, async () => {
    const page = await open(url(pages, `${name}.html`));
    await expectStep(page, trace, 1);
    for (let n = 2; n <= count; n++) {
      await page.keyboard.press("ArrowRight");
      await expectStep(page, trace, n);
    }
    for (let n = count - 1; n >= 1; n--) {
      await page.keyboard.press("ArrowLeft");
      await expectStep(page, trace, n);
    }
    await page.keyboard.press("End");
    await expectStep(page, trace, count);
    await page.keyboard.press("Home");
    await expectStep(page, trace, 1);
    // Down and up move between the steps at which an output line appears.
    const appears = [...new Set(lines(trace.steps[count - 1].output).map((_, i) =>
      trace.steps.findIndex((s) => lines(s.output).length > i) + 1))];
    for (const n of appears) {
      await page.keyboard.press("ArrowDown");
      await expectStep(page, trace, n);
    }
    for (const n of appears.slice(0, -1).reverse()) {
      await page.keyboard.press("ArrowUp");
      await expectStep(page, trace, n);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test(`${name}: #step=N opens step N, and a bad fragment the nearest valid step`, async () => {
    const cases = [["#step=3", 3], [`#step=${count}`, count], ["#step=0", 1], ["#step=-4", 1],
      [`#step=${count + 100}`, count], ["#step=abc", 1], ["#step=", 1], ["#nothing", 1], ["#step=2.7", 3], ["#step=1e9", count]];
    for (const [hash, n] of cases) {
      const page = await open(url(pages, `${name}.html`, hash));
      await expectStep(page, trace, n);
      assert.deepEqual(page.problems, [], hash);
      await page.close();
    }
  });

  test(`${name}: in predict mode no line is in the page before it is answered`, async () => {
    const page = await open(url(pages, `${name}.html`));
    await page.click("#predict-mode");
    const sources = Object.values(trace.files).flat().join("\n");
    const final = lines(trace.steps[count - 1].output);
    for (let n = 0; n < final.length; n++) {
      await page.click("#next-line");
      const text = final[n];
      const page_ = await page.evaluate(() => {
        const source = document.getElementById("source").textContent;
        return { all: document.documentElement.outerHTML, outside: document.body.textContent.replace(source, "") };
      });
      const shownBefore = (await shown(page)).output;
      assert.deepEqual(shownBefore, final.slice(0, n), `line ${n + 1} is withheld until answered`);
      if (text.trim() !== "" && !final.slice(0, n).includes(text)) {
        assert.ok(!page_.outside.includes(text), `"${text}" is in the page before it was answered`);
        // A line the source does not spell out is nowhere in the page at all.
        if (!sources.includes(text)) assert.ok(!page_.all.includes(text), `"${text}" is in the page's markup`);
      }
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
      assert.deepEqual((await shown(page)).output.slice(0, n + 1), final.slice(0, n + 1));
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test(`${name}: the keyboard alone reaches and works every control`, async () => {
    // Half-way, every step control is enabled; predict mode asks a question.
    const page = await open(url(pages, `${name}.html`, `#step=${count >> 1}`));
    await page.click("#predict-mode");
    await page.click("#next-line");
    await page.evaluate(() => document.activeElement.blur());
    const controls = await page.$$eval("button, input, a[href], [tabindex='0']", (nodes) => nodes
      .filter((node) => !node.disabled && node.offsetParent !== null)
      .map((node) => node.id || node.getAttribute("href") || node.className));
    assert.ok(controls.includes("guess"), "predict mode shows its answer field");
    const reached = new Set();
    for (let i = 0; i < 30; i++) {
      await page.keyboard.press("Tab");
      reached.add(await page.evaluate(() => {
        const node = document.activeElement;
        return node.id || node.getAttribute("href") || node.className;
      }));
    }
    for (const control of controls) assert.ok(reached.has(control), `Tab never reaches ${control}`);
    await page.focus("#predict-mode");
    await page.keyboard.press("Space");
    assert.equal(await page.$eval("#predict-mode", (box) => box.checked), false);
    await page.focus("#last");
    await page.keyboard.press("Enter");
    await expectStep(page, trace, count);
    assert.equal(await page.evaluate(() => document.activeElement.id), "first",
      "Last, disabled at the last step, hands the focus to First rather than drop it");
    await page.focus("#first");
    await page.keyboard.press("Space");
    await expectStep(page, trace, 1);

    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test(`${name}: axe finds no accessibility violation, light and dark, laptop and phone`, async () => {
    for (const scheme of ["light", "dark"]) {
      for (const [width, height] of [[1366, 768], [390, 844]]) {
        const page = await open(url(pages, `${name}.html`, `#step=${Math.ceil(count / 3)}`), { width, height });
        await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
        await page.click("#predict-mode");
        await page.addScriptTag({ content: axe.source });
        const result = await page.evaluate(() => window.axe.run({ preload: false }));
        const found = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(", ")}`);
        assert.deepEqual(found, [], `${scheme}, ${width} px wide`);
        assert.ok(result.passes.some((rule) => rule.id === "color-contrast"), "axe checked the contrast");
        assert.deepEqual(page.problems, []);
        await page.close();
      }
    }
  });

  test(`${name}: screenshots at a few steps, laptop and phone, light and dark`, async () => {
    const at = [1, Math.round(count * 0.2), Math.round(count * 0.75), count];
    for (const scheme of ["light", "dark"]) {
      for (const [label, width, height] of [["laptop", 1366, 768], ["phone", 390, 844]]) {
        const page = await open(url(pages, `${name}.html`), { width, height });
        await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
        for (const n of at) {
          await page.goto(url(pages, `${name}.html`, `#step=${n}`));
          await expectStep(page, trace, n);
          await page.screenshot({ path: path.join(shots, `${name}-step${n}-${label}-${scheme}.png`),
            fullPage: label === "phone" });
        }
        assert.deepEqual(page.problems, []);
        await page.close();
      }
    }
  });

  test(`${name}: how fast it draws (printed, not a limit)`, async () => {
    const page = await open(url(pages, `${name}.html`));
    const first = await page.evaluate(() => performance.getEntriesByName("explorer-drawn")[0].startTime);
    // From the key press to the new step laid out, one press per frame.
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
      `a step change ${change.median.toFixed(2)} ms (median), ${change.worst.toFixed(2)} ms (worst) ` +
      `over ${change.count} changes, forward and back`);
    await page.close();
  });
}

// Moves an open page to step N through its address, as a link would.
async function goTo(page, n) {
  await page.evaluate((hash) => { location.hash = hash; }, `#step=${n}`);
  await page.waitForFunction((hash) => location.hash === hash &&
    document.getElementById("position").textContent.startsWith(`Step ${hash.slice(6)} `), {}, `#step=${n}`);
}

// A base's constructor and destructor run on that part of the object, not
// on a whole SalariedEmployee; a destructor the class does not declare has
// no line of its own, so the stack says who wrote it.
test("salarydemo: the call stack says when a call runs on the base part, and which function the compiler wrote", async () => {
  const trace = loadTrace("salarydemo");
  const page = await open(url(pages, "salarydemo.html"));
  const cases = [["EmployeeBase::EmployeeBase()", "on the EmployeeBase part of employee"],
    ["EmployeeBase::~EmployeeBase()", "on the EmployeeBase part of employee"],
    ["SalariedEmployee::SalariedEmployee()", "on employee"],
    ["EmployeeBase::setName(std::string)", "on employee"]];
  for (const [call, expected] of cases) {
    const n = trace.steps.findIndex((step) => step.stack[step.stack.length - 1] === call) + 1;
    assert.ok(n > 0, `no step runs ${call}`);
    await goTo(page, n);
    const on = await page.$eval("#stack li .on", (node) => node.textContent.trim());
    assert.equal(on, expected, `step ${n}, in ${call}`);
  }
  // The one function here that no line of the program declares.
  const implicit = trace.steps.findIndex((s) => s.stack.at(-1) === "SalariedEmployee::~SalariedEmployee()") + 1;
  await goTo(page, implicit);
  assert.match(await page.$eval("#stack li", (node) => node.textContent), /written by the compiler/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// What the last step changed is marked, and only that: a setter's store,
// the count's increment; the next step, which changes nothing, marks nothing.
test("the values the last step changed are marked, and no others", async () => {
  const cases = [
    ["salarydemo", (s) => s.objects[0].members?.find((m) => m.name === "annualSalary")?.value === "52000",
      ["annualSalary"]],
    ["salarydemo", (s) => s.objects[0].members?.find((m) => m.name === "grossPay")?.value === "2000", ["grossPay"]],
    ["bannerdemo", (s) => s.statics["Banner::objectCount"] === "2", ["Banner::objectCount"]],
  ];
  for (const [name, reached, expected] of cases) {
    const trace = loadTrace(name);
    const n = trace.steps.findIndex(reached) + 1;
    const page = await open(url(pages, `${name}.html`, `#step=${n}`));
    const marked = () => page.$$eval(".changed", (cells) => cells.map((cell) =>
      cell.closest("tr, div").querySelector("th code, dt code").textContent));
    assert.deepEqual(await marked(), expected, `${name} step ${n}`);
    await page.keyboard.press("ArrowRight");
    assert.deepEqual(await marked(), [], `${name} step ${n + 1}`);
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test("a missing or malformed trace gives a plain message", async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-broken-"));
  for (const file of ["salarydemo.html", "bannerdemo.html", "explorer.js", "explorer.css"]) {
    fs.copyFileSync(path.join(pages, file), path.join(dir, file));
  }
  try {
    for (const [name, trace] of [["salarydemo", null], ["bannerdemo", "{ steps: 3 }"],
      ["bannerdemo", "{ steps: [null] }"], ["bannerdemo", "{ steps: [], notes: [] }"]]) {
      if (trace) fs.writeFileSync(path.join(dir, `${name}.trace.js`), `var explorerTrace = ${trace};\n`);
      const page = await open(url(dir, `${name}.html`), { allowMissing: name === "salarydemo" });
      const message = await page.$eval("[role=alert]", (node) => node.textContent);
      assert.match(message, new RegExp(`trace of ${name} is missing or cannot be read`));
      assert.deepEqual(page.problems, []);
      await page.close();
    }
    // A trace cut off part-way, as an interrupted copy leaves it: the
    // browser reports the script's syntax error, the page still explains.
    const whole = fs.readFileSync(path.join(pages, "salarydemo.trace.js"), "utf8");
    fs.writeFileSync(path.join(dir, "salarydemo.trace.js"), whole.slice(0, whole.length >> 1));
    const page = await open(url(dir, "salarydemo.html"));
    const message = await page.$eval("[role=alert]", (node) => node.textContent);
    assert.match(message, /trace of salarydemo is missing or cannot be read/);
    assert.deepEqual(page.problems.filter((problem) => !/SyntaxError/.test(problem)), []);
    await page.close();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("the index links both pages and passes axe", async () => {
  const page = await open(url(pages, "index.html"));
  const links = await page.$$eval("a", (anchors) => anchors.map((a) => a.getAttribute("href")));
  assert.deepEqual(links, ["salarydemo.html", "bannerdemo.html"]);
  await page.addScriptTag({ content: axe.source });
  const result = await page.evaluate(() => window.axe.run({ preload: false }));
  assert.deepEqual(result.violations.map((v) => v.id), []);
  assert.deepEqual(page.problems, []);
  await page.close();
});
