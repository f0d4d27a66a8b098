"""Events: what happens at a step beyond its line, a call, a return, a throw and its catch."""
import re

import gdb

from .classes import article, type_name
from .classes import readable


def frame_key(frame):
    """A call, as long as it runs: its function and its frame's base."""
    return int(frame.function().value().address), int(frame.read_register("rbp"))


class Events:
    """What the recorder keeps between a throw and its catch, and the values returns give, read through the
    model it is handed (its memory's reader, its classes)."""

    def __init__(self, model):
        self.model = model
        self.thrown = None  # the exception in flight: (type, what, at)
        self.caught = None  # the catch event that just stopped, not yet recorded
        self.thrown_from = []  # (frame key, function) of each frame of ours where the exception in flight was thrown
        self.returning = {}  # frame key -> the breakpoint where that call returns a value

    def returned_value(self, value, built=None):
        """A return value as the trace's values say it (a pointer as a link to what it points at); one that lives
        nowhere in the run's memory, or that the model cannot read, as gdb's finish prints it."""
        kind = value.type.strip_typedefs()
        if value.address is None and self.model.has_destructor(kind):
            # A class with a destructor is returned in its caller's storage: the object built there, where the
            # call's named local was that object, else no copy of its members.
            if built is not None:
                return {"ref": built.id}
            return {"text": "%s %s, built in its caller's storage" % (article(type_name(kind)), type_name(kind)),
                    "unread": True}
        if value.address is not None or not self.model.our_class(value.type):
            try:
                return self.model.read(Returning(), value, "")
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


def throw(events, trace, frames):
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
    model = events.model
    at = model.at(frames[0]) if frames else None
    events.thrown = (event["type"], what, at)
    events.thrown_from = [(frame_key(frame), model.function_name(frame)) for frame in frames]
    if frames:
        trace.record(frames, event)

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
        # std::terminate begins a catch of its own, from the library: not a catch of the program's, and the
        # exception stays the one the run ends with. Any other catch of the library's (an istream's, of what a
        # streambuf of the program's threw) ends it there: the program's lines run on as lines.
        caller = gdb.newest_frame().older()
        rec = self.events
        if caller is None or caller.function() is None or not rec.model.ours(caller):
            name = caller.name() if caller is not None else None
            if name and not TERMINATING.match(name):  # std::terminate's own helpers go without a name
                rec.thrown, rec.thrown_from = None, []
            return False
        event = {"kind": "catch", "line": caller.find_sal().line}
        if rec.thrown is not None:
            event["type"] = rec.thrown[0]
        here = set()
        frame = caller
        while frame is not None:
            if frame.function() is not None and rec.model.ours(frame):
                here.add(frame_key(frame))
            frame = frame.older()
        event["left"] = [function for key, function in rec.thrown_from if key not in here]
        for key, _ in rec.thrown_from:
            if key not in here:
                rec.unwound(key)
        rec.thrown, rec.thrown_from, rec.caught = None, [], event
        return True
