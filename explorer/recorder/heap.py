"""The heap as the allocation functions make and free it: their breakpoints, each block live or freed, by address."""
import re

import gdb

from .regions import Blocks

# Where a heap block begins and ends: the allocation functions, by their symbols, and what each makes.
ALLOCATE = {"_Znwm": "new", "_Znam": "new[]", "_ZnwmRKSt9nothrow_t": "new", "_ZnamRKSt9nothrow_t": "new[]",
            "malloc": "malloc", "calloc": "malloc", "realloc": "malloc"}
FREE = ["_ZdlPv", "_ZdlPvm", "_ZdaPv", "_ZdaPvm", "free", "realloc"]
ALLOCATORS = re.compile(r"^(operator new|operator delete|malloc|calloc|realloc|free)\b")

class Block:
    """A heap block the program allocated, from the allocation call's return to its free."""

    def __init__(self, seq, address, size, how):
        self.seq, self.address, self.size, self.how = seq, address, size, how
        self.freed = False
        self.ours = False  # allocated by the program's own code (a new expression), not the library's
        self.element = None  # what a library allocator said it allocates, as gdb names the type
        self.region = None  # the typed region once something says what it holds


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
        call = self.heap.pending.pop((self.pc, int(gdb.newest_frame().read_register("rsp"))), None)
        if call is not None:
            self.heap.allocated(int(gdb.newest_frame().read_register("rax")), *call)
        return False


class Allocation(gdb.Breakpoint):
    """An allocation function begins: its size is in rdi (calloc: rdi times rsi; realloc: rsi)."""

    def __init__(self, heap, symbol, how):
        super().__init__(symbol, internal=True)
        self.heap, self.symbol, self.how = heap, symbol, how

    def stop(self):
        frame = gdb.newest_frame()
        pc, rsp = call_site(frame)
        caller, ours = self.heap.site(pc)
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
        self.heap.expect(pc, rsp, (size, self.how, ours, said.group(1).strip() if said else None))
        return False


class Freeing(gdb.Breakpoint):
    """A free or delete begins: the block in rdi ends."""

    def __init__(self, heap, symbol):
        super().__init__(symbol, internal=True)
        self.heap = heap

    def stop(self):
        frame = gdb.newest_frame()
        if ALLOCATORS.match(self.heap.site(call_site(frame)[0])[0]):
            return False
        self.heap.freed(int(frame.read_register("rdi")))
        return False


class Heap:
    """Every heap block allocated and not yet freed, by address; freed ones are kept for dangling pointers."""

    def __init__(self, ours):
        self.ours = ours  # whether a path is the program's own: its new expressions' blocks are drawn at once
        self.live, self.gone, self.count, self.fresh = {}, [], 0, []
        self.by_address = Blocks()
        self.events = 0  # blocks allocated and freed so far
        self.sites = {}  # a return address -> (its function's name, whether that is the program's own)
        self.returns = {}  # a return address -> its Returns breakpoint
        self.pending = {}  # (return address, stack pointer there) -> the call's (size, how, ours, element)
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
            self.returns[pc] = Returns(self, pc)
        # operator new[] ends in a jump to operator new: the one call, returning once, new[]'s.
        self.pending.setdefault((pc, rsp), call)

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
