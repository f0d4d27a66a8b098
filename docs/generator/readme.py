"""README.md's blocks by name: from the goldens, the notes, .ci/packages and .ci/'s command lines, the programs' runs, the explorer's files, the bench scripts' results."""

import os
import re
import subprocess

from . import notes
from .failure import COMMAND, Failure
from .results import Results, with_commas

PROGRAMS = ("salarydemo", "bannerdemo")




def packages_cell(packages):
    """PACKAGES as the table's cell shows them: each in backticks, after a dpkg
    architecture it needs, or "none"."""
    if not packages:
        return "none"
    cell = " ".join(f"`{package}`" for package in packages)
    architectures = dict.fromkeys(package.split(":", 1)[1] for package in packages if ":" in package)
    return cell + "".join(f", after `dpkg --add-architecture {architecture}`" for architecture in architectures)


def presets_table(presets):
    """The table of presets: each workflow preset's command, what it checks
    and the packages it needs, from (name, packages, checks) tuples."""
    rows = ["| Command | Checks | Needs |\n|---|---|---|\n"]
    for name, packages, checks in presets:
        rows.append(f"| `cmake --workflow --preset {name}` | {checks} | {packages_cell(packages)} |\n")
    return "".join(rows)


def setup_packages(presets):
    """The packages .ci/setup installs by default: those of demo and test."""
    needs = {name: packages for name, packages, _ in presets}
    return packages_cell(needs["demo"] + needs["test"])


def shell_lines(project, path):
    """The lines of the shell file PATH after its comment at the top: what the
    README shows of it, and what the fresh-root test runs."""
    lines = project.read(path).splitlines(keepends=True)
    while lines and lines[0].startswith("#"):
        lines.pop(0)
    if not lines:
        raise Failure(f"{path} has no line below its comment", f"give it its lines, then run {COMMAND}")
    return "".join(lines)


def shell_line(project, path):
    """The one line of the shell file PATH below its comment, for a sentence."""
    lines = shell_lines(project, path).splitlines()
    if len(lines) != 1:
        raise Failure(f"{path} has {len(lines)} lines below its comment, and the README's sentence holds one",
                      f"make it one line, then run {COMMAND}")
    return lines[0]


def explorer_bytes(project):
    """The bytes of explorer/index.html and of every file of the explorer
    that it or a page it links to loads or links to: what a reader's
    browser reads."""
    queue = ["index.html"]
    seen = set()
    total = 0
    while queue:
        file = queue.pop(0)
        if file in seen:
            continue
        seen.add(file)
        path = f"explorer/{file}"
        if not project.exists(path):
            raise Failure(f"{path} is named by a page of the explorer, but does not exist",
                          f"mend the link of the page that names it, or add the file; then run {COMMAND}")
        total += os.path.getsize(project.path(path))
        if file.endswith(".html"):
            queue += re.findall(r'(?:src|href)="([^":#]+)"', project.read(path))
    return with_commas(total)


def write_error(builds, program):
    """What PROGRAM says on standard error when its output cannot be
    written for a full disk, as /dev/full makes every write fail."""
    status, said, path = builds.build("g++", program, program, "README.md")
    if status != 0:
        raise Failure(f"g++ does not build {program}:\n{said}", f"mend the program, then run {COMMAND}")
    with open("/dev/full", "w") as full:
        result = subprocess.run([path], stdout=full, stderr=subprocess.PIPE)
    if result.returncode != 1:
        raise Failure(f"{program} writing to /dev/full exited with status {result.returncode}, not 1 "
                      f"(the README says 1)", "mend the program, whose tests should have said so too")
    return result.stderr.decode("utf-8", "surrogateescape")


class Readme:
    """README.md's blocks, by name, and the figures of bench/results/ as
    "NAME: KEY, ..." (generator/results.py); None for a name it does not know."""

    def __init__(self, project, builds):
        self.project = project
        self.builds = builds
        builds.want("g++", *PROGRAMS)
        self.presets = project.ci_presets()
        self.results = Results(project, "README.md")

    def block(self, name, old):
        figure = self.results.block(name, old)
        if figure is not None:
            return figure
        match = re.fullmatch(r"(salarydemo|bannerdemo) (transcript|lines|diagram)", name)
        if match:
            program, kind = match.groups()
            golden = self.project.golden(program)
            if kind == "transcript":
                return f"```\n{golden}```\n"
            parsed = notes.read_notes(self.project, program)
            if kind == "lines":
                return notes.lines_table(program, parsed, golden)
            return notes.diagram(program, parsed, golden)
        match = re.fullmatch(r"(salarydemo|bannerdemo) write error", name)
        if match:
            said = write_error(self.builds, match.group(1))
            if old.startswith("\n"):
                return f"```\n{said}```\n"
            return f"`{said.strip()}`"
        if name == "packages of demo and test":
            return setup_packages(self.presets)
        if name == "quick start":
            return f"```sh\n{shell_lines(self.project, '.ci/quick-start.sh')}```\n"
        if name == "learner's install line":
            return f"`{shell_line(self.project, '.ci/learner.sh')}`"
        if name == "presets":
            return presets_table(self.presets)
        if name == "explorer bytes":
            return explorer_bytes(self.project)
        return None
