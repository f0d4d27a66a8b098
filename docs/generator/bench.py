"""bench/README.md's blocks by name: the figures the bench scripts wrote to bench/results/, and the explorer's files'."""

import json
import re

from .readme import explorer_bytes
from .results import Results, with_commas

DOC = "bench/README.md"
PROGRAMS = ("salarydemo", "bannerdemo")


class Bench:
    """bench/README.md's blocks, by name:
      NAME: KEY[, KEY...]      a figure of bench/results/NAME.json (generator/results.py)
      steps of PROGRAM         the steps of explorer/PROGRAM.trace.json
      trace bytes of PROGRAM   that file's bytes
      explorer bytes           what the explorer's pages load, as in README.md
    None for a name it does not know."""

    def __init__(self, project):
        self.project = project
        self.results = Results(project, DOC)

    def block(self, name, old):
        figure = self.results.block(name, old)
        if figure is not None:
            return figure
        match = re.fullmatch(r"(steps|trace bytes) of ([a-z]+)", name)
        if match and match.group(2) in PROGRAMS:
            path = f"explorer/{match.group(2)}.trace.json"
            if match.group(1) == "steps":
                return with_commas(len(json.loads(self.project.read(path))["steps"]))
            return with_commas(len(self.project.read(path).encode("utf-8", "surrogateescape")))
        if name == "explorer bytes":
            return explorer_bytes(self.project)
        return None
