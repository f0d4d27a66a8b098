"""bench/README.md's blocks by name: the figures the bench scripts wrote to bench/results/, and the explorer's files'."""

import json
import re

from .failure import COMMAND, Failure
from .readme import explorer_bytes, with_commas

DOC = "bench/README.md"
PROGRAMS = ("salarydemo", "bannerdemo")


def results_path(name):
    return f"bench/results/{name}.json"


def shown(value, where):
    """VALUE as the page shows it: a whole number with commas, a decimal as
    JSON wrote it, a string as it is, a list as its items with commas
    between; WHERE names it in a failure."""
    if isinstance(value, bool) or value is None or isinstance(value, dict):
        raise Failure(f"{where} is {json.dumps(value)}, which is no figure (expected a number, a string or a list)",
                      f"name a figure in the block of {DOC}, then run {COMMAND}")
    if isinstance(value, int):
        return with_commas(value)
    if isinstance(value, list):
        return ", ".join(shown(item, where) for item in value)
    return str(value)


def figure(results, name, keys):
    """The value at KEYS in RESULTS, the parsed bench/results/NAME.json; a
    key N, a number, takes the Nth item of a list."""
    value = results
    for depth, key in enumerate(keys):
        if isinstance(value, list) and re.fullmatch("[1-9][0-9]*", key) and int(key) <= len(value):
            value = value[int(key) - 1]
            continue
        if not isinstance(value, dict) or key not in value:
            known = ", ".join(value) if isinstance(value, dict) else (
                f"1 to {len(value)}" if isinstance(value, list) else "none")
            raise Failure(f"{results_path(name)} holds no {', '.join(keys[: depth + 1])} "
                          f"(the keys there are: {known})",
                          f"mend the block's name in {DOC}, or run the bench script that writes "
                          f"{results_path(name)}; then run {COMMAND}")
        value = value[key]
    return value


class Bench:
    """bench/README.md's blocks, by name:
      NAME: KEY[, KEY...]      the figure at KEY, KEY... in bench/results/NAME.json,
                               which the bench script writes (a key N, a number,
                               the Nth of a list); a string on lines of its own
                               is shown as a block of text
      steps of PROGRAM         the steps of explorer/PROGRAM.trace.json
      trace bytes of PROGRAM   that file's bytes
      explorer bytes           what the explorer's pages load, as in README.md
    None for a name it does not know."""

    def __init__(self, project):
        self.project = project
        self.results = {}

    def read(self, name):
        if name not in self.results:
            path = results_path(name)
            if not self.project.exists(path):
                raise Failure(f"{DOC} shows figures of {path}, which does not exist",
                              f"run the bench script that writes it, or mend the block's name; then run {COMMAND}")
            try:
                self.results[name] = json.loads(self.project.read(path))
            except json.JSONDecodeError as error:
                raise Failure(f"{path} is not valid JSON: {error}",
                              f"run the bench script that writes it again, then run {COMMAND}") from None
        return self.results[name]

    def trace(self, program):
        if program not in PROGRAMS:
            return None
        return f"explorer/{program}.trace.json"

    def block(self, name, old):
        match = re.fullmatch(r"([a-z_]+): (.+)", name, flags=re.S)
        if match:
            results, keys = match.group(1), match.group(2).split(", ")
            value = figure(self.read(results), results, keys)
            if old.startswith("\n") and isinstance(value, str):
                return f"```\n{value}\n```\n"
            return shown(value, f"{', '.join(keys)} of {results_path(results)}")
        match = re.fullmatch(r"(steps|trace bytes) of ([a-z]+)", name)
        if match and self.trace(match.group(2)):
            path = self.trace(match.group(2))
            if match.group(1) == "steps":
                return with_commas(len(json.loads(self.project.read(path))["steps"]))
            return with_commas(len(self.project.read(path).encode("utf-8", "surrogateescape")))
        if name == "explorer bytes":
            return explorer_bytes(self.project)
        return None
