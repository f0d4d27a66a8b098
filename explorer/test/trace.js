// What both test scripts read from a committed trace.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

// The trace that DIR/NAME.trace.js sets, as plain data of this realm, so
// that deepEqual compares it with values made here.
function readTrace(dir, name) {
  const context = {};
  vm.runInNewContext(fs.readFileSync(path.join(dir, `${name}.trace.js`), "utf8"), context);
  return JSON.parse(JSON.stringify(context.explorerTrace));
}

// An output's lines, without the newline that ends the last.
const lines = (output) => (output === "" ? [] : output.replace(/\n$/, "").split("\n"));

module.exports = { readTrace, lines };
