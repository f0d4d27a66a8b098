"""The memory model: the run's typed regions (locals, statics, heap blocks, temporaries), their parts, values, names."""
import bisect
import re

import gdb

from .classes import Classes, article, bitpos, extent, is_vptr, readable, type_name, virtual_bases
from .names import Numbering, Paths, kept_names
from .heap import Heap
from .regions import Image, Index, overlapping

LIVE = ("being built", "alive", "being destroyed")
UNSET = {"text": "not yet initialised", "unread": True}
# A library object's bytes mean nothing to its printer until its constructor has returned.
BUILDING = {"text": "being built: its constructor has not yet returned", "unread": True}
MOST = 100  # elements of an array or container drawn
# Types whose value's text depends on nothing but their bytes.
SCALARS = (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_FLT, gdb.TYPE_CODE_ENUM, gdb.TYPE_CODE_BOOL, gdb.TYPE_CODE_CHAR)


def scrub(text):
    """gdb's words without the addresses, which change from run to run."""
    return re.sub(r"0x[0-9a-f]+", "(an address)", text)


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
        self.untyped = False  # a heap block nothing has yet said the type of
        self.label = None  # a lambda's closure: the type named after where it is written
        self.declared = False  # a local whose declaration has run
        self.born = 0  # a local's frame's lines run before its block was last entered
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
        self.bound = False  # an object found only through a reference to it: it ends once none refers to it
        self.literal = None  # a string literal's text
        # A caller's variable a call builds in place: (that call's frame id, the caller, its name there, the call's).
        self.also = None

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

    def __init__(self):
        self.objects = []  # every Obj, in the order first seen
        self.text_read = None  # (address, bytes) of the characters the last string printer showed
        self.made_since = []  # the Objs made since the driver last asked
        # What a step reads: every region but the quiet ones, heap objects of plain bytes (no library part, no
        # reference, no C string) whose bytes, state and calls are as they were, which are left as they were.
        self.loud = []  # the regions always read: the stack's, the statics, temporaries, heap objects not plain
        self.quiet = {}  # plain heap regions -> None, in the order made
        self.image = Image(self.read_bytes)  # the bytes of the quiet regions' pages at the step before
        self.unsettled = set()  # quiet regions to read at the next step: they changed, or are being built
        self.reading = []  # the objects this step reads, regions and their parts, in the order made
        self.everything = False  # at the program's end every object is read
        self.links_into = {}  # a region's id -> the objects whose links reach into it
        self.entries = {}  # object id -> its entry, as the state holds it
        self.by_id = {}  # object id -> Obj
        self.aimless = set()  # quiet regions with a pointer at no live region, read again once a region is added
        self.regions_added = False
        self.index_events = 0  # regions added to the index or taken from it so far
        self.touched = {}  # object id -> its entry before this step, for each whose entry this step wrote
        self.objects_read = 0  # objects the steps so far read, what recording costs beside gdb's own stops
        self.items_read = 0  # the items libstdc++'s printers gave so far, each a value read through gdb
        self.made = 0
        self.classes = Classes(self.our_type)
        self.types, self.vtables = self.classes.types, self.classes.vtables
        self.regions = {}  # region key -> its Obj, the newest one for that key
        self.index = Index()  # the regions and temporaries, by the pages they cover
        self.frame_regions = {}  # frame id -> {region key: Obj} of its locals
        self.frame_ids = {}  # (function, caller's stack pointer) -> [frame id, lines run]
        self.frames_made = 0
        self.statics_found = None
        self.heap = Heap(self.ours_path)
        self.temporaries = []
        self.discovered = False
        self.statics_of = set()  # classes whose static members are found
        self.laid_out = set()  # classes laid out from a whole object, virtual bases and all
        self.scopes = {}  # a block's first address -> its variables
        self.virtuals = {}  # a class -> its virtual bases
        self.specials_of = {}  # (class, "" or "~") -> whether the program has that constructor or destructor
        self.gdb_names = {}  # a class's name as written -> as gdb spells it
        self.rodata = None  # the program's read-only data, where its string literals lie
        self.coded = {}  # (file, line) -> whether the line has code
        self.function_lines = {}  # (file, a function's first address) -> the lines with code in it, in order
        self.fills = []  # (first element's address, size) of each vector read at this step
        self.numbering = Numbering()
        self.reaching = Paths()
        self.names = {}  # object id -> its kept name, at this step
        self.built_in = {}  # a call's frame id -> the caller's variable it builds its named return value in
        self.arguments_found = False  # main's arguments, once main is seen
        self.elsewhere = {}  # frame id -> {id: its name there} of objects its code names that another frame draws

    def our_type(self, kind):
        """A class or union the program's own files declare: one whose layout the trace gives."""
        kind = kind.strip_typedefs()
        if kind.code != gdb.TYPE_CODE_UNION or kind.name is None:
            return self.our_class(kind)
        symbol = gdb.lookup_global_symbol(kind.name, gdb.SYMBOL_STRUCT_DOMAIN) or \
            gdb.lookup_static_symbol(kind.name, gdb.SYMBOL_STRUCT_DOMAIN)
        return symbol is not None and symbol.symtab is not None and self.ours_path(symbol.symtab.fullname())

    @property
    def facts(self):
        return self.classes.facts

    def name_pure_slots(self):
        self.classes.name_pure_slots()

    # -- regions and their parts ------------------------------------------------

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
        if kind.code in (gdb.TYPE_CODE_STRUCT, gdb.TYPE_CODE_UNION) and self.our_type(kind):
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
                self.classes.types.pop(type_name(obj.kind), None)
                self.classes.describe(obj.kind, value)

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

    def lay_out_virtual(self, obj):
        """A class's virtual bases are laid out from its first whole object that is alive."""
        name = obj.type_name()
        entry = self.types.get(name)
        if name in self.laid_out or obj.state != "alive" or not entry:
            return
        self.laid_out.add(name)
        if not any(b["virtual"] for b in entry["bases"]) and obj.kind.code == gdb.TYPE_CODE_STRUCT and \
                virtual_bases(obj.kind):
            del self.types[name]
            self.classes.describe(obj.kind, self.at_address(obj))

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

    def at_address(self, obj):
        if obj.pointer is None:
            obj.pointer = obj.kind.pointer()
        return gdb.Value(obj.address).cast(obj.pointer).dereference()

    # -- finding what an address holds -----------------------------------------------

    def resolve(self, address, kind=None):
        """The innermost part of a known region that holds address, of kind where one is; None outside every one.
        A live region wins over a gone one at the same place (its memory reused)."""
        kind = base(kind) if kind is not None else None
        best = None
        for obj in self.index.holding(address):
            if obj.size:
                if best is None or (best.state == "gone" and obj.state != "gone") or \
                        (best.state == obj.state == "gone" and obj.id > best.id):
                    best = obj
        if best is None or best.state == "gone":
            block = self.heap.holding(address)
            if block is not None:
                typed = self.type_block(block, address, kind)
                if typed is not None:
                    best = typed
        if best is None:
            return None
        return self.innermost(best, address, kind)

    def innermost(self, obj, address, kind):
        """The deepest part of obj that holds address, or the deepest of kind that starts there."""
        match, node, deepest = None, obj, obj
        while node is not None:
            if kind is not None and node.address == address and same(node.kind, kind):
                match = node
            deepest = node
            inside = [p for p in node.parts if p.size and p.address <= address < p.address + p.size]
            # An empty base shares its place with the first member: the pointer's type chooses between
            # them, and else the smallest part that holds it.
            typed = [p for p in inside if kind is not None and self.holds(p, address, kind)]
            node = min(typed or inside, key=lambda p: p.size) if inside else None
        return match or deepest

    def holds(self, obj, address, kind):
        """Whether obj or one of its parts is an object of kind that starts at address."""
        if obj.address == address and same(obj.kind, kind):
            return True
        return any(p.address <= address < p.address + p.size and self.holds(p, address, kind) for p in obj.parts)

    def type_block(self, block, address, kind):
        """A heap block is what its first typed pointer or constructor says: an array where its size holds more
        than one (past new[]'s count of elements, where the block starts with one)."""
        if block.region is not None and block.region.state != "gone" and not block.region.untyped:
            return block.region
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
        obj = self.new_object(whole, start, "heap")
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
        return self.our_class(kind) and (any(f.is_base_class or is_vptr(f) for f in kind.fields()) or
                                         self.declares(kind, ""))

    def has_destructor(self, kind):
        """Whether destroying an object of kind runs a function of the program's the recorder stops in."""
        return self.our_class(kind) and self.declares(kind, "~")

    def declares(self, kind, prefix):
        """Whether the program has kind's constructor ("") or destructor ("~"), asked once a class."""
        key = (kind.name, prefix)
        if key not in self.specials_of:
            name = "%s::%s%s" % (kind.name, prefix, kind.name.split("::")[-1].split("<")[0])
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

    # -- states -------------------------------------------------------------------

    def set_state(self, obj, state):
        obj.state = state
        if state != "being built" and state != "being destroyed":
            obj.as_ = None
        for part in obj.parts:
            if state == "gone" or not part.started:
                self.set_state(part, state)

    # -- the regions a step can reach -------------------------------------------------

    def frame_id(self, frame, caller=None):
        """Each call's own id: a frame's function and its caller's stack pointer stay while it runs; a call
        made again from the same place (a loop) is told by its stop at the function's first line again."""
        key = call_key(frame)
        known = self.frame_ids.get(key)
        pc = frame.pc()
        if known is not None and pc == known[3] and known[4] != pc:
            self.call_left(key)
            known = None
        if known is None:
            self.frames_made += 1
            known = self.frame_ids[key] = ["f%d" % self.frames_made, [], frame, pc, pc, caller]
        known[2], known[4] = frame, pc
        return key, known

    def call_left(self, key):
        """A call has returned: its locals are gone, but a by-value parameter with a destructor, which its
        caller destroys once the call is over, on the line that made it."""
        known = self.frame_ids.pop(key)
        fid, caller = known[0], known[5]
        for obj in list(self.loud):  # a local is a loud region
            if obj.frame == fid and obj.parent is None and obj.where == "stack" and obj.state != "gone":
                if obj.param and caller is not None and self.has_destructor(obj.kind) and obj.state == "alive":
                    obj.awaiting = obj.frame = caller  # its caller's now, which destroys it
                    continue
                self.set_state(obj, "gone")

    def discover(self, frames):
        """The regions in reach now: every frame's locals in scope, the statics, the heap's typed blocks."""
        self.discovered = True
        if self.statics_found is None:
            self.find_statics()
        self.static_members()
        self.in_frames = []
        running = self.keys_of(frames)
        for key in [k for k in self.frame_ids if k not in running]:
            self.call_left(key)
        caller = None
        for frame in reversed(frames):  # the outermost first
            _, known = self.frame_id(frame, caller)
            caller = known[0]
            self.in_frames.append((frame, known[0], self.locals(frame, known[0], known[1], frame is not frames[0])))
        if frames and not self.arguments_found:
            self.arguments(frames[-1])
        for block in self.heap.fresh:
            if block.region is None and not block.freed:
                # A block the program's own new made, before any pointer or constructor says what it holds.
                obj = block.region = self.new_object(gdb.lookup_type("unsigned char").array(block.size - 1),
                                                     block.address, "heap", parts=False)
                obj.block, obj.untyped = block, True
                self.set_state(obj, "alive")
                self.settle(obj)
        self.heap.fresh = []
        for block in self.heap.gone:
            if block.region is not None and block.region.state != "gone":
                self.set_state(block.region, "gone")
                if block.region in self.quiet:
                    self.unsettled.add(block.region)
        self.heap.gone = []
        calls = {known[0]: known for known in self.frame_ids.values()}
        for obj in self.loud:
            # A by-value parameter whose caller has returned without a destructor step for it is gone all the same.
            if obj.awaiting and obj.state == "alive" and obj.awaiting not in calls:
                self.set_state(obj, "gone")
        for obj in self.temporaries:
            owner = calls.get(obj.made_in)
            if obj.state in ("alive", "not yet built") and not obj.started and not obj.bound and \
                    (owner is None or owner[2].find_sal().line != obj.line):
                self.set_state(obj, "gone")  # its full-expression is over

    def arguments(self, frame):
        """What main's argv points at, laid out before main starts: argc pointers and a null, each at its text."""
        function = frame.function()
        if function is None or function.name.split("(")[0] != "main":
            return
        self.arguments_found = True
        try:
            block = frame.block()
            while block.function is None:
                block = block.superblock
            params = [symbol for symbol in block if symbol.is_argument]
            if len(params) < 2:
                return
            argc, argv = int(frame.value_of(params[0])), frame.value_of(params[1])
        except (gdb.error, RuntimeError, AttributeError):
            return
        kind = base(argv.type)
        if kind.code != gdb.TYPE_CODE_PTR or base(kind.target()).code != gdb.TYPE_CODE_PTR or argc < 0:
            return
        obj = self.region(("arguments",), base(kind.target()).array(argc), int(argv), "static")
        obj.name = "the program's arguments"
        self.set_state(obj, "alive")

    def scope_symbols(self, scope):
        """A block's variables and parameters, each with its type (None for a static local), once per block."""
        start = scope.start
        if start not in self.scopes:
            found = []
            for symbol in scope:
                if not (symbol.is_variable or symbol.is_argument) or symbol.name == "this" or \
                        symbol.name.startswith("__"):
                    continue
                if symbol.addr_class == gdb.SYMBOL_LOC_STATIC:
                    found.append((symbol, None, False))
                    continue
                kind = base(symbol.type)
                found.append((symbol, kind, kind.code in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF)))
            self.scopes[start] = found
        return self.scopes[start]

    def keys_of(self, frames):
        return {call_key(frame) for frame in frames}

    def locals(self, frame, fid, lines, calling):
        """The frame's locals in scope, parameters first, each a region (a static local in static memory)."""
        sal = frame.find_sal()
        before = lines[:-1] if lines and lines[-1] == sal.line else lines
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
        ids, in_scope = [], set()
        function = frame.function()
        self.elsewhere[fid] = {}
        for scope in reversed(scopes):  # the function's own first
            for symbol, kind, reference in self.scope_symbols(scope):
                part = self.capture(frame, symbol) if symbol.line == 0 and not symbol.is_argument else None
                if part is not None:
                    self.elsewhere[fid][part.id] = symbol.name  # drawn with its closure, not again here
                    continue
                if kind is None:
                    obj = self.static_region(symbol, "%s::%s" % (short_function(function), symbol.name))
                    if obj is not None:
                        ids.append(obj)
                    continue
                key = ("local", fid, symbol.name, symbol.line)
                obj = self.regions.get(key)
                value = None
                if obj is None or reference:
                    # A local's place stays while its call runs: read once, a reference's referent each step.
                    try:
                        value = frame.value_of(symbol)
                    except gdb.error:
                        continue
                    if not reference and value.address is None:
                        continue  # not in memory (a register, or optimised away): no object to draw
                address = 0 if reference else (obj.address if obj is not None else int(value.address))
                in_scope.add(key)
                if obj is None and symbol.is_argument and not reference:
                    obj = self.adopt_temporary(address, kind, key, symbol, function)
                if obj is not None and getattr(obj, "left", False):
                    # Its block entered again (a loop's body): the same variable, built anew.
                    self.reborn(obj)
                    obj.born = len(before)
                if obj is None and not reference and not symbol.is_argument:
                    obj = self.returned_into(key, kind, address, fid)
                if obj is None:
                    obj = self.region(key, kind, address, "stack")
                    obj.born = len(before)
                if obj.frame not in (None, fid) and obj.also is not None and obj.also[0] == fid:
                    # The caller's variable the call builds its named return value in: one object, two names.
                    obj.also = (fid, obj.also[1], obj.also[2], symbol.name)
                    obj.name = "%s, %s's %s" % (symbol.name, obj.also[1], obj.also[2])
                    self.elsewhere[fid][obj.id] = symbol.name  # drawn in its caller's frame, where it lies
                    continue
                obj.name, obj.frame = symbol.name, fid
                if type_name(kind) == "lambda" and obj.label is None:
                    # A closure's type has no name: it is the lambda written where the variable is.
                    obj.label = "lambda at %s:%d" % (self.path(symbol.symtab), symbol.line)
                    self.classes.describe(kind, name=obj.label)
                obj.param = bool(symbol.is_argument)
                obj.symbol_value = value if reference else None
                # Declared once its block, since it was entered, has run its line (or, where its line has no
                # code, one past it): a line jumped over (an early return) declares nothing, the line running
                # now has not yet finished, and a loop's next pass has not yet run it again.
                # A loop's own variable is set before the calls its line makes.
                has_code = self.has_code(symbol)
                built_on = self.built_on(symbol, scopes[-1]) if has_code else symbol.line
                declared = symbol.is_argument or \
                    any(line == built_on or (line > symbol.line and not has_code) for line in before[obj.born:]) or \
                    (calling and symbol.line == sal.line and scope.function is None and
                     gdb.find_pc_line(scope.start).line == sal.line)
                obj.declared = declared  # alive once declared, unless a constructor says otherwise
                ids.append(obj)
        for key, obj in self.frame_regions.get(fid, {}).items():
            if key not in in_scope:
                if obj.state != "gone":
                    self.set_state(obj, "gone")  # its block is left
                obj.left = True
        if not lines or lines[-1] != sal.line:
            lines.append(sal.line)
        return ids

    def returned_into(self, key, kind, address, fid):
        """A local at the address of a live variable of a caller, of its very type, is that variable: the
        object the call returns, built in place (the caller's storage is where the local lives)."""
        for other in self.index.holding(address):
            if other.address == address and other.parent is None and other.where == "stack" and \
                    other.frame not in (None, fid) and other.state != "gone" and same(other.kind, kind):
                caller = next((k for k in self.frame_ids.values() if k[0] == other.frame), None)
                if caller is None:
                    return None
                self.regions[key] = other
                self.frame_regions.setdefault(fid, {})[key] = other
                other.also = (fid, self.readable_function(caller[2].function()), other.name, None)
                self.built_in[fid] = other
                return other
        return None

    def capture(self, frame, symbol):
        """A lambda's capture, which its call's scope lists (at line 0): the member of the closure it runs on."""
        try:
            closure = frame.read_var("__closure")
            whole = self.resolve(int(closure), base(closure.type).target())
        except (ValueError, gdb.error):
            return None
        if whole is None or type_name(whole.kind) != "lambda":
            return None
        return next((p for p in whole.parts if p.role == "member" and p.key == symbol.name), None)

    def built_in_caller(self, key):
        """The caller's variable the call with call_key key built its named return value in, if it did."""
        known = self.frame_ids.get(key)
        return self.built_in.get(known[0]) if known is not None else None

    def has_code(self, symbol):
        """Whether the line a variable is declared on has code of its own: an initialiser."""
        key = (symbol.symtab.filename, symbol.line)
        if key not in self.coded:
            self.coded[key] = symbol.symtab.linetable().has_line(symbol.line)
        return self.coded[key]

    def built_on(self, symbol, function):
        """The line that builds a variable: its own, or where its own line's code is another function's (a
        lambda's, whose closure is built on the line that ends it) the next line with code of its function."""
        key = (symbol.symtab.filename, function.start)
        if key not in self.function_lines:
            self.function_lines[key] = sorted({e.line for e in symbol.symtab.linetable()
                                               if function.start <= e.pc < function.end})
        lines = self.function_lines[key]
        i = bisect.bisect_left(lines, symbol.line)
        return lines[i] if i < len(lines) else symbol.line

    def reborn(self, obj):
        obj.left = obj.started = False
        obj.state, obj.as_, obj.threw, obj.entry = "not yet built", None, False, None
        obj.members = {}
        for part in obj.parts:
            self.reborn(part)

    def adopt_temporary(self, address, kind, key, symbol, function):
        """A by-value parameter is the object its caller built for it before the call: the same object,
        named as the parameter it is to be from its first step (the steps so far are rewritten in place,
        as their entries are the trace's own until it is written)."""
        for obj in self.temporaries:
            if obj.address == address and same(obj.kind, kind) and obj.state != "gone":
                self.temporaries.remove(obj)
                self.index.remove(obj)
                obj.where, obj.line = "stack", None
                self.known(key, obj)
                for entry in obj.entries:
                    entry["name"] = "%s, for %s" % (symbol.name, self.readable_function(function))
                    entry["where"] = "stack"
                    entry.pop("line", None)
                    if obj.made_in is not None:
                        entry["frame"] = obj.made_in  # built in its caller's frame, for the call
                return obj
        return None

    def readable_function(self, function):
        name = readable(function.print_name)
        return name if "(" in name else name + "()"

    def temporary(self, address, kind, frames):
        """An object a constructor runs on that no variable, member, element or heap block holds:
        a temporary, made for the full-expression on its caller's line."""
        obj = self.new_object(kind, address, "temporary")
        caller = next((f for f in frames if self.special(f) is None), None)
        if caller is not None:
            obj.line = caller.find_sal().line
            known = self.frame_ids.get(call_key(caller))
            obj.made_in = known[0] if known else None
        else:
            obj.made_in = None
        self.temporaries.append(obj)
        self.index.add(obj)
        self.regions_added = True
        self.index_events += 1
        return obj

    def static_region(self, symbol, name):
        try:
            value = symbol.value()
            address = int(value.address)
        except (gdb.error, TypeError):
            return None
        obj = self.region(("static", name), value.type, address, "static")
        obj.name = name
        if not obj.started and obj.state == "not yet built" and not self.has_constructor(obj.kind):
            self.set_state(obj, "alive")  # constant-initialised before the program starts
        return obj

    def static_members(self):
        """Each described class's static data members: roots of their own, built-in types too."""
        for name in list(self.types):
            if name in self.statics_of or name.startswith("lambda"):
                continue
            self.statics_of.add(name)
            try:
                kind = gdb.lookup_type(self.gdb_names.get(name, name)).strip_typedefs()
            except gdb.error:
                continue
            for field in kind.fields():
                if field.is_base_class or bitpos(field) is not None or not field.name:
                    continue
                qualified = "%s::%s" % (kind.name, field.name)
                symbol = gdb.lookup_global_symbol(qualified) or gdb.lookup_static_symbol(qualified)
                if symbol is not None:
                    obj = self.static_region(symbol, readable(qualified))
                    if obj is not None and obj not in self.statics_found:
                        self.statics_found.append(obj)

    def find_statics(self):
        """The program's globals and static members, from the files of its own."""
        self.statics_found = []
        listing = gdb.execute("info variables -n", to_string=True)
        ours = False
        for line in listing.splitlines():
            if line.startswith("File "):
                ours = self.ours_path(line[5:-1])
                continue
            match = re.match(r"^\d+:\s+(.*);$", line)
            if not ours or not match:
                continue
            name = re.sub(r"(\[\d*\])+$", "", match.group(1)).split()[-1].lstrip("*&")
            symbol = gdb.lookup_global_symbol(name) or gdb.lookup_static_symbol(name)
            if symbol is None:
                try:
                    symbol = gdb.lookup_symbol(name)[0]
                except gdb.error:
                    symbol = None
            if symbol is not None:
                obj = self.static_region(symbol, readable(name))
                if obj is not None:
                    self.statics_found.append(obj)

    # -- values ----------------------------------------------------------------------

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
        roots = [r for r in dirty if r in self.quiet] + self.loud
        roots.sort(key=number)
        self.reading = [o for r in roots for o in self.all_parts(r)]
        self.reading.sort(key=number)

    def after_step(self):
        """Which quiet regions the next step reads whatever their bytes: those this step changed, those not yet
        alive or gone; a gone one is no longer watched."""
        self.unsettled = set()
        for oid in self.touched:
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

    def read_values(self):
        for obj in self.reading:
            if obj.state != "gone":
                self.withdraw(obj)
                obj.links = []  # a gone object's last links stay, as its entry does
        if self.reading:
            self.aimless -= {o for o in self.reading if o.parent is None}
        i = 0
        while i < len(self.reading):  # the objects a read makes are read too
            obj = self.reading[i]
            i += 1
            if self.by_id.get(obj.id) is not obj:
                continue  # a heap block's placeholder, now the object its type says
            # Every vtable pointer of an object is drawn on the whole object, not again on its parts.
            if obj.state in LIVE:
                if obj.parent is None:
                    self.virtual_bases(obj)
                    self.lay_out_virtual(obj)
                    obj.vptrs = self.read_vptrs(obj)
                obj.value = dict(BUILDING) if obj.state == "being built" and self.library(obj.kind) else self.value_of(obj)
            elif obj.state == "not yet built":
                obj.value = None if obj.parts or self.is_class(obj.kind) else dict(UNSET)
                if obj.parent is None:
                    obj.vptrs = self.unset_vptrs(obj)
                if obj.where == "stack" and obj.kind.code == gdb.TYPE_CODE_PTR and obj.before is None:
                    obj.before = self.read_word(obj.address)  # what its memory held before its declaration ran
            for target, _, _ in obj.links:
                self.links_into.setdefault(target.root().id, set()).add(obj)
        self.unbound()
        self.unfilled()

    def withdraw(self, obj):
        for target, _, _ in obj.links:
            holders = self.links_into.get(target.root().id)
            if holders is not None:
                holders.discard(obj)

    def is_class(self, kind):
        # A union is drawn by its members too, each at its start, whichever was written last.
        return kind.code in (gdb.TYPE_CODE_STRUCT, gdb.TYPE_CODE_UNION) and not self.library(kind)

    def value_of(self, obj):
        kind = obj.kind
        if obj.literal is not None:
            return {"text": obj.literal, "string": True}
        if kind.code == gdb.TYPE_CODE_ARRAY or (self.is_class(kind) and not self.array_like(kind)) or \
                (self.array_like(kind) and obj.parts):
            return None  # drawn by its parts
        if kind.code in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF):
            value = getattr(obj, "symbol_value", None)
            if value is None:
                value = self.at_address(obj) if obj.address else None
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
                return self.read(obj, self.at_address(obj.parent)[obj.bitfield], "")
            if kind.code == gdb.TYPE_CODE_STRUCT and self.library(kind):
                return self.sequence(obj)
            # What lies at its address has its own type, already stripped: not asked of gdb again.
            return self.read(obj, self.at_address(obj), "", kind=obj.kind)
        except gdb.MemoryError:
            return {"text": "cannot be read: it lies in memory the program does not own", "nowhere": True}
        except (gdb.error, UnicodeDecodeError, ValueError, OverflowError):
            return {"text": "cannot be read", "unread": True}

    def sequence(self, obj):
        """A library object's value. A sequence whose items are all elements of their own (a std::list of a
        class's objects, not of pointers) says nothing its own bytes and the heap's blocks do not: while neither
        changed, it is what it was, and its printer does not walk it again."""
        raw = self.read_bytes(obj.address, obj.size)
        key = (raw, self.heap.events, self.index_events)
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
        elif raw is not None and cached is not None and cached[0] == key:
            text = cached[3]
            if text is None:
                obj.links = list(cached[2])
                return cached[1]
            if (self.read_bytes(text[0], text[1]) if text[1] else b"") == text[2]:
                return dict(cached[1])
        obj.links = []
        self.text_read = None
        value = self.read(obj, self.at_address(obj), "", kind=obj.kind)
        items = value.get("items")
        # Only items that are the elements themselves: a unique_ptr item's target can change in its own bytes.
        whole = items and len(obj.links) == len(items) and all(how == "element" for _, how, _ in obj.links)
        obj.sequence = (key, value, list(obj.links), None, self.list_chain(obj, value)) if whole else None
        if value.get("string") and self.text_read is not None and not obj.links:
            # A string's text is its own bytes' and those of the characters they point at: while neither
            # changed, its printer is not asked again.
            address, size = self.text_read
            text = self.read_bytes(address, size) if size else b""
            if text is not None:
                obj.sequence = (key, value, [], (address, size, text), None)
        return value

    def list_chain(self, obj, value):
        """How a std::list's nodes link (its header's address, where a node's link to the next lies in it, where
        its element lies) and the addresses of the elements its printer gave, or None for any other object: read
        from its nodes' links, a list is not walked through its printer again at each step that allocates."""
        if not re.match(r"^std::(__cxx11::)?list<", obj.kind.name or "") or set(value) != {"items"}:
            return None
        try:
            header = self.at_address(obj)["_M_impl"]["_M_node"]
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
            target = self.resolve(address, kind)
            if target is None or target is obj:
                obj.links = []
                return None
            items.append(self.link(obj, address, kind, "element", "[%d]" % i))
        return {"items": items}

    def pointer_at(self, address):
        raw = self.read_bytes(address, 8)
        return int.from_bytes(raw, "little") if raw is not None else None  # x86-64's, as the recorder reads

    def scalar(self, obj):
        """A number's, character's or enumerator's text is its bytes': read again only once they change, as
        most of a step's values do not (the text stays a dict of its own at each step)."""
        try:
            raw = bytes(gdb.selected_inferior().read_memory(obj.address, obj.size))
        except gdb.error:
            raw = None  # unreadable: the slow way says how
        if raw is None or raw != obj.raw:
            try:
                obj.raw, obj.scalar = raw, self.read(obj, self.at_address(obj), "", kind=obj.kind)
            except gdb.MemoryError:
                obj.raw, obj.scalar = None, {"text": "cannot be read: it lies in memory the program does not own",
                                             "nowhere": True}
            except (gdb.error, UnicodeDecodeError, ValueError, OverflowError):
                obj.raw, obj.scalar = None, {"text": "cannot be read", "unread": True}
        return dict(obj.scalar)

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
                    self.resolve(address, target) is None:
                try:
                    text = value.string(length=self.strlen(value))
                except (gdb.error, UnicodeDecodeError):
                    return {"text": "points at memory the program does not own", "nowhere": True}
                if not self.read_only(address):
                    return {"text": text, "string": True}
                self.literal(address, text)
            return self.link(obj, address, target, "deref", label)
        if kind.code == gdb.TYPE_CODE_STRUCT and type_name(kind).startswith("std::function<"):
            held = self.function_target(value)
            if held is not None:
                return self.link(obj, held.address, held.kind, "deref", label)
        # Only a class has a printer: a scalar is read without looking for one.
        printer = gdb.default_visualizer(value) if kind.code == gdb.TYPE_CODE_STRUCT else None
        if printer is not None:
            return self.printed(obj, printer, kind, label, depth)
        if kind.code == gdb.TYPE_CODE_BOOL:
            return {"text": "true" if bool(value) else "false"}
        if kind.code == gdb.TYPE_CODE_CHAR or (kind.code == gdb.TYPE_CODE_INT and kind.sizeof == 1):
            return {"text": str(value)}
        if kind.code in (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_FLT, gdb.TYPE_CODE_ENUM):
            return {"text": str(value)}
        if kind.code == gdb.TYPE_CODE_STRUCT or kind.code == gdb.TYPE_CODE_ARRAY:
            # An element of a container or a library object's part: an object of its own where the model has it.
            target = self.resolve(int(value.address), kind)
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
        held = self.resolve(address)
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
        if key not in self.regions:
            kind = gdb.lookup_type("char").const().array(len(text.encode("utf-8")))
            obj = self.new_object(kind, address, "static", parts=False)
            self.known(key, obj)
            obj.name, obj.literal = literal_of(text), text
            obj.count = kind.sizeof
            obj.label = "const char[%d]" % obj.count
            self.set_state(obj, "alive")
        return self.regions[key]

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
        target = self.resolve(address, kind)
        if how == "ref" and address and (target is None or (target.state == "gone" and target.root().bound)):
            target = self.referent(address, kind)
        if target is None or target.root().state == "gone":
            root = obj.root()
            if root in self.quiet:
                self.aimless.add(root)
        if target is not None:
            obj.links.append((target, how, label))
            return {"ref": target.id}
        if getattr(obj, "before", None) == address and address:
            # Declared without a value: it still holds what that memory held before.
            return {"text": "not initialised: it holds whatever its memory held before", "unread": True}
        if self.read_word(address) is None:
            return {"text": "points at memory the program does not own", "nowhere": True}
        return {"text": "points at memory that holds none of the program's objects", "nowhere": True}

    def referent(self, address, kind):
        """A reference always refers to an object: where no region holds it, what lies there is one of its own,
        of its dynamic type (a temporary the reference keeps alive, the exception a handler catches)."""
        kind, label = self.dynamic(address, base(kind))
        stack = self.stack_range()
        if stack[0] <= address < stack[1]:
            where = "temporary"
        else:
            where = "heap" if self.heap.holding(address) is not None else "static"
        obj = self.new_object(kind, address, where)
        obj.bound, obj.line, obj.made_in = True, None, None
        if label != obj.type_name():
            obj.label = label  # a library class gdb has no layout of: its name, as its vtable says it
        self.set_state(obj, "alive")
        self.temporaries.append(obj)
        self.index.add(obj)
        self.regions_added = True
        self.index_events += 1
        if obj not in self.loud:
            self.loud.append(obj)  # read at every step, as a temporary is, wherever it lies
        return obj

    def dynamic(self, address, kind):
        """The class of the object at address, and its name, as its vtable pointer says where it has one: the
        library's classes too, which the program's debug information may only declare."""
        if kind.code != gdb.TYPE_CODE_STRUCT:
            return kind, type_name(kind)
        word = self.read_word(address)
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
        """A referent no live reference refers to any more is over: its full-expression or handler has ended."""
        for obj in self.temporaries:
            if obj.bound and obj.state != "gone" and not any(
                    holder.state in LIVE and any(how == "ref" and target.root() is obj for target, how, _ in holder.links)
                    for holder in self.links_into.get(obj.id, ())):
                self.set_state(obj, "gone")

    def printed(self, obj, printer, kind, label, depth):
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
                said = re.search(r"\((.*)\)", str(text or ""))
                if said:
                    result["owners"] = said.group(1)
            return result
        if isinstance(text, gdb.Value):
            return self.read(obj, text, label, depth + 1)
        if hint == "map":
            entries = []
            for i in range(0, len(children) - 1, 2):
                key = self.item(obj, children[i][1], label, depth)
                shown = key.get("text", str(i // 2)) if isinstance(key, dict) else str(i // 2)
                at = '["%s"]' % shown if key.get("string") else "[%s]" % shown
                entries.append([key, self.item(obj, children[i + 1][1], label + at, depth)])
            return {"entries": entries}
        if depth == 0 and isinstance(obj, Obj) and re.match(r"^std::(optional|variant)<", name):
            self.hold(obj, children[0][1] if children else None, "value()" if name.startswith("std::optional") else None)
        if children or hint == "array":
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

    def hold(self, whole, held, key):
        """What an optional or a variant holds now, an object of the program's: a part of it while it holds it
        (named as the learner reaches it, value() or get<Square>()); the one it held before is gone."""
        keep = None
        if isinstance(held, gdb.Value) and held.address is not None and self.our_type(base(held.type)):
            address, kind = int(held.address), base(held.type)
            if whole.address <= address < whole.address + whole.size:
                keep = next((p for p in whole.parts if p.address == address and same(p.kind, kind)), None)
                if keep is None:
                    keep = self.new_object(kind, address, "part", whole, "member",
                                           key or "get<%s>()" % type_name(kind))
                    self.set_state(keep, whole.state)
        for part in list(whole.parts):
            if part is not keep:
                self.set_state(part, "gone")
                whole.parts.remove(part)
                self.reading.append(part)

    def filled(self, children, size):
        """A vector's storage holds objects up to its size: the slots past it, which its capacity has, hold none."""
        first = children[0][1] if children else None
        if isinstance(first, gdb.Value) and first.address is not None:
            self.fills.append((int(first.address), size))

    def unfilled(self):
        """The slots past a vector's size are not yet built (their own constructors, where they have one, say so)."""
        for address, size in self.fills:
            block = self.heap.holding(address)
            region = block.region if block is not None else None
            if region is None or region.address != address or region.kind.code != gdb.TYPE_CODE_ARRAY or \
                    region.state not in LIVE:
                continue
            for part in region.parts[size:]:
                if not self.has_constructor(part.kind) and part.state in LIVE:
                    self.set_state(part, "not yet built")
                    part.value = None if part.parts or self.is_class(part.kind) else dict(UNSET)
                    self.wake(region)
        self.fills = []

    def wake(self, region):
        """A quiet region this step changed after its reading: its entry is written again all the same."""
        if region in self.quiet and region not in self.reading:
            self.reading.extend(self.all_parts(region))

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

    # -- vtable pointers --------------------------------------------------------------

    def vptr_fields(self, obj):
        """(part, offset) of every vtable pointer in obj: one per polymorphic base part that has its own."""
        found = []
        if obj.kind.code != gdb.TYPE_CODE_STRUCT or self.library(obj.kind):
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
                table = self.classes.vtable(self.read_word(address) or 0, self.vptr_part(obj, address))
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
        return [{"part": type_name(n.kind), "offset": a - obj.address, "vtable": None}
                for n, a in self.vptr_fields(obj)]

    def vptr_moved(self, frames):
        """Whether a vtable pointer of an object being built or destroyed changed since the step before: the
        compiler's own step. Only a constructor or destructor sets one."""
        for obj in self.busy:
            if obj.state in LIVE and self.vptr_fields(obj):
                now = [v["vtable"] for v in self.read_vptrs(obj)]
                if obj.entry is not None and now != [v["vtable"] for v in obj.entry.get("vptrs", [])]:
                    return True
        return False

    # -- the state -------------------------------------------------------------------------

    def drop_forgotten(self):
        """A returned call's locals and an ended temporary leave the state once nothing refers to them,
        so that the state holds what a step can show, not every call the run made; returns their ids."""
        fids = {fid for _, fid, _ in self.in_frames}
        if not fids:
            return []  # the program's end: what it had is drawn gone, not left out

        def droppable(obj):
            return obj.parent is None and obj.state == "gone" and (
                obj.where == "temporary" or (obj.where == "stack" and obj.frame not in fids))
        candidates = [r for r in self.loud if droppable(r)]
        if not candidates:
            return []
        kept, work = set(), []
        for region in candidates:
            if any(not droppable(holder.root()) for holder in self.links_into.get(region.id, ())):
                kept.add(region.id)
                work.extend(self.all_parts(region))
        while work:
            obj = work.pop()
            for target, _, _ in obj.links:
                root = target.root()
                if root.id not in kept and droppable(root):
                    kept.add(root.id)
                    work.extend(self.all_parts(root))
        dropped = [r for r in candidates if r.id not in kept]
        if not dropped:
            return []
        gone = {o.id for r in dropped for o in self.all_parts(r)}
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
            self.links_into.pop(oid, None)
            del self.by_id[oid]
        return sorted(gone, key=lambda oid: int(oid[1:]))

    def all_parts(self, obj):
        found = [obj]
        for part in obj.parts:
            found += self.all_parts(part)
        return found

    def snapshot(self, frames):
        """The state now, but the output: the stack's frames and every object seen so far."""
        if frames and not self.discovered:
            self.discover(frames)
        self.discovered = False
        if self.everything:
            self.reading = list(self.objects)
        self.read_values()
        # A heap block's placeholder that its type replaced this step is no longer the model's.
        self.reading = [o for o in self.reading if self.by_id.get(o.id) is o]
        self.objects_read += len(self.reading)
        kept_names(self.reading, self.names)
        reached = self.reaching.update(self.reading, self.names)
        dropped = self.drop_forgotten()
        if dropped:
            reached += self.reaching.update([], self.names, dropped)
        stack, table = [], {}
        for frame, fid, ids in self.in_frames:
            stack.insert(0, fid)
            table[fid] = self.frame(frame, fid, ids)
        touched = {}
        again = [self.by_id[oid] for oid in reached if oid in self.by_id]
        for obj in sorted(set(self.reading + again), key=number):
            if obj.state == "gone" and obj.entry is not None:
                if obj.entry["state"] != "gone":
                    obj.entry = dict(obj.entry, state="gone")
                    obj.entry.pop("as", None)
            else:
                entry = self.object(obj)
                if entry != obj.entry:
                    obj.entry = entry  # unchanged, it stays the very dict of the step before
                    if obj.where == "temporary":
                        obj.entries.append(entry)
            if self.entries.get(obj.id) is not obj.entry:
                touched.setdefault(obj.id, self.entries.get(obj.id))
                self.entries[obj.id] = obj.entry
        for oid in dropped:
            touched[oid] = self.entries.pop(oid, None)
        self.touched = touched
        self.after_step()
        return {"stack": stack, "frames": table, "objects": self.entries}

    def frame(self, frame, fid, ids):
        function = frame.function()
        this = None
        try:
            value = self.this_of(frame)
            target = self.resolve(int(value), base(value.type).target())
            this = target.id if target is not None else None
            if target is not None and target.label is None and type_name(target.kind) == "lambda":
                # A closure no variable names (the one a std::function holds) is named after its lambda, where
                # the code of its own members is.
                target.label = "lambda at %s:%d" % (self.path(function.symtab),
                                                    gdb.find_pc_line(int(function.value().address)).line)
                self.classes.describe(target.kind, name=target.label)
                self.wake(target.root())  # its entry says its type again
        except (ValueError, gdb.error):
            pass
        entry = {"function": self.function_name(frame), "at": self.at(frame), "this": this,
                 "compiler": self.compiler_written(frame), "locals": [o.id for o in ids]}
        # The frame's own names for objects two frames reach: its local a call builds its named return value in,
        # and those drawn in another frame (that call's local, a lambda's capture: its closure's member).
        names = {o.id: o.also[2] for o in ids if o.also is not None and o.frame == fid and o.name != o.also[2]}
        names.update(self.elsewhere.get(fid, {}))
        if names:
            entry["names"] = names
        return entry

    @staticmethod
    def this_of(frame):
        """The object a call runs on: a lambda's call runs on its closure, which g++ names __closure."""
        try:
            return frame.read_var("this")
        except ValueError:
            return frame.read_var("__closure")

    def object(self, obj):
        if obj.untyped:
            return {"name": obj.name or "a block on the heap", "type": None, "where": "heap", "state": obj.state,
                    "size": obj.size, "value": {"text": "%d bytes that nothing has yet said the type of" % obj.size,
                                                "unread": True}}
        kind = self.shown_type(obj)
        entry = {"name": self.names.get(obj.id) or self.unnamed(obj, kind), "type": kind, "where": obj.where,
                 "state": obj.state}
        if obj.where == "stack":
            entry["frame"] = obj.frame
            if obj.param:
                entry["param"] = True
        reached = self.reaching.of(obj)
        if reached is not None:
            entry.update(path=reached.text, by=reached.by)
            if reached.via is not None:
                entry["via"] = reached.via  # a local of that frame reaches it: two *node are told apart
        if obj.where == "temporary" and obj.line is not None:
            entry["line"] = obj.line
        if obj.parent is not None:
            entry.update(parent=obj.parent.id, role=obj.role, key=obj.key, whole=obj.root().id)
        if obj.parts:
            entry["parts"] = [p.id for p in obj.parts]
        if obj.count is not None:
            entry["count"] = obj.count
        if obj.as_ is not None and obj.state in ("being built", "being destroyed"):
            entry["as"] = obj.as_
        if obj.vptrs:
            entry["vptrs"] = obj.vptrs
            first = obj.vptrs[0]["vtable"]
            entry["dynamic"] = self.vtables[first]["class"] if first else None
        if obj.value is not None:
            entry["value"] = obj.value
        return entry

    def shown_type(self, obj):
        """Its type as the trace writes it: an array with its count, a closure after its lambda."""
        if obj.kind.code == gdb.TYPE_CODE_ARRAY and obj.label is None:
            return array_name(type_name(base(obj.kind.target())), obj.count)
        return obj.label or obj.type_name()

    def unnamed(self, obj, kind):
        if obj.where == "temporary":
            return "a temporary %s" % kind
        if obj.parent is not None:
            return "%s %s" % (article(kind), kind)
        return "%s %s on the %s" % (article(kind), kind, obj.where)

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


def call_key(frame):
    """What tells one call from another while it runs: its function and its caller's stack pointer."""
    older = frame.older()
    return frame.function().name, int(older.read_register("rsp")) if older is not None else 0


def is_virtual(field):
    """A virtual base has no fixed offset: gdb gives its field no bitpos."""
    return field.is_base_class and bitpos(field) is None


def same(a, b):
    a, b = base(a), base(b)  # asked for every part a pointer may point at: each stripped once
    return a.name == b.name if a.name or b.name else str(a) == str(b)


def short_function(function):
    return re.sub(r"\(.*$", "", readable(function.print_name))


def literal_of(text):
    """A string literal as the program writes it."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")
    return '"%s"' % escaped


def array_name(element, count):
    """An array's type as written: an array of int[4] is int[3][4], its own count first."""
    inner = re.match(r"^(.*?) ?((?:\[\d+\])*)$", element)
    return "%s[%d]%s" % (inner.group(1), count, inner.group(2))
