"""The memory model: the program's objects, their layouts, vtables and values, and the names that reach them."""
import re
import subprocess

import gdb

STRING = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >"
NAMES = [(STRING, "std::string"), ("std::__cxx11::", "std::"), ("[abi:cxx11]", ""),
         ("(anonymous namespace)::", ""), ("std::allocator<char> >", "std::allocator<char>>")]


def readable(name):
    """A function or type name as the learner wrote it, not as gdb spells it."""
    for long, short in NAMES:
        name = name.replace(long, short)
    return re.sub(r"std::vector<(.+?), std::allocator<\1 ?> ?>", r"std::vector<\1>", name)


def type_name(kind):
    return readable(str(kind))



def scrub(text):
    """gdb's words without the addresses, which change from run to run."""
    return re.sub(r"0x[0-9a-f]+", "(an address)", text)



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


class Memory:
    """The objects the recorder knows, read from the run's memory at each step."""

    def __init__(self):
        self.objects = []  # every Obj, in the order first seen
        self.types = {}
        self.vtables = {}
        self.frames_seen = {}  # frame key -> set of locals past their declaration
        self.vptrs = {}  # object id -> vtable class last read
        self.statics_found = None
        self.sizes = None
        self.gone = {}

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

    def member_at(self, obj, address):
        for part, field in self.fields(obj.kind):
            start = obj.address + field.bitpos // 8
            if start <= address < start + max(field.type.sizeof, 1):
                return part, field
        return None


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
        return {"function": self.function_name(frame),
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

