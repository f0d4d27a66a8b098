// Draws one recorded step of a program: its source, call stack, objects,
// class-wide variables and output. The trace comes from a classic script
// that sets explorerTrace, so that the page also works opened as a file.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);

  function el(tag, attributes, ...children) {
    const node = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) {
      if (value !== null && value !== undefined && value !== false) node.setAttribute(name, value);
    }
    node.append(...children.filter((child) => child !== null && child !== undefined));
    return node;
  }

  // The README's notes mark code with backticks.
  function withCode(text) {
    return text.split("`").map((part, i) => (i % 2 ? el("code", {}, part) : part));
  }

  function outputLines(output) {
    return output === "" ? [] : output.replace(/\n$/, "").split("\n");
  }

  // An answer is judged on its text, not on the blanks around it or on the
  // curly quotes a phone's keyboard puts for ' and ".
  function plain(line) {
    return line.trim().replace(/[\u2018\u2019]/g, "'").replace(/[\u201c\u201d]/g, '"');
  }

  function validTrace(trace) {
    try {
      return Array.isArray(trace.steps) && trace.steps.length > 0 && Array.isArray(trace.notes) &&
        trace.steps.every((step) => typeof step.output === "string" && Array.isArray(step.stack) &&
          Array.isArray(step.objects) && typeof step.statics === "object" &&
          Array.isArray(trace.files[step.file]) && step.line >= 1 &&
          step.line <= trace.files[step.file].length);
    } catch {
      return false; // not even the shape of a trace
    }
  }

  function fail(message) {
    const main = $("explorer");
    main.replaceChildren(el("p", { class: "failure", role: "alert" }, message));
  }

  const trace = typeof explorerTrace === "undefined" ? undefined : explorerTrace;
  if (!validTrace(trace)) {
    const program = document.body.dataset.program;
    fail(`The recorded trace of ${program} is missing or cannot be read, so there is ` +
      `nothing to step through. It belongs in ${program}.trace.js beside this page; ` +
      "the README says how to record it again.");
    return;
  }

  const steps = trace.steps;
  const finalLines = outputLines(steps[steps.length - 1].output);
  // The step at which each output line first appears.
  const lineStep = finalLines.map((_, n) => steps.findIndex((s) => outputLines(s.output).length > n));

  let current = 0;
  let predicting = false;
  const answered = new Set(); // output lines the learner has predicted
  let verdict = null; // what the page said of the last answer

  function fromHash() {
    const match = /^#step=(.*)$/.exec(location.hash);
    const number = match && match[1].trim() !== "" ? Math.round(Number(match[1])) : NaN;
    if (Number.isNaN(number)) return 0;
    return Math.min(Math.max(number, 1), steps.length) - 1;
  }

  function go(index) {
    current = Math.min(Math.max(index, 0), steps.length - 1);
    verdict = null; // it spoke of the step at which it was given
    history.replaceState(null, "", `#step=${current + 1}`);
    draw();
  }

  // Output lines the learner may see at this step: in predict mode, only up
  // to the first line not yet answered.
  function visibleLines(step) {
    const lines = outputLines(step.output);
    if (!predicting) return { lines, asking: null };
    const open = lines.findIndex((_, n) => !answered.has(n));
    return open === -1 ? { lines, asking: null } : { lines: lines.slice(0, open), asking: open };
  }

  // A long line wraps under its own indentation, not at the margin: the
  // indentation becomes a hanging indent instead of spaces to break after.
  function indented(text) {
    const indent = text.length - text.trimStart().length;
    return el("code", { style: `--indent: ${indent}ch` }, text.trimStart());
  }

  // Every file's listing is built once; a step shows its file's and hides
  // the others.
  const listings = new Map();
  function drawSource(step) {
    const pane = $("source");
    if (listings.size === 0) {
      for (const [file, lines] of Object.entries(trace.files)) {
        listings.set(file, el("ol", { class: "code", hidden: "" }, ...lines.map((text, i) =>
          el("li", {}, el("span", { class: "number", "aria-hidden": "true" }, String(i + 1)),
            indented(text)))));
      }
      pane.replaceChildren(...listings.values());
    }
    $("source-file").textContent = step.file;
    for (const [file, listing] of listings) listing.hidden = file !== step.file;
    const old = pane.querySelector(".current");
    if (old) {
      old.classList.remove("current");
      old.removeAttribute("aria-current");
    }
    const mark = listings.get(step.file).children[step.line - 1];
    mark.classList.add("current");
    mark.setAttribute("aria-current", "step");
  }

  // Last in a draw, so that the page is laid out once, not twice.
  function centreSource() {
    const pane = $("source");
    pane.scrollTop = pane.querySelector(".current").offsetTop - pane.clientHeight / 2;
  }

  // A base's constructor or destructor works on that part of the object alone.
  function runsOn(frame, name, step) {
    const match = /^(?:\w+::)*(\w+)::~?(\w+)\(/.exec(frame);
    const object = step.objects.find((o) => o.name === name);
    const base = match && match[1] === match[2] && object && object.type !== match[1];
    return base ? [" on the ", el("code", {}, match[1]), " part of ", el("code", {}, name)]
      : [" on ", el("code", {}, name)];
  }

  // Innermost call first, each with the object it runs on, if any.
  function drawStack(step) {
    const on = step.on || [];
    $("stack").replaceChildren(...step.stack.map((frame, i) => [frame, on[i]]).reverse()
      .map(([frame, object], i) => el("li", { class: i === 0 ? "top" : null }, el("code", {}, frame),
        object ? el("span", { class: "on" }, ...runsOn(frame, object, step)) : null,
        i === 0 && step.implicit ? el("span", { class: "tag" }, ", called by the compiler") : null,
        i === 0 && step.compilerWritten ? el("span", { class: "tag" },
          ", written by the compiler, as the class declares none") : null)));
  }

  // A value the last step changed, so that the learner sees what that line did.
  function changed(now, then) {
    return now !== undefined && then !== undefined && now !== then;
  }

  function drawObjects(step, before) {
    $("objects").replaceChildren(...step.objects.map((object) => {
      const then = before && before.objects.find((o) => o.name === object.name);
      const busy = object.state === "being built" || object.state === "being destroyed";
      const card = el("section", { class: `object${busy ? " busy" : ""}`, "aria-label": object.name },
        el("h3", {}, el("code", {}, object.name), " ", el("span", { class: "state" }, object.state)));
      if (!object.members) return card;
      card.append(el("p", { class: "dynamic" }, "dynamic type: ",
        object.dynamicType ? el("code", {}, object.dynamicType) : "none yet: its vtable pointer is not set"));
      const rows = object.members.map((member) => el("tr", {},
        el("th", { scope: "row" }, el("code", {}, member.name),
          member.of !== object.type ? el("span", { class: "part" }, `of ${member.of}`) : null),
        el("td", {}, el("code", {}, member.type)),
        el("td", { class: changed(member.value, then?.members?.find((m) => m.name === member.name)?.value)
          ? "changed" : null }, member.value !== undefined ? el("code", {}, member.value)
          : el("span", { class: "state" }, member.state))));
      card.append(el("table", {}, el("caption", {}, `members of ${object.type}`),
        el("thead", {}, el("tr", {}, el("th", { scope: "col" }, "member"),
          el("th", { scope: "col" }, "type"), el("th", { scope: "col" }, "value"))),
        el("tbody", {}, ...rows)));
      return card;
    }));
    const names = Object.keys(step.statics);
    $("statics-pane").hidden = names.length === 0;
    $("statics").replaceChildren(...names.map((name) =>
      el("div", {}, el("dt", {}, el("code", {}, name)), el("dd", {
        class: changed(step.statics[name], before?.statics[name]) ? "changed" : null,
      }, el("code", {}, step.statics[name])))));
  }

  function drawOutput(step) {
    const { lines, asking } = visibleLines(step);
    $("output").replaceChildren(...lines.map((text, n) => {
      const row = trace.notes[n];
      return el("li", { class: n === lines.length - 1 ? "newest" : null },
        el("code", { class: text === "" ? "text empty" : "text" }, text),
        row ? el("span", { class: "note" }, " ", ...withCode(row.note)) : null);
    }));
    const form = $("predict");
    form.hidden = asking === null;
    if (asking !== null) $("predict-label").textContent = `What does line ${asking + 1} say?`;
    $("verdict").textContent = verdict || "";
  }

  // A button that has just disabled itself would drop the keyboard's focus
  // to the page; it goes to the control that goes the other way.
  const partner = {};
  for (const [one, other] of [["first", "last"], ["back", "forward"], ["previous-line", "next-line"]]) {
    partner[one] = other;
    partner[other] = one;
  }

  let drawnOnce = false;
  function draw() {
    const step = steps[current];
    drawSource(step);
    drawStack(step);
    drawObjects(step, steps[current - 1]);
    drawOutput(step);
    $("position").textContent = `Step ${current + 1} of ${steps.length}`;
    $("first").disabled = $("back").disabled = current === 0;
    $("last").disabled = $("forward").disabled = current === steps.length - 1;
    $("previous-line").disabled = !lineStep.some((s) => s < current);
    $("next-line").disabled = !lineStep.some((s) => s > current);
    const focused = document.activeElement;
    if (focused && focused.disabled && partner[focused.id]) $(partner[focused.id]).focus();
    centreSource();
    if (!drawnOnce) performance.mark("explorer-drawn");
    drawnOnce = true;
  }

  // The next step at which a new output line appears, or the last step.
  function nextLine() {
    const found = lineStep.find((s) => s > current);
    go(found === undefined ? steps.length - 1 : found);
  }

  function previousLine() {
    const earlier = lineStep.filter((s) => s < current);
    go(earlier.length ? earlier[earlier.length - 1] : 0);
  }

  $("first").addEventListener("click", () => go(0));
  $("back").addEventListener("click", () => go(current - 1));
  $("forward").addEventListener("click", () => go(current + 1));
  $("last").addEventListener("click", () => go(steps.length - 1));
  $("next-line").addEventListener("click", nextLine);
  $("previous-line").addEventListener("click", previousLine);
  $("predict-mode").addEventListener("change", (event) => {
    predicting = event.target.checked;
    verdict = null;
    draw();
  });
  $("predict").addEventListener("submit", (event) => {
    event.preventDefault();
    const { asking } = visibleLines(steps[current]);
    const text = finalLines[asking];
    answered.add(asking);
    verdict = plain($("guess").value) === plain(text)
      ? `Right: line ${asking + 1} is what you said.`
      : `Not quite: line ${asking + 1} is ${text === "" ? "an empty line" : `"${text}"`}.`;
    $("guess").value = "";
    draw();
    // The field goes once nothing more is asked; focus goes to the verdict
    // rather than to the top of the page.
    $(visibleLines(steps[current]).asking !== null ? "guess" : "verdict").focus();
  });

  const keys = { ArrowLeft: () => go(current - 1), ArrowRight: () => go(current + 1),
    ArrowUp: previousLine, ArrowDown: nextLine, Home: () => go(0), End: () => go(steps.length - 1) };
  document.addEventListener("keydown", (event) => {
    const typing = event.target instanceof HTMLInputElement && event.target.type === "text";
    if (typing || event.altKey || event.ctrlKey || event.metaKey || !keys[event.key]) return;
    event.preventDefault();
    keys[event.key]();
  });
  window.addEventListener("hashchange", () => {
    if (fromHash() !== current) go(fromHash());
  });

  go(fromHash());
})();
