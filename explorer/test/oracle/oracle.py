#!/usr/bin/env python3
"""One program checked: built, recorded by explorer/show, run again under gdb by read.py, compared.

   oracle.py [--stdin FILE] [--keep DIR] FILE.cpp [FILE.cpp ...]

Prints each difference as `step N, line L: NAME drawn as ..., gdb reads ...`
(N counts steps from 1, as the page does) and exits 1 on any, 2 where the
program could not be built, recorded or read again.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))

import compare  # noqa: E402
import steps  # noqa: E402

HERE = os.path.dirname(os.path.realpath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
EXPLORER = os.path.join(ROOT, "explorer")


class Failed(Exception):
    """The program could not be checked at all, and why."""


def flags():
    out = subprocess.run(["cmake", "-P", os.path.join(EXPLORER, "flags.cmake")], check=True,
                         capture_output=True, text=True).stdout
    return out.split("\n")[0].split()


def build(files, binary):
    said = subprocess.run(["g++", "-std=c++17", *flags(), "-o", binary, *files], capture_output=True, text=True)
    if said.returncode:
        raise Failed("it does not build: " + (said.stderr.strip().splitlines() or ["g++ failed"])[-1])


def record(files, scratch, stdin, timeout):
    out = os.path.join(scratch, "page")
    # Run where what the program writes is thrown away with the rest: the textbook's examples write files.
    files = [os.path.realpath(f) for f in files]
    said = subprocess.run([os.path.join(EXPLORER, "show"), "--out", out, "--stdin", stdin, *files],
                          capture_output=True, text=True, timeout=timeout, stdin=subprocess.DEVNULL, cwd=scratch)
    if said.returncode:
        raise Failed("explorer/show failed: " + (said.stderr.strip().splitlines() or ["no reason given"])[-1])
    page = said.stdout.strip().splitlines()[-1]
    with open(page, encoding="utf-8") as file:
        found = re.search(r'<script type="application/json" id="explorer-trace">(.*?)</script>', file.read(), re.S)
    return json.loads(found.group(1))


def base_of(files):
    return os.path.commonpath([os.path.dirname(os.path.realpath(f)) for f in files])


def read(trace, binary, base, stdin, scratch, timeout):
    """gdb's facts at each stop the trace's checkable steps name."""
    config = os.path.join(scratch, "read.json")
    out = os.path.join(scratch, "facts.jsonl")
    if os.path.exists(out):
        os.remove(out)
    statics = [o["name"] for o in steps.final_objects(trace) if o.get("where") == "static" and "parent" not in o
               and re.fullmatch(r"[A-Za-z_][\w:]*", o["name"])]
    with open(config, "w", encoding="utf-8") as file:
        json.dump({"stops": steps.stops(trace), "base": base, "files": sorted(trace["files"]),
                   "statics": statics, "input": os.path.realpath(stdin), "out": out}, file)
    said = subprocess.run(["gdb", "-batch", "-nx", "-x", os.path.join(HERE, "read.py"),
                           "-ex", f"python main({config!r})", binary],
                          capture_output=True, text=True, timeout=timeout, stdin=subprocess.DEVNULL, cwd=scratch)
    if not os.path.exists(out):
        raise Failed("gdb did not read the run again: " + (said.stderr.strip().splitlines() or ["it said nothing"])[-1])
    with open(out, encoding="utf-8") as file:
        facts = [json.loads(line) for line in file]
    if facts and "failed" in facts[-1]:
        raise Failed("the oracle's gdb script failed:\n" + facts[-1]["failed"])
    return facts


def gather(files, stdin="/dev/null", keep=None, timeout=600):
    """(trace, facts) for one program: built, recorded, and read again under gdb."""
    with tempfile.TemporaryDirectory(prefix="oracle-") as scratch:
        scratch = keep or scratch
        os.makedirs(scratch, exist_ok=True)
        binary = os.path.join(scratch, "program")
        build(files, binary)
        stdin = os.path.realpath(stdin)
        trace = record(files, scratch, stdin, timeout)
        facts = read(trace, binary, base_of(files), stdin, scratch, timeout)
        if keep:
            with open(os.path.join(scratch, "trace.json"), "w", encoding="utf-8") as file:
                json.dump(trace, file)
        return trace, facts


def differences(trace, facts):
    """(differences, figures): differences as (step, line, text)."""
    run = compare.Run(trace, facts)
    found = run.differences()
    wanted = steps.stops(trace)
    if len(facts) < len(wanted):
        step = wanted[len(facts)]["step"]
        at = trace["steps"][step].get("at") or ["?", "?"]
        found.append((step + 1, at[1], "the step drawn here, gdb never stops there again"))
    return found, {"steps": len(trace["steps"]), "checked": run.steps, "objects": run.checked}


def check(files, stdin="/dev/null", keep=None, timeout=600):
    """(differences, figures) for one program."""
    return differences(*gather(files, stdin, keep, timeout))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--stdin", default="/dev/null")
    parser.add_argument("--keep", help="keep the trace, gdb's facts and the build in this folder")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    try:
        found, figures = check(args.files, args.stdin, args.keep)
    except (Failed, subprocess.TimeoutExpired) as error:
        print(f"oracle: {args.files[0]}: {error}", file=sys.stderr)
        return 2
    for step, line, text in found:
        print(f"step {step}, line {line}: {text}")
    print(f"{figures['checked']} of {figures['steps']} steps checked, {figures['objects']} objects compared, "
          f"{len(found)} differences", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
