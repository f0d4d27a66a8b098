// Reads the trace and holds what the page shows: the trace from its data
// element (read.js reads its steps as they are needed), the output by
// step, the learner's state (the page's one mutable object) and, for a
// step, its scene: the objects it draws, each as rows, with the names they
// go under. replay.js rebuilds each step's state.
"use strict";

(function (exports) {
  const { $ } = Explorer.dom;
  const { stateText, quietValue, naming } = Explorer.words;

  // The plain reason a trace's top level cannot be stepped through, or
  // null; each step is checked as it is read.
  function problem(trace, got) {
    if (!trace || typeof trace !== "object") return "it is missing";
    if (trace.format !== 5) return `it is in format ${JSON.stringify(trace.format)}, and this page reads format 5`;
    if (!(got.lines ?? got.all)?.length) return "it has no steps";
    if (!trace.files || typeof trace.files !== "object") return "it has no source files";
    for (const [file, lines] of Object.entries(trace.files)) {
      if (!Array.isArray(lines) || !lines.every((line) => typeof line === "string")) return `its file ${file} is not a list of lines`;
    }
    return null;
  }

  // The trace and notes inside the page, or why the trace cannot be read.
  // The trace's steps are read.js's Steps, checkpoint by checkpoint.
  function read() {
    if (typeof ExplorerReplay === "undefined" || typeof ExplorerRead === "undefined") return { why: "the page lacks its replay script" };
    const node = $("explorer-trace");
    if (!node) return { why: "it is missing" };
    let got;
    try {
      got = ExplorerRead.read(node.textContent);
    } catch (error) {
      return { why: error.message };
    }
    const trace = got.trace;
    const why = problem(trace, got);
    if (why) return { trace, why };
    trace.steps = new ExplorerRead.Steps(got, trace.files, ExplorerReplay.every);
    // Notes that do not parse are left out: the steps do not need them.
    let notes;
    try {
      notes = JSON.parse($("explorer-notes")?.textContent ?? "null") ?? undefined;
    } catch {
      notes = undefined;
    }
    return { trace, notes, why: null };
  }

  // The output by step: the output so far at step i is
  // text.slice(0, ends[i]); line n (from 0) starts at lineStart[n].
  function outputOf(trace) {
    const { text, ends } = ExplorerRead.output(trace.steps);
    const lineStart = [0];
    for (let at = text.indexOf("\n"); at !== -1 && at + 1 < text.length; at = text.indexOf("\n", at + 1)) lineStart.push(at + 1);
    if (text === "") lineStart.length = 0;
    // How many lines, the last perhaps not yet ended, are out after `end` characters.
    function linesOut(end) {
      let low = 0;
      let high = lineStart.length;
      while (low < high) {
        const mid = (low + high) >> 1;
        if (lineStart[mid] < end) low = mid + 1;
        else high = mid;
      }
      return low;
    }
    const lineCount = ends.map(linesOut);
    const lineText = (n, end = text.length) =>
      text.slice(lineStart[n], Math.min(end, n + 1 < lineStart.length ? lineStart[n + 1] : text.length)).replace(/\n$/, "");
    // The step at which each output line first appears.
    const lineStep = [];
    lineCount.forEach((count, i) => { while (lineStep.length < count) lineStep.push(i); });
    // Where the output ends once only its first `count` lines are shown.
    const visibleEnd = (count, end) => (count < lineStart.length ? Math.min(end, lineStart[count]) : end);
    return { text, ends, lineStart, linesOut, lineCount, lineText, lineStep, visibleEnd };
  }

  // What the learner has chosen and is shown: the page's one mutable state.
  function learner() {
    return {
      current: -1,
      shown: null, // {index, state} drawn now
      cameFrom: null, // {index, state} of the step the learner came from
      predicting: false,
      answered: new Set(), // output lines the learner has said
      verdict: null,
      picked: null, // the object the learner chose to see the layout of
      pickedFile: null,
      presenting: false, // the presentation view
      unfolded: false, // a deep stack's middle calls shown
      opened: new Map(), // cards (by object) and groups the learner opened (true) or closed (false)
    };
  }

  // Output lines the learner may see at a step: in predict mode, only up
  // to the first line not yet answered.
  function visible(me, output, index) {
    const count = output.lineCount[index];
    if (!me.predicting) return { count, asking: null };
    let open = 0;
    while (open < count && me.answered.has(open)) open++;
    return open < count ? { count: open, asking: open } : { count, asking: null };
  }

  // What a value points at: itself, or each item of a container.
  const refsIn = (value) => (value.ref !== undefined ? [value.ref]
    : [...(value.items || []), ...(value.entries || []).flat()].flatMap(refsIn));

  // The whole object a part belongs to, as the trace says it.
  const regionOf = (id, objects) => (objects[id]?.where === "part" && objects[id].whole ? objects[id].whole : id);

  // The objects a step draws: the locals of each frame on the stack (and
  // the temporaries of its lines), the statics (a static local among them,
  // as it lives apart from its frame), and the heap blocks that live, that
  // a pointer still points at (dangling), or that this step ended.
  function shownObjects(state, step) {
    const objects = state.objects;
    const stack = new Map(state.stack.map((id) => [id, []]));
    const statics = [];
    const heap = [];
    const loose = [];
    const ended = new Set();
    for (const op of step.ops || []) if (op[1]?.[0] === "objects") ended.add(op[1][1]);
    const pointedAt = new Set();
    for (const id in objects) {
      if (objects[id].value && objects[id].state !== "gone") for (const to of refsIn(objects[id].value)) pointedAt.add(regionOf(to, objects));
    }
    for (const frame of state.stack) {
      for (const id of state.frames[frame].locals || []) if (objects[id] && objects[id].where !== "static") stack.get(frame).push(id);
    }
    for (const id in objects) {
      const object = objects[id];
      const shown = object.state !== "gone" || ended.has(id);
      if (object.where === "static") statics.push(id);
      else if (object.where === "heap" && (shown || pointedAt.has(id))) heap.push(id);
      else if (object.where === "temporary" && shown) {
        if (stack.has(object.frame)) stack.get(object.frame).push(id);
        else loose.push(id);
      }
    }
    return { stack, statics, heap, loose };
  }

  // The names two objects shown at a step have (statics apart).
  function sharedNames(objects, seen) {
    const names = new Map();
    for (const id of [...[...seen.stack.values()].flat(), ...seen.heap, ...seen.loose]) names.set(objects[id].name, (names.get(objects[id].name) || 0) + 1);
    return new Set([...names].filter(([, n]) => n > 1).map(([name]) => name));
  }

  // The heap laid out along its links, as rows of boxes: from what the
  // outermost frame's locals point at inwards, then the statics', each box
  // followed depth first through the pointers it holds. A list (boxes that
  // each lead on to at most one box not yet placed) runs left to right
  // along one row; in a tree (where a box leads to several) each box
  // starts a row of its own under the box that led to it, a step further
  // in, so that the tree grows downwards with each subtree under its
  // root. A layered layout (as a graph library draws one) puts each level
  // of a tree side by side: the dense program's tree of eight boxes would
  // need about 920 px, more than the heap has beside the stack on a
  // 1920 px screen. A box nothing shown reaches comes after them, in the
  // order it was made. Each row is {depth, ids}; `order` is every box, row
  // by row.
  function heapLayout(state, seen, rows) {
    const onHeap = new Set(seen.heap);
    // The boxes an object's pointers reach, in the order its rows hold them.
    const pointees = (id) => rows(id).flatMap((row) => (row.pieces || []).filter((piece) => typeof piece !== "string")
      .map((piece) => regionOf(piece.ref, state.objects)));
    const targets = (id) => [...new Set(pointees(id))].filter((to) => onHeap.has(to));
    // A chain's first box (one no other box points at) before the boxes
    // inside chains, so that a list half turned round reads as two lists.
    const pointedAt = new Set(seen.heap.flatMap((id) => targets(id).filter((to) => to !== id)));
    const roots = [...[...state.stack].reverse().flatMap((frame) => seen.stack.get(frame)), ...seen.statics];
    const reached = roots.flatMap(pointees);
    // The boxes each leads to first, depth first, with a stack of its own
    // rather than recursion, as a list may be long.
    const children = new Map();
    const starts = [];
    const pending = [...reached.filter((id) => !pointedAt.has(id)), ...reached, ...seen.heap].reverse().map((id) => ({ id, from: null }));
    while (pending.length) {
      const { id, from } = pending.pop();
      if (!onHeap.has(id) || children.has(id)) continue;
      children.set(id, []);
      if (from === null) starts.push(id);
      else children.get(from).push(id);
      for (const to of targets(id).reverse()) if (!children.has(to)) pending.push({ id: to, from: id });
    }
    const out = [];
    for (const start of starts) {
      const tree = [start];
      for (let i = 0; i < tree.length; i++) tree.push(...children.get(tree[i]));
      const branches = tree.some((id) => children.get(id).length > 1);
      const walk = [{ id: start, depth: 0, row: null }];
      while (walk.length) {
        const { id, depth, row } = walk.pop();
        const here = row ?? { depth, ids: [] };
        if (!row) out.push(here);
        here.ids.push(id);
        const next = children.get(id);
        if (next.length === 1 && !branches) walk.push({ id: next[0], depth, row: here });
        else for (const to of [...next].reverse()) walk.push({ id: to, depth: depth + 1, row: null });
      }
    }
    return { rows: out, order: out.flatMap((row) => row.ids) };
  }

  // The elements of an array drawn as rows of its own, whatever else: a
  // vector of 2048 ints is not 2048 rows (the trace holds its first 100).
  const ELEMENT_ROWS = 16;

  // A step as the panes draw it: its state, the state of the step the
  // learner came from (`before`, or null), the objects it shows, the words
  // for them, and each object as rows: itself and each part, nested, with
  // what changed since `before`. The picture, the cards and what is said
  // share one reading of each object.
  function scene(state, step, before) {
    const seen = shownObjects(state, step);
    const names = naming(sharedNames(state.objects, seen), state.frames);
    const made = new Map();
    let kept = null;
    // An element past an array's first rows is drawn where a pointer points at it or this step changed it.
    function drawn(id) {
      if (!kept) {
        kept = new Set((step.ops || []).filter((op) => op[1]?.[0] === "objects").map((op) => op[1][1]));
        for (const object of Object.values(state.objects)) if (object.value && object.state !== "gone") for (const to of refsIn(object.value)) kept.add(to);
      }
      return kept.has(id);
    }
    // A slot of a container's storage past the container's size, as the
    // container that reaches the storage says it.
    function spare(id, object) {
      if (object.state !== "not yet built") return false;
      const storage = object.role === "element" ? object.parent : id;
      const holder = state.objects[state.objects[storage]?.by];
      return holder?.value?.ref === storage && holder.value.size !== undefined && (object.role === "element" ? object.key : 0) >= holder.value.size;
    }
    function partRows(id, depth, out) {
      const object = state.objects[id];
      if (!object) return out;
      const then = before ? before.objects[id] : undefined;
      const row = { id, depth, label: depth === 0 ? String(object.name) : object.role === "base" ? `${object.key} part`
        : object.role === "element" ? `[${object.key}]` : String(object.key ?? object.name),
      type: object.type ?? "", state: stateText(object) + (spare(id, object) ? " (spare capacity)" : ""), param: object.param === true,
      // What reaches the object now, beside the name it keeps.
      path: depth === 0 && object.path && object.path !== object.name ? String(object.path) : null };
      // A value is read only from an object whose life has begun and not ended.
      if (object.value !== undefined && object.state !== "gone" && object.state !== "not yet built") {
        row.value = names.valueText(object.value, state.objects);
        row.quiet = Boolean(quietValue(object.value));
        if (object.value.ref !== undefined) row.ref = object.value.ref;
        row.pieces = names.pieces(object.value, state.objects);
      }
      if (before) {
        if (!then) row.was = "new";
        else {
          if (stateText(then) !== row.state) row.wasState = stateText(then);
          if (then.value !== undefined && row.value !== undefined && then.value !== object.value &&
            names.valueText(then.value, before.objects) !== row.value) row.wasValue = names.valueText(then.value, before.objects);
        }
      }
      out.push(row);
      const parts = object.parts || [];
      // An array drawn by its value (a string's characters, a literal) has no
      // elements to count; where placement new built an object in an array's
      // bytes, the elements there ended.
      const placed = parts.some((part) => state.objects[part]?.role === "placed");
      let hidden = object.count !== undefined && parts.length && !placed ? Math.max(0, object.count - parts.length) : 0;
      parts.forEach((part, i) => {
        if (i < ELEMENT_ROWS || state.objects[part]?.role !== "element" || drawn(part)) partRows(part, depth + 1, out);
        else hidden++;
      });
      if (hidden) {
        const more = `${hidden.toLocaleString("en")} more ${hidden === 1 ? "element" : "elements"}, not drawn`;
        out.push({ id: null, depth: depth + 1, label: "…", type: "", state: "alive", value: more, quiet: true, pieces: [more] });
      }
      return out;
    }
    function rows(id) {
      if (!made.has(id)) made.set(id, partRows(id, 0, []));
      return made.get(id);
    }
    const layout = heapLayout(state, seen, rows);
    seen.heap = layout.order;
    seen.heapRows = layout.rows;
    // Every object shown, in the order the picture draws them and the cards list them.
    const ids = [...[...seen.stack.values()].flat(), ...seen.statics, ...seen.heap, ...seen.loose];
    return { state, before, step, seen, ids, names, rows };
  }

  // The object in focus: the one the learner picked, else the whole of the
  // one the current call runs on, else the newest shown that is not gone.
  function focusOf(me, view, types) {
    const { state, seen } = view;
    if (me.picked && state.objects[me.picked]) return me.picked;
    const top = state.frames[state.stack[0]];
    if (top?.this && state.objects[top.this]) return regionOf(top.this, state.objects);
    const ids = [...[...seen.stack.values()].flat(), ...seen.statics, ...seen.heap];
    return ids.filter((id) => state.objects[id].state !== "gone" && types[state.objects[id].type]).pop() ?? null;
  }

  // The calls between a deep stack's innermost three and outermost two,
  // which the picture folds and the cards group apart: none for a stack
  // of six or fewer.
  const foldedFrames = (stack) => (stack.length > 6 ? stack.slice(3, stack.length - 2) : []);

  Object.assign(exports, { read, outputOf, learner, visible, regionOf, scene, focusOf, foldedFrames });
})((globalThis.Explorer ??= {}).state = {});
