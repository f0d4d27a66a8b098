// Draws one recorded step of a program: its source with the line that ran
// and the line that runs next, every frame with its locals, every object
// with its state and members, the layout of the object in focus, static
// members and the output so far. The trace (TRACE.md) comes from a classic
// script that sets explorerTrace, so that the page also works opened as a
// file, or from the JSON element explorer/show writes inside its page; the
// notes, where a program has them, from a script that sets explorerNotes.
// The page builds its own controls and panes, so that the shipped pages
// and the template explorer/show fills in share one structure.
// Everything from the trace reaches the page as text, never as markup.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const root = $("explorer");

  function el(tag, attributes, ...children) {
    const node = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) {
      if (value !== null && value !== undefined && value !== false) node.setAttribute(name, value === true ? "" : value);
    }
    node.append(...children.flat(Infinity).filter((child) => child !== null && child !== undefined && child !== false));
    return node;
  }

  // Code in a proportional line breaks only between the parts of a name
  // (after ::, ., ->, a comma or a bracket), never inside an identifier, a
  // number such as 52000.0F or an operator such as << and <=; -> is kept
  // whole, as the browser would otherwise break after its hyphen.
  function code(text, attributes) {
    const parts = String(text).split(/(->)|(?<=::|,|\()|(?<=(?:^|[^<])<)(?![<=])|(?<=\.)(?=[A-Za-z_])/)
      .filter(Boolean);
    const node = el("code", attributes);
    parts.forEach((part, i) => {
      if (part === "->") node.append(el("span", { class: "arrow" }, part));
      else node.append(part);
      if (i + 1 < parts.length && parts[i + 1] !== "->") node.append(el("wbr"));
    });
    return node;
  }

  // Notes mark code with backticks.
  function withCode(text) {
    return String(text).split("`").map((part, i) => (i % 2 ? code(part) : part));
  }

  function fail(message) {
    root.replaceChildren(el("p", { class: "failure", role: "alert" }, message));
  }

  // The plain reason a trace cannot be stepped through, or null.
  function problem(trace) {
    if (!trace || typeof trace !== "object") return "it is missing";
    if (trace.format !== 2) return `it is in format ${JSON.stringify(trace.format)}, and this page reads format 2`;
    if (!Array.isArray(trace.steps) || trace.steps.length === 0) return "it has no steps";
    if (!trace.files || typeof trace.files !== "object") return "it has no source files";
    for (const [file, lines] of Object.entries(trace.files)) {
      if (!Array.isArray(lines) || !lines.every((line) => typeof line === "string")) return `its file ${file} is not a list of lines`;
    }
    // A plain loop: this runs over every step before the first is drawn.
    const steps = trace.steps;
    for (let i = 0; i < steps.length; i++) {
      const step = steps[i];
      const where = () => `step ${i + 1}`;
      if (!step || typeof step !== "object" || !Array.isArray(step.at)) return `${where()} says no line`;
      const file = step.at[0];
      const line = step.at[1];
      const lines = trace.files[file];
      if (!Array.isArray(lines)) return `${where()} is in ${file}, a file the trace does not hold`;
      if (!Number.isInteger(line) || line < 1 || line > lines.length) {
        return `${where()} is at line ${line} of ${file}, which has ${lines.length} lines`;
      }
      if (!step.event || typeof step.event.kind !== "string") return `${where()} says no event`;
      const set = step.set ?? [];
      const unset = step.unset ?? [];
      if (!Array.isArray(set) || !Array.isArray(unset) ||
        !set.every((change) => Array.isArray(change) && Array.isArray(change[0])) || !unset.every(Array.isArray)) {
        return `${where()} has a change that is not [path, value]`;
      }
      if (step.out !== undefined && typeof step.out !== "string") return `${where()}'s output is not text`;
    }
    return null;
  }

  // A page explorer/show wrote holds the trace as a JSON data element,
  // which the browser reads faster than the same object as a script.
  performance.mark("explorer-start");
  let unreadable = null;
  let trace;
  if (typeof explorerTrace !== "undefined") trace = explorerTrace;
  else if ($("explorer-trace")) {
    try {
      trace = JSON.parse($("explorer-trace").textContent);
    } catch (error) {
      unreadable = `its JSON does not parse: ${String(error.message).replace(/\.$/, "")}`;
    }
  }
  const notes = typeof explorerNotes === "undefined" ? undefined : explorerNotes;
  const program = document.body.dataset.program || trace?.program || "the program";
  const why = unreadable || problem(trace);
  if (why) {
    fail(`The recorded trace of ${program} cannot be read (${why}), so there is nothing to step ` +
      `through. It belongs in ${program}.trace.js beside this page, or inside the page that ` +
      "explorer/show wrote; the README says how to record it again.");
    return;
  }
  document.title = `${trace.program}, step by step`;
  for (const node of document.querySelectorAll("[data-program-name]")) node.textContent = trace.program;

  const steps = trace.steps;
  const types = trace.types || {};
  const vtables = trace.vtables || {};
  const noteOf = new Map((notes?.lines || []).map((row) => [row.line, row]));

  // ---- The state at each step, from the changes, with a checkpoint every
  // so many steps: a state is never changed, only copied along the path a
  // change takes, so checkpoints share what did not change, and an
  // unchanged part is the same object from one step to the next.

  const empty = { stack: [], objects: {}, statics: {} };

  function setIn(node, path, k, value) {
    if (k === path.length) return value;
    const key = path[k];
    const copy = Array.isArray(node) ? node.slice() : node && typeof node === "object" ? { ...node }
      : typeof key === "number" ? [] : {};
    copy[key] = setIn(copy[key], path, k + 1, value);
    return copy;
  }

  function unsetIn(node, path, k) {
    if (!node || typeof node !== "object" || !(path[k] in node)) return node;
    const copy = Array.isArray(node) ? node.slice() : { ...node };
    if (k === path.length - 1) {
      if (Array.isArray(copy)) copy.splice(path[k], 1);
      else delete copy[path[k]];
    } else {
      copy[path[k]] = unsetIn(copy[path[k]], path, k + 1);
    }
    return copy;
  }

  // The output is kept apart, as one text and where each step's ends.
  function apply(state, step) {
    let next = state;
    for (const [path, value] of step.set || []) if (path[0] !== "output") next = setIn(next, path, 0, value);
    for (const path of step.unset || []) next = unsetIn(next, path, 0);
    return next;
  }

  // Checkpoints are built as far as a step needs them, and the rest while
  // the browser is idle after the first step is drawn, so that neither the
  // first step nor a jump to the end waits for all of them.
  const every = 64;
  const checkpoints = [apply(empty, steps[0])];
  function addCheckpoint() {
    const k = checkpoints.length;
    let state = checkpoints[k - 1];
    for (let i = (k - 1) * every + 1; i <= k * every; i++) state = apply(state, steps[i]);
    checkpoints.push(state);
  }
  const lastCheckpoint = Math.floor((steps.length - 1) / every);
  function addCheckpointsWhileIdle(deadline) {
    while (checkpoints.length <= lastCheckpoint && deadline.timeRemaining() > 1) addCheckpoint();
    if (checkpoints.length <= lastCheckpoint) idle(addCheckpointsWhileIdle);
  }
  const idle = window.requestIdleCallback || ((work) => setTimeout(() => work({ timeRemaining: () => 5 }), 20));
  function stateAt(index, from) {
    if (from && from.index === index - 1) return apply(from.state, steps[index]);
    const c = Math.floor(index / every);
    while (checkpoints.length <= c) addCheckpoint();
    let state = checkpoints[c];
    for (let i = c * every + 1; i <= index; i++) state = apply(state, steps[i]);
    return state;
  }

  // The output so far at step i is text.slice(0, outputEnd[i]); line n
  // (from 0) starts at lineStart[n].
  let text = "";
  const outputEnd = new Array(steps.length);
  for (let i = 0; i < steps.length; i++) {
    const set = steps[i].set;
    if (set) {
      for (let k = 0; k < set.length; k++) if (set[k][0].length === 1 && set[k][0][0] === "output") text = String(set[k][1]);
    }
    if (steps[i].out) text += steps[i].out;
    outputEnd[i] = text.length;
  }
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
  const lineCount = outputEnd.map(linesOut);
  const lineText = (n, end = text.length) =>
    text.slice(lineStart[n], Math.min(end, n + 1 < lineStart.length ? lineStart[n + 1] : text.length)).replace(/\n$/, "");
  // The step at which each output line first appears.
  const lineStep = [];
  lineCount.forEach((count, i) => { while (lineStep.length < count) lineStep.push(i); });

  // ---- Words

  // "being built as EmployeeBase": whose constructor or destructor runs.
  function stateText(object) {
    const state = String(object.state);
    return object.as && (state === "being built" || state === "being destroyed") ? `${state} as ${object.as}` : state;
  }

  const where = { stack: "on the stack", heap: "on the heap", static: "static" };
  function whereText(object, objects) {
    const owner = objects[object.owner];
    if (object.where === "member") return owner ? `a member of ${owner.name}` : "a member";
    if (object.where === "element") return owner ? `an element of ${owner.name}` : "an element";
    return where[object.where] || String(object.where ?? "");
  }

  // The page's own rules for each kind of event, so that every program
  // gets them: why the compiler's code runs when it does.
  const eventNotes = {
    call: "A call begins: its parameters are set before its first line runs.",
    return: "The call has returned: its locals are gone, and its caller goes on.",
    "build-base": "Before a constructor's own body runs, the compiler builds each base part, in the order " +
      "the class lists them, so that the derived part can rely on a complete base.",
    "build-member": "Members are built after the bases and before the constructor's body, in the order the " +
      "class declares them (not the order of the initializer list), so the body finds each one ready.",
    "vptr-set": "The compiler sets the vtable pointer once the bases are built, in each constructor and in " +
      "each destructor before its body: from here a virtual call on this object runs this class's version.",
    "destroy-member": "After the destructor's body, the members are destroyed in reverse order of declaration: " +
      "a member built later may use one built earlier, so it goes first.",
    "destroy-base": "The base parts are destroyed last, in reverse order, after the derived part's members: " +
      "the base was built first, and the derived part may have needed it until its own end.",
    "destroy-temporary": "A temporary lives until the end of the full expression that made it; there it is destroyed.",
    throw: "An exception is thrown: each call between here and the handler ends, and its objects are destroyed " +
      "in reverse order of building.",
  };

  // What happened to reach a step, its names as code.
  function eventWords(event, state) {
    const object = state.objects[event.object];
    const of = object ? [" of ", code(object.name)] : [];
    const part = event.part ? code(event.part) : null;
    const base = ["The ", part ?? "base", " part", of];
    switch (event.kind) {
      case "line": return ["A line ran."];
      case "call": return ["A call began: ", code(state.stack[0]?.function ?? "a function"), "."];
      case "return": return ["A call returned."];
      case "build-base": return [base, " is built: its constructor runs."];
      case "build-member": return ["Member ", part, of, " is built: its constructor runs."];
      case "vptr-set": return ["The vtable pointer", of, " is set: it points at the vtable of ", code(event.part ?? object?.dynamic ?? "a class"), "."];
      case "destroy-member": return ["Member ", part, of, " is destroyed: its destructor runs."];
      case "destroy-base": return [base, " is destroyed: its destructor runs."];
      case "destroy-temporary": return ["A temporary", of, " is destroyed."];
      case "throw": return ["An exception is thrown", event.type ? [": ", code(event.type)] : "",
        event.what ? [", ", JSON.stringify(event.what)] : "", "."];
      case "end": return ["The run ended."];
      default: return [`${event.kind}.`];
    }
  }
  const eventText = (event, state) => el("span", {}, eventWords(event, state)).textContent;

  // The recorder says in one sentence how the run ended.
  const endText = (end) => (typeof end?.message === "string" ? end.message : "The trace does not say how the program ended.");

  function valueText(value, objects) {
    if (!value || typeof value !== "object") return "";
    const owners = value.owners ? ` (${value.owners})` : "";
    if (value.null) return `null${owners}`;
    if (value.ref !== undefined) {
      const target = objects[value.ref];
      const name = `${target ? target.name : value.ref}${value.member ? `.${value.member}` : ""}`;
      if (value.gone || target?.state === "gone") return `→ ${name}, which is gone${owners}`;
      return `→ ${name}${value.value ? `, ${valueText(value.value, objects)}` : ""}${owners}`;
    }
    if (Array.isArray(value.items)) return `[${value.items.map((item) => valueText(item, objects)).join(", ")}]`;
    if (value.string) return JSON.stringify(value.text);
    return String(value.text ?? "");
  }

  const same = (a, b) => a === b || JSON.stringify(a) === JSON.stringify(b);

  // ---- The panes

  function button(attributes, ...children) {
    return el("button", { type: "button", ...attributes }, ...children);
  }
  // A step button: its full name for the ear and the wide screen, a symbol on a phone.
  function stepButton(id, label, symbol, key) {
    return button({ id, "aria-label": label, "aria-keyshortcuts": key, title: label },
      el("span", { class: "long", "aria-hidden": "true" }, label), el("span", { class: "short", "aria-hidden": "true" }, symbol));
  }

  const pane = (id, heading, ...children) =>
    el("section", { class: "pane", id: `${id}-pane`, "aria-labelledby": `${id}-heading` },
      el("h2", { id: `${id}-heading` }, heading), ...children);

  root.replaceChildren(
    el("nav", { class: "controls", id: "controls", "aria-label": "Steps" },
      stepButton("first", "First step", "|◀", "Home"),
      stepButton("previous-line", "Previous output line", "⤒", "ArrowUp"),
      stepButton("back", "Back", "◀", "ArrowLeft"),
      el("span", { id: "position" }),
      stepButton("forward", "Forward", "▶", "ArrowRight"),
      stepButton("next-line", "Next output line", "⤓", "ArrowDown"),
      stepButton("last", "Last step", "▶|", "End")),
    el("div", { class: "options" },
      el("label", { class: "mode" }, el("input", { type: "checkbox", id: "predict-mode" }), " Predict each output line"),
      el("p", { class: "keys" }, "Keys: ← and → step, ↑ and ↓ jump to the previous or next output line, Home and End " +
        "to the first and last step (not while the source or an answer has the focus).")),
    el("p", { id: "announce", class: "visually-hidden", "aria-live": "polite" }),
    el("div", { class: "panes" },
      el("div", { class: "column" },
        pane("event", "This step", el("p", { id: "event" }), el("p", { id: "event-note", class: "note" }),
          el("p", { id: "end", class: "end", hidden: true }),
          el("div", { id: "stderr", hidden: true }, el("p", {}, "What it wrote to standard error:"), el("pre", { class: "stderr" }))),
        pane("source", ["Source: ", el("code", { id: "source-file" })],
          el("div", { id: "files", class: "files", role: "group", "aria-label": "Files" }),
          el("p", { class: "legend" }, el("span", { class: "mark-next" }, "▶"), " runs next ",
            el("span", { class: "mark-ran" }, "▷"), " just ran", el("span", { id: "ran-elsewhere" })),
          el("div", { id: "source", class: "scroll", tabindex: "0", role: "region", "aria-label": "Source" }))),
      el("div", { class: "column" },
        pane("stack", "Call stack", el("ol", { id: "stack", class: "stack", "aria-label": "Innermost call first" }),
          el("p", { id: "stack-none", class: "quiet", hidden: true }, "No call of the program's own code is running.")),
        pane("statics", "Static members", el("dl", { id: "statics" })),
        pane("objects", "Objects", el("div", { id: "objects" }))),
      el("div", { class: "column" },
        pane("output", "Output so far", el("p", { id: "output-status", class: "quiet" }), el("ol", { id: "output", class: "output" }),
          el("form", { id: "predict", hidden: true },
            el("label", { id: "predict-label", for: "guess" }),
            el("input", { type: "text", id: "guess", autocomplete: "off", spellcheck: "false" }),
            el("button", { type: "submit" }, "Check"),
            el("p", { class: "hint" }, "Leave it blank for an empty line.")),
          el("p", { id: "verdict", role: "status", tabindex: "-1" })),
        pane("layout", ["Layout", el("span", { id: "layout-of" })], el("div", { id: "layout" })))));

  // ---- Drawing: each part is drawn again only where it differs from what
  // the page shows, which is the step the learner came from.

  let current = -1;
  let shown = null; // {index, state} drawn now
  let predicting = false;
  const answered = new Set();
  let verdict = null;
  let picked = null; // the object the learner chose to see the layout of
  let pickedFile = null;

  // Source listings, each built the first time its file is shown.
  const listings = new Map();
  function listing(file) {
    if (!listings.has(file)) {
      const lines = trace.files[file];
      const list = el("ol", { class: "code", hidden: true }, lines.map((line, i) => {
        const indent = line.length - line.trimStart().length;
        return el("li", {}, el("span", { class: "number" }, String(i + 1)),
          code(line.trimStart(), { style: `--indent: ${indent}ch` }));
      }));
      listings.set(file, list);
      $("source").append(list);
    }
    return listings.get(file);
  }
  const fileButtons = new Map();
  for (const file of Object.keys(trace.files)) {
    const b = button({ "aria-pressed": "false" }, file.replace(/^.*\//, ""));
    b.addEventListener("click", () => { pickedFile = file; drawSource(); });
    fileButtons.set(file, b);
    $("files").append(b);
  }
  $("files").hidden = fileButtons.size < 2;

  let marked = [];
  function drawSource() {
    const [file, line] = steps[current].at;
    const ran = current > 0 ? steps[current - 1].at : null;
    const showing = pickedFile || file;
    for (const node of marked) {
      node.classList.remove("next", "ran");
      node.removeAttribute("aria-current");
    }
    marked = [];
    for (const [name, list] of listings) list.hidden = name !== showing;
    const list = listing(showing);
    list.hidden = false;
    for (const [name, b] of fileButtons) b.setAttribute("aria-pressed", String(name === showing));
    $("source-file").textContent = showing;
    if (ran && ran[0] === showing && list.children[ran[1] - 1]) {
      const node = list.children[ran[1] - 1];
      node.classList.add("ran");
      marked.push(node);
    }
    $("ran-elsewhere").textContent = ran && ran[0] !== showing ? ` (line ${ran[1]} of ${ran[0]})` : "";
    if (showing === file) {
      const node = list.children[line - 1];
      node.classList.add("next");
      node.setAttribute("aria-current", "step");
      marked.push(node);
    }
  }

  // Last in a draw, so that the page is laid out once: the line that runs
  // next is brought into view if it is not.
  function scrollSource() {
    const node = $("source").querySelector(".next");
    if (!node) return;
    const box = $("source");
    if (node.offsetTop < box.scrollTop || node.offsetTop + node.offsetHeight > box.scrollTop + box.clientHeight) {
      box.scrollTop = node.offsetTop - box.clientHeight / 2;
    }
  }

  function drawEvent(state) {
    const event = steps[current].event;
    $("event").replaceChildren(el("span", { class: "kind" }, event.kind), " ", ...eventWords(event, state).flat(Infinity),
      event.compiler ? el("span", { class: "tag" }, " (called by the compiler)") : "");
    $("event-note").textContent = eventNotes[event.kind] || "";
    const last = current === steps.length - 1;
    $("end").hidden = !last;
    $("end").textContent = last ? endText(trace.end) : "";
    $("stderr").hidden = !(last && trace.end?.stderr);
    $("stderr").lastChild.textContent = last ? trace.end?.stderr ?? "" : "";
  }

  // A value, with what it was where it changed.
  function valueCell(value, before, objects, attributes = {}) {
    const changed = before !== undefined && !same(value, before);
    const node = el("span", { class: `value${changed ? " changed" : ""}`, ...attributes });
    if (value?.ref !== undefined && objects[value.ref]) node.append(pick(value.ref, valueText(value, objects)));
    else if (value?.unread) node.append(el("span", { class: "quiet" }, String(value.text ?? "unread")));
    else node.append(code(valueText(value, objects)));
    if (changed) node.append(el("span", { class: "was" }, before === null ? "new" : `was ${valueText(before, objects)}`));
    return node;
  }

  // A link to an object: picking it shows its layout.
  const pick = (id, label) => button({ class: "link", "data-object": id }, code(label));

  // The class whose constructor or destructor a frame runs, or null: a
  // base's works on that part of the object alone.
  function builds(fn) {
    const match = /^(?:.*::)?(\w+)::~?(\w+)\(/.exec(fn || "");
    return match && match[1] === match[2] ? match[1] : null;
  }

  // Frames are kept by their depth from the outermost: a frame is made
  // again only where another call is at that depth, and within it only the
  // line and the locals that differ are drawn again.
  const frames = []; // {node, at, locals, rows: [{key, node}]}, outermost first
  function frameNode(frame, objects) {
    const object = objects[frame.this];
    const part = builds(frame.function);
    const at = el("span", { class: "at" });
    const locals = el("ul", { class: "locals", "aria-label": `locals of ${frame.function}` });
    const node = el("li", {}, code(frame.function, { class: "function" }),
      frame.compiler ? el("span", { class: "tag" }, ", written by the compiler, as the class declares none") : null,
      object ? el("span", { class: "on" }, " on ", part && part !== object.type ? `the ${part} part of ` : "",
        pick(frame.this, object.name)) : null, at, locals);
    return { key: frameKey(frame, objects), node, at, locals, rows: [] };
  }
  const frameKey = (frame, objects) => [frame.function, frame.this, frame.compiler, objects[frame.this]?.name].join("\n");

  function drawStack(state, before) {
    const stack = state.stack;
    const old = before?.stack || [];
    while (frames.length > stack.length) frames.pop().node.remove();
    for (let depth = 0; depth < stack.length; depth++) {
      const frame = stack[stack.length - 1 - depth];
      const then = old[old.length - 1 - depth];
      const was = before && then && then.function === frame.function ? then : null;
      let drawn = frames[depth];
      if (!drawn || drawn.key !== frameKey(frame, state.objects)) {
        const fresh = frameNode(frame, state.objects);
        if (drawn) drawn.node.replaceWith(fresh.node);
        else $("stack").prepend(fresh.node);
        drawn = frames[depth] = fresh;
      }
      drawn.node.classList.toggle("top", depth === stack.length - 1);
      const at = Array.isArray(frame.at) ? ` line ${frame.at[1]} of ${frame.at[0]}` : "";
      if (drawn.at.textContent !== at) drawn.at.textContent = at;
      const locals = frame.locals || [];
      while (drawn.rows.length > locals.length) drawn.rows.pop().node.remove();
      locals.forEach((local, k) => {
        const prior = was ? was.locals?.find((l) => l.name === local.name) ?? null : undefined;
        const priorValue = prior === undefined ? undefined : prior?.value ?? null;
        const key = JSON.stringify([local.name, local.param, local.type, local.value, valueText(local.value, state.objects),
          priorValue !== undefined && !same(priorValue, local.value) ? priorValue : 0]);
        if (drawn.rows[k]?.key === key) return;
        const node = el("li", {}, code(local.name, { class: "name" }), local.param ? el("span", { class: "quiet" }, " (parameter)") : null,
          " ", code(local.type || local.value?.type || "", { class: "type" }), " ", valueCell(local.value, priorValue, state.objects));
        if (drawn.rows[k]) drawn.rows[k].node.replaceWith(node);
        else drawn.locals.append(node);
        drawn.rows[k] = { key, node };
      });
      drawn.locals.hidden = locals.length === 0;
    }
    $("stack-none").hidden = stack.length > 0;
  }

  function dynamicText(object) {
    const type = types[object.type];
    if (type ? !type.dynamic : object.dynamic === undefined) {
      return [code(object.type), " has no vtable pointer, so there is no dynamic type to read."];
    }
    if (object.dynamic === null || object.dynamic === undefined) return ["dynamic type: none yet, its vtable pointer is not set"];
    return ["dynamic type: ", code(object.dynamic), " (read from its vtable pointer)"];
  }

  // `then` is the object at the step the learner came from, where it
  // differs, or null where it did not exist yet.
  function objectCard(id, object, then, focused, objects) {
    const busy = object.state === "being built" || object.state === "being destroyed";
    const stateChanged = then && stateText(then) !== stateText(object);
    const card = el("div", { class: `object${busy ? " busy" : ""}${object.state === "gone" ? " gone" : ""}${focused ? " focused" : ""}`,
      "data-object-card": id },
      el("h3", {}, code(object.name), " ", el("span", { class: "type" }, code(object.type)),
        " ", el("span", { class: "where" }, whereText(object, objects))),
      el("p", { class: "state-line" }, el("span", { class: `state${stateChanged || then === null ? " changed" : ""}` }, stateText(object),
        stateChanged ? el("span", { class: "was" }, `was ${stateText(then)}`) : null,
        then === null ? el("span", { class: "was" }, "new") : null)),
      el("p", { class: `dynamic${then && !same(then.dynamic, object.dynamic) ? " changed" : ""}` }, dynamicText(object)));
    const members = object.members || [];
    if (members.length) {
      card.append(el("ul", { class: "members", "aria-label": `members of ${object.name}` }, members.map((member, k) => {
        const prior = then?.members?.find((m) => m.name === member.name && m.of === member.of) || then?.members?.[k];
        const stateMoved = prior && prior.state !== member.state;
        return el("li", {}, el("span", { class: "member" }, code(member.name, { class: "name" }),
          member.of && member.of !== object.type ? el("span", { class: "part" }, ` of ${member.of}`) : null),
        " ", code(member.type || "", { class: "type" }), " ",
        el("span", { class: `state${stateMoved ? " changed" : ""}` }, member.state,
          stateMoved ? el("span", { class: "was" }, `was ${prior.state}`) : null),
        // Only a member that is alive has a value to read.
        member.state === "alive" ? [" ", valueCell(member.value, prior && prior.state === "alive" ? prior.value : undefined, objects)] : null);
      })));
    }
    card.append(button({ class: "show-layout", "data-object": id, "aria-pressed": String(focused) },
      focused ? "Its layout is shown" : "Show its layout"));
    return card;
  }
  const cards = new Map(); // id -> {object, then, focused, node}
  function drawObjects(state, before) {
    const box = $("objects");
    const focus = focusOf(state);
    const ids = Object.keys(state.objects);
    let at = box.firstChild;
    for (const id of ids) {
      const object = state.objects[id];
      const then = before ? before.objects[id] : undefined;
      const marks = before && (!then || !same(then, object));
      const cached = cards.get(id);
      let node = cached?.node;
      if (!cached || cached.focused !== (id === focus) || cached.marks || marks ||
        (cached.object !== object && !same(cached.object, object))) {
        node = objectCard(id, object, marks ? then ?? null : undefined, id === focus, state.objects);
        if (cached) {
          cached.node.replaceWith(node);
          if (at === cached.node) at = node;
        }
        cards.set(id, { object, focused: id === focus, marks, node });
      }
      if (node !== at) box.insertBefore(node, at);
      at = node.nextSibling;
    }
    for (const [id, cached] of cards) {
      if (!(id in state.objects)) {
        cached.node.remove();
        cards.delete(id);
      }
    }
    $("objects-pane").querySelector("h2").textContent = ids.length ? "Objects" : "Objects: none yet";
  }

  // The object in focus: the one the learner picked, else the one the
  // current call runs on, else the newest that is not gone, else the newest.
  function focusOf(state) {
    if (picked && state.objects[picked]) return picked;
    if (state.stack[0]?.this && state.objects[state.stack[0].this]) return state.stack[0].this;
    const ids = Object.keys(state.objects);
    return ids.filter((id) => state.objects[id].state !== "gone").pop() ?? ids.pop() ?? null;
  }

  const bytes = (n) => `${n} ${n === 1 ? "byte" : "bytes"}`;

  // Where a base part's own bytes end when the derived class puts an entry
  // in the base's tail padding (before the base's sizeof ends), else null:
  // the base part then takes only the bytes up to its last own entry's end.
  function reusedFrom(base, after) {
    const own = types[base.type]?.layout;
    if (!own) return null;
    const end = base.offset + Math.max(0, ...own.filter((e) => e.kind !== "padding").map((e) => e.offset + e.size));
    const inside = after.some((e) => e.kind !== "padding" && e.offset >= end && e.offset < base.offset + base.size);
    return inside ? end : null;
  }

  let layoutKey = null;
  function drawLayout(state) {
    const id = focusOf(state);
    const object = state.objects[id];
    const key = JSON.stringify([id, object?.type, object?.dynamic, object?.name, picked === id]);
    if (key === layoutKey) return;
    layoutKey = key;
    const box = $("layout");
    if (!object) {
      $("layout-of").textContent = "";
      box.replaceChildren(el("p", { class: "quiet" }, "No object of the program's classes yet."));
      return;
    }
    $("layout-of").replaceChildren(" of ", code(object.name));
    const type = types[object.type];
    const follow = picked === id ? button({ id: "follow" }, "Follow the current call instead") : null;
    if (!type) {
      box.replaceChildren(el("p", { class: "quiet" }, "This trace holds no layout of ", code(object.type), "."), follow || "");
      return;
    }
    const size = type.size;
    const scale = (n) => `${(100 * n / size).toFixed(3)}%`;
    const layout = type.layout || [];
    let depth = 0;
    let baseEnd = [];
    const rows = layout.map((entry, index) => {
      while (baseEnd.length && entry.offset >= baseEnd[baseEnd.length - 1]) baseEnd.pop();
      depth = baseEnd.length;
      const reused = entry.kind === "base" ? reusedFrom(entry, layout.slice(index + 1)) : null;
      const shown = reused === null ? entry : { ...entry, size: reused - entry.offset };
      if (entry.kind === "base") baseEnd.push(shown.offset + shown.size);
      const range = shown.size > 0 ? `${shown.offset}–${shown.offset + shown.size - 1}` : `${shown.offset}`;
      let label;
      if (entry.kind === "base") {
        label = ["the ", code(entry.type), " part", reused === null ? null : el("span", { class: "quiet" },
          `: its sizeof is ${bytes(entry.size)}, and its tail padding, from byte ${reused}, is reused`)];
      }
      else if (entry.kind === "vptr") {
        const table = object.dynamic ? vtables[object.dynamic] : null;
        label = ["vtable pointer", entry.of ? [" of the ", code(entry.of), " part"] : null,
          object.dynamic ? [", pointing at the vtable of ", code(object.dynamic)] : ", not set yet",
          table ? el("ol", { class: "slots", start: "0", "aria-label": `slots of the vtable of ${object.dynamic}` },
            table.map((slot) => el("li", {}, code(slot)))) : null];
      } else if (entry.kind === "padding") label = ["padding, unused"];
      else label = [code(entry.name), entry.of && entry.of !== object.type ? el("span", { class: "part" }, ` of ${entry.of}`) : null,
        " ", code(entry.type || "", { class: "type" })];
      return el("li", { class: `box ${entry.kind}` },
        el("span", { class: "bar", "aria-hidden": "true" },
          el("span", { style: `left: ${scale(shown.offset)}; width: ${scale(shown.size)}` })),
        el("div", { style: `--depth: ${depth}` },
          el("span", { class: "offsets" }, `bytes ${range}`, el("span", { class: "quiet" }, ` (${shown.size})`)), " ", label));
    });
    box.replaceChildren(
      el("p", {}, code(object.type), ` is ${bytes(size)}`, type.dynamic ? "." : ", with no vtable pointer: no dynamic type to read."),
      el("ol", { class: "layout", "aria-label": `layout of ${object.type}, by offset` }, rows),
      ...(type.overlaps || []).map((words) => el("p", { class: "overlap" }, el("strong", {}, "Tail padding reused: "), words)),
      follow || "");
  }

  function drawStatics(state, before) {
    const names = Object.keys(state.statics);
    $("statics-pane").hidden = names.length === 0;
    $("statics").replaceChildren(...names.map((name) => el("div", {}, el("dt", {}, code(name)),
      el("dd", {}, valueCell(state.statics[name], before ? before.statics[name] ?? null : undefined, state.objects)))));
  }

  // Output lines the learner may see: in predict mode, only up to the first
  // line not yet answered.
  function visible(index) {
    const count = lineCount[index];
    if (!predicting) return { count, asking: null };
    let open = 0;
    while (open < count && answered.has(open)) open++;
    return open < count ? { count: open, asking: open } : { count, asking: null };
  }

  // Rows are made once and kept; a step rewrites only the lines from the
  // one where its output and the shown output part.
  const outputRows = [];
  let drawnEnd = 0;
  let printedMarks = [];
  function visibleEnd(count, end) {
    return count < lineStart.length ? Math.min(end, lineStart[count]) : end;
  }
  function drawOutput(fromIndex) {
    const { count, asking } = visible(current);
    const end = visibleEnd(count, outputEnd[current]);
    const list = $("output");
    while (outputRows.length > count) outputRows.pop().remove();
    for (let n = Math.max(0, linesOut(Math.min(drawnEnd, end)) - 1); n < count; n++) {
      let row = outputRows[n];
      if (!row) {
        const note = noteOf.get(n + 1);
        row = el("li", {}, el("code", { class: "text" }), note ? el("span", { class: "note" }, withCode(note.note)) : null);
        outputRows.push(row);
        list.append(row);
      }
      const words = lineText(n, end);
      if (row.firstChild.textContent !== words) row.firstChild.textContent = words;
      row.firstChild.classList.toggle("empty", words === "");
    }
    drawnEnd = end;
    // The lines printed since the step the learner came from.
    for (const row of printedMarks) row.classList.remove("printed");
    printedMarks = [];
    const since = fromIndex !== null && fromIndex < current ? outputEnd[fromIndex] : end;
    for (let n = since < end ? linesOut(since + 1) - 1 : count; n < count; n++) {
      outputRows[n].classList.add("printed");
      printedMarks.push(outputRows[n]);
    }
    const withheld = lineCount[current] - count;
    $("output-status").textContent = lineCount[current] === 0 ? "Nothing printed yet."
      : withheld > 0 ? `${count} of ${lineCount[current]} lines shown: say the next one before you see it.` : "";
    $("predict").hidden = asking === null;
    if (asking !== null) $("predict-label").textContent = `What does line ${asking + 1} say?`;
    $("verdict").textContent = verdict || "";
  }

  // What a screen reader says after a move: the step, the line that runs
  // next, what was printed and what changed.
  function announce(state, before, fromIndex) {
    const [file, line] = steps[current].at;
    const parts = [`Step ${current + 1} of ${steps.length}.`, eventText(steps[current].event, state),
      `Next: line ${line} of ${file}: ${trace.files[file][line - 1].trim()}`];
    if (fromIndex !== null && fromIndex < current) {
      const printed = text.slice(outputEnd[fromIndex], visibleEnd(visible(current).count, outputEnd[current]));
      if (printed) parts.push(el("span", { "data-said": "printed" }, `Printed: ${printed.trim() || "an empty line"}.`));
    }
    const changes = [];
    if (before) {
      for (const [id, object] of Object.entries(state.objects)) {
        const then = before.objects[id];
        if (!then) changes.push(`${object.name} appears, ${stateText(object)}`);
        else if (then !== object) {
          if (stateText(then) !== stateText(object)) changes.push(`${object.name} ${stateText(object)}`);
          for (const member of object.members || []) {
            const prior = then.members?.find((m) => m.name === member.name && m.of === member.of);
            if (prior && prior.state === "alive" && member.state === "alive" && !same(prior.value, member.value)) {
              changes.push(`${object.name}.${member.name} is ${valueText(member.value, state.objects)}`);
            }
          }
        }
      }
      for (const [name, value] of Object.entries(state.statics)) {
        if (!same(value, before.statics[name])) changes.push(`${name} is ${valueText(value, state.objects)}`);
      }
    }
    if (changes.length) parts.push(`Changed: ${changes.slice(0, 6).join("; ")}${changes.length > 6 ? "; and more" : ""}.`);
    if (current === steps.length - 1) parts.push(endText(trace.end));
    $("announce").replaceChildren(...parts.flatMap((part) => [part, " "]));
  }

  // A button that has just disabled itself would drop the keyboard's focus
  // to the page; it goes to the control that goes the other way.
  const partner = {};
  for (const [one, other] of [["first", "last"], ["back", "forward"], ["previous-line", "next-line"]]) {
    partner[one] = other;
    partner[other] = one;
  }

  let drawnOnce = false;
  let cameFrom = null; // {index, state} of the step the learner came from
  function draw({ quiet = false } = {}) {
    const moved = shown !== null && shown.index !== current;
    const state = moved || !shown ? stateAt(current, shown) : shown.state;
    if (moved) cameFrom = shown;
    else if (!shown) cameFrom = null;
    const before = cameFrom ? cameFrom.state : null;
    const fromIndex = cameFrom ? cameFrom.index : null;
    drawSource();
    drawEvent(state);
    drawStack(state, before);
    drawObjects(state, before);
    drawLayout(state);
    drawStatics(state, before);
    drawOutput(fromIndex);
    if (!quiet) announce(state, before, fromIndex);
    shown = { index: current, state };
    $("position").textContent = `Step ${current + 1} of ${steps.length}`;
    $("first").disabled = $("back").disabled = current === 0;
    $("last").disabled = $("forward").disabled = current === steps.length - 1;
    $("previous-line").disabled = !(lineStep[0] < current);
    $("next-line").disabled = !(lineStep[lineStep.length - 1] > current);
    const focused = document.activeElement;
    if (focused && focused.disabled && partner[focused.id]) $(partner[focused.id]).focus();
    scrollSource();
    if (!drawnOnce) {
      performance.mark("explorer-drawn");
      idle(addCheckpointsWhileIdle);
    }
    drawnOnce = true;
  }

  function safely(work) {
    try {
      work();
    } catch (error) {
      console.error(error);
      fail(`Step ${current + 1} of the recorded trace of ${program} cannot be drawn: ${String(error.message).replace(/\.$/, "")}. ` +
        "Record the trace again; if that does not mend it, the page has a fault.");
    }
  }

  function go(index) {
    const target = Math.min(Math.max(index, 0), steps.length - 1);
    verdict = null;
    pickedFile = null;
    current = target;
    followHash();
    safely(draw);
  }

  // The address follows the step once the learner pauses: writing it
  // costs more than drawing a step.
  let hashTimer = null;
  function followHash() {
    clearTimeout(hashTimer);
    hashTimer = setTimeout(() => history.replaceState(null, "", `#step=${current + 1}`), 100);
  }

  function fromHash(hash = location.hash) {
    const match = /^#step=(.*)$/.exec(hash);
    const number = match && match[1].trim() !== "" ? Math.round(Number(match[1])) : NaN;
    if (Number.isNaN(number)) return 0;
    return Math.min(Math.max(number, 1), steps.length) - 1;
  }

  function nextLine() {
    const found = lineStep.find((s) => s > current);
    go(found === undefined ? steps.length - 1 : found);
  }
  function previousLine() {
    let found = 0;
    for (const s of lineStep) if (s < current) found = s;
    go(found);
  }

  $("first").addEventListener("click", () => go(0));
  $("back").addEventListener("click", () => go(current - 1));
  $("forward").addEventListener("click", () => go(current + 1));
  $("last").addEventListener("click", () => go(steps.length - 1));
  $("next-line").addEventListener("click", nextLine);
  $("previous-line").addEventListener("click", previousLine);
  const mode = $("predict-mode");
  mode.addEventListener("change", () => {
    predicting = mode.checked;
    verdict = null;
    safely(() => draw({ quiet: true }));
  });
  // After the browser's Back the box may come back ticked, or the whole
  // page from the cache: the mode follows the box, whichever it is.
  window.addEventListener("pageshow", () => {
    if (predicting !== mode.checked) mode.dispatchEvent(new Event("change"));
  });
  root.addEventListener("click", (event) => {
    const target = event.target.closest("[data-object], #follow");
    if (!target) return;
    picked = target.id === "follow" ? null : target.dataset.object;
    safely(() => draw({ quiet: true }));
    if (target.id !== "follow") $("layout-pane").scrollIntoView({ block: "nearest" });
  });
  $("predict").addEventListener("submit", (event) => {
    event.preventDefault();
    const { asking } = visible(current);
    if (asking === null) return;
    const expected = lineText(asking);
    answered.add(asking);
    verdict = plain($("guess").value) === plain(expected)
      ? `Right: line ${asking + 1} is what you said.`
      : `Not quite: line ${asking + 1} is ${expected === "" ? "an empty line" : `"${expected}"`}.`;
    $("guess").value = "";
    safely(() => draw({ quiet: true }));
    // The field goes once nothing more is asked; focus goes to the verdict
    // rather than to the top of the page.
    $(visible(current).asking !== null ? "guess" : "verdict").focus();
  });

  // An answer is judged on its text, not on the blanks around it or on the
  // curly quotes a phone's keyboard puts for ' and ".
  function plain(line) {
    return line.trim().replace(/[\u2018\u2019]/g, "'").replace(/[\u201c\u201d]/g, '"');
  }

  // The keys step the page, except where they already mean something: in a
  // field, and in the source pane, which they scroll.
  const keys = { ArrowLeft: () => go(current - 1), ArrowRight: () => go(current + 1),
    ArrowUp: previousLine, ArrowDown: nextLine, Home: () => go(0), End: () => go(steps.length - 1) };
  document.addEventListener("keydown", (event) => {
    const target = event.target;
    const own = target instanceof Element && (target.closest("input, textarea, select, form, .scroll") !== null);
    if (own || event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey || !keys[event.key]) return;
    event.preventDefault();
    keys[event.key]();
  });
  // The address the learner went to, not the one the page may have
  // written since.
  window.addEventListener("hashchange", (event) => {
    const wanted = fromHash(new URL(event.newURL).hash);
    if (wanted !== current) go(wanted);
  });

  predicting = mode.checked;
  current = fromHash();
  history.replaceState(null, "", `#step=${current + 1}`);
  safely(() => draw({ quiet: true }));
})();
