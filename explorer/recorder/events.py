"""Events and the breakpoints that see them: a return's value, a throw and its catch, library calls on members, heap."""
import re

import gdb

from . import stops
from .classes import article, readable, type_name
from .scopes import call_key

# Where a heap block begins and ends: the allocation functions, by their symbols, and what each makes.
ALLOCATE = {"_Znwm": "new", "_Znam": "new[]", "_ZnwmRKSt9nothrow_t": "new", "_ZnamRKSt9nothrow_t": "new[]",
            "malloc": "malloc", "calloc": "malloc", "realloc": "malloc"}
FREE = ["_ZdlPv", "_ZdlPvm", "_ZdaPv", "_ZdaPvm", "free", "realloc"]
ALLOCATORS = re.compile(r"^(operator new|operator delete|malloc|calloc|realloc|free)\b")


def frame_key(frame):
    """A call, as long as it runs: its function and its frame's base."""
    return frame.entry(), frame.base()


class Events:
    """What the recorder keeps between a throw and its catch, and the values returns give, read through the
    memory model and the value reader it is handed."""

    def __init__(self, program, memory, values, scopes):
        self.program, self.memory, self.values, self.scopes = program, memory, values, scopes
        self.thrown = None  # the exception in flight: (type, what, at)
        self.caught = None  # the catch event that just stopped, not yet recorded
        self.returned = None  # the event of the return that just stopped, not yet recorded
        self.thrown_from = []  # (frame key, function) of each frame of ours where the exception in flight was thrown
        self.returning = {}  # frame key -> the breakpoint where that call returns a value
        self.valued = {}  # (pc, innermost) -> whether the function there returns a value (main's aside)

    def watch_return(self, frame):
        """Where a call of a function that returns a value begins, a breakpoint where it returns reads the value."""
        place = frame.place()
        if place not in self.valued:
            function = frame.function()
            kind = function.type.target() if function.type is not None else None
            self.valued[place] = function.name not in ("main", "main()") and kind is not None and \
                kind.strip_typedefs().code != gdb.TYPE_CODE_VOID
        if not self.valued[place] or frame.older() is None:
            return
        key = frame_key(frame)
        if key not in self.returning:
            self.returning[key] = Returned(frame, self, key)

    def throw(self, frames):
        """The program throws: which exception, from its type_info, and its what() where it is a std::exception.
        At __cxa_throw's first instruction the x86-64 calling convention has the exception in rdi and
        its type_info in rsi; the C++ ABI puts what() in the third slot of std::exception's vtable."""
        thrown, info = int(gdb.parse_and_eval("$rdi")), int(gdb.parse_and_eval("$rsi"))
        kind = re.sub(r"^typeinfo for (.+?)(@\S*)? in section.*$", r"\1",
                      gdb.execute("info symbol %d" % info, to_string=True).strip())
        what = None
        if derives_from_exception(info):
            try:
                function = int(gdb.parse_and_eval("*(unsigned long *)(*(unsigned long *)%d + 16)" % thrown))
                what = gdb.parse_and_eval("((const char *(*)(void *)) %d)((void *) %d)" % (function, thrown)).string()
            except gdb.error:
                pass
        event = {"kind": "throw", "type": readable(kind)}
        if what is not None:
            event["what"] = what
        at = self.program.at(frames[0]) if frames else None
        self.thrown = (event["type"], what, at)
        self.thrown_from = [(frame_key(frame), self.program.function_name(frame)) for frame in frames]
        return event

    def caught_by(self, caller):
        """Whether a catch that begins in caller's frame is the program's, a step: the exception in flight is
        caught, after the frames it left."""
        # std::terminate begins a catch of its own, from the library: not a catch of the program's, and the
        # exception stays the one the run ends with. Any other catch of the library's (an istream's, of what a
        # streambuf of the program's threw) ends it there: the program's lines run on as lines.
        if caller is None or caller.function() is None or not self.program.ours(caller):
            name = caller.name() if caller is not None else None
            if name and not TERMINATING.match(name):  # std::terminate's own helpers go without a name
                self.thrown, self.thrown_from = None, []
            return False
        event = {"kind": "catch", "line": caller.find_sal().line}
        if self.thrown is not None:
            event["type"] = self.thrown[0]
        here = set()
        frame = caller
        while frame is not None:
            if frame.function() is not None and self.program.ours(frame):
                here.add(frame_key(frame))
            frame = frame.older()
        event["left"] = [function for key, function in self.thrown_from if key not in here]
        for key, _ in self.thrown_from:
            if key not in here:
                self.unwound(key)
        self.thrown, self.thrown_from, self.caught = None, [], event
        return True

    def call_returned(self, key, function, call, value):
        """A call of the program's returns value (or None): the return step's event."""
        self.returning.pop(key, None)
        event = {"kind": "return", "function": function}
        if value is not None:
            event["value"] = self.returned_value(value, self.scopes.built_in_caller(call))
        self.returned = event

    def forget_return(self, key):
        """The call left by an exception: it returns nothing."""
        self.returning.pop(key, None)

    def take_returned(self):
        """The return event that stopped, once, or None."""
        event, self.returned = self.returned, None
        return event

    def take_caught(self):
        """The catch event that stopped, once, or None."""
        event, self.caught = self.caught, None
        return event

    def returned_value(self, value, built=None):
        """A return value as the trace's values say it (a pointer as a link to what it points at); one that lives
        nowhere in the run's memory, or that the model cannot read, as gdb's finish prints it."""
        kind = value.type.strip_typedefs()
        if value.address is None and self.memory.has_destructor(kind):
            # A class with a destructor is returned in its caller's storage: the object built there, where the
            # call's named local was that object, else no copy of its members.
            if built is not None:
                return {"ref": built.id}
            return {"text": "%s %s, built in its caller's storage" % (article(type_name(kind)), type_name(kind)),
                    "unread": True}
        if value.address is not None or not self.program.our_class(value.type):
            try:
                return self.values.read(Returning(), value, "")
            except (gdb.error, gdb.MemoryError, AttributeError, ValueError, UnicodeDecodeError, OverflowError):
                pass
        return {"text": readable(value.format_string())}

    def unwound(self, key):
        """A call the exception in flight unwound: it returns nothing, and its return breakpoint goes."""
        breakpoint = self.returning.pop(key, None)
        if breakpoint is not None and breakpoint.is_valid():
            breakpoint.delete()

    def thrown_keys(self):
        return {key for key, _ in self.thrown_from}


class Returning:
    """What the model's reader notes of a value it reads: a return value is nobody's, so its links are dropped."""

    def __init__(self):
        self.links = []

    def root(self):
        return self  # it lies in no region of the model's


def derives_from_exception(info):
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


# Where the library catches an exception only to end the program.
TERMINATING = re.compile(r"^(__cxa_throw|__cxa_rethrow|__cxa_call_terminate|std::terminate|__gxx_personality)")


class Caught(gdb.Breakpoint):
    """A catch block begins: the exception in flight is caught, after the frames it left."""

    def __init__(self, events):
        super().__init__("__cxa_begin_catch", internal=True)
        self.events = events

    def stop(self):
        return self.events.caught_by(stops.newest().older())


class Returned(gdb.FinishBreakpoint):
    """Where a call of the program's returns: the value, as gdb's finish reads it, is the return step's."""

    def __init__(self, frame, events, key):
        super().__init__(frame.frame, internal=True)
        self.silent = True
        self.events, self.key = events, key
        self.function = events.program.function_name(frame)
        self.call = call_key(frame)

    def stop(self):
        self.events.call_returned(self.key, self.function, self.call, self.return_value)
        return True

    def out_of_scope(self):
        self.events.forget_return(self.key)  # an exception unwound the call


class MemberCall(gdb.Breakpoint):
    """Stops where a constructor or destructor of a member's library type begins, on a member of ours."""

    def __init__(self, location, kind, lifetimes):
        super().__init__(location, internal=True)
        self.kind, self.lifetimes = kind, lifetimes

    def stop(self):
        try:
            address = int(gdb.selected_frame().read_var("this"))
        except (ValueError, gdb.error):
            address = int(gdb.parse_and_eval("$rdi"))  # this, in the x86-64 calling convention
        return self.lifetimes.member_hit(self.kind, address)


def call_site(frame):
    """At a function's first instruction: the address its call returns to, on top of the stack, and the
    stack pointer there once it has returned."""
    rsp = int(frame.read_register("rsp"))
    return int.from_bytes(bytes(gdb.selected_inferior().read_memory(rsp, 8)), "little"), rsp + 8


class Returns(gdb.Breakpoint):
    """Where calls of the allocation functions return to, one breakpoint a place, kept for every later call from
    there: a finish for each call would cost a library's thousands of allocations (a regex's) seconds."""

    def __init__(self, heap, pc):
        super().__init__("*%d" % pc, internal=True)
        self.silent = True
        self.heap, self.pc = heap, pc

    def stop(self):
        frame = gdb.newest_frame()
        call = self.heap.returning(self.pc, int(frame.read_register("rsp")))
        if call is not None:
            self.heap.allocated(int(frame.read_register("rax")), *call)
        return False


class Allocation(gdb.Breakpoint):
    """An allocation function begins: its size is in rdi (calloc: rdi times rsi; realloc: rsi)."""

    def __init__(self, calls, symbol, how):
        super().__init__(symbol, internal=True)
        self.calls, self.symbol, self.how = calls, symbol, how

    def stop(self):
        frame = gdb.newest_frame()
        pc, rsp = call_site(frame)
        caller, ours = self.calls.site(pc)
        if ALLOCATORS.match(caller):
            return False  # operator new's own malloc is the same block
        register = lambda name: int(frame.read_register(name))  # noqa: E731
        if self.symbol == "calloc":
            size = register("rdi") * register("rsi")
        elif self.symbol == "realloc":
            size = register("rsi")
        else:
            size = register("rdi")
        # A container's allocator says the type of what it allocates: its elements, or make_shared's
        # block that holds a count beside the object.
        said = re.search(r"new_allocator<(.+)>::allocate", caller)
        # (An exception out of it, std::bad_alloc, leaves its call waiting here for a return that never comes.)
        self.calls.expect(pc, rsp, (size, self.how, ours, said.group(1).strip() if said else None))
        return False


class Freeing(gdb.Breakpoint):
    """A free or delete begins: the block in rdi ends."""

    def __init__(self, calls, symbol):
        super().__init__(symbol, internal=True)
        self.calls = calls

    def stop(self):
        frame = gdb.newest_frame()
        if ALLOCATORS.match(self.calls.site(call_site(frame)[0])[0]):
            return False
        self.calls.heap.freed(int(frame.read_register("rdi")))
        return False


class HeapCalls:
    """The breakpoints on the allocation functions, which tell the heap each block made and freed, and where
    their calls return to."""

    def __init__(self, heap, ours):
        self.heap = heap
        self.ours = ours  # whether a path is the program's own: its new expressions' blocks are drawn at once
        self.sites = {}  # a return address -> (its function's name, whether that is the program's own)
        self.returns = {}  # a return address -> its Returns breakpoint
        for symbol, how in ALLOCATE.items():
            Allocation(self, symbol, how)
        for symbol in FREE:
            Freeing(self, symbol)

    def site(self, pc):
        """The function a call returns into, by name (with its parameters), and whether it is the program's."""
        if pc not in self.sites:
            said = gdb.execute("info symbol %d" % pc, to_string=True)
            name = re.split(r" \+ \d+ in section | in section ", said)[0] if " in section " in said else ""
            symtab = gdb.find_pc_line(pc - 1).symtab
            self.sites[pc] = (name, symtab is not None and self.ours(symtab.fullname()))
        return self.sites[pc]

    def expect(self, pc, rsp, call):
        if pc not in self.returns:
            self.returns[pc] = Returns(self.heap, pc)
        self.heap.expect(pc, rsp, call)
