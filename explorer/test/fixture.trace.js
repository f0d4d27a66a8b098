// A trace written by hand after TRACE.md, for the page's tests only: a
// class with two polymorphic bases, a pointer to its second base part, a
// call that returns a value, an int on the heap left dangling by delete,
// a global, and a class with no vtable pointer. Output holds markup, which
// the page must show as text.
"use strict";

const main = "docs/main.cpp";
const alive = (value) => ({ state: "alive", ...(value ? { value: { text: value } } : {}) });
const set = (id, key, value) => ["set", ["objects", id, key], value];
const at = (frame, line) => ["set", ["frames", frame, "at"], [main, line]];

module.exports = {
  format: 5,
  program: "docs",
  input: "/dev/null",
  files: {
    [main]: [
      "// Two bases, a pointer to the second, and an int on the heap.",
      "#include <iostream>",
      "",
      "struct Point {",
      "    int x = 0;",
      "    int y = 0;",
      "};",
      "",
      "class Printable {",
      "public:",
      "    virtual void print() const = 0;",
      "",
      "protected:",
      "    ~Printable() = default;",
      "};",
      "",
      "class Savable {",
      "public:",
      "    virtual void save() = 0;",
      "    virtual ~Savable() {}",
      "    int saves = 0;",
      "};",
      "",
      "int documents = 0;",
      "",
      "class Document final : public Printable, public Savable {",
      "public:",
      "    Document() { ++documents; }",
      "    void print() const override { std::cout << \"<b>doc</b> \" << saves << std::endl; }",
      "    void save() override { ++saves; }",
      "};",
      "",
      "int twice(int n)",
      "{",
      "    return 2 * n;",
      "}",
      "",
      "int main()",
      "{",
      "    Point origin;",
      "    Document doc;",
      "    Savable* saver = &doc;",
      "    saver->save();",
      "    int* count = new int(twice(3));",
      "    delete count;",
      "    doc.print();",
      "}",
    ],
  },
  types: {
    Point: { size: 8, bases: [], vptrs: [], members: [
      { name: "x", of: "Point", type: "int", offset: 0, size: 4 },
      { name: "y", of: "Point", type: "int", offset: 4, size: 4 }], padding: [] },
    Printable: { size: 8, bases: [], vptrs: [{ of: "Printable", offset: 0, size: 8 }], members: [], padding: [] },
    Savable: { size: 16, bases: [], vptrs: [{ of: "Savable", offset: 0, size: 8 }],
      members: [{ name: "saves", of: "Savable", type: "int", offset: 8, size: 4 }], padding: [{ offset: 12, size: 4 }] },
    Document: { size: 24,
      bases: [{ class: "Printable", offset: 0, size: 8, virtual: false, in: "Document" }, { class: "Savable", offset: 8, size: 16, virtual: false, in: "Document" }],
      vptrs: [{ of: "Printable", offset: 0, size: 8 }, { of: "Savable", offset: 8, size: 8 }],
      members: [{ name: "saves", of: "Savable", type: "int", offset: 16, size: 4 }], padding: [{ offset: 20, size: 4 }] },
  },
  vtables: {
    Printable: { class: "Printable", in: "Printable", slots: [{ function: "Printable::print() const", empty: true, why: "pure virtual" }] },
    Savable: { class: "Savable", in: "Savable", slots: [{ function: "Savable::save()", empty: true, why: "pure virtual" },
      { function: "Savable::~Savable()", destructor: "complete" }, { function: "Savable::~Savable()", destructor: "deleting" }] },
    Document: { class: "Document", in: "Document", slots: [{ function: "Document::print() const" },
      { function: "Document::save()" }, { function: "Document::~Document()", destructor: "complete" },
      { function: "Document::~Document()", destructor: "deleting" }] },
    "Document/Savable": { class: "Document", in: "Savable", slots: [{ function: "Document::save()", adjust: -8 },
      { function: "Document::~Document()", destructor: "complete", adjust: -8 },
      { function: "Document::~Document()", destructor: "deleting", adjust: -8 }] },
  },
  classes: { Point: { facts: ["Point has no vtable pointer, so an object of it has no dynamic type to read."] } },
  limits: { cpuSeconds: 5, memoryBytes: 268435456, steps: 5000, outputBytes: 1048576, wallSeconds: 30, stackBytes: 8388608 },
  end: { kind: "exit", status: 0, message: "The program ended with exit status 0." },
  steps: [
    // 1
    { at: [main, 40], event: { kind: "call" }, ops: [
      ["push", "f1", { function: "main()", at: [main, 40], this: null, compiler: false, locals: ["o1", "o4", "o8", "o9"] }],
      ["set", ["objects", "o1"], { name: "origin", type: "Point", where: "stack", frame: "f1", parts: ["o2", "o3"], state: "not yet built" }],
      ["set", ["objects", "o2"], { name: "origin.x", type: "int", where: "part", parent: "o1", whole: "o1", role: "member", key: "x", state: "not yet built" }],
      ["set", ["objects", "o3"], { name: "origin.y", type: "int", where: "part", parent: "o1", whole: "o1", role: "member", key: "y", state: "not yet built" }],
      ["set", ["objects", "o4"], { name: "doc", type: "Document", where: "stack", frame: "f1", parts: ["o5", "o6"], state: "not yet built",
        dynamic: null, vptrs: [{ part: "Printable", offset: 0, vtable: null }, { part: "Savable", offset: 8, vtable: null }] }],
      ["set", ["objects", "o5"], { name: "the Printable part of doc", type: "Printable", where: "part", parent: "o4", whole: "o4", role: "base", key: "Printable",
        parts: [], state: "not yet built" }],
      ["set", ["objects", "o6"], { name: "the Savable part of doc", type: "Savable", where: "part", parent: "o4", whole: "o4", role: "base", key: "Savable",
        parts: ["o7"], state: "not yet built" }],
      ["set", ["objects", "o7"], { name: "doc.saves", type: "int", where: "part", parent: "o6", whole: "o4", role: "member", key: "saves", state: "not yet built" }],
      ["set", ["objects", "o8"], { name: "saver", type: "Savable*", where: "stack", frame: "f1", state: "alive",
        value: { text: "not yet initialised", unread: true } }],
      ["set", ["objects", "o9"], { name: "count", type: "int*", where: "stack", frame: "f1", state: "alive",
        value: { text: "not yet initialised", unread: true } }],
      ["set", ["objects", "o12"], { name: "documents", type: "int", where: "static", state: "alive", value: { text: "0" } }]] },
    // 2
    { at: [main, 41], event: { kind: "line" }, ops: [at("f1", 41),
      set("o1", "state", "alive"), ["set", ["objects", "o2"], { ...alive("0"), name: "origin.x", type: "int", where: "part", parent: "o1", whole: "o1", role: "member", key: "x" }],
      ["set", ["objects", "o3"], { ...alive("0"), name: "origin.y", type: "int", where: "part", parent: "o1", whole: "o1", role: "member", key: "y" }]] },
    // 3
    { at: [main, 28], event: { kind: "call", object: "o4" }, ops: [
      ["push", "f2", { function: "Document::Document()", at: [main, 28], this: "o4", compiler: false, locals: [] }],
      set("o4", "state", "being built"), set("o4", "as", "Document")] },
    // 4
    { at: [main, 9], event: { kind: "build-base", compiler: true, object: "o4", part: "Printable" }, ops: [
      ["push", "f3", { function: "Printable::Printable()", at: [main, 9], this: "o5", compiler: true, locals: [] }],
      set("o4", "as", "Printable"), set("o5", "state", "being built"), set("o5", "as", "Printable")] },
    // 5
    { at: [main, 9], event: { kind: "vptr-set", compiler: true, object: "o4", part: "Printable", vtable: "Printable" }, ops: [
      set("o4", "dynamic", "Printable"), ["set", ["objects", "o4", "vptrs", 0, "vtable"], "Printable"]] },
    // 6
    { at: [main, 17], event: { kind: "build-base", compiler: true, object: "o4", part: "Savable" }, ops: [
      ["pop", "f3"], set("o5", "state", "alive"), ["unset", ["objects", "o5", "as"]],
      ["push", "f4", { function: "Savable::Savable()", at: [main, 17], this: "o6", compiler: true, locals: [] }],
      set("o4", "as", "Savable"), set("o6", "state", "being built"), set("o6", "as", "Savable")] },
    // 7
    { at: [main, 17], event: { kind: "vptr-set", compiler: true, object: "o4", part: "Savable", vtable: "Savable" }, ops: [
      ["set", ["objects", "o4", "vptrs", 1, "vtable"], "Savable"]] },
    // 8
    { at: [main, 21], event: { kind: "line", compiler: true }, ops: [at("f4", 21)] },
    // 9
    { at: [main, 28], event: { kind: "vptr-set", compiler: true, object: "o4", part: "Printable", vtable: "Document" }, ops: [
      ["pop", "f4"], set("o6", "state", "alive"), ["unset", ["objects", "o6", "as"]], set("o7", "state", "alive"), set("o7", "value", { text: "0" }),
      set("o4", "as", "Document"), set("o4", "dynamic", "Document"),
      ["set", ["objects", "o4", "vptrs", 0, "vtable"], "Document"]] },
    // 10
    { at: [main, 28], event: { kind: "vptr-set", compiler: true, object: "o4", part: "Savable", vtable: "Document/Savable" }, ops: [
      ["set", ["objects", "o4", "vptrs", 1, "vtable"], "Document/Savable"]] },
    // 11
    { at: [main, 42], event: { kind: "return" }, ops: [["pop", "f2"], at("f1", 42), set("o4", "state", "alive"), ["unset", ["objects", "o4", "as"]],
      set("o12", "value", { text: "1" })] },
    // 12
    { at: [main, 43], event: { kind: "line" }, ops: [at("f1", 43), set("o8", "value", { ref: "o6" })] },
    // 13
    { at: [main, 30], event: { kind: "call", object: "o4" }, ops: [
      ["push", "f5", { function: "Document::save()", at: [main, 30], this: "o4", compiler: false, locals: [] }]] },
    // 14
    { at: [main, 44], event: { kind: "return" }, err: "saved <i>once</i>\n", ops: [["pop", "f5"], at("f1", 44), set("o7", "value", { text: "1" })] },
    // 15
    { at: [main, 35], event: { kind: "call" }, ops: [
      ["push", "f6", { function: "twice(int)", at: [main, 35], this: null, compiler: false, locals: ["o11"] }],
      ["set", ["objects", "o11"], { name: "n", type: "int", where: "stack", frame: "f6", param: true, state: "alive", value: { text: "3" } }]] },
    // 16
    { at: [main, 44], event: { kind: "return", function: "twice(int)", value: { text: "6" } }, ops: [["pop", "f6"], set("o11", "state", "gone")] },
    // 17
    { at: [main, 45], event: { kind: "line" }, ops: [at("f1", 45),
      ["set", ["objects", "o10"], { name: "int #1", path: "*count", by: "o9", type: "int", where: "heap", state: "alive", value: { text: "6" } }],
      set("o9", "value", { ref: "o10" })] },
    // 18
    { at: [main, 46], event: { kind: "line" }, ops: [at("f1", 46), set("o10", "state", "gone")] },
    // 19
    { at: [main, 29], event: { kind: "call", object: "o4" }, ops: [
      ["push", "f7", { function: "Document::print() const", at: [main, 29], this: "o4", compiler: false, locals: [] }]] },
    // 20
    { at: [main, 47], event: { kind: "return" }, out: "<b>doc</b> 1\n", ops: [["pop", "f7"], at("f1", 47)] },
    // 21
    { at: [main, 26], event: { kind: "call", object: "o4", compiler: true }, ops: [
      ["push", "f8", { function: "Document::~Document()", at: [main, 26], this: "o4", compiler: true, locals: [] }],
      set("o4", "state", "being destroyed"), set("o4", "as", "Document")] },
    // 22
    { at: [main, 20], event: { kind: "destroy-base", compiler: true, object: "o4", part: "Savable" }, ops: [
      ["push", "f9", { function: "Savable::~Savable()", at: [main, 20], this: "o6", compiler: false, locals: [] }],
      set("o4", "as", "Savable"), set("o6", "state", "being destroyed"), set("o6", "as", "Savable")] },
    // 23
    { at: [main, 20], event: { kind: "vptr-set", compiler: true, object: "o4", part: "Savable", vtable: "Savable" }, ops: [
      ["set", ["objects", "o4", "vptrs", 1, "vtable"], "Savable"]] },
    // 24
    { at: [main, 26], event: { kind: "return" }, ops: [["pop", "f9"], set("o6", "state", "gone"), ["unset", ["objects", "o6", "as"]],
      set("o7", "state", "gone"), set("o4", "as", "Document")] },
    // 25
    { at: [main, 47], event: { kind: "return" }, ops: [["pop", "f8"], set("o4", "state", "gone"), ["unset", ["objects", "o4", "as"]],
      set("o5", "state", "gone")] },
    // 26
    { at: [main, 47], event: { kind: "end" }, ops: [["pop", "f1"],
      ...["o1", "o2", "o3", "o8", "o9", "o12"].map((id) => set(id, "state", "gone"))] },
  ],
};
