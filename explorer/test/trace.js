// What both test scripts read from a committed trace.
"use strict";

const path = require("node:path");
const { load } = require("./trace_format.js");

// The trace that DIR/NAME.trace.js sets, as plain data of this realm, so
// that deepEqual compares it with values made here.
const readTrace = (dir, name) => load(path.join(dir, `${name}.trace.js`));

// An output's lines, without the newline that ends the last.
const lines = (output) => (output === "" ? [] : output.replace(/\n$/, "").split("\n"));

module.exports = { readTrace, lines };
