"""Regions: which known regions hold an address, through an index by address, and which part a typed address is.

Needs no gdb: a region is anything with an address and a size (and, to find its parts, an id, a state, a type and
parts)."""
import bisect

SLOT = 256  # bytes of memory a slot of the index covers: a few small objects
LARGE = 64 * SLOT  # a region this large is kept apart, not in every slot it covers


class Index:
    """The regions of the run by the slots of memory they cover, so that a lookup reads only the few in its
    slot (and the few large regions)."""

    def __init__(self):
        self.slots = {}  # slot number -> regions that cover some of it, in the order added
        self.large = []

    def add(self, region):
        if region.size >= LARGE:
            self.large.append(region)
        for slot in self.span(region):
            self.slots.setdefault(slot, []).append(region)

    def remove(self, region):
        if region in self.large:
            self.large.remove(region)
        for slot in self.span(region):
            found = self.slots.get(slot)
            if found is not None and region in found:
                found.remove(region)
                if not found:
                    del self.slots[slot]

    def holding(self, address):
        """The regions whose bytes include address, in the order added (the large ones last)."""
        near = self.slots.get(address // SLOT, [])
        return [r for r in (near + self.large if self.large else near) if r.address <= address < r.address + r.size]

    @staticmethod
    def span(region):
        if not region.size or region.size >= LARGE:
            return range(0)
        return range(region.address // SLOT, (region.address + region.size - 1) // SLOT + 1)


def found_region(regions):
    """Of the regions whose bytes hold an address, the one a lookup finds: a live one over a gone one at the
    same place (its memory reused), and of gone ones the one made last (ids o1, o2, ... in the order made);
    None where none has bytes."""
    best = None
    for region in regions:
        if region.size:
            if best is None or (best.state == "gone" and region.state != "gone") or \
                    (best.state == region.state == "gone" and int(region.id[1:]) > int(best.id[1:])):
                best = region
    return best


def innermost(region, address, kind, same, element=None):
    """The deepest part of region that holds address, or the deepest of kind that starts there; same(a, b)
    tells whether two types are one, and element(node, address), where given, makes the part of a node no
    part of which holds address (an element past an array's first ones), or gives None."""
    match, node, deepest = None, region, region
    while node is not None:
        if kind is not None and node.address == address and same(node.kind, kind):
            match = node
        deepest = node
        inside = [p for p in node.parts if p.size and p.address <= address < p.address + p.size]
        if not inside and element is not None:
            inside = [p for p in [element(node, address)] if p is not None]
        # An empty base shares its place with the first member: the pointer's type chooses between
        # them, and else the smallest part that holds it.
        typed = [p for p in inside if kind is not None and holds(p, address, kind, same)]
        node = min(typed or inside, key=lambda p: p.size) if inside else None
    return match or deepest


def holds(obj, address, kind, same):
    """Whether obj or one of its parts is an object of kind that starts at address."""
    if obj.address == address and same(obj.kind, kind):
        return True
    return any(p.address <= address < p.address + p.size and holds(p, address, kind, same) for p in obj.parts)


class Blocks:
    """Heap blocks that do not overlap, by address: the one that holds an address, by bisection."""

    def __init__(self):
        self.starts, self.blocks = [], []

    def add(self, block):
        i = bisect.bisect_left(self.starts, block.address)
        self.starts.insert(i, block.address)
        self.blocks.insert(i, block)

    def remove(self, block):
        i = bisect.bisect_left(self.starts, block.address)
        if i < len(self.blocks) and self.blocks[i] is block:
            del self.starts[i], self.blocks[i]

    def holding(self, address):
        i = bisect.bisect_right(self.starts, address) - 1
        if i >= 0:
            block = self.blocks[i]
            if address < block.address + max(block.size, 1):
                return block
        return None


def overlapping(index, start, end):
    """The regions of index whose bytes meet [start, end)."""
    found = []
    for slot in range(start // SLOT, (end - 1) // SLOT + 1):
        for region in index.slots.get(slot, ()):
            if region.address < end and start < region.address + region.size and region not in found:
                found.append(region)
    return found + [r for r in index.large if r.address < end and start < r.address + r.size and r not in found]


GRAIN = 16  # the bytes a change is narrowed down to


class Image:
    """The bytes of the memory some regions lie in, as read at the step before, so that a step reads each page
    of them once and finds which bytes changed without reading each region: read(address, size) gives bytes,
    or None where the memory cannot be read."""

    PAGE = 4096

    def __init__(self, read):
        self.read = read
        self.watched = {}  # page -> {region: (start, end)} of the regions watched there
        self.seen = {}  # page -> (start, bytes) as read at the step before

    def watch(self, region):
        for page, start, end in self.pieces(region):
            self.watched.setdefault(page, {})[region] = (start, end)

    def unwatch(self, region):
        for page, _, _ in self.pieces(region):
            here = self.watched.get(page)
            if here is not None:
                here.pop(region, None)
                if not here:
                    del self.watched[page]
                    self.seen.pop(page, None)

    def pieces(self, region):
        end = region.address + region.size
        page = region.address // self.PAGE
        while page * self.PAGE < end:
            yield page, max(region.address, page * self.PAGE), min(end, (page + 1) * self.PAGE)
            page += 1

    def changes(self):
        """The ranges [start, end) of watched memory whose bytes differ from the step before's (all of a page
        not read before)."""
        found = []
        for page, here in self.watched.items():
            low = min(s for s, _ in here.values())
            high = max(e for _, e in here.values())
            now = self.read(low, high - low)
            before = self.seen.get(page)
            self.seen[page] = (low, now)
            if before is None or before[1] is None or now is None:
                found.append((low, high))
                continue
            old_low, old = before
            # Where both reads cover the same bytes, only those that differ; the rest is new to the image.
            start, end = max(low, old_low), min(high, old_low + len(old))
            if start >= end:
                found.append((low, high))
                continue
            if low < start:
                found.append((low, start))
            if end < high:
                found.append((end, high))
            differing(old[start - old_low:end - old_low], now[start - low:end - low], start, found)
        return found


def differing(old, new, start, found):
    """The ranges where two reads of the same bytes differ, narrowed down by halves to GRAIN bytes."""
    if old == new:
        return
    if len(new) <= GRAIN:
        found.append((start, start + len(new)))
        return
    half = len(new) // 2
    differing(old[:half], new[:half], start, found)
    differing(old[half:], new[half:], start + half, found)
