// Draws the output so far, each line with its note, the lines printed
// since the step the learner came from marked; in predict mode it asks
// for each line before showing it, and says whether the answer was right.
"use strict";

(function (exports) {
  const { $, el, withCode, pane, setText } = Explorer.dom;
  const { visible } = Explorer.state;

  // An answer is judged on its text, not on the blanks around it or on the
  // curly quotes a phone's keyboard puts for ' and ".
  function plain(line) {
    return line.trim().replace(/[\u2018\u2019]/g, "'").replace(/[\u201c\u201d]/g, '"');
  }

  // The output pane; `output` is the trace's output by step, `notes` the
  // program's notes or undefined, and `redraw` draws the step again.
  function create(output, notes, me, redraw) {
    const { ends, linesOut, lineCount, lineText, visibleEnd } = output;
    const noteOf = new Map((notes?.lines || []).map((row) => [row.line, row]));
    const panes = [pane("output", "Output so far", el("p", { id: "output-status", class: "quiet" }), el("ol", { id: "output", class: "output" }),
      el("form", { id: "predict", hidden: true },
        el("label", { id: "predict-label", for: "guess" }),
        el("input", { type: "text", id: "guess", autocomplete: "off", spellcheck: "false" }),
        el("button", { type: "submit" }, "Check"),
        el("p", { class: "hint" }, "Leave it blank for an empty line.")),
      el("p", { id: "verdict", role: "status", tabindex: "-1" }))];

    panes[0].querySelector("#predict").addEventListener("submit", (event) => {
      event.preventDefault();
      const { asking } = visible(me, output, me.current);
      if (asking === null) return;
      const expected = lineText(asking);
      me.answered.add(asking);
      me.verdict = plain($("guess").value) === plain(expected)
        ? `Right: line ${asking + 1} is what you said.`
        : `Not quite: line ${asking + 1} is ${expected === "" ? "an empty line" : `"${expected}"`}.`;
      $("guess").value = "";
      redraw();
      // The field goes once nothing more is asked; focus goes to the verdict
      // rather than to the top of the page.
      $(visible(me, output, me.current).asking !== null ? "guess" : "verdict").focus();
    });

    // Rows are made once and kept; a step rewrites only the lines from the
    // one where its output and the shown output part.
    const outputRows = [];
    let drawnEnd = 0;
    let printedMarks = [];
    function draw(fromIndex) {
      const current = me.current;
      const { count, asking } = visible(me, output, current);
      const end = visibleEnd(count, ends[current]);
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
      const since = fromIndex !== null && fromIndex < current ? ends[fromIndex] : end;
      for (let n = since < end ? linesOut(since + 1) - 1 : count; n < count; n++) {
        outputRows[n].classList.add("printed");
        printedMarks.push(outputRows[n]);
      }
      const withheld = lineCount[current] - count;
      setText($("output-status"), lineCount[current] === 0 ? "Nothing printed yet."
        : withheld > 0 ? `${count} of ${lineCount[current]} lines shown: say the next one before you see it.` : "");
      $("predict").hidden = asking === null;
      if (asking !== null) setText($("predict-label"), `What does line ${asking + 1} say?`);
      setText($("verdict"), me.verdict || "");
    }
    return { panes, draw };
  }

  exports.create = create;
})((globalThis.Explorer ??= {}).output = {});
