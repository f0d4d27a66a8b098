"""Rewrites the named blocks of a Markdown text, each from a function of its name."""

import re

from .failure import COMMAND, Failure, edit_then_run

BEGIN = re.compile(r"<!-- begin: [^>]*-->")
END = "<!-- end -->"
# The module that knows each file's block names.
GENERATORS = {"README.md": "readme", "docs/questions.md": "questions", "bench/README.md": "bench",
              "exercises/README.md": "exercises"}


def block_name(marker):
    match = re.fullmatch(r"<!-- begin: (.*) -->", marker)
    return match.group(1) if match else marker


def block_names(text):
    """The names of every block of TEXT, in order."""
    return [block_name(marker) for marker in BEGIN.findall(text)]


def rewrite_blocks(doc, text, block):
    """TEXT, the file DOC, with each block that lies between a line
    "<!-- begin: NAME -->" and the next "<!-- end -->" (or between the two
    markers within one line) made block(NAME, OLD): the new text, OLD to
    keep it, or None for a name it does not know. Returns the new text and
    the blocks' names."""
    done = []
    names = []
    rest = text
    while True:
        match = BEGIN.search(rest)
        if not match:
            break
        marker = match.group(0)
        head = rest[: match.end()]
        rest = rest[match.end() :]
        done.append(head)
        # Markdown takes a line that starts with "<!--" for a block of HTML,
        # which would end the paragraph a block within a line is part of.
        if not rest.startswith("\n") and (match.start() == 0 or head.endswith("\n" + marker)):
            raise Failure(f"{doc}: the block {marker} is within a line, which must not start with it "
                          f"(expected some text before it, or a line break after it)",
                          edit_then_run(doc))
        name = block_name(marker)
        end = rest.find(END)
        if end == -1:
            raise Failure(f"{doc}: the block {name} has no {END} after it", edit_then_run(doc))
        old = rest[:end]
        rest = rest[end:]
        if name in names:
            raise Failure(f"{doc}: two blocks are named {name}, and each name must be one block's",
                          edit_then_run(doc))
        names.append(name)
        new = block(name, old)
        if new is None:
            raise Failure(f"{doc}: no block is named {name}; {COMMAND} writes only the blocks it knows",
                          f"mend the name in {doc} (the names are those of docs/generator/"
                          f"{GENERATORS.get(doc, 'questions')}.py), then run {COMMAND}")
        # A block on lines of its own starts with the newline after its
        # marker; a block within a line does not.
        if old.startswith("\n") and new != old:
            new = "\n" + new
        done.append(new)
    done.append(rest)
    return "".join(done), names


def require_blocks(doc, written, wanted):
    """Fails unless DOC had a block of each name WANTED."""
    for name in wanted:
        if name not in written:
            raise Failure(f"{doc} has no block <!-- begin: {name} --> ... {END}, which {COMMAND} writes",
                          f"add the two marker lines to {doc}, then run {COMMAND}")
