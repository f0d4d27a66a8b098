// Checks a trace against the explorer's trace format: its shape against
// explorer/trace.schema.json, and what a schema cannot say (each step's
// rebuilt state, ids, lines and paths that lead somewhere):
//   node trace_format.js FILE.json|PAGE.html ...
// or, as a module, problems(trace) gives the list of what is wrong.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { empty, apply } = require("../replay.js");

const schema = JSON.parse(fs.readFileSync(path.join(__dirname, "..", "trace.schema.json"), "utf8"));

// The part of JSON Schema the format's schema uses.
function check(value, rule, where, out) {
  if (rule.$ref) rule = rule.$ref.replace(/^#\//, "").split("/").reduce((node, key) => node[key], schema);
  const kind = Array.isArray(value) ? "array" : value === null ? "null" :
    Number.isInteger(value) ? "integer" : typeof value;
  const types = rule.type === undefined ? null : [].concat(rule.type);
  if (types && !types.includes(kind) && !(kind === "integer" && types.includes("number"))) {
    out.push(`${where}: ${JSON.stringify(value)?.slice(0, 80)} is not of type ${types.join(" or ")}`);
    return;
  }
  if ("const" in rule && value !== rule.const) out.push(`${where}: ${JSON.stringify(value)} is not ${JSON.stringify(rule.const)}`);
  if (rule.enum && !rule.enum.includes(value)) out.push(`${where}: ${JSON.stringify(value)} is not one of ${rule.enum.join(", ")}`);
  if (rule.minimum !== undefined && value < rule.minimum) out.push(`${where}: ${value} is below ${rule.minimum}`);
  if (rule.minLength !== undefined && value.length < rule.minLength) out.push(`${where}: is empty`);
  if (rule.oneOf) {
    const fits = rule.oneOf.filter((option) => {
      const found = [];
      check(value, option, where, found);
      return found.length === 0;
    });
    if (fits.length !== 1) {
      out.push(`${where}: ${JSON.stringify(value)?.slice(0, 120)} fits ${fits.length} of the ${rule.oneOf.length} forms it may take, not one`);
    }
  }
  if (kind === "array") {
    if (rule.minItems !== undefined && value.length < rule.minItems) out.push(`${where}: fewer than ${rule.minItems} items`);
    if (rule.maxItems !== undefined && value.length > rule.maxItems) out.push(`${where}: more than ${rule.maxItems} items`);
    value.forEach((item, i) => {
      const itemRule = rule.prefixItems && i < rule.prefixItems.length ? rule.prefixItems[i] : rule.items;
      if (itemRule) check(item, itemRule, `${where}[${i}]`, out);
    });
  }
  if (kind === "object") {
    for (const key of rule.required || []) {
      if (!(key in value)) out.push(`${where}: has no "${key}"`);
    }
    for (const [key, item] of Object.entries(value)) {
      const keyRule = rule.properties && rule.properties[key];
      if (keyRule) check(item, keyRule, `${where}.${key}`, out);
      else if (rule.additionalProperties === false) out.push(`${where}: has "${key}", which the format does not have`);
      else if (typeof rule.additionalProperties === "object") check(item, rule.additionalProperties, `${where}.${key}`, out);
    }
  }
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
  const out = [];
  check(trace, schema, "trace", out);
  if (out.length > 0) return out;
  const text = JSON.stringify(trace);
  for (const raw of text.match(/0x[0-9a-f]{6,}/g) || []) out.push(`trace: holds the raw address ${raw}`);
  const line = (at, where) => {
    const lines = trace.files[at[0]];
    if (!lines) out.push(`${where}: ${at[0]} is not among the trace's files`);
    else if (at[1] > lines.length) out.push(`${where}: line ${at[1]} is past the end of ${at[0]} (${lines.length} lines)`);
  };
  for (const [name, type] of Object.entries(trace.types)) {
    for (const entry of type.layout || []) {
      if (entry.offset + entry.size > type.size) out.push(`types.${name}: ${entry.kind} ${entry.name || entry.class || ""} runs past the class's ${type.size} bytes`);
      if (entry.kind === "base" && !trace.types[entry.class]) out.push(`types.${name}: its base ${entry.class} is not among the types`);
    }
  }
  let before = empty();
  try {
    replay(trace, (state, step, i) => {
      const where = `step ${i + 1}`;
      const has = (id, what) => {
        if (!state.objects[id]) out.push(`${where}: ${what} ${id} is not in the state`);
      };
      if (schema.$defs.state) {
        const found = [];
        check(state, schema.$defs.state, `${where} (the state)`, found);
        out.push(...found);
      }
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
        for (const value of values(object.value)) if (value.ref !== undefined) has(value.ref, `${id} points at`);
        for (const pointer of object.vptrs || []) {
          if (pointer.vtable && !trace.vtables[pointer.vtable]) out.push(`${where}: ${id}'s vtable pointer points at ${pointer.vtable}, not among the vtables`);
        }
        if (object.type && !trace.types[object.type] && object.parts?.length && object.count === undefined) out.push(`${where}: ${id}'s type ${object.type} has parts but no layout among the types`);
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

// A trace from a plain .json file, a page (its JSON data element), or a
// .js file written by hand that exports one.
function load(file) {
  if (file.endsWith(".js")) return structuredClone(require(path.resolve(file)));
  const text = fs.readFileSync(file, "utf8");
  if (file.endsWith(".html")) {
    const data = /<script type="application\/json" id="explorer-trace">\n([\s\S]*?)\n<\/script>/.exec(text);
    if (!data) throw new Error(`${file} holds no JSON element with the trace`);
    return JSON.parse(data[1]);
  }
  return JSON.parse(text);
}

module.exports = { problems, replay, load };

if (require.main === module) {
  let status = 0;
  for (const file of process.argv.slice(2)) {
    const found = problems(load(file));
    for (const problem of found.slice(0, 20)) console.log(`${file}: ${problem}`);
    if (found.length > 20) console.log(`${file}: ... and ${found.length - 20} more`);
    if (found.length > 0) status = 1;
  }
  process.exit(status);
}
