"""Headings, anchors, the table of contents and the link check of Markdown texts."""

import os
import re

from .failure import COMMAND, Failure, edit_then_run
from .project import lines_of


def without_code(text):
    """TEXT without its fenced code blocks, whose lines are no headings or links."""
    kept = []
    fenced = False
    for line in lines_of(text):
        if line.startswith("```"):
            fenced = not fenced
        elif not fenced:
            kept.append(line + "\n")
    return "".join(kept)


def anchor(heading):
    """The anchor a heading gets, as GitHub makes it: lower case, without
    punctuation (letters of every script kept), a hyphen for each space."""
    return re.sub(r"[^\w -]", "", heading.lower()).replace(" ", "-")


def headings(text):
    """The headings of TEXT of level 2 and 3, as (level, text, anchor), and
    the anchors of every heading, with a number added to a repeated one, as
    GitHub does."""
    found = []
    anchors = []
    for line in lines_of(without_code(text)):
        match = re.fullmatch(r"(#+) +(.*)", line)
        if not match:
            continue
        level = len(match.group(1))
        slug = anchor(match.group(2))
        unique = slug
        n = 0
        while unique in anchors:
            n += 1
            unique = f"{slug}-{n}"
        anchors.append(unique)
        if level in (2, 3):
            found.append((level, match.group(2), unique))
    return found, anchors


def contents(text):
    """A table of contents of TEXT: each section a numbered link, each
    question of it a numbered link below it."""
    lines = []
    section = question = 0
    for level, heading, slug in headings(text)[0]:
        if level == 2:
            section += 1
            question = 0
            lines.append(f"{section}. [{heading}](#{slug})\n")
        else:
            question += 1
            lines.append(f"   {question}. [{heading}](#{slug})\n")
    return "".join(lines)


def check_links(project, doc, text):
    """Fails unless each link of DOC, as written in TEXT, leads somewhere: an
    anchor to one of its headings, a path to a file of the project, and the
    anchor after such a path to a heading of that file."""
    prose = without_code(text)
    own = headings(prose)[1]
    directory = os.path.dirname(project.path(doc))
    for target in re.findall(r"\]\(([^) \n]+)\)", prose):
        if re.match("[a-z]+:", target):
            continue  # elsewhere, unchecked
        path, _, fragment = target.partition("#")
        if path == "":
            anchors = own
            where = f"{doc} itself"
        else:
            file = os.path.normpath(os.path.join(directory, path))
            if not os.path.exists(file):
                raise Failure(f"{doc} links to {target}, but {path} does not exist "
                              f"(expected a file at {os.path.relpath(file, project.root)})",
                              edit_then_run(doc) + " (or edit the block's source, where the link is in a block)")
            if fragment == "" or not file.endswith(".md"):
                continue
            with open(file, encoding="utf-8", errors="surrogateescape") as other:
                anchors = headings(other.read())[1]
            where = os.path.relpath(file, project.root)
        if fragment not in anchors:
            raise Failure(f"{doc} links to {target}, but no heading of {where} makes the anchor #{fragment}",
                          f"mend the link in {doc} or the heading it names, then run {COMMAND}")
