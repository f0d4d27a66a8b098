"""The questions page's blocks: the snippets' listings, runs and diagnostics, and each check of them."""

import os
import stat

from fixture import TestCase
from generator.questions import Questions, diagnostics, shown_errors

GPP_OUTPUT = """\
[1/2] Building CXX object docs/snippets/CMakeFiles/s.dir/s.cpp.o
docs/snippets/s.cpp: In function 'int main()':
docs/snippets/s.cpp:4:9: error: use of deleted function 'Banner::Banner(const Banner&)'
bannerdemo/banner.h:12:5: note: declared here
docs/snippets/s.cpp:5:1: warning: unused variable 'x' [-Wunused-variable]
/usr/bin/ld: s.cpp.o: in function `main':
s.cpp:(.text+0x1d): undefined reference to `Counter::count'
/usr/bin/ld: s.cpp.o: in function `f':
s.cpp:(.text+0x2e): undefined reference to `Counter::count'
collect2: error: ld returned 1 exit status
ninja: build stopped: subcommand failed.
"""


class DiagnosticsTest(TestCase):
    # Errors and warnings without their place; notes only where asked for;
    # each undefined reference once; the linker's last word.
    def test_what_the_page_shows_of_a_build(self):
        self.assertEqual(diagnostics(GPP_OUTPUT, ""),
                         "error: use of deleted function 'Banner::Banner(const Banner&)'\n"
                         "warning: unused variable 'x' [-Wunused-variable]\n"
                         "undefined reference to `Counter::count'\n"
                         "collect2: error: ld returned 1 exit status\n")
        self.assertIn("note: declared here\n", diagnostics(GPP_OUTPUT, "declared|nothing"))
        self.assertEqual(diagnostics("clang++-14: error: linker command failed\n", ""),
                         "clang++-14: error: linker command failed\n")


class ShownErrorsTest(TestCase):
    # What changes from run to run written as "...", this machine's paths
    # as the project's, and only the lines asked for.
    def test_what_the_page_shows_of_a_run(self):
        errors = ("==4242==ERROR: AddressSanitizer: stack-use-after-scope on address 0x7ffd12ab\n"
                  "    #0 0x55d1 in main /src/docs/snippets/d.cpp:9\n"
                  "READ of size 8 at 0x7ffd12ab thread T0 pid=77 in /work/g++/d\n")
        self.assertEqual(shown_errors(errors, "ERROR|READ of", "/work", "/src"),
                         "==...==ERROR: AddressSanitizer: stack-use-after-scope on address 0x...\n"
                         "READ of size 8 at 0x... thread T0 pid=... in build/g++/d\n")
        self.assertEqual(shown_errors(errors, "", "/work", "/src").count("\n"), 3)


class FakeBuilds:
    """Builds that give each snippet a shell script of the project as its
    program; a snippet named in REFUSED does not build."""

    def __init__(self, project, refused=()):
        self.project = project
        self.work = project.root
        self.refused = refused
        self.wanted = []

    def want(self, compiler, *targets):
        self.wanted += [(compiler, target) for target in targets]

    def build(self, compiler, target, path, shown_by):
        said = f"{target}.cpp:1:1: warning: something [-Wx]\n" if target.startswith("warns") else ""
        return (1 if target in self.refused else 0), said, self.project.path(f"bin/{target}")


class QuestionsTest(TestCase):
    SCRIPTS = {"clean": "echo hi", "noisy": "echo hi; echo oops >&2; exit 3", "quiet": "true", "warns": "true"}

    def page(self, text, refused=(), has_clang=True, has_libcxx=True):
        files = {f"bin/{name}": f"#!/bin/sh\n{body}\n" for name, body in self.SCRIPTS.items()}
        files.update({f"docs/snippets/{name}.cpp": f"// {name}\n" for name in self.SCRIPTS})
        project = self.project(files)
        for name in self.SCRIPTS:
            os.chmod(project.path(f"bin/{name}"), stat.S_IRWXU)
        builds = FakeBuilds(project, refused)
        return Questions(project, builds, text, has_clang, has_libcxx), builds

    # Each kind of block from the snippet's file, run or build; the builds
    # asked for up front, each with its compiler.
    def test_blocks(self):
        text = ("<!-- begin: clang++ output of clean -->\n<!-- end -->\n"
                "<!-- begin: libc++ output of clean -->\n<!-- end -->\n"
                "<!-- begin: standard error of noisy, lines matching \"oops\" -->\n<!-- end -->\n"
                "<!-- begin: g++ diagnostic of warns -->\n<!-- end -->\n")
        questions, builds = self.page(text)
        self.assertEqual(builds.wanted,
                         [("clang++", "clean"), ("libc++", "clean"), ("g++", "noisy"), ("g++", "warns")])
        self.assertEqual(questions.block("listing of clean", ""), "```cpp\n// clean\n```\n")
        self.assertEqual(questions.block("clang++ output of clean", ""), "```text\nhi\n```\n")
        self.assertEqual(questions.block("libc++ output of clean", ""), "```text\nhi\n```\n")
        self.assertEqual(questions.block("output of noisy", ""), "```text\nhi\n```\n")
        self.assertEqual(questions.block("standard error of noisy, lines matching \"oops\"", ""), "```text\noops\n```\n")
        self.assertEqual(questions.block("g++ diagnostic of warns", ""), "```text\nwarning: something [-Wx]\n```\n")
        self.assertIsNone(questions.block("output of", ""))
        self.assertIsNone(questions.block("listing of Clean", ""))

    # Without clang++, or without libc++, their blocks stay as they are.
    def test_clang_blocks_kept_without_clang(self):
        questions, _ = self.page("", has_clang=False, has_libcxx=False)
        self.assertEqual(questions.block("clang++ diagnostic of warns", "as it was"), "as it was")
        self.assertEqual(questions.block("libc++ output of clean", "as it was"), "as it was")
        questions, _ = self.page("", has_libcxx=False)
        self.assertEqual(questions.block("libc++ output of clean", "as it was"), "as it was")
        self.assertEqual(questions.block("clang++ output of clean", "as it was"), "```text\nhi\n```\n")

    # Each block the snippet does not bear out fails, saying what was expected.
    def test_refuses_blocks_the_snippet_does_not_bear_out(self):
        questions, _ = self.page("<!-- begin: output of noisy -->\n<!-- end -->\n", refused=("quiet",))
        for name, says in [
            ("output of noisy", "noisy, built by g++, exited with status 3, writing to standard error:\noops\n"),
            ("output of quiet", "docs/questions.md shows how quiet runs, but g++ does not build it"),
            ("standard error of clean", "clean, built by g++, writes nothing to standard error that the page could show"),
            ("standard error of noisy, lines matching \"ERROR\"", "noisy, built by g++, writes nothing to standard error"),
            ("g++ diagnostic of clean", "g++ builds clean without an error or warning the page could show"),
            ("listing of gone", "docs/questions.md shows docs/snippets/gone.cpp, which does not exist"),
            ("output of gone", "docs/questions.md shows docs/snippets/gone.cpp, which does not exist"),
        ]:
            with self.subTest(name=name):
                self.assertFails(says, questions.block, name, "")
