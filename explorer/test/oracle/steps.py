"""A trace's steps replayed into whole states, read apart from the page's own replay."""
import copy
import json

# Steps that stop at the start of a line, where a line breakpoint stops too;
# the others (a value returned, a member built) stand in the middle of one.
LINE_STARTS = {"line", "call"}
PARTS = {"build-member", "build-base", "destroy-member", "destroy-base"}


def load(path):
    with open(path, encoding="utf-8") as file:
        return json.load(file)


def _apply(state, step):
    for op in step.get("ops", []):
        kind = op[0]
        if kind == "push":
            state["stack"].insert(0, op[1])
            state["frames"][op[1]] = copy.deepcopy(op[2])
        elif kind == "pop":
            state["stack"].remove(op[1])
            del state["frames"][op[1]]
        else:
            *keys, last = op[1]
            into = state
            for key in keys:
                into = into[key]
            if kind == "set":
                into[last] = copy.deepcopy(op[2])
            else:
                del into[last]


def states(trace):
    """Yields (index, step, state) for every step; the state is shared, so copy it to keep it."""
    state = {"stack": [], "frames": {}, "objects": {}}
    for index, step in enumerate(trace["steps"]):
        _apply(state, step)
        yield index, step, state


def checkable(step):
    event = step["event"]
    # A member's or base's constructor entered is a call too, though the step names the part.
    entered = event["kind"] in PARTS and any(op[0] == "push" for op in step.get("ops", []))
    return event["kind"] in LINE_STARTS or entered or (event["kind"] == "return" and "value" not in event)


def stop_key(state):
    """Where each of the program's own frames stands, innermost first: how a stop is found again."""
    return [list(state["frames"][frame]["at"]) for frame in state["stack"]]


def stops(trace):
    """The checkable steps, each by its index and stop key: those that enter a line at its start."""
    found, last = [], None
    for index, step, state in states(trace):
        key = stop_key(state)
        call = step["event"]["kind"] == "call" or any(op[0] == "push" for op in step.get("ops", []))
        if checkable(step) and state["stack"] and (key != last or call):
            found.append({"step": index, "key": key, "call": call})
        last = key
    return found


def final_objects(trace):
    """Every object the trace ever draws, as last drawn."""
    seen = {}
    for _, _, state in states(trace):
        seen.update(state["objects"])
    return list(seen.values())
