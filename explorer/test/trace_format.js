// Checks a trace against the explorer's trace format: its shape against
// explorer/trace.schema.json, by the JSON Schema validator Ajv, and what a schema cannot say (each step's
// rebuilt state, ids, lines and paths that lead somewhere):
//   node trace_format.js FILE.json|PAGE.html ...
// or, as a module, problems(trace) gives the list of what is wrong.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const Ajv2020 = require("ajv/dist/2020");
const { empty, apply } = require("../replay.js");
const { load } = require("./trace.js");

const schema = JSON.parse(fs.readFileSync(path.join(__dirname, "..", "trace.schema.json"), "utf8"));
// A key may hold a string or a number (a member's name, an element's index).
const ajv = new Ajv2020({ allErrors: true, allowUnionTypes: true });
ajv.addSchema(schema, "trace");
const checkTrace = ajv.getSchema("trace");
const checkState = schema.$defs.state ? ajv.getSchema("trace#/$defs/state") : null;

// What a validator found, one line each, where in the value and what it
// holds there.
function found(validate, value, where) {
  if (validate(value)) return [];
  return validate.errors.map((error) => {
    let at = value;
    for (const key of error.instancePath.split("/").slice(1)) at = at?.[key.replace(/~1/g, "/").replace(/~0/g, "~")];
    const shown = JSON.stringify(at)?.slice(0, 80);
    const extra = error.params?.additionalProperty ? ` ("${error.params.additionalProperty}")` : "";
    return `${where}${error.instancePath.replace(/\//g, ".")}: ${error.message}${extra}, at ${shown}`;
  });
}

// The state after each step, as the page rebuilds it (replay.js); calls
// visit(state, step, i) after each. A state is shared with the next where
// it did not change: a visitor that keeps one keeps it as it was.
function replay(trace, visit) {
  let state = empty();
  trace.steps.forEach((step, i) => {
    try {
      state = apply(state, step);
    } catch (error) {
      throw new Error(`step ${i + 1}: ${error.message}`);
    }
    visit(state, step, i);
  });
  return state;
}

// Every value inside a value, itself first.
function* values(value) {
  if (!value || typeof value !== "object") return;
  yield value;
  for (const item of value.items || []) yield* values(item);
  for (const entry of value.entries || []) for (const item of entry) yield* values(item);
}

function problems(trace) {
  const out = found(checkTrace, trace, "trace");
  if (out.length > 0) return out;
  const text = JSON.stringify(trace);
  for (const raw of text.match(/0x[0-9a-f]{6,}/g) || []) out.push(`trace: holds the raw address ${raw}`);
  const line = (at, where) => {
    const lines = trace.files[at[0]];
    if (!lines) out.push(`${where}: ${at[0]} is not among the trace's files`);
    else if (at[1] > lines.length) out.push(`${where}: line ${at[1]} is past the end of ${at[0]} (${lines.length} lines)`);
  };
  // What lies inside a class lies within its size.
  for (const [name, type] of Object.entries(trace.types)) {
    for (const [kind, word] of [["bases", "base"], ["vptrs", "vtable pointer"], ["members", "member"], ["padding", "padding"]]) {
      for (const entry of type[kind]) {
        const what = `${word} ${entry.name ?? entry.class ?? entry.of ?? ""}`.trim();
        if (entry.offset + entry.size > type.size) out.push(`types.${name}: ${what} at ${entry.offset}, ${entry.size} bytes, runs past the class's ${type.size}`);
      }
    }
  }
  let before = empty();
  try {
    replay(trace, (state, step, i) => {
      const where = `step ${i + 1}`;
      const has = (id, what) => {
        if (!state.objects[id]) out.push(`${where}: ${what} ${id} is not in the state`);
      };
      if (checkState) out.push(...found(checkState, state, `${where} (the state)`));
      line(step.at, where);
      for (const key of ["object", "part"]) if (step.event[key] !== undefined && typeof step.event[key] === "string" && /^o\d+$/.test(step.event[key])) has(step.event[key], `the event's ${key}`);
      if (step.event.vtable && !trace.vtables[step.event.vtable]) out.push(`${where}: the event's vtable ${step.event.vtable} is not among the vtables`);
      if (new Set(state.stack).size !== Object.keys(state.frames).length || !state.stack.every((id) => state.frames[id])) {
        out.push(`${where}: the stack ${JSON.stringify(state.stack)} and the frames ${JSON.stringify(Object.keys(state.frames))} differ`);
      }
      // Only what changed since the step before: a state shares the rest.
      for (const [id, frame] of Object.entries(state.frames)) {
        if (before.frames[id] === frame) continue;
        if (frame.at) line(frame.at, `${where}, frame ${id}`);
        if (frame.this !== null && frame.this !== undefined) has(frame.this, `frame ${id}'s this`);
        for (const local of frame.locals || []) has(local, `frame ${id}'s local`);
      }
      for (const [id, object] of Object.entries(state.objects)) {
        if (before.objects[id] === object) continue;
        if (object.parent !== undefined) has(object.parent, `${id}'s parent`);
        if (object.by !== undefined) has(object.by, `what reaches ${id}`);
        if (object.where === "part") {
          let region = object.parent;
          for (let hops = 0; state.objects[region]?.where === "part" && hops < 64; hops++) region = state.objects[region].parent;
          if (object.whole !== region) out.push(`${where}: ${id}'s whole is ${object.whole}, but the region its parents lead to is ${region}`);
        } else if (object.whole !== undefined) out.push(`${where}: ${id} is no part, yet has a whole`);
        for (const part of object.parts || []) has(part, `${id}'s part`);
        for (const value of values(object.value)) {
          if (value.ref !== undefined) has(value.ref, `${id} points at`);
          if (value.end !== undefined) has(value.end, `${id} points one past the end of`);
        }
        for (const pointer of object.vptrs || []) {
          if (pointer.vtable && !trace.vtables[pointer.vtable]) out.push(`${where}: ${id}'s vtable pointer points at ${pointer.vtable}, not among the vtables`);
        }
        // A library object's only parts are the program's objects it holds (an optional's), at their own places.
        if (object.type && !trace.types[object.type] && !object.type.startsWith("std::") && object.parts?.length && object.count === undefined) out.push(`${where}: ${id}'s type ${object.type} has parts but no layout among the types`);
      }
      before = state;
    });
  } catch (error) {
    out.push(error.message);
  }
  const last = trace.steps[trace.steps.length - 1];
  if (last.event.kind !== "end") out.push(`the last step's event is ${last.event.kind}, not end`);
  trace.steps.slice(0, -1).forEach((step, i) => {
    if (step.event.kind === "end") out.push(`step ${i + 1} is an end before the last step`);
  });
  return out;
}

module.exports = { problems, replay };

if (require.main === module) {
  let status = 0;
  for (const file of process.argv.slice(2)) {
    const wrong = problems(load(file));
    for (const problem of wrong.slice(0, 20)) console.log(`${file}: ${problem}`);
    if (wrong.length > 20) console.log(`${file}: ... and ${wrong.length - 20} more`);
    if (wrong.length > 0) status = 1;
  }
  process.exit(status);
}
