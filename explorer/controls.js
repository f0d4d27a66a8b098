// Runs the page: reads the trace, puts the panes together, and steps
// through the run as the learner asks (buttons, keys, the address),
// drawing each step with every part and saying it to a screen reader.
// The page shows only what the trace says: it works out no fact of the
// program. Everything from the trace reaches the page as text, never as
// markup. The scripts before this one, in the order explorer/inline.sh
// puts them, each give one part.
"use strict";

(function () {
  const { $, el, code, button, setText } = Explorer.dom;
  const { eventText, endText } = Explorer.words;
  const { read, outputOf, learner, visible, regionOf, scene, focusOf } = Explorer.state;
  const root = $("explorer");

  function fail(message) {
    root.replaceChildren(el("p", { class: "failure", role: "alert" }, message));
  }

  performance.mark("explorer-start");
  const { trace, notes, why } = read();
  const program = trace?.program || "the program";
  function unreadable(reason) {
    fail(`The recorded trace of ${program} cannot be read (${reason}), so there is nothing to step ` +
      "through. Write the page again with explorer/show, or for a shipped program as the README says.");
  }
  if (why) {
    unreadable(why);
    return;
  }
  document.title = `${trace.program}, step by step`;
  for (const node of document.querySelectorAll("[data-program-name]")) node.textContent = trace.program;

  const steps = trace.steps;
  const types = trace.types || {};
  const vtables = trace.vtables || {};
  // Both read the first steps, which may show the trace cannot be read.
  let replay;
  let output;
  try {
    replay = new ExplorerReplay.Replay(trace);
    output = outputOf(trace);
  } catch (error) {
    if (!(error instanceof ExplorerRead.TraceError)) throw error;
    unreadable(error.message);
    return;
  }
  const me = learner();

  const listing = Explorer.listing.create(trace, me);
  const picture = Explorer.picture.create(me, () => safely(() => draw({ quiet: true })));
  const cards = Explorer.cards.create(trace, me);
  const printed = Explorer.output.create(output, notes, me, () => safely(() => draw({ quiet: true })));

  // A step button: its full name for the ear and the wide screen, a symbol on a phone.
  function stepButton(id, text, symbol, key) {
    return button({ id, "aria-label": text, "aria-keyshortcuts": key, title: text },
      el("span", { class: "long", "aria-hidden": "true" }, text), el("span", { class: "short", "aria-hidden": "true" }, symbol));
  }

  const input = typeof trace.input === "string" ? trace.input : null;
  const [objectsPane, classesPane, layoutPane] = cards.panes;
  root.replaceChildren(
    el("nav", { class: "controls", id: "controls", "aria-label": "Steps" },
      stepButton("first", "First step", "|◀", "Home"),
      stepButton("previous-line", "Previous output line", "⤒", "ArrowUp"),
      stepButton("back", "Back", "◀", "ArrowLeft"),
      el("span", { id: "position" }),
      stepButton("forward", "Forward", "▶", "ArrowRight"),
      stepButton("next-line", "Next output line", "⤓", "ArrowDown"),
      stepButton("last", "Last step", "▶|", "End"),
      el("div", { class: "scrub" },
        el("input", { type: "range", id: "slider", min: "1", max: String(steps.length), value: "1", "aria-label": "Step",
          "aria-describedby": "slider-marks-said" }),
        el("div", { class: "marks", "aria-hidden": "true" }, marks()),
        el("span", { id: "slider-marks-said", class: "visually-hidden" }, "Marks below the slider: a tall one at each step that " +
          "prints a line, a short one at each call.")),
      el("form", { id: "goto", class: "goto" },
        el("label", { for: "step-box" }, "Step"),
        el("input", { type: "number", id: "step-box", min: "1", max: String(steps.length), inputmode: "numeric" }),
        el("button", { type: "submit" }, "Go"))),
    el("div", { class: "options" },
      button({ id: "present", "aria-pressed": "false" }, "Presentation view"),
      el("label", { class: "mode" }, el("input", { type: "checkbox", id: "predict-mode" }), " Predict each output line"),
      el("p", { id: "input", class: "input" }, input === null ? "The trace does not say where the program's input came from."
        : input === "/dev/null" ? ["Standard input: ", code("/dev/null"), ", so the program read nothing."]
          : ["Standard input: the file ", code(input), "."]),
      el("p", { class: "keys" }, "Keys: ← and → step, ↑ and ↓ jump to the previous or next output line, Home and End " +
        "to the first and last step (not while the source or an answer has the focus).")),
    el("p", { id: "announce", class: "visually-hidden", "aria-live": "polite" }),
    el("div", { class: "panes" },
      el("div", { class: "column", id: "listing-column" }, listing.panes),
      el("div", { class: "column" }, picture.panes),
      el("div", { class: "column" }, printed.panes, objectsPane, classesPane, layoutPane)));

  // The slider's marks: where an output line appears, at once, and where
  // a call begins, added while the page is idle, as they need every step
  // read.
  function markAt(i, kind) {
    return el("span", { class: `mark ${kind}`, style: `left: ${steps.length > 1 ? (100 * i / (steps.length - 1)).toFixed(3) : 0}%` });
  }
  function marks() {
    return [...new Set(output.lineStep)].map((i) => markAt(i, "printed"));
  }
  let marked = 0;
  function markCalls(deadline) {
    const into = document.querySelector("#controls .marks");
    const found = [];
    safely(() => {
      for (; marked < steps.length && deadline.timeRemaining() > 1; marked++) {
        if (steps.at(marked).event.kind === "call") found.push(markAt(marked, "call"));
      }
    });
    into.prepend(...found);
    if (marked < steps.length && into.isConnected) idle(markCalls);
  }

  // What a screen reader says after a move: the step, the line that runs
  // next, what was printed and what changed.
  function announce(view, fromIndex) {
    const { state, before, names } = view;
    const current = me.current;
    const [file, line] = steps.at(current).at;
    const parts = [`Step ${current + 1} of ${steps.length}.`, eventText(steps.at(current).event, state, names, vtables),
      `Next: line ${line} of ${file}: ${trace.files[file][line - 1].trim()}`];
    if (fromIndex !== null && fromIndex < current) {
      const said = output.text.slice(output.ends[fromIndex], output.visibleEnd(visible(me, output, current).count, output.ends[current]));
      if (said) parts.push(el("span", { "data-said": "printed" }, `Printed: ${said.trim() || "an empty line"}.`));
    }
    const changes = [];
    if (before) {
      for (const id of view.ids) {
        for (const row of view.rows(id)) {
          const name = names.labelText(row.id, state.objects);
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
  function draw({ quiet = false } = {}) {
    const current = me.current;
    const shown = me.shown;
    const moved = shown !== null && shown.index !== current;
    const state = moved || !shown ? replay.at(current, shown) : shown.state;
    if (moved) me.cameFrom = shown;
    else if (!shown) me.cameFrom = null;
    const before = me.cameFrom ? me.cameFrom.state : null;
    const fromIndex = me.cameFrom ? me.cameFrom.index : null;
    const view = scene(state, steps.at(current), before);
    const focus = focusOf(me, view, types);
    listing.draw(view);
    picture.draw(view);
    cards.draw(view, focus);
    printed.draw(fromIndex);
    if (!quiet) announce(view, fromIndex);
    me.shown = { index: current, state };
    setText($("position"), `Step ${current + 1} of ${steps.length}`);
    $("slider").value = String(current + 1);
    $("slider").setAttribute("aria-valuetext", `Step ${current + 1} of ${steps.length}`);
    if (document.activeElement !== $("step-box")) $("step-box").value = String(current + 1);
    $("first").disabled = $("back").disabled = current === 0;
    $("last").disabled = $("forward").disabled = current === steps.length - 1;
    $("previous-line").disabled = !(output.lineStep[0] < current);
    $("next-line").disabled = !(output.lineStep[output.lineStep.length - 1] > current);
    const focused = document.activeElement;
    if (focused && focused.disabled && partner[focused.id]) $(partner[focused.id]).focus();
    // Reads of the layout last, so that the page is laid out once: the
    // arrows write what they read last.
    listing.scroll();
    picture.drawArrows(state);
    if (!drawnOnce) {
      performance.mark("explorer-drawn");
      idle(fillWhileIdle);
      idle(markCalls);
      idle(prepareListings);
    }
    drawnOnce = true;
  }

  // The checkpoints a jump will need are built while the browser is idle
  // after the first step is drawn, so that neither the first step nor a
  // jump to the end waits for all of them.
  const idle = window.requestIdleCallback || ((work) => setTimeout(() => work({ timeRemaining: () => 5 }), 20));
  function fillWhileIdle(deadline) {
    let more = false;
    safely(() => {
      more = true;
      while (more && deadline.timeRemaining() > 1) more = replay.fill();
    });
    if (more) idle(fillWhileIdle);
  }

  function prepareListings() {
    let more = false;
    safely(() => { more = listing.prepare(); });
    if (more) idle(prepareListings);
  }

  function safely(work) {
    try {
      work();
    } catch (error) {
      // A step read only now may show the trace cannot be read.
      if (error instanceof ExplorerRead.TraceError) {
        unreadable(error.message);
        return;
      }
      console.error(error);
      fail(`Step ${me.current + 1} of the recorded trace of ${program} cannot be drawn: ${String(error.message).replace(/\.$/, "")}. ` +
        "Record the trace again; if that does not mend it, the page has a fault.");
    }
  }

  function go(index) {
    const target = Math.min(Math.max(index, 0), steps.length - 1);
    me.verdict = null;
    me.pickedFile = null;
    me.current = target;
    followHash();
    safely(draw);
  }

  // The address follows the step once the learner pauses: writing it
  // costs more than drawing a step.
  let hashTimer = null;
  function followHash() {
    clearTimeout(hashTimer);
    hashTimer = setTimeout(() => history.replaceState(null, "", address()), 100);
  }
  const address = () => `#${me.presenting ? "present&" : ""}step=${me.current + 1}`;

  // "#step=N", "#present" or both, as "#present&step=N".
  const hashParts = (hash) => hash.replace(/^#/, "").split("&");
  function fromHash(hash = location.hash) {
    const match = /^step=(.*)$/.exec(hashParts(hash).find((part) => part.startsWith("step=")) ?? "");
    const number = match && match[1].trim() !== "" ? Math.round(Number(match[1])) : NaN;
    if (Number.isNaN(number)) return 0;
    return Math.min(Math.max(number, 1), steps.length) - 1;
  }

  function nextLine() {
    const found = output.lineStep.find((s) => s > me.current);
    go(found === undefined ? steps.length - 1 : found);
  }
  function previousLine() {
    let found = 0;
    for (const s of output.lineStep) if (s < me.current) found = s;
    go(found);
  }

  $("first").addEventListener("click", () => go(0));
  $("back").addEventListener("click", () => go(me.current - 1));
  $("forward").addEventListener("click", () => go(me.current + 1));
  $("last").addEventListener("click", () => go(steps.length - 1));
  $("next-line").addEventListener("click", nextLine);
  $("slider").addEventListener("input", () => go(Number($("slider").value) - 1));
  $("goto").addEventListener("submit", (event) => {
    event.preventDefault();
    const wanted = Math.round(Number($("step-box").value));
    if (Number.isFinite(wanted) && $("step-box").value.trim() !== "") go(wanted - 1);
    $("step-box").value = String(me.current + 1);
  });
  // Large type and only the listing, the picture and the output, for a
  // room that reads the page off one screen.
  function present(on) {
    me.presenting = on;
    document.documentElement.classList.toggle("present", on);
    $("present").setAttribute("aria-pressed", String(on));
    history.replaceState(null, "", address());
    if (me.shown) safely(() => draw({ quiet: true }));
  }
  $("present").addEventListener("click", () => present(!me.presenting));
  $("previous-line").addEventListener("click", previousLine);
  const mode = $("predict-mode");
  mode.addEventListener("change", () => {
    me.predicting = mode.checked;
    me.verdict = null;
    safely(() => draw({ quiet: true }));
  });
  // After the browser's Back the box may come back ticked, or the whole
  // page from the cache: the mode follows the box, whichever it is.
  window.addEventListener("pageshow", () => {
    if (me.predicting !== mode.checked) mode.dispatchEvent(new Event("change"));
  });
  root.addEventListener("click", (event) => {
    const target = event.target.closest("[data-object], #follow");
    if (!target) return;
    me.picked = target.id === "follow" ? null : regionOf(target.dataset.object, me.shown.state.objects);
    safely(() => draw({ quiet: true }));
    if (target.id !== "follow") $("layout-pane").scrollIntoView({ block: "nearest" });
  });
  // The arrows follow the boxes when the window changes width.
  let resizing = null;
  window.addEventListener("resize", () => {
    cancelAnimationFrame(resizing);
    resizing = requestAnimationFrame(() => me.shown && picture.drawArrows(me.shown.state));
  });

  // The keys step the page, except where they already mean something: in
  // a text field and its form, and in the source pane, which they scroll.
  // A checkbox has no use for them, so a ticked box does not keep them.
  const keys = { ArrowLeft: () => go(me.current - 1), ArrowRight: () => go(me.current + 1),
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
    const hash = new URL(event.newURL).hash;
    if (hashParts(hash).includes("present") !== me.presenting) present(!me.presenting);
    const wanted = fromHash(hash);
    if (wanted !== me.current) go(wanted);
  });

  me.predicting = mode.checked;
  me.current = fromHash();
  if (hashParts(location.hash).includes("present")) present(true);
  history.replaceState(null, "", address());
  safely(() => draw({ quiet: true }));
})();
