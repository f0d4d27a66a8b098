"""The generator as a whole: what it writes, and where."""

import contextlib
import io
import os

import generate
from fixture import TestCase
from generator.project import Project

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def tree(root):
    """Every file under ROOT with its bytes."""
    found = {}
    for directory, _, files in os.walk(root):
        for name in files:
            with open(os.path.join(directory, name), "rb") as file:
                found[os.path.relpath(os.path.join(directory, name), root)] = file.read()
    return found


# What the README's blocks of the programs' transcripts, lines and diagrams
# read, copied from this project: the goldens, the notes and what the
# table of presets reads.
SOURCES = [".ci/packages", ".ci/packages.cmake", "CMakePresets.json",
           *(f"{p}/{p}.golden" for p in ("salarydemo", "bannerdemo")),
           *(f"explorer/notes/{p}.json" for p in ("salarydemo", "bannerdemo"))]
NOTES_BLOCKS = [f"{p} {kind}" for p in ("salarydemo", "bannerdemo") for kind in ("lines", "diagram")]


def sources():
    """SOURCES, each path with its text as committed."""
    found = {}
    for path in SOURCES:
        with open(os.path.join(ROOT, path), encoding="utf-8", newline="") as file:
            found[path] = file.read()
    return found


def committed_block(name):
    """The block NAME of the committed README.md, its markers included."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8", newline="") as file:
        text = file.read()
    begin = text.index(f"<!-- begin: {name} -->\n")
    return text[begin : text.index("<!-- end -->\n", begin) + len("<!-- end -->\n")]


class GenerateTest(TestCase):
    # With an out directory, the files go there and the project is left as it
    # was, even where it is out of date: a test that compares would
    # otherwise mend what it should find stale.
    def test_out_is_honoured(self):
        stale = "# Demo\n\n<!-- begin: salarydemo transcript -->\nstale\n<!-- end -->\n"
        project = self.project({**sources(), "README.md": stale}, out=True)
        before = tree(project.root)
        generate.generate(project, ["readme"], project.path("work"))
        self.assertEqual(tree(project.root), before)
        self.assertEqual(sorted(tree(project.out)), sorted(generate.files_of("readme")))
        with open(os.path.join(ROOT, "salarydemo", "salarydemo.golden"), "rb") as golden:
            self.assertEqual(tree(project.out)["README.md"],
                             b"# Demo\n\n<!-- begin: salarydemo transcript -->\n```\n" + golden.read()
                             + b"```\n<!-- end -->\n")

    # Without one, the file is written over the committed one.
    def test_in_place(self):
        project = self.project({"README.md": "old\n"})
        Project(project.root).write("README.md", "new\n")
        self.assertEqual(tree(project.root), {"README.md": b"new\n"})

    # The notes of this project as committed: the README's line tables and
    # diagrams that docs.readme compares, written from them by a whole run of
    # main with an out directory, without the builds the rest of it needs.
    def test_main_writes_the_notes_blocks_under_out(self):
        readme = "\n".join(committed_block(name) for name in NOTES_BLOCKS)
        scratch = self.project({**sources(), "README.md": readme})
        out = scratch.path("out")
        self.assertEqual(generate.main(["--out", out, "readme"], root=scratch.root), 0)
        self.assertEqual(tree(out)["README.md"].decode("utf-8"), readme)

    # A part it does not know, and a failure, end with status 2 and 1.
    def test_main_fails_with_a_message(self):
        with contextlib.redirect_stderr(io.StringIO()) as said, self.assertRaises(SystemExit) as exit:
            generate.main(["readmee"])
        self.assertEqual(exit.exception.code, 2)
        self.assertIn("no part is named readmee", said.getvalue())
        files = sources()
        files["explorer/notes/salarydemo.json"] += "}"
        scratch = self.project({**files, "README.md": committed_block("salarydemo lines")})
        with contextlib.redirect_stderr(io.StringIO()) as said:
            status = generate.main(["--out", scratch.path("out"), "readme"], root=scratch.root)
        self.assertEqual(status, 1)
        self.assertRegex(said.getvalue(), r"^docs/generate.py: explorer/notes/salarydemo.json is not valid JSON: "
                                          r".*\nTo mend: edit explorer/notes/salarydemo.json, then run "
                                          r"python3 docs/generate.py\n$")
