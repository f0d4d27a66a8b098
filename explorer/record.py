# Records one run of a small program as an explorer trace (explorer/TRACE.md):
#   gdb -batch -nx -x record.py -ex 'python record("CONFIG.json")' PROGRAM
# CONFIG names the program's own source folders, where to write the trace
# (plain JSON), the input, and the limits. PROGRAM must be an unoptimised
# g++ build (-O0 -g -gdwarf-4) for x86-64 Linux: from DWARF 5, gdb 13 can
# miss a class's static members, and a member's constructor is told by the
# object it runs on, which x86-64 passes in rdi.
# The recorder's parts are the modules of explorer/recorder/, beside this file.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))

from recorder.drive import record  # noqa: E402,F401  (gdb calls it by name)
