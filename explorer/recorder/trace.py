"""The trace writer: each step as the changes from the step before, from what the state says it touched."""
import codecs
import json

import gdb

from .changes import state_ops
from .limits import Limit
from .terminal import Writes


class Trace:
    """The steps recorded so far, and the state the page rebuilds from them, from what the objects' lifetimes
    and the state (handed to it) say at each stop, and what the program wrote to its terminals."""

    def __init__(self, config, program, lifetimes, state, stdout, stderr, progress=None):
        self.program, self.lifetimes, self.snapshots = program, lifetimes, state
        self.limits = config["limits"]
        self.progress = progress  # the terminal that shows how many steps are recorded, if any
        self.stdout = stdout  # the Terminal the program writes its standard output to
        self.writes = Writes()
        self.forked = False  # whether the program has started a process
        self.steps = []
        # The state as the page rebuilds it, but for the output, which steps carry as it grows.
        self.state = {"stack": [], "frames": {}, "objects": {}}
        self.written = 0  # bytes of output so far
        self.previous_keys = []
        self.counted = 0
        self.decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        self.stderr = stderr  # the Terminal of its standard error
        self.error_decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        self.errors = ""  # all it wrote to standard error

    def started_process(self):
        """The program started a process, which writes to the same terminals: what they get is no longer
        counted as the program's own writes."""
        self.forked = True

    def output(self):
        """What the program wrote to its standard output and error since the step before."""
        pid = gdb.selected_inferior().pid
        # A process it started writes to the same terminal, and its writes are not the program's to count.
        count = self.writes(pid) if pid and not self.forked else None
        data, error = self.stdout.take(count), self.stderr.take(count)
        self.written += len(data) + len(error)
        # A UTF-8 sequence split between two steps waits for its end.
        out, err = self.decoder.decode(data), self.error_decoder.decode(error)
        self.errors += err
        return out, err

    def record(self, frames, event):
        events = self.lifetimes.lifetimes(frames)
        if event["kind"] == "line" and events:
            event = events[0]
        state = self.snapshots.snapshot(frames)
        stack = [state["frames"][fid] for fid in state["stack"]]
        if event["kind"] == "line" and self.steps:
            keys = [(f["function"], f["this"]) for f in stack]
            # Fewer frames, yet the innermost one is new: one call returned and
            # another began in the same step (one destructor after another).
            if len(keys) > len(self.previous_keys) or keys[0] not in self.previous_keys or \
                    (len(keys) == len(self.previous_keys) and keys[0] != self.previous_keys[0]):
                event = {"kind": "call"}
                if stack[0]["this"]:
                    event["object"] = stack[0]["this"]
                if stack[0]["compiler"]:
                    event["compiler"] = True
            elif len(keys) < len(self.previous_keys):
                event = {"kind": "return"}
        out, err = self.output()
        if not self.steps:
            event = {"kind": "call"}
        step = self.step(self.program.at(frames[0]), event, state, self.snapshots.touched, out, err)
        self.previous_keys = [(f["function"], f["this"]) for f in stack]
        # A line can start twice (its code in two pieces), and a call can
        # return to the line that made it with nothing new to show: either
        # way the learner has seen this step already.
        if self.steps and "ops" not in step and not out and not err and event["kind"] in ("line", "return") and \
                step["at"] == self.steps[-1]["at"]:
            return
        self.state = state
        self.steps.append(step)
        if self.progress:
            self.progress.write("\rRecording: %d steps" % len(self.steps))
            self.progress.flush()
        if self.written > self.limits["outputBytes"]:
            raise Limit("outputBytes", "The program wrote more than %d bytes of output, the limit." %
                        self.limits["outputBytes"])
        if len(self.steps) >= self.limits["steps"] - 1:  # the end is a step too
            raise Limit("steps", "The program ran %d steps, the limit, and was stopped there." % self.limits["steps"])

    def end_step(self, end):
        """The last step: how the run ended, where, with the output written since the step before."""
        frames = []
        try:
            frames = self.program.our_frames() if gdb.selected_inferior().pid != 0 else []
        except gdb.error:
            pass
        at = end.get("at") or (self.program.at(frames[0]) if frames else (self.steps[-1]["at"] if self.steps else None))
        if end.get("limit") == "threads" and self.steps:
            # A second thread's steps are none: the run ends where the line that started it ran, which is
            # the last step, whichever thread gdb stopped in, and wherever the first one had run on to.
            at = self.steps[-1]["at"]
        state, touched = json.loads(json.dumps(self.state)), {}
        if end["kind"] == "exit":
            # Past main and the statics' destructors nothing of the program's is alive.
            self.lifetimes.program_ended()
            state, touched = self.snapshots.snapshot([]), self.snapshots.touched
        self.steps.append(self.step(at, {"kind": "end"}, state, touched, *self.output()))

    def step(self, at, event, state, touched, out, err=""):
        """The step that leads from the last state recorded to state: its objects' changes are those of the
        objects the state touched (by id, with their entries before), as the others are as they were."""
        step = {"at": at, "event": event}
        ops = state_ops(self.state, state, touched)
        if ops:
            step["ops"] = ops
        if out:
            step["out"] = out
        if err:
            step["err"] = err
        return step
