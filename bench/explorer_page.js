// Measures the explorer's pages in headless Chromium through the DevTools
// protocol: the bytes a page loads, when its first step is drawn, and what a
// step costs, from the key press to the new step laid out, against the
// budgets bench/README.md states. A benchmark, not a test: it says which
// budget is missed, and exits 0.
//
//   node bench/explorer_page.js [LOOP_PAGE.html RECURSION_PAGE.html]
//
// The two pages are those explorer/show writes for a long run and a deep
// one; without them, show records explorer/test/programs/loop.cpp (5,000
// steps, its limit) and recursion_tally.cpp (30 calls deep, each with a
// reference to main's struct and a block of its own on the heap) into
// build/bench/ first. Every page is measured with the CPU slowed four
// times, the shipped pages at full speed too; the steps over several
// passes, as the machine is shared. Needs the browser tests'
// packages (npm ci --prefix explorer), Chromium (CHROMIUM=path, else
// chromium on the PATH) and, to record, what explorer/show needs. It writes
// what it measured to bench/results/explorer_page.json, from which
// docs/generate.py writes the figures of bench/README.md.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");

const root = path.join(__dirname, "..");
const puppeteer = require(path.join(root, "explorer", "node_modules", "puppeteer-core"));

const chromium = process.env.CHROMIUM ||
  execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], { encoding: "utf8" }).trim();
function record(program) {
  const out = path.join(root, "build", "bench");
  const shown = execFileSync(path.join(root, "explorer", "show"), ["--out", out,
    path.join(root, "explorer", "test", "programs", program)], { encoding: "utf8", stdio: ["ignore", "pipe", "inherit"] });
  return shown.trim().split("\n").pop();
}
const [loop, recursion] = process.argv.length >= 4 ? process.argv.slice(2, 4) : ["loop.cpp", "recursion_tally.cpp"].map(record);

// The budgets: every page under four times slower CPU, and each shipped
// page at full speed, where it is also to be small.
const budgets = {
  slowed: { first: 300, p95: 16, pageBytes: 2 * 1000 * 1000 },
  shipped: { first: 100, p95: 16, pageBytes: 200 * 1000 },
};

// The page and every file it loads, by their paths.
function pageFiles(file) {
  const html = fs.readFileSync(file, "utf8");
  const loaded = [...html.matchAll(/<(?:script|link)\b[^>]*(?:src|href)="([^"#:]+)"/g)].map((m) => path.join(path.dirname(file), m[1]));
  return [file, ...loaded];
}
// Their size on disk, each file once.
const bytesOf = (files) => [...new Set(files)].reduce((sum, file) => sum + fs.statSync(file).size, 0);
const pageBytes = (file) => bytesOf(pageFiles(file));

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.ceil(p * sorted.length) - 1)];
}

async function open(browser, file, throttle) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  await page.goto(`file://${path.resolve(file)}`);
  // From the start of navigation: when the page's script began, and when
  // it had drawn the first step.
  const [start, drawn] = await page.evaluate(() => ["explorer-start", "explorer-drawn"]
    .map((name) => performance.getEntriesByName(name)[0]?.startTime));
  return { page, start, drawn };
}

const loads = 7;
const passes = 5;

async function measure(browser, file, throttle) {
  // The first step, over several loads: the median.
  const firsts = [];
  for (let i = 0; i < loads; i++) {
    const { page, start, drawn } = await open(browser, file, throttle);
    firsts.push({ start, drawn });
    await page.close();
  }
  firsts.sort((a, b) => a.drawn - b.drawn);
  const { start, drawn: first } = firsts[loads >> 1];
  // The moves, over several passes, each on the page loaded afresh: each
  // pass's median and 95th percentile, and the median of each over the
  // passes, as the machine is shared.
  const runs = [];
  for (let i = 0; i < passes; i++) runs.push(await movesOf(browser, file, throttle));
  const middle = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
  const p95s = runs.map((run) => percentile(run.times, 0.95));
  return { first, script: first - start, steps: runs[0].steps, median: middle(runs.map((run) => percentile(run.times, 0.5))),
    p95: middle(p95s), p95Low: Math.min(...p95s), p95High: Math.max(...p95s),
    worst: Math.max(...runs.map((run) => run.times[run.times.length - 1])), moves: runs[0].times.length };
}

async function movesOf(browser, file, throttle) {
  const { page } = await open(browser, file, throttle);
  // The trace, from the JSON element every page holds it in.
  await page.evaluate(() => {
    window.benchTrace = JSON.parse(document.getElementById("explorer-trace").textContent);
  });
  // Forward through the first steps, a run back, then jumps to the end and
  // back to the start, each followed by a frame, as a learner steps.
  const times = await page.evaluate(async () => {
    const count = benchTrace.steps.length;
    const forward = Math.min(count - 1, 600);
    const keys = [...Array(forward).fill("ArrowRight"), ...Array(Math.min(forward, 100)).fill("ArrowLeft"),
      "End", ...Array(Math.min(forward, 50)).fill("ArrowLeft"), "Home"];
    const times = [];
    for (const key of keys) {
      const start = performance.now();
      document.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
      void document.body.offsetHeight;
      times.push(performance.now() - start);
      await new Promise((resolve) => requestAnimationFrame(resolve));
    }
    return times.sort((a, b) => a - b);
  });
  const steps = await page.evaluate(() => benchTrace.steps.length);
  await page.close();
  return { steps, times };
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-bench-"));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
  });
  try {
    const rows = [];
    const pages = ["salarydemo", "bannerdemo"].map((name) => path.join(root, "explorer", `${name}.html`));
    // Each row by the name bench/README.md gives its figures.
    const name = (file) => path.basename(file, ".html");
    for (const file of pages) rows.push({ key: name(file), file, throttle: 1, budget: budgets.shipped, ...(await measure(browser, file, 1)) });
    for (const [key, file] of [...pages.map((file) => [`${name(file)} slowed`, file]), ["loop", loop], ["recursion", recursion]]) {
      rows.push({ key, file, throttle: 4, budget: budgets.slowed, ...(await measure(browser, file, 4)) });
    }
    console.log(`first step: the median of ${loads} loads, from the start of navigation (of which the page's script)`);
    console.log(`a step: the median over ${passes} passes of each pass's median and 95th percentile (the lowest and highest of these)`);
    console.log("page                      CPU  steps   bytes loaded       first step       step median  step p95 (spread)      worst  (moves)");
    for (const row of rows) {
      console.log(`${path.basename(row.file).padEnd(24)} ${String(row.throttle).padStart(2)}× ${String(row.steps).padStart(6)} ` +
        `${String(pageBytes(row.file)).padStart(14)} ${row.first.toFixed(1).padStart(8)} ms ` +
        `(${row.script.toFixed(1).padStart(5)} ms) ` +
        `${row.median.toFixed(2).padStart(9)} ms ${row.p95.toFixed(2).padStart(6)} ms (${row.p95Low.toFixed(1)}–${row.p95High.toFixed(1)}) ` +
        `${row.worst.toFixed(1).padStart(6)} (${row.moves})`);
    }
    for (const row of rows) {
      const { first, p95, pageBytes: most } = row.budget;
      const bytes = pageBytes(row.file);
      const missed = [
        row.first > first && `first step ${row.first.toFixed(1)} ms, budget ${first} ms`,
        row.p95 > p95 && `a step ${row.p95.toFixed(2)} ms at the 95th percentile, budget ${p95} ms`,
        most && bytes > most && `page ${bytes} bytes, budget ${most}`].filter(Boolean);
      console.log(`${path.basename(row.file)} at ${row.throttle}×: ${missed.length ? `over budget: ${missed.join("; ")}` : "within its budgets"}`);
    }
    // Times as printed; the load to a tenth.
    const tenth = (load) => Math.round(load * 10) / 10;
    const results = {
      loads,
      passes,
      cores: os.cpus().length,
      "load average": os.loadavg().map(tenth),
      pages: Object.fromEntries(rows.map((row) => [row.key, {
        cpu: row.throttle, steps: row.steps, "page bytes": pageBytes(row.file),
        first: row.first.toFixed(1), script: row.script.toFixed(1), median: row.median.toFixed(2),
        p95: row.p95.toFixed(2), "p95 low": row.p95Low.toFixed(2), "p95 high": row.p95High.toFixed(2),
        worst: row.worst.toFixed(1), moves: row.moves,
      }])),
      budgets,
    };
    fs.mkdirSync(path.join(root, "bench", "results"), { recursive: true });
    fs.writeFileSync(path.join(root, "bench", "results", "explorer_page.json"), `${JSON.stringify(results, null, 2)}\n`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((error) => {
  console.error(`explorer_page.js: ${error.message}`);
  process.exit(1);
});
