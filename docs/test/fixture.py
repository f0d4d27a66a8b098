"""What the generator's tests share: a scratch project of a few files, and a check that a call fails as it should."""

import os
import tempfile
import unittest

from generator.failure import Failure
from generator.project import Project


# Said with each difference: unittest shows the first side of an equality,
# the generator's, with "-", and the second, the test's own, with "+".
SIDES = ("the - side is what the generator made, the + side what this test expects; "
         "mend the generator (docs/generator/), or the test where the change is meant")


class TestCase(unittest.TestCase):
    maxDiff = None

    def assertEqual(self, first, second, msg=None):
        super().assertEqual(first, second, SIDES if msg is None else f"{msg}; {SIDES}")

    def project(self, files, out=False):
        """A scratch project of FILES, a dict of path and text; with OUT, one
        whose generated files go to a scratch out directory."""
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        root = os.path.join(scratch.name, "root")
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", newline="") as file:
                file.write(text)
        os.makedirs(root, exist_ok=True)
        return Project(root, os.path.join(scratch.name, "out") if out else None)

    def assertFails(self, says, call, *args):
        """CALL(ARGS) must fail with a message that says SAYS, and how to mend it."""
        with self.assertRaises(Failure, msg=f"expected a failure that says: {says}") as caught:
            call(*args)
        self.assertIn(says, caught.exception.what, "expected the failure to say the first text, not the second")
        self.assertTrue(caught.exception.mend, "a failure must say how to mend it")
        return caught.exception
