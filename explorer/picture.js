// Draws the picture of memory at a step: the frames on one side, the heap
// on the other, statics apart, and an arrow from each pointer and
// reference to what it points at, from where the boxes lie once laid out.
"use strict";

(function (exports) {
  const { $, svgNS, el, code, pick, pane, reconcile } = Explorer.dom;
  const { busy } = Explorer.words;

  function create() {
    const arrows = document.createElementNS(svgNS, "svg");
    arrows.setAttribute("class", "arrows");
    arrows.setAttribute("aria-hidden", "true");
    const head = (id) => `<marker id="${id}" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" markerHeight="7" ` +
      `orient="auto-start-reverse"><path d="M0,0L10,5L0,10z"/></marker>`;
    arrows.innerHTML = `<defs>${head("head")}${head("head-gone")}</defs>`;
    const panes = [pane("memory", "Memory",
      el("p", { class: "legend" }, "The calls on the stack, innermost first, beside the heap; an arrow goes from each pointer and " +
        "reference to what it points at."),
      el("div", { id: "memory", class: "memory" },
        el("div", { class: "side", id: "memory-stack" }, el("h3", {}, "Stack"), el("ol", { id: "frames", class: "frames" }),
          el("p", { id: "stack-none", class: "quiet", hidden: true }, "No call of the program's own code is running.")),
        el("div", { class: "side", id: "memory-heap" },
          el("h3", { id: "statics-heading" }, "Statics"), el("div", { id: "statics", class: "boxes" }),
          el("h3", {}, "Heap"), el("div", { id: "heap", class: "boxes" }),
          el("p", { id: "heap-none", class: "quiet" }, "Nothing on the heap.")),
        arrows))];

    // A box of the picture: an object and its parts, one row each.
    function box(id, view) {
      const list = view.rows(id);
      const object = view.state.objects[id];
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
    function frameItem(frameId, ids, view) {
      const { state, names } = view;
      const frame = state.frames[frameId];
      const on = frame.this && state.objects[frame.this] ? frame.this : null;
      const at = Array.isArray(frame.at) ? `line ${frame.at[1]} of ${frame.at[0]}` : "";
      const top = frameId === state.stack[0];
      const sig = JSON.stringify([frame.function, frame.compiler, on && names.labelText(on, state.objects), top]);
      const item = { key: frameId, sig, make: () => {
        const node = el("li", { class: `frame${top ? " top" : ""}`, "data-frame": frameId },
          el("p", { class: "call" }, code(frame.function, { class: "function" }),
            frame.compiler ? el("span", { class: "tag" }, ", written by the compiler") : null,
            on ? el("span", { class: "on" }, " on ", pick(on, names.label(on, state.objects))) : null),
          el("span", { class: "at" }), el("div", { class: "locals" }));
        node.boxes = new Map();
        return node;
      } };
      // After reconcile has made or kept the frame's node.
      item.fill = (node) => {
        const line = node.querySelector(":scope > .at");
        if (line.textContent !== at) line.textContent = at;
        reconcile(node.lastChild, node.boxes, ids.map((id) => box(id, view)));
      };
      return item;
    }

    const frameCache = new Map();
    const staticCache = new Map();
    const heapCache = new Map();
    function draw(view) {
      const { state, seen } = view;
      const items = state.stack.map((id) => frameItem(id, seen.stack.get(id), view));
      reconcile($("frames"), frameCache, items);
      for (const item of items) item.fill(frameCache.get(item.key).node);
      $("stack-none").hidden = state.stack.length > 0;
      reconcile($("statics"), staticCache, seen.statics.map((id) => box(id, view)));
      $("statics-heading").hidden = seen.statics.length === 0;
      reconcile($("heap"), heapCache, [...seen.heap, ...seen.loose].map((id) => box(id, view)));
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

    return { panes, draw, drawArrows };
  }

  exports.create = create;
})((globalThis.Explorer ??= {}).picture = {});
