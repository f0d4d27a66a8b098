"""The README's blocks that come from .ci/packages, the explorer's files and the programs' runs."""

import os
import stat

from fixture import TestCase
from generator.readme import (explorer_bytes, packages_cell, presets_table, setup_packages, shell_line, shell_lines,
                              with_commas, write_error)


class WithCommasTest(TestCase):
    # Each group of three digits after the first zero-padded.
    def test_groups(self):
        for n, expected in [(0, "0"), (999, "999"), (1000, "1,000"), (100050, "100,050"),
                            (1002003, "1,002,003"), (99815, "99,815")]:
            self.assertEqual(with_commas(n), expected)


class PresetsTest(TestCase):
    PRESETS = [("demo", ["cmake", "g++"], "builds both programs"), ("test", ["gdb"], "runs every test"),
               ("memcheck", [], "under valgrind"),
               ("i386", ["g++-multilib", "libgtest-dev:i386", "libc6-dbg:i386"], "32-bit x86")]

    # A package's architecture is said once, after the packages; none is "none".
    def test_packages_cell(self):
        self.assertEqual(packages_cell([]), "none")
        self.assertEqual(packages_cell(self.PRESETS[3][1]),
                         "`g++-multilib` `libgtest-dev:i386` `libc6-dbg:i386`, after `dpkg --add-architecture i386`")

    # A row for each preset, in order; the packages of demo and test.
    def test_table_and_setup_packages(self):
        self.assertEqual(presets_table(self.PRESETS[:3]),
                         "| Command | Checks | Needs |\n|---|---|---|\n"
                         "| `cmake --workflow --preset demo` | builds both programs | `cmake` `g++` |\n"
                         "| `cmake --workflow --preset test` | runs every test | `gdb` |\n"
                         "| `cmake --workflow --preset memcheck` | under valgrind | none |\n")
        self.assertEqual(setup_packages(self.PRESETS), "`cmake` `g++` `gdb`")


class ShellLinesTest(TestCase):
    # The README shows a command file's lines without its comment at the
    # top, but with a comment at a line's end, which is the README's too.
    def test_lines_below_the_comment(self):
        project = self.project({"a.sh": "# what this is\n# for whom\nrun one  # first\nrun two\n"})
        self.assertEqual(shell_lines(project, "a.sh"), "run one  # first\nrun two\n")

    # A file of comments alone gives the README nothing to show, nor the
    # fresh root anything to run.
    def test_no_line_fails(self):
        project = self.project({"a.sh": "# only this\n"})
        self.assertFails("a.sh has no line below its comment", shell_lines, project, "a.sh")

    # A line that stands in a sentence: one, without its newline; a second fails.
    def test_one_line_for_a_sentence(self):
        project = self.project({"one.sh": "# c\napt-get install a\n", "two.sh": "# c\nrun a\nrun b\n"})
        self.assertEqual(shell_line(project, "one.sh"), "apt-get install a")
        self.assertFails("two.sh has 2 lines below its comment", shell_line, project, "two.sh")


class ExplorerBytesTest(TestCase):
    # Every file the index and the pages it links to load, each counted
    # once; links elsewhere and to an anchor not followed.
    def test_counts_what_the_pages_load(self):
        index = '<link href="style.css"><a href="page.html">p</a><a href="https://x.org/">x</a><a href="#top">t</a>'
        page = '<script src="page.js"></script><link href="style.css"><a href="index.html">back</a>'
        project = self.project({"explorer/index.html": index, "explorer/page.html": page,
                                "explorer/style.css": "x" * 1000, "explorer/page.js": "y" * 98000})
        self.assertEqual(explorer_bytes(project), with_commas(len(index) + len(page) + 99000))

    # A file a page names that is not there fails.
    def test_a_missing_file_fails(self):
        project = self.project({"explorer/index.html": '<a href="page.html">p</a>'})
        self.assertFails("explorer/page.html is named by a page of the explorer, but does not exist",
                         explorer_bytes, project)


class FakeBuilds:
    """A build that gives one program, PROGRAM, a shell script, built with STATUS."""

    def __init__(self, program, status=0):
        self.program = program
        self.status = status

    def build(self, compiler, target, path, shown_by):
        return self.status, "words of the compiler\n", self.program


class WriteErrorTest(TestCase):
    def script(self, body):
        project = self.project({"prog": "#!/bin/sh\n" + body})
        path = project.path("prog")
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        return path

    # What the program says when its output fails, read from its run.
    def test_the_programs_words(self):
        program = self.script('echo hi 2>/dev/null || { echo "prog: write error" >&2; exit 1; }\n')
        self.assertEqual(write_error(FakeBuilds(program), "prog"), "prog: write error\n")

    # A program that does not build, or does not exit with status 1 when
    # its output fails, fails.
    def test_refuses_a_program_that_does_not_fail_as_the_readme_says(self):
        program = self.script("echo hi 2>/dev/null; exit 0\n")
        self.assertFails("prog writing to /dev/full exited with status 0, not 1", write_error, FakeBuilds(program), "prog")
        self.assertFails("g++ does not build prog", write_error, FakeBuilds(program, status=1), "prog")
