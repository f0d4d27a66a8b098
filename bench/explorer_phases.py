# Where the explorer's recorder spends a step: it records a program as
# explorer/record.py does, with a clock around each part of a step, and
# writes what each took, in microseconds a step on average, to OUT (JSON),
# and "own", the recorder's own work beside gdb's stops and its first look at
# each stop's innermost frame:
#   gdb -batch -nx -x bench/explorer_phases.py -ex 'python phases("CONFIG.json", "OUT.json")' PROGRAM
# The clocks cost a microsecond or two a step of their own.
import json
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.realpath(__file__))), "explorer"))

from recorder import drive, lifetimes, program, state, stops, trace  # noqa: E402

# What each part is, and the method whose calls it is: name -> (class or module, method).
PARTS = {
    "stop": (drive.Run, "go"),  # gdb runs the program to its next stop
    "frames": (program.Program, "our_frames"),  # the stack's frames, the program's own among them
    "newest frame": (stops, "newest"),  # gdb's first look at the stopped program's innermost frame, within frames
    "record": (trace.Trace, "record"),  # the step recorded, what follows within it:
    "lifetimes": (lifetimes.Lifetimes, "lifetimes"),  # the frames' locals and what runs on each object
    "state": (state.State, "snapshot"),  # the values read and the state's entries written
    "loop": (drive.Run, "loop"),  # the whole of the stepping
}


def phases(config, out):
    spent = dict.fromkeys(PARTS, 0.0)
    stepping = []  # the loop running, within which the parts are counted: not the run to main before it
    for name, (owner, method) in PARTS.items():
        setattr(owner, method, clocked(getattr(owner, method), name, spent, stepping))
    with open(config, encoding="utf-8") as f:
        settings = json.load(f)
    with tempfile.TemporaryDirectory() as scratch:
        # Its counts say how many steps it made.
        settings["counts"] = os.path.join(scratch, "counts.json")
        with open(os.path.join(scratch, "config.json"), "w", encoding="utf-8") as f:
            json.dump(settings, f)
        drive.record(os.path.join(scratch, "config.json"))
        with open(settings["counts"], encoding="utf-8") as f:
            steps = json.load(f)["steps"]
    each = {name: round(1e6 * seconds / steps, 1) for name, seconds in spent.items()}
    # The loop's own work: what is left of it beside the stops, the frames and the steps recorded.
    each["loop"] = round(each["loop"] - each["stop"] - each["frames"] - each["record"], 1)
    each["record"] = round(each["record"] - each["lifetimes"] - each["state"], 1)
    each["frames"] = round(each["frames"] - each["newest frame"], 1)
    each["own"] = round(each["frames"] + each["lifetimes"] + each["state"] + each["record"] + each["loop"], 1)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(dict(each, steps=steps), f)


def clocked(method, name, spent, stepping):
    def timed(*args, **kwargs):
        if name == "loop":
            stepping.append(True)
        start = time.perf_counter()
        try:
            return method(*args, **kwargs)
        finally:
            if stepping:
                spent[name] += time.perf_counter() - start
            if name == "loop":
                stepping.pop()
    return timed
