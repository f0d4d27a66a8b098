// Draws the source with the line that runs next and the line that ran,
// and what happened to reach the step (its event, its note, standard
// error, how the run ended).
"use strict";

(function (exports) {
  const { $, el, code, button, pane, morph, setText } = Explorer.dom;
  const { eventWords, eventNotes, endText } = Explorer.words;

  // The listing's panes for a trace; `me` is the learner's state.
  function create(trace, me) {
    const steps = trace.steps;
    const panes = [
      pane("event", "This step", el("p", { id: "event" }), el("p", { id: "event-note", class: "note" }),
        el("p", { id: "end", class: "end", hidden: true }),
        el("div", { id: "stderr", hidden: true }, el("p", {}, "What it wrote to standard error:"), el("pre", { class: "stderr" }))),
      pane("source", ["Source: ", el("code", { id: "source-file" })],
        el("div", { id: "files", class: "files", role: "group", "aria-label": "Files" }),
        el("p", { class: "legend" }, el("span", { class: "mark-next" }, "▶"), " runs next ",
          el("span", { class: "mark-ran" }, "▷"), " just ran", el("span", { id: "ran-elsewhere" })),
        el("div", { id: "source", class: "scroll", tabindex: "0", role: "region", "aria-label": "Source" })),
      // On a phone, the line that runs next pinned above the controls,
      // wherever the page is scrolled; outside the panes, which contain
      // what is fixed inside them.
      el("p", { id: "strip", class: "strip" }, el("span", { class: "number" }), el("code"))];

    // Source listings, each built the first time its file is shown, and
    // then kept laid out while another is shown, so that stepping into a
    // call in another file does not lay out its every line again.
    const listings = new Map();
    function listing(file) {
      if (!listings.has(file)) {
        const lines = trace.files[file];
        const list = el("ol", { class: "code away" }, lines.map((line, i) => {
          const indent = line.length - line.trimStart().length;
          return el("li", {}, el("span", { class: "number" }, String(i + 1)),
            code(line.trimStart(), { style: `--indent: ${indent}ch` }));
        }));
        listings.set(file, list);
        $("source").append(list);
      }
      return listings.get(file);
    }
    // Builds and lays out the listing of one file not shown yet, for the
    // page to call while the browser is idle, so that the first step into
    // that file does not wait for it; false once every file has one.
    function prepare() {
      const file = Object.keys(trace.files).find((name) => !listings.has(name));
      if (file === undefined) return false;
      const list = listing(file);
      list.classList.remove("away");
      void list.offsetHeight;
      list.classList.add("away");
      return listings.size < Object.keys(trace.files).length;
    }
    const fileButtons = new Map();
    const files = panes[1].querySelector("#files");
    for (const file of Object.keys(trace.files)) {
      const b = button({ "aria-pressed": "false" }, file.replace(/^.*\//, ""));
      b.addEventListener("click", () => { me.pickedFile = file; drawSource(); scroll(); });
      fileButtons.set(file, b);
      files.append(b);
    }
    files.hidden = fileButtons.size < 2;

    let marked = [];
    function drawSource() {
      const [file, line] = steps.at(me.current).at;
      const ran = me.current > 0 ? steps.at(me.current - 1).at : null;
      const showing = me.pickedFile || file;
      for (const node of marked) {
        node.classList.remove("next", "ran");
        node.removeAttribute("aria-current");
      }
      marked = [];
      for (const [name, list] of listings) list.classList.toggle("away", name !== showing);
      const list = listing(showing);
      list.classList.remove("away");
      for (const [name, b] of fileButtons) b.setAttribute("aria-pressed", String(name === showing));
      setText($("source-file"), showing);
      if (ran && ran[0] === showing && list.children[ran[1] - 1]) {
        const node = list.children[ran[1] - 1];
        node.classList.add("ran");
        marked.push(node);
      }
      setText($("ran-elsewhere"), ran && ran[0] !== showing ? ` (line ${ran[1]} of ${ran[0]})` : "");
      if (showing === file) {
        const node = list.children[line - 1];
        node.classList.add("next");
        node.setAttribute("aria-current", "step");
        marked.push(node);
      }
      const strip = $("strip");
      strip.setAttribute("aria-current", "step");
      setText(strip.firstChild, `▶ ${line}`);
      setText(strip.lastChild, trace.files[file][line - 1].trim());
      strip.title = `line ${line} of ${file}`;
    }

    // Last in a draw, so that the page is laid out once: the line that runs
    // next and the line that ran are brought into view where they are not,
    // into the part of the listing the window shows (the listing may run
    // past the window's foot, or under the controls pinned at its top).
    function scroll() {
      const box = $("source");
      const next = box.querySelector(".next");
      const ran = box.querySelector(".ran");
      if (!next && !ran) return;
      const frame = box.getBoundingClientRect();
      const controls = $("controls").getBoundingClientRect();
      const pinnedTop = getComputedStyle($("controls")).position !== "static" && controls.top < 1 ? controls.bottom : 0;
      const seenTop = Math.max(frame.top, pinnedTop) - frame.top;
      const seenBottom = Math.min(frame.bottom, innerHeight) - frame.top;
      const lineHeight = (next ?? ran).offsetHeight;
      // Too little of the listing in the window: on a phone the strip shows
      // the line, elsewhere the window goes to it.
      if (seenBottom - seenTop < 3 * lineHeight) {
        if ($("strip").offsetParent === null) (next ?? ran).scrollIntoView({ block: "nearest" });
        placeStrip();
        return;
      }
      const view = { top: box.scrollTop + seenTop, height: seenBottom - seenTop };
      const top = Math.min(...[next, ran].filter(Boolean).map((node) => node.offsetTop));
      const bottom = Math.max(...[next, ran].filter(Boolean).map((node) => node.offsetTop + node.offsetHeight));
      if (top < view.top || bottom > view.top + view.height) {
        box.scrollTop = (bottom - top > view.height ? (next ?? ran).offsetTop - view.height / 2
          : (top + bottom) / 2 - view.height / 2) - seenTop;
      }
      placeStrip();
    }

    // The phone's strip stands aside while the listing's own line is in
    // view above it, so that the line is not shown twice.
    function placeStrip() {
      const strip = $("strip");
      if (getComputedStyle(strip).position !== "fixed") return;
      const line = $("source").querySelector(".next")?.getBoundingClientRect();
      const pane = $("source").getBoundingClientRect();
      const seen = line && line.height > 0 && line.top >= Math.max(0, pane.top) - 1 &&
        line.bottom <= Math.min(pane.bottom, strip.getBoundingClientRect().top) + 1;
      strip.classList.toggle("away", Boolean(seen));
    }
    let placing = null;
    const later = () => {
      cancelAnimationFrame(placing);
      placing = requestAnimationFrame(placeStrip);
    };
    window.addEventListener("scroll", later, { passive: true });
    panes[1].querySelector("#source").addEventListener("scroll", later, { passive: true });

    function drawEvent(view) {
      const event = steps.at(me.current).event;
      // Made afresh and morphed into place, so that what reads as before
      // stays as it was laid out.
      morph($("event"), el("p", { id: "event" }, el("span", { class: "kind" }, event.kind), " ",
        ...eventWords(event, view.state, view.names, trace.vtables || {}).flat(Infinity),
        event.compiler ? el("span", { class: "tag" }, " (code the compiler wrote)") : ""));
      setText($("event-note"), eventNotes[event.kind] || "");
      const last = me.current === steps.length - 1;
      $("end").hidden = !last;
      setText($("end"), last ? endText(trace.end) : "");
      // Standard error apart from the output: what this step wrote to it, and
      // at the last step all the run wrote.
      const err = last ? trace.end?.stderr : steps.at(me.current).err;
      $("stderr").hidden = !err;
      setText($("stderr").firstChild, last ? "What it wrote to standard error:" : "What this step wrote to standard error:");
      setText($("stderr").lastChild, err ?? "");
    }

    function draw(view) {
      drawSource();
      drawEvent(view);
    }
    return { panes, draw, scroll, prepare };
  }

  exports.create = create;
})((globalThis.Explorer ??= {}).listing = {});
