"""The project's lists, read through the CMake files that are their one reader."""

import os

from fixture import TestCase
from generator.project import Project, lines_of

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class ProjectTest(TestCase):
    # A last line without its newline is a line; a trailing newline ends one.
    def test_lines_of(self):
        for text, lines in [("", []), ("a\n", ["a"]), ("a\n\nb", ["a", "", "b"]), ("\n", [""])]:
            self.assertEqual(lines_of(text), lines, repr(text))

    # Each preset of .ci/packages with its packages and what it checks, in
    # its order; the warnings of cmake/DemoWarnings.cmake.
    def test_lists_of_the_project(self):
        project = Project(ROOT)
        presets = project.ci_presets()
        self.assertEqual(presets[0][:2], ("demo", ["cmake", "ninja-build", "g++"]))
        self.assertTrue(all(checks for _, _, checks in presets), "each preset says what it checks")
        self.assertIn(("memcheck", []), [preset[:2] for preset in presets])
        self.assertIn("-Wall", project.warning_flags())

    # A CMake script that fails stops the generator with its words.
    def test_a_failing_script_fails(self):
        project = self.project({"broken.cmake": 'message(FATAL_ERROR "no list here")\n'})
        self.assertFails("no list here", project.cmake_script, "broken.cmake")
