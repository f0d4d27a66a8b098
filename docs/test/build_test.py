"""The scratch builds: what each target's compile and link said, through the capture."""

import os
import shutil
import unittest

from fixture import TestCase
from generator.build import Builds, target_words, unknown_target

HELLO = {
    "CMakeLists.txt": "cmake_minimum_required(VERSION 3.25)\nproject(hello CXX)\n"
                      "add_executable(hello hello.cpp)\nadd_executable(broken broken.cpp)\n"
                      "target_compile_options(hello PRIVATE -Wall)\n",
    "hello.cpp": "int main() { int unused = 0; return 0; }\n",
    "broken.cpp": "int main() { return missing; }\n",
}


class TargetWordsTest(TestCase):
    # The compiles' words in order, then the link's; the status of one that
    # failed; a target built without a link the capture saw fails.
    def test_words_of_each_step(self):
        project = self.project({
            "b/p/CMakeFiles/t.dir/b.cpp.o.log": "b says\n", "b/p/CMakeFiles/t.dir/b.cpp.o.status": "0",
            "b/p/CMakeFiles/t.dir/a.cpp.o.log": "a says\n", "b/p/CMakeFiles/t.dir/a.cpp.o.status": "1",
            "b/p/t.log": "link says\n", "b/p/t.status": "0",
            "b/p/CMakeFiles/u.dir/u.cpp.o.log": "", "b/p/CMakeFiles/u.dir/u.cpp.o.status": "0"})
        self.assertEqual(target_words(project.path("b"), "p", "t"), (1, "a says\nb says\nlink says\n"))
        self.assertFails("u built, but without a link of it that the generator saw",
                         target_words, project.path("b"), "p", "u")

    # ninja's word for a target the build does not have.
    def test_unknown_target(self):
        self.assertEqual(unknown_target("ninja: error: unknown target 'nothing'\n"), "nothing")
        self.assertIsNone(unknown_target("ninja: no work to do.\n"))


@unittest.skipUnless(shutil.which("g++") and shutil.which("ninja") and shutil.which("cmake"),
                     "g++, ninja and cmake are needed to build")
class BuildsTest(TestCase):
    # A real build through the capture: each target's own words, a warning
    # left a warning, a failed compile's status; a target the project does
    # not have, and a project that does not configure, fail.
    def test_builds_through_the_capture(self):
        project = self.project(HELLO)
        builds = Builds(project, project.path("work"), testing=False)
        builds.want("g++", "hello", "broken")
        status, said, program = builds.build("g++", "hello", ".", "the test")
        self.assertEqual(status, 0)
        self.assertIn("warning: unused variable 'unused'", said)
        self.assertNotIn("missing", said)
        self.assertTrue(os.access(program, os.X_OK))
        status, said, _ = builds.build("g++", "broken", ".", "the test")
        self.assertNotEqual(status, 0)
        self.assertIn("'missing' was not declared", said)
        self.assertFails("The project builds no target nothing with g++; the test shows it",
                         builds.build, "g++", "nothing", ".", "the test")

    def test_a_project_that_does_not_configure_fails(self):
        project = self.project({"CMakeLists.txt": "message(FATAL_ERROR \"no such project\")\n"})
        self.assertFails("no such project", Builds(project, project.path("work"), False).build,
                         "g++", "hello", ".", "the test")
