"""The blocks of a Markdown text, found by their markers and rewritten."""

from fixture import TestCase
from generator.blocks import block_names, require_blocks, rewrite_blocks


def shout(name, old):
    """A block function: a block named "keep" kept, "x" and "y" made upper case."""
    if name == "keep":
        return old
    return {"x": "X\n", "y": "Y", "z": "Z\n"}.get(name)


class RewriteBlocksTest(TestCase):
    # Each block is written afresh, on lines of its own or within a line,
    # and everything outside the blocks stays byte for byte.
    def test_writes_each_block_and_keeps_the_rest(self):
        text = ("Intro\r\n<!-- begin: x -->\nstale\n<!-- end -->\n"
                "a line with <!-- begin: y -->old<!-- end --> in it\n"
                "<!-- begin: keep -->\nas it was\n<!-- end -->\n")
        written, names = rewrite_blocks("doc.md", text, shout)
        self.assertEqual(written, "Intro\r\n<!-- begin: x -->\nX\n<!-- end -->\n"
                                  "a line with <!-- begin: y -->Y<!-- end --> in it\n"
                                  "<!-- begin: keep -->\nas it was\n<!-- end -->\n")
        self.assertEqual(names, ["x", "y", "keep"])
        self.assertEqual(block_names(text), ["x", "y", "keep"])

    # Each malformed document fails, naming the file and the block.
    def test_refuses_malformed_blocks(self):
        for text, says in [
            ("<!-- begin: y -->Y<!-- end --> at the start of the file\n", "is within a line, which must not start with it"),
            ("text\n<!-- begin: y -->Y<!-- end --> at the start of a line\n", "is within a line"),
            ("<!-- begin: x -->\nnever ended\n", "the block x has no <!-- end --> after it"),
            ("<!-- begin: x -->\n<!-- end -->\n<!-- begin: x -->\n<!-- end -->\n", "two blocks are named x"),
            ("<!-- begin: nobody knows -->\n<!-- end -->\n", "no block is named nobody knows"),
        ]:
            with self.subTest(text=text):
                failure = self.assertFails("doc.md", rewrite_blocks, "doc.md", text, shout)
                self.assertIn(says, failure.what)


class RequireBlocksTest(TestCase):
    # A snippet the page does not show is a failure that names its block.
    def test_a_missing_block_fails(self):
        require_blocks("doc.md", ["listing of a"], ["listing of a"])
        self.assertFails("has no block <!-- begin: listing of b -->", require_blocks, "doc.md",
                         ["listing of a"], ["listing of a", "listing of b"])
