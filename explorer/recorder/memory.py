"""The memory model: the run's typed regions (locals, statics, heap blocks, temporaries) and their parts, by address."""
import re

import gdb

from .classes import Classes, bitpos, components, extent, is_vptr, type_name, virtual_bases
from .names import Numbering
from .heap import Heap
from .regions import Image, Index, found_region, innermost, overlapping

LIVE = ("being built", "alive", "being destroyed")
MOST = 100  # elements of an array or container drawn
# Types whose value's text depends on nothing but their bytes.
SCALARS = (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_FLT, gdb.TYPE_CODE_ENUM, gdb.TYPE_CODE_BOOL, gdb.TYPE_CODE_CHAR)


def base(kind):
    kind = kind.strip_typedefs()
    while kind.code == gdb.TYPE_CODE_TYPEDEF:
        kind = kind.target()
    return kind.unqualified()


class Obj:
    """A region of typed memory, or a part of one: its place, type, state and what it holds."""

    def __init__(self, oid, kind, address, where, parent=None, role=None, key=None):
        self.id, self.kind, self.address, self.where = oid, kind, address, where
        self.size = max(kind.sizeof, 1) if kind.code not in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF) else 0
        self.parent, self.role, self.key = parent, role, key
        self.parts = []
        self.state, self.as_ = "not yet built", None
        self.started = False  # a constructor was seen running on it
        self.threw = False  # an exception left one of its constructors: it never lived
        self.name = None  # a region's kept name: its declaration's, or its allocation's on the heap
        self.frame = self.param = self.line = self.count = None
        self.block = None  # a heap region's block
        self.storage = None  # the heap block a library object's elements or control block lay in when last read
        self.untyped = False  # a heap block nothing has yet said the type of
        self.label = None  # a lambda's closure: the type named after where it is written
        self.declared = False  # a local whose declaration has run
        self.born = 0  # a local's frame's lines run before its block was last entered
        self.ran_from = None  # the born its declaration's line was found run since, which stays so
        self.entries = []  # a temporary's entries so far, renamed if it turns out to be a parameter
        self.awaiting = None  # a by-value parameter's caller, which destroys it after the call
        self.pointer = None  # its type's pointer type, to read it at its address
        self.bitfield = None  # a bit-field member: its name in its owner
        self.before = None  # a local pointer's memory before its declaration ran
        self.links = []  # (target, how, label) read from its value at this step
        self.value = None
        self.raw = self.scalar = None  # a scalar's bytes when last read, and the value read from them
        self.vptrs = []
        self.written = None  # its type's name as written
        self.entry = None  # the last object written, kept as it is once gone
        self.members = {}  # library members' states as their constructors and destructors say
        # A sequence of objects or a string: (its bytes and the heap's events, value, links, a string's
        # characters as (address, size, bytes), a linked list's chain) when read
        self.sequence = None
        self.container = None  # a heap region that is a container's storage: that container
        self.length = None  # a string's characters on the heap: how many of them its string holds
        self.bound = False  # an object found only through a reference to it: it ends once none refers to it
        self.by_param = False  # bound to a call's parameter: it ends with the full-expression that made the call
        self.literal = None  # a string literal's text
        # A caller's variable a call builds in place: (that call's frame id, the caller, its name there, the call's).
        self.also = None
        self.left = False  # a local whose block was left: entered again, it is built anew
        self.symbol_value = None  # a reference local's value, as its symbol read it at this step
        self.made_in = None  # a temporary's frame id: the call whose full-expression made it
        self.seen = None  # a loud region's bytes and names when last read, while all it shows comes from them
        self.own = None  # whether its type alone says its value comes from its own bytes (None: its last read says)

    def type_name(self):
        """Its type as written, worked out once: gdb prints the type again at each asking."""
        if self.written is None:
            self.written = type_name(self.kind)
        return self.written

    def root(self):
        obj = self
        while obj.parent is not None:
            obj = obj.parent
        return obj


class Memory:
    """The run's memory at each step, as typed regions found from the frames, the statics and the heap."""

    def __init__(self, program):
        self.program = program
        self.objects = []  # every Obj, in the order first seen
        self.made_since = []  # the Objs made since the driver last asked
        self.reused = []  # parts that ended as placement new built an object in their bytes, to write once more
        # What a step reads: every region but the quiet ones, heap objects of plain bytes (no library part, no
        # reference, no C string) whose bytes, state and calls are as they were, which are left as they were.
        self.loud = []  # the regions always read: the stack's, the statics, temporaries, heap objects not plain
        self.quiet = {}  # plain heap regions -> None, in the order made
        self.image = Image(self.read_bytes)  # the bytes of the quiet regions' pages at the step before
        self.unsettled = set()  # quiet regions to read at the next step: they changed, or are being built
        self.reading = []  # the objects this step reads, regions and their parts, in the order made
        self.everything = False  # at the program's end every object is read
        self.by_id = {}  # object id -> Obj
        self.aimless = set()  # quiet regions with a pointer at no live region, read again once a region is added
        self.regions_added = False
        self.index_events = 0  # regions added to the index or taken from it so far
        self.made = 0
        self.classes = Classes(program.our_type)
        self.types, self.vtables = self.classes.types, self.classes.vtables
        self.regions = {}  # region key -> its Obj, the newest one for that key
        self.index = Index()  # the regions and temporaries, by the pages they cover
        self.frame_regions = {}  # frame id -> {region key: Obj} of its locals
        self.heap = Heap()
        self.temporaries = []
        self.laid_out = set()  # classes laid out from a whole object, virtual bases and all
        self.virtuals = {}  # a class -> its virtual bases
        self.specials_of = {}  # (class, "" or "~") -> whether the program has that constructor or destructor
        self.gdb_names = {}  # a class's name as written -> as gdb spells it
        self.numbering = Numbering()

    def new_object(self, kind, address, where, parent=None, role=None, key=None, parts=True):
        kind = base(kind)
        self.made += 1
        obj = Obj("o%d" % self.made, kind, address, where, parent, role, key)
        if role == "base":
            obj.size = extent(kind)
        self.objects.append(obj)
        self.made_since.append(obj)
        self.by_id[obj.id] = obj
        if parent is not None:
            parent.parts.append(obj)
        if kind.code in (gdb.TYPE_CODE_STRUCT, gdb.TYPE_CODE_UNION) and self.program.our_type(kind):
            self.classes.describe(kind)
            self.gdb_names.setdefault(type_name(kind), kind.name)
        if parts:
            self.expand(obj)
        if parent is None and where != "heap":
            self.loud.append(obj)
        self.reading.append(obj)
        return obj

    def settle(self, region):
        """A heap region just made: quiet where its bytes say all its value, else read at every step."""
        if self.plain(region):
            self.quiet[region] = None
            self.unsettled.add(region)
            if not region.untyped:
                self.image.watch(region)
        else:
            self.loud.append(region)

    def plain(self, obj):
        """Whether obj's value is a function of its own bytes, its parts' states and the regions its pointers reach."""
        if obj.untyped:
            return True
        kind = obj.kind
        if kind.code in SCALARS:
            return True
        if kind.code == gdb.TYPE_CODE_PTR:
            target = base(kind.target())
            return not (target.code in (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_CHAR) and target.sizeof == 1)  # a C string
        if kind.code == gdb.TYPE_CODE_ARRAY or (kind.code in (gdb.TYPE_CODE_STRUCT, gdb.TYPE_CODE_UNION) and
                                                not self.library(kind)):
            return all(self.plain(part) for part in obj.parts)
        return False

    def read_bytes(self, address, size):
        try:
            return bytes(gdb.selected_inferior().read_memory(address, size))
        except gdb.error:
            return None

    def expand(self, obj):
        """The parts of obj: bases at their offsets, members, array elements (a std::array's too)."""
        kind = obj.kind
        if kind.code == gdb.TYPE_CODE_ARRAY:
            self.elements(obj, kind)
        elif kind.code == gdb.TYPE_CODE_STRUCT and self.array_like(kind):
            held = base(kind.fields()[0].type)  # a std::array holds a plain array
            if held.code == gdb.TYPE_CODE_ARRAY:
                self.elements(obj, held)
        elif kind.code in (gdb.TYPE_CODE_STRUCT, gdb.TYPE_CODE_UNION) and not self.library(kind):
            for field in kind.fields():
                if field.is_base_class:
                    if not is_virtual(field):
                        self.new_object(field.type, obj.address + field.bitpos // 8, "part", obj, "base",
                                        type_name(base(field.type)))
                elif bitpos(field) is not None and field.name and not is_vptr(field):
                    part = self.new_object(field.type, obj.address + field.bitpos // 8, "part", obj, "member",
                                           self.member_name(field.name, kind))
                    if field.bitsize:
                        part.bitfield = field.name  # bits of a word: read through its owner, not at its address

    def elements(self, obj, array):
        low, high = array.range()
        element = base(array.target())
        obj.count = high - low + 1
        for i in range(min(obj.count, MOST)):
            self.new_object(element, obj.address + i * element.sizeof, "part", obj, "element", i)

    def member_name(self, name, kind):
        # A lambda's captures are its closure's members, which g++ names __offset.
        return name[2:] if type_name(kind) == "lambda" and name.startswith("__") else name

    def array_like(self, kind):
        return (kind.name or "").startswith("std::array<")

    def library(self, kind):
        """A standard library class, drawn by its value (libstdc++'s printers), not by its members."""
        name = kind.name or ""
        return name.startswith("std::") or name.startswith("__gnu_cxx::")

    def virtual_bases(self, obj):
        """A virtual base is a part of the whole object, where its vtable says: read once its vtable pointer is set."""
        if obj.kind.code != gdb.TYPE_CODE_STRUCT or self.library(obj.kind):
            return
        name = obj.type_name()
        if name not in self.virtuals:
            self.virtuals[name] = virtual_bases(obj.kind)
        for kind in self.virtuals[name]:
            key = type_name(kind)
            if any(p.role == "base" and p.key == key for p in obj.parts):
                continue
            try:
                value = self.at_address(obj)
                address = int(value.cast(kind).address)
            except gdb.error:
                continue
            if obj.address <= address < obj.address + obj.size:
                self.new_object(kind, address, "part", obj, "base", key)
                obj.parts.sort(key=lambda p: p.address)
                self.classes.describe_again(obj.kind, value)

    def virtual_part(self, whole, address, kind):
        """A virtual base's part, where its constructor or destructor says it is: it runs before the
        whole object's vtable pointer could say."""
        if whole.kind.code != gdb.TYPE_CODE_STRUCT or not whole.address <= address < whole.address + whole.size or \
                type_name(kind) not in [type_name(v) for v in virtual_bases(whole.kind)]:
            return None
        for part in whole.parts:
            if part.role == "base" and part.key == type_name(kind):
                return part
        part = self.new_object(kind, address, "part", whole, "base", type_name(kind))
        whole.parts.sort(key=lambda p: p.address)
        return part

    def placed(self, address, kind):
        """The object placement new builds at address, in storage the model holds as bytes (an array of a one-byte
        integer, character or enum type: unsigned char, char, std::byte): of the constructor's class, a part of the smallest such array its bytes lie in,
        named as a heap object is; what lay in those bytes before ends, its storage reused. None elsewhere."""
        def bytes_for(obj):
            element = base(obj.kind.target()) if obj.kind.code == gdb.TYPE_CODE_ARRAY else None
            return element is not None and element.sizeof == 1 and element.code in (
                gdb.TYPE_CODE_INT, gdb.TYPE_CODE_CHAR, gdb.TYPE_CODE_ENUM) and \
                obj.address <= address and address + kind.sizeof <= obj.address + obj.size
        storage = self.resolve(address)
        while storage is not None and not bytes_for(storage):
            storage = storage.parent  # past what an earlier placement new built there
        if storage is None or storage.state == "gone":
            return None
        for part in [p for p in storage.parts if p.address < address + kind.sizeof and address < p.address + p.size]:
            self.set_state(part, "gone")
            storage.parts.remove(part)
            self.reused.append(part)
        obj = self.new_object(kind, address, "part", storage, "placed", type_name(kind))
        storage.parts.sort(key=lambda p: p.address)
        obj.name = self.numbering.name(self.shown_type(obj))
        return obj

    def lay_out_virtual(self, obj):
        """A class's virtual bases are laid out from its first whole object that is alive."""
        name = obj.type_name()
        entry = self.types.get(name)
        if name in self.laid_out or obj.state != "alive" or not entry:
            return
        self.laid_out.add(name)
        if not any(b["virtual"] for b in entry["bases"]) and obj.kind.code == gdb.TYPE_CODE_STRUCT and \
                virtual_bases(obj.kind):
            self.classes.describe_again(obj.kind, self.at_address(obj))

    def take_made(self):
        """The objects made since the last call."""
        made, self.made_since = self.made_since, []
        return made

    def region(self, key, kind, address, where):
        """The region key names, made on first sight, and again once the one before is gone."""
        obj = self.regions.get(key)
        if obj is None or obj.address != address:
            obj = self.new_object(kind, address, where)
            self.known(key, obj)
        return obj

    def known(self, key, obj):
        """obj becomes the region key names, in the index in place of the one before."""
        before = self.regions.get(key)
        if before is obj:
            return
        if before is not None:
            self.index.remove(before)
        self.regions[key] = obj
        self.index.add(obj)
        self.regions_added = True
        self.index_events += 1
        if key[0] == "local":
            self.frame_regions.setdefault(key[1], {})[key] = obj

    def forget(self, key):
        obj = self.regions.pop(key)
        self.index.remove(obj)
        self.index_events += 1
        if key[0] == "local":
            self.frame_regions.get(key[1], {}).pop(key, None)

    def add_temporary(self, obj):
        """obj, which no variable, member, element or heap block holds, is found at its address from now on, and
        read at every step wherever it lies."""
        self.temporaries.append(obj)
        self.index.add(obj)
        self.regions_added = True
        self.index_events += 1
        if obj.where == "heap":
            self.loud.append(obj)

    def adopt(self, obj, key):
        """A temporary becomes the region key names (a by-value parameter, the object its caller built)."""
        self.temporaries.remove(obj)
        self.index.remove(obj)
        self.known(key, obj)

    def alias(self, key, obj, fid):
        """key, a local of frame fid, names obj, a region already known under another key."""
        self.regions[key] = obj
        self.frame_regions.setdefault(fid, {})[key] = obj

    def detach(self, part):
        """A part its whole no longer holds (what an optional held before) is gone, and read at this step."""
        self.set_state(part, "gone")
        part.parent.parts.remove(part)
        self.reading.append(part)

    def follow_heap(self):
        """The blocks the program's own new made since the step before, drawn before anything says their type;
        those freed since, gone."""
        fresh, gone = self.heap.changes()
        for block in fresh:
            if block.region is None and not block.freed:
                obj = block.region = self.new_object(gdb.lookup_type("unsigned char").array(block.size - 1),
                                                     block.address, "heap", parts=False)
                obj.block, obj.untyped = block, True
                self.set_state(obj, "alive")
                self.settle(obj)
        for block in gone:
            if block.region is not None and block.region.state != "gone":
                self.set_state(block.region, "gone")
                if block.region in self.quiet:
                    self.unsettled.add(block.region)

    def points_nowhere(self, region):
        """A pointer of region's reaches no live region: a quiet one is read again once a region is added."""
        if region in self.quiet:
            self.aimless.add(region)

    def aimed(self):
        """The regions this step reads are read again for a pointer of theirs only where this reading says so."""
        if self.reading:
            self.aimless -= {o for o in self.reading if o.parent is None}

    def remove(self, gone):
        """The objects whose ids are gone leave the model: regions no longer in reach, and their parts."""
        self.objects = [o for o in self.objects if o.id not in gone]
        self.loud = [o for o in self.loud if o.id not in gone]
        self.reading = [o for o in self.reading if o.id not in gone]
        for obj in self.temporaries:
            if obj.id in gone:
                self.index.remove(obj)
                self.index_events += 1
        self.temporaries = [o for o in self.temporaries if o.id not in gone]
        for key in [k for k, o in self.regions.items() if o.id in gone]:
            self.forget(key)
        for oid in gone:
            del self.by_id[oid]

    def read_this_step(self):
        """The objects this step read, but a heap block's placeholder that its type replaced this step: it is no
        longer the model's."""
        self.reading = [o for o in self.reading if self.by_id.get(o.id) is o]
        return self.reading

    def end(self):
        """Past main and the statics' destructors nothing of the program's is alive, and every object is read."""
        self.everything = True
        for obj in self.objects:
            if obj.state != "gone":
                self.set_state(obj, "gone")
        self.reading = list(self.objects)

    def at_address(self, obj):
        if obj.pointer is None:
            obj.pointer = obj.kind.pointer()
        return gdb.Value(obj.address).cast(obj.pointer).dereference()

    def resolve(self, address, kind=None):
        """The innermost part of a known region that holds address, of kind where one is; None outside every one.
        A live region wins over a gone one at the same place (its memory reused)."""
        kind = base(kind) if kind is not None else None
        best = found_region(self.index.holding(address))
        if best is None or best.state == "gone":
            block = self.heap.holding(address)
            if block is not None:
                typed = self.type_block(block, address, kind)
                if typed is not None:
                    best = typed
        if best is None:
            return None
        return innermost(best, address, kind, same, self.element_at)

    def element_at(self, array, address):
        """An element past the first MOST of an array drawn by its elements, made its part once something
        points into it; None where none holds address."""
        if array.count is None or not array.parts or len(array.parts) >= array.count or array.parts[0].role != "element":
            return None
        first = array.parts[0]
        i = (address - first.address) // first.size
        if not 0 <= i < array.count or any(p.key == i for p in array.parts):
            return None
        part = self.new_object(first.kind, first.address + i * first.size, "part", array, "element", i)
        array.parts.sort(key=lambda p: p.key)
        self.set_state(part, "alive" if array.state in LIVE else array.state)
        self.wake(array.root())  # its entry lists the new part
        return part

    def type_block(self, block, address, kind, count=None):
        """A heap block is what its first typed pointer or constructor says: an array where its size holds more
        than one (past new[]'s count of elements, where the block starts with one); or, given count, what a
        container's own pointers say, count elements from address."""
        if block.region is not None and block.region.state != "gone" and not block.region.untyped:
            return block.region
        if count is not None:
            return self.typed(block, address, kind if count == 1 else kind.array(count - 1), kind)
        if kind is None or kind.code in (gdb.TYPE_CODE_VOID, gdb.TYPE_CODE_FUNC) or kind.sizeof == 0:
            return None
        start, size = block.address, block.size
        if block.how == "new[]" and address == start + 8 and size >= 8 and \
                (size - 8) % kind.sizeof == 0 and self.read_word(start) == (size - 8) // kind.sizeof:
            start, size = start + 8, size - 8
        if address < start or size < kind.sizeof:
            return None
        single = False
        if not block.ours and block.element != str(kind):
            # The library's own block holds it among its bookkeeping (make_shared's count beside its object,
            # an exception's header before it): only a container's allocator says it holds an array.
            if address + kind.sizeof > start + size:
                return None
            start, size, single = address, kind.sizeof, True
        elif (address - start) % kind.sizeof:
            return None
        count = size // kind.sizeof
        # A container's storage of more than one is an array, built element by element, not always from its first.
        whole = kind if single or not (count > 1 or block.how == "new[]") else kind.array(count - 1)
        return self.typed(block, start, whole, kind)

    def typed(self, block, start, whole, kind, parts=True):
        """The heap block as the object whole at start, in place of the placeholder drawn so far (an array
        without parts where its value says its elements: a string's characters)."""
        obj = self.new_object(whole, start, "heap", parts=parts)
        if not parts:
            obj.count = whole.range()[1] + 1
        if block.region is not None and block.region.untyped:
            # The block drawn so far is this object: it keeps its identity.
            placeholder = block.region
            del self.by_id[obj.id]
            obj.id = placeholder.id
            self.by_id[obj.id] = obj
            self.objects.remove(obj)
            self.objects[self.objects.index(placeholder)] = obj
            self.quiet.pop(placeholder, None)
            self.unsettled.discard(placeholder)
            if placeholder in self.loud:
                self.loud.remove(placeholder)
        obj.block = block
        obj.name = self.numbering.name(self.shown_type(obj))
        block.region = obj
        self.settle(obj)
        self.known(("heap", block.seq), obj)
        if kind.code != gdb.TYPE_CODE_STRUCT or not self.has_constructor(kind):
            self.set_state(obj, "alive")  # nothing to build: it holds what was put there
        elif whole.code == gdb.TYPE_CODE_ARRAY:
            obj.state = "alive"  # the storage is there; each element is built by its own constructor
        return obj

    def has_constructor(self, kind):
        """Whether building an object of kind runs a function of the program's that the recorder stops in:
        a class with a base or a vtable pointer always does, as g++ writes one to set it."""
        return self.program.our_class(kind) and (any(f.is_base_class or is_vptr(f) for f in kind.fields()) or
                                         self.declares(kind, ""))

    def has_destructor(self, kind):
        """Whether destroying an object of kind runs a function of the program's the recorder stops in."""
        return self.program.our_class(kind) and self.declares(kind, "~")

    def declares(self, kind, prefix):
        """Whether the program has kind's constructor ("") or destructor ("~"), asked once a class."""
        key = (kind.name, prefix)
        if key not in self.specials_of:
            name = "%s::%s%s" % (kind.name, prefix, components(kind.name)[-1])
            try:
                self.specials_of[key] = gdb.lookup_symbol(name)[0] is not None
            except gdb.error:
                self.specials_of[key] = False
        return self.specials_of[key]

    def read_word(self, address):
        try:
            return int(gdb.parse_and_eval("*(unsigned long *)%d" % address))
        except gdb.error:
            return None

    def set_state(self, obj, state):
        obj.state = state
        if state != "being built" and state != "being destroyed":
            obj.as_ = None
        for part in obj.parts:
            if state == "gone" or not part.started:
                self.set_state(part, state)

    def begin_step(self, running):
        """The objects this step reads, given the ids of those constructors or destructors run on now or ran
        on at the step before: every loud region, and each quiet one whose bytes changed, that is not settled,
        that such a call runs on, or whose pointer a new region may now reach; with their parts."""
        if self.everything:
            self.reading = list(self.objects)
            return
        dirty = set(self.unsettled)
        for start, end in self.image.changes():
            for region in overlapping(self.index, start, end):
                if region in self.quiet:
                    dirty.add(region)
        for oid in running:
            obj = self.by_id.get(oid)
            if obj is not None and obj.root() in self.quiet:
                dirty.add(obj.root())
        if self.regions_added:
            dirty |= self.aimless
            self.regions_added = False
        roots = [r for r in dirty if r in self.quiet] + [r for r in self.loud if not self.unchanged(r, running)]
        roots.sort(key=number)
        self.reading = [o for r in roots for o in self.all_parts(r)] + self.reused
        self.reused = []
        self.reading.sort(key=number)

    def unchanged(self, region, running):
        """Whether a loud region shows what it showed when last read: a local or static whose value lies all in
        its own bytes (numbers, classes of them, a string short enough to be held inside), alive with its parts,
        with no call on it now or at the step before and no library code running, and whose bytes and names are
        as they were then."""
        settled = self.program.only_ours and region.where in ("stack", "static") and not region.bound and \
            all(p.state == "alive" and p.id not in running and (p.own or self.self_contained(p))
                for p in self.all_parts(region))
        seen = (self.read_bytes(region.address, region.size), region.name, region.frame, region.param, region.also,
                region.label) if settled else None
        same = seen is not None and seen[0] is not None and seen == region.seen
        region.seen = seen
        return same

    def self_contained(self, obj):
        """Whether obj's value, as last read, came from its own bytes alone."""
        kind = obj.kind
        if obj.literal is not None or kind.code in SCALARS or kind.code == gdb.TYPE_CODE_ARRAY or \
                (kind.code in (gdb.TYPE_CODE_STRUCT, gdb.TYPE_CODE_UNION) and not self.library(kind)):
            obj.own = True  # so for as long as it is: its parts say the rest
            return True
        # A string whose characters lie inside it (the short-string buffer).
        text = obj.sequence[3] if kind.code == gdb.TYPE_CODE_STRUCT and obj.sequence is not None else None
        return text is not None and not obj.links and obj.address <= text[0] and \
            text[0] + text[1] <= obj.address + obj.size

    def after_step(self, touched):
        """Which quiet regions the next step reads whatever their bytes: those this step changed, those not yet
        alive or gone; a gone one is no longer watched."""
        self.unsettled = set()
        for oid in touched:
            obj = self.by_id.get(oid)
            if obj is not None and obj.root() in self.quiet:
                self.unsettled.add(obj.root())
        for obj in self.reading:
            if obj.parent is None and obj in self.quiet:
                if obj.state == "gone":
                    del self.quiet[obj]
                    self.image.unwatch(obj)
                    self.aimless.discard(obj)
                    self.unsettled.discard(obj)
                elif obj.state != "alive":
                    self.unsettled.add(obj)

    def is_class(self, kind):
        # A union is drawn by its members too, each at its start, whichever was written last.
        return kind.code in (gdb.TYPE_CODE_STRUCT, gdb.TYPE_CODE_UNION) and not self.library(kind)

    def wake(self, region):
        """A quiet region this step changed after its reading: its entry is written again all the same."""
        if region in self.quiet and region not in self.reading:
            self.reading.extend(self.all_parts(region))

    def all_parts(self, obj):
        found = [obj]
        for part in obj.parts:
            found += self.all_parts(part)
        return found

    def shown_type(self, obj):
        """Its type as the trace writes it: an array with its count, a closure after its lambda."""
        if obj.kind.code == gdb.TYPE_CODE_ARRAY and obj.label is None:
            return array_name(type_name(base(obj.kind.target())), obj.count)
        return obj.label or obj.type_name()

    def fields(self, kind):
        """(class, field) of every data member, bases' first, in declaration order."""
        result = []
        if kind.code != gdb.TYPE_CODE_STRUCT:
            return result
        for field in kind.fields():
            if field.is_base_class:
                result += self.fields(field.type.strip_typedefs())
            elif not field.artificial and bitpos(field) is not None and field.name:
                result.append((kind.name, field))
        return result


def number(obj):
    """An object's place in the order the model made them."""
    return int(obj.id[1:])


def is_virtual(field):
    """A virtual base has no fixed offset: gdb gives its field no bitpos."""
    return field.is_base_class and bitpos(field) is None


def same(a, b):
    a, b = base(a), base(b)  # asked for every part a pointer may point at: each stripped once
    return a.name == b.name if a.name or b.name else str(a) == str(b)


def array_name(element, count):
    """An array's type as written: an array of int[4] is int[3][4], its own count first."""
    inner = re.match(r"^(.*?) ?((?:\[\d+\])*)$", element)
    return "%s[%d]%s" % (inner.group(1), count, inner.group(2))
