// Rebuilds the state at any step of a trace (TRACE.md) from its changes:
// the one replay the page and every test use. A classic script, so that a
// page opened from file:// loads it, and a module under Node's require.
// A state is never changed in place: applying a step copies only the path
// each change takes, so states share what did not change, and a part
// that did not change is the same object from one step to the next.
"use strict";

(function (exports) {
  // The state before the first step.
  function empty() {
    return { stack: [], frames: {}, objects: {}, output: "" };
  }

  // A container of the state that `fresh` holds was made by this replay
  // and may be changed in place; any other is copied first, once, so that
  // no state handed out before changes.
  function own(node, key, fresh) {
    const copy = Array.isArray(node) ? node.slice() : node && typeof node === "object" ? { ...node }
      : typeof key === "number" ? [] : {};
    fresh.add(copy);
    return copy;
  }
  const writable = (node, key, fresh) => (fresh.has(node) ? node : own(node, key, fresh));

  function setIn(node, path, k, value, fresh) {
    if (k === path.length) return value;
    const copy = writable(node, path[k], fresh);
    copy[path[k]] = setIn(copy[path[k]], path, k + 1, value, fresh);
    return copy;
  }

  function unsetIn(node, path, k, fresh) {
    if (!node || typeof node !== "object" || !(path[k] in node)) return node;
    const copy = writable(node, path[k], fresh);
    if (k === path.length - 1) {
      if (Array.isArray(copy)) copy.splice(path[k], 1);
      else delete copy[path[k]];
    } else {
      copy[path[k]] = unsetIn(copy[path[k]], path, k + 1, fresh);
    }
    return copy;
  }

  // The state after one step: its ops in order, then its output. Steps
  // applied with one `fresh` share their copies: the states between them
  // are not kept, and the state the first started from is left as it was.
  function apply(state, step, fresh = new Set()) {
    let next = state;
    for (const op of step.ops || []) {
      switch (op[0]) {
        case "push": {
          next = writable(next, "stack", fresh);
          next.stack = writable(next.stack, 0, fresh);
          next.stack.unshift(op[1]);
          next.frames = writable(next.frames, op[1], fresh);
          next.frames[op[1]] = op[2];
          break;
        }
        case "pop": {
          next = writable(next, "stack", fresh);
          next.stack = next.stack.filter((id) => id !== op[1]);
          fresh.add(next.stack);
          next.frames = writable(next.frames, op[1], fresh);
          delete next.frames[op[1]];
          break;
        }
        case "set":
          next = setIn(next, op[1], 0, op[2], fresh);
          break;
        case "unset":
          next = unsetIn(next, op[1], 0, fresh);
          break;
        default:
          throw new Error(`an op ${JSON.stringify(op[0])} the format does not have`);
      }
    }
    if (step.out) {
      next = writable(next, "output", fresh);
      next.output += step.out;
    }
    return next;
  }

  // Every step's state, in order, each from the one before.
  function states(trace) {
    let state = empty();
    return trace.steps.map((step) => (state = apply(state, step)));
  }

  // The state at any step, from the nearest checkpoint before it: one is
  // kept every `every` steps, built as far as a step needs them or ahead
  // of time with fill(). The steps are an array, or anything with its
  // length and at(i), such as the page's steps read as they are needed.
  // Steps between checkpoints: a jump applies at most every - 1 steps.
  const every = 64;

  class Replay {
    constructor(trace, apart = every) {
      this.steps = trace.steps;
      this.every = apart;
      this.checkpoints = [apply(empty(), this.steps.at(0))]; // checkpoint c is the state at step c * every
      this.last = Math.floor((this.steps.length - 1) / apart);
    }

    // Adds the next checkpoint; false once all are there.
    fill() {
      const c = this.checkpoints.length;
      if (c > this.last) return false;
      let state = this.checkpoints[c - 1];
      const fresh = new Set();
      for (let i = (c - 1) * this.every + 1; i <= c * this.every; i++) state = apply(state, this.steps.at(i), fresh);
      this.checkpoints.push(state);
      return true;
    }

    // The state at step index (from 0); from, the state at index - 1 where
    // the caller has it, makes a step forward one apply.
    at(index, from) {
      if (from && from.index === index - 1) return apply(from.state, this.steps.at(index));
      const c = Math.floor(index / this.every);
      while (this.checkpoints.length <= c) this.fill();
      let state = this.checkpoints[c];
      const fresh = new Set();
      for (let i = c * this.every + 1; i <= index; i++) state = apply(state, this.steps.at(i), fresh);
      return state;
    }
  }

  // The output so far at each step, as where it ends in the whole text,
  // which the page slices rather than keeping a text per step.
  function output(trace) {
    let text = "";
    const ends = trace.steps.map((step) => (text += step.out || "").length);
    return { text, ends };
  }

  Object.assign(exports, { empty, apply, states, Replay, output, every });
})(typeof module === "object" && module.exports ? module.exports : (globalThis.ExplorerReplay = {}));
