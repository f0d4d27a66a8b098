"""tests/docs_test.sh's generated mode, which runs the generator for docs.notes, docs.readme and docs.questions."""

import os
import stat
import subprocess

from fixture import TestCase

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tests", "docs_test.sh")
RIGHT = 'mkdir -p "$out/explorer"; echo s >"$out/explorer/salarydemo.notes.js"; echo b >"$out/explorer/bannerdemo.notes.js"'


class GeneratedModeTest(TestCase):
    def run_with(self, generator):
        """docs_test.sh generated notes, in a project whose notes scripts are
        "s" and "b", with GENERATOR (shell code, the out directory in $out)
        in place of Python running docs/generate.py."""
        project = self.project({"explorer/salarydemo.notes.js": "s\n", "explorer/bannerdemo.notes.js": "b\n",
                                "python": f'#!/bin/bash\nout=$4\n{generator}\n'})
        os.chmod(project.path("python"), stat.S_IRWXU)
        result = subprocess.run(["bash", SCRIPT, "generated", project.path("python"), "cmake", "notes"],
                                cwd=project.root, capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr, project

    # The committed files written again under --out pass.
    def test_files_as_committed_pass(self):
        status, said, _ = self.run_with(RIGHT)
        self.assertEqual(status, 0, said)

    # Each way a generator can go wrong fails, and says how; one that writes
    # in the project, as one that ignored --out would, has the committed
    # file put back.
    def test_each_fault_fails(self):
        for generator, says in [
            ('echo stale >explorer/salarydemo.notes.js; ' + RIGHT,
             "wrote explorer/salarydemo.notes.js in the project, where it was asked to write under --out"),
            ("echo s >explorer/salarydemo.notes.js", "wrote no explorer/salarydemo.notes.js under --out"),
            (RIGHT + '; echo stale >"$out/explorer/bannerdemo.notes.js"',
             "-b\n+stale\nFAIL docs: the committed files differ from what their sources make, as shown above.\n"
             "Write them afresh with: python3 docs/generate.py"),
            (RIGHT + '; echo x >"$out/README.md"', "wrote README.md, which is none of the files of its parts"),
            ("echo broken notes; exit 1", "FAIL docs: docs/generate.py failed:\nbroken notes"),
        ]:
            with self.subTest(says=says):
                status, said, project = self.run_with(generator)
                self.assertEqual(status, 1, said)
                self.assertIn(says, said)
                self.assertEqual(project.read("explorer/salarydemo.notes.js"), "s\n")
