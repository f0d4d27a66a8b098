"""The one error the generator stops with: what differs, and how to mend it."""

# The command that writes every generated file afresh, named where a
# failure is mended by running it.
COMMAND = "python3 docs/generate.py"


class Failure(Exception):
    """WHAT says what differs, and which side was expected where the
    expected text lives; MEND says how to mend it."""

    def __init__(self, what, mend):
        super().__init__(what)
        self.what = what
        self.mend = mend

    def __str__(self):
        return f"{self.what}\nTo mend: {self.mend}"


def edit_then_run(path):
    """The mend of a file whose content a check refused."""
    return f"edit {path}, then run {COMMAND}"
