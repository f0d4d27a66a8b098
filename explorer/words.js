// Says in words what the trace holds: an object's name, where it lives and
// its state, a value, a vtable slot, an event and how the run ended. Each
// is a function of the trace's facts and of the names a step shows.
"use strict";

(function (exports) {
  const { el, code } = Explorer.dom;

  const busy = (state) => state === "being built" || state === "being destroyed";
  // "being built as Savable": whose constructor or destructor runs.
  const stateText = (object) => (object.as && busy(object.state) ? `${object.state} as ${object.as}` : String(object.state));

  // A container's size and capacity, as its pretty-printer gives them.
  const sizedText = (value) => (value.size !== undefined
    ? ` (size ${value.size}${value.capacity !== undefined ? `, capacity ${value.capacity}` : ""})` : "");
  // A container that points at its storage says its size first, so that the arrow leaves the row's end.
  const storageText = (value) => (value.size !== undefined ? `${sizedText(value).slice(1)} ` : "");

  const quietValue = (value) => value && (value.unread || value.nowhere);

  // The words for objects at one step. An object goes under the name the
  // recorder gives it: the path a learner would write ("doc.title",
  // "*head->next", "the Savable part of doc"). Two objects of one name in
  // different frames are told apart by their frame: a local by the frame
  // it is in, an object reached from a local by the frame it is reached
  // from (its "via"). `shared` holds the names two objects shown at this
  // step have; `frames` are the step's frames.
  function naming(shared, frames) {
    function labelText(id, objects) {
      const object = objects[id];
      if (!object) return "an object the trace does not hold";
      if (!shared.has(object.name)) return String(object.name);
      if (object.where === "stack" && frames[object.frame]) return `${object.name} (in ${frames[object.frame].function})`;
      if (object.via && frames[object.via]) return `${object.name} (from ${frames[object.via].function})`;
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
          if (object.role === "placed") return `built by placement new in the storage of ${whole}`;
          return `a member of ${whole}`;
        }
        default: return String(object.where ?? "");
      }
    }

    function valueText(value, objects) {
      if (!value || typeof value !== "object") return "";
      const owners = value.owners ? ` (${value.owners})` : "";
      if (value.null) return `null${owners}`;
      if (value.ref !== undefined) {
        const target = objects[value.ref];
        if (target?.state === "gone") return `${storageText(value)}→ ${labelText(value.ref, objects)}, which is gone${owners}`;
        return `${storageText(value)}→ ${labelText(value.ref, objects)}${owners}`;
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
      if (value?.ref !== undefined) {
        if (value.size !== undefined) text(storageText(value));
        out.push({ text: valueText({ ...value, size: undefined }, objects), ref: value.ref });
      }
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
    return { labelText, label, whereText, valueText, pieces };
  }

  const minus = (n) => (n < 0 ? `−${-n}` : `+${n}`);
  // A vtable slot as words: the function it holds, what kind of
  // destructor a destructor's slot holds, where the entry first adjusts
  // `this` (a virtual thunk by what its vtable holds), and why a slot
  // holds no function it can call.
  const emptyWhy = {
    "pure virtual": ", as the class is abstract and the function pure virtual",
    abstract: ", as the class is abstract",
    construction: ", as g++ leaves a destructor's slots empty in a construction vtable, which serves only while a base part is built or destroyed",
  };
  function slotWords(slot) {
    const destructor = slot.destructor === "deleting" ? "the deleting destructor, which also frees the object"
      : slot.destructor ? "the complete object destructor" : null;
    const what = [slot.function ? code(slot.function) : "no function", destructor ? `, ${destructor}` : ""];
    if (slot.empty) return [what, `: an empty slot${emptyWhy[slot.why] ?? ""}`];
    const read = slot.vcall !== undefined ? `, the offset its vtable holds ${-slot.vcall} bytes before where the vtable pointer points` : "";
    return slot.adjust ? ["adjusts ", code("this"), ` by ${minus(slot.adjust)}${read}, then `, what] : what;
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
  function eventWords(event, state, names, vtables) {
    const objects = state.objects;
    const whole = event.object && objects[event.object] ? event.object : null;
    const of = whole ? [" of ", names.label(whole, objects)] : [];
    const part = event.part === undefined ? null : code(event.part);
    const top = state.frames[state.stack[0]];
    const base = part ? ["The ", part, " part", of] : ["A base part", of];
    const member = part ? ["Member ", part, of] : ["A member", of];
    switch (event.kind) {
      case "line": return ["A line ran."];
      case "call": return ["A call began: ", code(top?.function ?? "a function"), "."];
      case "return": return [event.function ? ["The call of ", code(event.function)] : "A call", " returned",
        event.value ? [" the value ", code(names.valueText(event.value, objects))] : "", "."];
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
  const eventText = (event, state, names, vtables) => el("span", {}, eventWords(event, state, names, vtables)).textContent;

  // The recorder says in one sentence how the run ended.
  const endText = (end) => (typeof end?.message === "string" ? end.message : "The trace does not say how the program ended.");

  const bytes = (n) => `${n} ${n === 1 ? "byte" : "bytes"}`;

  Object.assign(exports, { busy, stateText, quietValue, naming, slotWords, eventNotes, eventWords, eventText, endText, bytes });
})((globalThis.Explorer ??= {}).words = {});
