// Draws the source with the line that runs next and the line that ran,
// and what happened to reach the step (its event, its note, standard
// error, how the run ended).
"use strict";

(function (exports) {
  const { $, el, code, button, pane } = Explorer.dom;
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
        el("div", { id: "source", class: "scroll", tabindex: "0", role: "region", "aria-label": "Source" }))];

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
    function scroll() {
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

    function drawEvent(view) {
      const event = steps.at(me.current).event;
      $("event").replaceChildren(el("span", { class: "kind" }, event.kind), " ",
        ...eventWords(event, view.state, view.names, trace.vtables || {}).flat(Infinity),
        event.compiler ? el("span", { class: "tag" }, " (code the compiler wrote)") : "");
      $("event-note").textContent = eventNotes[event.kind] || "";
      const last = me.current === steps.length - 1;
      $("end").hidden = !last;
      $("end").textContent = last ? endText(trace.end) : "";
      // Standard error apart from the output: what this step wrote to it, and
      // at the last step all the run wrote.
      const err = last ? trace.end?.stderr : steps.at(me.current).err;
      $("stderr").hidden = !err;
      $("stderr").firstChild.textContent = last ? "What it wrote to standard error:" : "What this step wrote to standard error:";
      $("stderr").lastChild.textContent = err ?? "";
    }

    function draw(view) {
      drawSource();
      drawEvent(view);
    }
    return { panes, draw, scroll };
  }

  exports.create = create;
})((globalThis.Explorer ??= {}).listing = {});
