# Runs a program under gdb and prints, for each line it writes to standard
# output, who wrote it and the value of one expression at that moment:
#
#   FUNCTION<TAB>OBJECT<TAB>VALUE
#
# FUNCTION is the innermost function of the project's own sources on the
# stack, OBJECT the local variable of main whose object that function runs
# on ("main" for main itself), and VALUE the expression DOCS_WATCH, read in
# main's frame. DOCS_TOP is the project's top directory. Needs debug
# information and x86-64, where write's arguments are in rdi, rsi and rdx.
import os
import sys

import gdb

top = os.path.join(os.path.realpath(os.environ["DOCS_TOP"]), "")
watch = os.environ["DOCS_WATCH"]
# gdb spells out the std::string that the sources and the docs name.
spelled_out = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >"


def own_frame(frame):
    while frame is not None:
        sal = frame.find_sal()
        if sal.symtab and sal.symtab.fullname().startswith(top):
            return frame
        frame = frame.older()
    raise gdb.GdbError("a write from outside the project's sources")


def main_frame(frame):
    while frame.name() != "main":
        frame = frame.older()
    return frame


# The local of main whose object holds ADDRESS: a base part or a member
# lies inside its object.
def object_at(frame, address):
    block = frame.block()
    while block is not None and not block.is_global:
        for symbol in block:
            if symbol.is_variable:
                start = int(symbol.value(frame).address)
                if start <= address < start + symbol.type.sizeof:
                    return symbol.name
        block = block.superblock
    raise gdb.GdbError(f"no local of main holds the object at {address:#x}")


class Write(gdb.Breakpoint):
    failed = False

    def stop(self):
        try:
            self.record()
        except Exception as error:  # a trace with a hole must not pass
            print(f"docs_writers.py: {error}", file=sys.stderr)
            Write.failed = True
        return False

    def record(self):
        if int(gdb.parse_and_eval("$rdi")) != 1:
            return
        data = gdb.selected_inferior().read_memory(
            int(gdb.parse_and_eval("$rsi")), int(gdb.parse_and_eval("$rdx")))
        frame = own_frame(gdb.newest_frame())
        function = frame.function().name.replace(spelled_out, "std::string")
        caller = main_frame(frame)
        if frame == caller:
            owner = "main"
        else:
            frame.select()
            owner = object_at(caller, int(gdb.parse_and_eval("this")))
        caller.select()
        value = gdb.parse_and_eval(watch)
        for _ in range(bytes(data).count(b"\n")):
            print(f"{function}\t{owner}\t{value}")


gdb.execute("set pagination off")
gdb.execute("set breakpoint pending on")
Write("write", internal=True)
gdb.execute("run >/dev/null")
if Write.failed or gdb.parse_and_eval("$_exitcode") != 0:
    gdb.execute("quit 1")
