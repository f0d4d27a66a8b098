"""The oracle's own tests: its comparisons on hand-made facts, the known list's verdict, and each
fault put into a real trace reported.

   python3 -m unittest oracle_test          (in this folder; FaultTest needs gdb and g++)
"""
import copy
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))

import compare  # noqa: E402
import corpus  # noqa: E402
import oracle  # noqa: E402

HERE = os.path.dirname(os.path.realpath(__file__))


def local(name, kind, value, state="alive"):
    return {"name": name, "type": kind, "where": "stack", "state": state, "frame": "f1", "value": value}


def fact(name, type_name, address, **more):
    return {"name": name, "type": type_name, "plain": type_name, "size": 8, "address": address, "declared": 1,
            "param": False, **more}


# main() at line 5 with int n = 3 and int* p = &n, drawn and read alike.
TRACE = {"types": {}, "steps": [{"at": ["main.cpp", 5], "event": {"kind": "line"}, "ops": [
    ["push", "f1", {"function": "main()", "at": ["main.cpp", 5], "this": None, "locals": ["o1", "o2"]}],
    ["set", ["objects", "o1"], local("n", "int", {"text": "3"})],
    ["set", ["objects", "o2"], local("p", "int*", {"ref": "o1"})]]}]}
FACTS = {"step": 0, "statics": [], "pointees": [], "heap": [], "lifetimes": [], "frames": [
    {"function": "main", "line": 5, "first": True, "this": None, "locals": [
        fact("n", "int", 100, kind="scalar", text="3"),
        fact("p", "int *", 108, kind="pointer", target=100, targetType="int", targetSize=4)]}]}


def differences(trace, facts):
    return [text for _, _, text in compare.Run(trace, [facts]).differences()]


class CompareTest(unittest.TestCase):
    # The same run drawn truly gives no difference: the cases below differ from it by one fault.
    def test_agreement_is_silent(self):
        self.assertEqual(differences(TRACE, FACTS), [])

    # A container's elements outside its own bytes and every live block lie in freed storage, but an
    # initializer_list's, an array the compiler lays out on the stack.
    def test_elements_outside_the_heap(self):
        for kind, said in (("std::vector<int>", ["v drawn as holding 1 elements, gdb reads the storage they lay in freed"]),
                           ("std::initializer_list<int>", [])):
            trace, facts = copy.deepcopy(TRACE), copy.deepcopy(FACTS)
            trace["steps"][0]["ops"][2] = ["set", ["objects", "o2"], local("v", kind, {"items": [{"text": "3"}], "size": 1})]
            facts["frames"][0]["locals"][1] = fact("v", kind, 108, kind="library",
                                                   children=[fact(0, "int", 200, kind="scalar", text="3")])
            self.assertEqual(differences(trace, facts), said, kind)

    # Each fault, made in gdb's facts or in the drawing, is reported in the words a learner reads.
    def test_each_fault_is_reported(self):
        def value(facts, text):
            facts["frames"][0]["locals"][0]["text"] = text

        def target(facts, address):
            facts["frames"][0]["locals"][1]["target"] = address

        def drawn_type(trace, kind):
            trace["steps"][0]["ops"][1][2]["type"] = kind

        def undeclared(facts):
            facts["frames"][0]["locals"][0]["declared"] = 9

        def extra_local(facts):
            facts["frames"][0]["locals"].append(fact("k", "int", 116, kind="scalar", text="0"))

        def extra_block(facts):
            facts["heap"].append({"address": 4096, "size": 16, "seq": 1, "own": True})

        def unbuilt_class(facts):
            facts["frames"][0]["locals"][0].update(type="Coin", plain="Coin", kind="class", bases=[], members=[])
            facts["lifetimes"].append({"address": 100, "class": "Coin", "state": "being built", "seq": 1})

        def alias(trace, facts):
            trace["steps"][0]["ops"][0][2]["locals"].append("o3")
            trace["steps"][0]["ops"].append(["set", ["objects", "o3"], local("m", "int", {"text": "3"})])
            facts["frames"][0]["locals"].append(fact("m", "int", 100, kind="scalar", text="3"))

        cases = [
            ("a value changed", lambda t, f: value(f, "4"), "n drawn as 3, gdb reads 4"),
            ("a pointer retargeted", lambda t, f: target(f, 200), "p drawn as pointing at n, gdb reads it pointing at another address"),
            ("a pointer null", lambda t, f: target(f, 0), "p drawn as pointing at n, gdb reads a null pointer"),
            ("a type changed", lambda t, f: drawn_type(t, "long"), "n drawn as a long, gdb reads a int"),
            ("a local alive before its declaration", lambda t, f: undeclared(f), "n drawn as alive (3), gdb reads its declaration on line 9 not yet run"),
            ("a local left out", lambda t, f: extra_local(f), "k (a int, in scope in main()) drawn as nothing, gdb reads it in scope"),
            ("a heap block left out", lambda t, f: extra_block(f), "a block of 16 bytes the program allocated drawn as nothing, gdb reads it allocated"),
            ("an object alive too early", lambda t, f: (drawn_type(t, "Coin"), unbuilt_class(f)), "n drawn as alive, gdb reads its constructor not yet returned"),
            ("two objects where there is one", alias, "n and m drawn as 2 objects, gdb reads one int at one address"),
        ]
        for name, fault, said in cases:
            with self.subTest(name):
                trace, facts = copy.deepcopy(TRACE), copy.deepcopy(FACTS)
                fault(trace, facts)
                self.assertIn(said, differences(trace, facts))

    # A vector drawn pointing at its storage, against its own pointers and the elements gdb reads in it.
    # A shared pointer's counts drawn against its control block: none readable once the block is freed.
    def test_shared_pointer_counts(self):
        cases = [("use count 2, weak count 0", {"control": 300, "counts": [2, 1]}, []),
                 ("expired, weak count 1", {"control": 300, "counts": [0, 1]}, []),
                 ("use count 1, weak count 0", {"control": 300, "counts": [2, 1]},
                  ["sp drawn as alive with counts (use count 1, weak count 0), gdb reads use count 2, weak count 0"]),
                 ("use count 29184932, weak count -1607594645", {"control": 300},
                  ["sp drawn as alive with counts (use count 29184932, weak count -1607594645), "
                   "gdb reads its control block freed"])]
        for owners, read, said in cases:
            trace, facts = copy.deepcopy(TRACE), copy.deepcopy(FACTS)
            trace["steps"][0]["ops"][2] = ["set", ["objects", "o2"],
                                           local("sp", "std::shared_ptr<int>", {"ref": "o1", "owners": owners})]
            facts["frames"][0]["locals"][1] = fact("sp", "std::shared_ptr<int>", 108, kind="smart", target=100,
                                                   targetType="int", targetSize=4, **read)
            self.assertEqual(differences(trace, facts), said, owners)

    def test_vector_storage(self):
        part = lambda oid, key, state, value=None: ["set", ["objects", oid], {  # noqa: E731
            "name": f"int[2] #1[{key}]", "type": "int", "where": "part", "parent": "o2", "whole": "o2", "role": "element",
            "key": key, "state": state, **({"value": value} if value else {})}]
        trace = {"types": {}, "steps": [{"at": ["main.cpp", 5], "event": {"kind": "line"}, "ops": [
            ["push", "f1", {"function": "main()", "at": ["main.cpp", 5], "this": None, "locals": ["o1"]}],
            ["set", ["objects", "o1"], local("v", "std::vector<int>", {"ref": "o2", "size": 1, "capacity": 2})],
            ["set", ["objects", "o2"], {"name": "int[2] #1", "type": "int[2]", "where": "heap", "state": "alive",
                                        "count": 2, "parts": ["o3", "o4"]}],
            part("o3", 0, "alive", {"text": "7"}), part("o4", 1, "not yet built")]}]}
        element = fact("[0]", "int", 4096, kind="scalar", text="7")
        facts = {"step": 0, "statics": [], "pointees": [], "lifetimes": [],
                 "heap": [{"address": 4096, "size": 8, "seq": 1, "own": False}], "frames": [
                     {"function": "main", "line": 5, "first": True, "this": None, "locals": [
                         fact("v", "std::vector<int, std::allocator<int> >", 100, kind="library", storage=4096, size=1,
                              capacity=2, children=[element])]}]}
        self.assertEqual(differences(trace, facts), [])

        def read(**changed):
            return lambda t, f: f["frames"][0]["locals"][0].update(changed)

        def drawn(index, **changed):
            return lambda t, f: t["steps"][0]["ops"][index][2].update(changed)

        cases = [
            ("its size", read(size=2, children=[element, fact("[1]", "int", 4100, kind="scalar", text="0")]),
             "v drawn as of size 1 and capacity 2, gdb reads size 2 and capacity 2"),
            ("its storage where no block is", read(storage=8192), "int[2] #1 drawn as alive on the heap, gdb reads no allocated block there"),
            ("an element's value", read(children=[dict(element, text="8")]), "int[2] #1[0] drawn as 7, gdb reads 8"),
            ("a spare slot alive", drawn(4, state="alive", value={"text": "0"}),
             "int[2] #1[1] drawn as alive, gdb reads a slot past the vector's size of 1, holding no element"),
            ("slots not its capacity", drawn(2, count=3), "int[2] #1 drawn as 3 slots, gdb reads a capacity of 2"),
        ]
        for name, fault, said in cases:
            with self.subTest(name):
                faulty, read_facts = copy.deepcopy(trace), copy.deepcopy(facts)
                fault(faulty, read_facts)
                self.assertIn(said, differences(faulty, read_facts))

    # A string drawn pointing at its characters on the heap, against where gdb reads them and their text.
    def test_string_characters(self):
        text = "a name too long for its own bytes"
        trace = {"types": {}, "steps": [{"at": ["main.cpp", 5], "event": {"kind": "line"}, "ops": [
            ["push", "f1", {"function": "main()", "at": ["main.cpp", 5], "this": None, "locals": ["o1"]}],
            ["set", ["objects", "o1"], local("s", "std::string", {"ref": "o2", "size": len(text), "capacity": 40})],
            ["set", ["objects", "o2"], {"name": "char[41] #1", "type": "char[41]", "where": "heap", "state": "alive",
                                        "count": 41, "value": {"text": text, "string": True}}]]}]}
        read = fact("s", "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", 100,
                    kind="string", text=text, chars=4096, local=False)
        facts = {"step": 0, "statics": [], "pointees": [], "lifetimes": [],
                 "heap": [{"address": 4096, "size": 41, "seq": 1, "own": False}],
                 "frames": [{"function": "main", "line": 5, "first": True, "this": None, "locals": [read]}]}
        self.assertEqual(differences(trace, facts), [])
        cases = [
            ("its text", dict(text="another name, as long as the first"),
             f"char[41] #1 drawn as holding {text!r} ({len(text)} characters), gdb reads 'another name, as long as the first'"),
            ("in its own bytes", dict(local=True, chars=116), "s drawn as pointing at its characters on the heap, gdb reads them in its own bytes"),
            ("elsewhere on the heap", dict(chars=8192), "char[41] #1 drawn as alive on the heap, gdb reads no allocated block there"),
        ]
        for name, changed, said in cases:
            with self.subTest(name):
                faulty = copy.deepcopy(facts)
                faulty["frames"][0]["locals"][0].update(changed)
                self.assertIn(said, differences(trace, faulty))

    # A virtual base drawn as a part of the whole object: where gdb cannot place the base that holds it (its
    # vtable pointer not yet set) nothing is said; where gdb reads every base and none is it, that is a difference.
    def test_a_virtual_base_gdb_cannot_place(self):
        trace = {"types": {}, "steps": [{"at": ["main.cpp", 5], "event": {"kind": "line"}, "ops": [
            ["push", "f1", {"function": "main()", "at": ["main.cpp", 5], "this": None, "locals": ["o1"]}],
            ["set", ["objects", "o1"], dict(local("bat", "Bat", None, "being built"), parts=["o2", "o3"])],
            ["set", ["objects", "o2"], {"name": "the Mammal part of bat", "type": "Mammal", "where": "part", "parent": "o1",
                                        "whole": "o1", "role": "base", "key": "Mammal", "state": "being built"}],
            ["set", ["objects", "o3"], {"name": "the Animal part of bat", "type": "Animal", "where": "part", "parent": "o1",
                                        "whole": "o1", "role": "base", "key": "Animal", "state": "being built"}]]}]}
        unplaced = {"name": "Mammal", "error": "Cannot access memory at address 0xffffffffffffffe8"}
        facts = {"step": 0, "statics": [], "pointees": [], "heap": [], "lifetimes": [], "frames": [
            {"function": "main", "line": 5, "first": True, "this": None, "locals": [
                fact("bat", "Bat", 100, kind="class", bases=[unplaced], members=[])]}]}
        self.assertEqual(differences(trace, facts), [])
        facts["frames"][0]["locals"][0]["bases"] = [fact("Mammal", "Mammal", 100, kind="class", bases=[], members=[])]
        self.assertIn("the Animal part of bat drawn as the base Animal of bat, gdb reads no such base in a Bat",
                      differences(trace, facts))

    # gdb's spelling of a type and the trace's, as written, are one type.
    def test_type_names(self):
        cases = [("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string"),
                 ("std::vector<int, std::allocator<int> >", "std::vector<int>"),
                 ("std::__cxx11::list<Item, std::allocator<Item> >", "std::list<Item>"),
                 ("std::unique_ptr<Engine, std::default_delete<Engine> >", "std::unique_ptr<Engine>"),
                 ("Box<std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > >",
                  "Box<std::string>"),
                 ("std::map<std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >, int, "
                  "std::less<std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > >, "
                  "std::allocator<std::pair<std::__cxx11::basic_string<char, std::char_traits<char>, "
                  "std::allocator<char> > const, int> > >", "std::map<std::string, int>"),
                 ("Point [3]", "Point[3]"), ("const int &", "const int&"), ("Node *", "Node*")]
        for read, drawn in cases:
            with self.subTest(read):
                self.assertEqual(compare.norm(read), drawn)


class KnownListTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.path = os.path.join(self.folder, "known.txt")
        with open(self.path, "w", encoding="utf-8") as file:
            file.write("# a comment\nlist.cpp | next drawn as * | the loop's local\nseed * | e drawn as x | why\n"
                       "a.cpp | p drawn as pointing at a[0] | brackets are no pattern\n")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def verdict(self, results):
        return corpus.judge(results, corpus.load_known(self.path), self.path)

    # A listed difference passes, with * for any text and any seed.
    def test_listed_passes(self):
        results = {"list.cpp": ([(3, 17, "next drawn as alive")], {}), "seed 4": ([(1, 2, "e drawn as x")], {}),
                   "a.cpp": ([(1, 2, "p drawn as pointing at a[0]")], {})}
        self.assertEqual(self.verdict(results), [])

    # One nobody listed fails, saying where and how to mend it.
    def test_unlisted_fails(self):
        said = self.verdict({"list.cpp": ([(3, 17, "next drawn as alive"), (4, 18, "p drawn as null, gdb reads 1")], {})})
        self.assertEqual(said[0], "list.cpp: step 4, line 18: p drawn as null, gdb reads 1")
        self.assertIn("Mend the recorder", said[1])

    # A listed one that no longer occurs fails too, naming the line to delete.
    def test_mended_must_be_deleted(self):
        said = self.verdict({"list.cpp": ([], {})})
        self.assertEqual(said, [f"{self.path}:2: list.cpp: 'next drawn as *' no longer occurs: delete that line."])


@unittest.skipUnless(shutil.which("gdb") and shutil.which("g++"), "gdb and g++ are needed (Debian: gdb, g++)")
class FaultTest(unittest.TestCase):
    """Faults put into a copy of a real trace, each of which the oracle must report."""

    @classmethod
    def setUpClass(cls):
        cls.trace, cls.facts = oracle.gather([os.path.join(HERE, "fixture.cpp")])

    def named(self, trace, name, **fields):
        """The id of the object first drawn under this name, or with these fields where name is None."""
        for step in trace["steps"]:
            for op in step.get("ops", []):
                if op[0] == "set" and len(op[1]) == 2 and (op[2].get("name") == name if name else
                                                           all(op[2].get(k) == v for k, v in fields.items())):
                    return op[1][1]
        raise AssertionError(f"the fixture's trace draws no {name or fields}")

    def step_at(self, trace, line, kind="line"):
        return next(s for s in trace["steps"] if s["at"][1] == line and s["event"]["kind"] == kind)

    # The trace as recorded agrees with gdb, so that each case's difference is its fault's.
    def test_recorded_trace_agrees(self):
        self.assertEqual(oracle.differences(self.trace, self.facts)[0], [])

    def test_each_fault_is_reported(self):
        def setting(line, path, value, kind="line"):
            def fault(trace):
                self.step_at(trace, line, kind)["ops"].append(["set", path(trace), value(trace)])
            return fault

        def two_wholes(trace):
            step = self.step_at(trace, 22)
            step["ops"].append(["set", ["objects", "o99"], {"name": "another Whole", "type": "Whole", "where": "heap",
                                                            "state": "alive", "parts": []}])
            step["ops"].append(["set", ["objects", self.named(trace, "whole"), "value"], {"ref": "o99"}])

        def path(name, field, **fields):
            return lambda trace: ["objects", self.named(trace, name, **fields), field]

        def fixed(value):
            return lambda trace: value

        block = {"name": "a block on the heap", "type": None, "where": "heap", "state": "alive", "size": 64}
        cases = [
            ("a pointer retargeted", setting(22, path("p", "value"), lambda t: {"ref": self.named(t, "whole")}),
             "p drawn as pointing at whole, gdb reads it pointing at n"),
            ("a value changed", setting(22, path("n", "value"), fixed({"text": "4"})), "n drawn as 4, gdb reads 3"),
            # The first Part drawn alive as its own constructor begins.
            ("a member alive too early", setting(6, path(None, "state", role="member", key="first"), fixed("alive"),
                                                  "build-member"),
             "drawn as alive, gdb reads its constructor not yet returned"),
            ("an extra heap block", setting(22, lambda t: ["objects", "o98"], fixed(block)),
             "a block on the heap drawn as alive on the heap, gdb reads no block of 64 bytes it could be"),
            ("two objects where there is one", two_wholes, "drawn as 2 objects, gdb reads one Whole at one address"),
        ]
        for name, fault, said in cases:
            with self.subTest(name):
                trace = copy.deepcopy(self.trace)
                fault(trace)
                found = [text for _, _, text in oracle.differences(trace, self.facts)[0]]
                self.assertTrue(any(said in text for text in found), f"{name}: no difference says '{said}': {found}")


if __name__ == "__main__":
    unittest.main()
