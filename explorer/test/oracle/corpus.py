#!/usr/bin/env python3
"""The oracle over many programs, held to the list of differences known and not yet mended.

   corpus.py [--programs] [--textbook sample|all] [--seeds N] [--jobs J] [--known FILE] [--results FILE]

--programs checks the recorder's own test programs, --textbook the fixed
sample of the textbook's examples that build alone, or all of them,
--seeds the generated programs of seeds 1..N. Fails on a difference the
known list does not hold, and on a listed one that no longer occurs.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))

import oracle  # noqa: E402
import textbook as book  # noqa: E402

HERE = os.path.dirname(os.path.realpath(__file__))
PROGRAMS = os.path.join(os.path.dirname(HERE), "programs")
KNOWN = os.path.join(HERE, "known.txt")

# The recorder's programs the oracle does not run again, and why.
LEFT_OUT = {
    "no_compile.cpp": "it does not build, on purpose",
    "forks.cpp": "its values are process ids, which differ from run to run",
    "second_thread.cpp": "its second thread runs when the scheduler says, so no two runs stop alike",
    "cpu_hog.cpp": "it runs to the CPU limit",
    "memory_hog.cpp": "it runs to the memory limit",
    "never_ends.cpp": "it runs to the step limit",
    "one_line_loop.cpp": "it runs to the step limit",
    "loop.cpp": "it runs to the step limit",
    "prints_a_lot.cpp": "it runs to the output limit",
    "sleeps.cpp": "it runs to the wall-clock limit",
    "stack_overflow.cpp": "its stack of 1 MiB arrays is 8,000 objects a step, minutes under gdb",
}
INPUTS = {"shared_input.cpp": "Grace Hopper\n"}


def load_known(path):
    """Each line `PROGRAM | DIFFERENCE | REASON`; PROGRAM and DIFFERENCE may hold * for any text."""
    known = []
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = [f.strip() for f in line.split(" | ")]
            if len(fields) != 3 or not all(fields):
                raise SystemExit(f"{path}:{number}: not PROGRAM | DIFFERENCE | REASON: {line}")
            known.append({"program": fields[0], "difference": fields[1], "line": number, "seen": False})
    return known


def matches(text, pattern):
    """TEXT is PATTERN, where * in it stands for any text, ? for any one character, and nothing else is special."""
    regex = re.escape(pattern).replace(r"\*", ".*").replace(r"\?", ".")
    return re.fullmatch(regex, text, re.S) is not None


def judge(results, known, path):
    """The verdict's lines: differences nobody listed, and listed ones gone."""
    said = []
    for name, (found, _) in sorted(results.items()):
        for step, line, text in found:
            entry = next((k for k in known if matches(name, k["program"]) and matches(text, k["difference"])), None)
            if entry is None:
                said.append(f"{name}: step {step}, line {line}: {text}")
            else:
                entry["seen"] = True
    if said:
        said.append(f"The recorder draws what gdb does not read (above: the trace's side, then gdb's). Mend the "
                    f"recorder; only where the oracle is wrong, mend it (explorer/test/oracle/compare.py).")
    for entry in known:
        if not entry["seen"] and any(matches(name, entry["program"]) for name in results):
            said.append(f"{path}:{entry['line']}: {entry['program']}: '{entry['difference']}' no longer occurs: "
                        f"delete that line.")
    return said


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--programs", action="store_true")
    parser.add_argument("--textbook", choices=["sample", "all"])
    parser.add_argument("--seeds", type=int, default=0)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--known", default=KNOWN)
    parser.add_argument("--results", help="write the figures to this file, as JSON")
    args = parser.parse_args()
    started = time.monotonic()
    scratch = tempfile.mkdtemp(prefix="oracle-corpus-")
    jobs = {}  # name -> (files, stdin)
    if args.programs:
        for name in sorted(os.listdir(PROGRAMS)):
            if name.endswith(".cpp") and name not in LEFT_OUT:
                stdin = "/dev/null"
                if name in INPUTS:
                    stdin = os.path.join(scratch, name + ".in")
                    with open(stdin, "w", encoding="utf-8") as file:
                        file.write(INPUTS[name])
                jobs[name] = ([os.path.join(PROGRAMS, name)], stdin)
    if args.textbook:
        try:
            chosen = book.sample(args.textbook)
        except book.Missing as error:
            print(f"corpus.py: {error}", file=sys.stderr)
            return 2
        for name, path in chosen:
            jobs[name] = ([path], "/dev/null")
    if args.seeds:
        sys.path.insert(0, os.path.dirname(HERE))
        import generate_program  # noqa: E402
        for seed in range(1, args.seeds + 1):
            path = os.path.join(scratch, f"seed_{seed}.cpp")
            with open(path, "w", encoding="utf-8") as file:
                file.write(generate_program.program(seed))
            jobs[f"seed {seed}"] = ([path], "/dev/null")

    results, failed = {}, []
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = {pool.submit(oracle.check, files, stdin): name for name, (files, stdin) in jobs.items()}
            for future in concurrent.futures.as_completed(futures):
                name = futures[future]
                try:
                    results[name] = future.result()
                except (oracle.Failed, subprocess.TimeoutExpired) as error:
                    failed.append(f"{name}: {error}")
    finally:
        shutil.rmtree(scratch)
    said = judge(results, load_known(args.known), args.known) + sorted(failed)
    for line in said:
        print(line)
    steps = sum(f["checked"] for _, f in results.values())
    objects = sum(f["objects"] for _, f in results.values())
    found = sum(len(d) for d, _ in results.values())
    unknown = sum(1 for s in said if ": step " in s)
    seconds = time.monotonic() - started
    print(f"{len(results)} programs, {steps} steps checked, {objects} objects compared, {found} differences "
          f"({found - unknown} of them known), {len(failed)} not checked, {seconds:.0f} s")
    if args.results:
        figures = {"programs": len(results), "steps": sum(f["steps"] for _, f in results.values()),
                   "checked": steps, "objects": objects, "differences": found, "unknown": unknown,
                   "programs with differences": sum(1 for d, _ in results.values() if d),
                   "not checked": len(failed), "seconds": round(seconds), "jobs": args.jobs,
                   "cores": os.cpu_count(), "load average": [round(x, 2) for x in os.getloadavg()],
                   "failed": sorted(failed)}
        with open(args.results, "w", encoding="utf-8") as file:
            json.dump(figures, file, indent=2)
            file.write("\n")
    return 1 if said else 0


if __name__ == "__main__":
    sys.exit(main())
