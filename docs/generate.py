#!/usr/bin/env python3
"""Writes what the documentation restates from the project's own files, so
that each fact is written once:

    python3 docs/generate.py

rewrites, in place, each block of README.md, docs/questions.md,
bench/README.md and exercises/README.md that lies
between a line "<!-- begin: NAME -->" and the next "<!-- end -->" (or
between the two markers within one line). Everything outside the blocks is
left as it is.

    python3 docs/generate.py --out DIR [--work DIR] [--cmake CMAKE] [PART...]

writes the same files under DIR instead, at their paths in the project, and
nothing in the project, for the tests to compare with the committed ones;
PART (readme, questions, bench, exercises; all by default) picks which, and --work is
where the scratch builds go (build/docs by default)."""

import argparse
import os
import sys

from generator import markdown
from generator.bench import DOC as BENCH, Bench
from generator.blocks import require_blocks, rewrite_blocks
from generator.build import Builds
from generator.exercises import DOC as EXERCISES, Exercises
from generator.failure import Failure
from generator.project import Project
from generator.questions import DOC as QUESTIONS, Questions
from generator.readme import Readme

PARTS = ("readme", "questions", "bench", "exercises")
README = "README.md"


def files_of(part):
    """The files PART writes, as paths in the project."""
    return [{"readme": README, "questions": QUESTIONS, "bench": BENCH, "exercises": EXERCISES}[part]]


def rewrite(project, doc, block):
    """Rewrites the blocks of DOC with BLOCK, checks its links and writes it;
    returns the names of its blocks."""
    text, names = rewrite_blocks(doc, project.read(doc), block)
    markdown.check_links(project, doc, text)
    project.write(doc, text)
    return names


def generate(project, parts, work):
    builds = Builds(project, work, testing="questions" in parts)
    if "readme" in parts:
        readme, exercises = Readme(project, builds).block, Exercises(project).block
        # The README counts the exercises as their own README does.
        rewrite(project, README, lambda name, old: exercises(name, old) if name == "exercise count"
                else readme(name, old))
    if "questions" in parts:
        questions = Questions(project, builds, project.read(QUESTIONS))
        written = rewrite(project, QUESTIONS, questions.block)
        # Every snippet is shown.
        snippets = sorted(name[: -len(".cpp")] for name in os.listdir(project.path("docs/snippets"))
                          if name.endswith(".cpp"))
        require_blocks(QUESTIONS, written, [f"listing of {snippet}" for snippet in snippets])
        if not questions.has_clang:
            print(f"clang++ is not installed: the clang++ diagnostics of {QUESTIONS} are left as they are, "
                  "unchecked (Debian: apt-get install clang).", file=sys.stderr)
        elif not questions.has_libcxx:
            print(f"libc++ is not installed: the libc++ outputs of {QUESTIONS} are left as they are, "
                  "unchecked (Debian: apt-get install libc++-14-dev libc++abi-14-dev).", file=sys.stderr)
    if "bench" in parts:
        rewrite(project, BENCH, Bench(project).block)
    if "exercises" in parts:
        rewrite(project, EXERCISES, Exercises(project).block)


def main(argv, root=None):
    parser = argparse.ArgumentParser(prog="docs/generate.py", description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", help="write the files under OUT, not in place")
    parser.add_argument("--work", help="where the scratch builds go")
    parser.add_argument("--cmake", default="cmake", help="the cmake to configure and build with")
    parser.add_argument("parts", nargs="*", metavar="PART", help=", ".join(PARTS))
    args = parser.parse_args(argv)
    for part in args.parts:
        if part not in PARTS:
            parser.error(f"no part is named {part}; the parts are {', '.join(PARTS)}")
    root = root or os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    project = Project(root, args.out, args.cmake)
    try:
        generate(project, args.parts or PARTS, args.work or os.path.join(root, "build", "docs"))
    except Failure as failure:
        print(f"{parser.prog}: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
