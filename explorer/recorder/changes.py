"""The trace's changes and its file, as TRACE.md says them: needs no gdb."""
import json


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
    if before is after or before == after:  # equal, they have no change to give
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


def state_ops(before, after, touched):
    """The ops that turn state before into after: the calls and returns, each kept frame's changes, and the
    changes of the objects touched (id -> its entry before, None where it is new), as the others are as they
    were; the objects that left first, as a diff of the whole state would order them."""
    ops = stack_ops(before, after)
    changes, removed = [], []
    for fid in after["frames"]:
        if fid in before["frames"]:
            diff(before["frames"][fid], after["frames"][fid], ["frames", fid], changes, removed)
    objects = after["objects"]
    removed += [["objects", oid] for oid, entry in touched.items() if entry is not None and oid not in objects]
    for oid, entry in touched.items():
        now = objects.get(oid)
        if entry is None and now is not None:
            changes.append([["objects", oid], now])
        elif now is not None:
            diff(entry, now, ["objects", oid], changes, removed)
    return ops + [["set", path, value] for path, value in changes] + [["unset", path] for path in removed]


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
