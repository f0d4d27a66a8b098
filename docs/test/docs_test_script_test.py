"""tests/docs_test.sh's generated mode, which runs the generator for docs.readme and docs.questions."""

import os
import stat
import subprocess

from fixture import TestCase

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tests", "docs_test.sh")
RIGHT = 'mkdir -p "$out/docs"; echo r >"$out/README.md"; echo q >"$out/docs/questions.md"'


class GeneratedModeTest(TestCase):
    def run_with(self, generator):
        """docs_test.sh generated readme questions, in a project whose
        README.md and docs/questions.md are "r" and "q", with GENERATOR
        (shell code, the out directory in $out) in place of Python running
        docs/generate.py."""
        project = self.project({"README.md": "r\n", "docs/questions.md": "q\n",
                                "python": f'#!/bin/bash\nout=$4\n{generator}\n'})
        os.chmod(project.path("python"), stat.S_IRWXU)
        result = subprocess.run(["bash", SCRIPT, "generated", project.path("python"), "cmake", "readme", "questions"],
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
            ('echo stale >README.md; ' + RIGHT,
             "wrote README.md in the project, where it was asked to write under --out"),
            ("echo r >README.md", "wrote no README.md under --out"),
            (RIGHT + '; echo stale >"$out/docs/questions.md"',
             "-q\n+stale\nFAIL docs: the committed files differ from what their sources make, as shown above.\n"
             "Write them afresh with: python3 docs/generate.py"),
            (RIGHT + '; echo x >"$out/docs/other.md"', "wrote docs/other.md, which is none of the files of its parts"),
            ("echo broken notes; exit 1", "FAIL docs: docs/generate.py failed:\nbroken notes"),
        ]:
            with self.subTest(says=says):
                status, said, project = self.run_with(generator)
                self.assertEqual(status, 1, said)
                self.assertIn(says, said)
                self.assertEqual(project.read("README.md"), "r\n")
