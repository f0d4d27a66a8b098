// Screenshots of pages explorer/show writes, to be looked at by a person:
//   node explorer/test/screenshots.js CHROMIUM OUT_DIR [PROGRAM.cpp ...]
// Records each program (by default the five in SHOTS below) into OUT_DIR,
// then takes each page at four sizes, light and dark, at its busiest step
// (the most pointers that live) and at its last, and says at how many steps the
// line that runs next is on screen with the page opened at that step.
// It passes no verdict: the browser test holds the figures.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const puppeteer = require("puppeteer-core");
const { states } = require("../replay.js");

const SHOTS = ["list_reversed.cpp", "shapes.cpp", "dense.cpp", "recursion.cpp", "recursion_tally.cpp"];
// A laptop, a large screen, the large screen at 200% zoom (half its CSS
// pixels, each two device pixels) and a phone.
const SIZES = [
  { label: "1280x800", width: 1280, height: 800, scale: 1 },
  { label: "1920x1080", width: 1920, height: 1080, scale: 1 },
  { label: "1920x1080-zoom200", width: 960, height: 540, scale: 2 },
  { label: "390x844", width: 390, height: 844, scale: 1, mobile: true },
];

const [chromium, out, ...named] = process.argv.slice(2);
if (!chromium || !out) {
  console.error("usage: node explorer/test/screenshots.js CHROMIUM OUT_DIR [PROGRAM.cpp ...]");
  process.exit(2);
}
const explorer = path.join(__dirname, "..");

function record(program) {
  const file = path.isAbsolute(program) ? program : path.join(__dirname, "programs", program);
  const show = spawnSync(path.join(explorer, "show"), ["--out", out, file], { encoding: "utf8" });
  if (show.status !== 0) throw new Error(`explorer/show ${program} failed:\n${show.stderr}`);
  const page = show.stdout.trim().split("\n").pop();
  const html = fs.readFileSync(page, "utf8");
  const json = /<script type="application\/json" id="explorer-trace">\n([^]*?)\n<\/script>/.exec(html)[1];
  return { page, trace: JSON.parse(json) };
}

// Whether something that shows the line that runs next (the listing's
// line, or a phone's strip) lies wholly inside the window.
const lineOnScreen = () => [...document.querySelectorAll("[aria-current=step]")].some((node) => {
  const box = node.getBoundingClientRect();
  return box.height > 0 && box.top >= -1 && box.bottom <= innerHeight + 1;
});

// The page opened afresh at step n, not stepped to from where it was.
async function opened(page, file, n) {
  await page.goto("about:blank");
  await page.goto(`file://${file}#step=${n}`);
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-shots-"));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
  });
  try {
    for (const program of named.length ? named : SHOTS) {
      const { page: file, trace } = record(program);
      const all = states(trace);
      const drawn = all.map((s) => Object.values(s.objects).filter((o) => o.state !== "gone" && o.value?.ref !== undefined).length);
      const busiest = drawn.indexOf(Math.max(...drawn)) + 1;
      const name = path.basename(program, ".cpp");
      for (const size of SIZES) {
        for (const scheme of ["light", "dark"]) {
          const page = await browser.newPage();
          await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: size.scale,
            isMobile: Boolean(size.mobile), hasTouch: Boolean(size.mobile) });
          await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
          let seen = 0;
          if (scheme === "light") {
            for (let n = 1; n <= trace.steps.length; n++) {
              await opened(page, file, n);
              if (await page.evaluate(lineOnScreen)) seen++;
            }
            console.log(`${name} at ${size.label}: the line that runs next on screen at ${seen} of ${trace.steps.length} steps`);
          }
          for (const n of [busiest, trace.steps.length]) {
            await opened(page, file, n);
            await page.screenshot({ path: path.join(out, `${name}-step${n}-${size.label}-${scheme}.png`) });
          }
          await page.close();
        }
      }
    }
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
