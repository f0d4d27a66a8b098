"""Driving the run: gdb steps the program through its own code, under its limits, and each stop is a step."""
import json
import os
import re
import signal
import shlex
import threading
import time

import gdb

from . import threads
from .changes import layout, message
from .events import Caught, Events, HeapCalls, MemberCall, frame_key
from .lifetimes import Lifetimes
from .limits import LIMITS, Limit
from .memory import Memory
from .program import STARTUP, Program
from .scopes import Scopes
from .state import State
from .terminal import Terminal
from .trace import Trace
from .values import Values

SIGNALS = {"SIGSEGV": "Segmentation fault", "SIGABRT": "Aborted", "SIGFPE": "Arithmetic exception",
           "SIGBUS": "Bus error", "SIGILL": "Illegal instruction", "SIGKILL": "Killed"}


# How long past the wall-clock limit the recording itself may take before it
# is ended: never reached by a recorder that works, however busy the machine.
WATCHDOG_SECONDS = 120


class WallClock:
    """The wall-clock limit, counted while the program runs, not while it stands stopped for the recorder to
    read it: a long run on a busy machine reaches its step limit, and a program that sleeps this one. Past it
    the program is interrupted, which gdb reports as SIGINT."""

    TICK = 0.05  # how often the limit is looked at: the recorder's steps never wait for it
    AGAIN = 1.0  # past the limit, how often the program is interrupted while it still runs

    def __init__(self, seconds, pid):
        self.seconds, self.pid = seconds, pid
        self.used = 0.0  # seconds the program ran before it last went on
        self.since = None  # when it last went on, while it runs
        self.over = False
        threads.start(self.watch)

    def watch(self):
        # Past the limit the program is interrupted again for as long as it
        # runs on: on two busy cores one interrupt was once lost, and the
        # sleeping program ran on to the watchdog.
        while not self.over:
            time.sleep(self.TICK)
            since = self.since
            if since is not None and self.used + (time.monotonic() - since) >= self.seconds:
                try:
                    os.kill(self.pid, signal.SIGINT)
                except OSError:
                    return
                time.sleep(self.AGAIN)

    def resume(self):
        self.since = time.monotonic()

    def pause(self):
        if self.since is not None:
            self.used += time.monotonic() - self.since
            self.since = None

    def cancel(self):
        self.over = True


class Watchdog:
    """Ends a recording that has hung (the program stopped where no limit reaches it, or gdb waiting on it):
    the program and all it started are killed, gdb exits saying why, and explorer/show says it failed."""

    def __init__(self, seconds, run, pid):
        self.seconds, self.run, self.pid = seconds, run, pid
        self.cancelled = threading.Event()
        threads.start(self.fire)

    def fire(self):
        if self.cancelled.wait(self.seconds):
            return
        self.run.end_children()
        for pid in self.pid:
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        os.write(2, b"explorer: the recording did not end %d s after it began, and was stopped\n" % self.seconds)
        os._exit(1)

    def cancel(self):
        self.cancelled.set()


def catchpoint(kind):
    """A catchpoint's number, from what gdb says in setting it ("Catchpoint 2 (fork)")."""
    return int(re.match(r"Catchpoint (\d+)", gdb.execute("catch " + kind, to_string=True)).group(1))


class Run:
    """Steps the program gdb has loaded through its own code and records each step."""

    def __init__(self, program, memory, lifetimes, events, trace):
        self.program, self.memory, self.lifetimes, self.events, self.trace = program, memory, lifetimes, events, trace
        self.event = None
        self.exit_code = None
        self.watched = set()
        self.throw_number = None
        self.timer = None
        self.returns = set()  # where a return into a constructor's first line stops
        self.last_stop = {}  # (function, frame) -> (line, pc) of its last stop
        gdb.events.stop.connect(self.stopped)
        gdb.events.exited.connect(self.exited)
        self.threads = 0
        self.group = None  # the program's process group, where it is its own
        self.forks = 0  # processes the program started, which run untraced until the recording ends
        self.fork_numbers = {catchpoint("fork"), catchpoint("vfork")}
        gdb.events.new_thread.connect(self.new_thread)

    def new_thread(self, _):
        self.threads += 1

    def library_loaded(self, _):
        """A breakpoint on __cxa_throw's first instruction, once the library that has it is loaded."""
        if self.throw_number is None:
            try:
                self.throw_number = gdb.Breakpoint("*__cxa_throw", internal=True).number
            except (gdb.error, RuntimeError):
                pass

    def stopped(self, event):
        self.event = event

    def exited(self, event):
        self.exit_code = getattr(event, "exit_code", None)

    def go(self, command):
        self.event = None
        self.lifetimes.resumed()
        if self.timer is not None:
            self.timer.resume()
        try:
            gdb.execute(command, to_string=True)
        finally:
            if self.timer is not None:
                self.timer.pause()

    def alive(self):
        return gdb.selected_inferior().pid != 0

    def watch_members(self, objects):
        """Breakpoints on the constructors and destructors of every library type a member of these objects has."""
        for obj in objects:
            for _, field in self.memory.fields(obj.kind):
                kind = field.type.strip_typedefs()
                if kind.code != gdb.TYPE_CODE_STRUCT or kind.name in self.watched or self.program.our_class(kind):
                    continue
                self.watched.add(kind.name)
                short = kind.name.split("<")[0].split("::")[-1]
                for kind_of, location in (("construct", "%s::%s"), ("destroy", "%s::~%s")):
                    try:
                        MemberCall(location % (kind.name, short), kind_of, self.lifetimes)
                        if kind_of == "construct":
                            self.lifetimes.stops_in_constructor(kind.name)
                    except gdb.error:
                        pass  # no such function in this program

    def new_statement(self, frame):
        """Whether a stop at a line's start begins a statement: not when the line's code comes in pieces and this
        is a later one, in the same call (a loop's condition after its start), as gdb's next runs on through them;
        a jump back to the line's start (a loop on one line) is a new pass, and a step."""
        key = frame_key(frame)
        line, pc = frame.find_sal().line, frame.pc()
        before = self.last_stop.get(key)
        self.last_stop[key] = (line, pc)
        return before is None or before[0] != line or pc <= before[1]

    def return_to_head(self, frame):
        """A next that returns into a constructor's or destructor's first line would run the rest of it
        (the vtable pointer set, members built) at once: a breakpoint where it returns stops it there."""
        caller = frame.older()
        if caller is not None and caller.function() is not None and self.program.ours(caller) and \
                self.lifetimes.head(caller) and caller.pc() not in self.returns:
            self.returns.add(caller.pc())
            gdb.Breakpoint("*%d" % caller.pc(), internal=True, temporary=True)

    def vptr_changed(self, frames):
        if self.lifetimes.vptr_moved():
            self.trace.record(frames, {"kind": "line"})

    def loop(self):
        program, lifetimes, events, trace = self.program, self.lifetimes, self.events, self.trace
        while True:
            if self.threads > 1:
                raise Limit("threads", "The program started a second thread, and the explorer follows one "
                            "thread only: it stopped there.")
            if not self.alive():
                if self.exit_code is None:  # killed, with no stop gdb could report
                    return {"kind": "signal", "signal": "SIGKILL", "description": SIGNALS["SIGKILL"], "at": None}
                return {"kind": "exit", "status": self.exit_code}
            event = self.event
            if isinstance(event, gdb.SignalEvent):
                return self.signal(event.stop_signal)
            stopped_at = {b.number for b in event.breakpoints if b.is_valid()} \
                if isinstance(event, gdb.BreakpointEvent) else set()
            if stopped_at & self.fork_numbers:
                self.forks += 1  # and on: the step that forks goes on in the library, as any other
                trace.started_process()
            if self.throw_number in stopped_at:
                frames = program.our_frames()
                event = events.throw(frames)
                if frames:
                    trace.record(frames, event)
                self.go("continue")
                continue
            frames = program.our_frames()
            if frames:
                for event in (events.take_returned(), events.take_caught()):
                    if event is not None:
                        trace.record(frames, event)
            if not frames:
                self.go("continue")  # before main, or past its end: only our functions' breakpoints stop
                continue
            self.watch_members(self.memory.take_made())
            newest = frames[0]
            hit = lifetimes.take_hit()
            if hit is not None:
                kind, address = hit
                part, event = lifetimes.member_call(kind, address)
                trace.record(frames, event)
                lifetimes.finishing(kind, address)
                self.go("finish")
                lifetimes.member_returned(kind, part)
            elif program.innermost_ours:
                at_start = newest.pc() == newest.find_sal().pc
                if lifetimes.head(newest):
                    self.vptr_changed(frames)
                    if at_start:
                        trace.record(frames, {"kind": "line"})
                    insn = newest.architecture().disassemble(newest.pc())[0]["asm"]
                    self.go("nexti" if insn.startswith("call") else "stepi")
                else:
                    # While an exception unwinds, the code that runs in the frames it leaves is the
                    # compiler's: the destructors it calls are steps, their lines too, and the catch.
                    unwinding = events.thrown is not None and frame_key(newest) in events.thrown_keys()
                    if at_start and self.new_statement(newest) and not unwinding:
                        trace.record(frames, {"kind": "line"})
                    self.return_to_head(newest)
                    events.watch_return(newest)
                    self.go("continue")  # to the next line of ours: every one has a breakpoint
            else:
                self.go("continue")  # library code runs on; our lines' breakpoints stop inside it

    def signal(self, name):
        trace = self.trace
        frames = self.program.our_frames()
        at = self.program.at(frames[0]) if frames else (trace.steps[-1]["at"] if trace.steps else None)
        if name == "SIGXCPU":
            raise Limit("cpuSeconds", "The program used %d s of CPU time, the limit, and was stopped." %
                        trace.limits["cpuSeconds"])
        if name == "SIGINT":
            raise Limit("wallSeconds", "The program ran for %d s, the limit, without ending, and was stopped." %
                        trace.limits["wallSeconds"])
        if name == "SIGXFSZ":
            raise Limit("outputBytes", "The program wrote more than %d bytes of output, the limit." %
                        trace.limits["outputBytes"])
        if name == "SIGABRT" and self.events.thrown is not None:
            kind, what, thrown_at = self.events.thrown
            if kind == "std::bad_alloc":
                raise Limit("memoryBytes", "The program asked for more memory than the %d MiB it may use "
                            "(std::bad_alloc, uncaught)." % (trace.limits["memoryBytes"] // (1024 * 1024)))
            end = {"kind": "exception", "type": kind, "at": thrown_at}
            if what is not None:
                end["what"] = what
            return end
        if name == "SIGSEGV" and self.stack_overflowed():
            return {"kind": "stack-overflow", "signal": name, "description": SIGNALS[name], "depth": len(frames),
                    "at": at}
        return {"kind": "signal", "signal": name, "description": SIGNALS.get(name, name), "at": at}

    @staticmethod
    def stack_overflowed():
        """Whether the fault is a stack overflow: the address it touched lies next to the stack pointer, where
        nothing but more stack could be, and the stack cannot grow there."""
        try:
            address = int(gdb.parse_and_eval("(unsigned long) $_siginfo._sifields._sigfault.si_addr"))
            pointer = int(gdb.parse_and_eval("(unsigned long) $rsp"))
        except gdb.error:
            return False
        return abs(address - pointer) < 64 * 1024

    def end_children(self):
        """Ends the processes the program started, which gdb lets run untraced: they share its process group,
        which gdb made the program's own."""
        try:
            if self.group is not None:
                os.killpg(self.group, signal.SIGKILL)
        except OSError:
            pass  # the program and all it started are gone


def our_lines(program):
    """A breakpoint at the start of every line of the program's own code, past each function's prologue, so
    that one continue runs to the next line of ours, in whatever function (a lambda's too) and from whatever
    library code it is called."""
    symtabs, seen = [], set()
    listing = gdb.execute("info functions -n", to_string=True)
    path = None
    for line in listing.splitlines():
        if line.startswith("File ") and line.endswith(":"):
            path = line[5:-1] if program.ours_path(line[5:-1]) else None
        elif path is not None and re.match(r"^\d+:", line):
            # A header's functions can lie in several compilation units, each with a table of its own
            # for the header (the one where the compiler wrote a class's destructor, say): every line
            # of a function finds the tables where it has code.
            for sal in gdb.decode_line("%s:%s" % (path, line.split(":")[0]))[1] or ():
                key = sal.symtab and (sal.symtab.filename, sal.symtab.global_block().start)
                if key is not None and key not in seen:
                    seen.add(key)
                    symtabs.append(sal.symtab)
    entries = {}  # pc -> (file, line) of the line-table entry that starts there
    for symtab in symtabs:
        for entry in symtab.linetable():
            if entry.line > 0:
                entries[entry.pc] = (symtab.filename, entry.line)
    before, targets, functions, placed = None, set(), set(), 0
    for pc in sorted(entries):
        block = gdb.block_for_pc(pc)
        while block is not None and block.function is None:
            block = block.superblock
        if block is None or pc == block.start or STARTUP.match(block.function.name) or \
                (block.function.linkage_name or "").endswith("D0Ev"):
            before = None
            continue  # a prologue, or code the learner did not write and that calls what they did
        if block.start not in functions:
            functions.add(block.start)
            targets |= jump_targets(block)
        # A later piece of the line before it is reached from that piece, in the same statement (which
        # is no new step), unless something jumps to it (a loop's condition): no breakpoint, no stop.
        if before is not None and before[0] == block.start and before[1] == entries[pc] and pc not in targets:
            continue
        before = (block.start, entries[pc])
        gdb.Breakpoint("*%d" % pc, internal=True).silent = True
        placed += 1
    return placed


def jump_targets(block):
    """Where the function's jumps lead, from its disassembly."""
    targets = set()
    for instruction in gdb.selected_inferior().architecture().disassemble(block.start, block.end - 1):
        match = re.match(r"^j\w+\s+(0x[0-9a-f]+)", instruction["asm"])
        if match:
            targets.add(int(match.group(1), 16))
    return targets


def record(config_path):
    """Runs the program gdb has loaded under the limits CONFIG names and writes its trace."""
    with open(config_path, encoding="utf-8") as f:
        config = json.load(f)
    unknown = sorted(set(config.get("limits", {})) - set(LIMITS))
    if unknown:
        raise gdb.GdbError("no such limit: %s (the limits are %s)" % (", ".join(unknown), ", ".join(LIMITS)))
    limits = dict(LIMITS, **config.get("limits", {}))
    config["limits"] = limits
    for setting in ("pagination off", "confirm off", "breakpoint pending on", "print pretty off",
                    "breakpoint always-inserted on",
                    "print object off", "startup-with-shell on", "width 0",
                    # The program runs one thread: libthread_db would only cost each stop its questions.
                    "libthread-db-search-path \"\""):
        gdb.execute("set " + setting)
    # A soft CPU limit below the hard one, so that the program gets SIGXCPU
    # (which stops it here) before the kernel kills it.
    # The stack's size is set too, Linux's usual 8 MiB, so that a recursion
    # overflows at the same depth on every machine.
    gdb.execute("set exec-wrapper prlimit --cpu=%d:%d --as=%d --fsize=%d --stack=%d --" % (
        limits["cpuSeconds"], limits["cpuSeconds"] + 1, limits["memoryBytes"], limits["outputBytes"] + 1,
        limits["stackBytes"]))
    # The run's model, each part handed those it reads: what is the program's own, its memory's regions, the
    # regions in reach, their values, the events beyond a line, the objects' lifetimes, and the state.
    program = Program(config)
    memory = Memory(program)
    HeapCalls(memory.heap, program.ours_path)
    scopes = Scopes(program, memory)
    values = Values(program, memory)
    events = Events(program, memory, values, scopes)
    lifetimes = Lifetimes(program, memory, scopes, values, events)
    state = State(program, memory, scopes, values, lifetimes)
    # The recorder never steps into the libraries: their separate debug
    # information (libc's, where installed) would only cost time to read,
    # and with it a trace is the same on every machine.
    gdb.execute("set debug-file-directory %s" % os.path.dirname(os.path.realpath(config_path)))
    progress = None
    if config.get("progress"):
        try:
            progress = open("/dev/tty", "w", encoding="utf-8")
        except OSError:
            progress = None
    # Standard output and error are terminals, as when the learner runs the
    # program: the libraries flush each line as it is written, so it shows at
    # its step, and a program that aborts keeps what it printed.
    pid = []

    def over():
        if pid:
            os.kill(pid[0], signal.SIGXFSZ)  # stopped as a file that grows past its limit is
    copy = os.open(config["copy"], os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o600) if config.get("copy") else None
    output = Terminal(limits["outputBytes"], over=over, copy=copy)
    errors = Terminal(limits["outputBytes"], over=over, copy=copy)
    trace = Trace(config, program, lifetimes, state, output, errors, progress)
    run = Run(program, memory, lifetimes, events, trace)
    gdb.events.new_objfile.connect(run.library_loaded)
    run.library_loaded(None)
    Caught(events)
    watchdog = Watchdog(limits["wallSeconds"] + WATCHDOG_SECONDS, run, pid)
    stdin = config.get("stdin") or "/dev/null"
    try:
        gdb.execute("starti > %s 2> %s < %s" % (output.path, errors.path, shlex.quote(stdin)), to_string=True)
        # A program that waits (sleeps, blocks) uses no CPU time: past the
        # wall-clock limit it is interrupted, which gdb reports as SIGINT.
        pid.append(gdb.selected_inferior().pid)
        run.group = pid[0] if os.getpgid(pid[0]) == pid[0] != os.getpgrp() else None
        run.timer = WallClock(limits["wallSeconds"], pid[0])
        if not our_lines(program):  # by address, so once the program is loaded where it runs
            gdb.execute("kill", to_string=True)  # so that its terminals close at once
            raise gdb.GdbError("the program's debug information places none of its code in %s, the folders of its "
                               "files: it was built elsewhere, or without -g" % ", ".join(config["roots"]))
        run.go("continue")
        try:
            end = run.loop()
        except Limit as limit:
            end = {"kind": "limit", "limit": limit.args[0], "message": limit.args[1] +
                   " The steps up to there are recorded."}
        finally:
            run.timer.cancel()
        trace.end_step(end)
        if run.forks:
            end["forked"] = True
        run.end_children()
        if run.alive():
            gdb.execute("kill", to_string=True)
        stderr = trace.errors
    finally:
        watchdog.cancel()
        output.close()
        trace.writes.close()
        errors.close()
        if copy is not None:
            os.close(copy)
    if stderr:
        end["stderr"] = stderr[:4096]
    end["message"] = message(end, len(trace.steps))
    if progress:
        progress.write("\r\033[K")
        progress.close()
    classes = memory.classes
    classes.name_pure_slots()
    written = {"format": 5, "program": config["program"], "input": config.get("input", stdin),
               "files": program.files, "types": classes.types, "vtables": classes.vtables, "classes": classes.facts,
               "limits": limits, "end": end, "steps": trace.steps}
    with open(config["out"], "w", encoding="utf-8") as f:
        f.write(layout(written))
    if config.get("summary"):
        with open(config["summary"], "w", encoding="utf-8") as f:
            f.write(end["message"] + "\n")
    if config.get("counts"):
        # What the recording cost, in counts no machine's speed changes.
        with open(config["counts"], "w", encoding="utf-8") as f:
            json.dump({"steps": len(trace.steps), "objects read": state.objects_read, "items read": values.items_read},
                      f)

