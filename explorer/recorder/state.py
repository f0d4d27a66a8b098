"""The state at a step: the stack's frames and every object's entry, as the trace writes them."""
import gdb

from .classes import article, type_name
from .memory import base, number
from .names import Paths, kept_names


class State:
    """The frames and objects of the state after each step, and which entries the step changed."""

    def __init__(self, program, memory, scopes, values, lifetimes):
        self.program, self.memory, self.scopes, self.values, self.lifetimes = program, memory, scopes, values, lifetimes
        self.entries = {}  # object id -> its entry, as the state holds it
        self.touched = {}  # object id -> its entry before this step, for each whose entry this step wrote
        self.objects_read = 0  # objects the steps so far read, what recording costs beside gdb's own stops
        self.reaching = Paths()
        self.names = {}  # object id -> its kept name, at this step
        self.placed = {}  # ("this", pc, innermost) -> False where the function there has neither this nor __closure

    def drop_forgotten(self, in_frames):
        """A returned call's locals and an ended temporary leave the state once nothing refers to them,
        so that the state holds what a step can show, not every call the run made; returns their ids."""
        fids = {fid for _, fid, _ in in_frames}
        if not fids:
            return []  # the program's end: what it had is drawn gone, not left out

        def droppable(obj):
            return obj.parent is None and obj.state == "gone" and (
                obj.where == "temporary" or (obj.where == "stack" and obj.frame not in fids))
        candidates = [r for r in self.memory.loud if droppable(r)]
        if not candidates:
            return []
        kept, work = set(), []
        for region in candidates:
            if any(not droppable(holder.root()) for holder in self.values.holders(region.id)):
                kept.add(region.id)
                work.extend(self.memory.all_parts(region))
        while work:
            obj = work.pop()
            for target, _, _ in obj.links:
                root = target.root()
                if root.id not in kept and droppable(root):
                    kept.add(root.id)
                    work.extend(self.memory.all_parts(root))
        dropped = [r for r in candidates if r.id not in kept]
        if not dropped:
            return []
        gone = {o.id for r in dropped for o in self.memory.all_parts(r)}
        self.memory.remove(gone)
        self.values.forget(gone)
        return sorted(gone, key=lambda oid: int(oid[1:]))

    def snapshot(self, frames):
        """The state now, but the output: the stack's frames and every object seen so far."""
        in_frames = self.scopes.reached(frames)
        self.values.read_values()
        reading = self.memory.read_this_step()
        self.objects_read += len(reading)
        kept_names(reading, self.names)
        reached = self.reaching.update(reading, self.names)
        dropped = self.drop_forgotten(in_frames)
        if dropped:
            reached += self.reaching.update([], self.names, dropped)
        stack, table = [], {}
        for frame, fid, ids in in_frames:
            stack.insert(0, fid)
            table[fid] = self.frame(frame, fid, ids)
        touched = {}
        again = [self.memory.by_id[oid] for oid in reached if oid in self.memory.by_id]
        # What the step read, but the objects it dropped.
        for obj in sorted(set(self.memory.reading + again), key=number):
            if obj.state == "gone" and obj.entry is not None:
                if obj.entry["state"] != "gone":
                    obj.entry = dict(obj.entry, state="gone")
                    obj.entry.pop("as", None)
            else:
                entry = self.object(obj)
                if entry != obj.entry:
                    obj.entry = entry  # unchanged, it stays the very dict of the step before
                    if obj.where == "temporary":
                        obj.entries.append(entry)
            if self.entries.get(obj.id) is not obj.entry:
                touched.setdefault(obj.id, self.entries.get(obj.id))
                self.entries[obj.id] = obj.entry
        for oid in dropped:
            touched[oid] = self.entries.pop(oid, None)
        self.touched = touched
        self.memory.after_step(touched)
        return {"stack": stack, "frames": table, "objects": self.entries}

    def frame(self, frame, fid, ids):
        function = frame.function()
        this = None
        try:
            value = self.this_of(frame)
            target = self.memory.resolve(int(value), base(value.type).target())
            this = target.id if target is not None else None
            if target is not None and target.label is None and type_name(target.kind) == "lambda":
                # A closure no variable names (the one a std::function holds) is named after its lambda, where
                # the code of its own members is.
                target.label = "lambda at %s:%d" % (self.program.path(function.symtab),
                                                    gdb.find_pc_line(int(function.value().address)).line)
                self.memory.classes.describe(target.kind, name=target.label)
                self.memory.wake(target.root())  # its entry says its type again
        except (ValueError, gdb.error):
            pass
        entry = {"function": self.program.function_name(frame), "at": self.program.at(frame), "this": this,
                 "compiler": self.lifetimes.compiler_written(frame), "locals": [o.id for o in ids]}
        # The frame's own names for objects two frames reach: its local a call builds its named return value in,
        # and those drawn in another frame (that call's local, a lambda's capture: its closure's member).
        names = {o.id: o.also[2] for o in ids if o.also is not None and o.frame == fid and o.name != o.also[2]}
        names.update(self.scopes.elsewhere.get(fid, {}))
        if names:
            entry["names"] = names
        return entry

    def this_of(self, frame):
        """The object a call runs on: a lambda's call runs on its closure, which g++ names __closure; a function
        that has neither (ValueError) has neither wherever it stops."""
        place = ("this",) + frame.place()
        if self.placed.get(place, True):
            for name in ("this", "__closure"):
                try:
                    return frame.read_var(name)
                except ValueError:
                    pass
            self.placed[place] = False
        raise ValueError("neither this nor __closure")

    def object(self, obj):
        if obj.untyped:
            return {"name": obj.name or "a block on the heap", "type": None, "where": "heap", "state": obj.state,
                    "size": obj.size, "value": {"text": "%d bytes that nothing has yet said the type of" % obj.size,
                                                "unread": True}}
        kind = self.memory.shown_type(obj)
        entry = {"name": self.names.get(obj.id) or self.unnamed(obj, kind), "type": kind, "where": obj.where,
                 "state": obj.state}
        if obj.where == "stack":
            entry["frame"] = obj.frame
            if obj.param:
                entry["param"] = True
        reached = self.reaching.of(obj)
        if reached is not None:
            entry.update(path=reached.text, by=reached.by)
            if reached.via is not None:
                entry["via"] = reached.via  # a local of that frame reaches it: two *node are told apart
        if obj.where == "temporary" and obj.line is not None:
            entry["line"] = obj.line
        if obj.parent is not None:
            entry.update(parent=obj.parent.id, role=obj.role, key=obj.key, whole=obj.root().id)
        if obj.parts:
            entry["parts"] = [p.id for p in obj.parts]
        if obj.count is not None:
            entry["count"] = obj.count
        if obj.as_ is not None and obj.state in ("being built", "being destroyed"):
            entry["as"] = obj.as_
        if obj.vptrs:
            entry["vptrs"] = obj.vptrs
            first = obj.vptrs[0]["vtable"]
            entry["dynamic"] = self.memory.vtables[first]["class"] if first else None
        if obj.value is not None:
            entry["value"] = obj.value
        return entry

    def unnamed(self, obj, kind):
        if obj.where == "temporary":
            return "a temporary %s" % kind
        if obj.parent is not None:
            return "%s %s" % (article(kind), kind)
        return "%s %s on the %s" % (article(kind), kind, obj.where)
