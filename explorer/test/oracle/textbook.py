#!/usr/bin/env python3
"""The textbook's example programs, as Debian's c++-annotations package installs them: which build alone.

   textbook.py survey     builds and runs every example again and writes textbook.txt anew

textbook.txt names every example file: a line `PATH` for one that builds
alone as C++17 and ends by itself, `PATH | REASON` for one left out. The
examples are not the project's: the tests find them in the installed package.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))

import oracle  # noqa: E402

PACKAGE = "c++-annotations"
FOLDER = "/usr/share/doc/c++-annotations/examples/yo"
LIST = os.path.join(os.path.dirname(os.path.realpath(__file__)), "textbook.txt")
RUN_SECONDS = 5
# Left out by hand, as the survey cannot tell.
BY_HAND = {
    "concrete/examples/for2.cc": "it prints its own path, which differs between the recording and the oracle's run",
    "concrete/examples/for3.cc": "it prints its own path, which differs between the recording and the oracle's run",
    "memory/examples/placement2.cc": "its char buffer is never initialised, so its bytes differ from run to run",
    "iostreams/examples/asciiz.cc": "a char it reads into is never initialised before, so its byte differs from run to run",
    "stl/examples/iterator.cc": "it keeps its own path, which differs between the recording and the oracle's run",
    "stl/examples/plusaccumulate.cc": "it keeps its own path, which differs between the recording and the oracle's run",
    "exceptions/examples/jmp.cc": "its jmp_buf holds stack addresses and mangled pointers, which differ from run to run",
    "namespaces/chrono/examples/clock.cc": "it keeps the clock's time, which differs between the recording and the oracle's run",
    "namespaces/filesystem/examples/fileclock.cc": "it keeps clocks' readings, which differ between the recording and the "
                                                   "oracle's run",
    "threading/examples/timepoint.cc": "it keeps the clock's time, which differs between the recording and the oracle's "
                                       "run",
}


class Missing(Exception):
    """The package is not installed."""


def examples():
    if not os.path.isdir(FOLDER):
        raise Missing(f"the textbook's examples are not installed (Debian: apt-get install {PACKAGE})")
    found = []
    for folder, _, names in os.walk(FOLDER):
        found += [os.path.relpath(os.path.join(folder, n), FOLDER) for n in names if n.endswith(".cc")]
    return sorted(found)


def reason_left_out(path, scratch):
    """None for an example that builds alone and ends by itself; else why not."""
    if path in BY_HAND:
        return BY_HAND[path]
    with open(os.path.join(FOLDER, path), encoding="utf-8", errors="replace") as file:
        if "main(" not in file.read():
            return "no main: a part of a larger example"
    binary = os.path.join(scratch, "example")
    built = subprocess.run(["g++", "-std=c++17", *oracle.flags(), "-o", binary, os.path.join(FOLDER, path),
                            "-pthread"], capture_output=True, text=True)
    if built.returncode:
        said = [line for line in built.stderr.splitlines() if "error" in line]
        return "does not build alone: " + (said[0].split("error: ")[-1] if said else "the linker fails")[:120]
    imports = subprocess.run(["nm", "-D", "--undefined-only", binary], capture_output=True, text=True).stdout
    if "pthread_create" in imports or "_M_start_thread" in imports:
        return "it starts a second thread, which the recorder does not follow and no two runs schedule alike"
    try:
        ran = subprocess.run([binary], stdin=subprocess.DEVNULL, capture_output=True, timeout=RUN_SECONDS, cwd=scratch)
    except subprocess.TimeoutExpired:
        return f"runs past {RUN_SECONDS} s: it waits for input it does not get, or never ends"
    if ran.returncode < 0:
        return f"ends by signal {-ran.returncode} with no input or arguments"
    return None


def survey():
    lines = []
    with tempfile.TemporaryDirectory() as scratch:
        for path in examples():
            why = reason_left_out(path, scratch)
            lines.append(path if why is None else f"{path} | {why}")
    with open(LIST, "w", encoding="utf-8") as file:
        file.write("# Written by textbook.py survey: every example of the textbook, and why one is left out.\n")
        file.write("\n".join(lines) + "\n")


def kept():
    with open(LIST, encoding="utf-8") as file:
        return [line.strip() for line in file if line.strip() and not line.startswith("#") and " | " not in line]


# The fixed sample CI checks: spread over the kept list as it was, so that the list's changes leave it be.
SAMPLE = [
    "advancedtemplates/examples/addis.cc", "advancedtemplates/examples/exprtempl2.cc",
    "advancedtemplates/examples/multi.cc", "classes/examples/emptymain.cc", "classtemplates/examples/matrix.cc",
    "classtemplates/examples/unboundfriends.cc", "concrete/examples/oformstream.cc",
    "containers/examples/listunique.cc", "containers/examples/prioritywords2.cc", "exceptions/examples/throw.cc",
    "generic/examples/adjacentfind.cc", "generic/examples/fill.cc", "generic/examples/generaten.cc",
    "generic/examples/max.cc", "generic/examples/partialsum.cc", "generic/examples/replacecopyif.cc",
    "generic/examples/setintersection.cc", "generic/examples/uniquecopy.cc", "string/examples/stringsize.cc",
    "iostreams/examples/readdouble.cc", "memory/examples/wrapper.cc", "namespaces/examples/nesting.cc",
    "nested/examples/virtcons.cc", "pointermembers/examples/size.cc", "stl/examples/adaptors.cc",
    "stl/examples/fs.cc", "stl/examples/optional.cc", "stl/examples/sort.cc", "string/examples/stringcstr.cc",
    "string/examples/stringsubstr.cc",
]


def sample(which):
    """(name, path) of the examples: `sample`, the fixed sample, or `all` that the list keeps."""
    examples()  # says the package is missing, rather than that an example is
    every = kept()
    chosen = every if which == "all" else [path for path in SAMPLE if path in every]
    return [(path, os.path.join(FOLDER, path)) for path in chosen]


if __name__ == "__main__":
    if sys.argv[1:] != ["survey"] or not shutil.which("g++"):
        sys.exit(__doc__)
    survey()
