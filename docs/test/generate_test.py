"""The generator as a whole: what it writes, and where."""

import contextlib
import io
import os
import shutil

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


class GenerateTest(TestCase):
    # With an out directory, the files go there and the project is left as it
    # was, even where it is out of date: a test that compares would
    # otherwise mend what it should find stale.
    def test_out_is_honoured(self):
        files = {f"explorer/notes/{p}.json": '{"program": "%s"}\n' % p for p in ("salarydemo", "bannerdemo")}
        project = self.project({**files, "explorer/bannerdemo.notes.js": "stale\n"}, out=True)
        before = tree(project.root)
        generate.generate(project, ["notes"], project.path("work"))
        self.assertEqual(tree(project.root), before)
        self.assertEqual(sorted(tree(project.out)), sorted(generate.files_of("notes")))
        self.assertEqual(tree(project.out)["explorer/bannerdemo.notes.js"],
                         b"// Generated from explorer/notes/bannerdemo.json by docs/generate.py; do not edit.\n"
                         b'var explorerNotes = {"program": "bannerdemo"};\n')

    # Without one, the file is written over the committed one.
    def test_in_place(self):
        project = self.project({"README.md": "old\n"})
        Project(project.root).write("README.md", "new\n")
        self.assertEqual(tree(project.root), {"README.md": b"new\n"})

    # The notes of this project as committed: what docs.notes compares,
    # here as a whole run of main with an out directory.
    def test_main_writes_the_notes_under_out(self):
        out = self.project({}).root
        self.assertEqual(generate.main(["--out", out, "notes"]), 0)
        for path in generate.files_of("notes"):
            with open(os.path.join(ROOT, path), "rb") as committed:
                self.assertEqual(tree(out)[path], committed.read(), path)

    # A part it does not know, and a failure, end with status 2 and 1.
    def test_main_fails_with_a_message(self):
        with contextlib.redirect_stderr(io.StringIO()) as said, self.assertRaises(SystemExit) as exit:
            generate.main(["readmee"])
        self.assertEqual(exit.exception.code, 2)
        self.assertIn("no part is named readmee", said.getvalue())
        scratch = self.project({"docs/generate.py": ""})
        shutil.copytree(os.path.join(ROOT, "explorer", "notes"), scratch.path("explorer/notes"))
        with open(scratch.path("explorer/notes/salarydemo.json"), "a") as notes:
            notes.write("}")
        with contextlib.redirect_stderr(io.StringIO()) as said:
            status = generate.main(["--out", scratch.path("out"), "notes"], root=scratch.root)
        self.assertEqual(status, 1)
        self.assertRegex(said.getvalue(), r"^docs/generate.py: explorer/notes/salarydemo.json is not valid JSON: "
                                          r".*\nTo mend: edit explorer/notes/salarydemo.json, then run "
                                          r"python3 docs/generate.py\n$")
