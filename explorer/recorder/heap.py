"""The heap's blocks, live or freed, by address, as the allocation functions' breakpoints (events.py) report them.

Needs no gdb."""
from .regions import Blocks


class Block:
    """A heap block the program allocated, from the allocation call's return to its free."""

    def __init__(self, seq, address, size, how):
        self.seq, self.address, self.size, self.how = seq, address, size, how
        self.freed = False
        self.ours = False  # allocated by the program's own code (a new expression), not the library's
        self.element = None  # what a library allocator said it allocates, as gdb names the type
        self.region = None  # the typed region once something says what it holds


class Heap:
    """Every heap block allocated and not yet freed, by address; freed ones are kept for dangling pointers."""

    def __init__(self):
        self.live, self.gone, self.count, self.fresh = {}, [], 0, []
        self.by_address = Blocks()
        self.events = 0  # blocks allocated and freed so far
        self.pending = {}  # (return address, stack pointer there) -> the call's (size, how, ours, element)

    def expect(self, pc, rsp, call):
        """An allocation call begins, to return to pc with the stack pointer at rsp: its (size, how, ours,
        element), where ours says the program's own code made it, drawn at once."""
        # operator new[] ends in a jump to operator new: the one call, returning once, new[]'s.
        self.pending.setdefault((pc, rsp), call)

    def returning(self, pc, rsp):
        """A call returns to pc with the stack pointer at rsp: the allocation's (size, how, ours, element) it
        was, once, or None."""
        return self.pending.pop((pc, rsp), None)

    def allocated(self, address, size, how, ours, element=None):
        if address and address not in self.live:
            self.count += 1
            self.live[address] = Block(self.count, address, size, how)
            self.live[address].ours, self.live[address].element = ours, element
            self.by_address.add(self.live[address])
            self.events += 1
            if ours:
                self.fresh.append(self.live[address])

    def freed(self, address):
        block = self.live.pop(address, None)
        if block is not None:
            block.freed = True
            self.by_address.remove(block)
            self.events += 1
            self.gone.append(block)

    def changes(self):
        """The blocks the program's own code allocated, and the blocks freed, since the last asking."""
        fresh, gone = self.fresh, self.gone
        self.fresh, self.gone = [], []
        return fresh, gone

    def holding(self, address):
        return self.by_address.holding(address)
