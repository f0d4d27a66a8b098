"""The blocks of exercises/README.md, from the manifest, so that no README
counts or lists the exercises by hand: "exercise count", the number in
words, and "exercise table", a row for each
exercise with its title and the sanitizer its check runs under."""

import subprocess

from .failure import Failure

DOC = "exercises/README.md"
READER = "exercises/support/manifest"
WORDS = ("no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
         "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
         "nineteen", "twenty")
SANITIZERS = {"none": "", "address": "AddressSanitizer", "thread": "ThreadSanitizer"}


def records(project):
    """The manifest's exercises, as its one reader prints them: number,
    folder, title and sanitizer of each."""
    reader = subprocess.run([project.path(READER), "exercise", "number", "folder", "title", "sanitizer"],
                            capture_output=True, text=True, check=False)
    if reader.returncode != 0:
        raise Failure(f"{READER} refused exercises/manifest.txt:\n{reader.stderr.strip()}",
                      "mend the record it names in exercises/manifest.txt")
    return [line.split("\t") for line in reader.stdout.splitlines()]


class Exercises:
    def __init__(self, project):
        self.project = project
        self.read = None  # the manifest's records, read once a block needs them

    def exercises(self):
        if self.read is None:
            self.read = records(self.project)
        return self.read

    def block(self, name, old):
        if name not in ("exercise count", "exercise table"):
            return None
        count = len(self.exercises())
        if name == "exercise count":
            return WORDS[count] if count < len(WORDS) else str(count)
        if name == "exercise table":
            rows = ["| | Exercise | Checked under |", "|---|---|---|"]
            for number, folder, title, sanitizer in self.exercises():
                under = f" {SANITIZERS[sanitizer]} " if SANITIZERS[sanitizer] else " "
                rows.append(f"| {number} | [{title}]({folder}/README.md) |{under}|")
            return "\n".join(rows) + "\n"
        return None
