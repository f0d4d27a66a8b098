"""The state at a step: the stack's frames and every object's entry, as the trace writes them."""
import gdb

from .classes import article, type_name
from .memory import base, number
from .names import Paths, kept_names


class State:
    """The frames and objects of the state after each step, and which entries the step changed."""

    def __init__(self):
        self.entries = {}  # object id -> its entry, as the state holds it
        self.touched = {}  # object id -> its entry before this step, for each whose entry this step wrote
        self.objects_read = 0  # objects the steps so far read, what recording costs beside gdb's own stops
        self.reaching = Paths()
        self.names = {}  # object id -> its kept name, at this step

    def drop_forgotten(self):
        """A returned call's locals and an ended temporary leave the state once nothing refers to them,
        so that the state holds what a step can show, not every call the run made; returns their ids."""
        fids = {fid for _, fid, _ in self.in_frames}
        if not fids:
            return []  # the program's end: what it had is drawn gone, not left out

        def droppable(obj):
            return obj.parent is None and obj.state == "gone" and (
                obj.where == "temporary" or (obj.where == "stack" and obj.frame not in fids))
        candidates = [r for r in self.loud if droppable(r)]
        if not candidates:
            return []
        kept, work = set(), []
        for region in candidates:
            if any(not droppable(holder.root()) for holder in self.links_into.get(region.id, ())):
                kept.add(region.id)
                work.extend(self.all_parts(region))
        while work:
            obj = work.pop()
            for target, _, _ in obj.links:
                root = target.root()
                if root.id not in kept and droppable(root):
                    kept.add(root.id)
                    work.extend(self.all_parts(root))
        dropped = [r for r in candidates if r.id not in kept]
        if not dropped:
            return []
        gone = {o.id for r in dropped for o in self.all_parts(r)}
        self.objects = [o for o in self.objects if o.id not in gone]
        self.loud = [o for o in self.loud if o.id not in gone]
        self.reading = [o for o in self.reading if o.id not in gone]
        for obj in self.temporaries:
            if obj.id in gone:
                self.index.remove(obj)
                self.index_events += 1
        self.temporaries = [o for o in self.temporaries if o.id not in gone]
        for key in [k for k, o in self.regions.items() if o.id in gone]:
            self.forget(key)
        for oid in gone:
            self.links_into.pop(oid, None)
            del self.by_id[oid]
        return sorted(gone, key=lambda oid: int(oid[1:]))

    def snapshot(self, frames):
        """The state now, but the output: the stack's frames and every object seen so far."""
        if frames and not self.discovered:
            self.discover(frames)
        self.discovered = False
        if self.everything:
            self.reading = list(self.objects)
        self.read_values()
        # A heap block's placeholder that its type replaced this step is no longer the model's.
        self.reading = [o for o in self.reading if self.by_id.get(o.id) is o]
        self.objects_read += len(self.reading)
        kept_names(self.reading, self.names)
        reached = self.reaching.update(self.reading, self.names)
        dropped = self.drop_forgotten()
        if dropped:
            reached += self.reaching.update([], self.names, dropped)
        stack, table = [], {}
        for frame, fid, ids in self.in_frames:
            stack.insert(0, fid)
            table[fid] = self.frame(frame, fid, ids)
        touched = {}
        again = [self.by_id[oid] for oid in reached if oid in self.by_id]
        for obj in sorted(set(self.reading + again), key=number):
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
        self.after_step()
        return {"stack": stack, "frames": table, "objects": self.entries}

    def frame(self, frame, fid, ids):
        function = frame.function()
        this = None
        try:
            value = self.this_of(frame)
            target = self.resolve(int(value), base(value.type).target())
            this = target.id if target is not None else None
            if target is not None and target.label is None and type_name(target.kind) == "lambda":
                # A closure no variable names (the one a std::function holds) is named after its lambda, where
                # the code of its own members is.
                target.label = "lambda at %s:%d" % (self.path(function.symtab),
                                                    gdb.find_pc_line(int(function.value().address)).line)
                self.classes.describe(target.kind, name=target.label)
                self.wake(target.root())  # its entry says its type again
        except (ValueError, gdb.error):
            pass
        entry = {"function": self.function_name(frame), "at": self.at(frame), "this": this,
                 "compiler": self.compiler_written(frame), "locals": [o.id for o in ids]}
        # The frame's own names for objects two frames reach: its local a call builds its named return value in,
        # and those drawn in another frame (that call's local, a lambda's capture: its closure's member).
        names = {o.id: o.also[2] for o in ids if o.also is not None and o.frame == fid and o.name != o.also[2]}
        names.update(self.elsewhere.get(fid, {}))
        if names:
            entry["names"] = names
        return entry

    @staticmethod
    def this_of(frame):
        """The object a call runs on: a lambda's call runs on its closure, which g++ names __closure."""
        try:
            return frame.read_var("this")
        except ValueError:
            return frame.read_var("__closure")

    def object(self, obj):
        if obj.untyped:
            return {"name": obj.name or "a block on the heap", "type": None, "where": "heap", "state": obj.state,
                    "size": obj.size, "value": {"text": "%d bytes that nothing has yet said the type of" % obj.size,
                                                "unread": True}}
        kind = self.shown_type(obj)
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
            entry["dynamic"] = self.vtables[first]["class"] if first else None
        if obj.value is not None:
            entry["value"] = obj.value
        return entry

    def unnamed(self, obj, kind):
        if obj.where == "temporary":
            return "a temporary %s" % kind
        if obj.parent is not None:
            return "%s %s" % (article(kind), kind)
        return "%s %s on the %s" % (article(kind), kind, obj.where)
