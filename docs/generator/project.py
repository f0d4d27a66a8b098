"""Reads the project's files, and writes the generated ones in place or under an out directory."""

import os
import re
import subprocess

from .failure import COMMAND, Failure


def lines_of(text):
    """TEXT's lines without their newlines, a last one without a newline
    counted too."""
    lines = text.split("\n")
    if lines[-1] == "":
        lines.pop()
    return lines


class Project:
    """The project at ROOT; OUT, where given, is where the generated files go
    instead of over the committed ones, at their paths in the project."""

    def __init__(self, root, out=None, cmake="cmake"):
        self.root = os.path.abspath(root)
        self.out = os.path.abspath(out) if out else None
        self.cmake = cmake

    def path(self, relative):
        return os.path.join(self.root, relative)

    def exists(self, relative):
        return os.path.exists(self.path(relative))

    def read(self, relative):
        # surrogateescape keeps bytes that are not UTF-8 as they are.
        with open(self.path(relative), encoding="utf-8", errors="surrogateescape", newline="") as file:
            return file.read()

    def write(self, relative, text):
        """Writes TEXT as the file RELATIVE: under OUT where it was given,
        and there only, for a test compares it with the committed one."""
        target = os.path.join(self.out if self.out else self.root, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if not self.out and os.path.exists(target):
            with open(target, encoding="utf-8", errors="surrogateescape", newline="") as file:
                if file.read() == text:
                    return  # unchanged: a build that watches it need not run again
        with open(target, "w", encoding="utf-8", errors="surrogateescape", newline="") as file:
            file.write(text)

    def golden(self, program):
        return self.read(f"{program}/{program}.golden")

    def cmake_script(self, script, *definitions):
        """What the CMake script SCRIPT (a path in the project) prints, run
        with -D DEFINITIONS: the project's CMake files stay its one reader
        of the lists they hold."""
        command = [self.cmake, *(f"-D{d}" for d in definitions), "-P", self.path(script)]
        result = subprocess.run(command, cwd=self.root, capture_output=True, text=True)
        if result.returncode != 0:
            raise Failure(f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}",
                          f"mend what it names, then run {COMMAND}")
        # message(NOTICE) writes to standard error, cmake -E echo to output.
        return result.stdout + result.stderr

    def warning_flags(self):
        """The project's warnings, as cmake/DemoWarnings.cmake lists them and
        explorer/warnings.cmake prints them (for explorer/show too)."""
        return self.cmake_script("explorer/warnings.cmake").split()

    def ci_presets(self):
        """.ci/packages, as .ci/packages.cmake reads it: the workflow presets
        in order, each a (name, packages, checks) tuple."""
        presets = []
        for line in lines_of(self.cmake_script(".ci/packages.cmake", "CHECKS=ON")):
            if line.startswith("\t"):
                name, packages, _ = presets[-1]
                presets[-1] = (name, packages, line[1:])
            else:
                name, _tree, *packages = re.split(r"[ \t]+", line.strip())
                presets.append((name, packages, ""))
        return presets
