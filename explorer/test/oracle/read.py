"""gdb's own reading of a run at each stop a trace names: frames, variables, heap blocks, lifetimes.

   gdb -batch -nx -x read.py -ex 'python main("CONFIG.json")' PROGRAM

CONFIG holds `stops` (each checkable step's index and where each of the
program's own frames stands), `base` (the folder the trace's paths are
relative to), `statics` (the names of the statics the trace draws), `input`
and `out`, where the facts go, one JSON object a stop. Nothing here reads
the trace's objects: what it writes is what gdb reads.
"""
import json
import os
import re
import traceback

import gdb

MAX_ELEMENTS = 100
# What the compiler passes a constructor or destructor besides its parameters; this is the frame's own.
COMPILERS = ("__static_initialization_and_destruction", "_GLOBAL__sub_I", "__tcf_")
ARTIFICIAL = {"this"}  # and every name with __, which only the compiler writes
MAX_POINTEES = 2000
STACK_BYTES = 64 << 20  # below the stack's top, what a returned call left
ALLOCATORS = ("malloc", "calloc", "realloc")
# Frames that only pass an allocation on, between the program's code and malloc.
PASSERS = ("operator new", "malloc", "calloc", "realloc", "__gnu_cxx::", "std::allocator", "std::__new_allocator",
           "std::allocator_traits")


class Heap:
    """Every block malloc, calloc and realloc hand out, by their calls and frees as gdb sees them."""

    def __init__(self, own):
        self.own = own
        self.live = {}       # address -> {"size", "seq", "own"}
        self.pending = {}    # stack pointer at return -> (size, own, freed)
        self.returns = set()
        self.seq = 0
        self.watching = None
        self.lifetimes = None

    def entered(self, name):
        frame = gdb.newest_frame()
        rdi, rsi = int(gdb.parse_and_eval("$rdi")), int(gdb.parse_and_eval("$rsi"))
        size = {"malloc": rdi, "calloc": rdi * rsi, "realloc": rsi}[name]
        freed = rdi if name == "realloc" else None
        sp = int(gdb.parse_and_eval("$sp"))
        self.pending[sp + 8] = (size, self.called_by_own(frame), freed)
        return int(gdb.parse_and_eval("*(unsigned long *)$sp"))

    def called_by_own(self, frame):
        caller = frame.older()
        while caller is not None:
            name = caller.name() or ""
            if not any(name.startswith(p) for p in PASSERS):
                return self.own(caller)
            caller = caller.older()
        return False

    def returned(self):
        sp = int(gdb.parse_and_eval("$sp"))
        if sp not in self.pending:
            return
        size, own, freed = self.pending.pop(sp)
        address = int(gdb.parse_and_eval("$rax"))
        if freed:
            self.live.pop(freed, None)
        if address:
            self.seq += 1
            self.live[address] = {"size": size, "seq": self.seq, "own": own}

    def freed(self):
        block = self.live.pop(int(gdb.parse_and_eval("$rdi")), None)
        if block is not None and self.lifetimes is not None:
            address = int(gdb.parse_and_eval("$rdi"))
            self.lifetimes.forget(address, address + block["size"])


class _Entry(gdb.Breakpoint):
    def __init__(self, heap, name):
        super().__init__(name, internal=True)
        self.heap, self.alloc = heap, name

    def stop(self):
        where = self.heap.entered(self.alloc)
        if where in self.heap.returns:
            return False
        self.heap.new_return = where  # the driver sets a breakpoint there, which stop() may not
        return True


class _Return(gdb.Breakpoint):
    def __init__(self, heap, address):
        super().__init__(f"*{address}", internal=True)
        self.heap = heap
        heap.returns.add(address)

    def stop(self):
        self.heap.returned()
        return False


class _Free(gdb.Breakpoint):
    def __init__(self, heap):
        super().__init__("free", internal=True)
        self.heap = heap

    def stop(self):
        self.heap.freed()
        return False


class Lifetimes:
    """Each constructor's return and each destructor's entry on an object of the program's own classes."""

    def __init__(self):
        self.records = {}   # (address, class) -> [state, seq]
        self.seq = 0

    def set(self, address, cls, state):
        self.seq += 1
        self.records[(address, cls)] = [state, self.seq]

    def forget(self, low, high):
        """Storage given back (a freed block, the stack below its top) ends what lay in it, destructor or not."""
        for key in [k for k in self.records if low <= k[0] < high]:
            del self.records[key]


    def facts(self):
        return [{"address": a, "class": c, "state": s, "seq": q} for (a, c), (s, q) in self.records.items()]


class _Built(gdb.FinishBreakpoint):
    def __init__(self, frame, lifetimes, address, cls):
        super().__init__(frame, internal=True)
        self.lifetimes, self.address, self.cls = lifetimes, address, cls

    def stop(self):
        self.lifetimes.set(self.address, self.cls, "alive")
        return False

    def out_of_scope(self):
        self.lifetimes.set(self.address, self.cls, "threw")


def _split_qualified(name):
    """Foo<int>::~Foo(int) -> ['Foo<int>', '~Foo']: the name's components at template depth 0."""
    name = name.split("(")[0]
    parts, depth, start = [], 0, 0
    for i, c in enumerate(name):
        depth += c == "<"
        depth -= c == ">"
        if depth == 0 and name.startswith("::", i):
            parts.append(name[start:i])
            start = i + 2
    parts.append(name[start:])
    return [p for p in parts if p]


def special_member(function_name):
    """'ctor' or 'dtor' for a constructor's or destructor's name, else None."""
    parts = _split_qualified(function_name)
    if len(parts) < 2:
        return None
    owner, last = parts[-2].split("<")[0], parts[-1].split("<")[0]
    if last == owner:
        return "ctor"
    if last == "~" + owner:
        return "dtor"
    return None


def deleting(inner, outer):
    """Whether outer is a deleting destructor calling the complete one, inner, on its object: one call the
    learner wrote, though outer stands on its closing brace's line then."""
    if inner.name() != outer.name() or special_member(outer.name() or "") != "dtor":
        return False
    try:
        return int(inner.read_var("this")) == int(outer.read_var("this"))
    except (ValueError, gdb.error):
        return False


class Reached:
    """The furthest line each frame has stopped at in each of its blocks since it last entered that block:
    a declaration after it has not run, though gdb has the variable in scope for the whole block
    (cleanup code, which goes back to the declarations' lines, enters no block)."""

    def __init__(self):
        self.blocks = {}  # frame -> {block start: furthest line}

    @staticmethod
    def scopes(frame):
        block, found = frame.block(), []
        while block is not None:
            found.append(block)
            if block.function is not None:
                break
            block = block.superblock
        return found

    @staticmethod
    def ident(frame):
        return frame.name(), int(frame.read_register("rbp"))

    def update(self, frames):
        now = {}
        for frame in frames:
            before, line = self.blocks.get(self.ident(frame), {}), frame.find_sal().line
            now[self.ident(frame)] = {b.start: max(line, before.get(b.start, 0)) for b in self.scopes(frame)}
        self.blocks = now

    def line(self, frame, block):
        return self.blocks.get(self.ident(frame), {}).get(block.start, frame.find_sal().line)


class Reader:
    """Reads one stop: every frame's variables, the statics, and what their pointers reach in the heap."""

    def __init__(self, base, statics, heap, reached):
        self.base, self.statics, self.heap, self.reached = base, statics, heap, reached

    def value(self, value, name):
        fact = {"name": name}
        try:
            self._fill(fact, value)
        except (gdb.error, gdb.MemoryError, RuntimeError, ValueError, OverflowError, UnicodeDecodeError) as error:
            fact["error"] = str(error) or type(error).__name__  # memory not yet built holds anything
        return fact

    def base_part(self, value, field):
        """A base part's fact; where gdb cannot place it (a virtual base, before the vtable pointer that says
        where it lies is set), one that says so, not the whole object's failure."""
        name = str(field.type.strip_typedefs())
        try:
            return self.value(value.cast(field.type), name)
        except (gdb.error, gdb.MemoryError) as error:
            return {"name": name, "error": str(error) or type(error).__name__}

    def _fill(self, fact, value):
        kind = value.type
        plain = kind.strip_typedefs()
        fact["type"] = str(kind)
        fact["plain"] = str(plain)
        if plain.code == gdb.TYPE_CODE_ARRAY:  # gdb leaves an array's element typedef as it is
            fact["plain"] = f"{plain.target().strip_typedefs()} [{plain.range()[1] + 1}]"
        fact["size"] = plain.sizeof
        code = plain.code
        # gdb reads a reference as what it refers to: a reference has no address of its own to compare.
        if value.address is not None and code not in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF):
            fact["address"] = int(value.address)
        if code in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF):
            fact["kind"] = "reference"
            target = value.referenced_value()
            fact["target"] = int(target.address)
            fact["targetType"] = str(plain.target())
            fact["targetPlain"] = str(plain.target().strip_typedefs())
            fact["targetSize"] = plain.target().strip_typedefs().sizeof
            self.pointers.append((fact["target"], target))
        elif code == gdb.TYPE_CODE_PTR:
            fact["kind"] = "pointer"
            fact["target"] = int(value)
            pointee = plain.target()
            fact["targetType"] = str(pointee)
            fact["targetPlain"] = str(pointee.strip_typedefs())
            if pointee.strip_typedefs().code not in (gdb.TYPE_CODE_VOID, gdb.TYPE_CODE_FUNC):
                fact["targetSize"] = pointee.strip_typedefs().sizeof
                if fact["target"]:
                    self.pointers.append((fact["target"], value.dereference()))
        elif code in (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_FLT, gdb.TYPE_CODE_BOOL, gdb.TYPE_CODE_CHAR,
                      gdb.TYPE_CODE_ENUM):
            fact["kind"] = "scalar"
            fact["text"] = str(value)
        elif code == gdb.TYPE_CODE_ARRAY:
            fact["kind"] = "array"
            low, high = plain.range()
            fact["elements"] = [self.value(value[i], i) for i in range(low, min(high + 1, MAX_ELEMENTS))]
        elif code in (gdb.TYPE_CODE_STRUCT, gdb.TYPE_CODE_UNION):
            self._class(fact, value, plain)
        else:
            fact["kind"] = "other"

    def _class(self, fact, value, plain):
        name = plain.name or ""
        printer = gdb.default_visualizer(value) if name.startswith("std::") else None
        if printer is not None:
            fact["kind"] = "library"
            if "basic_string<char" in name:
                fact["kind"] = "string"
                length = int(value["_M_string_length"])
                if not 0 <= length < 1 << 24:
                    raise ValueError(f"a length of {length}")
                fact["text"] = value["_M_dataplus"]["_M_p"].string(length=length)
                # Where its characters are: in its own bytes, or a block of its own on the heap.
                fact["chars"] = int(value["_M_dataplus"]["_M_p"])
                fact["local"] = fact["chars"] == int(value["_M_local_buf"].address)
                return
            children = []
            if hasattr(printer, "children"):
                for i, (_, child) in enumerate(printer.children()):
                    if i >= MAX_ELEMENTS:
                        break
                    if isinstance(child, gdb.Value):
                        children.append(self.value(child, i))
                    else:  # a value the printer works out, as a std::vector<bool>'s bits
                        children.append({"name": i, "kind": "scalar", "text": str(child)})
            fact["children"] = children
            if re.match(r"^std::(__debug::)?vector<", name) and plain.template_argument(0).code != gdb.TYPE_CODE_BOOL:
                # Where its storage is and how much of it it uses, from its own three pointers.
                impl = value["_M_impl"]
                start, finish, end = (int(impl[f]) for f in ("_M_start", "_M_finish", "_M_end_of_storage"))
                element = plain.template_argument(0).strip_typedefs().sizeof
                fact["storage"] = start
                fact["size"], fact["capacity"] = (finish - start) // element, (end - start) // element
            if "unique_ptr<" in name or "shared_ptr<" in name or "weak_ptr<" in name:
                pointer = next((c for c in children if c.get("kind") == "pointer"), None)
                if pointer is not None:
                    fact["kind"] = "smart"
                    fact["target"] = pointer["target"]
                    fact["targetType"] = pointer["targetType"]
                    fact["targetSize"] = pointer.get("targetSize")
            if "shared_ptr<" in name or "weak_ptr<" in name:
                # Its counts, where its control block lies in a block not yet freed: else none is readable.
                block = value["_M_refcount"]["_M_pi"]
                fact["control"] = int(block)
                if fact["control"] and self.in_block(fact["control"]):
                    fact["counts"] = [int(block["_M_use_count"]), int(block["_M_weak_count"])]
            return
        fact["kind"] = "class"
        fact["bases"], fact["members"] = [], []
        for field in plain.fields():
            if field.is_base_class:
                fact["bases"].append(self.base_part(value, field))
            elif hasattr(field, "bitpos") and not field.artificial and field.name:
                fact["members"].append(self.value(value[field], field.name))

    def in_block(self, address):
        for start, block in self.heap.live.items():
            if start <= address < start + block["size"]:
                return True
        return False

    @staticmethod
    def first_piece(frame, sal):
        """Whether the frame stands at its line's first code, before any of that line has run."""
        function = frame.block()
        while function.function is None and function.superblock is not None:
            function = function.superblock
        pieces = [e.pc for e in sal.symtab.linetable().line(sal.line) or ()
                  if function.start <= e.pc < function.end]
        return bool(pieces) and frame.pc() == min(pieces)

    def stop(self, step, own_frames):
        self.pointers = []
        frames = []
        for frame in own_frames:
            sal = frame.find_sal()
            symbols = []
            for scope in reversed(Reached.scopes(frame)):  # outermost block first, as the trace lists them
                for symbol in scope:
                    if not (symbol.is_variable or symbol.is_argument) or symbol.addr_class == gdb.SYMBOL_LOC_STATIC \
                            or symbol.name in ARTIFICIAL or symbol.name.startswith("__"):
                        continue
                    value = symbol.value(frame)
                    if value.is_optimized_out:
                        continue  # gdb's own word that it has no location here: not in scope at this address
                    fact = self.value(value, symbol.name)
                    fact["declared"] = symbol.line
                    fact["reached"] = self.reached.line(frame, scope)
                    fact["param"] = symbol.is_argument
                    symbols.append(fact)
            this = None
            try:
                pointer = frame.read_var("this")
                this = int(pointer)
                self.pointers.append((this, pointer.dereference()))  # what a constructor builds on the heap
            except (ValueError, gdb.error):
                pass
            frames.append({"function": frame.name(), "line": sal.line, "this": this, "locals": symbols,
                           "first": self.first_piece(frame, sal)})
        statics = []
        for name in self.statics:
            try:
                statics.append(self.value(gdb.parse_and_eval(name), name))
            except gdb.error as error:
                statics.append({"name": name, "error": str(error)})
        pointees, seen = [], set()
        while self.pointers and len(pointees) < MAX_POINTEES:
            target, value = self.pointers.pop(0)
            key = (target, str(value.type.strip_typedefs()))
            if key in seen or not self.in_block(target):
                continue
            seen.add(key)
            pointees.append(self.value(value, None))
        heap = [{"address": a, **b} for a, b in sorted(self.heap.live.items())]
        return {"step": step, "frames": frames, "statics": statics, "pointees": pointees, "heap": heap}


def main(config_path):
    with open(config_path, encoding="utf-8") as file:
        config = json.load(file)
    try:
        _read(config)
    except Exception:  # noqa: BLE001  (whatever it is, the driver says it rather than a lost step)
        with open(config["out"], "a", encoding="utf-8") as out:
            out.write(json.dumps({"failed": traceback.format_exc()}) + "\n")


def _read(config):
    base = os.path.realpath(config["base"])
    program = gdb.objfiles()[0].filename

    def where(frame):
        sal = frame.find_sal()
        # The program's own code lies in its own file; a library's debug information may name relative paths.
        if sal.symtab is None or sal.symtab.objfile.filename != program:
            return None
        path = os.path.realpath(sal.symtab.fullname())
        return os.path.relpath(path, base) if path.startswith(base + os.sep) else None

    def own(frame):
        # The compiler's own functions that build and destroy statics carry the program's lines too.
        return where(frame) is not None and not (frame.name() or "").startswith(COMPILERS)

    for setting in ("pagination off", "confirm off", "breakpoint pending on", "print pretty off",
                    "width 0"):
        gdb.execute(f"set {setting}")
    gdb.execute("set auto-load safe-path /")
    heap = Heap(own)
    lifetimes = heap.lifetimes = Lifetimes()
    reached = Reached()
    reader = Reader(base, config["statics"], heap, reached)
    gdb.execute(f"starti < {config['input']} > /dev/null 2>/dev/null", to_string=True)
    # Once the program is loaded where it runs: a stop at every line of the program's own files that has code.
    called = {}
    for path in config["files"]:
        try:
            symtab = gdb.decode_line(os.path.join(base, path) + ":1")[1][0].symtab
        except (gdb.error, TypeError, IndexError):
            continue
        # Every piece of every line: a line is entered again in its middle (a loop's condition).
        # A function's first address is before its prologue, where its variables cannot be read yet.
        for pc in sorted({entry.pc for entry in symtab.linetable() if entry.line > 0}):
            block = gdb.block_for_pc(pc)
            while block is not None and block.function is None:
                block = block.superblock
            if block is None or block.start != pc:
                gdb.Breakpoint(f"*{pc}", internal=True)
                if block is not None and block.start not in called:
                    called[block.start] = pc  # its first stop is a call, though the line be the one before
    calls = set(called.values())
    # At the program's entry the C library is loaded, and no static of the program built yet.
    gdb.Breakpoint(f"*{int(gdb.parse_and_eval('&_start'))}", internal=True, temporary=True)
    gdb.execute("continue", to_string=True)
    heap.watching = [_Entry(heap, name) for name in ALLOCATORS] + [_Free(heap)]

    stops = config["stops"]
    wanted = 0
    out = open(config["out"], "a", encoding="utf-8")
    last = None
    building = set()  # constructor and destructor frames on the stack at the stop before
    while wanted < len(stops):
        heap.new_return = None
        try:
            gdb.execute("continue", to_string=True)
        except gdb.error:
            break
        if not gdb.selected_inferior().pid:
            break
        if heap.new_return is not None:
            _Return(heap, heap.new_return)
            continue
        frame = gdb.newest_frame()
        # A thunk jumps on to the function it adjusts this for, which is where the step is.
        if not own(frame) or "thunk to " in (frame.name() or ""):
            continue
        frames, caller = [], frame
        while caller is not None:
            if own(caller) and not (frames and deleting(frames[-1], caller)):
                frames.append(caller)
            caller = caller.older()
        key = [[where(f), f.find_sal().line] for f in frames]
        reached.update(frames)
        top = int(frame.read_register("sp"))
        lifetimes.forget(top - STACK_BYTES, top)
        # A constructor or destructor frame not on the stack at the stop before was entered since.
        now = set()
        for f in frames:
            kind = special_member(f.name() or "")
            if not kind:
                continue
            try:
                this = f.read_var("this")
                target = this.type.target().strip_typedefs()
                cls, address = str(target.unqualified()), int(this)
            except (ValueError, gdb.error):
                continue
            ident = (f.name(), int(f.read_register("sp")), address)
            now.add(ident)
            if ident in building:
                continue
            if kind == "ctor":
                lifetimes.set(address, cls, "being built")
                _Built(f, lifetimes, address, cls)
            else:
                lifetimes.set(address, cls, "destroyed")
        building = now
        called = frame.pc() in calls
        entering, last = key != last or called, key
        # A step that enters a call is found at a call's first stop, and only there.
        if entering and key == stops[wanted]["key"] and called == stops[wanted]["call"]:
            facts = reader.stop(stops[wanted]["step"], frames)
            facts["lifetimes"] = lifetimes.facts()
            out.write(json.dumps(facts) + "\n")
            out.flush()
            wanted += 1
    out.close()
    try:
        gdb.execute("kill", to_string=True)
    except gdb.error:
        pass
