// Draws one recorded step of a program: its source with the line that ran
// and the line that runs next, a picture of its memory (the frames on one
// side, the heap on the other, statics apart, an arrow from each pointer
// and reference to what it points at), a card for each object with its
// detail, the layout of the object in focus and the output so far. The
// trace (TRACE.md) and the notes, where a program has them, come from JSON
// data elements inside the page, which explorer/inline.sh writes; replay.js,
// inlined before this script, rebuilds each step's state from the changes.
// The page shows only what the trace says: it works out no fact of the
// program. Everything from the trace reaches the page as text, never as markup.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const root = $("explorer");
  const svgNS = "http://www.w3.org/2000/svg";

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
    if (trace.format !== 4) return `it is in format ${JSON.stringify(trace.format)}, and this page reads format 4`;
    if (!Array.isArray(trace.steps) || trace.steps.length === 0) return "it has no steps";
    if (!trace.files || typeof trace.files !== "object") return "it has no source files";
    for (const [file, lines] of Object.entries(trace.files)) {
      if (!Array.isArray(lines) || !lines.every((line) => typeof line === "string")) return `its file ${file} is not a list of lines`;
    }
    // A plain loop: this runs over every step before the first is drawn.
    const steps = trace.steps;
    for (let i = 0; i < steps.length; i++) {
      const step = steps[i];
      const where = `step ${i + 1}`;
      if (!step || typeof step !== "object" || !Array.isArray(step.at)) return `${where} says no line`;
      const lines = trace.files[step.at[0]];
      if (!Array.isArray(lines)) return `${where} is in ${step.at[0]}, a file the trace does not hold`;
      const line = step.at[1];
      if (!Number.isInteger(line) || line < 1 || line > lines.length) {
        return `${where} is at line ${line} of ${step.at[0]}, which has ${lines.length} lines`;
      }
      if (!step.event || typeof step.event.kind !== "string") return `${where} says no event`;
      const ops = step.ops ?? [];
      if (!Array.isArray(ops) || !ops.every((op) => Array.isArray(op) && typeof op[0] === "string")) return `${where} has a change that is not an op`;
      if (step.out !== undefined && typeof step.out !== "string") return `${where}'s output is not text`;
    }
    return null;
  }

  performance.mark("explorer-start");
  // A data element's JSON, or why it cannot be read.
  function data(id) {
    const node = $(id);
    if (!node) return { value: undefined };
    try {
      return { value: JSON.parse(node.textContent) };
    } catch (error) {
      return { why: `its JSON does not parse: ${String(error.message).replace(/\.$/, "")}` };
    }
  }
  const read = data("explorer-trace");
  const trace = read.value;
  const notes = data("explorer-notes").value;
  const program = trace?.program || "the program";
  const why = read.why || problem(trace) || (typeof ExplorerReplay === "undefined" ? "the page lacks its replay script" : null);
  if (why) {
    fail(`The recorded trace of ${program} cannot be read (${why}), so there is nothing to step ` +
      "through. Write the page again with explorer/show, or for a shipped program as the README says.");
    return;
  }
  document.title = `${trace.program}, step by step`;
  for (const node of document.querySelectorAll("[data-program-name]")) node.textContent = trace.program;

  const steps = trace.steps;
  const types = trace.types || {};
  const vtables = trace.vtables || {};
  const classes = trace.classes || {};
  const noteOf = new Map((notes?.lines || []).map((row) => [row.line, row]));
  const replay = new ExplorerReplay.Replay(trace);

  // The output so far at step i is text.slice(0, outputEnd[i]); line n
  // (from 0) starts at lineStart[n].
  const { text, ends: outputEnd } = ExplorerReplay.output(trace);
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

  const busy = (state) => state === "being built" || state === "being destroyed";
  // "being built as Savable": whose constructor or destructor runs.
  const stateText = (object) => (object.as && busy(object.state) ? `${object.state} as ${object.as}` : String(object.state));

  // An object under the name the recorder gives it: the path a learner
  // would write ("doc.title", "*head->next", "the Savable part of doc").
  // Two objects of one name in different frames are told apart by their
  // frame: a local by the frame it is in, an object reached from a local
  // by the frame it is reached from (its "via"). `shared` holds the names
  // two objects shown at this step have.
  let shared = new Set();
  let framesNow = {};
  function labelText(id, objects) {
    const object = objects[id];
    if (!object) return "an object the trace does not hold";
    if (!shared.has(object.name)) return String(object.name);
    if (object.where === "stack" && framesNow[object.frame]) return `${object.name} (in ${framesNow[object.frame].function})`;
    if (object.via && framesNow[object.via]) return `${object.name} (from ${framesNow[object.via].function})`;
    return String(object.name);
  }
  const label = (id, objects) => code(labelText(id, objects));

  function whereText(object, state) {
    switch (object.where) {
      case "stack": return state.frames[object.frame] ? `on the stack, in ${state.frames[object.frame].function}` : "on the stack";
      case "heap": return object.count !== undefined ? `on the heap, an array of ${object.count}` : "on the heap";
      case "static": return "static";
      case "temporary": return object.line ? `a temporary of line ${object.line}` : "a temporary";
      case "part": {
        const whole = labelText(object.parent, state.objects);
        if (object.role === "base") return `a base part of ${whole}`;
        if (object.role === "element") return `element ${object.key} of ${whole}`;
        return `a member of ${whole}`;
      }
      default: return String(object.where ?? "");
    }
  }

  // A container's size and capacity, as its pretty-printer gives them.
  const sizedText = (value) => (value.size !== undefined
    ? ` (size ${value.size}${value.capacity !== undefined ? `, capacity ${value.capacity}` : ""})` : "");

  function valueText(value, objects) {
    if (!value || typeof value !== "object") return "";
    const owners = value.owners ? ` (${value.owners})` : "";
    if (value.null) return `null${owners}`;
    if (value.ref !== undefined) {
      const target = objects[value.ref];
      if (target?.state === "gone") return `→ ${labelText(value.ref, objects)}, which is gone${owners}`;
      return `→ ${labelText(value.ref, objects)}${owners}`;
    }
    const sized = sizedText(value);
    if (Array.isArray(value.items)) return `[${value.items.map((item) => valueText(item, objects)).join(", ")}]${sized}`;
    if (Array.isArray(value.entries)) {
      return `{${value.entries.map(([key, item]) => `${valueText(key, objects)} → ${valueText(item, objects)}`).join(", ")}}${sized}`;
    }
    if (value.string) return JSON.stringify(value.text);
    return String(value.text ?? "");
  }
  // A value as text pieces, each pointer among them apart, {text, ref}, so
  // that an arrow can start at each: a vector of pointers has one per item.
  function pieces(value, objects, out = []) {
    const text = (t) => (typeof out[out.length - 1] === "string" ? (out[out.length - 1] += t) : out.push(t));
    if (value?.ref !== undefined) out.push({ text: valueText(value, objects), ref: value.ref });
    else if (Array.isArray(value?.items) || Array.isArray(value?.entries)) {
      const open = Array.isArray(value.items) ? "[" : "{";
      text(open);
      (value.items || value.entries).forEach((item, i) => {
        if (i) text(", ");
        if (Array.isArray(value.items)) pieces(item, objects, out);
        else {
          pieces(item[0], objects, out);
          text(" → ");
          pieces(item[1], objects, out);
        }
      });
      text(`${Array.isArray(value.items) ? "]" : "}"}${sizedText(value)}`);
    } else text(valueText(value, objects));
    return out;
  }
  const quietValue = (value) => value && (value.unread || value.nowhere);

  const minus = (n) => (n < 0 ? `−${-n}` : `+${n}`);
  // A vtable slot as words: the function it holds, what kind of
  // destructor a destructor's slot holds, where the entry first adjusts
  // `this`, and why a slot holds no function it can call.
  function slotWords(slot) {
    const destructor = slot.destructor === "deleting" ? "the deleting destructor, which also frees the object"
      : slot.destructor ? "the complete object destructor" : null;
    const what = [slot.function ? code(slot.function) : "no function", destructor ? `, ${destructor}` : ""];
    if (slot.empty) return [what, `: an empty slot${slot.why ? `, as the class is ${slot.why === "pure virtual" ? "abstract and the function pure virtual" : slot.why}` : ""}`];
    return slot.adjust ? ["adjusts ", code("this"), ` by ${minus(slot.adjust)}, then `, what] : what;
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
    "vptr-set": "The compiler sets each vtable pointer once the bases are built, in each constructor and in " +
      "each destructor before its body: from here a virtual call on this part runs the version of the class its vtable belongs to.",
    "destroy-member": "After the destructor's body, the members are destroyed in reverse order of declaration: " +
      "a member built later may use one built earlier, so it goes first.",
    "destroy-base": "The base parts are destroyed last, in reverse order, after the derived part's members: " +
      "the base was built first, and the derived part may have needed it until its own end.",
    "destroy-temporary": "A temporary lives until the end of the full expression that made it; there it is destroyed.",
    throw: "An exception is thrown: each call between here and the handler ends, and its objects are destroyed " +
      "in reverse order of building.",
    catch: "A handler caught the exception: the calls between the throw and here have ended, their objects destroyed.",
  };

  // What happened to reach a step, its names as code. An event's part is
  // a base's class or a member's Class::member.
  function eventWords(event, state) {
    const objects = state.objects;
    const whole = event.object && objects[event.object] ? event.object : null;
    const of = whole ? [" of ", label(whole, objects)] : [];
    const part = event.part === undefined ? null : code(event.part);
    const top = state.frames[state.stack[0]];
    const base = part ? ["The ", part, " part", of] : ["A base part", of];
    const member = part ? ["Member ", part, of] : ["A member", of];
    switch (event.kind) {
      case "line": return ["A line ran."];
      case "call": return ["A call began: ", code(top?.function ?? "a function"), "."];
      case "return": return [event.function ? ["The call of ", code(event.function)] : "A call", " returned",
        event.value ? [" the value ", code(valueText(event.value, objects))] : "", "."];
      case "build-base": return [base, " is built: its constructor runs."];
      case "build-member": return [member, " is built: its constructor runs."];
      case "destroy-member": return [member, " is destroyed: its destructor runs."];
      case "destroy-base": return [base, " is destroyed: its destructor runs."];
      case "vptr-set": {
        // The class whose vtable it now points at, which is the dynamic
        // type, not the object's or the part's own class.
        const table = vtables[event.vtable];
        const pointer = part ? [" of the ", part, " part", of] : of;
        return ["The vtable pointer", pointer, " is set: it points at the vtable of ", code(table?.class ?? "a class"),
          table && table.in && table.in !== table.class ? [" for its ", code(table.in), " part"] : "", "."];
      }
      case "destroy-temporary": return ["A temporary", of, " is destroyed."];
      case "throw": return ["An exception is thrown", event.type ? [": ", code(event.type)] : "",
        event.what ? [", ", JSON.stringify(event.what)] : "", "."];
      case "catch": return ["The handler ", code(`catch (${event.type ?? "..."})`), event.line ? ` on line ${event.line}` : "",
        " caught the exception", Array.isArray(event.left) && event.left.length ? [", after leaving ",
          event.left.map((fn, i) => [i ? ", " : "", code(fn)])] : "", "."];
      case "end": return ["The run ended."];
      default: return [`${event.kind}.`];
    }
  }
  const eventText = (event, state) => el("span", {}, eventWords(event, state)).textContent;

  // The recorder says in one sentence how the run ended.
  const endText = (end) => (typeof end?.message === "string" ? end.message : "The trace does not say how the program ended.");

  // ---- What a step shows, as plain data: each box is drawn again only
  // where its data differs from what the page shows.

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
    const names = new Map();
    for (const id of [...[...stack.values()].flat(), ...heap, ...loose]) names.set(objects[id].name, (names.get(objects[id].name) || 0) + 1);
    shared = new Set([...names].filter(([, n]) => n > 1).map(([name]) => name));
    framesNow = state.frames;
    return { stack, statics, heap, loose };
  }

  // What a value points at: itself, or each item of a container.
  const refsIn = (value) => (value.ref !== undefined ? [value.ref]
    : [...(value.items || []), ...(value.entries || []).flat()].flatMap(refsIn));

  // The whole object a part belongs to.
  function regionOf(id, objects) {
    let at = id;
    for (let hops = 0; objects[at]?.where === "part" && objects[at].parent && hops < 64; hops++) at = objects[at].parent;
    return at;
  }

  // An object as rows: itself and each part, nested, with what changed
  // since `before` (the step the learner came from). The picture, the
  // cards and what is said share one reading of each object a draw.
  let rowsMade = new Map();
  function rows(id, state, before) {
    if (!rowsMade.has(id)) rowsMade.set(id, partRows(id, state, before, 0, []));
    return rowsMade.get(id);
  }
  function partRows(id, state, before, depth, out) {
    const object = state.objects[id];
    if (!object) return out;
    const then = before ? before.objects[id] : undefined;
    const row = { id, depth, label: depth === 0 ? String(object.name) : object.role === "base" ? `${object.key} part`
      : object.role === "element" ? `[${object.key}]` : String(object.key ?? object.name),
    type: object.type ?? "", state: stateText(object), param: object.param === true };
    // A value is read only from an object whose life has begun and not ended.
    if (object.value !== undefined && object.state !== "gone" && object.state !== "not yet built") {
      row.value = valueText(object.value, state.objects);
      row.quiet = Boolean(quietValue(object.value));
      if (object.value.ref !== undefined) row.ref = object.value.ref;
      row.pieces = pieces(object.value, state.objects);
    }
    if (before) {
      if (!then) row.was = "new";
      else {
        if (stateText(then) !== row.state) row.wasState = stateText(then);
        if (then.value !== undefined && row.value !== undefined && then.value !== object.value &&
          valueText(then.value, before.objects) !== row.value) row.wasValue = valueText(then.value, before.objects);
      }
    }
    out.push(row);
    for (const part of object.parts || []) partRows(part, state, before, depth + 1, out);
    return out;
  }

  // ---- The panes

  function button(attributes, ...children) {
    return el("button", { type: "button", ...attributes }, ...children);
  }
  // A step button: its full name for the ear and the wide screen, a symbol on a phone.
  function stepButton(id, text, symbol, key) {
    return button({ id, "aria-label": text, "aria-keyshortcuts": key, title: text },
      el("span", { class: "long", "aria-hidden": "true" }, text), el("span", { class: "short", "aria-hidden": "true" }, symbol));
  }

  const pane = (id, heading, ...children) =>
    el("section", { class: "pane", id: `${id}-pane`, "aria-labelledby": `${id}-heading` },
      el("h2", { id: `${id}-heading` }, heading), ...children);

  const input = typeof trace.input === "string" ? trace.input : null;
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
      el("p", { id: "input", class: "input" }, input === null ? "The trace does not say where the program's input came from."
        : input === "/dev/null" ? ["Standard input: ", code("/dev/null"), ", so the program read nothing."]
          : ["Standard input: the file ", code(input), "."]),
      el("p", { class: "keys" }, "Keys: ← and → step, ↑ and ↓ jump to the previous or next output line, Home and End " +
        "to the first and last step (not while the source or an answer has the focus).")),
    el("p", { id: "announce", class: "visually-hidden", "aria-live": "polite" }),
    el("div", { class: "panes" },
      el("div", { class: "column", id: "listing-column" },
        pane("event", "This step", el("p", { id: "event" }), el("p", { id: "event-note", class: "note" }),
          el("p", { id: "end", class: "end", hidden: true }),
          el("div", { id: "stderr", hidden: true }, el("p", {}, "What it wrote to standard error:"), el("pre", { class: "stderr" }))),
        pane("source", ["Source: ", el("code", { id: "source-file" })],
          el("div", { id: "files", class: "files", role: "group", "aria-label": "Files" }),
          el("p", { class: "legend" }, el("span", { class: "mark-next" }, "▶"), " runs next ",
            el("span", { class: "mark-ran" }, "▷"), " just ran", el("span", { id: "ran-elsewhere" })),
          el("div", { id: "source", class: "scroll", tabindex: "0", role: "region", "aria-label": "Source" }))),
      el("div", { class: "column" },
        pane("memory", "Memory",
          el("p", { class: "legend" }, "The calls on the stack, innermost first, beside the heap; an arrow goes from each pointer and " +
            "reference to what it points at."),
          el("div", { id: "memory", class: "memory" },
            el("div", { class: "side", id: "memory-stack" }, el("h3", {}, "Stack"), el("ol", { id: "frames", class: "frames" }),
              el("p", { id: "stack-none", class: "quiet", hidden: true }, "No call of the program's own code is running.")),
            el("div", { class: "side", id: "memory-heap" },
              el("h3", { id: "statics-heading" }, "Statics"), el("div", { id: "statics", class: "boxes" }),
              el("h3", {}, "Heap"), el("div", { id: "heap", class: "boxes" }),
              el("p", { id: "heap-none", class: "quiet" }, "Nothing on the heap.")),
            document.createElementNS(svgNS, "svg")))),
      el("div", { class: "column" },
        pane("output", "Output so far", el("p", { id: "output-status", class: "quiet" }), el("ol", { id: "output", class: "output" }),
          el("form", { id: "predict", hidden: true },
            el("label", { id: "predict-label", for: "guess" }),
            el("input", { type: "text", id: "guess", autocomplete: "off", spellcheck: "false" }),
            el("button", { type: "submit" }, "Check"),
            el("p", { class: "hint" }, "Leave it blank for an empty line.")),
          el("p", { id: "verdict", role: "status", tabindex: "-1" })),
        pane("objects", "Objects", el("div", { id: "objects" })),
        pane("classes", "About the classes", el("ul", { id: "classes" },
          Object.entries(classes).flatMap(([name, about]) => (about.facts || []).map((fact) =>
            el("li", { "data-class": name }, fact))))),
        pane("layout", ["Layout", el("span", { id: "layout-of" })], el("div", { id: "layout" })))));
  $("classes-pane").hidden = $("classes").children.length === 0;
  const arrows = $("memory").lastChild;
  arrows.setAttribute("class", "arrows");
  arrows.setAttribute("aria-hidden", "true");
  const head = (id) => `<marker id="${id}" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" markerHeight="7" ` +
    `orient="auto-start-reverse"><path d="M0,0L10,5L0,10z"/></marker>`;
  arrows.innerHTML = `<defs>${head("head")}${head("head-gone")}</defs>`;

  // ---- Drawing

  let current = -1;
  let shown = null; // {index, state} drawn now
  let predicting = false;
  const answered = new Set();
  let verdict = null;
  let picked = null; // the object the learner chose to see the layout of
  let pickedFile = null;

  // Makes the node `old` what `fresh` is, changing only the attributes and
  // texts that differ: a node that stays is not styled and laid out anew.
  function morph(old, fresh) {
    if (old.nodeType !== fresh.nodeType || old.nodeName !== fresh.nodeName) {
      old.replaceWith(fresh);
      return fresh;
    }
    if (old.nodeType !== Node.ELEMENT_NODE) {
      if (old.data !== fresh.data) old.data = fresh.data;
      return old;
    }
    for (const { name, value } of fresh.attributes) if (old.getAttribute(name) !== value) old.setAttribute(name, value);
    for (const { name } of [...old.attributes]) if (!fresh.hasAttribute(name)) old.removeAttribute(name);
    const before = [...old.childNodes];
    const after = [...fresh.childNodes];
    after.forEach((child, i) => (i < before.length ? morph(before[i], child) : old.append(child)));
    for (const child of before.slice(after.length)) child.remove();
    return old;
  }

  // Keeps a container's children as the items say, in order, making a
  // node again only where its item's key or signature changed.
  function reconcile(container, cache, items) {
    let at = container.firstChild;
    const keep = new Set();
    for (const { key, sig, make } of items) {
      keep.add(key);
      let entry = cache.get(key);
      if (!entry) {
        entry = { sig, node: make() };
        cache.set(key, entry);
      } else if (entry.sig !== sig) {
        const node = morph(entry.node, make());
        if (at === entry.node) at = node;
        entry.sig = sig;
        entry.node = node;
      }
      if (entry.node !== at) container.insertBefore(entry.node, at);
      at = entry.node.nextSibling;
    }
    for (const [key, entry] of cache) {
      if (!keep.has(key)) {
        entry.node.remove();
        cache.delete(key);
      }
    }
  }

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
    b.addEventListener("click", () => { pickedFile = file; drawSource(); scrollSource(); });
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
  // next and the line that ran are brought into view where they are not.
  function scrollSource() {
    const box = $("source");
    const next = box.querySelector(".next");
    const ran = box.querySelector(".ran");
    if (!next && !ran) return;
    const top = Math.min(...[next, ran].filter(Boolean).map((node) => node.offsetTop));
    const bottom = Math.max(...[next, ran].filter(Boolean).map((node) => node.offsetTop + node.offsetHeight));
    if (top < box.scrollTop || bottom > box.scrollTop + box.clientHeight) {
      box.scrollTop = bottom - top > box.clientHeight ? (next ?? ran).offsetTop - box.clientHeight / 2
        : (top + bottom) / 2 - box.clientHeight / 2;
    }
  }

  function drawEvent(state) {
    const event = steps[current].event;
    $("event").replaceChildren(el("span", { class: "kind" }, event.kind), " ", ...eventWords(event, state).flat(Infinity),
      event.compiler ? el("span", { class: "tag" }, " (code the compiler wrote)") : "");
    $("event-note").textContent = eventNotes[event.kind] || "";
    const last = current === steps.length - 1;
    $("end").hidden = !last;
    $("end").textContent = last ? endText(trace.end) : "";
    // Standard error apart from the output: what this step wrote to it, and
    // at the last step all the run wrote.
    const err = last ? trace.end?.stderr : steps[current].err;
    $("stderr").hidden = !err;
    $("stderr").firstChild.textContent = last ? "What it wrote to standard error:" : "What this step wrote to standard error:";
    $("stderr").lastChild.textContent = err ?? "";
  }

  // A link to an object: picking it shows its layout.
  const pick = (id, content) => button({ class: "link", "data-object": id }, content);

  // A box of the picture: an object and its parts, one row each.
  function box(id, state, before) {
    const list = rows(id, state, before);
    const object = state.objects[id];
    const gone = object.state === "gone";
    return { key: id, sig: JSON.stringify([list, gone]), make: () =>
      el("div", { class: `region${gone ? " gone" : ""}${busy(object.state) ? " busy" : ""}`, "data-box": id },
        list.map((row) => el("div", { class: `row${row.depth ? " part" : ""}`, "data-box": row.depth ? row.id : null,
          style: row.depth ? `--depth: ${row.depth}` : null },
        el("span", { class: "name" }, code(row.label)),
        row.depth === 0 && row.param ? el("span", { class: "param" }, " (parameter)") : null,
        " ", code(row.type, { class: "type" }),
        row.state !== "alive" ? el("span", { class: "state" }, ` ${row.state}`) : null,
        row.value !== undefined ? [" ", el("span", { class: `value${row.quiet ? " quiet" : ""}` },
          row.pieces.map((piece) => (typeof piece === "string" ? piece
            : el("span", { class: "cell", "data-from": row.id, "data-to": piece.ref }, piece.text))))] : null))) };
  }

  // A frame of the picture: its call, and its objects' boxes, each made
  // again only where it changed.
  function frameItem(frameId, ids, state, before) {
    const frame = state.frames[frameId];
    const on = frame.this && state.objects[frame.this] ? frame.this : null;
    const at = Array.isArray(frame.at) ? `line ${frame.at[1]} of ${frame.at[0]}` : "";
    const top = frameId === state.stack[0];
    const sig = JSON.stringify([frame.function, frame.compiler, on && labelText(on, state.objects), top]);
    const item = { key: frameId, sig, make: () => {
      const node = el("li", { class: `frame${top ? " top" : ""}`, "data-frame": frameId },
        el("p", { class: "call" }, code(frame.function, { class: "function" }),
          frame.compiler ? el("span", { class: "tag" }, ", written by the compiler") : null,
          on ? el("span", { class: "on" }, " on ", pick(on, label(on, state.objects))) : null),
        el("span", { class: "at" }), el("div", { class: "locals" }));
      node.boxes = new Map();
      return node;
    } };
    // After reconcile has made or kept the frame's node.
    item.fill = (node) => {
      const line = node.querySelector(":scope > .at");
      if (line.textContent !== at) line.textContent = at;
      reconcile(node.lastChild, node.boxes, ids.map((id) => box(id, state, before)));
    };
    return item;
  }

  const frameCache = new Map();
  const staticCache = new Map();
  const heapCache = new Map();
  function drawMemory(state, before, seen) {
    const items = state.stack.map((id) => frameItem(id, seen.stack.get(id), state, before));
    reconcile($("frames"), frameCache, items);
    for (const item of items) item.fill(frameCache.get(item.key).node);
    $("stack-none").hidden = state.stack.length > 0;
    reconcile($("statics"), staticCache, seen.statics.map((id) => box(id, state, before)));
    $("statics-heading").hidden = seen.statics.length === 0;
    reconcile($("heap"), heapCache, [...seen.heap, ...seen.loose].map((id) => box(id, state, before)));
    $("heap-none").hidden = seen.heap.length + seen.loose.length > 0;
  }

  // The arrows, from the positions the boxes have now: each from the
  // value of a pointer to the box of what it points at.
  let arrowsKey = null;
  function drawArrows(state) {
    const picture = $("memory");
    const frame = picture.getBoundingClientRect();
    const paths = [];
    const keys = [];
    for (const cell of picture.querySelectorAll(".cell[data-from]")) {
      const from = cell.dataset.from;
      const to = cell.dataset.to;
      const target = picture.querySelector(`[data-box="${to}"]`);
      if (!target) continue;
      const a = cell.getBoundingClientRect();
      const b = target.getBoundingClientRect();
      const sx = a.right - frame.left + 2;
      const sy = a.top + a.height / 2 - frame.top;
      // Into the target's left edge where it lies to the right, else
      // round to its right edge.
      const right = b.left - frame.left > sx;
      const ex = right ? b.left - frame.left : b.right - frame.left;
      const ey = b.top + Math.min(b.height / 2, 12) - frame.top;
      const bend = right ? Math.max(20, (ex - sx) / 2) : Math.max(8, Math.min(24, frame.width - 2 - Math.max(sx, ex)));
      const d = right ? `M${sx.toFixed(1)} ${sy.toFixed(1)} C${(sx + bend).toFixed(1)} ${sy.toFixed(1)} ${(ex - bend).toFixed(1)} ${ey.toFixed(1)} ${ex.toFixed(1)} ${ey.toFixed(1)}`
        : `M${sx.toFixed(1)} ${sy.toFixed(1)} C${(Math.max(sx, ex) + bend).toFixed(1)} ${sy.toFixed(1)} ${(Math.max(sx, ex) + bend).toFixed(1)} ${ey.toFixed(1)} ${ex.toFixed(1)} ${ey.toFixed(1)}`;
      const gone = state.objects[to]?.state === "gone";
      paths.push(`<path d="${d}" data-from="${from}" data-to="${to}" class="${gone ? "dangling" : "link"}" marker-end="url(#${gone ? "head-gone" : "head"})"/>`);
      keys.push(d, from, to, gone);
    }
    // As wide as the picture: an arrow that bends past its edge is drawn
    // there without widening the page.
    for (const [name, size] of [["width", picture.clientWidth], ["height", picture.scrollHeight]]) {
      if (arrows.getAttribute(name) !== String(size)) arrows.setAttribute(name, String(size));
    }
    const key = keys.join(" ");
    if (key === arrowsKey) return;
    arrowsKey = key;
    for (const old of arrows.querySelectorAll("path[data-from]")) old.remove();
    // The ids and numbers are the page's own, not the program's text.
    arrows.insertAdjacentHTML("beforeend", paths.join(""));
  }

  // A card: an object's detail, what changed since the step the learner
  // came from marked, in words too.
  function card(id, state, before, focused) {
    const object = state.objects[id];
    const list = rows(id, state, before);
    const dynamic = "dynamic" in object ? object.dynamic : undefined;
    const thenDynamic = before?.objects[id]?.dynamic;
    const vptrs = (object.vptrs || []).map((v) => [v.part, v.vtable ? vtables[v.vtable] ?? { class: v.vtable } : null]);
    const data = [labelText(id, state.objects), list, stateText(object), whereText(object, state), dynamic, before && thenDynamic !== dynamic, vptrs, focused];
    return { key: id, sig: JSON.stringify(data), make: () => {
      const [head, ...parts] = list;
      const row = (r) => el("li", { style: `--depth: ${r.depth - 1}`, "data-part": r.id },
        code(r.label, { class: "name" }), " ", code(r.type, { class: "type" }), " ",
        el("span", { class: `state${r.wasState || r.was ? " changed" : ""}` }, r.state,
          r.wasState ? el("span", { class: "was" }, `was ${r.wasState}`) : null),
        r.value !== undefined && r.state === "alive" ? [" ", valueNode(r)] : null);
      return el("div", { class: `object${busy(object.state) ? " busy" : ""}${object.state === "gone" ? " gone" : ""}${focused ? " focused" : ""}`,
        "data-object-card": id },
      el("h3", {}, code(labelText(id, state.objects)), " ", el("span", { class: "type" }, code(head.type)),
        " ", el("span", { class: "where" }, whereText(object, state)), head.param ? el("span", { class: "param" }, " (parameter)") : null),
      el("p", { class: "state-line" }, el("span", { class: `state${head.wasState || head.was ? " changed" : ""}` }, head.state,
        head.wasState ? el("span", { class: "was" }, `was ${head.wasState}`) : null,
        head.was ? el("span", { class: "was" }, head.was) : null)),
      head.value !== undefined ? el("p", { class: "value-line" }, "value: ", valueNode(head)) : null,
      dynamic !== undefined ? el("p", { class: `dynamic${before && thenDynamic !== dynamic ? " changed" : ""}` },
        dynamic === null ? "dynamic type: none yet, its vtable pointer is not set"
          : ["dynamic type: ", code(dynamic), " (read from its vtable pointer)"]) : null,
      vptrs.length > 1 ? el("ul", { class: "vptrs", "aria-label": `vtable pointers of ${head.label}` }, vptrs.map(([part, table]) =>
        el("li", {}, "vtable pointer of the ", code(part), " part: ", table ? ["the vtable of ", code(table.class),
          table.in && table.in !== table.class ? [" for ", code(table.in)] : ""] : "not set yet"))) : null,
      parts.length ? el("ul", { class: "members", "aria-label": `parts of ${head.label}` }, parts.map(row)) : null,
      types[object.type] ? button({ class: "show-layout", "data-object": id, "aria-pressed": String(focused) },
        focused ? "Its layout is shown" : "Show its layout") : null);
    } };
  }
  function valueNode(r) {
    const node = el("span", { class: `value${r.wasValue !== undefined ? " changed" : ""}` });
    if (r.ref !== undefined) node.append(pick(r.ref, code(r.value)));
    else if (r.quiet) node.append(el("span", { class: "quiet" }, r.value));
    else node.append(code(r.value));
    if (r.wasValue !== undefined) node.append(el("span", { class: "was" }, `was ${r.wasValue}`));
    return node;
  }

  const cardCache = new Map();
  function drawObjects(state, before, seen, focus) {
    const ids = [...[...seen.stack.values()].flat(), ...seen.statics, ...seen.heap, ...seen.loose];
    reconcile($("objects"), cardCache, ids.map((id) => card(id, state, before, id === focus)));
    $("objects-heading").textContent = ids.length ? "Objects" : "Objects: none yet";
  }

  // The object in focus: the one the learner picked, else the whole of the
  // one the current call runs on, else the newest shown that is not gone.
  function focusOf(state, seen) {
    if (picked && state.objects[picked]) return picked;
    const top = state.frames[state.stack[0]];
    if (top?.this && state.objects[top.this]) return regionOf(top.this, state.objects);
    const ids = [...[...seen.stack.values()].flat(), ...seen.statics, ...seen.heap];
    return ids.filter((id) => state.objects[id].state !== "gone" && types[state.objects[id].type]).pop() ?? null;
  }

  const bytes = (n) => `${n} ${n === 1 ? "byte" : "bytes"}`;

  let layoutKey = null;
  function drawLayout(state, focus) {
    const object = state.objects[focus];
    const key = JSON.stringify([focus, object?.type, object?.vptrs, object?.name, picked === focus]);
    if (key === layoutKey) return;
    layoutKey = key;
    const into = $("layout");
    if (!object) {
      $("layout-of").textContent = "";
      into.replaceChildren(el("p", { class: "quiet" }, "No object of the program's classes yet."));
      return;
    }
    $("layout-of").replaceChildren(" of ", label(focus, state.objects));
    const type = types[object.type];
    const follow = picked === focus ? button({ id: "follow" }, "Follow the current call instead") : null;
    if (!type) {
      into.replaceChildren(el("p", { class: "quiet" }, "This trace holds no layout of ", code(object.type), "."), follow || "");
      return;
    }
    const size = type.size;
    const scale = (n) => `${(100 * n / size).toFixed(3)}%`;
    // The class's bases, vtable pointers, members and padding, by offset;
    // at one offset a base before what lies in it.
    const order = { base: 0, vptr: 1, member: 2, padding: 3 };
    const entries = [
      ...(type.bases || []).map((b) => ({ kind: "base", ...b })),
      ...(type.vptrs || []).map((v) => ({ kind: "vptr", ...v })),
      ...(type.members || []).map((m) => ({ kind: "member", ...m })),
      ...(type.padding || []).map((p) => ({ kind: "padding", ...p }))]
      .sort((x, y) => x.offset - y.offset || order[x.kind] - order[y.kind]);
    const bases = [];
    const items = entries.map((entry) => {
      while (bases.length && entry.offset >= bases[bases.length - 1].offset + bases[bases.length - 1].size) bases.pop();
      // A member of the class itself is never inside a base part, even in
      // the base's tail padding, which the trace's overlap then explains.
      const depth = entry.of === object.type ? 0 : bases.length;
      if (entry.kind === "base") bases.push(entry);
      const sized = entry.size !== undefined;
      const range = !sized ? `${entry.offset}` : entry.size > 0 ? `${entry.offset}–${entry.offset + entry.size - 1}` : `${entry.offset}`;
      let words;
      if (entry.kind === "base") {
        words = ["the ", code(entry.class), entry.virtual ? " virtual base" : "", " part"];
      } else if (entry.kind === "vptr") {
        const pointer = (object.vptrs || []).find((v) => v.offset === entry.offset);
        const table = pointer?.vtable ? vtables[pointer.vtable] : null;
        words = ["vtable pointer", entry.of ? [" of the ", code(entry.of), " part"] : null,
          table ? [", pointing at the vtable of ", code(table.class), table.in && table.in !== table.class ? [" for ", code(table.in)] : null]
            : ", not set yet",
          table ? el("ol", { class: "slots", start: "0", "aria-label": `slots of the vtable of ${table.class}` },
            table.slots.map((slot) => el("li", {}, slotWords(slot)))) : null];
      } else if (entry.kind === "padding") words = ["padding, unused"];
      else {
        words = [code(entry.name), entry.of && entry.of !== object.type ? el("span", { class: "part" }, ` of ${entry.of}`) : null,
          " ", code(entry.type || "", { class: "type" }), entry.bits ? ` (${entry.bits} bits)` : null];
      }
      return el("li", { class: `box ${entry.kind}` },
        el("span", { class: "bar", "aria-hidden": "true" },
          el("span", { style: `left: ${scale(entry.offset)}; width: ${scale(sized ? entry.size : 0)}` })),
        el("div", { style: `--depth: ${depth}` },
          el("span", { class: "offsets" }, `${sized ? "bytes" : "byte"} ${range}`, sized ? el("span", { class: "quiet" }, ` (${entry.size})`) : null),
          " ", words));
    });
    into.replaceChildren(...[
      el("p", {}, code(object.type), ` is ${bytes(size)}.`),
      el("ol", { class: "layout", "aria-label": `layout of ${object.type}, by offset` }, items),
      type.overlap ? el("p", { class: "overlap" }, el("strong", {}, "Tail padding reused: "), type.overlap) : null,
      follow].filter(Boolean));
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
  function announce(state, before, fromIndex, seen) {
    const [file, line] = steps[current].at;
    const parts = [`Step ${current + 1} of ${steps.length}.`, eventText(steps[current].event, state),
      `Next: line ${line} of ${file}: ${trace.files[file][line - 1].trim()}`];
    if (fromIndex !== null && fromIndex < current) {
      const printed = text.slice(outputEnd[fromIndex], visibleEnd(visible(current).count, outputEnd[current]));
      if (printed) parts.push(el("span", { "data-said": "printed" }, `Printed: ${printed.trim() || "an empty line"}.`));
    }
    const changes = [];
    if (before) {
      for (const id of [...[...seen.stack.values()].flat(), ...seen.statics, ...seen.heap, ...seen.loose]) {
        for (const row of rows(id, state, before)) {
          const name = labelText(row.id, state.objects);
          if (row.was) changes.push(`${name} appears, ${row.state}`);
          else if (row.wasState) changes.push(`${name} ${row.state}`);
          if (row.wasValue !== undefined) changes.push(`${name} is ${row.value}`);
        }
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
    const state = moved || !shown ? replay.at(current, shown) : shown.state;
    if (moved) cameFrom = shown;
    else if (!shown) cameFrom = null;
    const before = cameFrom ? cameFrom.state : null;
    const fromIndex = cameFrom ? cameFrom.index : null;
    rowsMade = new Map();
    const seen = shownObjects(state, steps[current]);
    const focus = focusOf(state, seen);
    drawSource();
    drawEvent(state);
    drawMemory(state, before, seen);
    drawObjects(state, before, seen, focus);
    drawLayout(state, focus);
    drawOutput(fromIndex);
    if (!quiet) announce(state, before, fromIndex, seen);
    shown = { index: current, state };
    $("position").textContent = `Step ${current + 1} of ${steps.length}`;
    $("first").disabled = $("back").disabled = current === 0;
    $("last").disabled = $("forward").disabled = current === steps.length - 1;
    $("previous-line").disabled = !(lineStep[0] < current);
    $("next-line").disabled = !(lineStep[lineStep.length - 1] > current);
    const focused = document.activeElement;
    if (focused && focused.disabled && partner[focused.id]) $(partner[focused.id]).focus();
    // Reads of the layout last, so that the page is laid out once.
    drawArrows(state);
    scrollSource();
    if (!drawnOnce) {
      performance.mark("explorer-drawn");
      idle(fillWhileIdle);
    }
    drawnOnce = true;
  }

  // The checkpoints a jump will need are built while the browser is idle
  // after the first step is drawn, so that neither the first step nor a
  // jump to the end waits for all of them.
  const idle = window.requestIdleCallback || ((work) => setTimeout(() => work({ timeRemaining: () => 5 }), 20));
  function fillWhileIdle(deadline) {
    let more = true;
    while (more && deadline.timeRemaining() > 1) more = replay.fill();
    if (more) idle(fillWhileIdle);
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
    picked = target.id === "follow" ? null : regionOf(target.dataset.object, shown.state.objects);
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
  // The arrows follow the boxes when the window changes width.
  let resizing = null;
  window.addEventListener("resize", () => {
    cancelAnimationFrame(resizing);
    resizing = requestAnimationFrame(() => shown && drawArrows(shown.state));
  });

  // An answer is judged on its text, not on the blanks around it or on the
  // curly quotes a phone's keyboard puts for ' and ".
  function plain(line) {
    return line.trim().replace(/[\u2018\u2019]/g, "'").replace(/[\u201c\u201d]/g, '"');
  }

  // The keys step the page, except where they already mean something: in
  // a text field and its form, and in the source pane, which they scroll.
  // A checkbox has no use for them, so a ticked box does not keep them.
  const keys = { ArrowLeft: () => go(current - 1), ArrowRight: () => go(current + 1),
    ArrowUp: previousLine, ArrowDown: nextLine, Home: () => go(0), End: () => go(steps.length - 1) };
  document.addEventListener("keydown", (event) => {
    const target = event.target;
    const own = target instanceof Element &&
      target.closest("input:not([type=checkbox]), textarea, select, form, .scroll") !== null;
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
