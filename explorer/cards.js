// Draws the cards: each object shown with its detail and what changed
// since the step the learner came from, the facts about the classes, and
// the layout of the object in focus.
"use strict";

(function (exports) {
  const { $, el, code, button, pick, pane, reconcile } = Explorer.dom;
  const { busy, stateText, slotWords, bytes } = Explorer.words;
  const { foldedFrames } = Explorer.state;

  function create(trace, me) {
    const types = trace.types || {};
    const vtables = trace.vtables || {};
    const classes = trace.classes || {};
    const facts = el("ul", { id: "classes" }, Object.entries(classes).flatMap(([name, about]) => (about.facts || []).map((fact) =>
      el("li", { "data-class": name }, fact))));
    const panes = [
      pane("objects", "Objects", el("div", { id: "objects" })),
      pane("classes", "About the classes", facts),
      pane("layout", ["Layout", el("span", { id: "layout-of" })], el("div", { id: "layout" }))];
    panes[1].hidden = facts.children.length === 0;

    function valueNode(r) {
      const node = el("span", { class: `value${r.wasValue !== undefined ? " changed" : ""}` });
      if (r.ref !== undefined) node.append(pick(r.ref, code(r.value)));
      else if (r.quiet) node.append(el("span", { class: "quiet" }, r.value));
      else node.append(code(r.value));
      if (r.wasValue !== undefined) node.append(el("span", { class: "was" }, `was ${r.wasValue}`));
      return node;
    }

    // A card: an object's detail, what changed since the step the learner
    // came from marked, in words too; closed, only its heading shows.
    function card(id, view, focused, open) {
      const { state, before, names } = view;
      const object = state.objects[id];
      const list = view.rows(id);
      const dynamic = "dynamic" in object ? object.dynamic : undefined;
      const thenDynamic = before?.objects[id]?.dynamic;
      const vptrs = (object.vptrs || []).map((v) => [v.part, v.vtable ? vtables[v.vtable] ?? { class: v.vtable } : null]);
      const name = names.labelText(id, state.objects);
      const where = names.whereText(object, state);
      const data = [name, list, stateText(object), where, dynamic, before && thenDynamic !== dynamic, vptrs, focused, open];
      return { key: id, sig: JSON.stringify(data), make: () => {
        const [head, ...parts] = list;
        const row = (r) => el("li", { style: `--depth: ${r.depth - 1}`, "data-part": r.id },
          code(r.label, { class: "name" }), " ", code(r.type, { class: "type" }), " ",
          el("span", { class: `state${r.wasState || r.was ? " changed" : ""}` }, r.state,
            r.wasState ? el("span", { class: "was" }, `was ${r.wasState}`) : null),
          r.value !== undefined && r.state === "alive" ? [" ", valueNode(r)] : null);
        return el("details", { class: `object${busy(object.state) ? " busy" : ""}${object.state === "gone" ? " gone" : ""}${focused ? " focused" : ""}`,
          "data-object-card": id, open },
        el("summary", {}, el("h4", {}, code(name), head.path ? el("span", { class: "path" }, " now ", code(head.path)) : null,
          " ", el("span", { class: "type" }, code(head.type)),
          " ", el("span", { class: "where" }, where), head.param ? el("span", { class: "param" }, " (parameter)") : null)),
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

    // The cards in groups, as the picture draws the objects: each call's
    // locals under its call, innermost first, a deep stack's middle calls
    // together in one group that opens only where one of them changed,
    // then the statics and the heap. Open are the innermost call's cards,
    // the changed ones and the one in focus, unless the learner opened or
    // closed one, which stays so.
    const groupCache = new Map();
    // A heading is brought up to date apart, so that a call's depth
    // changing does not make its group, and every card in it, again.
    function retitle(heading, content) {
      if (heading.textContent !== content.textContent) heading.replaceChildren(...content.childNodes);
    }
    function group(key, heading, ids, cardOf) {
      const item = { key, sig: key, make: () => {
        const node = el("section", { class: "group", "data-group": key, "aria-labelledby": `group-${key}` },
          el("h3", { id: `group-${key}` }), el("div", { class: "cards" }));
        node.cards = new Map();
        return node;
      } };
      item.fill = (node) => {
        retitle(node.firstChild, heading);
        reconcile(node.lastChild, node.cards, ids.map(cardOf));
      };
      return item;
    }
    function fill(container, cache, items) {
      reconcile(container, cache, items);
      for (const item of items) item.fill(cache.get(item.key).node);
    }
    function drawObjects(view, focus) {
      const { state, seen } = view;
      const changed = (id) => view.rows(id).some((row) => row.was || row.wasState || row.wasValue !== undefined);
      const opened = (id, top) => me.opened.get(id) ?? (top || changed(id) || id === focus);
      const frameGroups = (frames) => frames.filter((frame) => seen.stack.get(frame).length).map((frame) => {
        const top = frame === state.stack[0];
        const depth = state.stack.length - state.stack.indexOf(frame);
        const heading = el("span", {}, top ? "The current call, " : "", code(state.frames[frame].function),
          state.stack.length > 1 ? `, depth ${depth}` : "");
        return group(frame, heading, seen.stack.get(frame), (id) => card(id, view, id === focus, opened(id, top)));
      });
      const middle = foldedFrames(state.stack);
      const between = frameGroups(middle);
      const items = [...frameGroups(middle.length ? state.stack.slice(0, state.stack.indexOf(middle[0])) : state.stack),
        ...(between.length ? [betweenItem(between, middle, view, focus, changed)] : []),
        ...frameGroups(middle.length ? state.stack.slice(state.stack.indexOf(middle[middle.length - 1]) + 1) : [])];
      for (const [key, heading, ids] of [["statics", "Statics", seen.statics], ["heap", "On the heap", seen.heap],
        ["loose", "Temporaries of calls that have returned", seen.loose]]) {
        if (ids.length) items.push(group(key, el("span", {}, heading), ids, (id) => card(id, view, id === focus, opened(id, false))));
      }
      fill($("objects"), groupCache, items);
      $("objects-heading").textContent = view.ids.length ? "Objects" : `Objects: none ${ended(state) ? "now" : "yet"}`;
    }

    // A deep stack's middle calls, their groups in one that opens by
    // itself only where a card in it changed or is in focus.
    function betweenItem(groups, middle, view, focus, changed) {
      const ids = middle.flatMap((frame) => view.seen.stack.get(frame));
      const open = me.opened.get("between") ?? ids.some((id) => changed(id) || id === focus);
      const item = { key: "between", sig: JSON.stringify(open), make: () => {
        const node = el("details", { class: "between", "data-group": "between", open }, el("summary"), el("div", { class: "groups" }));
        node.groups = new Map();
        return node;
      } };
      item.fill = (node) => {
        retitle(node.firstChild, el("span", {}, `The ${middle.length} calls between (${ids.length} objects)`));
        fill(node.lastChild, node.groups, groups);
      };
      return item;
    }

    // A card or group the learner opens or closes stays so from step to step.
    panes[0].addEventListener("click", (event) => {
      const summary = event.target.closest("summary");
      const details = summary?.parentElement;
      if (!details) return;
      const key = details.dataset.objectCard ?? details.dataset.group;
      if (key) me.opened.set(key, !details.open);
    });

    // Whether an object has ended: past that, "none yet" would be untrue.
    const ended = (state) => Object.values(state.objects).some((object) => object.state === "gone");

    let layoutKey = null;
    function drawLayout(view, focus) {
      const { state, names } = view;
      const object = state.objects[focus];
      const key = JSON.stringify([focus, object?.type, object?.vptrs, object?.name, me.picked === focus, !object && ended(state)]);
      if (key === layoutKey) return;
      layoutKey = key;
      const into = $("layout");
      if (!object) {
        $("layout-of").textContent = "";
        into.replaceChildren(el("p", { class: "quiet" }, `No object of the program's classes ${ended(state) ? "now" : "yet"}.`));
        return;
      }
      $("layout-of").replaceChildren(" of ", names.label(focus, state.objects));
      const type = types[object.type];
      const follow = me.picked === focus ? button({ id: "follow" }, "Follow the current call instead") : null;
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

    function draw(view, focus) {
      drawObjects(view, focus);
      drawLayout(view, focus);
    }
    return { panes, draw };
  }

  exports.create = create;
})((globalThis.Explorer ??= {}).cards = {});
