"""Events: what happens at a step beyond its line, a call, a return, a throw and its catch."""
import re

import gdb

from .memory import readable


def throw(rec, frames):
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
    at = rec.at(frames[0]) if frames else None
    rec.thrown = (event["type"], what, at)
    if frames:
        rec.record(frames, event)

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

