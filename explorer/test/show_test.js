// explorer/show as a command: its usage, its own failures, what the compiler
// says, and the page's place and file names, on programs written here.
//   node show_test.js SOURCE_DIR
"use strict";

const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");

const root = path.resolve(process.argv[2] || path.join(__dirname, "..", ".."));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-show-"));
process.on("exit", () => fs.rmSync(scratch, { recursive: true, force: true }));

// Writes the files, by path relative to dir, and returns dir.
function write(dir, files) {
  for (const [name, text] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
    fs.writeFileSync(path.join(dir, name), text);
  }
  return dir;
}

const programs = write(path.join(scratch, "programs"), {
  "warns.cpp": "int helper() {\n    int unused = 1;\n    return 2;\n}\n",
  "broken.cpp": "int main() {\n    return nothing;\n}\n",
  // gdb is its parent: the program ends the recording as a crash of gdb's would.
  "ends_gdb.cpp": "#include <csignal>\n#include <iostream>\n#include <unistd.h>\n\nint main() {\n"
    + '    std::cout << "before gdb ends" << std::endl;\n    kill(getppid(), SIGABRT);\n    sleep(1);\n}\n',
  "app/main.cpp": '#include <iostream>\n\n#include "../shapes/shape.h"\n\n'
    + "int main() {\n    std::cout << area(3) << std::endl;\n}\n",
  "shapes/shape.h": "#pragma once\n\nint area(int side);\n",
  "shapes/shape.cpp": '#include "shape.h"\n\nint area(int side) {\n    return side * side;\n}\n',
});

// gdb failing a check of its own and aborting, as gdb 13 does on a lookup of a name it cannot parse.
const faultyGdb = write(path.join(scratch, "faulty-gdb"), {
  gdb: "#!/bin/sh\ncat <<'EOF'\n"
    + "../../gdb/cp-namespace.c:178: internal-error: cp_lookup_bare_symbol: Assertion `strstr (name, \"::\") == NULL' failed.\n"
    + "A problem internal to GDB has been detected,\nfurther debugging may prove unreliable.\nEOF\nkill -ABRT $$\n",
});
fs.chmodSync(path.join(faultyGdb, "gdb"), 0o755);

function show(args, { command = path.join(root, "explorer", "show"), ...options } = {}) {
  const run = spawnSync(command, args, { encoding: "utf8", cwd: programs, stdio: ["ignore", "pipe", "pipe"], ...options });
  run.said = `explorer/show ${args.join(" ")} exited with ${run.status}; its standard output:\n${run.stdout}`
    + `\nits standard error:\n${run.stderr}`;
  return run;
}

// Every command on PATH but the named ones, for a machine without them.
function pathWithout(...names) {
  const bin = fs.mkdtempSync(path.join(scratch, "bin-"));
  for (const dir of process.env.PATH.split(path.delimiter)) {
    if (!fs.existsSync(dir)) continue;
    for (const name of fs.readdirSync(dir)) {
      if (!names.includes(name) && !fs.existsSync(path.join(bin, name))) fs.symlinkSync(path.join(dir, name), path.join(bin, name));
    }
  }
  return bin;
}

// Guards that help is asked for, not a mistake: on standard output, status 0,
// saying where the page goes.
test("explorer/show --help and -h print the usage on standard output, with status 0", () => {
  for (const flag of ["--help", "-h"]) {
    const run = show([flag]);
    assert.equal(run.status, 0, run.said);
    assert.match(run.stdout, /^usage: explorer\/show /, run.said);
    assert.ok(run.stdout.includes(`${path.join(root, "build", "show")}/`), `the usage names where the page goes\n${run.said}`);
    assert.equal(run.stderr, "", run.said);
  }
});

// Guards that a wrong command line is told apart from a run: usage on
// standard error, status 2, nothing built.
test("explorer/show with a wrong command line prints the usage on standard error, with status 2", () => {
  for (const args of [[], ["--bogus", "warns.cpp"], ["--out"], ["warns.cpp", "--stdin"], ["--limit", "steps", "warns.cpp"],
    ["--limit", "steps=", "warns.cpp"], ["--limit", "=20", "warns.cpp"]]) {
    const run = show(args);
    assert.equal(run.status, 2, run.said);
    assert.match(run.stderr, /^usage: explorer\/show /, run.said);
    assert.equal(run.stdout, "", run.said);
  }
});

// Guards that each failure of its own fails: a status 0 with the message as
// the last line would pass the message off as the page's path, as
// exercises/run show reads it.
test("explorer/show fails with status 1, a message and no page where it cannot record", () => {
  const out = path.join(scratch, "not-written");
  const cases = [
    { what: "a file that is not there", args: ["missing.cpp"], said: /no such file: missing\.cpp/ },
    { what: "a folder given as a file", args: ["app"], said: /app is a folder/ },
    {
      what: "gdb ending in the middle of the recording",
      args: ["ends_gdb.cpp"],
      said: /what the program wrote before the recording failed:\nbefore gdb ends\n[^]*recording ends_gdb\.cpp failed: gdb (said: \S|was ended by signal)/,
    },
    {
      what: "gdb stopping on a fault of its own",
      args: ["ends_gdb.cpp"],
      env: { ...process.env, PATH: `${faultyGdb}${path.delimiter}${process.env.PATH}` },
      said: /recording ends_gdb\.cpp failed: gdb stopped on a fault of its own: cp_lookup_bare_symbol: Assertion `strstr \(name, "::"\) == NULL' failed\.$/m,
    },
    { what: "an input file that is not there", args: ["--stdin", "missing.txt", "warns.cpp"], said: /missing\.txt/ },
    {
      what: "prlimit not installed",
      args: ["warns.cpp"],
      env: { ...process.env, PATH: pathWithout("prlimit") },
      said: /prlimit is not installed \(Debian: apt-get install util-linux\)/,
    },
  ];
  for (const { what, args, env, said } of cases) {
    const run = show(["--out", out, ...args], { env });
    assert.equal(run.status, 1, `${what}: ${run.said}`);
    assert.match(run.stderr, /^explorer\/show: /, `${what}: ${run.said}`);
    assert.match(run.stderr, said, `${what}: ${run.said}`);
    assert.equal(run.stdout, "", `${what}: no page path\n${run.said}`);
    assert.ok(!fs.existsSync(out), `${what}: no page`);
  }
});

// Guards that the compiler's words for every file are shown, in the files'
// order, a warning of one that compiles too when another does not.
test("explorer/show shows each file's warnings and errors when one file does not compile", () => {
  const run = show(["warns.cpp", "broken.cpp"]);
  assert.equal(run.status, 1, run.said);
  const warning = run.stderr.search(/warns\.cpp:2:\d+: warning: unused variable/);
  const error = run.stderr.search(/broken\.cpp:2:\d+: error: .*nothing/);
  assert.ok(warning >= 0, `the warning of warns.cpp, which compiles, is shown\n${run.said}`);
  assert.ok(error > warning, `the error of broken.cpp is shown, after warns.cpp's words\n${run.said}`);
  assert.equal(run.stdout, "", run.said);
});

// Guards where the page goes without --out (the project's build/show/, not
// the working folder's) and that files in two folders keep their folders in
// it, relative to the folder they share. A copy of the explorer stands for
// the project, so that nothing is written into the source tree.
test("explorer/show writes into its project's build/show/, naming files by the folder they share", () => {
  const project = path.join(scratch, "project");
  for (const part of ["explorer", "cmake"]) {
    fs.cpSync(path.join(root, part), path.join(project, part), {
      recursive: true,
      filter: (from) => !/node_modules|[/\\]test$/.test(from),
    });
  }
  const run = show(["app/main.cpp", "shapes/shape.cpp"], { command: path.join(project, "explorer", "show") });
  assert.equal(run.status, 0, run.said);
  const page = run.stdout.trim().split("\n").pop();
  assert.equal(page, path.join(project, "build", "show", "main.html"), `the page's path, the last line\n${run.said}`);
  const html = fs.readFileSync(page, "utf8");
  const trace = JSON.parse(/<script type="application\/json" id="explorer-trace">\n([\s\S]*?)\n<\/script>/.exec(html)[1]);
  const files = Object.keys(trace.files).sort();
  assert.ok(files.includes("app/main.cpp") && files.includes("shapes/shape.cpp"),
    `the page names app/main.cpp and shapes/shape.cpp, relative to the folder they share; it names ${files.join(", ")}`);
  assert.deepEqual(files.filter((file) => !file.includes("/")), [], "no file is named without its folder");
});
