// Reads a trace (TRACE.md) from its JSON text lazily: the top level at
// once, and the steps a checkpoint's worth at a time, as the page first
// needs them, so that a long run's first step waits for none of the rest.
// The recorder writes one step a line, the steps last; a trace written
// otherwise is read whole. A classic script for the page, and a module
// under Node's require.
"use strict";

(function (exports) {
  // What makes a trace unreadable, where a step says it.
  class TraceError extends Error {}

  // Why a step cannot be drawn, or null: the checks the page relies on.
  function stepProblem(step, i, files) {
    const where = `step ${i + 1}`;
    if (!step || typeof step !== "object" || !Array.isArray(step.at)) return `${where} says no line`;
    const lines = files[step.at[0]];
    if (!Array.isArray(lines)) return `${where} is in ${step.at[0]}, a file the trace does not hold`;
    const line = step.at[1];
    if (!Number.isInteger(line) || line < 1 || line > lines.length) {
      return `${where} is at line ${line} of ${step.at[0]}, which has ${lines.length} lines`;
    }
    if (!step.event || typeof step.event.kind !== "string") return `${where} says no event`;
    const ops = step.ops ?? [];
    if (!Array.isArray(ops) || !ops.every((op) => Array.isArray(op) && typeof op[0] === "string")) return `${where} has a change that is not an op`;
    if (step.out !== undefined && typeof step.out !== "string") return `${where}'s output is not text`;
    return null;
  }

  const parsed = (text, what) => {
    try {
      return JSON.parse(text);
    } catch (error) {
      throw new TraceError(`${what} does not parse: ${String(error.message).replace(/\.$/, "")}`);
    }
  };

  // The steps of a trace as the page reads them: `length`, `at(i)` the
  // step i (from 0), checked, and `out(i)` what it printed, read without
  // the rest of its chunk. `lines` are the steps' lines, or `all` the
  // steps already read.
  class Steps {
    constructor({ lines, all }, files, every) {
      this.lines = lines;
      this.all = all ?? new Array(lines.length);
      this.read = new Array(Math.ceil(this.all.length / every)).fill(Boolean(all));
      this.length = this.all.length;
      this.files = files;
      this.every = every;
      this.checked = this.read.map(() => false);
    }

    // Reads and checks the chunk that holds step i.
    chunk(c) {
      const from = c * this.every;
      const to = Math.min(this.length, from + this.every);
      if (!this.read[c]) {
        const text = this.lines.slice(from, to).join("\n").replace(/,\s*$/, "");
        const steps = parsed(`[${text}]`, `the JSON of steps ${from + 1} to ${to}`);
        if (steps.length !== to - from) throw new TraceError(`steps ${from + 1} to ${to} are not one a line`);
        steps.forEach((step, k) => { this.all[from + k] = step; });
        this.read[c] = true;
      }
      if (!this.checked[c]) {
        for (let i = from; i < to; i++) {
          const why = stepProblem(this.all[i], i, this.files);
          if (why) throw new TraceError(why);
        }
        this.checked[c] = true;
      }
    }

    at(i) {
      const c = Math.floor(i / this.every);
      if (!this.checked[c]) this.chunk(c);
      return this.all[i];
    }

    // A key "out" can be only a step's own: a quote inside a JSON string
    // is always escaped, so a line without this text printed nothing.
    out(i) {
      const c = Math.floor(i / this.every);
      const line = this.read[c] ? null : this.lines[i];
      if (line !== null && !line.includes('"out":')) return "";
      const out = line === null ? this.all[i]?.out : parsed(line.replace(/,\s*$/, ""), `the JSON of step ${i + 1}`).out;
      return typeof out === "string" ? out : "";
    }

    // Reads the next chunk not yet read; false once all are.
    more() {
      const c = this.checked.indexOf(false);
      if (c === -1) return false;
      this.chunk(c);
      return true;
    }
  }

  const marker = '\n"steps":[\n';

  // The trace in `text`: its top level, and its steps' lines to read as
  // they are needed, or all its steps where it is laid out otherwise; what
  // Steps takes. Throws a TraceError where the text is not JSON.
  function read(text) {
    const at = text.indexOf(marker);
    const close = text.lastIndexOf("\n]");
    if (at !== -1 && close >= at + marker.length - 1 && /^\n\]\s*\}\s*$/.test(text.slice(close))) {
      const trace = parsed(`${text.slice(0, at + 1)}"steps":[]}`, "its JSON");
      const body = text.slice(at + marker.length, close);
      return { trace, lines: body === "" ? [] : body.split("\n") };
    }
    const trace = parsed(text, "its JSON");
    return { trace, all: trace && Array.isArray(trace.steps) ? trace.steps : null };
  }

  // The output so far at each step, as where it ends in the whole text.
  function output(steps) {
    let text = "";
    const ends = new Array(steps.length);
    for (let i = 0; i < steps.length; i++) ends[i] = (text += steps.out(i)).length;
    return { text, ends };
  }

  Object.assign(exports, { TraceError, Steps, read, output, stepProblem });
})(typeof module === "object" && module.exports ? module.exports : (globalThis.ExplorerRead = {}));
