# The floor the explorer's recorder is measured against: gdb stopping at
# each line of the program's own code, as the recorder does, and reading
# nothing there:
#   gdb -batch -nx -x bench/explorer_floor.py -ex 'python floor(STEPS)' PROGRAM
# It runs the program with its output to /dev/null and stops after STEPS
# stops, or where the program ends.
import gdb


def floor(steps):
    for setting in ("pagination off", "confirm off", "breakpoint always-inserted on", "startup-with-shell on",
                    "libthread-db-search-path \"\""):
        gdb.execute("set " + setting)
    gdb.execute("starti > /dev/null 2> /dev/null < /dev/null", to_string=True)
    # One breakpoint at the start of each line of the file main is in, past the prologues, as the recorder sets.
    symtab = gdb.lookup_global_symbol("main").symtab
    starts = set()
    for entry in symtab.linetable():
        block = gdb.block_for_pc(entry.pc)
        while block is not None and block.function is None:
            block = block.superblock
        if entry.line > 0 and block is not None and entry.pc != block.start:
            starts.add(entry.pc)
    for pc in sorted(starts):
        gdb.Breakpoint("*%d" % pc, internal=True).silent = True
    for _ in range(steps):
        if gdb.selected_inferior().pid == 0:
            break
        gdb.execute("continue", to_string=True)
    if gdb.selected_inferior().pid != 0:
        gdb.execute("kill", to_string=True)
