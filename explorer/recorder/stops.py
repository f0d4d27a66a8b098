"""A stop's frames: each fact of a frame asked of gdb once a stop, as every part of the recorder asks again."""
import gdb

UNASKED = object()
# (pc, innermost) -> the first address of the function a frame there runs, which the program's code fixes.
ENTRIES = {}


class Frame:
    """A gdb.Frame for the length of one stop, answering as it does; what it answers first is kept, since
    nothing of a stopped program changes until it runs on, and each asking costs gdb an unwinding."""

    __slots__ = ("frame", "innermost", "_pc", "_function", "_sal", "_older", "_entry", "_base", "_caller_sp", "said")

    def __init__(self, frame, innermost):
        self.frame, self.innermost = frame, innermost
        self._pc = self._function = self._sal = self._older = self._entry = self._base = self._caller_sp = UNASKED
        self.said = {}  # (what, argument) -> its answer, or the error it raised

    def place(self):
        """What fixes the frame's function and line: its pc, and whether it is the innermost frame (a caller's
        are looked up one byte before its pc, where the call is)."""
        return self.pc(), self.innermost

    def pc(self):
        if self._pc is UNASKED:
            self._pc = self.frame.pc()
        return self._pc

    def function(self):
        if self._function is UNASKED:
            self._function = self.frame.function()
        return self._function

    def find_sal(self):
        if self._sal is UNASKED:
            self._sal = self.frame.find_sal()
        return self._sal

    def entry(self):
        """The address of its function's first instruction."""
        if self._entry is UNASKED:
            place = self.place()
            if place not in ENTRIES:
                ENTRIES[place] = int(self.function().value().address)
            self._entry = ENTRIES[place]
        return self._entry

    def base(self):
        """Its frame's base, rbp."""
        if self._base is UNASKED:
            self._base = int(self.read_register("rbp"))
        return self._base

    def caller_sp(self):
        """Its caller's stack pointer, where the call returns to (0 for the outermost frame)."""
        if self._caller_sp is UNASKED:
            older = self.older()
            self._caller_sp = int(older.read_register("rsp")) if older is not None else 0
        return self._caller_sp

    def older(self):
        if self._older is UNASKED:
            older = self.frame.older()
            self._older = None if older is None else Frame(older, False)
        return self._older

    def read_register(self, register):
        return self.ask(self.frame.read_register, register)

    def read_var(self, name):
        return self.ask(self.frame.read_var, name)

    def value_of(self, symbol):
        """A symbol's value in this frame (gdb's own frame, which symbol.value takes)."""
        return self.ask(symbol.value, self.frame, symbol)

    def block(self):
        return self.ask(self.frame.block, None, "block")

    def name(self):
        return self.frame.name()

    def architecture(self):
        return self.frame.architecture()

    def ask(self, method, argument, key=None):
        key = (method.__name__, argument if key is None else key)
        said = self.said.get(key, UNASKED)
        if said is UNASKED:
            try:
                said = method(argument) if argument is not None else method()
            except (gdb.error, ValueError, RuntimeError) as error:
                said = Refused(error)
            self.said[key] = said
        if type(said) is Refused:
            raise said.error
        return said

    def __eq__(self, other):
        return isinstance(other, Frame) and self.frame == other.frame

    __hash__ = None


class Refused:
    """gdb's refusal, kept as its answers are: asked again, it refuses again."""

    __slots__ = ("error",)

    def __init__(self, error):
        self.error = error


def newest():
    """The innermost frame of the program where it stands stopped."""
    return Frame(gdb.newest_frame(), True)
