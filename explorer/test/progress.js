// A node:test reporter for the long tests, which ctest runs with their
// output held until they end: it shows how far the test has come where ctest
// writes. On ctest's terminal it is a line rewritten as each test begins and
// each second; down the pipe ctest writes to (CI), a line every 30 seconds,
// or every EXPLORER_PROGRESS_EVERY seconds. It writes to ctest's own
// standard output, and only there: into a file it writes nothing (its writes
// and ctest's would overwrite each other), nor when ctest did not start it.
// A test that never waits, all its work done at once, shows it only at its end.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const tty = require("node:tty");

// ctest's standard output, opened for writing where it is a terminal or a
// pipe: { fd, terminal } or null.
function ctestOutput() {
  try {
    if (fs.readFileSync(`/proc/${process.ppid}/comm`, "utf8").trim() !== "ctest") return null;
    const target = `/proc/${process.ppid}/fd/1`;
    const kind = fs.statSync(target);
    if (!kind.isFIFO() && !kind.isCharacterDevice()) return null;
    const fd = fs.openSync(target, fs.constants.O_WRONLY | fs.constants.O_APPEND | fs.constants.O_NOCTTY);
    if (kind.isCharacterDevice() && !tty.isatty(fd)) {
      fs.closeSync(fd);
      return null;
    }
    return { fd, terminal: kind.isCharacterDevice() };
  } catch {
    return null;
  }
}

const minutes = (ms) => {
  const s = Math.round(ms / 1000);
  return s < 60 ? `${s} s` : `${Math.floor(s / 60)} min ${s % 60} s`;
};

module.exports = async function* progress(source) {
  const out = ctestOutput();
  const name = path.basename(process.argv[1] ?? "test");
  const started = Date.now();
  let total = 0;
  let done = 0;
  let failed = 0;
  let now = "";
  const line = () => `${name}: ${done} of ${total} tests done${failed ? `, ${failed} failed` : ""} after ` +
    `${minutes(Date.now() - started)}${now ? `; now: ${now}` : ""}`;
  const write = (text) => {
    try {
      fs.writeSync(out.fd, text);
    } catch {
      // Nobody reads the progress any more: the test goes on without it.
    }
  };
  // On a terminal, as ctest writes its own: the line, the rest of the
  // screen's line cleared, back to its start; cut to the terminal's width,
  // which the stream follows.
  const screen = out?.terminal ? new tty.WriteStream(out.fd) : null;
  const show = () => {
    if (!screen) return write(`${line()}\n`);
    return write(`\r${line().slice(0, (screen.columns || 80) - 1)}\x1b[K`);
  };
  const every = Number(process.env.EXPLORER_PROGRESS_EVERY) > 0 ? Number(process.env.EXPLORER_PROGRESS_EVERY) : 30;
  const timer = out && setInterval(show, 1000 * (out.terminal ? 1 : every));
  timer?.unref();
  for await (const { type, data } of source) {
    if (data?.nesting !== 0) continue;
    if (type === "test:enqueue") total++;
    else if (type === "test:dequeue") {
      // As it begins to run.
      now = data.name;
      if (screen) show();
    } else if (type === "test:pass" || type === "test:fail") {
      done++;
      if (type === "test:fail" && !data.skip && !data.todo) failed++;
      now = "";
    }
  }
  if (out) {
    clearInterval(timer);
    if (screen) write("\r\x1b[K");
  }
};
