# Format 1 of the traces, which the committed traces and the page still use:
# kept only until the page reads format 2, which record.py records.
# Records a step-through trace of one program: run it as
#   gdb -batch -nx -x record.py -ex 'python record(ROOT, NAME, README, OUT)' PROGRAM
# PROGRAM must be an unoptimised debug build (-O0 -g -gdwarf-4) of NAME's
# sources with g++ and libstdc++ on x86-64, whose layout of std::string this
# script reads; from DWARF 5, gdb 13 can miss the class-wide variables.
import json
import re
import tempfile

import gdb

STRING = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >"


def readable(name):
    """A function or type name as the learner wrote it, not as g++ mangles it."""
    name = name.replace(STRING, "std::string").replace("[abi:cxx11]", "")
    return name.replace("(anonymous namespace)::", "")


class Recorder:
    def __init__(self, root, out_path):
        self.root = root.rstrip("/") + "/"
        self.out_path = out_path
        self.objects = {}  # local's name -> what is known of it
        self.steps = []
        self.files = {}
        self.active = None  # the member call being recorded, until it returns

    def in_project(self, symtab):
        return symtab is not None and symtab.fullname().startswith(self.root)

    def ours(self, frame):
        return self.in_project(frame.find_sal().symtab)

    def our_frames(self):
        frames, frame = [], gdb.newest_frame()
        while frame is not None:
            if self.ours(frame):
                frames.append(frame)
            frame = frame.older()
        return frames  # innermost first

    def discover(self, main):
        # Every local of a class of ours that main can see: it is in scope,
        # and so listed, before its constructor has run.
        block = main.block()
        while block is not None and not block.is_global and not block.is_static:
            self.discover_block(main, block)
            block = block.superblock

    def discover_block(self, main, block):
        for symbol in block:
            if not symbol.is_variable or symbol.name in self.objects:
                continue
            kind = gdb.lookup_type(str(symbol.type.strip_typedefs().unqualified()))
            if kind.code != gdb.TYPE_CODE_STRUCT or not self.our_class(kind.name, block):
                continue
            value = symbol.value(main)
            self.objects[symbol.name] = {
                "name": symbol.name, "type": kind, "address": int(value.address),
                "size": kind.sizeof, "order": len(self.objects),
                # built and destroyed: False not yet, None running, True done.
                "built": False, "destroyed": False, "parts": {}, "members": {}}
            for _, field in self.fields(kind):
                self.objects[symbol.name]["members"][field.name] = "not yet built"

    def our_class(self, name, block):
        symbol = gdb.lookup_symbol(name, block, gdb.SYMBOL_STRUCT_DOMAIN)[0]
        return symbol is not None and self.in_project(symbol.symtab)

    def fields(self, kind):
        """(class, field) of every data member, the base's first, in declaration order."""
        result = []
        for field in kind.fields():
            if field.is_base_class:
                result += self.fields(field.type.strip_typedefs())
            elif not field.artificial and hasattr(field, "bitpos"):
                result.append((kind.name, field))
        return result

    def owner(self, address):
        for obj in self.objects.values():
            if obj["address"] <= address < obj["address"] + obj["size"]:
                return obj
        return None

    def special(self, frame):
        """('construct' or 'destroy', class, object) if frame is one of our objects' constructors or destructors."""
        match = re.match(r"^(?:.*::)?(\w+)::(~?)(\w+)\(", frame.function().name)
        if not match or match.group(1) != match.group(3):
            return None
        obj = self.owner(int(frame.read_var("this")))
        if obj is None:
            return None
        return ("destroy" if match.group(2) else "construct", match.group(1), obj)

    def member_at(self, obj, address):
        for part, field in self.fields(obj["type"]):
            start = obj["address"] + field.bitpos // 8
            if start <= address < start + field.type.sizeof:
                return part, field
        return None

    def set_members(self, obj, part, before, state, after=None):
        """Gives state to part's members: all, those declared before before, or after after."""
        names = [f.name for p, f in self.fields(obj["type"]) if p == part]
        if after is not None:
            names = names[names.index(after) + 1:]
        elif before is not None:
            names = names[:names.index(before)]
        for name in names:
            obj["members"][name] = state

    def update(self, frames):
        """Lifetime of each object and its members, from the stack at this step."""
        running = {}
        for frame in frames:  # innermost first
            found = self.special(frame)
            if found:
                kind, part, obj = found
                running.setdefault(obj["name"], []).append((kind, part, frame))
        for obj in self.objects.values():
            calls = running.get(obj["name"], [])
            parts = {part: kind for kind, part, _ in calls}
            for part, kind in list(obj["parts"].items()):
                if part not in parts:  # that constructor or destructor has returned
                    self.set_members(obj, part, None, "alive" if kind == "construct" else "gone")
                    del obj["parts"][part]
            obj["parts"].update(parts)
            if not calls:
                obj["built"] = obj["built"] is not False
                obj["destroyed"] = obj["destroyed"] is not False
                continue
            kind, part, frame = calls[0]
            if kind == "construct":
                obj["built"] = None
                if frame == frames[0] and self.in_body(frame):
                    self.set_members(obj, part, None, "alive")  # past the initializers
            else:
                obj["destroyed"] = None
                # A base's destructor runs once the derived part's members are gone.
                for _, outer, _ in calls[1:]:
                    self.set_members(obj, outer, None, "gone")

    def in_body(self, frame):
        """Whether frame, a constructor, has run its initializers: its line is past the body's brace."""
        path, line = self.source(frame)
        lines = self.files[path]
        start = frame.function().line
        brace = next((n for n in range(start, len(lines) + 1) if lines[n - 1].strip().startswith("{")), None)
        return brace is not None and line > brace

    def state(self, obj):
        if obj["destroyed"] is True:
            return "gone"
        if obj["destroyed"] is None:
            return "being destroyed"
        if obj["built"] is True:
            return "alive"
        if obj["built"] is None:
            return "being built"
        return "not yet built"

    def dynamic_type(self, obj):
        kind = obj["type"]
        if not any(f.artificial and f.name.startswith("_vptr") for _, f in self.all_fields(kind)):
            return readable(kind.name)  # no vtable: the type never changes
        vptr = int(gdb.parse_and_eval("*(void**)%d" % obj["address"]))
        where = gdb.execute("info symbol %d" % vptr, to_string=True)
        match = re.match(r"vtable for (\S+) ", where)
        return readable(match.group(1)) if match else None  # None: not set yet

    def all_fields(self, kind):
        result = []
        for field in kind.fields():
            result.append((kind.name, field))
            if field.is_base_class:
                result += self.all_fields(field.type.strip_typedefs())
        return result

    def show(self, value):
        kind = value.type.strip_typedefs()
        if kind.name == STRING:
            length = int(value["_M_string_length"])
            text = value["_M_dataplus"]["_M_p"].string(length=length) if length else ""
            return json.dumps(text)
        if kind.code == gdb.TYPE_CODE_FLT:
            return "%g" % float(value)  # as std::ostream writes it by default
        return str(int(value)) if kind.code == gdb.TYPE_CODE_INT else str(value)

    def snapshot(self, obj):
        state = self.state(obj)
        entry = {"name": obj["name"], "type": readable(obj["type"].name), "state": state}
        if state in ("not yet built", "gone"):
            return entry
        entry["dynamicType"] = self.dynamic_type(obj)
        value = gdb.Value(obj["address"]).cast(obj["type"].pointer()).dereference()
        members = []
        for part, field in self.fields(obj["type"]):
            member = {"name": field.name, "of": readable(part),
                      "type": readable(field.type.strip_typedefs().name or str(field.type)),
                      "state": obj["members"][field.name]}
            if member["state"] == "alive":
                member["value"] = self.show(value[field.name])
            members.append(member)
        entry["members"] = members
        return entry

    def statics(self):
        result = {}
        for obj in sorted(self.objects.values(), key=lambda o: o["order"]):
            for part, field in self.all_fields(obj["type"]):
                if not hasattr(field, "bitpos") and not field.is_base_class:
                    name = "%s::%s" % (part, field.name)
                    result[name] = self.show(gdb.parse_and_eval(name))
        return result

    def source(self, frame):
        sal = frame.find_sal()
        path = sal.symtab.fullname()[len(self.root):]
        if path not in self.files:
            with open(self.root + path, encoding="utf-8") as f:
                self.files[path] = f.read().splitlines()
        return path, sal.line

    def runs_on(self, frame):
        """The object whose member function frame runs, None for a free function."""
        try:
            obj = self.owner(int(frame.read_var("this")))
        except ValueError:  # no this
            return None
        return obj["name"] if obj else None

    def compiler_written(self, frame):
        """Whether frame is a constructor or destructor its class does not declare."""
        if self.special(frame) is None:
            return False
        function = frame.function()
        name = readable(function.name).split("(")[0].split("::")[-1]
        path, _ = self.source(frame)
        return name + "(" not in self.files[path][function.line - 1]

    def record(self, frames, implicit=None, member_of=None):
        self.update(frames)
        path, line = self.source(frames[0])
        stack = [readable(f.function().name) for f in reversed(frames)]
        on = [self.runs_on(f) for f in reversed(frames)]
        if implicit:
            stack.append(implicit)
            on.append(member_of)
        with open(self.out_path, encoding="utf-8", newline="") as f:
            output = f.read()
        step = {"file": path, "line": line, "stack": stack, "on": on, "implicit": implicit is not None,
                "compilerWritten": implicit is None and self.compiler_written(frames[0]),
                "objects": [self.snapshot(o) for o in sorted(self.objects.values(), key=lambda o: o["order"])],
                "statics": self.statics(), "output": output}
        # A line can start twice (its code in two pieces), and a call can
        # return to the line that made it with nothing new to show: either
        # way the learner has seen this step already, in this same call.
        for earlier in reversed(self.steps):
            if len(earlier["stack"]) <= len(stack):
                if earlier == step:
                    return
                break
        self.steps.append(step)

    def member_call(self, frames, kind, address):
        """A member's constructor or destructor just entered, from library code."""
        obj = self.owner(address)
        part, field = self.member_at(obj, address)
        if kind == "construct":
            self.set_members(obj, part, field.name, "alive")
            obj["members"][field.name] = "being built"
        else:
            self.set_members(obj, part, None, "gone", after=field.name)
            obj["members"][field.name] = "being destroyed"
        label = "%s of member %s (%s)" % ("constructor" if kind == "construct" else "destructor",
                                          field.name, readable(field.type.strip_typedefs().name))
        self.record(frames, implicit=label, member_of=obj["name"])
        obj["members"][field.name] = "alive" if kind == "construct" else "gone"


def record(root, name, readme, out):
    """Steps through the program gdb has loaded and writes its trace to out."""
    gdb.execute("set pagination off")
    gdb.execute("set confirm off")
    with tempfile.NamedTemporaryFile(suffix=".out") as stdout:
        recorder = Recorder(root, stdout.name)
        gdb.execute("start > %s" % stdout.name, to_string=True)
        recorder.discover(gdb.selected_frame())
        hits = watch_members(recorder)
        # Past main's end, a step either stops in the C library, where its
        # debug information is installed, or runs the program to its exit.
        while gdb.selected_inferior().pid != 0:
            frames = recorder.our_frames()
            if not frames:
                break  # main has returned
            frame = gdb.newest_frame()
            if hits:
                kind, address = hits.pop()
                recorder.member_call(frames, kind, address)
                recorder.active = (kind, address)
                gdb.execute("finish", to_string=True)
                recorder.active = None
            elif frame == frames[0]:
                if frame.pc() == frame.find_sal().pc:  # at a line's start
                    recorder.record(frames)
                gdb.execute("step", to_string=True)
            else:
                gdb.execute("finish", to_string=True)  # library code is stepped over
        if gdb.selected_inferior().pid != 0:
            gdb.execute("kill", to_string=True)
    trace = {"program": name, "files": recorder.files, "notes": notes(readme, name),
             "steps": recorder.steps}
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Recorded from %s by record.py; regenerate it, do not edit it.\n" % name)
        f.write("var explorerTrace = %s;\n" % json.dumps(trace, indent=1, ensure_ascii=False))


class MemberCall(gdb.Breakpoint):
    """Stops where a constructor or destructor of a member's type begins."""

    def __init__(self, location, kind, hits, recorder):
        super().__init__(location, internal=True)
        self.kind, self.hits, self.recorder = kind, hits, recorder

    def stop(self):
        address = int(gdb.parse_and_eval("$rdi"))  # this, in the x86-64 calling convention
        obj = self.recorder.owner(address)
        if obj is None or self.recorder.member_at(obj, address) is None:
            return False
        # The call's second stop, past its PLT entry, is the same call.
        if self.recorder.active == (self.kind, address):
            return False
        self.hits.append((self.kind, address))
        return True


def watch_members(recorder):
    hits, seen = [], set()
    for obj in recorder.objects.values():
        for _, field in recorder.fields(obj["type"]):
            kind = field.type.strip_typedefs()
            if kind.code != gdb.TYPE_CODE_STRUCT or kind.name in seen:
                continue
            seen.add(kind.name)
            short = kind.name.split("<")[0].split("::")[-1]  # basic_string, say
            MemberCall("%s::%s" % (kind.name, short), "construct", hits, recorder)
            MemberCall("%s::~%s" % (kind.name, short), "destroy", hits, recorder)
    return hits


def notes(readme, name):
    """The README's note for each output line: its table's Written-by column."""
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    marker = "<!-- checked against %s/%s.golden -->" % (name, name)
    for i, line in enumerate(lines[:-1]):
        if line.strip() == marker and lines[i + 1].replace(" ", "") == "|Line|Text|Writtenby|":
            rows = []
            for row in lines[i + 3:]:
                if not row.startswith("|"):
                    break
                cells = [c.strip() for c in row.strip().strip("|").split("|")]
                rows.append({"line": int(cells[0]), "text": cells[1], "note": cells[2]})
            return rows
    raise gdb.GdbError("%s has no line table for %s" % (readme, name))
