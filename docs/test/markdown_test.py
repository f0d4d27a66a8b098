"""Anchors, the table of contents and the link check."""

from fixture import TestCase
from generator.markdown import anchor, check_links, contents, headings


class AnchorTest(TestCase):
    # GitHub's anchors: lower case, punctuation dropped, a hyphen a space.
    def test_anchors_as_github_makes_them(self):
        for heading, expected in [("Why `Banner` is final", "why-banner-is-final"),
                                  ("What's a vtable? (x86-64)", "whats-a-vtable-x86-64"),
                                  ("Größe und Ärger", "größe-und-ärger")]:
            self.assertEqual(anchor(heading), expected, heading)

    # A repeated heading gets a number; a "#" line in a code block is no heading.
    def test_repeated_headings_and_code(self):
        found, anchors = headings("# Top\n## Same\n```sh\n## not a heading\n```\n### Same\n#### Deep\n")
        self.assertEqual(anchors, ["top", "same", "same-1", "deep"])
        self.assertEqual(found, [(2, "Same", "same"), (3, "Same", "same-1")])


class ContentsTest(TestCase):
    # Sections numbered, their questions numbered links below them.
    def test_contents(self):
        self.assertEqual(contents("# Page\n## One\n### Why?\n### How?\n## Two\n### Why?\n"),
                         "1. [One](#one)\n   1. [Why?](#why)\n   2. [How?](#how)\n"
                         "2. [Two](#two)\n   1. [Why?](#why-1)\n")


class CheckLinksTest(TestCase):
    FILES = {"README.md": "", "docs/questions.md": "# Questions\n## Why so?\n", "docs/snippets/a.cpp": ""}

    # Links that lead somewhere pass: an own anchor, a file, a file's heading,
    # another site; a link in a code block is not read.
    def test_good_links_pass(self):
        project = self.project(self.FILES)
        check_links(project, "README.md", "## Start\n[a](#start) [b](docs/questions.md#why-so) "
                                          "[c](docs/snippets/a.cpp) [d](https://example.org/#x)\n"
                                          "```\n[e](docs/nothing.md#nowhere)\n```\n")
        check_links(project, "docs/questions.md", "[back](../README.md) [self](questions.md#questions)\n")

    # Each link that leads nowhere fails, saying where it was looked for.
    def test_links_that_lead_nowhere_fail(self):
        project = self.project(self.FILES)
        for text, says in [
            ("[x](docs/nothing.md#nowhere)\n", "links to docs/nothing.md#nowhere, but docs/nothing.md does not exist"),
            ("[x](docs/questions.md#nowhere)\n", "no heading of docs/questions.md makes the anchor #nowhere"),
            ("## Start\n[x](#started)\n", "no heading of README.md itself makes the anchor #started"),
            ("[x](docs/snippets/b.cpp)\n", "docs/snippets/b.cpp does not exist"),
        ]:
            with self.subTest(text=text):
                self.assertFails(says, check_links, project, "README.md", text)
