"""Values: what each object holds at a step, from its bytes and libstdc++'s printers; its vtable pointers."""
import re

import gdb

from .classes import article, is_vptr, readable, type_name
from .memory import LIVE, MOST, SCALARS, Obj, base, same

UNSET = {"text": "not yet initialised", "unread": True}
# A library object's bytes mean nothing to its printer until its constructor has returned.
BUILDING = {"text": "being built: its constructor has not yet returned", "unread": True}
VECTOR = re.compile(r"^std::(__debug::)?vector<")
STRING = re.compile(r"^std::(__cxx11::)?basic_string<char[,>]")
SHARED = re.compile(r"^std::(shared_ptr|weak_ptr)<")
ITERATOR = re.compile(r"^__gnu_cxx::__normal_iterator<.*, std::(__debug::)?vector<")


def scrub(text):
    """gdb's words without the addresses, which change from run to run."""
    return re.sub(r"0x[0-9a-f]+", "(an address)", text)


class Values:
    """Reads the value of each object a step reads, and the links its pointers, references and containers make."""

    def __init__(self, program, memory):
        self.program, self.memory = program, memory
        self.links_into = {}  # a region's id -> the objects whose links reach into it
        self.text_read = None  # (address, bytes) of the characters the last string printer showed
        self.items_read = 0  # the items libstdc++'s printers gave so far, each a value read through gdb
        self.rodata = None  # the program's read-only data, where its string literals lie
        self.fills = []  # (first element's address, size) of each vector read at this step
        self.decimals = {}  # (an integer type's name, size) -> whether gdb writes its values as plain decimals

    def read_values(self):
        """The value of every object this step reads, and of those the reading makes."""
        for obj in self.memory.reading:
            if obj.state != "gone":
                self.withdraw(obj)
                obj.links = []  # a gone object's last links stay, as its entry does
        self.memory.aimed()
        i = 0
        while i < len(self.memory.reading):  # the objects a read makes are read too
            obj = self.memory.reading[i]
            i += 1
            if self.memory.by_id.get(obj.id) is not obj:
                continue  # a heap block's placeholder, now the object its type says
            # Every vtable pointer of an object is drawn on the whole object, not again on its parts.
            if obj.state in LIVE:
                if obj.parent is None:
                    self.memory.virtual_bases(obj)
                    self.memory.lay_out_virtual(obj)
                    obj.vptrs = self.read_vptrs(obj)
                building = obj.state == "being built" and self.memory.library(obj.kind)
                obj.value = dict(BUILDING) if building else self.value_of(obj)
            elif obj.state == "not yet built":
                obj.value = None if obj.parts or self.memory.is_class(obj.kind) else dict(UNSET)
                if obj.parent is None:
                    obj.vptrs = self.unset_vptrs(obj)
                if obj.where == "stack" and obj.kind.code == gdb.TYPE_CODE_PTR and obj.before is None:
                    obj.before = self.memory.read_word(obj.address)  # what its memory held before its declaration ran
            for target, _, _ in obj.links:
                self.links_into.setdefault(target.root().id, set()).add(obj)
        self.unbound()
        self.unfilled()

    def holders(self, oid):
        """The objects whose links, as last read, reach into the region with id oid."""
        return self.links_into.get(oid, ())

    def forget(self, gone):
        """The regions whose ids are gone have left the model: nothing is said to reach them."""
        for oid in gone:
            self.links_into.pop(oid, None)

    def withdraw(self, obj):
        for target, _, _ in obj.links:
            holders = self.links_into.get(target.root().id)
            if holders is not None:
                holders.discard(obj)

    def value_of(self, obj):
        kind = obj.kind
        if obj.literal is not None:
            return {"text": obj.literal, "string": True}
        if obj.length is not None:
            raw = self.memory.read_bytes(obj.address, obj.length)
            return {"text": raw.decode("utf-8", errors="replace"), "string": True} if raw is not None else \
                {"text": "cannot be read", "unread": True}
        if kind.code == gdb.TYPE_CODE_ARRAY or (self.memory.is_class(kind) and not self.memory.array_like(kind)) or \
                (self.memory.array_like(kind) and obj.parts):
            return None  # drawn by its parts
        if kind.code in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF):
            value = obj.symbol_value
            if value is None:
                value = self.memory.at_address(obj) if obj.address else None
            if value is None:
                return dict(UNSET)
            try:
                target = value.referenced_value()
                return self.link(obj, int(target.address), kind.target(), "ref", "")
            except gdb.error:
                return dict(UNSET)
        if kind.code in SCALARS and obj.bitfield is None:
            return self.scalar(obj)
        if obj.bound and obj.label:
            return {"text": "%s %s" % (article(obj.label), obj.label), "unread": True}  # no layout to read it by
        try:
            if obj.bitfield is not None:
                return self.read(obj, self.memory.at_address(obj.parent)[obj.bitfield], "")
            if kind.code == gdb.TYPE_CODE_STRUCT and self.memory.library(kind):
                return self.sequence(obj)
            # What lies at its address has its own type, already stripped: not asked of gdb again.
            return self.read(obj, self.memory.at_address(obj), "", kind=obj.kind)
        except gdb.MemoryError:
            return {"text": "cannot be read: it lies in memory the program does not own", "nowhere": True}
        except (gdb.error, UnicodeDecodeError, ValueError, OverflowError):
            return {"text": "cannot be read", "unread": True}

    def sequence(self, obj):
        """A library object's value. A sequence whose items are all elements of their own (a std::list of a
        class's objects, not of pointers) says nothing its own bytes and the heap's blocks do not: while neither
        changed, it is what it was, and its printer does not walk it again."""
        raw = self.memory.read_bytes(obj.address, obj.size)
        key = (raw, self.memory.heap.events, self.memory.index_events)
        cached = obj.sequence
        if raw is not None and cached is not None and cached[4] is not None:
            # A linked list: its elements are where its nodes' own links lead, whatever its header's bytes.
            now = self.list_elements(cached[4])
            if now == cached[4][3]:
                if cached[0][1:] == key[1:]:
                    obj.links = list(cached[2])
                    return cached[1]
                value = self.elements_at(obj, now)
                if value is not None:
                    obj.sequence = (key, value, list(obj.links), None, cached[4])
                    return value
        elif raw is not None and cached is not None and cached[3] is not None and cached[0][0] == raw:
            # A string's text is its bytes' and its characters': the heap's other blocks say nothing of it.
            text = cached[3]
            if (self.memory.read_bytes(text[0], text[1]) if text[1] else b"") == text[2]:
                return dict(cached[1])
        elif raw is not None and cached is not None and cached[3] is None and cached[0] == key:
            obj.links = list(cached[2])
            return cached[1]
        obj.links = []
        value = self.storage(obj) or self.characters(obj)
        if value is not None:
            # Its elements are objects of their own, read where they lie: while its own bytes are as they were,
            # so is it.
            obj.sequence = (key, value, list(obj.links), None, None)
            return value
        self.text_read = None
        value = self.read(obj, self.memory.at_address(obj), "", kind=obj.kind)
        items = value.get("items")
        # Only items that are the elements themselves: a unique_ptr item's target can change in its own bytes.
        whole = items and len(obj.links) == len(items) and all(how == "element" for _, how, _ in obj.links)
        obj.sequence = (key, value, list(obj.links), None, self.list_chain(obj, value)) if whole else None
        if value.get("string") and self.text_read is not None and not obj.links:
            # A string's text is its own bytes' and those of the characters they point at: while neither
            # changed, its printer is not asked again.
            address, size = self.text_read
            text = self.memory.read_bytes(address, size) if size else b""
            if text is not None:
                obj.sequence = (key, value, [], (address, size, text), None)
        return value

    def storage(self, obj):
        """A vector's value where it has storage: the heap block its pointers say, an array of its capacity whose
        elements are its own (the first MOST of them parts), with its size and capacity; None for any other object,
        or where the block is not one the model can take as that array."""
        if not VECTOR.match(obj.kind.name or "") or obj.kind.template_argument(0).strip_typedefs().code == \
                gdb.TYPE_CODE_BOOL:
            return None  # a std::vector<bool> packs its elements as bits: none is an object
        try:
            impl = self.memory.at_address(obj)["_M_impl"]
            start, finish, end = (int(impl[f]) for f in ("_M_start", "_M_finish", "_M_end_of_storage"))
        except gdb.error:
            return None  # another library's layout
        kind = base(obj.kind.template_argument(0))
        if not start or kind.sizeof == 0 or not start <= finish <= end or (end - start) % kind.sizeof:
            return None
        size, capacity = (finish - start) // kind.sizeof, (end - start) // kind.sizeof
        block = self.memory.heap.holding(start)
        if block is None:
            # Its storage freed, as its destructor does before the frame that holds it ends: it points at the
            # storage it had, gone.
            region = self.memory.resolve(start, kind)
            region = region.root() if region is not None else None
            if region is None or region.container is not obj or region.state != "gone" or region.address != start:
                return None
        elif block.address != start or block.size < end - start:
            return None
        else:
            region = block.region
        if region is None or region.untyped or (region.state == "gone" and block is not None):
            region = self.memory.type_block(block, start, kind, capacity)
        if region is None or region.address != start or region.size != end - start or \
                not same(region.kind.target() if region.kind.code == gdb.TYPE_CODE_ARRAY else region.kind, kind):
            return None
        region.container = obj
        if block is not None:
            obj.storage = block  # kept once freed, which says its destructor has run
        obj.links.append((region, "storage", ""))
        self.fills.append((start, size))
        return {"ref": region.id, "size": size, "capacity": capacity}

    def characters(self, obj):
        """A string's value where its characters are on the heap: the block its pointer says, an array of its
        capacity and the null that ends them, whose value is its text, with its size and capacity; None where they
        lie in its own bytes (a short one's), or where the block is not one the model can take as that array."""
        if not STRING.match(obj.kind.name or ""):
            return None
        try:
            string = self.memory.at_address(obj)
            start, size = int(string["_M_dataplus"]["_M_p"]), int(string["_M_string_length"])
            if start == int(string["_M_local_buf"].address):
                return None  # in its own bytes
            capacity = int(string["_M_allocated_capacity"])
        except gdb.error:
            return None  # another library's layout
        block = self.memory.heap.holding(start)
        if block is None or block.address != start or block.size < capacity + 1 or not 0 <= size <= capacity:
            return None
        region = block.region
        if region is None or region.untyped or region.state == "gone":
            kind = gdb.lookup_type("char")
            region = self.memory.typed(block, start, kind.array(capacity), kind, parts=False)
        if region.address != start or region.count != capacity + 1 or region.kind.code != gdb.TYPE_CODE_ARRAY or \
                base(region.kind.target()).code not in (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_CHAR) or region.parts:
            return None
        region.container = obj
        if region.length != size:
            region.length = size
            self.memory.wake(region)
        obj.links.append((region, "storage", ""))
        return {"ref": region.id, "size": size, "capacity": capacity}

    def list_chain(self, obj, value):
        """How a std::list's nodes link (its header's address, where a node's link to the next lies in it, where
        its element lies) and the addresses of the elements its printer gave, or None for any other object: read
        from its nodes' links, a list is not walked through its printer again at each step that allocates."""
        if not re.match(r"^std::(__cxx11::)?list<", obj.kind.name or "") or set(value) != {"items"}:
            return None
        try:
            header = self.memory.at_address(obj)["_M_impl"]["_M_node"]
            head = int(header.address)
            next_at = int(header["_M_next"].address) - head
        except gdb.error:
            return None
        elements = [target.address for target, _, _ in obj.links]
        first = self.pointer_at(head + next_at)
        if first is None:
            return None
        chain = (head, next_at, elements[0] - first, elements)
        return chain if self.list_elements(chain) == elements else None

    def list_elements(self, chain):
        """The addresses of a list's first MOST elements, following its nodes' links; None where one cannot be read."""
        head, next_at, element_at, _ = chain
        found, node = [], self.pointer_at(head + next_at)
        while node is not None and node != head and len(found) < MOST:
            found.append(node + element_at)
            node = self.pointer_at(node + next_at)
        return found if node is not None else None

    def elements_at(self, obj, addresses):
        """A list's value from its elements' addresses, as its printer's items would read: None where one is not
        an object the model has, which the printer says in words."""
        kind = base(obj.kind.template_argument(0))
        items = []
        for i, address in enumerate(addresses):
            target = self.memory.resolve(address, kind)
            if target is None or target is obj:
                obj.links = []
                return None
            items.append(self.link(obj, address, kind, "element", "[%d]" % i))
        return {"items": items}

    def pointer_at(self, address):
        raw = self.memory.read_bytes(address, 8)
        return int.from_bytes(raw, "little") if raw is not None else None  # x86-64's, as the recorder reads

    def scalar(self, obj):
        """A number's, character's or enumerator's text is its bytes': read again only once they change, as
        most of a step's values do not (the text stays a dict of its own at each step)."""
        try:
            raw = bytes(gdb.selected_inferior().read_memory(obj.address, obj.size))
        except gdb.error:
            raw = None  # unreadable: the slow way says how
        if raw is not None and raw != obj.raw and self.decimal(obj.kind, raw):
            obj.raw, obj.scalar = raw, {"text": str(int.from_bytes(raw, "little", signed=obj.kind.is_signed))}
        elif raw is None or raw != obj.raw:
            try:
                obj.raw, obj.scalar = raw, self.read(obj, self.memory.at_address(obj), "", kind=obj.kind)
                if raw is not None and self.decimal(obj.kind, raw) is None:
                    # Whether gdb writes this type's numbers in decimal alone, as an int (not a wchar_t's).
                    self.decimals[(obj.kind.name, obj.size)] = obj.scalar.get("text") == \
                        str(int.from_bytes(raw, "little", signed=obj.kind.is_signed))
            except gdb.MemoryError:
                obj.raw, obj.scalar = None, {"text": "cannot be read: it lies in memory the program does not own",
                                             "nowhere": True}
            except (gdb.error, UnicodeDecodeError, ValueError, OverflowError):
                obj.raw, obj.scalar = None, {"text": "cannot be read", "unread": True}
        return dict(obj.scalar)

    def decimal(self, kind, raw):
        """Whether a number's text is its bytes as a decimal integer, as gdb wrote the first one of its type
        (None until one is read): so it is read without gdb."""
        if kind.code != gdb.TYPE_CODE_INT or len(raw) not in (2, 4, 8):
            return False
        return self.decimals.get((kind.name, len(raw)))

    def read(self, obj, value, label, depth=0, kind=None):
        kind = base(value.type) if kind is None else kind
        if kind.code in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF):
            target = value.referenced_value()
            return self.link(obj, int(target.address), kind.target(), "ref", label)
        if kind.code == gdb.TYPE_CODE_PTR:
            target = base(kind.target())
            address = int(value)
            if address == 0:
                return {"null": True}
            if target.code == gdb.TYPE_CODE_FUNC:
                return {"text": "the function %s" % self.function_at(address)}
            if target.code in (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_CHAR) and target.sizeof == 1 and \
                    self.memory.resolve(address, target) is None:
                try:
                    text = value.string(length=self.strlen(value))
                except (gdb.error, UnicodeDecodeError):
                    return {"text": "points at memory the program does not own", "nowhere": True}
                if not self.read_only(address):
                    return {"text": text, "string": True}
                self.literal(address, text)
            return self.link(obj, address, target, "deref", label)
        if kind.code == gdb.TYPE_CODE_STRUCT and ITERATOR.match(kind.name or ""):
            # A vector's iterator is the pointer it holds, into the vector's storage.
            return self.read(obj, value["_M_current"], label, depth)
        if kind.code == gdb.TYPE_CODE_STRUCT and type_name(kind).startswith("std::function<"):
            held = self.function_target(value)
            if held is not None:
                return self.link(obj, held.address, held.kind, "deref", label)
        # Only a class has a printer: a scalar is read without looking for one.
        printer = gdb.default_visualizer(value) if kind.code == gdb.TYPE_CODE_STRUCT else None
        if printer is not None:
            return self.printed(obj, printer, value, kind, label, depth)
        if kind.code == gdb.TYPE_CODE_BOOL:
            return {"text": "true" if bool(value) else "false"}
        if kind.code == gdb.TYPE_CODE_CHAR or (kind.code == gdb.TYPE_CODE_INT and kind.sizeof == 1):
            return {"text": str(value)}
        if kind.code in (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_FLT, gdb.TYPE_CODE_ENUM):
            return {"text": str(value)}
        if kind.code == gdb.TYPE_CODE_STRUCT or kind.code == gdb.TYPE_CODE_ARRAY:
            # An element of a container or a library object's part: an object of its own where the model has it.
            target = self.memory.resolve(int(value.address), kind)
            if target is not None and target is not obj:
                return self.link(obj, int(value.address), kind, "element", label)
            return {"text": "%s %s" % (article(type_name(kind)), type_name(kind)), "unread": True}
        return {"text": "a %s" % type_name(kind), "unread": True}

    def function_target(self, value):
        """The closure a std::function owns on the heap, where one of the program's is at the address it keeps."""
        try:
            if int(value["_M_manager"]) == 0:
                return None  # empty
            address = int(value["_M_functor"]["_M_unused"]["_M_object"])
        except gdb.error:
            return None  # another library's layout
        held = self.memory.resolve(address)
        while held is not None and held.parent is not None and type_name(held.kind) != "lambda":
            held = held.parent
        return held if held is not None and held.address == address and type_name(held.kind) == "lambda" else None

    def read_only(self, address):
        """Whether address lies in the program's own read-only data, where its string literals are."""
        if self.rodata is None:
            self.rodata = []
            for line in gdb.execute("info files", to_string=True).splitlines():
                found = re.match(r"^\s+(0x[0-9a-f]+) - (0x[0-9a-f]+) is \.rodata$", line)
                if found:
                    self.rodata.append((int(found.group(1), 16), int(found.group(2), 16)))
        return any(low <= address < high for low, high in self.rodata)

    def literal(self, address, text):
        """A string literal is an array in static storage, named by the literal itself."""
        key = ("literal", address)
        if key not in self.memory.regions:
            kind = gdb.lookup_type("char").const().array(len(text.encode("utf-8")))
            obj = self.memory.new_object(kind, address, "static", parts=False)
            self.memory.known(key, obj)
            obj.name, obj.literal = literal_of(text), text
            obj.count = kind.sizeof
            obj.label = "const char[%d]" % obj.count
            self.memory.set_state(obj, "alive")
        return self.memory.regions[key]

    def strlen(self, value):
        for n in range(201):
            if int(value[n]) == 0:
                return n
        return 200

    def function_at(self, address):
        block = gdb.block_for_pc(address)
        if block is not None and block.function is not None:
            return readable(block.function.print_name)
        return "at an address of no function"

    def link(self, obj, address, kind, how, label):
        """A pointer's or reference's value: the innermost object it points at, or what it is in words."""
        target = self.memory.resolve(address, kind)
        if how == "ref" and address and (target is None or (target.state == "gone" and target.root().bound)):
            target = self.referent(address, kind)
        ended = None
        if target is not None and how != "ref" and not (target.address == address and same(target.kind, kind)):
            # One past an array of its type, where an object of another type happens to begin: it points at
            # none of that object.
            ended = [r for r in self.ended(address)
                     if base(r.kind).code == gdb.TYPE_CODE_ARRAY and same(base(r.kind).target(), kind)]
            if ended:
                target = None
        if target is None or target.root().state == "gone":
            self.memory.points_nowhere(obj.root())
        if target is not None:
            if how == "ref" and target.root().bound and getattr(obj.root(), "param", False):
                target.root().by_param = True
            obj.links.append((target, how, label))
            return {"ref": target.id}
        if getattr(obj, "before", None) == address and address:
            # Declared without a value: it still holds what that memory held before.
            return {"text": "not initialised: it holds whatever its memory held before", "unread": True}
        if ended is None:
            ended = self.ended(address) if address else []
        if ended:
            return {"text": "points one past the end of %s" % ended[0].name, "nowhere": True, "end": ended[0].id}
        if self.memory.read_word(address) is None:
            return {"text": "points at memory the program does not own", "nowhere": True}
        return {"text": "points at memory that holds none of the program's objects", "nowhere": True}

    def ended(self, address):
        """The live arrays that end just before address."""
        return [r for r in self.memory.index.holding(address - 1) if r.count is not None and r.state != "gone" and
                r.address + r.size == address and r.name]

    def referent(self, address, kind):
        """A reference always refers to an object: where no region holds it, what lies there is one of its own,
        of its dynamic type (a temporary the reference keeps alive, the exception a handler catches)."""
        kind, label = self.dynamic(address, base(kind))
        stack = self.stack_range()
        if stack[0] <= address < stack[1]:
            where = "temporary"
        else:
            where = "heap" if self.memory.heap.holding(address) is not None else "static"
        obj = self.memory.new_object(kind, address, where)
        obj.bound = True
        if label != obj.type_name():
            obj.label = label  # a library class gdb has no layout of: its name, as its vtable says it
        self.memory.set_state(obj, "alive")
        self.memory.add_temporary(obj)
        return obj

    def dynamic(self, address, kind):
        """The class of the object at address, and its name, as its vtable pointer says where it has one: the
        library's classes too, which the program's debug information may only declare."""
        if kind.code != gdb.TYPE_CODE_STRUCT:
            return kind, type_name(kind)
        word = self.memory.read_word(address)
        said = gdb.execute("info symbol %d" % word, to_string=True) if word else ""
        found = re.match(r"^vtable for (.+?) \+ \d+ in section", said)
        if not found:
            return kind, type_name(kind)
        try:
            return base(gdb.lookup_type(found.group(1))), readable(found.group(1))
        except gdb.error:
            return kind, readable(found.group(1))

    def stack_range(self):
        """The stack's mapping, from the kernel's map of the process."""
        try:
            with open("/proc/%d/maps" % gdb.selected_inferior().pid, encoding="ascii") as f:
                for line in f:
                    if line.rstrip().endswith("[stack]"):
                        low, high = line.split()[0].split("-")
                        return int(low, 16), int(high, 16)
        except OSError:
            pass
        return 0, 0

    def unbound(self):
        """A referent no live reference refers to any more is over: its full-expression or handler has ended.
        One a call's parameter was bound to lives on to the end of the full-expression that made the call."""
        for obj in self.memory.temporaries:
            if obj.bound and obj.state != "gone" and not any(
                    holder.state in LIVE and any(how == "ref" and target.root() is obj
                                                 for target, how, _ in holder.links)
                    for holder in self.links_into.get(obj.id, ())):
                if obj.by_param and obj.made_in is not None:
                    obj.bound = False  # ended as an unbound temporary is (scopes.py)
                else:
                    self.memory.set_state(obj, "gone")

    def printed(self, obj, printer, value, kind, label, depth):
        """A library object through libstdc++'s printer: a string, a smart pointer, a map, a sequence."""
        name = kind.name or ""
        hint = printer.display_hint() if hasattr(printer, "display_hint") else None
        text = printer.to_string() if hasattr(printer, "to_string") else None
        if hint == "string" or type(text).__name__ == "LazyString":
            if type(text).__name__ == "LazyString":
                if text.length >= 0:
                    self.text_read = (text.address, text.length * text.type.target().sizeof)
                return {"text": text.value().string(length=text.length, errors="replace"), "string": True}
            if isinstance(text, gdb.Value):
                return {"text": text.string(errors="replace"), "string": True}
            return {"text": str(text), "string": True}
        # The first MOST elements: a map's children come in pairs, key and value.
        children = list(self.children(printer, 2 * MOST if hint == "map" else MOST))
        if re.match(r"^std::(unique_ptr|shared_ptr|weak_ptr)<", name):
            held = children[0][1] if children else None
            result = {"null": True} if held is None or int(held) == 0 else \
                self.link(obj, int(held), base(held.type).target(), "deref", label)
            if "shared_ptr" in name or "weak_ptr" in name:
                owners = self.owners(obj, value, text, depth)
                if owners is not None:
                    result["owners"] = owners
            return result
        if isinstance(text, gdb.Value):
            return self.read(obj, text, label, depth + 1)
        if hint == "map":
            if depth == 0 and isinstance(obj, Obj):
                obj.storage = self.storage_of(children)  # its first node's block
            entries = []
            for i in range(0, len(children) - 1, 2):
                key = self.item(obj, children[i][1], label, depth)
                shown = key.get("text", str(i // 2)) if isinstance(key, dict) else str(i // 2)
                at = '["%s"]' % shown if key.get("string") else "[%s]" % shown
                entries.append([key, self.item(obj, children[i + 1][1], label + at, depth)])
            return {"entries": entries}
        if depth == 0 and isinstance(obj, Obj) and re.match(r"^std::(optional|variant)<", name):
            self.hold(obj, children[0][1] if children else None,
                      "value()" if name.startswith("std::optional") else None)
        if children or hint == "array":
            if depth == 0 and isinstance(obj, Obj):
                obj.storage = self.storage_of(children)
            items = [self.item(obj, child, "%s[%d]" % (label, i), depth) for i, (_, child) in enumerate(children)]
            result = {"items": items}
            said = re.search(r"length (\d+)(?:, capacity (\d+))?", str(text or ""))
            if said:
                result["size"] = int(said.group(1))
                if said.group(2):
                    result["capacity"] = int(said.group(2))
                    self.filled(children, result["size"])
            return result
        if text is not None:
            return {"text": scrub(readable(str(text)))}
        return {"text": "%s %s" % (article(type_name(kind)), type_name(kind)), "unread": True}

    def owners(self, obj, value, text, depth):
        """A shared or weak pointer's counts as its printer says them, where its control block lies in a heap
        block the program holds: a freed block's counts are whatever its memory holds now. The block is kept as
        the pointer's storage, so that its freeing ends the pointer (lifetimes.py)."""
        address = control_block(value)
        block = self.memory.heap.holding(address) if address else None
        if depth == 0 and isinstance(obj, Obj):
            obj.storage = block
        if address and block is None:
            return None
        said = re.search(r"\((.*)\)", str(text or ""))
        return said.group(1) if said else None

    def storage_of(self, children):
        """The heap block a container's first element lies in, as its printer gives it, or None."""
        first = children[0][1] if children else None
        if not isinstance(first, gdb.Value) or first.address is None:
            return None
        return self.memory.heap.holding(int(first.address))

    def storage_freed(self, obj):
        """Whether a library object's storage is still, as it reads now, in the block it lay in and that block is
        freed: its destructor has run, in library code with no step of its own (growing, a container points at
        its new storage before the old is freed; another object took its place). A container's storage is where
        its printer's first element lies; a shared or weak pointer's, its control block."""
        block = obj.storage
        if block is None or not block.freed:
            return False
        try:
            value = self.memory.at_address(obj)
            if SHARED.match(obj.kind.name or ""):
                address = control_block(value)
            else:
                printer = gdb.default_visualizer(value)
                first = next(self.children(printer, 1), None) if printer is not None else None
                held = first is not None and isinstance(first[1], gdb.Value) and first[1].address is not None
                address = int(first[1].address) if held else None
        except gdb.error:
            return False
        return address is not None and block.address <= address < block.address + block.size

    def hold(self, whole, held, key):
        """What an optional or a variant holds now, an object of the program's: a part of it while it holds it
        (named as the learner reaches it, value() or get<Square>()); the one it held before is gone."""
        keep = None
        if isinstance(held, gdb.Value) and held.address is not None and self.program.our_type(base(held.type)):
            address, kind = int(held.address), base(held.type)
            if whole.address <= address < whole.address + whole.size:
                keep = next((p for p in whole.parts if p.address == address and same(p.kind, kind)), None)
                if keep is None:
                    keep = self.memory.new_object(kind, address, "part", whole, "member",
                                                  key or "get<%s>()" % type_name(kind))
                    self.memory.set_state(keep, whole.state)
        for part in list(whole.parts):
            if part is not keep:
                self.memory.detach(part)

    def filled(self, children, size):
        """A vector's storage holds objects up to its size: the slots past it, which its capacity has, hold none."""
        first = children[0][1] if children else None
        if isinstance(first, gdb.Value) and first.address is not None:
            self.fills.append((int(first.address), size))

    def unfilled(self):
        """A vector's slots up to its size hold its elements, those past it, which its capacity has, none: an
        element with no constructor of the program's is alive while it is in the vector (the constructors and
        destructors of one with them say so)."""
        for address, size in self.fills:
            block = self.memory.heap.holding(address)
            region = block.region if block is not None else None
            if region is None or region.address != address:
                continue
            array = region.kind.code == gdb.TYPE_CODE_ARRAY
            if array and region.state not in LIVE:
                continue
            slots = region.parts if array else [region]
            for i, part in enumerate(slots):
                if self.memory.has_constructor(part.kind):
                    continue
                if i >= size and part.state in LIVE:
                    self.memory.set_state(part, "not yet built")
                    part.value = None if part.parts or self.memory.is_class(part.kind) else dict(UNSET)
                    self.memory.wake(region)
                elif i < size and part.state == "not yet built":
                    self.memory.set_state(part, "alive")
                    self.memory.wake(region)
                    for inner in self.memory.all_parts(part):
                        inner.value = self.value_of(inner)
        self.fills = []

    def children(self, printer, most):
        if not hasattr(printer, "children"):
            return
        for i, child in enumerate(printer.children()):
            if i >= most:
                return
            self.items_read += 1
            yield child

    def item(self, obj, child, label, depth):
        if not isinstance(child, gdb.Value):
            return {"text": str(child)}
        if depth > 3:
            return {"text": "…", "unread": True}
        return self.read(obj, child, label, depth + 1)

    def vptr_fields(self, obj):
        """(part, offset) of every vtable pointer in obj: one per polymorphic base part that has its own."""
        found = []
        if obj.kind.code != gdb.TYPE_CODE_STRUCT or self.memory.library(obj.kind):
            return found

        def walk(node):
            for field in node.kind.fields():
                if is_vptr(field):
                    found.append((node, node.address + field.bitpos // 8))
            for part in node.parts:
                if part.role == "base":
                    walk(part)
        walk(obj)
        seen, result = set(), []
        for node, address in found:
            if address not in seen:
                seen.add(address)
                result.append((node, address))
        return result

    def read_vptrs(self, obj):
        result = []
        for node, address in self.vptr_fields(obj):
            part = self.vptr_part(obj, address)[0]
            # The vptr of a part not yet built holds whatever the memory held: it is not read.
            if node.state == "not yet built" or (node is not obj and not node.started and obj.as_ is not None and
                                                 obj.state == "being built" and node.state != "alive"):
                table = None
            else:
                table = self.memory.classes.vtable(self.memory.read_word(address) or 0, self.vptr_part(obj, address))
            result.append({"part": part, "offset": address - obj.address, "vtable": table})
        return result

    def vptr_part(self, obj, address):
        """The classes whose parts start where the vtable pointer at address is, outermost first."""
        chain, node = [type_name(obj.kind)] if address == obj.address else [], obj
        while True:
            inner = [p for p in node.parts if p.role == "base" and p.address <= address < p.address + p.size]
            if not inner:
                return chain or [type_name(node.kind)]
            node = min(inner, key=lambda p: p.size)
            if node.address == address:
                chain.append(type_name(node.kind))

    def unset_vptrs(self, obj):
        return [{"part": self.vptr_part(obj, a)[0], "offset": a - obj.address, "vtable": None}
                for _, a in self.vptr_fields(obj)]


def control_block(value):
    """The address of a shared or weak pointer's control block, 0 for none; None in another library's layout."""
    try:
        return int(value["_M_refcount"]["_M_pi"])
    except gdb.error:
        return None


def literal_of(text):
    """A string literal as the program writes it."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")
    return '"%s"' % escaped
