"""The regions a step can reach: each frame's locals in scope, the statics, main's arguments; which calls run."""
import bisect
import itertools
import re

import gdb

from .classes import bitpos, readable, type_name
from .memory import base, same


class Scopes:
    """Which regions the frames, the statics and main's arguments hold, and which call each local is of."""

    def __init__(self, program, memory):
        self.program, self.memory = program, memory
        self.in_frames = []  # (frame, its id, its locals) of each frame in reach at this step, outermost first
        self.frame_ids = {}  # (function, caller's stack pointer) -> [frame id, lines run]
        self.frames_made = 0
        self.statics_found = None
        self.discovered = False
        self.statics_of = set()  # classes whose static members are found
        self.scopes = {}  # a block's first address -> its variables
        self.plans = {}  # (pc, innermost) -> the line there and its scopes' variables, as plan gives them
        self.coded = {}  # (file, line) -> whether the line has code
        self.function_lines = {}  # (file, a function's first address) -> the lines with code in it, in order
        self.built_in = {}  # a call's frame id -> the caller's variable it builds its named return value in
        self.arguments_found = False  # main's arguments, once main is seen
        self.elsewhere = {}  # frame id -> {id: its name there} of objects its code names that another frame draws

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
        for obj in list(self.memory.loud):  # a local is a loud region
            if obj.frame == fid and obj.parent is None and obj.where == "stack" and obj.state != "gone":
                if obj.param and caller is not None and self.memory.has_destructor(obj.kind) and obj.state == "alive":
                    obj.awaiting = obj.frame = caller  # its caller's now, which destroys it
                    continue
                if caller is not None and self.in_callers_storage(obj, key):
                    self.returned_temporary(obj, fid, caller)
                    continue
                self.memory.set_state(obj, "gone")

    def in_callers_storage(self, obj, key):
        """Whether a live local of the call with call_key key lies past the call's own stack, in its caller's:
        the object a class with a destructor is returned in, built in place."""
        return not obj.param and obj.address >= key[1] and obj.state == "alive" and \
            self.memory.has_destructor(obj.kind)

    def returned_temporary(self, obj, fid, caller):
        """A local that lies in its caller's stack is the object the call returned, built in place (a named
        return value no variable of the caller's holds): from the return on, the caller's temporary, made on
        the line that made the call, where a by-value parameter or a reference may take it up."""
        owner = next((k for k in self.frame_ids.values() if k[0] == caller), None)
        key = next((k for k, o in self.memory.frame_regions.get(fid, {}).items() if o is obj), None)
        if owner is None or key is None:
            self.memory.set_state(obj, "gone")
            return
        self.memory.forget(key)
        obj.where, obj.frame, obj.name, obj.param = "temporary", None, None, False
        obj.made_in, obj.line = caller, owner[2].find_sal().line
        self.memory.add_temporary(obj)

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
        self.memory.follow_heap()
        calls = {known[0]: known for known in self.frame_ids.values()}
        for obj in self.memory.loud:
            # A by-value parameter whose caller has returned without a destructor step for it is gone all the same.
            if obj.awaiting and obj.state == "alive" and obj.awaiting not in calls:
                self.memory.set_state(obj, "gone")
        for obj in self.memory.temporaries:
            if obj.bound and obj.made_in is None and obj.where == "temporary":
                self.made_by(obj)
            owner = calls.get(obj.made_in)
            if obj.state in ("alive", "not yet built") and not obj.started and not obj.bound and \
                    (owner is None or owner[2].find_sal().line != obj.line):
                self.memory.set_state(obj, "gone")  # its full-expression is over

    def made_by(self, obj):
        """A temporary a reference found is of the frame whose stack it lies in, made on that frame's line."""
        for frame, fid, _ in self.in_frames:  # the outermost first: the first whose stack is below it holds it
            try:
                below = int(frame.read_register("sp")) <= obj.address
            except gdb.error:
                continue
            if below:
                obj.made_in, obj.line = fid, frame.find_sal().line
                return

    def reached(self, frames):
        """(frame, its id, its locals) of each frame in reach, outermost first: found unless this step found them
        already, and found again at the next."""
        if frames and not self.discovered:
            self.discover(frames)
        self.discovered = False
        return self.in_frames

    def ended(self):
        """Past main no frame is in reach."""
        self.in_frames = []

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
        obj = self.memory.region(("arguments",), base(kind.target()).array(argc), int(argv), "static")
        obj.name = "the program's arguments"
        self.memory.set_state(obj, "alive")

    def scope_symbols(self, scope):
        """A block's variables and parameters, each with its type (None for a static local), once per block."""
        start = scope.start
        if start not in self.scopes:
            found = []
            for symbol in scope:
                if not (symbol.is_variable or symbol.is_argument) or symbol.name == "this" or \
                        symbol.name.startswith("__") or symbol.addr_class == gdb.SYMBOL_LOC_OPTIMIZED_OUT:
                    continue  # the last: a constructor's debug information lists its locals again, with no place
                if symbol.addr_class == gdb.SYMBOL_LOC_STATIC:
                    found.append((symbol, None, False))
                    continue
                kind = base(symbol.type)
                found.append((symbol, kind, kind.code in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF)))
            self.scopes[start] = found
        return self.scopes[start]

    def keys_of(self, frames):
        return {call_key(frame) for frame in frames}

    def plan(self, frame):
        """The frame's line and the scopes it is in, the function's own first, each with the line its block
        opens on (None for the function's) and its variables: what a place's blocks say never changes."""
        place = frame.place()
        if place not in self.plans:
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
            planned = []
            for scope in reversed(scopes):
                opens = gdb.find_pc_line(scope.start).line if scope.function is None else None
                variables = [Variable(symbol, kind, reference, self, scopes[-1])
                             for symbol, kind, reference in self.scope_symbols(scope)]
                bound = self.bound_names(scope)
                for variable in variables:
                    variable.binds = variable.name in bound and not variable.argument
                planned.append((opens, variables))
            self.plans[place] = (frame.find_sal().line, planned)
        return self.plans[place]

    def bound_names(self, scope):
        """The variables of a scope whose place is read from memory: a structured binding's names, which lie
        wherever the hidden reference it declares refers to (a by-value parameter's, too, which is not one)."""
        said = gdb.execute("info scope *%d" % scope.start, to_string=True)
        return {m.group(1) for m in re.finditer(r"^Symbol (\S+) is (.*?)(?=^Symbol |\Z)", said, re.M | re.S)
                if "DW_OP_deref" in m.group(2)}

    def locals(self, frame, fid, lines, calling):
        """The frame's locals in scope, parameters first, each a region (a static local in static memory)."""
        line, scopes = self.plan(frame)
        ran = len(lines) - 1 if lines and lines[-1] == line else len(lines)  # the lines run before this one
        ids, in_scope = [], set()
        function = frame.function()
        self.elsewhere[fid] = {}
        for opens, variables in scopes:
            for variable in variables:
                symbol, kind, reference = variable.symbol, variable.kind, variable.reference
                part = self.capture(frame, symbol) if variable.capture else None
                if part is not None:
                    self.elsewhere[fid][part.id] = variable.name  # drawn with its closure, not again here
                    continue
                if kind is None:
                    obj = self.static_region(symbol, "%s::%s" % (short_function(function), variable.name))
                    if obj is not None:
                        ids.append(obj)
                    continue
                key = ("local", fid, variable.name, variable.line)
                obj = self.memory.regions.get(key)
                value = None
                if variable.binds:
                    # A structured binding names a part of the object its hidden reference is bound to, once
                    # that declaration has run: that part, under a name of this frame's, not an object again.
                    named = self.binding(frame, symbol, kind)
                    if named is not None:
                        before = self.memory.regions.get(key)
                        if before is not None:
                            # What it was drawn as before its declaration ran, no frame's: it leaves the state.
                            self.memory.forget(key)
                            self.memory.set_state(before, "gone")
                            before.frame = None
                        self.elsewhere[fid][named.id] = variable.name
                        continue
                    obj = None  # its place is read again at each step until it names one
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
                if obj is None and variable.argument and not reference:
                    obj = self.adopt_temporary(address, kind, key, symbol, function)
                if obj is not None and obj.left:
                    # Its block entered again (a loop's body): the same variable, built anew.
                    self.reborn(obj)
                    obj.born = ran
                if obj is None and not reference and not variable.argument:
                    obj = self.returned_into(key, kind, address, fid)
                if obj is None:
                    obj = self.memory.region(key, kind, address, "stack")
                    obj.born = ran
                if obj.frame not in (None, fid) and obj.also is not None and obj.also[0] == fid:
                    # The caller's variable the call builds its named return value in: one object, two names.
                    obj.also = (fid, obj.also[1], obj.also[2], variable.name)
                    obj.name = "%s, %s's %s" % (variable.name, obj.also[1], obj.also[2])
                    self.elsewhere[fid][obj.id] = variable.name  # drawn in its caller's frame, where it lies
                    continue
                obj.name, obj.frame = variable.name, fid
                if variable.lambda_type and obj.label is None:
                    # A closure's type has no name: it is the lambda written where the variable is.
                    obj.label = "lambda at %s:%d" % (self.program.path(symbol.symtab), variable.line)
                    self.memory.classes.describe(kind, name=obj.label)
                obj.param = variable.argument
                obj.symbol_value = value if reference else None
                # Declared once its block, since it was entered, has run its line (or, where its line has no
                # code, one past it): a line jumped over (an early return) declares nothing, the line running
                # now has not yet finished, and a loop's next pass has not yet run it again.
                # A loop's own variable is set before the calls its line makes.
                declared = variable.argument or variable.ran(lines, obj, ran) or \
                    (calling and variable.line == line and opens == line)
                obj.declared = declared  # alive once declared, unless a constructor says otherwise
                ids.append(obj)
        for key, obj in self.memory.frame_regions.get(fid, {}).items():
            if key not in in_scope:
                if obj.state != "gone":
                    self.memory.set_state(obj, "gone")  # its block is left
                obj.left = True
        if not lines or lines[-1] != line:
            lines.append(line)
        return ids

    def binding(self, frame, symbol, kind):
        """The live object of kind a structured binding's place is, or None."""
        try:
            address = frame.value_of(symbol).address
        except gdb.error:
            return None
        target = self.memory.resolve(int(address), kind) if address is not None else None
        if target is None or target.address != int(address) or not same(target.kind, kind) or \
                target.state == "gone" or target.parent is None:
            return None
        return target

    def returned_into(self, key, kind, address, fid):
        """A local at the address of a live variable of a caller, of its very type, is that variable: the
        object the call returns, built in place (the caller's storage is where the local lives)."""
        for other in self.memory.index.holding(address):
            if other.address == address and other.parent is None and other.where == "stack" and \
                    other.frame not in (None, fid) and other.state != "gone" and same(other.kind, kind):
                caller = next((k for k in self.frame_ids.values() if k[0] == other.frame), None)
                if caller is None:
                    return None
                self.memory.alias(key, other, fid)
                other.also = (fid, self.readable_function(caller[2].function()), other.name, None)
                self.built_in[fid] = other
                return other
        return None

    def capture(self, frame, symbol):
        """A lambda's capture, which its call's scope lists (at line 0): the member of the closure it runs on."""
        try:
            closure = frame.read_var("__closure")
            whole = self.memory.resolve(int(closure), base(closure.type).target())
        except (ValueError, gdb.error):
            return None
        if whole is None or type_name(whole.kind) != "lambda":
            return None
        return next((p for p in whole.parts if p.role == "member" and p.key == symbol.name), None)

    def built_in_caller(self, key):
        """The caller's variable the call with call_key key built its named return value in, if it did."""
        known = self.frame_ids.get(key)
        if known is None:
            return None
        if known[0] in self.built_in:
            return self.built_in[known[0]]
        return next((o for o in self.memory.frame_regions.get(known[0], {}).values()
                     if o.parent is None and o.where == "stack" and self.in_callers_storage(o, key)), None)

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
        for obj in self.memory.temporaries:
            if obj.address == address and same(obj.kind, kind) and obj.state != "gone":
                obj.where, obj.line = "stack", None
                self.memory.adopt(obj, key)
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

    def call_id(self, frame):
        """The id of the call frame is, where the step has seen it."""
        known = self.frame_ids.get(call_key(frame))
        return known[0] if known else None

    def static_region(self, symbol, name):
        try:
            value = symbol.value()
            address = int(value.address)
        except (gdb.error, TypeError):
            return None
        obj = self.memory.region(("static", name), value.type, address, "static")
        obj.name = name
        if not obj.started and obj.state == "not yet built" and not self.memory.has_constructor(obj.kind):
            self.memory.set_state(obj, "alive")  # constant-initialised before the program starts
        return obj

    def static_members(self):
        """Each described class's static data members: roots of their own, built-in types too."""
        for name in list(self.memory.types):
            if name in self.statics_of or name.startswith("lambda"):
                continue
            self.statics_of.add(name)
            try:
                kind = gdb.lookup_type(self.memory.gdb_names.get(name, name)).strip_typedefs()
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
                ours = self.program.ours_path(line[5:-1])
                continue
            match = re.match(r"^\d+:\s+(.*);$", line)
            if not ours or not match:
                continue
            name = declared_name(match.group(1))
            if name is None:
                continue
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


class Variable:
    """A variable of a scope, with what its symbol says asked of gdb once: its name, line, whether it is a
    parameter or a lambda's capture, and the line that builds it."""

    def __init__(self, symbol, kind, reference, scopes, function):
        self.symbol, self.kind, self.reference = symbol, kind, reference
        self.name, self.line, self.argument = symbol.name, symbol.line, bool(symbol.is_argument)
        self.capture = self.line == 0 and not self.argument  # a lambda's capture, which its scope lists at line 0
        self.lambda_type = kind is not None and type_name(kind) == "lambda"
        self.has_code = kind is not None and scopes.has_code(symbol)
        self.built_on = scopes.built_on(symbol, function) if self.has_code else self.line
        self.binds = False  # a structured binding's name, through the reference its declaration sets

    def ran(self, lines, obj, ran):
        """Whether the lines its frame ran since its block was entered (lines[obj.born:ran]) include the one that
        builds it, or, where its own line has no code, one past it; once so, so until its block is entered again."""
        if obj.ran_from == obj.born:
            return True
        if self.has_code:
            found = self.built_on in itertools.islice(lines, obj.born, ran)
        else:
            found = any(line >= self.line for line in itertools.islice(lines, obj.born, ran))
        if found:
            obj.ran_from = obj.born
        return found


# A variable's name as gdb's listing qualifies it: gdb 13 aborts on a lookup of a name that is not one.
QUALIFIED = re.compile(r"(?:(?:\(anonymous namespace\)|[A-Za-z_]\w*(?:<.*>)?)::)*[A-Za-z_]\w*")


def declared_name(declaration):
    """The name a declaration of gdb's `info variables` declares, without its array bounds, or None where gdb
    could not look it up. The name is what follows the last space outside brackets, as one may hold spaces:
    (anonymous namespace)::names, Pair<int, int>::count; a function pointer's is in its own: void (*hook)(int)."""
    text = re.sub(r"(\[\d*\])+$", "", declaration)
    depth, start = 0, 0
    for i in range(len(text) - 1, -1, -1):
        if text[i] in ")>":
            depth += 1
        elif text[i] in "(<":
            depth -= 1
        elif text[i] in " *&" and depth == 0:
            start = i + 1
            break
    name = text[start:]
    pointer = re.fullmatch(r"\(\*+(.+?)\)\(.*\)", name)
    name = pointer.group(1) if pointer else name
    return name if QUALIFIED.fullmatch(name) else None


def call_key(frame):
    """What tells one call from another while it runs: its function and its caller's stack pointer."""
    return frame.function().name, frame.caller_sp()


def short_function(function):
    return re.sub(r"\(.*$", "", readable(function.print_name))
