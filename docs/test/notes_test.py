"""The notes of a program: the README's line table and diagram, and each check of them."""

import copy

from fixture import TestCase
from generator.notes import diagram, lines_table, names_writer, read_notes

GOLDEN = "Hello\n\nBye\n"
NOTES = {
    "program": "demo",
    "lines": [
        {"line": 1, "function": "Banner::Banner()", "object": "first", "note": "`Banner()` of `first`, first"},
        {"line": 2, "function": "main()", "note": "`main`"},
        {"line": 3, "function": "Banner::~Banner()", "object": "first", "note": "`Banner::~Banner()` of `first`"},
    ],
    "diagram": {
        "participants": [
            {"id": "main", "label": "main"},
            {"id": "first", "label": "first, a Banner"},
            {"id": "out", "label": "standard output", "output": True},
        ],
        "sequence": [
            {"sender": "main", "receiver": "first", "label": "count {before} to {after}",
             "value": {"before": "0", "after": "1"}},
            {"activate": "first"},
            {"sender": "first", "receiver": "out", "line": 1},
            {"deactivate": "first"},
            {"sender": "main", "receiver": "out", "line": 2},
            {"note": "count is {after}", "over": ["main", "first"], "value": {"after": "1"}},
            {"sender": "first", "receiver": "out", "line": 3},
        ],
    },
}


def changed(change):
    """NOTES after CHANGE(notes)."""
    notes = copy.deepcopy(NOTES)
    change(notes)
    return notes


def swap(items, i, j):
    items[i], items[j] = items[j], items[i]


class NamesWriterTest(TestCase):
    # The writer as its function and object name it, qualified or not;
    # main() as `main`; then the end of the note or a comma.
    def test_forms_of_the_writer(self):
        for note, function, obj, named in [
            ("`Banner::Banner()` of `first`", "Banner::Banner()", "first", True),
            ("`Banner()` of `first`, its constructor", "Banner::Banner()", "first", True),
            ("`main`", "main()", "", True),
            ("`main()`, at its end", "main()", "", True),
            ("`Banner()` of `first`", "main()", "", False),
            ("`Banner()` of `second`", "Banner::Banner()", "first", False),
            ("`Banner()` of `first` twice", "Banner::Banner()", "first", False),
            ("`main` of `first`", "main()", "", False),
        ]:
            self.assertEqual(names_writer(note, function, obj)[0], named, note)


class LinesTableTest(TestCase):
    # Each golden line with its writer's note; an empty line as "(empty)".
    def test_table(self):
        self.assertEqual(lines_table("demo", NOTES, GOLDEN),
                         "| Line | Text | Written by |\n|---|---|---|\n"
                         "| 1 | `Hello` | `Banner()` of `first`, first |\n"
                         "| 2 | (empty) | `main` |\n"
                         "| 3 | `Bye` | `Banner::~Banner()` of `first` |\n")

    # Each note that does not fit its golden fails, and says what it expected.
    def test_refuses_notes_that_do_not_fit(self):
        def writer(notes):
            notes["lines"][1]["note"] = "`Banner()` of `first`"

        for notes, golden, says in [
            (changed(lambda n: swap(n["lines"], 0, 2)), GOLDEN, "entry 1 of lines is for line 3, not 1"),
            (changed(writer), GOLDEN,
             "the note of line 2 must begin with who writes it, as its function (main()) and object (none) "
             "say: expected `main`, found \"`Banner()` of `first`\""),
            (changed(lambda n: n["lines"].pop()), GOLDEN, "has no note for line 3 of demo/demo.golden"),
            (NOTES, "Hello\n\n", "explorer/notes/demo.json has 3 lines, demo/demo.golden 2"),
            (changed(lambda n: n["lines"][0].update(note="`Banner()` of `first`, a | b")), GOLDEN,
             "the note of line 1 holds a | or a newline"),
            (NOTES, "Hello\n\n`Bye`\n", "demo/demo.golden line 3 holds a ` or a |"),
            (changed(lambda n: n["lines"][1].pop("function")), GOLDEN, "entry 2 of lines has no \"function\""),
        ]:
            with self.subTest(says=says):
                self.assertFails(says, lines_table, "demo", notes, golden)


class DiagramTest(TestCase):
    # Participants, arrows labelled with their golden line or their value,
    # notes, activations, in the notes' order.
    def test_diagram(self):
        self.assertEqual(diagram("demo", NOTES, GOLDEN),
                         "```mermaid\nsequenceDiagram\n"
                         "    participant main\n"
                         "    participant first as first, a Banner\n"
                         "    participant out as standard output\n"
                         "    main->>first: count 0 to 1\n"
                         "    activate first\n"
                         "    first->>out: Hello\n"
                         "    deactivate first\n"
                         "    main->>out: (empty line)\n"
                         "    Note over main,first: count is 1\n"
                         "    first->>out: Bye\n"
                         "```\n")

    # Each diagram that does not fit the golden or its participants fails;
    # two lines swapped above all, which would draw an out-of-order diagram.
    def test_refuses_diagrams_that_do_not_fit(self):
        sequence = lambda change: changed(lambda n: change(n["diagram"]["sequence"]))  # noqa: E731
        for notes, golden, says in [
            (sequence(lambda s: swap(s, 2, 4)), GOLDEN,
             "item 3 of the diagram writes line 2, but the line written next is 1"),
            (sequence(lambda s: s.pop()), GOLDEN, "the diagram writes 2 lines, demo/demo.golden has 3"),
            (NOTES, "Hello\n\n", "item 7 of the diagram writes line 3, which demo/demo.golden does not have"),
            (sequence(lambda s: s[0].update(receiver="second")), GOLDEN,
             "item 1 of the diagram names second, no participant"),
            (sequence(lambda s: s[2].pop("line")), GOLDEN,
             "item 3 of the diagram is an arrow to standard output without the line it writes"),
            (sequence(lambda s: s[0].update(line=1)), GOLDEN,
             "item 1 of the diagram is an arrow to standard output without the line it writes, or one with a line"),
            (sequence(lambda s: s[0]["value"].pop("before")), GOLDEN,
             "item 1 of the diagram says {before} but its value gives no before"),
            (sequence(lambda s: s[5]["value"].update(before="0")), GOLDEN,
             "item 6 of the diagram gives its value's before but does not say {before}"),
            (sequence(lambda s: s.insert(0, {"wave": "main"})), GOLDEN,
             "item 1 of the diagram is no arrow, note, activate or deactivate"),
            (sequence(lambda s: s[0].pop("label")), GOLDEN, "item 1 of the diagram has no \"label\""),
            (sequence(lambda s: s[5].update(over=[])), GOLDEN, "item 6 of the diagram is a note over no participant"),
        ]:
            with self.subTest(says=says):
                self.assertFails(says, diagram, "demo", notes, golden)


class ReadNotesTest(TestCase):
    # The notes file parsed, and one that is not JSON named in the failure.
    def test_parsed_and_invalid_json(self):
        project = self.project({"explorer/notes/demo.json": '{"program": "demo",\n "lines": []}\n'})
        self.assertEqual(read_notes(project, "demo"), {"program": "demo", "lines": []})
        project = self.project({"explorer/notes/demo.json": '{"program": "demo",}\n'})
        self.assertFails("explorer/notes/demo.json is not valid JSON", read_notes, project, "demo")
