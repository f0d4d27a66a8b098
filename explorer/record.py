# Records one run of a small program as an explorer trace (explorer/TRACE.md):
#   gdb -batch -nx -x record.py -ex 'python record("CONFIG.json")' PROGRAM
# CONFIG names the program's own source folders, where to write the trace
# (plain JSON), the input, and the limits; and, for the tests that hold the
# recorder's cost, where to write what the recording cost in counts ("counts":
# its steps and the objects it read). PROGRAM must be a g++ build for
# x86-64 Linux with the flags explorer/flags.cmake gives (it says why), as
# the recorder reads x86-64's calling convention (a member's constructor is
# told by the object it runs on, which x86-64 passes in rdi).
# The recorder's parts are the modules of explorer/recorder/, beside this file,
# each with its contract at its top.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))

from recorder.drive import record  # noqa: E402,F401  (gdb calls it by name)
