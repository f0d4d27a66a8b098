"""The blocks of docs/questions.md, each by its name, from the snippets, their builds and their runs."""

import re
import shutil
import subprocess

from . import markdown
from .blocks import block_names
from .build import run
from .failure import COMMAND, Failure
from .project import lines_of

DOC = "docs/questions.md"
SNIPPET = "[a-z0-9_]+"


def snippet_source(name):
    return f"docs/snippets/{name}.cpp"


def diagnostics(output, notes):
    """The errors and warnings of a compiler's OUTPUT, in order, and its notes
    that match NOTES (a regular expression, or "" for none), each without the
    file:line:column: that leads it; each undefined reference the linker
    reports, once, and the line that says the link failed."""
    shown = []
    references = []
    for line in output.split("\n"):
        located = re.fullmatch(r"[^ ].*:[0-9]+:[0-9]+: ((error|warning|note): .*)", line)
        if located:
            line = located.group(1)
            if line.startswith("note: ") and (notes == "" or not re.search(notes, line)):
                continue
        elif re.search(r": (undefined reference to .*)$", line):
            line = re.search(r": (undefined reference to .*)$", line).group(1)
            if line in references:
                continue
            references.append(line)
        elif not re.match(r"(collect2|clang(\+\+)?(-[0-9]+)?): error: ", line):
            continue
        shown.append(line + "\n")
    return "".join(shown)


def shown_errors(errors, lines, work, root):
    """A program's standard error as the page shows it: the lines that match
    LINES (a regular expression, or "" for all), with what changes from run
    to run (addresses, process ids, this machine's paths) written as "..."."""
    errors = errors.replace(work + "/", "build/").replace(root + "/", "")
    shown = []
    for line in lines_of(errors):
        if lines and not re.search(lines, line):
            continue
        line = re.sub("0x[0-9a-f]+", "0x...", line)
        line = re.sub("==[0-9]+==", "==...==", line)
        line = re.sub("pid=[0-9]+", "pid=...", line)
        shown.append(line + "\n")
    return "".join(shown)


def compiler_of(name):
    """The compiler a block's NAME says (g++ where it leaves it out; libc++
    for clang++ with libc++), and the rest of the name."""
    match = re.fullmatch(r"(g\+\+|clang\+\+|libc\+\+) (.*)", name, flags=re.S)
    return match.groups() if match else ("g++", name)


def libcxx_installed(root):
    """Whether clang++ finds libc++'s headers (Debian: libc++-14-dev)."""
    result = subprocess.run(["clang++", "-stdlib=libc++", "-x", "c++", "-fsyntax-only", "-"], cwd=root,
                            input=b"#include <string>\n", capture_output=True)
    return result.returncode == 0


def built_snippets(names):
    """For each block name that shows a build or a run, its compiler and snippet."""
    for name in names:
        match = re.match(rf"((g|clang|libc)\+\+ )?(output|standard error|diagnostic) of ({SNIPPET})", name)
        if match:
            yield (f"{match.group(2)}++" if match.group(2) else "g++"), match.group(4)


class Questions:
    """docs/questions.md's blocks, by name (COMPILER is g++, clang++, or
    libc++ for clang++ with libc++; g++ where a name leaves it out; RE a
    regular expression):
      listing of SNIPPET                      the file docs/snippets/SNIPPET.cpp
      [COMPILER ]output of SNIPPET            what it writes to standard output
      [COMPILER ]standard error of SNIPPET[, lines matching "RE"]
                                              what it writes to standard error
      COMPILER diagnostic of SNIPPET[, notes matching "RE"]
                                              its build's errors and warnings
      diagnostic flags, COMPILER version      within a line
    A snippet shown running must exit 0 and write nothing to standard error,
    unless the page shows its standard error. None for a name it does not
    know; a clang++ or libc++ block is kept as it is where that compiler or
    library is missing."""

    def __init__(self, project, builds, text, has_clang=None, has_libcxx=None):
        self.project = project
        self.builds = builds
        self.has_clang = shutil.which("clang++") is not None if has_clang is None else has_clang
        self.has_libcxx = (self.has_clang and libcxx_installed(project.root)) if has_libcxx is None else has_libcxx
        self.names = block_names(text)
        for compiler, snippet in built_snippets(self.names):
            builds.want(compiler, snippet)

    def source(self, name):
        """The file of the snippet NAME, which must exist."""
        source = snippet_source(name)
        if not self.project.exists(source):
            raise Failure(f"{DOC} shows {source}, which does not exist",
                          f"add the snippet, or mend the block's name in {DOC}; then run {COMMAND}")
        return source

    def build(self, compiler, name):
        self.source(name)
        return self.builds.build(compiler, name, "docs/snippets", DOC)

    def run(self, compiler, name):
        """Runs the snippet NAME built by COMPILER: its status, output and errors."""
        status, said, program = self.build(compiler, name)
        if status != 0:
            raise Failure(f"{DOC} shows how {name} runs, but {compiler} does not build it:\n{said}",
                          f"mend {snippet_source(name)}, or show its diagnostic instead; then run {COMMAND}")
        result = subprocess.run([program], cwd=self.builds.work, capture_output=True)
        return (result.returncode, result.stdout.decode("utf-8", "surrogateescape"),
                result.stderr.decode("utf-8", "surrogateescape"))

    def block(self, name, old):
        compiler, kind = compiler_of(name)
        if (compiler == "clang++" and not self.has_clang) or (compiler == "libc++" and not self.has_libcxx):
            return old  # left as it is, and said so at the end
        listing = re.fullmatch(rf"listing of ({SNIPPET})", name)
        if listing:
            return f"```cpp\n{self.project.read(self.source(listing.group(1)))}```\n"
        output = re.fullmatch(rf"output of ({SNIPPET})", kind)
        if output:
            snippet = output.group(1)
            status, printed, errors = self.run(compiler, snippet)
            prefix = "" if compiler == "g++" else re.escape(compiler + " ")
            shows_errors = any(re.match(rf"{prefix}standard error of {snippet}(,|$)", other) for other in self.names)
            if (status != 0 or errors != "") and not shows_errors:
                raise Failure(f"{snippet}, built by {compiler}, exited with status {status}, writing to "
                              f"standard error:\n{errors}The page must show its standard error "
                              f"(expected status 0 and nothing on standard error, as {DOC} shows no "
                              f"standard error of it)",
                              f"mend {snippet_source(snippet)}, or add a block of its standard error "
                              f"to {DOC}; then run {COMMAND}")
            return f"```text\n{printed}```\n"
        errors = re.fullmatch(rf'standard error of ({SNIPPET})(, lines matching "([^"]*)")?', kind)
        if errors:
            snippet, lines = errors.group(1), errors.group(3) or ""
            _, _, said = self.run(compiler, snippet)
            shown = shown_errors(said, lines, self.builds.work, self.project.root)
            if shown == "":
                raise Failure(f"{snippet}, built by {compiler}, writes nothing to standard error that the "
                              f"page could show (expected lines matching \"{lines}\")",
                              f"mend {snippet_source(snippet)} or the block's name in {DOC}; then run {COMMAND}")
            return f"```text\n{shown}```\n"
        diagnostic = re.fullmatch(rf'diagnostic of ({SNIPPET})(, notes matching "([^"]*)")?', kind)
        if diagnostic:
            snippet, notes = diagnostic.group(1), diagnostic.group(3) or ""
            _, said, _ = self.build(compiler, snippet)
            shown = diagnostics(said, notes)
            if not re.search(r"(^|\n)(error|warning|undefined reference)", shown):
                raise Failure(f"{compiler} builds {snippet} without an error or warning the page could show "
                              f"(expected one, as {DOC} shows a diagnostic of it):\n{said}",
                              f"mend {snippet_source(snippet)}, or remove the block from {DOC}; then run {COMMAND}")
            return f"```text\n{shown}```\n"
        if name == "contents":
            return markdown.contents(self.project.read(DOC))
        if name == "diagnostic flags":
            return f"`-std=c++17 {' '.join(self.project.warning_flags())}`"
        if kind == "version":
            _, version = run([compiler, "-dumpversion"], self.project.root)
            match = re.match("[0-9]+", version)
            return match.group(0) if match else ""
        return None
