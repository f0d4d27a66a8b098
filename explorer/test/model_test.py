"""The recorder's parts that need no gdb, on small hand-made objects: kept names and paths over a graph, what
holds an address and which part of it a typed pointer reaches, which bytes changed, and the trace's changes.
    python3 explorer/test/model_test.py"""
import ast
import os
import sys
import unittest

RECORDER = os.path.join(os.path.dirname(os.path.dirname(os.path.realpath(__file__))), "recorder")
sys.path.insert(0, os.path.dirname(RECORDER))

from recorder.changes import diff, stack_ops, state_ops  # noqa: E402
from recorder.heap import Heap  # noqa: E402
from recorder.names import Numbering, Paths, kept_names, vtable_key  # noqa: E402
from recorder.regions import LARGE, Blocks, Image, Index, found_region, innermost, overlapping  # noqa: E402


class Thing:
    """A stand-in for the model's object: only what names read."""

    def __init__(self, oid, where="part", name=None, parent=None, role=None, key=None, frame=None):
        self.id, self.where, self.name, self.parent, self.role, self.key = oid, where, name, parent, role, key
        self.frame, self.state, self.parts, self.links, self.count = frame, "alive", [], [], None
        if parent is not None:
            parent.parts.append(self)

    def root(self):
        return self if self.parent is None else self.parent.root()


class Graph:
    """Objects made in order, with ids o1, o2, ..."""

    def __init__(self):
        self.objects = []

    def add(self, **fields):
        thing = Thing("o%d" % (len(self.objects) + 1), **fields)
        self.objects.append(thing)
        return thing

    def node(self, name):
        """A heap Node {int value; Node* next;}: the object and its next member."""
        node = self.add(where="heap", name=name)
        self.add(parent=node, role="member", key="value")
        return node, self.add(parent=node, role="member", key="next")


def point(pointer, target, how="deref", label=""):
    pointer.links = [(target, how, label)] if target is not None else []


class KeptNamesTest(unittest.TestCase):
    # A part's kept name is its whole's with the part's own words, and none where its whole has none.
    def test_parts_are_named_from_their_whole(self):
        g = Graph()
        doc = g.add(where="stack", name="doc", frame="f1")
        savable = g.add(parent=doc, role="base", key="Savable")
        saved = g.add(parent=savable, role="member", key="saved")
        pts = g.add(where="stack", name="pts", frame="f1")
        second = g.add(parent=pts, role="element", key=1)
        x = g.add(parent=second, role="member", key="x")
        node = g.add(where="heap", name="Node #3")
        nxt = g.add(parent=node, role="member", key="next")
        storage = g.add(where="heap", name="Point[4] #1")
        slot = g.add(parent=storage, role="element", key=2)
        temporary = g.add(where="temporary")
        inside = g.add(parent=temporary, role="member", key="value")
        names = kept_names(g.objects)
        for thing, expected in [(savable, "the Savable part of doc"), (saved, "doc.saved"), (second, "pts[1]"),
                                (x, "pts[1].x"), (nxt, "Node #3.next"), (slot, "Point[4] #1[2]"),
                                (temporary, None), (inside, None)]:
            self.assertEqual(names[thing.id], expected, "the kept name of %s" % thing.id)

    # An object placement new builds in a buffer keeps a name of its own, as a heap object does; its members
    # are named from it, not from the buffer.
    def test_a_placed_object_keeps_its_own_name(self):
        g = Graph()
        buffer = g.add(where="stack", name="buffer", frame="f1")
        gadget = g.add(parent=buffer, role="placed", key="Gadget", name="Gadget #1")
        number = g.add(parent=gadget, role="member", key="number")
        names = kept_names(g.objects)
        self.assertEqual([names[gadget.id], names[number.id]], ["Gadget #1", "Gadget #1.number"])

    # Each type counts its own heap objects, in the order they are made.
    def test_heap_objects_are_numbered_by_type(self):
        numbering = Numbering()
        made = [numbering.name(kind) for kind in ["Node", "Node", "int[4]", "Node", "int"]]
        self.assertEqual(made, ["Node #1", "Node #2", "int[4] #1", "Node #3", "int #1"])


class PathsTest(unittest.TestCase):
    def setUp(self):
        self.graph = Graph()
        self.head = self.graph.add(where="stack", name="head", frame="f1")
        self.paths = Paths()

    def step(self):
        """The paths after a step, by kept name."""
        names = kept_names(self.graph.objects)
        self.paths.update(self.graph.objects, names)
        found = {}
        for thing in self.graph.objects:
            reached = self.paths.of(thing)
            if reached is not None:
                found[names[thing.id]] = reached.text
        return found

    def push(self, name):
        """head = new Node{value, head}."""
        node, nxt = self.graph.node(name)
        point(nxt, self.head.links[0][0] if self.head.links else None)
        point(self.head, node)
        return node, nxt

    # Pushing at the head moves one path, the old head's, whatever the list's length.
    def test_a_push_changes_only_the_old_heads_path(self):
        self.push("Node #1")
        self.assertEqual(self.step(), {"Node #1": "*head"})
        self.push("Node #2")
        self.push("Node #3")
        self.assertEqual(self.step(), {"Node #1": "*Node #2.next", "Node #2": "*Node #3.next", "Node #3": "*head"})

    # A walking pointer passes over the nodes: each keeps the path that still reaches it.
    def test_a_path_that_still_reaches_its_object_is_kept(self):
        nodes = [self.push("Node #%d" % i) for i in range(1, 5)]
        before = self.step()
        walker = self.graph.add(where="stack", name="n", frame="f1")
        for node, _ in reversed(nodes):
            point(walker, node)
            self.assertEqual(self.step(), before, "n at %s" % node.name)

    # A path whose link is gone is chosen anew: a declared object's link before a heap object's.
    def test_a_lost_path_prefers_a_declared_link(self):
        first, _ = self.push("Node #1")
        _, nxt = self.push("Node #2")
        self.step()
        second = self.graph.add(where="stack", name="second", frame="f1")
        point(second, first)
        self.assertEqual(self.step()["Node #1"], "*Node #2.next", "kept while Node #2.next reaches it")
        point(nxt, None)
        self.assertEqual(self.step()["Node #1"], "*second")

    # What no live link reaches has no path; a node pointing at itself does not reach itself.
    def test_unreached_and_self_reached_objects_have_no_path(self):
        node, nxt = self.push("Node #1")
        point(nxt, node)
        point(self.head, None)
        self.assertEqual(self.step(), {})

    # A base pointer reaches the whole object; a pointer into a heap array names the array as p[i] reaches it.
    def test_a_link_reaches_the_whole_object_and_the_array(self):
        g = self.graph
        square = g.add(where="heap", name="Square #1")
        shape = g.add(parent=square, role="base", key="Shape")
        array = g.add(where="heap", name="int[4] #1")
        array.count = 4
        third = g.add(parent=array, role="element", key=2)
        point(self.head, shape)
        middle = g.add(where="stack", name="middle", frame="f1")
        point(middle, third)
        self.assertEqual(self.step(), {"Square #1": "*head", "int[4] #1[2]": "*middle", "int[4] #1": "middle[-2..1]"})

    # A vector's storage is its storage, each element the vector's own, and what an element points at is
    # reached as the vector reaches that element (*shapes[1], not *std::unique_ptr<Shape>[2] #1[1]).
    def test_a_vectors_storage_is_reached_through_the_vector(self):
        g = self.graph
        shapes = g.add(where="stack", name="shapes", frame="f1")
        storage = g.add(where="heap", name="std::unique_ptr<Shape>[2] #1")
        storage.count, storage.container = 2, shapes
        owners = [g.add(parent=storage, role="element", key=i) for i in range(2)]
        circle = g.add(where="heap", name="Circle #1")
        point(owners[1], circle)
        point(shapes, storage, "storage")
        self.assertEqual(self.step(), {"std::unique_ptr<Shape>[2] #1": "the storage of shapes",
                                       "std::unique_ptr<Shape>[2] #1[0]": "shapes[0]",
                                       "std::unique_ptr<Shape>[2] #1[1]": "shapes[1]", "Circle #1": "*shapes[1]"})

    # A vector of capacity 1 holds its one element as its storage, reached as its first.
    def test_a_vectors_one_element_is_its_first(self):
        g = self.graph
        nodes = g.add(where="stack", name="nodes", frame="f1")
        storage, nxt = g.node("Node #1")
        storage.container = nodes
        target, _ = g.node("Node #2")
        point(nxt, target)
        point(nodes, storage, "storage")
        self.assertEqual(self.step(), {"Node #1": "nodes[0]", "Node #2": "*nodes[0].next"})

    # A string's characters on the heap, an array drawn by its text, are its storage, not its first character.
    def test_a_strings_characters_are_its_storage(self):
        name = self.graph.add(where="stack", name="name", frame="f1")
        chars = self.graph.add(where="heap", name="char[32] #1")
        chars.count, chars.container = 32, name
        point(name, chars, "storage")
        self.assertEqual(self.step(), {"char[32] #1": "the storage of name"})


    # A pointer to a member reaches the member, never its whole: the Point keeps *p, though q was declared first.
    def test_a_pointer_to_a_member_reaches_only_the_member(self):
        g = self.graph
        q = g.add(where="stack", name="q", frame="f1")
        p = g.add(where="stack", name="p", frame="f1")
        point_ = g.add(where="heap", name="Point #1")
        g.add(parent=point_, role="member", key="x")
        y = g.add(parent=point_, role="member", key="y")
        point(q, y)
        point(p, point_)
        self.assertEqual(self.step(), {"Point #1": "*p", "Point #1.y": "*q"})
        point(p, None)
        self.assertEqual(self.step(), {"Point #1.y": "*q"}, "with p gone, nothing reaches the whole Point")

    # A path applies the index and the dereference in the order the learner's expression does: *ptrs[1] is what
    # the vector's second pointer points at, the array a pointer to its rows reaches is rows[0..1].
    def test_a_path_dereferences_what_its_index_reaches(self):
        g = self.graph
        ptrs = g.add(where="stack", name="ptrs", frame="f1")
        first, second = g.add(where="heap", name="int #1"), g.add(where="heap", name="int #2")
        ptrs.links = [(first, "deref", "[0]"), (second, "deref", "[1]")]
        rows = g.add(where="stack", name="rows", frame="f1")
        grid = g.add(where="heap", name="int[2][3] #1")
        grid.count = 2
        row = g.add(parent=grid, role="element", key=0)
        point(rows, row)
        self.assertEqual(self.step(), {"int #1": "*ptrs[0]", "int #2": "*ptrs[1]", "int[2][3] #1": "rows[0..1]",
                                       "int[2][3] #1[0]": "*rows"})


class VtableKeyTest(unittest.TestCase):
    # A vtable's key: its class's own where one of the parts at the vtable pointer is that class, else the
    # class and the outermost of those parts, the base of the whole whose secondary vtable it is (a base's
    # primary base shares its vtable pointer); a construction vtable's is its class in the class being built.
    def test_a_vtable_is_keyed_by_the_part_its_pointer_starts(self):
        for owner, parts, construction, expected in [
                ("Document", ["Document", "Printable"], None, "Document"),
                ("Document", ["Savable"], None, "Document/Savable"),
                ("Document", ["Savable", "Storable"], None, "Document/Savable"),
                ("Mammal", ["Bat", "Mammal"], "Bat", "Mammal-in-Bat"),
                ("Mammal", ["Animal"], "Bat", "Mammal-in-Bat/Animal"),
                ("Winged", ["Winged", "Flier"], "Bat", "Winged-in-Bat")]:
            self.assertEqual(vtable_key(owner, parts, construction), expected, "%s at %s" % (owner, parts))


class Span:
    """A region or block: an address and a size."""

    def __init__(self, address, size, name=""):
        self.address, self.size, self.name = address, size, name

    def __repr__(self):
        return self.name


class IndexTest(unittest.TestCase):
    # What holds an address: each region that covers it (a gone one and the live one reusing its place, a
    # large one from far before), none past a region's end.
    def test_holding_finds_every_region_that_covers_the_address(self):
        index = Index()
        gone, reused, next_door = Span(1000, 16, "gone"), Span(1000, 16, "reused"), Span(1016, 8, "next door")
        big = Span(0, LARGE * 2, "big")
        for region in (gone, reused, next_door, big):
            index.add(region)
        for address, expected in [(1000, [gone, reused, big]), (1015, [gone, reused, big]), (1016, [next_door, big]),
                                  (1024, [big]), (LARGE * 2, [])]:
            self.assertEqual(index.holding(address), expected, "at %d" % address)
        index.remove(gone)
        index.remove(big)
        self.assertEqual(index.holding(1000), [reused], "a removed region holds nothing")
        self.assertEqual(overlapping(index, 1010, 1020), [reused, next_door], "the regions a range meets")

    # A block by bisection: the one whose bytes hold the address, a block of no bytes its first.
    def test_blocks_hold_their_own_bytes(self):
        blocks = Blocks()
        first, empty, last = Span(100, 32, "first"), Span(200, 0, "empty"), Span(300, 8, "last")
        for block in (last, first, empty):
            blocks.add(block)
        for address, expected in [(99, None), (100, first), (131, first), (132, None), (200, empty), (201, None),
                                  (307, last), (308, None)]:
            self.assertIs(blocks.holding(address), expected, "at %d" % address)
        blocks.remove(first)
        self.assertIsNone(blocks.holding(100))


class Typed:
    """A region or part of a type, given by its name: what resolution reads."""

    def __init__(self, oid, kind, address, size, parent=None, state="alive"):
        self.id, self.kind, self.address, self.size, self.state, self.parts = oid, kind, address, size, state, []
        if parent is not None:
            parent.parts.append(self)

    def __repr__(self):
        return self.id


def same(a, b):
    return a == b


class ResolveTest(unittest.TestCase):
    # struct Item : Tag { int value; }: the empty base and the first member share the item's address, and the
    # pointer's type chooses (Tag* tag = &item; int* inside = &item.value); the whole item for an Item*.
    def test_the_pointers_type_chooses_among_parts_at_one_address(self):
        item = Typed("item", "Item", 1000, 4)
        tag = Typed("tag", "Tag", 1000, 1, item)
        value = Typed("value", "int", 1000, 4, item)
        for kind, expected in [("Tag", tag), ("int", value), ("Item", item)]:
            self.assertIs(innermost(item, 1000, kind, same), expected,
                          "the part a %s* at the item reaches, found first, expected second" % kind)

    # Where no part is of the pointer's type, the smallest part that holds the address, down to the deepest:
    # a union's int, not its double[2]; an element of a member array.
    def test_the_smallest_part_that_holds_the_address(self):
        shape = Typed("shape", "Shape", 2000, 24)
        either = Typed("either", "Either", 2000, 16, shape)
        number = Typed("number", "int", 2000, 4, either)
        Typed("pair", "double[2]", 2000, 16, either)
        corners = Typed("corners", "short[4]", 2016, 8, shape)
        third = Typed("third", "short", 2020, 2, corners)
        for address, kind, expected in [(2000, None, number), (2000, "char", number), (2021, None, third),
                                        (2020, "short", third), (2016, "short[4]", corners)]:
            pointer = "a %s*" % kind if kind else "an untyped pointer"
            self.assertIs(innermost(shape, address, kind, same), expected,
                          "the part %s at %d reaches, found first, expected second" % (pointer, address))

    # Of the regions at an address, a live one over the gone one whose memory it reuses, of gone ones the
    # newest (o10 made after o9); a reference, of no bytes, is no region there.
    def test_a_live_region_over_a_gone_one(self):
        gone = Typed("o9", "Node", 3000, 16, state="gone")
        newer = Typed("o10", "Node", 3000, 16, state="gone")
        live = Typed("o5", "Node", 3000, 16)
        reference = Typed("o11", "Node&", 3000, 0)
        for regions, expected in [([gone, live, newer], live), ([newer, gone], newer), ([gone, newer], newer),
                                  ([reference], None), ([], None)]:
            self.assertIs(found_region(regions), expected, "the region found among %s, expected second" % regions)


class HeapTest(unittest.TestCase):
    # new[] ends in a jump to operator new: one call, returning once, with new[]'s size and kind.
    def test_an_allocation_returns_once_as_the_call_that_began_it(self):
        heap = Heap()
        heap.expect(0x401000, 0x7ff0, (40, "new[]", True, None))
        heap.expect(0x401000, 0x7ff0, (40, "new", True, None))
        self.assertEqual(heap.returning(0x401000, 0x7ff0), (40, "new[]", True, None), "the call new[] began")
        self.assertIsNone(heap.returning(0x401000, 0x7ff0), "its return is taken once")

    # The program's own blocks are handed over once as new, every freed block once as gone; a freed block
    # holds no address, and an address freed twice or never allocated ends nothing.
    def test_blocks_made_and_freed_are_handed_over_once(self):
        heap = Heap()
        heap.allocated(1000, 16, "new", True)
        heap.allocated(2000, 64, "malloc", False, "int")
        heap.allocated(1000, 16, "new", True)
        fresh, gone = heap.changes()
        self.assertEqual([(b.seq, b.address) for b in fresh], [(1, 1000)], "only the program's own block, once")
        self.assertEqual(gone, [])
        self.assertIs(heap.holding(1008), fresh[0])
        heap.freed(1000)
        heap.freed(1000)
        heap.freed(3000)
        fresh, gone = heap.changes()
        self.assertEqual((fresh, [b.address for b in gone]), ([], [1000]), "the block freed, once")
        self.assertTrue(gone[0].freed)
        self.assertIsNone(heap.holding(1008), "a freed block holds no address")
        self.assertEqual(heap.holding(2010).element, "int", "the library's block, with the type its allocator said")
        self.assertEqual(heap.changes(), ([], []), "nothing new since")


class ImageTest(unittest.TestCase):
    def setUp(self):
        self.memory = bytearray(3 * Image.PAGE)
        self.image = Image(lambda address, size: bytes(self.memory[address:address + size]))

    def changed(self):
        return sorted(self.image.changes())

    # The bytes that changed since the step before, narrowed down; a region watched anew is all new.
    def test_only_the_bytes_that_changed_are_found(self):
        node = Span(100, 16)
        self.image.watch(node)
        self.assertEqual(self.changed(), [(100, 116)], "a region first watched")
        self.assertEqual(self.changed(), [], "nothing written")
        self.memory[108] = 1
        found = self.changed()
        self.assertTrue(found and all(s <= 108 < e and e - s <= 16 for s, e in found), found)
        self.image.watch(Span(116, 16))
        self.assertEqual(self.changed(), [(116, 132)], "the first region's bytes are as they were")

    # A region across a page's end is watched on both pages; one no longer watched is not read.
    def test_a_region_across_pages(self):
        across = Span(Image.PAGE - 8, 16)
        self.image.watch(across)
        self.changed()
        self.memory[Image.PAGE + 4] = 7
        self.assertTrue(all(Image.PAGE <= s for s, _ in self.changed()), "only the second page's bytes changed")
        self.image.unwatch(across)
        self.memory[Image.PAGE - 8] = 7
        self.assertEqual(self.changed(), [])


class ChangesTest(unittest.TestCase):
    # The calls and returns between two stacks: frames that left popped innermost first, new ones pushed
    # outermost first, the shared outer frames untouched.
    def test_stack_ops(self):
        frames = {f: {"function": f} for f in ("f1", "f2", "f3", "f4", "f5")}
        for before, after, expected in [
                (["f2", "f1"], ["f3", "f2", "f1"], [["push", "f3", frames["f3"]]]),
                (["f3", "f2", "f1"], ["f1"], [["pop", "f3"], ["pop", "f2"]]),
                (["f3", "f2", "f1"], ["f5", "f4", "f1"], [["pop", "f3"], ["pop", "f2"], ["push", "f4", frames["f4"]],
                                                          ["push", "f5", frames["f5"]]])]:
            self.assertEqual(stack_ops({"stack": before}, {"stack": after, "frames": frames}), expected,
                             "%s to %s" % (before, after))

    # What turns one object into another: a set for each changed or added path, an unset for each removed one,
    # a list's changed items by index.
    def test_diff(self):
        before = {"name": "n", "value": {"text": "1", "unread": True}, "parts": ["o2", "o3"], "state": "alive"}
        after = {"name": "n", "value": {"text": "2"}, "parts": ["o2", "o4"], "state": "alive", "as": "Node"}
        changes, removed = [], []
        diff(before, after, ["objects", "o1"], changes, removed)
        self.assertEqual(changes, [[["objects", "o1", "value", "text"], "2"], [["objects", "o1", "parts", 1], "o4"],
                                   [["objects", "o1", "as"], "Node"]])
        self.assertEqual(removed, [["objects", "o1", "value", "unread"]])
        changes, removed = [], []
        diff(before, before, ["objects", "o1"], changes, removed)
        self.assertEqual((changes, removed), ([], []), "the same entry changes nothing")

    # A step's ops: the frames' calls and changes, and those of only the objects the step touched (one that
    # left, unset); an untouched object is as it was, whatever the state now holds for it.
    def test_state_ops(self):
        main, call = {"function": "main()", "at": ["a.cpp", 3]}, {"function": "f()", "at": ["a.cpp", 1]}
        before = {"stack": ["f1"], "frames": {"f1": main},
                  "objects": {"o1": {"state": "alive"}, "o2": {"state": "gone"}, "o4": {"state": "alive"}}}
        after = {"stack": ["f2", "f1"], "frames": {"f1": dict(main, at=["a.cpp", 4]), "f2": call},
                 "objects": {"o1": {"state": "being destroyed"}, "o3": {"state": "alive"}, "o4": {"state": "?"}}}
        touched = {"o1": before["objects"]["o1"], "o2": before["objects"]["o2"], "o3": None}
        self.assertEqual(state_ops(before, after, touched), [
            ["push", "f2", call], ["set", ["frames", "f1", "at", 1], 4],
            ["set", ["objects", "o1", "state"], "being destroyed"], ["set", ["objects", "o3"], {"state": "alive"}],
            ["unset", ["objects", "o2"]]])


# The parts of the recorder another part is handed, by the name it keeps them under, and the module of each.
PARTS = {"program": "program.py", "memory": "memory.py", "scopes": "scopes.py", "values": "values.py",
         "lifetimes": "lifetimes.py", "events": "events.py", "snapshots": "state.py", "trace": "trace.py",
         "heap": "heap.py", "classes": "classes.py", "calls": "events.py"}
MUTATORS = {"append", "extend", "add", "discard", "remove", "pop", "clear", "update", "setdefault", "insert"}


def foreign_writes(path):
    """Where the module at path changes a field of a part handed to it from another module, as (line, text)."""
    module = os.path.basename(path)
    found = []

    def handed(node):  # self.<part>.<field>, the part another module's
        return isinstance(node, ast.Attribute) and isinstance(node.value, ast.Attribute) and \
            isinstance(node.value.value, ast.Name) and node.value.value.id == "self" and \
            PARTS.get(node.value.attr, module) != module
    with open(path, encoding="utf-8") as file:
        tree = ast.parse(file.read())
    for node in ast.walk(tree):
        targets = node.targets if isinstance(node, ast.Assign) else \
            [node.target] if isinstance(node, (ast.AugAssign, ast.AnnAssign)) else []
        for target in targets:
            inner = target.value if isinstance(target, ast.Subscript) else target
            for part in (inner.elts if isinstance(inner, ast.Tuple) else [inner]):
                if handed(part) or (isinstance(part, ast.Subscript) and handed(part.value)):
                    found.append((node.lineno, ast.unparse(part)))
        if isinstance(node, ast.Call) and isinstance(node.func, ast.Attribute) and node.func.attr in MUTATORS and \
                handed(node.func.value):
            found.append((node.lineno, ast.unparse(node.func)))
    return found


class PartsTest(unittest.TestCase):
    # No part of the recorder writes another's fields: each changes its own state through its own methods.
    def test_no_part_writes_another_parts_fields(self):
        found = ["explorer/recorder/%s:%d changes %s, which is %s's" % (name, line, text, PARTS[text.split(".")[1]])
                 for name in sorted(os.listdir(RECORDER)) if name.endswith(".py")
                 for line, text in foreign_writes(os.path.join(RECORDER, name))]
        self.assertEqual(found, [], "a part changed from outside; give the part it belongs to a method that does it")


if __name__ == "__main__":
    unittest.main()
