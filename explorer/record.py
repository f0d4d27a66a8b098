# Records one run of a small program as an explorer trace (explorer/TRACE.md):
#   gdb -batch -nx -x record.py -ex 'python record("CONFIG.json")' PROGRAM
# CONFIG names the program's own source folders, where to write the trace
# (plain JSON), the input, and the limits. PROGRAM must be an unoptimised
# g++ build (-O0 -g -gdwarf-4) for x86-64 Linux: from DWARF 5, gdb 13 can
# miss a class's static members, and a member's constructor is told by the
# object it runs on, which x86-64 passes in rdi.
import codecs
import json
import os
import re
import signal
import subprocess
import tempfile
import threading

import gdb

STRING = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >"
NAMES = [(STRING, "std::string"), ("std::__cxx11::", "std::"), ("[abi:cxx11]", ""),
         ("(anonymous namespace)::", ""), ("std::allocator<char> >", "std::allocator<char>>")]
# What a run may use, each named in the trace's end when it is reached.
LIMITS = {"cpuSeconds": 5, "memoryBytes": 256 * 1024 * 1024, "steps": 5000, "outputBytes": 1024 * 1024,
          "wallSeconds": 30}
# The functions g++ writes to build and destroy the globals of a file: their
# line is the file's last, and what they call is shown on its own.
STARTUP = re.compile(r"^(_GLOBAL__sub_I_|__static_initialization_and_destruction_|_GLOBAL__sub_D_)")
SIGNALS = {"SIGSEGV": "Segmentation fault", "SIGABRT": "Aborted", "SIGFPE": "Arithmetic exception",
           "SIGBUS": "Bus error", "SIGILL": "Illegal instruction", "SIGKILL": "Killed"}


def readable(name):
    """A function or type name as the learner wrote it, not as gdb spells it."""
    for long, short in NAMES:
        name = name.replace(long, short)
    return re.sub(r"std::vector<(.+?), std::allocator<\1 ?> ?>", r"std::vector<\1>", name)


def type_name(kind):
    return readable(str(kind))


class Limit(Exception):
    """A limit of the run was reached: its key in the trace's limits and its words."""


class Pointee(dict):
    """A pointer's value: the object it points at is reached through it, and is
    no element of the vector or array that holds the pointer."""


class Obj:
    """What the recorder knows of one object of the program's classes."""

    def __init__(self, oid, kind, address, where, owner=None, name=None):
        self.id, self.kind, self.address = oid, kind, address
        self.size = kind.sizeof
        self.where, self.owner, self.name = where, owner, name
        self.state, self.as_ = "not yet built", None
        self.parts = []  # [("construct" | "destroy", class), ...] running, outermost first
        self.members = {}  # member name -> state
        self.field = self.owner_part = None  # for a member: its name and the class that declares it
        self.frame_key = None  # for a local: the call whose frame holds it


class Recorder:
    def __init__(self, config):
        self.roots = [os.path.realpath(r).rstrip("/") + "/" for r in config["roots"]]
        self.base = os.path.realpath(config["base"]).rstrip("/") + "/"
        self.limits = config["limits"]
        self.progress = config.get("progress")
        self.out_path = None
        self.objects = []  # every Obj, in the order first seen
        self.files = {}
        self.types = {}
        self.vtables = {}
        self.steps = []
        # The state as the page rebuilds it, but for the output, which steps carry as it grows.
        self.state = {"stack": [], "objects": {}, "statics": {}}
        self.written = 0  # bytes of output so far
        self.output_read = 0
        self.hits = []  # member constructors and destructors that stopped, not yet recorded
        self.active = None
        self.frames_seen = {}  # frame key -> set of locals past their declaration
        self.previous_keys = []
        self.thrown = None  # the exception in flight: (type, what, at)
        self.vptrs = {}  # object id -> vtable class last read
        self.statics_found = None
        self.sizes = None
        self.gone = {}
        self.known_paths, self.known_classes = {}, {}
        self.specials = {}  # (pc, stack pointer) -> special(frame), for the step being recorded
        self.counted = 0
        self.decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")

    # -- what is the program's own ------------------------------------------

    def ours_path(self, path):
        if path not in self.known_paths:
            self.known_paths[path] = path is not None and \
                any(os.path.realpath(path).startswith(r) for r in self.roots)
        return self.known_paths[path]

    def ours(self, frame):
        sal = frame.find_sal()
        return sal.symtab is not None and self.ours_path(sal.symtab.fullname())

    def our_frames(self):
        frames, frame = [], gdb.newest_frame()
        while frame is not None:
            function = frame.function()
            # The deleting destructor only wraps the one that destroys, then frees.
            if function is not None and self.ours(frame) and not STARTUP.match(function.name) and \
                    not (function.linkage_name or "").endswith("D0Ev"):
                frames.append(frame)
            frame = frame.older()
        return frames  # innermost first

    def our_class(self, kind):
        kind = kind.strip_typedefs()
        if kind.code != gdb.TYPE_CODE_STRUCT or kind.name is None:
            return False
        if kind.name not in self.known_classes:
            symbol = gdb.lookup_global_symbol(kind.name, gdb.SYMBOL_STRUCT_DOMAIN) or \
                gdb.lookup_static_symbol(kind.name, gdb.SYMBOL_STRUCT_DOMAIN)
            self.known_classes[kind.name] = symbol is not None and symbol.symtab is not None and \
                self.ours_path(symbol.symtab.fullname())
        return self.known_classes[kind.name]

    def path(self, symtab):
        full = os.path.realpath(symtab.fullname())
        path = full[len(self.base):] if full.startswith(self.base) else os.path.basename(full)
        if path not in self.files:
            with open(full, encoding="utf-8", errors="replace") as f:
                self.files[path] = f.read().splitlines()
        return path

    def at(self, frame):
        sal = frame.find_sal()
        return [self.path(sal.symtab), sal.line]

    # -- objects --------------------------------------------------------------

    def new_object(self, kind, address, where, owner=None, name=None):
        if where == "static" and name is None:
            # A global's or a static's name, from the program's symbol table.
            match = re.match(r"^(\S+) in section ", gdb.execute("info symbol %d" % address, to_string=True))
            name = readable(match.group(1)) if match else None
        obj = Obj("o%d" % (len(self.objects) + 1), kind, address, where, owner, name)
        self.objects.append(obj)
        self.describe(kind)
        for part, field in self.fields(kind):
            obj.members[field.name] = "not yet built"
            member_type = field.type.strip_typedefs()
            if self.our_class(member_type):
                member = self.new_object(member_type.unqualified(), address + field.bitpos // 8, "member", obj,
                                         "%s.%s" % (name or obj.id, field.name))
                member.field, member.owner_part = field.name, gdb.lookup_type(part)
        return obj

    def find(self, address, kind=None):
        """The live object at address, of kind or with kind as a base."""
        for obj in reversed(self.objects):
            if obj.state == "gone" or obj.address != address:
                continue
            if kind is None or kind.name in self.lineage(obj.kind):
                return obj
        return None

    def containing(self, address):
        """The innermost live object whose bytes hold address."""
        best = None
        for obj in self.objects:
            if obj.state != "gone" and obj.address <= address < obj.address + obj.size:
                if best is None or obj.size < best.size:
                    best = obj
        return best

    def lineage(self, kind):
        """The class and all its bases' names."""
        names = [kind.name]
        for field in kind.fields():
            if field.is_base_class:
                names += self.lineage(field.type.strip_typedefs())
        return names

    def fields(self, kind):
        """(class, field) of every data member, bases' first, in declaration order."""
        result = []
        for field in kind.fields():
            if field.is_base_class:
                result += self.fields(field.type.strip_typedefs())
            elif not field.artificial and hasattr(field, "bitpos") and field.name:
                result.append((kind.name, field))
        return result

    def where(self, address):
        maps = gdb.execute("info proc mappings", to_string=True)
        for line in maps.splitlines():
            parts = line.split()
            if len(parts) >= 5 and parts[0].startswith("0x"):
                start, end = int(parts[0], 16), int(parts[1], 16)
                if start <= address < end:
                    last = parts[-1]
                    if last == "[stack]":
                        return "stack"
                    if last == "[heap]" or not last.startswith("/"):
                        return "heap"
                    return "static"
        return "heap"

    # -- classes: layout and vtables ------------------------------------------

    def describe(self, kind):
        name = type_name(kind)
        if name in self.types:
            return
        self.types[name] = None  # being described; a member of its own type stops here
        symbol = gdb.lookup_global_symbol(kind.name, gdb.SYMBOL_STRUCT_DOMAIN) or \
            gdb.lookup_static_symbol(kind.name, gdb.SYMBOL_STRUCT_DOMAIN)
        if symbol is not None and symbol.symtab is not None:
            self.path(symbol.symtab)  # the file that declares it is shown too
        layout, leaves = [], []
        self.lay_out(kind, 0, layout, leaves, None)
        leaves.sort(key=lambda e: (e["offset"], -e["size"]))
        entries, end = [], 0
        for leaf in leaves:
            if leaf["offset"] > end:
                entries.append({"kind": "padding", "offset": end, "size": leaf["offset"] - end})
            end = max(end, leaf["offset"] + leaf["size"])
        if kind.sizeof > end:
            entries.append({"kind": "padding", "offset": end, "size": kind.sizeof - end})
        overlaps = []
        for base in (e for e in layout if e["kind"] == "base"):
            for leaf in leaves:
                if leaf.get("of") != base["type"] and base["offset"] <= leaf["offset"] < base["offset"] + base["size"] \
                        and leaf["of"] not in self.bases_of(base["type"]):
                    overlaps.append(
                        "The %s part is %d bytes by its own size (sizeof(%s)), but %s, of %s, starts at offset %d, "
                        "inside those bytes: the compiler reuses the base part's tail padding, so the base part "
                        "here takes only the bytes up to offset %d." % (
                            base["type"], base["size"], base["type"], leaf["name"], leaf["of"], leaf["offset"],
                            leaf["offset"]))
        self.types[name] = {"size": kind.sizeof, "dynamic": any(e["kind"] == "vptr" for e in layout),
                            "layout": sorted(layout + entries, key=lambda e: e["offset"]), "overlaps": overlaps}
        for field in kind.fields():
            if (field.is_base_class or hasattr(field, "bitpos")) and self.our_class(field.type):
                self.describe(field.type.strip_typedefs())

    def bases_of(self, name):
        return [b for b in self.lineage(gdb.lookup_type(self.gdb_name(name)).strip_typedefs())]

    def gdb_name(self, name):
        for obj in self.objects:
            if type_name(obj.kind) == name:
                return obj.kind.name
        return name

    def lay_out(self, kind, offset, layout, leaves, owner):
        for field in kind.fields():
            if not hasattr(field, "bitpos"):
                continue  # a static member
            at = offset + field.bitpos // 8
            ftype = field.type.strip_typedefs()
            if field.is_base_class:
                layout.append({"kind": "base", "type": type_name(ftype), "offset": at, "size": ftype.sizeof})
                self.lay_out(ftype, at, layout, leaves, kind)
            elif field.artificial and field.name.startswith("_vptr"):
                entry = {"kind": "vptr", "of": type_name(kind), "offset": at, "size": ftype.sizeof}
                layout.append(entry)
                leaves.append(dict(entry, name="the vtable pointer"))
            elif field.name:
                entry = {"kind": "member", "of": type_name(kind), "name": field.name,
                         "type": type_name(field.type), "offset": at, "size": ftype.sizeof}
                if field.bitsize:
                    entry["bits"] = field.bitsize
                layout.append(entry)
                leaves.append(entry)

    def dynamic(self, obj):
        """The class whose vtable obj's vtable pointer points at, None before it is set."""
        if not self.types[type_name(obj.kind)]["dynamic"]:
            return None
        vptr = int(gdb.parse_and_eval("*(unsigned long *)%d" % obj.address))
        where = gdb.execute("info symbol %d" % vptr, to_string=True)
        match = re.match(r"vtable for (.+?) \+ (\d+) in section", where)
        if not match:
            return None
        name = readable(match.group(1))
        if name not in self.vtables:
            size = self.vtable_sizes().get(match.group(1))
            count = (size - int(match.group(2))) // 8 if size else 0
            self.vtables[name] = self.slots(vptr, count)
        return name

    def vtable_sizes(self):
        """Each vtable's size in bytes, from the program's symbol table, as nm reads it."""
        if self.sizes is None:
            self.sizes = {}
            listing = subprocess.run(["nm", "-C", "-S", "--defined-only", gdb.current_progspace().filename],
                                     capture_output=True, text=True, check=False).stdout
            for line in listing.splitlines():
                match = re.match(r"^[0-9a-f]+ ([0-9a-f]+) [Vv] vtable for (.+)$", line)
                if match:
                    self.sizes[match.group(2)] = int(match.group(1), 16)
        return self.sizes

    def slots(self, vptr, count):
        """The functions in the vtable's slots, up to its end or the next vtable of its group."""
        slots = []
        while len(slots) < count:
            entry = int(gdb.parse_and_eval("*(unsigned long *)%d" % (vptr + 8 * len(slots))))
            if entry == 0:
                slots.append("(empty)")  # g++ leaves an abstract class's destructor slots empty
                continue
            block = gdb.block_for_pc(entry)
            if block is not None and block.function is not None:
                name = readable(block.function.print_name)
                if "(" not in name:
                    name += "()"
                linkage = block.function.linkage_name or ""
                slots.append(name + (" (deleting)" if linkage.endswith("D0Ev") else ""))
                continue
            where = gdb.execute("info symbol %d" % entry, to_string=True) if entry else ""
            if where.startswith("__cxa_pure_virtual"):
                slots.append("(pure virtual)")
                continue
            return slots
        return slots

    def name_pure_slots(self):
        """A pure slot is named after the function a class that overrides it puts there."""
        for name, slots in self.vtables.items():
            for i, slot in enumerate(slots):
                if slot != "(pure virtual)":
                    continue
                for other in self.vtables.values():
                    if i < len(other) and other[i] != "(pure virtual)":
                        function = re.sub(r"^(\w+::)*(?=[~\w]+\()", "", other[i])
                        slots[i] = "%s::%s (pure virtual)" % (name, function)
                        break

    # -- values ---------------------------------------------------------------

    def value(self, value, depth=0):
        try:
            return self.read(value, depth)
        except gdb.error as error:
            return {"text": scrub(str(error)), "unread": True}
        except (gdb.MemoryError, UnicodeDecodeError, ValueError, OverflowError) as error:
            return {"text": scrub(str(error)), "unread": True}

    def read(self, value, depth):
        kind = value.type.strip_typedefs()
        if kind.code in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF):
            target = kind.target().strip_typedefs()
            return self.pointer(int(value.referenced_value().address), target, value.referenced_value(), depth)
        if kind.code == gdb.TYPE_CODE_PTR:
            target = kind.target().strip_typedefs()
            if int(value) == 0:
                return {"null": True}
            if target.code == gdb.TYPE_CODE_INT and target.sizeof == 1:
                return {"text": value.string(length=min(self.strlen(value), 200)), "string": True}
            return self.pointer(int(value), target, None, depth)
        if kind.code == gdb.TYPE_CODE_STRUCT and self.our_class(kind):
            obj = self.find(int(value.address), kind)
            if obj is not None:
                return {"ref": obj.id}
            gone = self.find_gone(int(value.address))
            if gone is not None:
                return {"ref": gone.id, "gone": True}
            return {"text": "an object the explorer has not seen built", "unread": True}
        printer = gdb.default_visualizer(value)
        if printer is not None:
            return self.printed(printer, depth)
        if kind.code == gdb.TYPE_CODE_ARRAY:
            low, high = kind.range()
            return {"items": [self.value(value[i], depth + 1) for i in range(low, min(high, low + 99) + 1)]}
        if kind.code == gdb.TYPE_CODE_BOOL:
            return {"text": "true" if bool(value) else "false"}
        if kind.code in (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_FLT, gdb.TYPE_CODE_ENUM, gdb.TYPE_CODE_CHAR):
            return {"text": str(value)}
        if kind.code == gdb.TYPE_CODE_STRUCT:
            return {"text": "a %s, not drawn" % type_name(kind), "unread": True}
        return {"text": "not drawn", "unread": True}

    def strlen(self, value):
        for n in range(201):
            if int(value[n]) == 0:
                return n
        return 200

    def pointer(self, address, target, referenced, depth):
        if self.our_class(target):
            obj = self.find(address, target) or self.find_gone(address)
            if obj is not None:
                result = Pointee(ref=obj.id)
                if obj.state == "gone":
                    result["gone"] = True
                return result
        owner = self.containing(address) or self.find_gone(address, inside=True)
        if owner is not None:
            member = self.member_at(owner, address)
            result = {"ref": owner.id}
            if member:
                result["member"] = member[1].name
            if owner.state == "gone":
                result["gone"] = True
            elif referenced is not None and depth < 3:
                result["value"] = self.value(referenced, depth + 1)
            return result
        if referenced is not None and depth < 3:
            return self.value(referenced, depth + 1)
        return {"text": "points at no object the explorer has seen built", "unread": True}

    def find_gone(self, address, inside=False):
        for obj in reversed(self.objects):
            if obj.state == "gone" and (obj.address == address or
                                        (inside and obj.address <= address < obj.address + obj.size)):
                return obj
        return None

    def printed(self, printer, depth):
        result = {}
        text = printer.to_string() if hasattr(printer, "to_string") else None
        if type(text).__name__ == "LazyString":
            result = {"text": text.value().string(length=text.length, errors="replace"), "string": True}
        elif isinstance(text, gdb.Value):
            result = self.value(text, depth + 1)
        elif text is not None:
            result = {"text": scrub(readable(str(text)))}
        if hasattr(printer, "children") and depth < 3:
            items = []
            for i, (_, child) in enumerate(printer.children()):
                if i >= 100:
                    break
                items.append(self.value(child, depth + 1) if isinstance(child, gdb.Value) else {"text": str(child)})
            hint = printer.display_hint() if hasattr(printer, "display_hint") else None
            if hint == "string":
                return result
            text = result.get("text", "")
            if "unique_ptr" in text or "shared_ptr" in text or "weak_ptr" in text:
                held = items[0] if items else {"null": True}
                if "text" in result and "shared_ptr" in text:
                    held = type(held)(held, owners=text[text.find("(") + 1:-1] if "(" in text else "")
                return held
            result = {"items": items}
        return result

    # -- one step -------------------------------------------------------------

    def special(self, frame):
        """("construct" | "destroy", class type, object) for a constructor or destructor of ours."""
        key = (frame.pc(), int(frame.read_register("rsp")))
        if key not in self.specials:
            self.specials[key] = self.read_special(frame)
        return self.specials[key]

    def read_special(self, frame):
        function = frame.function()
        match = re.match(r"^(?:.*::)?(\w+)::(~?)(\w+)\(", function.name)
        if not match or match.group(1) != match.group(3):
            return None
        try:
            this = frame.read_var("this")
        except ValueError:
            return None
        kind = this.type.strip_typedefs().target().strip_typedefs().unqualified()
        return ("destroy" if match.group(2) else "construct", kind, int(this))

    def head(self, frame):
        """Whether frame, a constructor or destructor of ours, runs the code debug information puts on its first line:
        building (or destroying) bases and members, setting the vtable pointer."""
        if self.special(frame) is None:
            return False
        sal, function = frame.find_sal(), frame.function()
        return sal.line == function.line and sal.symtab.fullname() == function.symtab.fullname()

    def compiler_written(self, frame):
        """A function the class does not declare: debug information puts it on the class's own line."""
        found = self.special(frame)
        if found is None:
            return False
        symbol = gdb.lookup_global_symbol(found[1].name, gdb.SYMBOL_STRUCT_DOMAIN) or \
            gdb.lookup_static_symbol(found[1].name, gdb.SYMBOL_STRUCT_DOMAIN)
        function = frame.function()
        return symbol is not None and symbol.line == function.line and \
            symbol.symtab.fullname() == function.symtab.fullname()

    def lifetimes(self, frames):
        """Each object's state from the constructors and destructors running now."""
        running = {}
        for frame in reversed(frames):  # outermost first
            found = self.special(frame)
            if found is None:
                continue
            kind, part, address = found
            obj = self.find(address, part)
            if obj is None:
                if kind == "destroy":
                    continue
                obj = self.new_object(part, address, self.where(address))
            running.setdefault(obj.id, (obj, []))[1].append((kind, part.name, frame))
        events = []
        for obj in self.objects:
            if obj.state == "gone":
                continue
            calls = running.get(obj.id, (obj, []))[1]
            parts = [(kind, part) for kind, part, _ in calls]
            for kind, part in obj.parts:
                if (kind, part) not in parts:  # that constructor or destructor has returned
                    self.part_done(obj, kind, part)
            if not calls:
                if obj.state == "being built":
                    obj.state, obj.as_ = ("gone" if self.thrown else "alive"), None
                    if obj.state == "alive":
                        self.all_members(obj, "alive")
                elif obj.state == "being destroyed":
                    obj.state, obj.as_ = "gone", None
                    self.all_members(obj, "gone")
                obj.parts = []
                continue
            new = [p for p in parts if p not in obj.parts]
            obj.parts = parts
            kind, part = parts[-1]
            obj.state = "being built" if kind == "construct" else "being destroyed"
            obj.as_ = part
            if kind == "construct" and not self.head(calls[-1][2]) and self.classes_built(obj, part):
                # Its bases and members of class type are built and it has left its first
                # line: a member of a built-in type, which has no constructor to stop in, is too.
                self.part_members(obj, part, "alive")
            if kind == "destroy" and len(parts) > 1:
                for _, outer in parts[:-1]:
                    self.part_members(obj, outer, "gone")  # a base's destructor runs once the derived part is gone
            for kind, part in new:
                if part != obj.kind.name:
                    events.append({"kind": "build-base" if kind == "construct" else "destroy-base",
                                   "compiler": True, "object": obj.id, "part": type_name(gdb.lookup_type(part))})
                elif obj.where == "member":
                    events.append({"kind": "build-member" if kind == "construct" else "destroy-member",
                                   "compiler": True, "object": obj.owner.id,
                                   "part": "%s::%s" % (type_name(obj.owner_part), obj.name.split(".")[-1])})
                elif kind == "destroy" and obj.where == "stack" and obj.name is None:
                    events.append({"kind": "destroy-temporary", "compiler": True, "object": obj.id})
        for obj in self.objects:
            # A member without a constructor or destructor of its own lives and dies with its owner.
            if obj.owner is not None and obj.where == "member":
                if obj.owner.members.get(obj.field) == "alive" and obj.state == "not yet built":
                    obj.state = "alive"
                    self.all_members(obj, "alive")
                elif obj.owner.members.get(obj.field) == "gone" and obj.state != "gone":
                    obj.state, obj.as_ = "gone", None
                    self.all_members(obj, "gone")
                obj.owner.members[obj.field] = obj.state
        return events

    def classes_built(self, obj, part):
        """Whether part's members of class type are all built."""
        return all(obj.members[field.name] == "alive" for owner, field in self.fields(obj.kind)
                   if owner == part and field.type.strip_typedefs().code == gdb.TYPE_CODE_STRUCT)

    def part_done(self, obj, kind, part):
        self.part_members(obj, part, "alive" if kind == "construct" else "gone")

    def part_members(self, obj, part, state):
        for owner, field in self.fields(obj.kind):
            if owner == part:
                obj.members[field.name] = state

    def all_members(self, obj, state):
        for name in obj.members:
            obj.members[name] = state

    def member_at(self, obj, address):
        for part, field in self.fields(obj.kind):
            start = obj.address + field.bitpos // 8
            if start <= address < start + max(field.type.sizeof, 1):
                return part, field
        return None

    def member_call(self, kind, address):
        """A member's constructor or destructor is starting: the members before it are done."""
        obj = self.containing(address)
        part, field = self.member_at(obj, address)
        names = [f.name for p, f in self.fields(obj.kind) if p == part]
        at = names.index(field.name)
        if kind == "construct":
            for name in names[:at]:
                obj.members[name] = "alive"
            obj.members[field.name] = "being built"
        else:
            for name in names[at + 1:]:
                obj.members[name] = "gone"
            obj.members[field.name] = "being destroyed"
        return obj, "%s::%s" % (type_name(gdb.lookup_type(part)), field.name)

    def snapshot(self, frames):
        """The state now, and the step that leads to it."""
        self.live_keys, self.listed = [], set()
        stack = [self.frame(f) for f in frames]
        for obj in self.objects:
            # A local of a class without a destructor is gone once its scope is left.
            if obj.where == "stack" and obj.frame_key is not None and obj.state == "alive" and \
                    obj.id not in self.listed:
                obj.state = "gone"
                self.all_members(obj, "gone")
        self.frames_seen = {k: v for k, v in self.frames_seen.items() if k in self.live_keys}
        for frame in reversed(stack):  # the outermost names first
            for local in frame["locals"]:
                self.name_reached(local["name"], local.get("value"))
        objects = {}
        for obj in self.objects:
            if obj.state != "gone" or obj.id not in self.gone:
                objects[obj.id] = self.object(obj)
                if obj.state == "gone":
                    self.gone[obj.id] = objects[obj.id]  # it no longer changes
            else:
                objects[obj.id] = self.gone[obj.id]
        return {"stack": stack, "objects": objects, "statics": self.statics()}

    def frame(self, frame):
        function = frame.function()
        key = (function.name, int(frame.read_register("rbp")))
        visited = self.frames_seen.setdefault(key, [])
        sal = frame.find_sal()
        self.live_keys.append(key)
        before = visited[:-1] if visited and visited[-1] == sal.line else visited
        this = None
        try:
            this_value = frame.read_var("this")
            address = int(this_value)
            # A first member shares its owner's address: the type tells them apart.
            kind = this_value.type.target().strip_typedefs().unqualified()
            obj = self.find(address, kind) or self.find(address) or self.containing(address)
            this = obj.id if obj else None
        except ValueError:
            pass
        locals_ = []
        try:
            block = frame.block()
        except RuntimeError:
            block = None
        scopes = []
        while block is not None and not block.is_global and not block.is_static:
            scopes.append(block)
            if block.function is not None:
                break
            block = block.superblock
        for block in reversed(scopes):  # the function's own first
            for symbol in block:
                if not (symbol.is_variable or symbol.is_argument) or symbol.name == "this" or \
                        symbol.name.startswith("__") or symbol.addr_class == gdb.SYMBOL_LOC_STATIC:
                    continue
                entry = {"name": symbol.name, "type": type_name(symbol.type)}
                if symbol.is_argument:
                    entry["param"] = True
                # Declared once this call has run its line or one past it: a line
                # jumped over (an early return) declares nothing, and the line
                # running now has not yet finished.
                declared = symbol.is_argument or any(line >= symbol.line for line in before)
                if self.our_class(symbol.type) and not symbol.type.strip_typedefs().code == gdb.TYPE_CODE_PTR:
                    value = symbol.value(frame)
                    kind = symbol.type.strip_typedefs().unqualified()
                    obj = self.find(int(value.address), kind)
                    gone = self.find_gone(int(value.address))
                    if obj is None and gone is not None and gone.name == symbol.name:
                        obj = gone
                    if obj is None:
                        obj = self.new_object(kind, int(value.address), "stack", name=symbol.name)
                    obj.frame_key = key
                    self.listed.add(obj.id)
                    if declared and obj.state == "not yet built":
                        # Built without a call: the compiler wrote its initialization inline.
                        obj.state = "alive"
                        self.all_members(obj, "alive")
                    if obj.name is None or obj.name.startswith("o"):
                        self.rename(obj, symbol.name)
                    entry["value"] = {"ref": obj.id}
                elif declared:
                    entry["value"] = self.value(symbol.value(frame))
                else:
                    entry["value"] = {"text": "not yet initialised", "unread": True}
                locals_.append(entry)
        if not visited or visited[-1] != sal.line:
            visited.append(sal.line)
        return {"function": readable(function.print_name) + ("" if "(" in function.print_name else "()"),
                "at": self.at(frame), "this": this, "compiler": self.compiler_written(frame),
                "locals": locals_}

    def name_reached(self, name, value):
        """Names an object not yet named by the first way the program is seen to reach it."""
        if not isinstance(value, dict):
            return
        if "ref" in value and value.get("member") is None:
            self.name_once(value["ref"], "*" + name)
        for i, item in enumerate(value.get("items", [])):
            if not (isinstance(item, dict) and "ref" in item):
                continue
            if isinstance(item, Pointee):  # a vector of pointers owns no elements of our classes
                self.name_once(item["ref"], "*%s[%d]" % (name, i))
            elif self.name_once(item["ref"], "%s[%d]" % (name, i), element=True):
                self.by_id(item["ref"]).where = "element"

    def by_id(self, oid):
        return self.objects[int(oid[1:]) - 1]

    def name_once(self, oid, name, element=False):
        obj = self.by_id(oid)
        # A temporary stays one, whoever refers to it; an element of an array on the stack is named as one.
        if obj.name is not None or (obj.where == "stack" and not element):
            return False
        self.rename(obj, name)
        return True

    def rename(self, obj, name):
        obj.name = name
        for other in self.objects:
            if other.owner is obj and other.where == "member":
                self.rename(other, "%s.%s" % (name, other.name.split(".")[-1]))

    def object(self, obj):
        kind = type_name(obj.kind)
        article = "an" if kind[0].lower() in "aeiou" else "a"
        unnamed = "a temporary %s" % kind if obj.where == "stack" else "%s %s on the %s" % (article, kind, obj.where)
        entry = {"name": obj.name or unnamed,
                 "type": kind, "where": obj.where, "state": obj.state}
        if obj.owner is not None:
            entry["owner"] = obj.owner.id
        if obj.as_ is not None:
            entry["as"] = type_name(gdb.lookup_type(obj.as_))
        if self.types[type_name(obj.kind)]["dynamic"]:
            entry["dynamic"] = self.dynamic(obj) if obj.state in ("being built", "alive", "being destroyed") else None
        value = gdb.Value(obj.address).cast(obj.kind.pointer()).dereference()
        members = []
        for part, field in self.fields(obj.kind):
            member = {"name": field.name, "of": type_name(gdb.lookup_type(part)), "type": type_name(field.type),
                      "state": obj.members[field.name]}
            if member["state"] == "alive" or self.our_class(field.type):  # an object of its own: its ref
                member["value"] = self.value(value[field.name])
            members.append(member)
        entry["members"] = members
        return entry

    def statics(self):
        if self.statics_found is None:
            return {}
        result = {}
        for name in self.statics_found:
            try:
                result[readable(name)] = self.value(gdb.parse_and_eval("'%s'" % name.replace("'", "")))
            except gdb.error:
                try:
                    result[readable(name)] = self.value(gdb.parse_and_eval(name))
                except gdb.error as error:
                    result[readable(name)] = {"text": scrub(str(error)), "unread": True}
        return result

    def find_statics(self):
        names, seen = [], set()
        for obj in self.objects:
            for kind_name in self.lineage(obj.kind):
                if kind_name in seen:
                    continue
                seen.add(kind_name)
                for field in gdb.lookup_type(kind_name).fields():
                    if not hasattr(field, "bitpos") and not field.is_base_class:
                        names.append("%s::%s" % (kind_name, field.name))
        self.statics_found = names

    def output(self):
        with open(self.out_path, "rb") as f:
            f.seek(self.output_read)
            data = f.read()
        self.output_read += len(data)
        self.written += len(data)
        # A UTF-8 sequence split between two steps waits for its end.
        return self.decoder.decode(data)

    def record(self, frames, event):
        events = self.lifetimes(frames)
        if self.statics_found is None or len(self.objects) != self.counted:  # a new class may bring statics
            self.find_statics()
            self.counted = len(self.objects)
        if event["kind"] == "line" and events:
            event = events[0]
        state = self.snapshot(frames)
        for obj in self.objects:
            self.vptrs[obj.id] = state["objects"][obj.id].get("dynamic")
        if event["kind"] == "line" and self.steps:
            keys = [(f["function"], f["this"]) for f in state["stack"]]
            # Fewer frames, yet the innermost one is new: one call returned and
            # another began in the same step (one destructor after another).
            if len(keys) > len(self.previous_keys) or keys[0] not in self.previous_keys or \
                    (len(keys) == len(self.previous_keys) and keys[0] != self.previous_keys[0]):
                event = {"kind": "call"}
                if state["stack"][0]["this"]:
                    event["object"] = state["stack"][0]["this"]
                if state["stack"][0]["compiler"]:
                    event["compiler"] = True
            elif len(keys) < len(self.previous_keys):
                event = {"kind": "return"}
        out = self.output()
        if not self.steps:
            event = {"kind": "call"}
        step = self.step(self.at(frames[0]), event, state, out)
        changes, removed = step.get("set"), step.get("unset")
        # A line can start twice (its code in two pieces), and a call can
        # return to the line that made it with nothing new to show: either
        # way the learner has seen this step already.
        if self.steps and not changes and not removed and not out and event["kind"] in ("line", "return") and \
                step["at"] == self.steps[-1]["at"]:
            self.previous_keys = [(f["function"], f["this"]) for f in state["stack"]]
            return
        self.previous_keys = [(f["function"], f["this"]) for f in state["stack"]]
        self.state = state
        self.steps.append(step)
        if self.progress:
            self.progress.write("\rRecording: %d steps" % len(self.steps))
            self.progress.flush()
        if self.written > self.limits["outputBytes"]:
            raise Limit("outputBytes", "The program wrote more than %d bytes of output, the limit." %
                        self.limits["outputBytes"])
        if len(self.steps) >= self.limits["steps"] - 1:  # the end is a step too
            raise Limit("steps", "The program ran %d steps, the limit, and was stopped there." % self.limits["steps"])

    def end_step(self, end):
        """The last step: how the run ended, where, with the output written since the step before."""
        frames = []
        try:
            frames = self.our_frames() if gdb.selected_inferior().pid != 0 else []
        except gdb.error:
            pass
        at = end.get("at") or (self.at(frames[0]) if frames else (self.steps[-1]["at"] if self.steps else None))
        state = json.loads(json.dumps(self.state))
        if end["kind"] == "exit":
            # Past main nothing of ours runs: what was being destroyed is gone.
            state["stack"] = []
            self.lifetimes([])
            for obj in self.objects:
                entry = state["objects"].get(obj.id)
                if entry is not None and obj.state == "gone" and entry["state"] != "gone":
                    entry.update(state="gone", members=[{k: v for k, v in m.items() if k != "value"}
                                                        for m in entry["members"]])
                    entry.pop("as", None)
                    if "dynamic" in entry:
                        entry["dynamic"] = None
                    for member in entry["members"]:
                        member["state"] = "gone"
        self.steps.append(self.step(at, {"kind": "end"}, state, self.output()))

    def step(self, at, event, state, out):
        """The step that leads from the last state recorded to state."""
        step = {"at": at, "event": event}
        changes, removed = [], []
        diff(self.state, state, [], changes, removed)
        if changes:
            step["set"] = changes
        if removed:
            step["unset"] = removed
        if out:
            step["out"] = out
        return step


def diff(before, after, path, changes, removed):
    """The changes that turn before into after, as TRACE.md's set and unset paths."""
    if isinstance(before, dict) and isinstance(after, dict):
        for key in before:
            if key not in after:
                removed.append(path + [key])
        for key, value in after.items():
            if key not in before:
                changes.append([path + [key], value])
            else:
                diff(before[key], value, path + [key], changes, removed)
    elif isinstance(before, list) and isinstance(after, list) and len(before) == len(after) and path != ["stack"]:
        for i, (b, a) in enumerate(zip(before, after)):
            diff(b, a, path + [i], changes, removed)
    elif isinstance(before, list) and isinstance(after, list) and len(before) == len(after) and path == ["stack"] \
            and all(b["function"] == a["function"] for b, a in zip(before, after)):
        for i, (b, a) in enumerate(zip(before, after)):
            diff(b, a, path + [i], changes, removed)
    elif before != after:
        changes.append([path, after])


def scrub(text):
    """gdb's words without the addresses, which change from run to run."""
    return re.sub(r"0x[0-9a-f]+", "(an address)", text)


class MemberCall(gdb.Breakpoint):
    """Stops where a constructor or destructor of a member's library type begins, on a member of ours."""

    def __init__(self, location, kind, recorder):
        super().__init__(location, internal=True)
        self.kind, self.recorder = kind, recorder

    def stop(self):
        try:
            address = int(gdb.selected_frame().read_var("this"))
        except (ValueError, gdb.error):
            address = int(gdb.parse_and_eval("$rdi"))  # this, in the x86-64 calling convention
        obj = self.recorder.containing(address)
        member = obj and self.recorder.member_at(obj, address)
        if not member or obj.address + member[1].bitpos // 8 != address:
            return False
        # The call's second stop, past its PLT entry, is the same call.
        if self.recorder.active == (self.kind, address):
            return False
        self.recorder.hits.append((self.kind, address))
        return True


class Caught(gdb.Breakpoint):
    """A catch block begins: the exception in flight is caught."""

    def __init__(self, recorder):
        super().__init__("__cxa_begin_catch", internal=True)
        self.recorder = recorder

    def stop(self):
        # std::terminate begins a catch of its own, from the library: not a catch of the program's.
        caller = gdb.newest_frame().older()
        if caller is None or caller.function() is None or not self.recorder.ours(caller):
            return False
        self.recorder.thrown = None
        return True


class Run:
    """Steps the program gdb has loaded through its own code and records each step."""

    def __init__(self, recorder):
        self.rec = recorder
        self.event = None
        self.exit_code = None
        self.watched = set()
        self.throw_number = None
        self.timer = None
        self.watched_objects = 0
        self.returns = set()  # where a return into a constructor's first line stops
        gdb.events.stop.connect(self.stopped)
        gdb.events.exited.connect(self.exited)
        self.threads = 0
        gdb.events.new_thread.connect(self.new_thread)

    def new_thread(self, _):
        self.threads += 1
    def library_loaded(self, _):
        """A breakpoint on __cxa_throw's first instruction, once the library that has it is loaded."""
        if self.throw_number is None:
            try:
                self.throw_number = gdb.Breakpoint("*__cxa_throw", internal=True).number
            except (gdb.error, RuntimeError):
                pass

    def stopped(self, event):
        self.event = event

    def exited(self, event):
        self.exit_code = getattr(event, "exit_code", None)

    def go(self, command):
        self.event = None
        self.rec.specials = {}
        gdb.execute(command, to_string=True)

    def alive(self):
        return gdb.selected_inferior().pid != 0

    def watch_members(self):
        """Breakpoints on the constructors and destructors of every library type a member of ours has."""
        for obj in self.rec.objects:
            for _, field in self.rec.fields(obj.kind):
                kind = field.type.strip_typedefs()
                if kind.code != gdb.TYPE_CODE_STRUCT or kind.name in self.watched or self.rec.our_class(kind):
                    continue
                self.watched.add(kind.name)
                short = kind.name.split("<")[0].split("::")[-1]
                for kind_of, location in (("construct", "%s::%s"), ("destroy", "%s::~%s")):
                    try:
                        MemberCall(location % (kind.name, short), kind_of, self.rec)
                    except gdb.error:
                        pass  # no such function in this program

    def return_to_head(self, frame):
        """A next that returns into a constructor's or destructor's first line would run the rest of it
        (the vtable pointer set, members built) at once: a breakpoint where it returns stops it there."""
        caller = frame.older()
        if caller is not None and caller.function() is not None and self.rec.ours(caller) and \
                self.rec.head(caller) and caller.pc() not in self.returns:
            self.returns.add(caller.pc())
            gdb.Breakpoint("*%d" % caller.pc(), internal=True, temporary=True)

    def vptr_changed(self, frames):
        found = self.rec.special(frames[0])
        obj = found and self.rec.find(found[2], found[1])
        if obj is None or not self.rec.types[type_name(obj.kind)]["dynamic"]:
            return
        now = self.rec.dynamic(obj)
        if now is not None and now != self.rec.vptrs.get(obj.id):
            self.rec.record(frames, {"kind": "vptr-set", "compiler": True, "object": obj.id, "part": now})

    def throw(self, frames):
        """The program throws: which exception, from its type_info, and its what() where it is a std::exception.
        At __cxa_throw's first instruction the x86-64 calling convention has the exception in rdi and
        its type_info in rsi; the C++ ABI puts what() in the third slot of std::exception's vtable."""
        thrown, info = int(gdb.parse_and_eval("$rdi")), int(gdb.parse_and_eval("$rsi"))
        kind = re.sub(r"^typeinfo for (.+?)(@\S*)? in section.*$", r"\1",
                      gdb.execute("info symbol %d" % info, to_string=True).strip())
        what = None
        if self.derives_from_exception(info):
            try:
                function = int(gdb.parse_and_eval("*(unsigned long *)(*(unsigned long *)%d + 16)" % thrown))
                what = gdb.parse_and_eval("((const char *(*)(void *)) %d)((void *) %d)" % (function, thrown)).string()
            except gdb.error:
                pass
        event = {"kind": "throw", "type": readable(kind)}
        if what is not None:
            event["what"] = what
        at = self.rec.at(frames[0]) if frames else None
        self.rec.thrown = (event["type"], what, at)
        if frames:
            self.rec.record(frames, event)

    def derives_from_exception(self, info):
        """Whether the type_info at info is std::exception's or a single-inheritance chain's that ends in it."""
        for _ in range(20):
            name = gdb.execute("info symbol %d" % info, to_string=True)
            if name.startswith("typeinfo for std::exception "):
                return True
            kind = gdb.execute("info symbol %d" % int(gdb.parse_and_eval("*(unsigned long *)%d" % info)),
                               to_string=True)
            if not kind.startswith("vtable for __cxxabiv1::__si_class_type_info"):
                return False
            info = int(gdb.parse_and_eval("*(unsigned long *)%d" % (info + 16)))
        return False

    def loop(self):
        rec = self.rec
        while True:
            if self.threads > 1:
                raise Limit("threads", "The program started a second thread, and the explorer follows one "
                            "thread only: it stopped there.")
            if not self.alive():
                if self.exit_code is None:  # killed, with no stop gdb could report
                    return {"kind": "signal", "signal": "SIGKILL", "description": SIGNALS["SIGKILL"], "at": None}
                return {"kind": "exit", "status": self.exit_code}
            event = self.event
            if isinstance(event, gdb.SignalEvent):
                return self.signal(event.stop_signal)
            if isinstance(event, gdb.BreakpointEvent) and any(b.is_valid() and b.number == self.throw_number for b in event.breakpoints):
                self.throw(rec.our_frames())
                self.go("continue")
                continue
            frames = rec.our_frames()
            if not frames:
                self.go("continue")  # before main, or past its end: only our functions' breakpoints stop
                continue
            if len(rec.objects) != self.watched_objects:
                self.watched_objects = len(rec.objects)
                self.watch_members()
            newest = gdb.newest_frame()
            if rec.hits:
                kind, address = rec.hits.pop()
                obj, part = rec.member_call(kind, address)
                rec.record(frames, {"kind": "build-member" if kind == "construct" else "destroy-member",
                                    "compiler": True, "object": obj.id, "part": part})
                rec.active = (kind, address)
                self.go("finish")
                rec.active = None
                field = part.split("::")[-1]
                obj.members[field] = "alive" if kind == "construct" else "gone"
            elif newest == frames[0]:
                at_start = newest.pc() == newest.find_sal().pc
                if rec.head(newest):
                    self.vptr_changed(frames)
                    if at_start:
                        rec.record(frames, {"kind": "line"})
                    insn = newest.architecture().disassemble(newest.pc())[0]["asm"]
                    self.go("nexti" if insn.startswith("call") else "stepi")
                else:
                    if at_start:
                        rec.record(frames, {"kind": "line"})
                    self.return_to_head(newest)
                    # A next runs on while its line jumps back to its own start (a loop
                    # on one line): a breakpoint there makes each pass a step.
                    again = gdb.Breakpoint("*%d" % newest.find_sal().pc, internal=True, temporary=True)
                    self.go("next")  # our functions have breakpoints: a call of ours stops inside
                    if again.is_valid():
                        again.delete()
            elif rec.thrown is not None:
                self.go("continue")  # unwinding: a finish would wait for a return that never comes
            else:
                self.go("finish")  # library code is stepped over; our functions' breakpoints stop inside it

    def signal(self, name):
        rec = self.rec
        frames = rec.our_frames()
        at = rec.at(frames[0]) if frames else (rec.steps[-1]["at"] if rec.steps else None)
        if name == "SIGXCPU":
            raise Limit("cpuSeconds", "The program used %d s of CPU time, the limit, and was stopped." %
                        rec.limits["cpuSeconds"])
        if name == "SIGINT":
            raise Limit("wallSeconds", "The program ran for %d s, the limit, without ending, and was stopped." %
                        rec.limits["wallSeconds"])
        if name == "SIGXFSZ":
            raise Limit("outputBytes", "The program wrote more than %d bytes of output, the limit." %
                        rec.limits["outputBytes"])
        if name == "SIGABRT" and rec.thrown is not None:
            kind, what, thrown_at = rec.thrown
            if kind == "std::bad_alloc":
                raise Limit("memoryBytes", "The program asked for more memory than the %d MiB it may use "
                            "(std::bad_alloc, uncaught)." % (rec.limits["memoryBytes"] // (1024 * 1024)))
            end = {"kind": "exception", "type": kind, "at": thrown_at}
            if what is not None:
                end["what"] = what
            return end
        return {"kind": "signal", "signal": name, "description": SIGNALS.get(name, name), "at": at}


def our_functions(rec):
    """A breakpoint on every function of the program's own files, so that library code calling ours stops there."""
    listing = gdb.execute("info functions -n", to_string=True)
    for line in listing.splitlines():
        if line.startswith("File ") and line.endswith(":"):
            path = line[5:-1]
            if rec.ours_path(path):
                gdb.execute("rbreak %s:." % path, to_string=True)
    for breakpoint in gdb.breakpoints():
        breakpoint.silent = True


def record(config_path):
    """Runs the program gdb has loaded under the limits CONFIG names and writes its trace."""
    with open(config_path, encoding="utf-8") as f:
        config = json.load(f)
    limits = dict(LIMITS, **config.get("limits", {}))
    config["limits"] = limits
    for setting in ("pagination off", "confirm off", "breakpoint pending on", "print pretty off",
                    "breakpoint always-inserted on",
                    "print object off", "startup-with-shell on", "width 0"):
        gdb.execute("set " + setting)
    # A soft CPU limit below the hard one, so that the program gets SIGXCPU
    # (which stops it here) before the kernel kills it.
    gdb.execute("set exec-wrapper prlimit --cpu=%d:%d --as=%d --fsize=%d --" % (
        limits["cpuSeconds"], limits["cpuSeconds"] + 1, limits["memoryBytes"], limits["outputBytes"] + 1))
    rec = Recorder(config)
    # The recorder never steps into the libraries: their separate debug
    # information (libc's, where installed) would only cost time to read,
    # and with it a trace is the same on every machine.
    gdb.execute("set debug-file-directory %s" % os.path.dirname(os.path.realpath(config_path)))
    progress = None
    if config.get("progress"):
        try:
            progress = open("/dev/tty", "w", encoding="utf-8")
        except OSError:
            progress = None
    rec.progress = progress
    run = Run(rec)
    our_functions(rec)
    gdb.events.new_objfile.connect(run.library_loaded)
    run.library_loaded(None)
    Caught(rec)
    with tempfile.TemporaryDirectory() as scratch:
        rec.out_path = os.path.join(scratch, "out")
        errors = os.path.join(scratch, "err")
        open(rec.out_path, "w").close()
        gdb.execute("starti > %s 2> %s < %s" % (rec.out_path, errors, config.get("stdin") or "/dev/null"),
                    to_string=True)
        # A program that waits (sleeps, blocks) uses no CPU time: past the
        # wall-clock limit it is interrupted, which gdb reports as SIGINT.
        pid = gdb.selected_inferior().pid
        run.timer = threading.Timer(limits["wallSeconds"], os.kill, (pid, signal.SIGINT))
        run.timer.start()
        run.go("continue")
        try:
            end = run.loop()
        except Limit as limit:
            end = {"kind": "limit", "limit": limit.args[0], "message": limit.args[1] +
                   " The steps up to there are recorded."}
        finally:
            run.timer.cancel()
        rec.end_step(end)
        if run.alive():
            gdb.execute("kill", to_string=True)
        with open(errors, encoding="utf-8", errors="replace") as f:
            stderr = f.read()
    if stderr:
        end["stderr"] = stderr[:4096]
    end["message"] = message(end, len(rec.steps))
    if progress:
        progress.write("\r\033[K")
        progress.close()
    rec.name_pure_slots()
    trace = {"format": 2, "program": config["program"], "files": rec.files, "types": rec.types,
             "vtables": rec.vtables, "limits": limits, "end": end, "steps": rec.steps}
    with open(config["out"], "w", encoding="utf-8") as f:
        f.write(layout(trace))
    if config.get("summary"):
        with open(config["summary"], "w", encoding="utf-8") as f:
            f.write(end["message"] + "\n")


def layout(trace):
    """The trace as JSON with one step, file or class a line, so that a new recording diffs line by line."""
    def compact(value):
        return json.dumps(value, ensure_ascii=False, separators=(",", ":"))

    def block(value):
        if isinstance(value, list) and value:
            return "[\n" + ",\n".join(compact(v) for v in value) + "\n]"
        if isinstance(value, dict) and value:
            return "{\n" + ",\n".join("%s:%s" % (compact(k), compact(v)) for k, v in value.items()) + "\n}"
        return compact(value)
    return "{\n" + ",\n".join("%s:%s" % (compact(k), block(v)) for k, v in trace.items()) + "\n}\n"


def message(end, steps):
    """How the run ended, in one sentence, for the page and explorer/show."""
    where = " at %s:%d" % tuple(end["at"]) if end.get("at") else ""
    if end["kind"] == "exit":
        return "The program ended with exit status %d, after %d steps." % (end["status"], steps)
    if end["kind"] == "limit":
        return end["message"]
    if end["kind"] == "exception":
        what = " (what(): %s)" % end["what"] if end.get("what") is not None else ""
        return "The program ended with an uncaught %s%s, thrown%s." % (end["type"], what, where)
    return "The program was stopped by %s (%s)%s." % (end["signal"], end["description"], where)
