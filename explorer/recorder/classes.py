"""Classes as the binary lays them out: type names as a learner writes them, each class's layout (bases at their
offsets, vtable pointers, members, padding) and each vtable's slots as the program's memory holds them."""
import re

import gdb

from .names import vtable_key

STRING = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >"
# Template arguments a learner leaves to their defaults: dropped where they
# trail, as std::vector<int> is written, not with its allocator.
DEFAULTED = re.compile(r"^std::(allocator|default_delete|less|char_traits|hash|equal_to)<")
VTABLE = re.compile(r"^(construction )?vtable for (.+?)(?:-in-(.+?))? \+ (\d+) in section")


def split_template(name):
    """(head, [arguments], tail) of name's outermost template argument list, or None without one."""
    start = name.find("<")
    if start < 0 or name.startswith("operator"):
        return None
    depth, args, begin = 0, [], start + 1
    for i in range(start, len(name)):
        c = name[i]
        if c in "<(":
            depth += 1
        elif c in ">)":
            depth -= 1
            if depth == 0:
                args.append(name[begin:i].strip())
                return name[:start], args, name[i + 1:]
        elif c == "," and depth == 1:
            args.append(name[begin:i].strip())
            begin = i + 1
    return None


def components(name):
    """A function's qualified name split at each :: outside its template arguments and parameter lists, each
    part without its own: Box<std::string>::~Box() -> ['Box', '~Box'], as an argument may hold a :: too."""
    found, depth, start = [], 0, 0
    for i, c in enumerate(name):
        depth += (c in "<(") - (c in ">)")
        if depth == 0 and name.startswith("::", i):
            found.append(name[start:i])
            start = i + 2
    found.append(name[start:])
    return [re.split(r"[<(]", part, maxsplit=1)[0].strip() for part in found if part]


READABLE = {}  # gdb's spelling -> the learner's, as each is asked for at every step


def readable(name):
    """A function or type name as the learner wrote it, not as gdb spells it."""
    if name not in READABLE:
        READABLE[name] = spelled(name)
    return READABLE[name]


def spelled(name):
    name = name.replace(STRING, "std::string").replace("std::__cxx11::", "std::").replace("[abi:cxx11]", "")
    name = name.replace("(anonymous namespace)::", "")
    name = name.replace("std::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string")
    return _tidy(name)


def _tidy(name):
    parts = split_template(name)
    if parts is None:
        return re.sub(r"\s+([*&])", r"\1", name.strip())
    head, args, tail = parts
    args = [_tidy(a) for a in args]
    if head.startswith("std::") and head != "std::array":
        while len(args) > 1 and DEFAULTED.match(args[-1]):
            args.pop()
    if head == "std::basic_string" and args == ["char"]:
        return "std::string" + _tidy(tail) if tail.strip() else "std::string"
    return "%s<%s>%s" % (head.strip(), ", ".join(args), _tidy(tail) if tail.strip() else "")


def type_name(kind):
    """kind's name as written: a lambda's closure is named as the lambda it is."""
    kind = kind.strip_typedefs() if kind.code == gdb.TYPE_CODE_TYPEDEF else kind
    text = str(kind)
    if "{lambda(" in text or text.startswith("struct {") or "<lambda(" in text:
        return "lambda"
    return readable(text)


def article(noun):
    return "an" if noun[:1].lower() in "aeiou" else "a"


def bitpos(field):
    """A field's place in bits; None for a static member, or a virtual base, whose place only an object knows."""
    return getattr(field, "bitpos", None)


def has_virtual_base(kind):
    return any(f.is_base_class and (bitpos(f) is None or has_virtual_base(f.type.strip_typedefs()))
               for f in kind.fields())


def virtual_bases(kind):
    """Every virtual base in kind's hierarchy, once each."""
    found = []
    for field in kind.fields():
        if field.is_base_class:
            inner = field.type.strip_typedefs().unqualified()
            if bitpos(field) is None and type_name(inner) not in [type_name(f) for f in found]:
                found.append(inner)
            found += [v for v in virtual_bases(inner) if type_name(v) not in [type_name(f) for f in found]]
    return found


def extent(kind):
    """The bytes a base part of kind takes in a derived object: with virtual bases, not its own sizeof,
    which counts the virtual bases a complete object of it holds, laid out elsewhere in the derived one."""
    if not has_virtual_base(kind):
        return kind.sizeof
    end = 1
    for field in kind.fields():
        if bitpos(field) is not None:
            inner = field.type.strip_typedefs()
            end = max(end, field.bitpos // 8 + (extent(inner) if field.is_base_class else inner.sizeof))
    return end


def is_vptr(field):
    return field.artificial and field.name is not None and field.name.startswith("_vptr")


class Classes:
    """Layouts of the program's classes and the vtables its objects point at, written into the trace."""

    def __init__(self, ours_class):
        self.ours_class = ours_class  # whether a struct type is declared in the program's own files
        self.types, self.vtables, self.facts = {}, {}, {}
        self.like = {}  # a construction vtable's key -> the key of the complete object's vtable at the same place
        self.symbols = {}  # address -> info symbol text

    # -- layout ---------------------------------------------------------------

    def describe_again(self, kind, value):
        """kind's layout written anew from value, a whole object of it, whose vtable says where its virtual
        bases lie."""
        self.types.pop(type_name(kind), None)
        self.describe(kind, value)

    def describe(self, kind, value=None, name=None):
        """Writes kind's layout into types, once; value, an object of kind, gives virtual bases' offsets;
        name, a lambda's closure type's (which has none of its own)."""
        kind = kind.strip_typedefs().unqualified()
        if name is None:
            name = type_name(kind)
            if not self.ours_class(kind):
                return
        if name in self.types:
            return
        self.types[name] = None  # a member of its own type stops here
        self.facts.pop(name, None)  # laid out again from a whole object: what it said before may no longer hold
        bases, members, vptrs, leaves = [], [], [], []
        self.lay_out(kind, 0, value, bases, members, vptrs, leaves)
        for virtual in virtual_bases(kind) if value is not None else []:
            # A virtual base is laid out once, where the whole object's vtable says.
            try:
                at = int(value.cast(virtual).address) - int(value.address)
            except gdb.error:
                continue
            bases.append({"class": type_name(virtual), "offset": at, "size": extent(virtual), "virtual": True,
                          "in": type_name(kind)})
            self.lay_out(virtual, at, value.cast(virtual), bases, members, vptrs, leaves, top=False)
        leaves.sort(key=lambda e: (e[0], -e[1]))
        padding, end = [], 0
        for offset, size in leaves:
            if offset > end:
                padding.append({"offset": end, "size": offset - end})
            end = max(end, offset + size)
        unplaced = value is None and virtual_bases(kind)
        if unplaced:
            # Where a virtual base lies, only a complete object's vtable says: none was read.
            self.facts.setdefault(name, {"facts": []})["facts"].append(
                "Where %s's virtual base%s %s lie%s, each complete %s's vtable says: the run has no complete %s, so "
                "the bytes from offset %d on are not drawn." % (
                    name, "s" if len(unplaced) > 1 else "", ", ".join(type_name(v) for v in unplaced),
                    "" if len(unplaced) > 1 else "s", name, name, end))
        elif kind.sizeof > end:
            padding.append({"offset": end, "size": kind.sizeof - end})
        entry = {"size": kind.sizeof, "bases": bases, "vptrs": vptrs, "members": members, "padding": padding}
        overlap = self.overlap(bases, members)
        if overlap:
            entry["overlap"] = overlap
        self.types[name] = entry
        if not vptrs and name != "lambda" and not name.startswith("lambda at "):
            self.facts.setdefault(name, {"facts": []})["facts"].append(
                "%s has no vtable pointer, so no dynamic type: what it is, is what its type says." % name)
        for field in kind.fields():
            if bitpos(field) is not None or field.is_base_class:
                inner = field.type.strip_typedefs()
                while inner.code == gdb.TYPE_CODE_ARRAY:
                    inner = inner.target().strip_typedefs()
                if inner.code in (gdb.TYPE_CODE_STRUCT, gdb.TYPE_CODE_UNION):
                    self.describe(inner)

    def base_offset(self, kind, field, value):
        """A base's offset in kind: a virtual base's is read from the object, as only the run knows it."""
        if bitpos(field) is not None:
            return field.bitpos // 8
        if value is None:
            return None
        try:
            return int(value.cast(field.type).address) - int(value.address)
        except gdb.error:
            return None

    def lay_out(self, kind, offset, value, bases, members, vptrs, leaves, top=True):
        for field in kind.fields():
            if bitpos(field) is None and not field.is_base_class:
                continue  # a static member
            if field.is_base_class and bitpos(field) is None and not top:
                continue  # a virtual base is laid out once, in the whole object
            ftype = field.type.strip_typedefs()
            if field.is_base_class:
                at = self.base_offset(kind, field, value)
                if at is None:
                    continue
                at += offset
                size = extent(ftype)
                if size == 0:
                    # A library base the program's debug information only declares (std::runtime_error):
                    # its bytes are those up to what follows it, none of them padding.
                    after = [f.bitpos // 8 for f in kind.fields() if bitpos(f) is not None and f.bitpos > field.bitpos]
                    size = (min(after) if after else kind.sizeof) - (at - offset)
                    leaves.append((at, size))
                bases.append({"class": type_name(ftype), "offset": at, "size": size,
                              "virtual": bitpos(field) is None, "in": type_name(kind)})
                self.lay_out(ftype, at, None if value is None else value.cast(field.type), bases, members,
                             vptrs, leaves, top=False)
                continue
            at = offset + field.bitpos // 8
            if is_vptr(field):
                vptrs.append({"of": type_name(kind), "offset": at, "size": ftype.sizeof})
                leaves.append((at, 8))
            elif field.name:
                # A lambda's captures are its closure's members, which g++ names __offset.
                own = field.name[2:] if type_name(kind) == "lambda" and field.name.startswith("__") else field.name
                member = {"name": own, "of": type_name(kind), "type": type_name(field.type),
                          "offset": at, "size": ftype.sizeof}
                if field.bitsize:
                    member["bits"] = field.bitsize
                members.append(member)
                leaves.append((at, ftype.sizeof))

    def overlap(self, bases, members):
        """The sentence for a derived member laid out inside a base part's own size (its tail padding reused)."""
        for base in bases:
            for member in members:
                if member["of"] != base["class"] and member["of"] not in self.lineage(base, bases) and \
                        base["offset"] <= member["offset"] < base["offset"] + base["size"]:
                    return ("The %s part is %d bytes by its own size (sizeof(%s)), but %s, of %s, starts at offset "
                            "%d, inside those bytes: the compiler reuses the base part's tail padding, so the base "
                            "part here takes only the bytes up to offset %d." % (
                                base["class"], base["size"], base["class"], member["name"], member["of"],
                                member["offset"], member["offset"]))
        return None

    def lineage(self, base, bases):
        """The classes inside base's part: its own bases, laid out within it."""
        return {b["class"] for b in bases
                if base["offset"] <= b["offset"] < base["offset"] + base["size"] and b is not base}

    # -- vtables --------------------------------------------------------------

    def symbol(self, address):
        if address not in self.symbols:
            try:
                self.symbols[address] = gdb.execute("info symbol %d" % address, to_string=True).strip()
            except gdb.error:
                self.symbols[address] = ""
        return self.symbols[address]

    def vtable(self, vptr, parts):
        """The key in vtables of the vtable vptr points at, as the vtable pointer of the parts that start
        where it is (class names, outermost first) holds it: the class's own ("Document") where one of them
        is that class, a secondary one ("Document/Savable") where not; None where vptr points at no vtable."""
        if vptr == 0:
            return None
        match = VTABLE.match(self.symbol(vptr))
        if not match:
            return None
        owner = readable(match.group(2))
        # A construction vtable: the base's own, as it is while the derived class builds or destroys it.
        building = readable(match.group(3)) if match.group(1) else None
        key = vtable_key(owner, parts, building)
        if key not in self.vtables:
            self.vtables[key] = {"class": owner, "in": owner if owner in parts else parts[0],
                                 "slots": self.slots(vptr, building is not None)}
            if building is not None:
                self.vtables[key]["construction"] = building
                self.like[key] = vtable_key(building, parts)
        return key

    def slots(self, vptr, construction=False):
        """The slots from vptr on, to the vtable's end or the next group's offset-to-top (an integer, no function);
        a construction vtable's zeros past its last function too, which only the complete object's vtable for the
        same part tells from the next group's offsets (name_pure_slots)."""
        slots, owner = [], VTABLE.match(self.symbol(vptr)).group(2)
        for i in range(64):
            where = VTABLE.match(self.symbol(vptr + 8 * i))
            if where is None or where.group(2) != owner:
                break
            try:
                entry = int(gdb.parse_and_eval("*(unsigned long *)%d" % (vptr + 8 * i)))
            except gdb.error:
                break
            if entry == 0:
                # g++ leaves an abstract class's destructor slots empty: there is never a complete object of it;
                # and a construction vtable's, through which no object is destroyed.
                slots.append({"empty": True, "why": "construction" if construction else "abstract"})
                continue
            slot = self.slot(entry, vptr)
            if slot is None:
                break
            slots.append(slot)
        while slots and slots[-1].get("why") == "abstract":
            slots.pop()  # a zero past the last function is the next group's offset-to-top
        return slots

    def slot(self, entry, vptr):
        text = self.symbol(entry)
        match = re.match(r"^(.+?)(?: \+ \d+)? in section \.text", text)
        if not match:
            return None
        name = match.group(1)
        if name == "__cxa_pure_virtual":
            return {"empty": True, "why": "pure virtual"}
        slot = {}
        thunk = re.match(r"^(non-)?virtual thunk to (.+)$", name)
        if thunk:
            name = thunk.group(2)
            if thunk.group(1):
                slot["adjust"] = self.adjustment(entry)
            else:
                slot.update(self.virtual_adjustment(entry, vptr))
            target = self.thunk_target(entry)
        else:
            target = entry
        slot["function"] = readable(name)
        block = gdb.block_for_pc(target) if target else None
        linkage = (block.function.linkage_name or "") if block is not None and block.function is not None else ""
        if linkage.endswith("D0Ev"):
            slot["destructor"] = "deleting"
        elif linkage.endswith("D1Ev") or linkage.endswith("D2Ev"):
            slot["destructor"] = "complete"
        return slot

    def adjustment(self, thunk):
        """How many bytes a non-virtual thunk adds to this (rdi) before it jumps: its first instruction says."""
        try:
            insn = gdb.selected_inferior().architecture().disassemble(thunk)[0]["asm"]
        except (gdb.error, AttributeError):
            insn = gdb.newest_frame().architecture().disassemble(thunk)[0]["asm"]
        match = re.match(r"^(sub|add)\s+\$(0x[0-9a-f]+|-?\d+),%rdi", insn)
        if not match:
            return None
        amount = int(match.group(2), 0)
        if amount >= 1 << 63:
            amount -= 1 << 64
        return -amount if match.group(1) == "sub" else amount

    def virtual_adjustment(self, thunk, vptr):
        """What a virtual thunk adds to this: the vcall offset it reads from the vtable its this points at, so many
        bytes before where that vtable pointer points (vcall), as its first two instructions say."""
        try:
            first, second = [i["asm"] for i in gdb.newest_frame().architecture().disassemble(thunk, count=2)]
        except (gdb.error, ValueError):
            return {}
        found = re.match(r"^add\s+(-?0x[0-9a-f]+)\(%r10\),%rdi", second)
        if not re.match(r"^mov\s+\(%rdi\),%r10", first) or not found:
            return {}
        vcall = int(found.group(1), 16)
        try:
            adjust = int(gdb.parse_and_eval("*(long *)%d" % (vptr + vcall)))
        except gdb.error:
            return {}
        return {"adjust": adjust, "vcall": vcall}

    def thunk_target(self, thunk):
        """Where a thunk jumps, so its destructor kind is the function's it calls."""
        arch = gdb.newest_frame().architecture()
        for insn in arch.disassemble(thunk, count=8):
            match = re.match(r"^jmp\s+(0x[0-9a-f]+)", insn["asm"])
            if match:
                return int(match.group(1), 16)
        return None

    def name_pure_slots(self):
        """A pure or empty slot is named after the function a class that overrides it puts in the same slot
        of the same base's vtable: Document's vtable for its Savable part fills Savable's slots; a construction
        vtable's, after the complete object's vtable for the same part, whose layout it has."""
        for key, like in self.like.items():
            table, complete = self.vtables[key], self.vtables.get(like)
            if complete is None:
                while table["slots"] and table["slots"][-1].get("empty"):
                    table["slots"].pop()  # nothing says whether the zeros past its last function are slots
                continue
            del table["slots"][len(complete["slots"]):]  # the next group's offsets, which may be zeros
            for slot, theirs in zip(table["slots"], complete["slots"]):
                if slot.get("empty") and theirs.get("destructor"):
                    slot["destructor"] = theirs["destructor"]
                    slot["function"] = "%s::~%s()" % (table["class"], table["class"].split("<")[0].split("::")[-1])
        for key, table in self.vtables.items():
            if key in self.like:
                continue  # named after the complete object's, or not at all
            for i, slot in enumerate(table["slots"]):
                if "function" in slot:
                    continue
                for other in self.filling(table):
                    theirs = other["slots"][i] if i < len(other["slots"]) else {}
                    if "function" in theirs:
                        function = re.sub(r"^(\w+::)*(?=[~\w]+\()", "", theirs["function"])
                        if function.startswith("~"):
                            function = "~%s()" % table["class"].split("<")[0].split("::")[-1]
                            slot["destructor"] = theirs.get("destructor")
                        slot["function"] = "%s::%s" % (table["class"], function)
                        break

    def filling(self, table):
        """The vtables of classes derived from table's, for the same part, which fill the same slots: a class's
        own vtable is filled by a derived class's for its part, or by one it shares as a primary base; a
        secondary one (Document/Savable) by a derived class's for that part (Report/Savable)."""
        own, part = table["class"], table["in"]
        for other in self.vtables.values():
            if other is table or other["class"] == own:
                continue
            if part == own:
                if other["in"] == own or (other["in"] == other["class"] and derives(other["class"], own)):
                    yield other
            elif other["in"] == part and inherits(other["class"], own):
                yield other


def derives(derived, base_name):
    """Whether base_name is derived's primary base, or its primary base's, and so on (they share a vtable)."""
    try:
        kind = gdb.lookup_type(derived).strip_typedefs()
    except gdb.error:
        return False
    for _ in range(16):
        first = next((f for f in kind.fields() if f.is_base_class and getattr(f, "bitpos", 0) == 0), None)
        if first is None:
            return False
        kind = first.type.strip_typedefs()
        if type_name(kind) == base_name:
            return True
    return False


def inherits(derived, base_name):
    """Whether base_name is a base of derived, however deep."""
    try:
        kinds = [gdb.lookup_type(derived).strip_typedefs()]
    except gdb.error:
        return False
    while kinds:
        for field in kinds.pop().fields():
            if field.is_base_class:
                inner = field.type.strip_typedefs()
                if type_name(inner) == base_name:
                    return True
                kinds.append(inner)
    return False
