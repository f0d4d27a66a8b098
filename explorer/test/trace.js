// What the test scripts read from a trace: a committed one, a page's, or
// one written by hand.
"use strict";

const fs = require("node:fs");
const path = require("node:path");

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

// The committed trace DIR/NAME.trace.json.
const readTrace = (dir, name) => load(path.join(dir, `${name}.trace.json`));

// An output's lines, without the newline that ends the last.
const lines = (output) => (output === "" ? [] : output.replace(/\n$/, "").split("\n"));

module.exports = { load, readTrace, lines };
