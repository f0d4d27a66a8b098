"""bench/README.md's blocks: the figures of bench/results/, and of the explorer's traces."""

import json

from fixture import TestCase
from generator.bench import Bench

RESULTS = {
    "machine": "Debian 12 (x86_64)",
    "table": "program  instructions\nsalarydemo  104277",
    "instructions": {"salarydemo static": [104277, 104280]},
    "load average": [53.6, 23.4, 11.0],
    "median": 3.12,
    "runs": 3,
    "pages": {"loop": {"steps": 5000}},
    "flag": True,
}


class BenchTest(TestCase):
    def bench(self, results=None, files=None):
        text = json.dumps(RESULTS if results is None else results)
        return Bench(self.project({"bench/results/measure.json": text, **(files or {})}))

    # Each figure as the page shows it, found by its keys.
    def test_figures(self):
        bench = self.bench()
        for name, expected in [
            ("measure: machine", "Debian 12 (x86_64)"),
            ("measure: runs", "3"),
            ("measure: median", "3.12"),
            ("measure: instructions, salarydemo static", "104,277, 104,280"),
            ("measure: instructions, salarydemo static, 2", "104,280"),
            ("measure: load average", "53.6, 23.4, 11.0"),
            ("measure: pages, loop, steps", "5,000"),
        ]:
            self.assertEqual(bench.block(name, "x"), expected, f"the block {name}")

    # A string on lines of its own is a block of text; within a line, as it is.
    def test_text_on_its_own_lines(self):
        bench = self.bench()
        self.assertEqual(bench.block("measure: table", "\n"),
                         "```\nprogram  instructions\nsalarydemo  104277\n```\n")
        self.assertEqual(bench.block("measure: machine", "\nold\n"), "```\nDebian 12 (x86_64)\n```\n")

    # What names no figure fails, saying what there is.
    def test_no_such_figure(self):
        bench = self.bench()
        for name, says in [
            ("measure: instrutions", "holds no instrutions (the keys there are: machine, table,"),
            ("measure: instructions, salarydemo static, 3", "holds no instructions, salarydemo static, 3 "
                                                            "(the keys there are: 1 to 2)"),
            ("measure: pages, loop", "is {\"steps\": 5000}, which is no figure"),
            ("measure: flag", "is true, which is no figure"),
            ("record: runs", "bench/results/record.json, which does not exist"),
        ]:
            with self.subTest(name=name):
                self.assertFails(says, bench.block, name, "x")

    # A results file the bench script left half written.
    def test_invalid_results(self):
        bench = Bench(self.project({"bench/results/measure.json": '{"runs": 3,'}))
        self.assertFails("bench/results/measure.json is not valid JSON", bench.block, "measure: runs", "x")

    # The shipped traces' bytes and steps come from the committed files.
    def test_traces(self):
        trace = '{"steps": [{}, {}, {}]}\n'
        bench = self.bench(files={"explorer/salarydemo.trace.json": trace})
        self.assertEqual(bench.block("steps of salarydemo", "x"), "3")
        self.assertEqual(bench.block("trace bytes of salarydemo", "x"), str(len(trace)))
        self.assertIsNone(bench.block("steps of loop", "x"), "only the shipped programs have a committed trace")
        self.assertIsNone(bench.block("no such block", "x"))
