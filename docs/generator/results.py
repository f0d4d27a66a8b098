"""The figures the bench scripts wrote to bench/results/, each named by its file and keys."""

import json
import re

from .failure import COMMAND, Failure


def with_commas(n):
    """N with a comma between each group of three digits."""
    return f"{n:,}"


def results_path(name):
    return f"bench/results/{name}.json"


def shown(value, where, doc):
    """VALUE as a page shows it: a whole number with commas, a decimal as
    JSON wrote it, a string as it is, a list as its items with commas
    between ("none" when empty); WHERE names it in a failure of DOC."""
    if isinstance(value, bool) or value is None or isinstance(value, dict):
        raise Failure(f"{where} is {json.dumps(value)}, which is no figure (expected a number, a string or a list)",
                      f"name a figure in the block of {doc}, then run {COMMAND}")
    if isinstance(value, int):
        return with_commas(value)
    if isinstance(value, list):
        return ", ".join(shown(item, where, doc) for item in value) if value else "none"
    return str(value)


def figure(results, name, keys, doc):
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
                          f"mend the block's name in {doc}, or run the bench script that writes "
                          f"{results_path(name)}; then run {COMMAND}")
        value = value[key]
    return value


class Results:
    """The blocks "NAME: KEY[, KEY...]" of DOC: the figure at KEY, KEY... in
    bench/results/NAME.json, which the bench script writes (a key N, a
    number, the Nth of a list); a string on lines of its own is shown as a
    block of text. None for another name."""

    def __init__(self, project, doc):
        self.project = project
        self.doc = doc
        self.results = {}

    def read(self, name):
        if name not in self.results:
            path = results_path(name)
            if not self.project.exists(path):
                raise Failure(f"{self.doc} shows figures of {path}, which does not exist",
                              f"run the bench script that writes it, or mend the block's name; then run {COMMAND}")
            try:
                self.results[name] = json.loads(self.project.read(path))
            except json.JSONDecodeError as error:
                raise Failure(f"{path} is not valid JSON: {error}",
                              f"run the bench script that writes it again, then run {COMMAND}") from None
        return self.results[name]

    def block(self, name, old):
        match = re.fullmatch(r"([a-z_]+): (.+)", name, flags=re.S)
        if not match:
            return None
        results, keys = match.group(1), match.group(2).split(", ")
        value = figure(self.read(results), results, keys, self.doc)
        if old.startswith("\n") and isinstance(value, str):
            return f"```\n{value}\n```\n"
        return shown(value, f"{', '.join(keys)} of {results_path(results)}", self.doc)
