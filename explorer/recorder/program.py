"""What is the program's own: its files, frames and classes, as the debug information places them."""
import os
import re

import gdb

from . import stops
from .classes import readable

# The functions g++ writes to build and destroy the globals of a file: their
# line is the file's last, and what they call is shown on its own.
STARTUP = re.compile(r"^(_GLOBAL__sub_I_|__static_initialization_and_destruction_|_GLOBAL__sub_D_)")


class Program:
    """The program's own code, told from the libraries' by the folders of its source files."""

    def __init__(self, config):
        self.roots = [os.path.realpath(r).rstrip("/") + "/" for r in config["roots"]]
        self.base = os.path.realpath(config["base"]).rstrip("/") + "/"
        self.files = {}
        self.paths = {}  # a symbol table's file name -> its path in the trace
        self.known_paths, self.known_classes = {}, {}
        # ("at" | "function" | ..., pc, innermost) -> what fixes a frame there: its line, its function's name
        self.placed = {}
        self.counted = {}  # (pc, innermost) -> (whether a frame there is one of the program's own, whether main's)
        self.innermost_ours = False
        self.walked = []  # the frames of the stop our_frames last walked, newest first
        self.only_ours = False  # whether all of them are the program's own, up to main

    def ours_path(self, path):
        if path not in self.known_paths:
            self.known_paths[path] = path is not None and \
                any(os.path.realpath(path).startswith(r) for r in self.roots)
        return self.known_paths[path]

    def ours(self, frame):
        sal = frame.find_sal()
        return sal.symtab is not None and self.ours_path(sal.symtab.fullname())

    def our_frames(self):
        """The frames of the program's own code, innermost first, as stops.Frame (each fact asked once)."""
        frames, frame = [], stops.newest()
        self.innermost_ours = False  # whether the innermost frame of all is one of them
        self.walked = []  # every frame up to main's, the libraries' too
        innermost = True
        while frame is not None:
            self.walked.append(frame)
            # Asked of every frame at every step, and fixed by where it is: a caller's is looked up one byte
            # before its pc, the innermost frame's at it.
            key = frame.place()
            if key not in self.counted:
                function = frame.function()
                # The deleting destructor only wraps the one that destroys, then frees.
                ours = function is not None and self.ours(frame) and \
                    not STARTUP.match(function.name) and not (function.linkage_name or "").endswith("D0Ev")
                # What calls main is the C library's start, never the program's: the walk ends there.
                self.counted[key] = (ours, ours and function.name == "main")
            ours, last = self.counted[key]
            if ours:
                frames.append(frame)
                self.innermost_ours = self.innermost_ours or innermost
            if last:
                break
            frame, innermost = frame.older(), False
        # No library code runs between main and the innermost frame: nothing of the library's runs on an object.
        self.only_ours = len(frames) == len(self.walked)
        return frames  # innermost first

    def our_class(self, kind):
        kind = kind.strip_typedefs()
        if kind.code != gdb.TYPE_CODE_STRUCT or kind.name is None:
            return False
        if kind.name not in self.known_classes:
            symbol = gdb.lookup_global_symbol(kind.name, gdb.SYMBOL_STRUCT_DOMAIN) or \
                gdb.lookup_static_symbol(kind.name, gdb.SYMBOL_STRUCT_DOMAIN)
            self.known_classes[kind.name] = symbol is not None and symbol.symtab is not None and \
                self.ours_path(symbol.symtab.fullname())
        return self.known_classes[kind.name]

    def our_type(self, kind):
        """A class or union the program's own files declare: one whose layout the trace gives."""
        kind = kind.strip_typedefs()
        if kind.code != gdb.TYPE_CODE_UNION or kind.name is None:
            return self.our_class(kind)
        symbol = gdb.lookup_global_symbol(kind.name, gdb.SYMBOL_STRUCT_DOMAIN) or \
            gdb.lookup_static_symbol(kind.name, gdb.SYMBOL_STRUCT_DOMAIN)
        return symbol is not None and symbol.symtab is not None and self.ours_path(symbol.symtab.fullname())

    def path(self, symtab):
        """A file's path in the trace, its lines read once; asked at every step, so worked out once a file."""
        name = symtab.fullname()
        if name not in self.paths:
            full = os.path.realpath(name)
            path = full[len(self.base):] if full.startswith(self.base) else os.path.basename(full)
            if path not in self.files:
                with open(full, encoding="utf-8", errors="replace") as f:
                    self.files[path] = f.read().splitlines()
            self.paths[name] = path
        return self.paths[name]

    def at(self, frame):
        place = ("at",) + frame.place()
        if place not in self.placed:
            sal = frame.find_sal()
            self.placed[place] = (self.path(sal.symtab), sal.line)
        return list(self.placed[place])

    def function_name(self, frame):
        """The name of a frame's function as the learner would say it: a lambda's call operator by where the
        lambda is."""
        place = ("function",) + frame.place()
        if place not in self.placed:
            self.placed[place] = self.read_function_name(frame)
        return self.placed[place]

    def read_function_name(self, frame):
        function = frame.function()
        name = readable(function.print_name)
        if "(" not in name:
            name += "()"
        if name.startswith("operator()("):
            # g++ passes a lambda's closure as __closure, where a class's call operator has this.
            start = int(function.value().address)
            block = gdb.block_for_pc(start)
            while block is not None and block.function is None:
                block = block.superblock
            if block is not None and any(symbol.is_argument and symbol.name == "__closure" for symbol in block):
                # Its symbol has no line: the line of its first instruction is the lambda's.
                return "lambda at %s:%d" % (self.path(function.symtab), gdb.find_pc_line(start).line)
        special = re.match(r"^(~?)<lambda>\((.*)\)$", name)
        if special:
            # A closure's destructor and constructors, which g++ writes: named after the lambda, where it is.
            start = int(function.value().address)
            lambda_at = "lambda at %s:%d" % (self.path(function.symtab), gdb.find_pc_line(start).line)
            made = "move constructor" if special.group(2).endswith("&&") else \
                "copy constructor" if special.group(2).endswith("&") else "constructor"
            return "the %s of %s" % ("destructor" if special.group(1) else made, lambda_at)
        return name
