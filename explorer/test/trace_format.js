// Checks a trace against the explorer's trace format: its shape against
// explorer/trace.schema.json, and what a schema cannot say (each step's
// rebuilt state, ids, lines and paths that lead somewhere):
//   node trace_format.js FILE.trace.js|FILE.json ...
// or, as a module, problems(trace) gives the list of what is wrong.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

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

// The state after each step, from the empty state, as TRACE.md says the page
// rebuilds it; calls visit(state, step, i) after each.
function replay(trace, visit) {
  const state = { stack: [], objects: {}, statics: {}, output: "" };
  trace.steps.forEach((step, i) => {
    for (const [keys, value] of step.set || []) {
      const parent = keys.slice(0, -1).reduce((node, key) => (node === undefined ? node : node[key]), state);
      if (parent === undefined || typeof parent !== "object") throw new Error(`step ${i + 1}: set path ${JSON.stringify(keys)} leads nowhere`);
      parent[keys[keys.length - 1]] = structuredClone(value);
    }
    for (const keys of step.unset || []) {
      const parent = keys.slice(0, -1).reduce((node, key) => (node === undefined ? node : node[key]), state);
      if (parent === undefined || !(keys[keys.length - 1] in parent)) throw new Error(`step ${i + 1}: unset path ${JSON.stringify(keys)} leads nowhere`);
      if (Array.isArray(parent)) parent.splice(keys[keys.length - 1], 1);
      else delete parent[keys[keys.length - 1]];
    }
    state.output += step.out || "";
    visit(state, step, i);
  });
  return state;
}

// Every value inside a value, itself first.
function* values(value) {
  yield value;
  if (value.value) yield* values(value.value);
  for (const item of value.items || []) yield* values(item);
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
    for (const entry of type.layout) {
      if (entry.offset + entry.size > type.size) out.push(`types.${name}: ${entry.kind} ${entry.name || entry.type || ""} runs past the class's ${type.size} bytes`);
      if (entry.kind === "base" && !trace.types[entry.type]) out.push(`types.${name}: its base ${entry.type} is not among the types`);
    }
  }
  try {
    replay(trace, (state, step, i) => {
      const where = `step ${i + 1}`;
      const found = [];
      check(state, schema.$defs.state, `${where} (the state)`, found);
      out.push(...found);
      line(step.at, where);
      if (step.event.object && !state.objects[step.event.object]) out.push(`${where}: the event's object ${step.event.object} is not in the state`);
      state.stack.forEach((frame, n) => {
        line(frame.at, `${where}, frame ${n}`);
        if (frame.this !== null && !state.objects[frame.this]) out.push(`${where}, frame ${n}: this is ${frame.this}, not in the state`);
        for (const local of frame.locals) {
          for (const value of values(local.value)) {
            if (value.ref && !state.objects[value.ref]) out.push(`${where}: ${local.name} refers to ${value.ref}, not in the state`);
          }
        }
      });
      for (const [id, object] of Object.entries(state.objects)) {
        if (!trace.types[object.type]) out.push(`${where}: ${id}'s type ${object.type} is not among the types`);
        if (object.owner && !state.objects[object.owner]) out.push(`${where}: ${id}'s owner ${object.owner} is not in the state`);
        if (object.dynamic && !trace.vtables[object.dynamic]) out.push(`${where}: ${id}'s dynamic type ${object.dynamic} has no vtable in the trace`);
        if (trace.types[object.type] && trace.types[object.type].dynamic !== ("dynamic" in object)) {
          out.push(`${where}: ${id} ${"dynamic" in object ? "has" : "lacks"} a dynamic type, but its class ${trace.types[object.type].dynamic ? "has" : "has no"} vtable`);
        }
        if (object.state === "gone" || object.state === "not yet built") {
          for (const member of object.members) {
            if ("value" in member && member.state !== "alive" && !member.value.ref) out.push(`${where}: ${id}.${member.name} shows a value while ${member.state}`);
          }
        }
      }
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

// A trace from a .trace.js file (which sets explorerTrace) or a plain .json one.
function load(file) {
  const text = fs.readFileSync(file, "utf8");
  if (file.endsWith(".json")) return JSON.parse(text);
  const context = {};
  vm.runInNewContext(text, context);
  return JSON.parse(JSON.stringify(context.explorerTrace));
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
