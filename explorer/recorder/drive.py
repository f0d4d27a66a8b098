"""Driving the run: gdb steps the program through its own code, under its limits, and each stop is a step."""
import json
import os
import signal
import tempfile
import threading

import gdb

from .events import Caught, throw
from .lifetimes import Lifetimes, MemberCall
from .limits import LIMITS, Limit
from .memory import Memory, type_name
from .program import Program
from .trace import Trace, layout, message

SIGNALS = {"SIGSEGV": "Segmentation fault", "SIGABRT": "Aborted", "SIGFPE": "Arithmetic exception",
           "SIGBUS": "Bus error", "SIGILL": "Illegal instruction", "SIGKILL": "Killed"}


class Recorder(Program, Memory, Lifetimes, Trace):
    """One run's recording: what is the program's own, its memory, its objects' lifetimes, and its steps."""

    def __init__(self, config):
        Program.__init__(self, config)
        Memory.__init__(self)
        Lifetimes.__init__(self)
        Trace.__init__(self, config)


class Run:
    """Steps the program gdb has loaded through its own code and records each step."""

    def __init__(self, recorder):
        self.rec = recorder
        self.event = None
        self.exit_code = None
        self.watched = set()
        self.throw_number = None
        self.timer = None
        self.watched_objects = 0
        self.returns = set()  # where a return into a constructor's first line stops
        gdb.events.stop.connect(self.stopped)
        gdb.events.exited.connect(self.exited)
        self.threads = 0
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
        self.rec.specials = {}
        gdb.execute(command, to_string=True)

    def alive(self):
        return gdb.selected_inferior().pid != 0

    def watch_members(self):
        """Breakpoints on the constructors and destructors of every library type a member of ours has."""
        for obj in self.rec.objects:
            for _, field in self.rec.fields(obj.kind):
                kind = field.type.strip_typedefs()
                if kind.code != gdb.TYPE_CODE_STRUCT or kind.name in self.watched or self.rec.our_class(kind):
                    continue
                self.watched.add(kind.name)
                short = kind.name.split("<")[0].split("::")[-1]
                for kind_of, location in (("construct", "%s::%s"), ("destroy", "%s::~%s")):
                    try:
                        MemberCall(location % (kind.name, short), kind_of, self.rec)
                    except gdb.error:
                        pass  # no such function in this program

    def return_to_head(self, frame):
        """A next that returns into a constructor's or destructor's first line would run the rest of it
        (the vtable pointer set, members built) at once: a breakpoint where it returns stops it there."""
        caller = frame.older()
        if caller is not None and caller.function() is not None and self.rec.ours(caller) and \
                self.rec.head(caller) and caller.pc() not in self.returns:
            self.returns.add(caller.pc())
            gdb.Breakpoint("*%d" % caller.pc(), internal=True, temporary=True)

    def vptr_changed(self, frames):
        if self.rec.vptr_moved(frames):
            self.rec.record(frames, {"kind": "line"})


    def loop(self):
        rec = self.rec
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
            if isinstance(event, gdb.BreakpointEvent) and any(b.is_valid() and b.number == self.throw_number for b in event.breakpoints):
                throw(rec, rec.our_frames())
                self.go("continue")
                continue
            frames = rec.our_frames()
            if not frames:
                self.go("continue")  # before main, or past its end: only our functions' breakpoints stop
                continue
            if len(rec.objects) != self.watched_objects:
                self.watched_objects = len(rec.objects)
                self.watch_members()
            newest = gdb.newest_frame()
            if rec.hits:
                kind, address = rec.hits.pop()
                obj, part = rec.member_call(kind, address)
                rec.record(frames, {"kind": "build-member" if kind == "construct" else "destroy-member",
                                    "compiler": True, "object": obj.id, "part": part})
                rec.active = (kind, address)
                self.go("finish")
                rec.active = None
                field = part.split("::")[-1]
                obj.members[field] = "alive" if kind == "construct" else "gone"
            elif newest == frames[0]:
                at_start = newest.pc() == newest.find_sal().pc
                if rec.head(newest):
                    self.vptr_changed(frames)
                    if at_start:
                        rec.record(frames, {"kind": "line"})
                    insn = newest.architecture().disassemble(newest.pc())[0]["asm"]
                    self.go("nexti" if insn.startswith("call") else "stepi")
                else:
                    if at_start:
                        rec.record(frames, {"kind": "line"})
                    self.return_to_head(newest)
                    # A next runs on while its line jumps back to its own start (a loop
                    # on one line): a breakpoint there makes each pass a step.
                    again = gdb.Breakpoint("*%d" % newest.find_sal().pc, internal=True, temporary=True)
                    self.go("next")  # our functions have breakpoints: a call of ours stops inside
                    if again.is_valid():
                        again.delete()
            elif rec.thrown is not None:
                self.go("continue")  # unwinding: a finish would wait for a return that never comes
            else:
                self.go("finish")  # library code is stepped over; our functions' breakpoints stop inside it

    def signal(self, name):
        rec = self.rec
        frames = rec.our_frames()
        at = rec.at(frames[0]) if frames else (rec.steps[-1]["at"] if rec.steps else None)
        if name == "SIGXCPU":
            raise Limit("cpuSeconds", "The program used %d s of CPU time, the limit, and was stopped." %
                        rec.limits["cpuSeconds"])
        if name == "SIGINT":
            raise Limit("wallSeconds", "The program ran for %d s, the limit, without ending, and was stopped." %
                        rec.limits["wallSeconds"])
        if name == "SIGXFSZ":
            raise Limit("outputBytes", "The program wrote more than %d bytes of output, the limit." %
                        rec.limits["outputBytes"])
        if name == "SIGABRT" and rec.thrown is not None:
            kind, what, thrown_at = rec.thrown
            if kind == "std::bad_alloc":
                raise Limit("memoryBytes", "The program asked for more memory than the %d MiB it may use "
                            "(std::bad_alloc, uncaught)." % (rec.limits["memoryBytes"] // (1024 * 1024)))
            end = {"kind": "exception", "type": kind, "at": thrown_at}
            if what is not None:
                end["what"] = what
            return end
        return {"kind": "signal", "signal": name, "description": SIGNALS.get(name, name), "at": at}




def our_functions(rec):
    """A breakpoint on every function of the program's own files, so that library code calling ours stops there."""
    listing = gdb.execute("info functions -n", to_string=True)
    for line in listing.splitlines():
        if line.startswith("File ") and line.endswith(":"):
            path = line[5:-1]
            if rec.ours_path(path):
                gdb.execute("rbreak %s:." % path, to_string=True)
    for breakpoint in gdb.breakpoints():
        breakpoint.silent = True


def record(config_path):
    """Runs the program gdb has loaded under the limits CONFIG names and writes its trace."""
    with open(config_path, encoding="utf-8") as f:
        config = json.load(f)
    limits = dict(LIMITS, **config.get("limits", {}))
    config["limits"] = limits
    for setting in ("pagination off", "confirm off", "breakpoint pending on", "print pretty off",
                    "breakpoint always-inserted on",
                    "print object off", "startup-with-shell on", "width 0"):
        gdb.execute("set " + setting)
    # A soft CPU limit below the hard one, so that the program gets SIGXCPU
    # (which stops it here) before the kernel kills it.
    gdb.execute("set exec-wrapper prlimit --cpu=%d:%d --as=%d --fsize=%d --" % (
        limits["cpuSeconds"], limits["cpuSeconds"] + 1, limits["memoryBytes"], limits["outputBytes"] + 1))
    rec = Recorder(config)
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
    rec.progress = progress
    run = Run(rec)
    our_functions(rec)
    gdb.events.new_objfile.connect(run.library_loaded)
    run.library_loaded(None)
    Caught(rec)
    with tempfile.TemporaryDirectory() as scratch:
        rec.out_path = os.path.join(scratch, "out")
        errors = os.path.join(scratch, "err")
        open(rec.out_path, "w").close()
        gdb.execute("starti > %s 2> %s < %s" % (rec.out_path, errors, config.get("stdin") or "/dev/null"),
                    to_string=True)
        # A program that waits (sleeps, blocks) uses no CPU time: past the
        # wall-clock limit it is interrupted, which gdb reports as SIGINT.
        pid = gdb.selected_inferior().pid
        run.timer = threading.Timer(limits["wallSeconds"], os.kill, (pid, signal.SIGINT))
        run.timer.start()
        run.go("continue")
        try:
            end = run.loop()
        except Limit as limit:
            end = {"kind": "limit", "limit": limit.args[0], "message": limit.args[1] +
                   " The steps up to there are recorded."}
        finally:
            run.timer.cancel()
        rec.end_step(end)
        if run.alive():
            gdb.execute("kill", to_string=True)
        with open(errors, encoding="utf-8", errors="replace") as f:
            stderr = f.read()
    if stderr:
        end["stderr"] = stderr[:4096]
    end["message"] = message(end, len(rec.steps))
    if progress:
        progress.write("\r\033[K")
        progress.close()
    rec.name_pure_slots()
    trace = {"format": 3, "program": config["program"], "files": rec.files, "types": rec.types,
             "vtables": rec.vtables, "classes": rec.facts, "limits": limits, "end": end, "steps": rec.steps}
    with open(config["out"], "w", encoding="utf-8") as f:
        f.write(layout(trace))
    if config.get("summary"):
        with open(config["summary"], "w", encoding="utf-8") as f:
            f.write(end["message"] + "\n")

