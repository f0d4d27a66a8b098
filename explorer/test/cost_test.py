"""What recording a linked structure costs, in counts no machine's speed changes: a list of 1000 nodes
against one of 100, built, walked and freed, and a std::list of a class's objects likewise.
    python3 explorer/test/cost_test.py [-v]
Ten times the nodes make about ten times the steps; the objects the recorder reads and the trace's bytes
must grow as the steps do, not as the steps times what is alive (which was a hundred times, and more)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.realpath(__file__))
EXPLORER = os.path.dirname(HERE)
PROGRAMS = os.path.join(HERE, "programs")
MOST = 12  # how many times the small list's cost the large one's may be
# The verdict is on counts, so a slow machine must not end the run at the
# wall-clock limit first: on two busy cores the std::list of 1000 once ran
# past the default 30 s.
WALL_SECONDS = 900


def recorded(scratch, source, nodes):
    """(counts, trace bytes) of one recording of SOURCE built with NODES nodes, as explorer/show builds it."""
    flags = subprocess.run(["cmake", "-P", os.path.join(EXPLORER, "flags.cmake")], capture_output=True, text=True,
                           check=True).stdout.splitlines()[0].split()
    name = "%s_%d" % (os.path.splitext(source)[0], nodes)
    binary = os.path.join(scratch, name)
    subprocess.run(["g++", "-std=c++17", *flags, "-DNODES=%d" % nodes, "-o", binary,
                    os.path.join(PROGRAMS, source)], check=True)
    files = {key: os.path.join(scratch, "%s.%s" % (name, key)) for key in ("trace", "counts", "config")}
    with open(files["config"], "w", encoding="utf-8") as f:
        json.dump({"program": name, "roots": [PROGRAMS], "base": PROGRAMS, "out": files["trace"],
                   "counts": files["counts"], "limits": {"wallSeconds": WALL_SECONDS}}, f)
    said = subprocess.run(["gdb", "-batch", "-nx", "-x", os.path.join(EXPLORER, "record.py"),
                           "-ex", "python record('%s')" % files["config"], binary],
                          capture_output=True, text=True, stdin=subprocess.DEVNULL)
    if not os.path.exists(files["counts"]):
        raise AssertionError("recording %s with %d nodes failed; gdb said:\n%s" % (source, nodes, said.stdout[-2000:]))
    with open(files["counts"], encoding="utf-8") as f:
        counts = json.load(f)
    with open(files["trace"], encoding="utf-8") as f:
        end = json.load(f)["end"]
    if end["kind"] != "exit":
        raise AssertionError("%s with %d nodes did not run to its end: %s" % (source, nodes, end["message"]))
    return counts, os.path.getsize(files["trace"])


class CostTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="explorer-cost-")

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def check(self, source):
        (small, small_bytes), (large, large_bytes) = (recorded(self.scratch, source, n) for n in (100, 1000))
        for what, a, b in [("steps", small["steps"], large["steps"]),
                           ("objects read", small["objects read"], large["objects read"]),
                           # A container's items through its printer: not walked again at each step.
                           ("items read", max(small["items read"], 1), large["items read"]),
                           ("trace bytes", small_bytes, large_bytes)]:
            self.assertLessEqual(b, MOST * a, "%s: %s with 1000 nodes is %.1f times that of 100 nodes (%d against "
                                 "%d), more than %d times: the recorder's cost grows faster than the run again "
                                 "(see explorer/recorder/memory.py, what a step reads)" % (
                                     source, what, b / a, b, a, MOST))

    # A list of a struct's nodes, pointers between heap objects of plain bytes.
    def test_a_linked_list_costs_as_its_steps(self):
        self.check("list_of_nodes.cpp")

    # A std::list of a class's objects, walked by the library's printer.
    def test_a_std_list_costs_as_its_steps(self):
        self.check("std_list.cpp")


if __name__ == "__main__":
    if not shutil.which("gdb"):
        print("Skipped: explorer.cost, as gdb is not installed")
        sys.exit(77)
    unittest.main()
