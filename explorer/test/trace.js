// What the test scripts read from a committed trace.
"use strict";

const path = require("node:path");
const { load } = require("./trace_format.js");

// The committed trace DIR/NAME.trace.json.
const readTrace = (dir, name) => load(path.join(dir, `${name}.trace.json`));

// An output's lines, without the newline that ends the last.
const lines = (output) => (output === "" ? [] : output.replace(/\n$/, "").split("\n"));

module.exports = { readTrace, lines };
