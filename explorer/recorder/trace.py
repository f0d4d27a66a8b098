"""The trace writer: each step as the changes from the step before, and the trace file."""
import codecs
import json

import gdb

from .limits import Limit
from .terminal import Writes


class Trace:
    """The steps recorded so far, and the state the page rebuilds from them."""

    def __init__(self, config):
        self.limits = config["limits"]
        self.progress = config.get("progress")
        self.stdout = None  # the Terminal the program writes its standard output to
        self.writes = Writes()
        self.forked = False  # whether the program has started a process
        self.steps = []
        # The state as the page rebuilds it, but for the output, which steps carry as it grows.
        self.state = {"stack": [], "frames": {}, "objects": {}}
        self.written = 0  # bytes of output so far
        self.previous_keys = []
        self.counted = 0
        self.decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        self.stderr = None  # the Terminal of its standard error
        self.error_decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        self.errors = ""  # all it wrote to standard error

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
        events = self.lifetimes(frames)
        if event["kind"] == "line" and events:
            event = events[0]
        state = self.snapshot(frames)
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
        step = self.step(self.at(frames[0]), event, state, out, err)
        changes, removed = step.get("ops"), None
        # A line can start twice (its code in two pieces), and a call can
        # return to the line that made it with nothing new to show: either
        # way the learner has seen this step already.
        if self.steps and not changes and not removed and not out and not err and event["kind"] in ("line", "return") and \
                step["at"] == self.steps[-1]["at"]:
            self.previous_keys = [(f["function"], f["this"]) for f in stack]
            return
        self.previous_keys = [(f["function"], f["this"]) for f in stack]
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
            frames = self.our_frames() if gdb.selected_inferior().pid != 0 else []
        except gdb.error:
            pass
        at = end.get("at") or (self.at(frames[0]) if frames else (self.steps[-1]["at"] if self.steps else None))
        if end.get("limit") == "threads" and self.steps:
            # A second thread's steps are none: the run ends where the line that started it ran, which is
            # the last step, whichever thread gdb stopped in, and wherever the first one had run on to.
            at = self.steps[-1]["at"]
        state = json.loads(json.dumps(self.state))
        if end["kind"] == "exit":
            # Past main and the statics' destructors nothing of the program's is alive.
            self.program_ended()
            state = self.snapshot([])
        self.steps.append(self.step(at, {"kind": "end"}, state, *self.output()))

    def step(self, at, event, state, out, err=""):
        """The step that leads from the last state recorded to state."""
        step = {"at": at, "event": event}
        ops = stack_ops(self.state, state)
        changes, removed = [], []
        for fid in state["frames"]:
            if fid in self.state["frames"]:
                diff(self.state["frames"][fid], state["frames"][fid], ["frames", fid], changes, removed)
        rest = [key for key in state if key not in ("stack", "frames")]
        diff({k: self.state[k] for k in rest if k in self.state}, {k: state[k] for k in rest}, [], changes, removed)
        ops += [["set", path, value] for path, value in changes] + [["unset", path] for path in removed]
        if ops:
            step["ops"] = ops
        if out:
            step["out"] = out
        if err:
            step["err"] = err
        return step


def stack_ops(before, after):
    """The calls and returns between two stacks: each frame that left popped, innermost first, then each new
    one pushed, outermost first, so that a step writes the frames that changed and never the whole stack."""
    old, new = before["stack"], after["stack"]
    kept = 0  # the outer frames both stacks share
    while kept < min(len(old), len(new)) and old[len(old) - 1 - kept] == new[len(new) - 1 - kept]:
        kept += 1
    ops = [["pop", fid] for fid in old[:len(old) - kept]]
    return ops + [["push", fid, after["frames"][fid]] for fid in reversed(new[:len(new) - kept])]


def diff(before, after, path, changes, removed):
    """The changes that turn before into after, as TRACE.md's set and unset paths."""
    if before is after:
        return
    if isinstance(before, dict) and isinstance(after, dict):
        for key in before:
            if key not in after:
                removed.append(path + [key])
        for key, value in after.items():
            if key not in before:
                changes.append([path + [key], value])
            else:
                diff(before[key], value, path + [key], changes, removed)
    elif isinstance(before, list) and isinstance(after, list) and len(before) == len(after) and path != ["stack"]:
        for i, (b, a) in enumerate(zip(before, after)):
            diff(b, a, path + [i], changes, removed)
    elif before != after:
        changes.append([path, after])



def layout(trace):
    """The trace as JSON with one step, file or class a line, so that a new recording diffs line by line."""
    def compact(value):
        return json.dumps(value, ensure_ascii=False, separators=(",", ":"))

    def block(value):
        if isinstance(value, list) and value:
            return "[\n" + ",\n".join(compact(v) for v in value) + "\n]"
        if isinstance(value, dict) and value:
            return "{\n" + ",\n".join("%s:%s" % (compact(k), compact(v)) for k, v in value.items()) + "\n}"
        return compact(value)
    return "{\n" + ",\n".join("%s:%s" % (compact(k), block(v)) for k, v in trace.items()) + "\n}\n"


def message(end, steps):
    """How the run ended, in one sentence (two where it started processes), for the page and explorer/show."""
    where = " at %s:%d" % tuple(end["at"]) if end.get("at") else ""
    if end["kind"] == "exit":
        said = "The program ended with exit status %d, after %d steps." % (end["status"], steps)
    elif end["kind"] == "limit":
        said = end["message"]
    elif end["kind"] == "exception":
        what = " (what(): %s)" % end["what"] if end.get("what") is not None else ""
        said = "The program ended with an uncaught %s%s, thrown%s." % (end["type"], what, where)
    elif end["kind"] == "stack-overflow":
        said = "The program's stack overflowed %d calls deep%s: it ran out of stack, and %s (%s) stopped it." % (
            end["depth"], where, end["signal"], end["description"])
    else:
        said = "The program was stopped by %s (%s)%s." % (end["signal"], end["description"], where)
    if end.get("forked"):
        said += " It started another process, which the explorer does not follow: that process was ended with it."
    return said
