"""Lifetimes: each object's state, from the constructors and destructors running at a step."""
import re

import gdb

from .memory import type_name


class Lifetimes:
    """Which constructors and destructors run now, and what that makes of each object's state."""

    def __init__(self):
        self.hits = []  # member constructors and destructors that stopped, not yet recorded
        self.active = None
        self.thrown = None  # the exception in flight: (type, what, at)
        self.specials = {}  # (pc, stack pointer) -> special(frame), for the step being recorded

    # -- one step -------------------------------------------------------------

    def special(self, frame):
        """("construct" | "destroy", class type, object) for a constructor or destructor of ours."""
        key = (frame.pc(), int(frame.read_register("rsp")))
        if key not in self.specials:
            self.specials[key] = self.read_special(frame)
        return self.specials[key]

    def read_special(self, frame):
        function = frame.function()
        match = re.match(r"^(?:.*::)?(\w+)::(~?)(\w+)\(", function.name)
        if not match or match.group(1) != match.group(3):
            return None
        try:
            this = frame.read_var("this")
        except ValueError:
            return None
        kind = this.type.strip_typedefs().target().strip_typedefs().unqualified()
        return ("destroy" if match.group(2) else "construct", kind, int(this))

    def head(self, frame):
        """Whether frame, a constructor or destructor of ours, runs the code debug information puts on its first line:
        building (or destroying) bases and members, setting the vtable pointer."""
        if self.special(frame) is None:
            return False
        sal, function = frame.find_sal(), frame.function()
        return sal.line == function.line and sal.symtab.fullname() == function.symtab.fullname()

    def compiler_written(self, frame):
        """A function the class does not declare: debug information puts it on the class's own line."""
        found = self.special(frame)
        if found is None:
            return False
        symbol = gdb.lookup_global_symbol(found[1].name, gdb.SYMBOL_STRUCT_DOMAIN) or \
            gdb.lookup_static_symbol(found[1].name, gdb.SYMBOL_STRUCT_DOMAIN)
        function = frame.function()
        return symbol is not None and symbol.line == function.line and \
            symbol.symtab.fullname() == function.symtab.fullname()

    def lifetimes(self, frames):
        """Each object's state from the constructors and destructors running now."""
        running = {}
        for frame in reversed(frames):  # outermost first
            found = self.special(frame)
            if found is None:
                continue
            kind, part, address = found
            obj = self.find(address, part)
            if obj is None:
                if kind == "destroy":
                    continue
                obj = self.new_object(part, address, self.where(address))
            running.setdefault(obj.id, (obj, []))[1].append((kind, part.name, frame))
        events = []
        for obj in self.objects:
            if obj.state == "gone":
                continue
            calls = running.get(obj.id, (obj, []))[1]
            parts = [(kind, part) for kind, part, _ in calls]
            for kind, part in obj.parts:
                if (kind, part) not in parts:  # that constructor or destructor has returned
                    self.part_done(obj, kind, part)
            if not calls:
                if obj.state == "being built":
                    obj.state, obj.as_ = ("gone" if self.thrown else "alive"), None
                    if obj.state == "alive":
                        self.all_members(obj, "alive")
                elif obj.state == "being destroyed":
                    obj.state, obj.as_ = "gone", None
                    self.all_members(obj, "gone")
                obj.parts = []
                continue
            new = [p for p in parts if p not in obj.parts]
            obj.parts = parts
            kind, part = parts[-1]
            obj.state = "being built" if kind == "construct" else "being destroyed"
            obj.as_ = part
            if kind == "construct" and not self.head(calls[-1][2]) and self.classes_built(obj, part):
                # Its bases and members of class type are built and it has left its first
                # line: a member of a built-in type, which has no constructor to stop in, is too.
                self.part_members(obj, part, "alive")
            if kind == "destroy" and len(parts) > 1:
                for _, outer in parts[:-1]:
                    self.part_members(obj, outer, "gone")  # a base's destructor runs once the derived part is gone
            for kind, part in new:
                if part != obj.kind.name:
                    events.append({"kind": "build-base" if kind == "construct" else "destroy-base",
                                   "compiler": True, "object": obj.id, "part": type_name(gdb.lookup_type(part))})
                elif obj.where == "member":
                    events.append({"kind": "build-member" if kind == "construct" else "destroy-member",
                                   "compiler": True, "object": obj.owner.id,
                                   "part": "%s::%s" % (type_name(obj.owner_part), obj.name.split(".")[-1])})
                elif kind == "destroy" and obj.where == "stack" and obj.name is None:
                    events.append({"kind": "destroy-temporary", "compiler": True, "object": obj.id})
        for obj in self.objects:
            # A member without a constructor or destructor of its own lives and dies with its owner.
            if obj.owner is not None and obj.where == "member":
                if obj.owner.members.get(obj.field) == "alive" and obj.state == "not yet built":
                    obj.state = "alive"
                    self.all_members(obj, "alive")
                elif obj.owner.members.get(obj.field) == "gone" and obj.state != "gone":
                    obj.state, obj.as_ = "gone", None
                    self.all_members(obj, "gone")
                obj.owner.members[obj.field] = obj.state
        return events

    def classes_built(self, obj, part):
        """Whether part's members of class type are all built."""
        return all(obj.members[field.name] == "alive" for owner, field in self.fields(obj.kind)
                   if owner == part and field.type.strip_typedefs().code == gdb.TYPE_CODE_STRUCT)

    def part_done(self, obj, kind, part):
        self.part_members(obj, part, "alive" if kind == "construct" else "gone")

    def part_members(self, obj, part, state):
        for owner, field in self.fields(obj.kind):
            if owner == part:
                obj.members[field.name] = state

    def all_members(self, obj, state):
        for name in obj.members:
            obj.members[name] = state

    def member_call(self, kind, address):
        """A member's constructor or destructor is starting: the members before it are done."""
        obj = self.containing(address)
        part, field = self.member_at(obj, address)
        names = [f.name for p, f in self.fields(obj.kind) if p == part]
        at = names.index(field.name)
        if kind == "construct":
            for name in names[:at]:
                obj.members[name] = "alive"
            obj.members[field.name] = "being built"
        else:
            for name in names[at + 1:]:
                obj.members[name] = "gone"
            obj.members[field.name] = "being destroyed"
        return obj, "%s::%s" % (type_name(gdb.lookup_type(part)), field.name)



class MemberCall(gdb.Breakpoint):
    """Stops where a constructor or destructor of a member's library type begins, on a member of ours."""

    def __init__(self, location, kind, recorder):
        super().__init__(location, internal=True)
        self.kind, self.recorder = kind, recorder

    def stop(self):
        try:
            address = int(gdb.selected_frame().read_var("this"))
        except (ValueError, gdb.error):
            address = int(gdb.parse_and_eval("$rdi"))  # this, in the x86-64 calling convention
        obj = self.recorder.containing(address)
        member = obj and self.recorder.member_at(obj, address)
        if not member or obj.address + member[1].bitpos // 8 != address:
            return False
        # The call's second stop, past its PLT entry, is the same call.
        if self.recorder.active == (self.kind, address):
            return False
        self.recorder.hits.append((self.kind, address))
        return True

