// explorer/show and its recorder on small programs a learner might write,
// each page's trace held against what is known apart from the recorder:
// the program's own run, gdb's own reading at a breakpoint (ptype /o for
// layouts), and g++'s own class dump (-fdump-lang-class) for vtables.
//   node recorder_test.js SOURCE_DIR
"use strict";

const assert = require("node:assert/strict");
const { execFileSync, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const { problems, replay } = require("./trace_format.js");

const root = path.resolve(process.argv[2] || path.join(__dirname, "..", ".."));
const programs = path.join(root, "explorer", "test", "programs");
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-recorder-"));
process.on("exit", () => fs.rmSync(scratch, { recursive: true, force: true }));

// The trace inside a page explorer/show wrote.
function pageTrace(page) {
  const html = fs.readFileSync(page, "utf8");
  const match = /<script type="application\/json" id="explorer-trace">\n([\s\S]*?)\n<\/script>/.exec(html);
  assert.ok(match, `${page} holds no JSON element with the trace`);
  assert.ok(!match[1].includes("<"), `${page}: the trace holds a "<", which could end its element`);
  return JSON.parse(match[1]);
}

// The program built on its own, as show builds it, and its facts apart
// from the recorder.
const flags = execFileSync("cmake", ["-P", path.join(root, "explorer", "flags.cmake")], { encoding: "utf8" })
  .split("\n")[0].split(" ");
function build(file) {
  const binary = path.join(scratch, `${path.basename(file, ".cpp")}.bin`);
  execFileSync("g++", ["-std=c++17", ...flags, "-o", binary, path.join(programs, file)]);
  return binary;
}

// Its standard output and error line-buffered, as on the terminal the recorder gives it.
function ownRun(binary, input) {
  return spawnSync("stdbuf", ["-oL", "-eL", binary], { encoding: "utf8", timeout: 10000, input: fs.readFileSync(input), maxBuffer: 1 << 26 });
}

function gdb(binary, commands) {
  const args = ["-batch", "-nx", ...commands.flatMap((command) => ["-ex", command]), binary];
  return execFileSync("gdb", args, { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
}

// Offsets and sizes of the members a class declares itself, as gdb's ptype /o
// gives them; a member of a class type is laid out inside, and named where it closes.
function ptypeMembers(binary, type) {
  const members = [];
  let open = null;
  for (const line of gdb(binary, [`ptype /o ${type}`]).split("\n")) {
    const match = /^\/\*\s+(\d+)\s+\|\s+(\d+) \*\/ {4}(?! )(.*?)(\w+;|\{)$/.exec(line);
    const closed = / {31}\} (\w+);$/.exec(line);
    if (match && match[4] === "{" && !open) open = { offset: Number(match[1]), size: Number(match[2]) };
    else if (match && !open && !match[3].includes("(")) {
      members.push({ name: match[4].slice(0, -1), offset: Number(match[1]), size: Number(match[2]) });
    } else if (closed && open) {
      members.push({ name: closed[1], ...open });
      open = null;
    }
  }
  return members;
}

// Each vtable's slots from g++'s class dump, past the offset to top and the type_info.
function dumpedVtables(file) {
  const dir = fs.mkdtempSync(path.join(scratch, "dump-"));
  execFileSync("g++", ["-std=c++17", "-fdump-lang-class", "-c", "-o", path.join(dir, "probe.o"), path.join(programs, file)], { cwd: dir });
  const dump = fs.readdirSync(dir).find((name) => name.endsWith(".class"));
  const vtables = {};
  if (dump === undefined) return vtables; // g++ dumps nothing for a program without classes
  let current = null;
  for (const line of fs.readFileSync(path.join(dir, dump), "utf8").split("\n")) {
    const head = /^Vtable for (.+)$/.exec(line);
    if (head) current = vtables[head[1]] = [];
    else if (line === "") current = null;
    else if (current) {
      const slot = /^(\d+)\s+(?:\(int \(\*\)\(\.\.\.\)\))?(.*)$/.exec(line);
      if (slot && Number(slot[1]) >= 16) current.push(slot[2]);
    }
  }
  return vtables;
}

// A trace's slot as the dump names it: no parameters, no "(deleting)".
const dumpName = (slot) => (slot === "(empty)" ? "0" : slot.endsWith("(pure virtual)") ? "__cxa_pure_virtual" : slot.replace(/\(.*$/, ""));

// The state at every step, and each step's event.
function states(trace) {
  const all = [];
  replay(trace, (state, step) => all.push({ state: structuredClone(state), step }));
  return all;
}

const objectsOf = (state, type) => Object.values(state.objects).filter((object) => object.type === type);
const member = (object, name) => object.members.find((m) => m.name === name);

// Each case: a program, how its run ends, and what else is known of it.
const cases = [
  {
    file: "heap_base.cpp",
    what: "a heap object owned through its base",
    end: { kind: "exit", status: 0 },
    breakpoint: { line: 32, print: "*shape" },
    check(trace, run, seen) {
      const all = states(trace);
      const last = all[all.length - 1].state;
      const square = objectsOf(last, "Square");
      assert.deepEqual(square.map(({ name, where }) => ({ name, where })),
        [{ name: "*shape", where: "heap" }, { name: "*shapes[0]", where: "heap" }],
        "each Square lives on the heap, reached through its owner, and is no element of the vector");
      // gdb, with print object on, reads the dynamic type and side where shape is reset.
      const at = all.find(({ step }) => step.at[1] === 32).state;
      const shown = objectsOf(at, "Square")[0];
      assert.match(seen, /^\$1 = \(Square\) .*side = (\S+)\}$/m);
      assert.equal(shown.dynamic, "Square", "dynamic type where gdb reads (Square)");
      assert.equal(member(shown, "side").value.text, /side = (\S+)\}/.exec(seen)[1], "side as gdb reads it");
      // In Shape's constructor the object is a Shape: its vtable pointer says so.
      const inBase = all.filter(({ state }) => state.stack[0]?.function.startsWith("Shape::Shape(") &&
        objectsOf(state, "Square")[0].dynamic !== null);
      assert.ok(inBase.length > 0 && inBase.every(({ state }) => objectsOf(state, "Square")[0].dynamic === "Shape"));
      assert.deepEqual(all.filter(({ step }) => step.event.kind === "vptr-set" &&
        last.objects[step.event.object]?.name === "*shape")
        .map(({ step }) => step.event.part),
        ["Shape", "Square", "Shape"], "the vtable pointer changes in each constructor, and back in the base's destructor");
    },
  },
  {
    file: "vector_grow.cpp",
    what: "a vector that grows and moves its elements",
    end: { kind: "exit", status: 0 },
    breakpoint: { line: 26, print: "points" },
    check(trace, run, seen) {
      const all = states(trace);
      const points = objectsOf(all[all.length - 1].state, "Point");
      const built = run.stdout.split("\n").filter((line) => /^(Point\(|moved )/.test(line)).length;
      assert.equal(points.length, built, "a Point object for every constructor the program announces");
      assert.ok(points.every((object) => object.state === "gone"), "every Point is gone at the end");
      const at = all.find(({ step }) => step.at[1] === 26).state;
      const local = at.stack[0].locals.find((l) => l.name === "points");
      const xs = local.value.items.map((item) => member(at.objects[item.ref], "x").value.text);
      assert.deepEqual(xs, [...seen.matchAll(/x = (-?\d+)/g)].map((m) => m[1]), "the elements' x as gdb prints the vector");
      assert.ok(local.value.items.every((item) => at.objects[item.ref].where === "element"));
    },
  },
  {
    file: "throwing_ctor.cpp",
    what: "a constructor that throws",
    end: { kind: "exception", type: "std::invalid_argument", what: "negative balance" },
    check(trace) {
      const all = states(trace);
      const account = Object.keys(all[all.length - 1].state.objects)
        .find((id) => all[all.length - 1].state.objects[id].name === "account");
      const seenStates = [...new Set(all.map(({ state }) => state.objects[account]?.state).filter(Boolean))];
      assert.deepEqual(seenStates, ["not yet built", "being built", "gone"], "account is never alive");
      const throws = all.filter(({ step }) => step.event.kind === "throw").map(({ step }) => step.event.type);
      assert.deepEqual(throws, ["std::invalid_argument", "std::invalid_argument"]);
      assert.ok(all.some(({ step }) => step.event.kind === "destroy-member" && step.event.part === "Account::owner" &&
        step.event.object === account), "the member built before the throw is destroyed");
    },
  },
  {
    file: "pure_virtual.cpp",
    what: "a pure virtual call from a base constructor",
    end: { kind: "signal", signal: "SIGABRT" },
    check(trace, run) {
      assert.match(run.stderr, /pure virtual method called/);
      assert.equal(trace.end.stderr, run.stderr, "the run's standard error, as the program's own run writes it");
      const last = states(trace).pop().state;
      const object = objectsOf(last, "Derived")[0];
      assert.equal(object.state, "being built");
      assert.equal(object.as, "Base");
      assert.equal(object.dynamic, "Base", "while Base is built the object is a Base");
      assert.deepEqual(last.stack.map((frame) => frame.function.replace(/\(.*/, "")),
        ["Base::announce", "Base::Base", "Derived::Derived", "main"]);
    },
  },
  {
    file: "member_reference.cpp",
    what: "a reference to a member",
    end: { kind: "exit", status: 0 },
    breakpoint: { line: 20, print: "seen" },
    check(trace, run, seen) {
      const at = states(trace).find(({ step }) => step.at[1] === 20).state;
      const local = at.stack[0].locals.find((l) => l.name === "seen");
      assert.equal(at.objects[local.value.ref].name, "counter");
      assert.equal(local.value.member, "count");
      assert.equal(local.value.value.text, /: (\S+)$/m.exec(seen)[1], "seen as gdb reads it");
    },
  },
  {
    file: "two_classes.cpp",
    what: "two classes, one a member of the other, a static count and a temporary",
    end: { kind: "exit", status: 0 },
    breakpoint: { line: 40, print: "Coin::made" },
    check(trace, run, seen) {
      const all = states(trace);
      const at = all.find(({ step }) => step.at[1] === 40).state;
      assert.equal(at.statics["Coin::made"].text, /^\$1 = (\d+)$/m.exec(seen)[1], "the count as gdb reads it");
      const wallet = Object.entries(at.objects).find(([, o]) => o.name === "wallet");
      const first = Object.values(at.objects).find((o) => o.name === "wallet.first");
      assert.equal(first.where, "member");
      assert.equal(first.owner, wallet[0]);
      const temporary = all.find(({ step }) => step.event.kind === "destroy-temporary");
      assert.ok(temporary, "the temporary Coin's destruction is a step of its own");
      assert.equal(temporary.state.objects[temporary.step.event.object].name, "a temporary Coin");
      assert.equal(temporary.step.at[1], 12, "in ~Coin()");
      assert.ok(run.stdout.startsWith("a coin of 20 is gone\n"), "the temporary is the first coin gone");
    },
  },
  {
    file: "first_member.cpp",
    what: "a class whose first member is an object of another class, at the same address",
    end: { kind: "exit", status: 0 },
    check(trace) {
      const all = states(trace);
      const last = all[all.length - 1].state;
      assert.equal(trace.types.Car.layout.find((entry) => entry.name === "engine").offset, 0, "the engine starts the car");
      // Who each call of a function runs on, in the order of the calls.
      const runsOn = (prefix) => all.filter(({ state, step }) => step.event.kind === "call" &&
        state.stack[0].function.startsWith(prefix)).map(({ state }) => last.objects[state.stack[0].this].name);
      assert.deepEqual(runsOn("Car::Car("), ["small", "big"], "a Car's constructor runs on the car, not its engine");
      assert.deepEqual(runsOn("Car::horsepower("), ["small", "big"], "a Car's member function runs on the car");
      assert.deepEqual(runsOn("Engine::horsepower("), ["small.engine", "big.engine"], "an Engine's on the engine");
      assert.deepEqual(runsOn("Car::~Car("), ["big", "small"], "the second destructor begins as the first returns");
      for (const { state } of all) {
        for (const frame of state.stack.filter((f) => f.this)) {
          assert.equal(state.objects[frame.this].type, frame.function.replace(/::.*/, ""), `this of ${frame.function}`);
        }
      }
    },
  },
  {
    file: "statics.cpp",
    what: "a global and a function's static",
    end: { kind: "exit", status: 0 },
    check(trace) {
      const all = states(trace);
      const last = all[all.length - 1].state;
      const loggers = Object.values(last.objects);
      assert.deepEqual(loggers.map((o) => [o.name, o.where]), [["global", "static"], ["main::local", "static"]]);
      const main = all.findIndex(({ state }) => state.stack.length === 1 && state.stack[0].function === "main()");
      assert.equal(all[main].state.objects.o1.state, "alive", "the global is built before main begins");
      const destroyed = all.filter(({ state, step }) => step.event.kind === "call" && state.stack[0].function === "Logger::~Logger()")
        .map(({ state, step }) => state.objects[step.event.object].name);
      assert.deepEqual(destroyed, ["main::local", "global"], "destroyed after main, in reverse of their building");
      assert.ok(all.slice(all.findIndex(({ state }) => state.stack[0]?.function === "Logger::~Logger()"))
        .every(({ state }) => !state.stack.some((frame) => frame.function === "main()")), "once main has returned");
    },
  },
  {
    file: "shared_input.cpp",
    what: "a shared_ptr with two owners, named from the input",
    stdin: "Grace Hopper\n",
    end: { kind: "exit", status: 0 },
    check(trace, run) {
      assert.match(run.stdout, /^goodbye, Grace Hopper$/m, "the program read its input");
      const all = states(trace);
      const owners = (line, name) => all.find(({ step }) => step.at[1] === line).state.stack[0].locals
        .find((l) => l.name === name).value;
      const shared = owners(27, "second");
      assert.equal(all[all.length - 1].state.objects[shared.ref].name, "*first");
      assert.match(shared.owners, /use count 2/);
      assert.deepEqual(owners(27, "first"), shared, "both owners hold the one person");
      assert.equal(owners(28, "first").null, true);
      const person = (line) => all.find(({ step }) => step.at[1] === line).state.objects[shared.ref].state;
      assert.equal(person(29), "alive", "alive while one owner is left");
      assert.equal(person(30), "gone", "gone once the last lets go");
    },
  },
  {
    file: "never_ends.cpp",
    what: "a program that never ends",
    limits: { steps: 400 },
    end: { kind: "limit", limit: "steps" },
    check(trace) {
      assert.equal(trace.steps.length, trace.limits.steps, "as many steps as the limit, the last one the end");
    },
  },
  {
    file: "one_line_loop.cpp",
    what: "a program that never ends, in a loop on one line",
    limits: { steps: 400 },
    end: { kind: "limit", limit: "steps" },
    check(trace) {
      assert.equal(trace.steps.length, trace.limits.steps, "as many steps as the limit, the last one the end");
      const turns = states(trace).filter(({ step }) => step.event.kind === "line")
        .map(({ state }) => Number(state.stack[0].locals.find((l) => l.name === "turns").value.text));
      assert.ok(turns.every((turn, i) => turn === i), "each pass over the line is a step of its own");
    },
  },
  {
    file: "newline_output.cpp",
    what: "lines written with \"\\n\" as well as std::endl",
    end: { kind: "exit", status: 0 },
    check(trace, run) {
      const all = states(trace);
      const source = trace.files["newline_output.cpp"];
      // Each line is out at the step after the one whose statement writes it, as on a terminal.
      for (const [text, written] of [["first\n", 'std::cout << "first\\n";'], ["second, count 2\n", '"second, count "'],
        ["third\n", '"third"']]) {
        const line = source.findIndex((code) => code.includes(written)) + 1;
        const step = all.findIndex(({ step }) => step.out === text);
        assert.ok(step > 0, `a step writes ${JSON.stringify(text)} on its own; the steps wrote ${JSON.stringify(all.map(({ step }) => step.out).filter(Boolean))}`);
        assert.equal(all[step - 1].step.at[1], line, `${JSON.stringify(text)} is written by line ${line}, the line run just before`);
      }
      // A line the program leaves unended is flushed at exit, as a terminal shows it.
      assert.equal(all[all.length - 1].step.out, "no newline");
      assert.equal(trace.end.stderr, run.stderr);
      assert.equal(trace.input, "/dev/null", "the input came from /dev/null");
    },
  },
  {
    file: "shallow_copy.cpp",
    what: "a shallow copy freed twice, which aborts",
    end: { kind: "signal", signal: "SIGABRT" },
    check(trace, run) {
      // The program's own run, line-buffered as on a terminal, keeps its lines too (the test's
      // own check of the output holds it); the C library names the fault on standard error.
      assert.equal(run.signal, "SIGABRT", "the program aborts when run on its own");
      assert.equal(states(trace).pop().state.output, "first made\nsecond copied\nsecond gone\n");
      assert.match(trace.end.stderr, /double free/);
    },
  },
  {
    file: "returns.cpp",
    what: "functions that return values of several kinds",
    end: { kind: "exit", status: 0 },
    gdbCommands: ["break square", "break half", "break greeting", "break even", "run",
      "finish", "continue", "finish", "continue", "finish", "continue", "finish"],
    check(trace, run, seen) {
      const all = states(trace);
      const returns = all.filter(({ step }) => step.event.kind === "return" && step.event.function !== undefined &&
        !step.event.function.startsWith("std::"));
      // gdb's own finish, from each function in turn.
      const finished = [...seen.matchAll(/^Value returned is \$\d+ = (.*)$/gm)].map((m) => m[1]);
      assert.deepEqual(returns.map(({ step }) => step.event.function), ["square(int)", "half(double)",
        "greeting(std::string const&)", "even(int)"], "a return step for each call that returns a value");
      assert.deepEqual(returns.map(({ step }) => (step.event.value.string ? JSON.stringify(step.event.value.text) : step.event.value.text)),
        finished, `the values as gdb's finish reads them:\n${seen}`);
      // Back in the caller, on the line that made the call.
      const source = trace.files["returns.cpp"];
      assert.equal(returns[0].step.at[1], source.findIndex((line) => line.includes("square(3)")) + 1);
      const say = all.findIndex(({ state }) => state.stack[0]?.function === "say(std::string const&)");
      const back = all.slice(say).find(({ state }) => state.stack[0]?.function === "main()");
      assert.equal(back.step.event.kind, "return");
      assert.equal(back.step.event.value, undefined, "a void function returns no value");
    },
  },
  {
    file: "caught.cpp",
    what: "an exception thrown two calls deep and caught",
    end: { kind: "exit", status: 0 },
    gdbCommands: ["catch throw", "run", "backtrace"],
    check(trace, run, seen) {
      const all = states(trace);
      const catches = all.filter(({ step }) => step.event.kind === "catch");
      assert.equal(catches.length, 1, "one catch");
      const { step, state } = catches[0];
      const source = trace.files["caught.cpp"];
      assert.equal(step.event.type, "std::out_of_range");
      assert.equal(step.event.line, source.findIndex((line) => line.includes("catch (")) + 1, "the catch's line");
      // The frames of the program's own gdb's backtrace at the throw holds above main.
      const thrownIn = [...seen.matchAll(/^#\d+ +(?:0x\w+ in )?(\w+) \(/gm)].map((m) => m[1]).filter((f) => ["check", "withdraw", "main"].includes(f));
      assert.deepEqual(step.event.left.map((f) => f.replace(/\(.*/, "")), thrownIn.slice(0, -1), `the frames left, as at the throw:\n${seen}`);
      assert.deepEqual(state.stack.map((f) => f.function), ["main()"]);
      // Once caught, the exception is over: an object built after the catch lives, and its destructor is a step.
      const after = Object.keys(all[all.length - 1].state.objects).find((id) => all[all.length - 1].state.objects[id].name === "after");
      const printed = all.find(({ step: s }) => s.out === "after the catch\n");
      assert.equal(printed.state.objects[after].state, "alive", "the Guard built after the catch is alive");
      assert.ok(all.some(({ step: s, state: t }) => s.event.kind === "call" && s.event.object === after &&
        t.stack[0].function === "Guard::~Guard()"), "its destructor's call is a step");
      assert.equal(run.stdout.split("\n").filter((line) => line.startsWith("~guard")).length, 3);
    },
  },
  {
    file: "lambdas.cpp",
    what: "two lambdas and a member function of a class template",
    end: { kind: "exit", status: 0 },
    check(trace, run) {
      const all = states(trace);
      const source = trace.files["lambdas.cpp"];
      const lineOf = (text) => source.findIndex((line) => line.includes(text)) + 1;
      const calls = all.filter(({ step }) => step.event.kind === "call").map(({ state }) => state.stack[0].function);
      const add = `lambda at lambdas.cpp:${lineOf("[&total]")}`;
      const scaled = `lambda at lambdas.cpp:${lineOf("[step]")}`;
      // As the program calls them: scaled(2), then add twice.
      assert.deepEqual(calls.filter((f) => f.startsWith("lambda")), [scaled, add, add], "each call into a lambda is a call");
      assert.ok(calls.includes("Box<int>::Box(int)") && calls.includes("Box<int>::get() const"), "the template's members are calls");
      const got = all.find(({ step }) => step.event.kind === "return" && step.event.function === "Box<int>::get() const");
      assert.equal(`${got.step.event.value.text}\n`, run.stdout, "get() returns what the program prints");
      const scaledReturn = all.find(({ step }) => step.event.kind === "return" && step.event.function === scaled);
      assert.equal(scaledReturn.step.event.value.text, "10", "scaled(2) returns 2 * 5");
    },
  },
  {
    file: "stack_overflow.cpp",
    what: "a recursion with no end",
    end: { kind: "stack-overflow", signal: "SIGSEGV" },
    check(trace, run, seen) {
      // gdb's own backtrace at the fault: one line a frame.
      const frames = seen.split("\n").filter((line) => /^#\d+ /.test(line)).length;
      assert.equal(trace.end.depth, frames, `the depth, as gdb's backtrace at the fault counts frames:\n${seen}`);
      assert.match(trace.end.message, new RegExp(`stack overflowed ${frames} calls deep`));
      // The call that overflowed faults in its first instruction, before its first line: its caller's step is the last.
      assert.equal(states(trace).pop().state.stack.length, frames - 1, "every call that began is on the last step's stack");
    },
    gdbCommands: ["run", "backtrace"],
  },
  {
    file: "forks.cpp",
    what: "a program that starts a process that sleeps for an hour",
    ownRun: false, // its child would hold the output open for an hour
    end: { kind: "exit", status: 0, forked: true },
    check(trace) {
      const output = states(trace).pop().state.output;
      const child = Number(/^started (\d+)$/m.exec(output)?.[1]);
      assert.ok(child > 0, `the program says which process it started: ${JSON.stringify(output)}`);
      // Gone, or a zombie left for whoever reaps it: ended either way.
      let state = null;
      try {
        state = /^\d+ \(.*\) (\w)/.exec(fs.readFileSync(`/proc/${child}/stat`, "utf8"))[1];
      } catch {
        state = "gone";
      }
      assert.ok(["gone", "Z"].includes(state), `the program's child ${child} still runs after the recording (state ${state})`);
      assert.match(trace.end.message, /follow/);
    },
  },
  {
    file: "sleeps.cpp",
    what: "a program that sleeps for an hour",
    limits: { wallSeconds: 2 },
    end: { kind: "limit", limit: "wallSeconds" },
    check(trace) {
      assert.equal(states(trace).pop().state.output, "going to sleep\n", "what it wrote before it slept");
      assert.match(trace.end.message, /ran for 2 s/);
    },
  },
  {
    file: "prints_a_lot.cpp",
    what: "a program that prints a lot",
    limits: { outputBytes: 100000 },
    end: { kind: "limit", limit: "outputBytes" },
    check(trace, run) {
      const output = states(trace).pop().state.output;
      assert.ok(Buffer.byteLength(output) > trace.limits.outputBytes, "stopped once past the limit");
      assert.ok(run.stdout.startsWith(output), "what it wrote is the start of its own run's output");
    },
  },
  {
    file: "cpu_hog.cpp",
    what: "a program that spends its time in one library call",
    limits: { cpuSeconds: 2 },
    end: { kind: "limit", limit: "cpuSeconds" },
    check(trace) {
      const last = states(trace).pop();
      assert.equal(last.state.output, "");
      assert.deepEqual(last.step.at, ["cpu_hog.cpp", 10], "stopped in the line that calls the library");
    },
  },
  {
    file: "memory_hog.cpp",
    what: "a program that takes more memory than it may",
    end: { kind: "limit", limit: "memoryBytes" },
    check(trace) {
      const thrown = states(trace).filter(({ step }) => step.event.kind === "throw").map(({ step }) => step.event.type);
      assert.deepEqual(thrown, ["std::bad_alloc"]);
    },
  },
  {
    file: "second_thread.cpp",
    what: "a program that starts a second thread",
    end: { kind: "limit", limit: "threads" },
    check(trace) {
      const last = states(trace).pop().state;
      assert.ok(last.stack.some((frame) => frame.function === "main()" && frame.at[1] === 17),
        "stopped while main starts the thread");
    },
  },
  {
    file: "loop.cpp",
    what: "the page benchmark's loop",
    end: { kind: "limit", limit: "steps" },
    check(trace) {
      const size = Buffer.byteLength(JSON.stringify(trace));
      assert.ok(size <= 2 * 1024 * 1024, `the trace is ${size} bytes, over 2 MB`);
    },
  },
];

// A limit a case does not exercise is set far from what it needs, so that a
// busy machine reaches the one it does first; a recording still running two
// minutes past its wall-clock limit has lost its timer, and fails.
const far = { cpuSeconds: 120, wallSeconds: 300 };

for (const { file, what, stdin, limits, end, breakpoint, gdbCommands, ownRun: runs = true, check: checkCase } of cases) {
  test(`${file}, ${what}: the page's trace holds what the program did`, () => {
    const out = path.join(scratch, path.basename(file, ".cpp"));
    const input = path.join(scratch, `${path.basename(file, ".cpp")}.input`);
    fs.writeFileSync(input, stdin ?? "");
    const set = Object.entries({ ...far, ...limits }).flatMap(([name, value]) => ["--limit", `${name}=${value}`]);
    const show = spawnSync(path.join(root, "explorer", "show"),
      ["--out", out, ...set, ...(stdin ? ["--stdin", input] : []), path.join(programs, file)],
      { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"], timeout: (limits?.wallSeconds ?? far.wallSeconds) * 1000 + 120000 });
    assert.equal(show.status, 0, `explorer/show ${file} failed${show.error ? ` (${show.error.message})` : ""}:\n${show.stderr}`);

    const lines = show.stdout.trim().split("\n");
    const page = lines[lines.length - 1];
    assert.equal(page, path.join(out, file.replace(/\.cpp$/, ".html")), "the page's path is the last line");
    const trace = pageTrace(page);
    for (const [name, value] of Object.entries({ ...far, ...limits })) assert.equal(trace.limits[name], value, `the ${name} limit set`);
    assert.deepEqual(problems(trace), [], "the trace keeps to the format (explorer/trace.schema.json)");
    for (const [key, value] of Object.entries(end)) assert.equal(trace.end[key], value, `the run's end: ${key}`);
    assert.equal(lines[lines.length - 2], trace.end.message, "show says how the run ended");

    const binary = build(file);
    const run = !runs || (end.kind === "limit" && end.limit !== "outputBytes") ? null : ownRun(binary, input);
    const all = states(trace);
    const output = all[all.length - 1].state.output;
    if (run && end.kind !== "limit") assert.equal(output, run.stdout, "the output is the program's own run's");
    for (const [name, type] of Object.entries(trace.types)) {
      assert.equal(type.size, Number(/= (\d+)/.exec(gdb(binary, [`print sizeof(${name})`]))[1]), `sizeof(${name})`);
      const own = type.layout.filter((entry) => entry.kind === "member" && entry.of === name)
        .map(({ name: member, offset, size }) => ({ name: member, offset, size }));
      assert.deepEqual(own, ptypeMembers(binary, name), `${name}'s members, as ptype /o lays them out`);
    }
    const dumped = dumpedVtables(file);
    for (const [name, slots] of Object.entries(trace.vtables)) {
      assert.deepEqual(slots.map(dumpName), dumped[name], `the slots of ${name}'s vtable, as g++'s class dump lists them`);
    }
    let seen = null;
    if (breakpoint) {
      seen = gdb(binary, ["set print object on", `break ${file}:${breakpoint.line}`, "run", `print ${breakpoint.print}`]);
    } else if (gdbCommands) {
      seen = gdb(binary, [`set exec-wrapper prlimit --stack=${trace.limits.stackBytes} --`, ...gdbCommands]);
    }
    // A step into a function not on the stack before is its call, or the
    // building or destroying of the part it runs on.
    const frameKey = (frame) => `${frame.function} on ${frame.this}`;
    for (let i = 1; i < all.length; ++i) {
      const top = all[i].state.stack[0];
      if (top && !all[i - 1].state.stack.map(frameKey).includes(frameKey(top))) {
        assert.match(all[i].step.event.kind, /^(call|(build|destroy)-(member|base)|destroy-temporary)$/,
          `step ${i} enters ${frameKey(top)}: its event`);
      }
    }
    checkCase(trace, run, seen);
  });
}

test("no_compile.cpp, code that does not compile: the compiler's own words, exit status 1, no page", () => {
  const out = path.join(scratch, "no_compile");
  const show = spawnSync(path.join(root, "explorer", "show"), ["--out", out, path.join(programs, "no_compile.cpp")],
    { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
  assert.equal(show.status, 1);
  assert.match(show.stderr, /no_compile\.cpp:11:\d+: error: .*private/);
  assert.equal(show.stdout, "", "no page path");
  assert.ok(!fs.existsSync(out), "no page");
});
