"""Lifetimes: each object's state from the constructors and destructors running at a step, its scope and its block."""
import re

import gdb

from .classes import components, type_name
from .events import frame_key
from .names import owner
from .memory import LIVE, base


class Lifetimes:
    """Which constructors and destructors run now, and what that makes of each object's state."""

    def __init__(self, program, memory, scopes, values, events):
        self.program, self.memory, self.scopes, self.values, self.events = program, memory, scopes, values, events
        self.hits = []  # library members' constructors and destructors that stopped, not yet recorded
        self.active = None
        self.specials = {}  # (pc, stack pointer) -> special(frame), for the step being recorded
        self.running = {}  # object id -> [(kind, class, frame)], outermost first, at the step before
        self.busy = []  # the regions being built or destroyed at the step before
        self.member_constructors = set()  # the library member types whose constructors the recorder stops in
        # ("special" | "head" | "compiler", ..., pc, innermost) -> what a frame there is: fixed by its place
        self.placed = {}

    # -- what runs --------------------------------------------------------------

    def special(self, frame):
        """("construct" | "destroy", class type, object) for a constructor or destructor of ours."""
        key = (frame.pc(), int(frame.read_register("rsp")))
        if key not in self.specials:
            self.specials[key] = self.read_special(frame)
        return self.specials[key]

    def read_special(self, frame):
        place = ("special",) + frame.place()
        if place not in self.placed:
            parts = components(frame.function().name)
            self.placed[place] = None if len(parts) < 2 or not parts[-2] or parts[-1].lstrip("~") != parts[-2] else \
                "destroy" if parts[-1].startswith("~") else "construct"
        kind_of = self.placed[place]
        if kind_of is None:
            return None
        try:
            this = frame.read_var("this")
        except ValueError:
            return None
        kind = base(base(this.type).target())
        return (kind_of, kind, int(this))

    def head(self, frame):
        """Whether frame, a constructor or destructor of ours, runs the code debug information puts on its first line:
        building (or destroying) bases and members, setting the vtable pointer."""
        if self.special(frame) is None:
            return False
        place = ("head",) + frame.place()
        if place not in self.placed:
            sal, function = frame.find_sal(), frame.function()
            self.placed[place] = sal.line == function.line and sal.symtab.fullname() == function.symtab.fullname()
        return self.placed[place]

    def compiler_written(self, frame):
        """A function the class does not declare: debug information puts it on the class's own line."""
        found = self.special(frame)
        if found is None:
            return False
        place = ("compiler", found[1].name) + frame.place()
        if place not in self.placed:
            symbol = gdb.lookup_global_symbol(found[1].name, gdb.SYMBOL_STRUCT_DOMAIN) or \
                gdb.lookup_static_symbol(found[1].name, gdb.SYMBOL_STRUCT_DOMAIN)
            function = frame.function()
            self.placed[place] = symbol is not None and symbol.line == function.line and \
                symbol.symtab.fullname() == function.symtab.fullname()
        return self.placed[place]

    # -- one step -------------------------------------------------------------------

    def lifetimes(self, frames):
        """Each object's state now, and the events of this step: a base or member begun, a temporary ended,
        a vtable pointer set."""
        self.scopes.discover(frames)
        running = {}
        for depth, frame in enumerate(reversed(frames)):  # outermost first
            found = self.special(frame)
            if found is None:
                continue
            kind, cls, address = found
            obj = self.memory.resolve(address, cls)
            if obj is not None and not same_class(obj.kind, cls):
                obj = self.memory.virtual_part(obj.root(), address, cls) or obj
            if kind == "construct" and obj is not None and (not same_class(obj.kind, cls) or (
                    obj.role == "placed" and obj.state == "gone")):
                obj = self.memory.placed(address, cls) or obj  # placement new, in storage the model holds as bytes
            if obj is None:
                if kind == "destroy":
                    continue  # a destructor on nothing the model knows: nothing to end
                obj = self.temporary(address, cls, frames)
            elif not same_class(obj.kind, cls):
                continue  # not an object of that class where the model looks: nothing to say of it
            running.setdefault(obj.id, []).append((kind, type_name(cls), frame, depth))
        events = []
        self.memory.begin_step(set(running) | set(self.running))
        roots = [o for o in self.memory.reading if o.parent is None]
        for obj in roots:
            if obj.state != "gone":
                self.live_through(obj, running, events)
        self.running = {k: [(c[0], c[1]) for c in v] for k, v in running.items()}
        self.busy = [o for o in roots if o.state in ("being built", "being destroyed")]
        for obj in self.busy:
            before = [v["vtable"] for v in (obj.entry or {}).get("vptrs", [])]
            now = self.values.read_vptrs(obj)
            for i, vptr in enumerate(now):
                if vptr["vtable"] is not None and (i >= len(before) or before[i] != vptr["vtable"]):
                    # part: the class whose vtable it now is, as format 2 said; vtable: which of its vtables.
                    events.append({"kind": "vptr-set", "compiler": True, "object": obj.id,
                                   "part": self.memory.vtables[vptr["vtable"]]["class"], "vtable": vptr["vtable"]})
        return events

    def live_through(self, obj, running, events, parent=None):
        """obj's state from what runs on it, or, with nothing of its own to run, from its parent's."""
        calls = running.get(obj.id, [])
        before = self.running.get(obj.id, [])
        for kind, cls, _, _ in calls:
            if (kind, cls) not in before:
                events.extend(self.begun(obj, kind, cls))
        inner = [c for c in self.calls_within(obj, running)]
        if self.events.thrown is not None and any(kind == "construct" and frame_key(frame) in self.events.thrown_keys()
                                           for kind, _, frame, _ in inner):
            obj.threw = True  # the exception in flight leaves one of its constructors
        if obj.state == "gone":
            pass
        elif inner:
            kind, cls = inner[-1][:2]
            # Alive only by its declaration's line having run, and now a constructor of its begins: the
            # declaration goes on over more lines, and it lives once that constructor returns.
            unfinished = not obj.started and obj.state == "alive"
            if not obj.started and kind == "construct":
                obj.started = True
            if kind == "construct" and unfinished:
                self.unbuilt(obj.parts)  # drawn alive with it, and as yet not built
            if kind == "construct" and (obj.state in ("not yet built", "being built") or unfinished):
                obj.state = "being built"
            elif kind == "destroy":
                obj.state = "being destroyed"
                obj.started = True
            obj.as_ = cls if obj.state in ("being built", "being destroyed") else None
        elif obj.state == "being built" and obj.started:
            # Its constructors have returned, or one threw: an object whose constructor threw never lived.
            obj.state, obj.as_ = ("gone" if obj.threw else "alive"), None
        elif obj.state == "being destroyed" and obj.started:
            obj.state, obj.as_ = "gone", None
        elif parent is not None and not obj.started and obj.state != "gone":
            obj.state = self.from_parent(obj, parent, running)
        elif parent is None and not obj.started and obj.state == "not yet built" and obj.declared:
            self.memory.set_state(obj, "alive")  # built inline, or with nothing to build
        elif parent is None and obj.state == "alive" and self.values.storage_freed(obj):
            self.memory.set_state(obj, "gone")  # a library object whose destructor ran, in library code
        for part in obj.parts:
            if obj.state == "gone":
                if part.state != "gone":
                    self.memory.set_state(part, "gone")
                continue
            self.live_through(part, running, events, obj)

    def unbuilt(self, parts):
        """Parts drawn alive only as their parent was, not built by a constructor of their own: not yet built."""
        for part in parts:
            if not part.started and part.state == "alive":
                part.state = "not yet built"
                self.unbuilt(part.parts)

    def calls_within(self, obj, running):
        """The constructors and destructors running on obj or a base part of it, outermost first."""
        found = list(running.get(obj.id, []))
        for part in obj.parts:
            if part.role == "base":
                found += self.calls_within(part, running)
        return sorted(found, key=lambda c: c[3]) if len(found) > 1 else found

    def from_parent(self, part, parent, running):
        """A part with no constructor of its own to stop in lives with the part of its class that holds it:
        built once that class's constructor is past its first line, gone once its destructor is past its body."""
        if part.where != "part" or part.parent is None:
            return part.state
        if part.role == "element" and (self.memory.has_constructor(part.kind) or parent.container is not None):
            # Built and destroyed by its own constructor and destructor, or in a container's storage as the
            # container's size says.
            return part.state
        if part.role == "element" or parent.kind.code != gdb.TYPE_CODE_STRUCT:
            return "alive" if parent.state in LIVE else parent.state
        if part.members.get("state"):
            said = part.members["state"]
            # A finish over a library member's destructor stops early where it calls one of ours (a
            # unique_ptr deleting what it owns): the member is being destroyed until that call returns.
            if said in ("alive", "gone") and self.running_on(part):
                return "being built" if said == "alive" else "being destroyed"
            return said
        if parent.state in ("alive",):
            return "alive"
        if parent.state == "being built":
            if self.memory.has_constructor(part.kind) or part.kind.name in self.member_constructors:
                return part.state  # built by its own constructor, whichever line of its parent's calls it
            own = running.get(parent.id, [])
            if own and own[-1][0] == "construct" and not self.head(own[-1][2]) and \
                    parent.as_ == type_name(parent.kind):
                return "alive"
            return "alive" if part.state == "alive" else "not yet built"
        if parent.state == "being destroyed":
            # A base's destructor runs once the derived part's members are gone.
            if parent.as_ != type_name(parent.kind):
                return "gone"
            return "alive" if part.state != "gone" else "gone"
        return parent.state

    def running_on(self, part):
        """Whether a constructor or destructor of part's library type is on the stack, running on it."""
        if self.program.our_class(part.kind):
            return False
        for frame in self.program.walked:  # what calls main is the C library's start, which runs on no part
            function = frame.function()
            if function is not None and re.search(r"::~?\w+\(", function.name or ""):
                try:
                    this = frame.read_var("this")
                    if int(this) == part.address and base(base(this.type).target()).name == part.kind.name:
                        return True
                except (ValueError, gdb.error):
                    pass
        return False

    def begun(self, obj, kind, cls):
        """The events of a constructor or destructor that begins on obj: a base part's or a member's."""
        building = kind == "construct"
        if obj.role == "base":
            return [{"kind": "build-base" if building else "destroy-base", "compiler": True,
                     "object": owner(obj.parent).id, "part": cls}]
        if obj.role == "member":
            return [{"kind": "build-member" if building else "destroy-member", "compiler": True,
                     "object": owner(obj.parent).id, "part": "%s::%s" % (type_name(obj.parent.kind), obj.key)}]
        if obj.where == "temporary" and not building:
            return [{"kind": "destroy-temporary", "compiler": True, "object": obj.id}]
        return []

    def temporary(self, address, kind, frames):
        """An object a constructor runs on that no variable, member, element or heap block holds:
        a temporary, made for the full-expression on its caller's line."""
        obj = self.memory.new_object(kind, address, "temporary")
        caller = next((f for f in frames if self.special(f) is None), None)
        if caller is not None:
            obj.line = caller.find_sal().line
            obj.made_in = self.scopes.call_id(caller)
        self.memory.add_temporary(obj)
        return obj

    def program_ended(self):
        """Past main and the statics' destructors nothing of the program's is alive."""
        self.memory.end()
        self.scopes.ended()

    def vptr_moved(self):
        """Whether a vtable pointer of an object being built or destroyed changed since the step before: the
        compiler's own step. Only a constructor or destructor sets one."""
        for obj in self.busy:
            if obj.state in LIVE and self.values.vptr_fields(obj):
                now = [v["vtable"] for v in self.values.read_vptrs(obj)]
                if obj.entry is not None and now != [v["vtable"] for v in obj.entry.get("vptrs", [])]:
                    return True
        return False

    # -- library members, whose constructors run in library code ------------------------------

    def resumed(self):
        """The program ran on: which frames are constructors or destructors of ours is asked again."""
        self.specials = {}

    def member_hit(self, kind, address):
        """Whether a constructor or destructor of a library type, beginning on the object at address, runs on a
        member of one of the program's classes: a step, taken by take_hit."""
        part = self.member_at(address)
        if part is None or part.address != address or part.parent is None or \
                not self.program.our_class(part.parent.kind):
            return False
        # The call's second stop, past its PLT entry, is the same call.
        if self.active == (kind, address):
            return False
        self.hits.append((kind, address))
        return True

    def stops_in_constructor(self, name):
        """The recorder stops in the constructor of the library type name: a member of it is built by that call."""
        self.member_constructors.add(name)

    def member_at(self, address):
        """The member that holds address, or None."""
        part = self.memory.resolve(address)
        while part is not None and part.role != "member":
            part = part.parent
        return part

    def take_hit(self):
        """A library member's constructor or destructor that stopped and is not yet recorded: (kind, address)."""
        return self.hits.pop() if self.hits else None

    def member_call(self, kind, address):
        """A library member's constructor or destructor is starting: the member, now being built or destroyed,
        and the event of its step."""
        part = self.member_at(address)
        part.members["state"] = "being built" if kind == "construct" else "being destroyed"
        return part, {"kind": "build-member" if kind == "construct" else "destroy-member", "compiler": True,
                      "object": owner(part.parent).id, "part": "%s::%s" % (type_name(part.parent.kind), part.key)}

    def finishing(self, kind, address):
        """The member call at address runs to its return: its second stop (past its PLT entry) is no new call."""
        self.active = (kind, address)

    def member_returned(self, kind, part):
        """The member call has returned: the member is built, or gone."""
        self.active = None
        part.members["state"] = "alive" if kind == "construct" else "gone"


def same_class(kind, cls):
    return base(kind).name == base(cls).name
