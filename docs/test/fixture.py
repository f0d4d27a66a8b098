"""What the generator's tests share: a scratch project of a few files, and a check that a call fails as it should."""

import os
import tempfile
import unittest

from generator.failure import Failure
from generator.project import Project


class TestCase(unittest.TestCase):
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
        with self.assertRaises(Failure) as caught:
            call(*args)
        self.assertIn(says, caught.exception.what)
        self.assertTrue(caught.exception.mend, "a failure must say how to mend it")
        return caught.exception
