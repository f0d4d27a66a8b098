// Draws the picture of memory at a step: the frames on one side, the heap
// on the other, statics apart, and an arrow from each pointer and
// reference to what it points at, from where the boxes lie once laid out.
"use strict";

(function (exports) {
  const { $, svgNS, el, code, button, pick, pane, morph, reconcile } = Explorer.dom;
  const { busy } = Explorer.words;
  const { foldedFrames } = Explorer.state;


  // The picture's pane; `me` is the learner's state, `redraw` draws the step again.
  function create(me, redraw) {
    const arrows = document.createElementNS(svgNS, "svg");
    arrows.setAttribute("class", "arrows");
    arrows.setAttribute("aria-hidden", "true");
    const head = (id) => `<marker id="${id}" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" markerHeight="7" ` +
      `orient="auto-start-reverse"><path d="M0,0L10,5L0,10z"/></marker>`;
    arrows.innerHTML = `<defs>${head("head")}${head("head-gone")}${head("head-moved")}</defs>`;
    const panes = [pane("memory", "Memory",
      el("p", { class: "legend" }, "The calls on the stack, innermost first, beside the heap; an arrow goes from each pointer and " +
        "reference to what it points at. Focus a box or a pointer to light its arrows; press a pointer to go to its box."),
      el("div", { id: "memory", class: "memory" },
        el("div", { class: "side", id: "memory-stack" }, el("h3", {}, "Stack"), el("ol", { id: "frames", class: "frames" }),
          el("p", { id: "stack-none", class: "quiet", hidden: true }, "No call of the program's own code is running.")),
        el("div", { class: "side", id: "memory-heap" },
          el("h3", { id: "statics-heading" }, "Statics"), el("div", { id: "statics", class: "boxes" }),
          el("h3", {}, "Heap"), el("div", { id: "heap", class: "boxes" }),
          el("p", { id: "heap-none", class: "quiet" }, "Nothing on the heap.")),
        arrows))];

    // A box of the picture: an object and its parts, one row each, with
    // what changed since the step the learner came from marked in it, in
    // words as well as in colour: a new box, a changed row, a box that
    // has just gone. A box takes the keyboard's focus, which lights it
    // and its arrows as hovering does; so does each pointer, the handle
    // of its arrow, which it lights alone, and which goes to the box it
    // points at when pressed.
    function box(id, view) {
      const list = view.rows(id);
      const object = view.state.objects[id];
      const gone = object.state === "gone";
      const [head] = list;
      const mark = head.was ? "new" : gone && head.wasState ? "just gone" : null;
      return { key: id, sig: JSON.stringify([list, gone, mark]), make: () =>
        el("div", { class: `region${gone ? " gone" : ""}${busy(object.state) ? " busy" : ""}${mark ? ` ${mark === "new" ? "new" : "died"}` : ""}`,
          "data-box": id, tabindex: "0", role: "group", "aria-label": `${head.label}, ${head.type}` },
        list.map((row) => el("div", { class: `row${row.depth ? " part" : ""}` +
          `${row.wasValue !== undefined || row.wasState || (row.depth && row.was) ? " changed" : ""}`, "data-box": row.depth ? row.id : null,
          style: row.depth ? `--depth: ${row.depth}` : null },
        el("span", { class: "name" }, code(row.label)),
        row.path ? el("span", { class: "path" }, " now ", code(row.path)) : null,
        row.depth === 0 && row.param ? el("span", { class: "param" }, " (parameter)") : null,
        " ", code(row.type, { class: "type" }),
        row.state !== "alive" ? el("span", { class: "state" }, ` ${row.state}`) : null,
        row.value !== undefined ? [" ", el("span", { class: `value${row.quiet ? " quiet" : ""}` },
          row.pieces.map((piece) => (typeof piece === "string" ? piece
            : button({ class: "cell", "data-from": row.id, "data-to": piece.ref,
              "data-moved": row.wasValue !== undefined ? "" : null }, piece.text))))] : null,
        row.wasValue !== undefined ? el("span", { class: "was" }, `was ${row.wasValue}`) : null,
        row.depth === 0 && mark ? el("span", { class: "mark-word" }, mark) : null))) };
    }

    // A frame of the picture: its call, and its objects' boxes, each made
    // again only where it changed.
    function frameItem(frameId, ids, view) {
      const { state, names } = view;
      const frame = state.frames[frameId];
      const on = frame.this && state.objects[frame.this] ? frame.this : null;
      // Counted from the outermost call, so that a call keeps its number as others begin above it.
      const depth = state.stack.length - state.stack.indexOf(frameId);
      const at = [state.stack.length > 1 ? `depth ${depth} of ${state.stack.length}` : null,
        Array.isArray(frame.at) ? `line ${frame.at[1]} of ${frame.at[0]}` : null].filter(Boolean).join(", ");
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

    // A deep stack shows its innermost calls and its outermost, the calls
    // between them folded into one line that unfolds on demand.
    function foldItem(ids, state) {
      const functions = [...new Set(ids.map((id) => state.frames[id].function))];
      const of = functions.length === 1 ? [" of ", code(functions[0])] : [];
      const sig = JSON.stringify([ids.length, functions, me.unfolded]);
      return { key: "fold", sig, make: () => el("li", { class: "fold" },
        button({ id: "fold", "aria-expanded": String(me.unfolded) },
          me.unfolded ? [`Fold the ${ids.length} calls between`] : [`${ids.length} more calls`, of])) };
    }

    const frameCache = new Map();
    const staticCache = new Map();
    const heapCache = new Map();
    function draw(view) {
      const { state, seen } = view;
      const middle = foldedFrames(state.stack);
      const folded = new Set(me.unfolded ? [] : middle);
      const items = state.stack.filter((id) => !folded.has(id)).map((id) => frameItem(id, seen.stack.get(id), view));
      if (middle.length) items.splice(state.stack.indexOf(middle[0]), 0, foldItem(middle, state));
      reconcile($("frames"), frameCache, items);
      for (const item of items) item.fill?.(frameCache.get(item.key).node);
      $("stack-none").hidden = state.stack.length > 0;
      reconcile($("statics"), staticCache, seen.statics.map((id) => box(id, view)));
      $("statics-heading").hidden = seen.statics.length === 0;
      drawHeap([...seen.heapRows, ...(seen.loose.length ? [{ depth: 0, ids: seen.loose }] : [])], view);
      $("heap-none").hidden = seen.heap.length + seen.loose.length > 0;
    }

    // The heap's rows (state.js lays them out), each indented by its depth.
    // A box is kept in one cache whichever row it is in, so that a box that
    // moves row keeps its node; a row's boxes are put in again only where
    // they changed.
    function drawHeap(rows, view) {
      const into = $("heap");
      const keep = new Set(rows.flatMap((row) => row.ids));
      for (const [key, entry] of heapCache) {
        if (!keep.has(key)) {
          entry.node.remove();
          heapCache.delete(key);
        }
      }
      rows.forEach((row, i) => {
        const line = into.children[i] ?? into.appendChild(el("div", { class: "heap-row" }));
        const depth = String(row.depth);
        if (line.style.getPropertyValue("--depth") !== depth) line.style.setProperty("--depth", depth);
        const nodes = row.ids.map((id) => {
          const { sig, make } = box(id, view);
          let entry = heapCache.get(id);
          if (!entry) heapCache.set(id, (entry = { sig, node: make() }));
          else if (entry.sig !== sig) Object.assign(entry, { sig, node: morph(entry.node, make()) });
          return entry.node;
        });
        if (nodes.length !== line.children.length || nodes.some((node, n) => line.children[n] !== node)) line.replaceChildren(...nodes);
      });
      while (into.children.length > rows.length) into.lastChild.remove();
    }

    // The arrows, from the positions the boxes have now: each from the
    // value of a pointer to the box of what it points at, routed so that
    // none runs over a word. An arrow leaves its value rightwards, past the
    // last word of its line. One to a box it can reach from the left (in
    // the other column and first of its line on the heap, or just after
    // its own box along a list) crosses the gap into that box's left edge.
    // One to a box on the heap it cannot reach so comes down the gap
    // between the columns or the lanes right of the heap, along the room
    // over the box's line, into its top edge. Any other turns in a lane of
    // its own right of its column, the shortest nearest, and comes back
    // into the box's right edge. Where several arrows reach one edge, their
    // ends are spread along it in the order of their sources.
    // The arrows drawn, by their ends.
    let drawn = new Map();
    function drawArrows(state) {
      const picture = $("memory");
      const frame = picture.getBoundingClientRect();
      const x = (v) => v - frame.left;
      const y = (v) => v - frame.top;
      // Each column's edges read once, not once an arrow.
      const sides = new Map();
      const sideBox = (side) => sides.get(side) ?? sides.set(side, side.getBoundingClientRect()).get(side);
      const columnRight = (node) => x(sideBox(node.closest(".side")).right);
      // Where an arrow leaves its value: past the last word of the cell's
      // line in its row, so that it runs over none of the text after the
      // pointer ("] (size 1, capacity 1)", another item, a "was" note).
      const lineEnd = (cell, a) => {
        let right = a.right;
        for (const part of cell.closest(".row").children) {
          for (const r of part.getClientRects()) if (r.top < a.bottom && r.bottom > a.top && r.right > right) right = r.right;
        }
        return right;
      };
      // The heap's boxes by the line of a row they lie in, left to right:
      // a box is reached straight from the left only where no box lies
      // before it in its line, or from the box just before it.
      const lineOf = new Map();
      for (const row of $("heap").children) {
        let line = null;
        for (const node of row.children) {
          const r = node.getBoundingClientRect();
          if (!line || Math.abs(y(r.top) - line.top) > 1) line = { top: y(r.top), boxes: [] };
          line.boxes.push(node);
          lineOf.set(node, line);
        }
      }
      const stackRight = x(sideBox($("memory-stack")).right);
      const last = (line) => line.boxes[line.boxes.length - 1];
      const links = [];
      for (const cell of picture.querySelectorAll(".cell[data-from]")) {
        const target = picture.querySelector(`[data-box="${cell.dataset.to}"]`);
        if (!target) continue;
        const a = cell.getBoundingClientRect();
        const source = cell.closest(".region");
        const fromBox = source.getBoundingClientRect();
        const b = target.getBoundingClientRect();
        const side = target.closest(".side");
        const region = target.closest(".region");
        const placed = lineOf.get(region);
        const before = placed && placed.boxes[placed.boxes.indexOf(region) - 1];
        const open = !placed || !before || before === source;
        const across = b.left > fromBox.right && open && (side !== cell.closest(".side") || before === source);
        // A whole box on the heap that can be reached neither from the left
        // nor, as the last of its line and from another box on the heap,
        // from the right is entered from above, through the room over its
        // line.
        const top = !across && Boolean(placed) && region === target && (last(placed) !== target || !lineOf.has(source));
        const link = { cell, from: cell.dataset.from, to: cell.dataset.to, target, kind: across ? "across" : top ? "top" : "turn",
          sx: x(lineEnd(cell, a)) + 2, sy: y(a.top + a.height / 2), edge: x(fromBox.right),
          tx: across ? x(b.left) : x(b.right), top: y(b.top), height: b.height, left: x(b.left), width: b.width,
          lane: across ? null : columnRight(top ? $("heap") : target) };
        // Out of a heap box with a box after it in its line, by the room
        // between them, up into the room over its own line.
        const mine = lineOf.get(source);
        if (!across && mine && last(mine) !== source) link.out = { x: x(fromBox.right) + 6, y: mine.top - 4 };
        if (top) {
          link.line = placed;
          // From the stack, down the gap between the columns; from the heap, down its lanes.
          link.trunk = source.closest("#memory-stack") ? "gap" : "lane";
        }
        links.push(link);
      }
      // Ends spread along each edge, in the order of the sources' heights
      // (along a top edge, of where they come from).
      const byEdge = new Map();
      for (const link of links) {
        const key = `${link.to} ${link.kind}`;
        if (!byEdge.has(key)) byEdge.set(key, []);
        byEdge.get(key).push(link);
      }
      for (const group of byEdge.values()) {
        group.sort((p, q) => p.sy - q.sy);
        if (group[0].kind === "top") {
          const room = Math.min(group[0].width - 12, 16 * group.length);
          group.forEach((link, i) => { link.tx = link.left + 6 + (room * (i + 1)) / (group.length + 1); link.ty = link.top; });
        } else {
          const room = Math.min(group[0].height - 8, 14 * group.length);
          group.forEach((link, i) => { link.ty = link.top + 4 + (room * (i + 1)) / (group.length + 1); });
        }
      }
      // Each arrow into a line from above has a track of its own in the
      // room over that line, and each down the gap between the columns one
      // of its own there.
      const tracks = new Map();
      const track = (key) => {
        const n = tracks.get(key) ?? 0;
        tracks.set(key, n + 1);
        return n;
      };
      for (const link of links.filter((l) => l.kind === "top").sort((p, q) => p.tx - q.tx)) {
        link.gapY = link.top - 4 - 3 * (track(link.line) % 4);
        if (link.trunk === "gap") link.laneX = stackRight + 6 + 4 * (track("gap") % 6);
      }
      for (const link of links) if (link.out) link.out.y -= 3 * (track(`out ${link.out.y}`) % 3);
      // Lanes: the shortest turn nearest its column.
      const turning = links.filter((link) => link.kind === "turn" || (link.kind === "top" && link.trunk === "lane"))
        .sort((p, q) => Math.abs(p.sy - p.ty) - Math.abs(q.sy - q.ty));
      const lanes = new Map();
      for (const link of turning) lanes.set(link.lane, (lanes.get(link.lane) ?? 0) + 1);
      const taken = new Map();
      for (const link of turning) {
        // As many lanes as fit in the room right of the column, 5 px apart at most.
        const room = (link.lane >= columnRight($("memory-heap")) - 1 ? x(frame.right) : x(sideBox($("memory-heap")).left)) - link.lane - 8;
        const step = Math.max(2, Math.min(5, room / lanes.get(link.lane)));
        const used = taken.get(link.lane) ?? 0;
        taken.set(link.lane, used + 1);
        link.laneX = link.lane + 5 + step * used;
      }
      // As wide as the picture: an arrow that bends past its edge is drawn
      // there without widening the page.
      for (const [name, size] of [["width", picture.clientWidth], ["height", picture.scrollHeight]]) {
        if (arrows.getAttribute(name) !== String(size)) arrows.setAttribute(name, String(size));
      }
      const f = (n) => n.toFixed(1);
      // Each arrow keeps its path from step to step, and only what changed
      // of it is written, so that a step that moves one arrow repaints one.
      const next = new Map();
      for (const link of links) {
        const { sx, sy, edge, tx, ty } = link;
        let d;
        if (link.kind === "top") {
          // Along the lane or the gap to the room over the target's line,
          // along that room, and down into the box's top edge.
          const out = link.out ? `H${f(link.out.x)} V${f(link.out.y)} ` : "";
          d = `M${f(sx)} ${f(sy)} ${out}H${f(link.laneX)} V${f(link.gapY)} H${f(tx)} V${f(ty)}`;
        } else if (link.kind === "across") {
          const bend = Math.max(16, (tx - edge) / 2);
          d = `M${f(sx)} ${f(sy)} H${f(edge)} C${f(edge + bend)} ${f(sy)} ${f(tx - bend)} ${f(ty)} ${f(tx)} ${f(ty)}`;
        } else if (link.out) {
          d = `M${f(sx)} ${f(sy)} H${f(link.out.x)} V${f(link.out.y)} H${f(link.laneX)} V${f(ty)} H${f(tx)}`;
        } else {
          const lane = link.laneX;
          const r = Math.min(4, Math.abs(ty - sy) / 2);
          const down = ty >= sy ? 1 : -1;
          d = `M${f(sx)} ${f(sy)} H${f(lane - r)} Q${f(lane)} ${f(sy)} ${f(lane)} ${f(sy + down * r)} V${f(ty - down * r)} ` +
            `Q${f(lane)} ${f(ty)} ${f(lane - r)} ${f(ty)} L${f(tx)} ${f(ty)}`;
        }
        const gone = state.objects[link.to]?.state === "gone";
        // An arrow whose pointer changed at this step is drawn thicker.
        const moved = link.cell.dataset.moved !== undefined;
        // Two cells of one row may point at one object: each has its own arrow.
        let key = `${link.from} ${link.to}`;
        for (let n = 1; next.has(key); n++) key = `${link.from} ${link.to} ${n}`;
        let arrow = drawn.get(key);
        if (!arrow) {
          arrow = { path: document.createElementNS(svgNS, "path") };
          arrow.path.dataset.from = link.from;
          arrow.path.dataset.to = link.to;
          arrows.append(arrow.path);
        }
        const look = `${gone ? "dangling" : "link"}${moved ? " moved" : ""}`;
        if (arrow.d !== d) arrow.path.setAttribute("d", (arrow.d = d));
        if (arrow.look !== look) {
          arrow.look = look;
          arrow.path.setAttribute("class", look);
          arrow.path.setAttribute("marker-end", `url(#${gone ? "head-gone" : moved ? "head-moved" : "head"})`);
        }
        next.set(key, arrow);
      }
      for (const [key, arrow] of drawn) if (!next.has(key)) arrow.path.remove();
      drawn = next;
    }

    // Hovering or focusing a box lights it, the arrows that leave or reach
    // it, and the boxes at their other ends; hovering or focusing an arrow
    // or its pointer lights that arrow, the box it leaves and the one it
    // reaches.
    const memory = panes[0].querySelector("#memory");
    let lit = [];
    function light(node) {
      for (const one of lit) one.classList.remove("lit", "lit-end");
      lit = [];
      const region = node?.closest(".region");
      if (!region) return;
      const cell = node.closest(".cell");
      const ids = new Set([region.dataset.box, ...[...region.querySelectorAll("[data-box]")].map((row) => row.dataset.box)]);
      const mark = (one, how) => {
        if (!one || lit.includes(one)) return;
        one.classList.add(how);
        lit.push(one);
      };
      mark(region, "lit");
      for (const path of arrows.querySelectorAll("path[data-from]")) {
        const out = cell ? path.dataset.from === cell.dataset.from && path.dataset.to === cell.dataset.to : ids.has(path.dataset.from);
        if (!out && (cell || !ids.has(path.dataset.to))) continue;
        mark(path, "lit");
        const end = out ? memory.querySelector(`[data-box="${path.dataset.to}"]`)
          : memory.querySelector(`.cell[data-from="${path.dataset.from}"]`);
        const other = end?.closest(".region");
        if (other !== region) mark(other, "lit-end");
      }
    }
    // An arrow under the pointer stands for its pointer's cell.
    const handleOf = (target) => {
      const path = target.closest?.("path[data-from]");
      return path ? memory.querySelector(`.cell[data-from="${path.dataset.from}"][data-to="${path.dataset.to}"]`) : target;
    };
    memory.addEventListener("mouseover", (event) => light(handleOf(event.target)));
    memory.addEventListener("mouseleave", () => light(memory.contains(document.activeElement) ? document.activeElement : null));
    memory.addEventListener("focusin", (event) => light(event.target));
    memory.addEventListener("focusout", () => light(null));
    memory.addEventListener("click", (event) => {
      const cell = event.target.closest(".cell");
      if (cell) {
        const target = memory.querySelector(`[data-box="${cell.dataset.to}"]`)?.closest(".region");
        target?.focus();
        target?.scrollIntoView({ block: "nearest" });
        return;
      }
      if (!event.target.closest("#fold")) return;
      me.unfolded = !me.unfolded;
      redraw();
      $("fold")?.focus();
    });

    return { panes, draw, drawArrows };
  }

  exports.create = create;
})((globalThis.Explorer ??= {}).picture = {});
