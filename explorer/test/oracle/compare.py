"""A trace's states against gdb's facts at the same stops: each difference, in words. Needs no gdb."""
import functools
import re

from steps import states

# Template arguments the trace leaves out, as a learner writes the type.
DEFAULTS = ("std::allocator<", "std::default_delete<", "std::less<", "std::char_traits<", "std::hash<",
            "std::equal_to<")
ALIVE = "alive"


def _without_defaults(name):
    """NAME without each `, std::allocator<...>` and the like, however deep their own arguments go."""
    for default in DEFAULTS:
        start = name.find(", " + default)
        while start >= 0:
            depth, end = 0, start + 2 + len(default) - 1
            while end < len(name):
                depth += {"<": 1, ">": -1}.get(name[end], 0)
                end += 1
                if depth == 0:
                    break
            name = name[:start] + name[end:]
            start = name.find(", " + default)
    return name


@functools.lru_cache(maxsize=None)
def norm(name):
    """A type's name as written, from gdb's or the trace's spelling of it."""
    if name is None:
        return None
    name = re.sub(r"\b(class|struct|union|enum) ", "", name)
    name = name.replace("__cxx11::", "").replace("std::__1::", "std::")
    name = re.sub(r"\s*([*&\[\]<>,()])\s*", r"\1", name).replace(",", ", ")
    name = _without_defaults(name)
    name = re.sub(r"(std::)?basic_string<char>", "std::string", name)
    return name.strip()


@functools.lru_cache(maxsize=None)
def unqualified(name):
    name = norm(name) or ""
    return re.sub(r"^((const|volatile) )+|( (const|volatile))+$", "", name)


def same_type(drawn, fact):
    """The drawn type is the one gdb reads, as declared or with its typedefs seen through, cv aside."""
    if "{...}" in fact["type"]:
        return True  # gdb has no name for a lambda's closure type
    return unqualified(drawn) in (unqualified(fact["type"]), unqualified(fact.get("plain")))


class Step:
    """One step's comparison: what it maps, what it checks, what differs."""

    def __init__(self, run, index, step, state, facts):
        self.run, self.index, self.step, self.state, self.facts = run, index, step, state, facts
        self.objects = state["objects"]
        self.at = {}          # object id -> address, as gdb reads it at this step
        self.fact_of = {}     # object id -> gdb's fact for it
        self.pointers = []    # (object id, gdb's fact) for each pointer-like object
        self.differences = []
        self.pointees = None  # gdb's pointees by address and type, once asked

    def differ(self, oid, drawn, read):
        name = self.objects[oid]["name"] if oid in self.objects else oid
        self.differences.append(f"{name} drawn as {drawn}, gdb reads {read}")

    # Each object against the fact gdb read for it, its parts against the fact's parts.
    def object(self, oid, fact, initialised=True):
        if oid in self.fact_of:
            return
        self.fact_of[oid] = fact
        if "error" in fact:
            return
        drawn = self.objects[oid]
        if "address" in fact:
            self.at[oid] = fact["address"]
        self.run.checked += 1
        if drawn.get("type") is not None and not same_type(drawn["type"], fact):
            self.differ(oid, f"a {drawn['type']}", f"a {norm(fact['type'])}")
            return
        value = drawn.get("value") or {}
        if drawn.get("state") == "gone":
            return  # its memory holds no object any more, so what it held is not gdb's to read
        unread = value.get("unread") or drawn.get("state") == "not yet built"
        if initialised is False:
            if not unread and drawn.get("where") == "stack":
                self.differ(oid, f"{drawn['state']} ({self.shown(value)})",
                            f"its declaration on line {fact['declared']} not yet run")
            return
        if drawn.get("state") == "not yet built" and fact.get("declared") == 0 and not fact.get("param"):
            # A capture: gdb lists it in the lambda's scope at line 0, built with the closure.
            self.differ(oid, "not yet built", "it in scope with its value, a capture of the lambda")
        kind = fact.get("kind")
        # Where gdb cannot tell whether it is built yet, or already destroyed, its bytes say nothing.
        unread = unread or initialised is None
        if kind == "string" and "ref" in value and not unread:
            self.characters(oid, fact, value)
        elif kind in ("scalar", "string"):
            if "text" in value and not unread and value["text"] != fact["text"]:
                self.differ(oid, self.shown(value), repr(fact["text"]) if kind == "string" else fact["text"])
        elif kind in ("pointer", "reference", "smart"):
            if not unread:
                self.pointers.append((oid, fact, value))
            if "owners" in value and "control" in fact and not unread:
                self.owners(oid, fact, value["owners"])
        elif kind == "array":
            self.parts(oid, fact, "element", {i: f for i, f in enumerate(fact["elements"])}, initialised)
        elif kind == "class" and "__normal_iterator<" in fact.get("plain", "") and not unread:
            # A vector's iterator, drawn as the pointer it holds.
            held = [m for m in fact["members"] if m.get("name") == "_M_current"]
            if held:
                self.pointers.append((oid, held[0], value))
        elif kind == "class":
            self.parts(oid, fact, "member", {f["name"]: f for f in fact["members"]}, initialised)
            self.parts(oid, fact, "base", dict(self.bases(fact)), initialised)
        elif kind == "library" and "ref" in value and "size" in value and not unread:
            self.storage(oid, fact, value)
        elif kind == "library" and "items" in value and not unread:
            children = fact.get("children", [])
            if len(children) < 100 and value.get("size") is not None and value["size"] != len(children):
                self.differ(oid, f"holding {value['size']} elements", f"{len(children)}")
            # An initializer_list's elements are an array the compiler made, on the stack or static: no block.
            held = [] if unqualified(fact["type"]).startswith("std::initializer_list<") else children
            freed = [c for c in held if "address" in c and not self.inside(c["address"], fact)
                     and not any(b["address"] <= c["address"] < b["address"] + b["size"] for b in self.facts["heap"])]
            if freed and value["items"]:
                self.differ(oid, f"holding {len(value['items'])} elements", "the storage they lay in freed")
                return
            for item, child in zip(value["items"], children):
                if child.get("kind") in ("pointer", "smart", "reference"):
                    self.pointers.append((oid, child, item))
                elif "ref" in item and "address" in child and item["ref"] in self.objects:
                    self.object(item["ref"], child)
                elif "text" in item and child.get("kind") == "scalar" and item["text"] != child["text"]:
                    self.differ(oid, f"holding {item['text']}", f"{child['text']} there")

    def owners(self, oid, fact, owners):
        """A shared or weak pointer's counts drawn, as libstdc++'s printer words them, against its control block."""
        if fact["control"] and "counts" not in fact:
            self.differ(oid, f"{self.objects[oid]['state']} with counts ({owners})", "its control block freed")
            return
        use, weak = fact.get("counts", (0, 0))
        read = "empty" if not fact["control"] else \
            f"expired, weak count {weak}" if use == 0 else f"use count {use}, weak count {weak - 1}"
        if owners != read:
            self.differ(oid, f"{self.objects[oid]['state']} with counts ({owners})", read)

    def storage(self, oid, fact, value):
        """A vector drawn pointing at its storage: where the storage is, its size and capacity, and each element in
        it against the element gdb reads there."""
        if "storage" not in fact:
            self.differ(oid, "pointing at its storage", "no storage of a vector there")
            return
        if (value["size"], value.get("capacity")) != (fact["size"], fact["capacity"]):
            self.differ(oid, f"of size {value['size']} and capacity {value.get('capacity')}",
                        f"size {fact['size']} and capacity {fact['capacity']}")
        storage = self.objects.get(value["ref"])
        if storage is None:
            return
        if storage.get("count", 1) != fact["capacity"]:
            self.differ(value["ref"], f"{storage.get('count', 1)} slots", f"a capacity of {fact['capacity']}")
        # Where it lies, as a pointer to it would say; its own type is an array of the elements'.
        self.pointers.append((oid, {"kind": "storage", "target": fact["storage"], "targetType": storage.get("type")},
                              {"ref": value["ref"]}))
        slots = storage.get("parts", []) if "count" in storage else [value["ref"]]
        for slot, child in zip(slots, fact.get("children", [])):
            if "address" in child:
                self.object(slot, child)
        for slot in slots[fact["size"]:]:
            if self.objects[slot].get("state") == ALIVE:
                self.differ(slot, "alive", f"a slot past the vector's size of {fact['size']}, holding no element")

    def characters(self, oid, fact, value):
        """A string drawn pointing at its characters on the heap: where they are, and its text there."""
        if fact.get("local", True):
            self.differ(oid, "pointing at its characters on the heap", "them in its own bytes")
            return
        held = self.objects.get(value["ref"])
        if held is None:
            return
        self.pointers.append((oid, {"kind": "storage", "target": fact["chars"], "targetType": held.get("type")},
                              {"ref": value["ref"]}))
        text = (held.get("value") or {}).get("text")
        if value.get("size") != len(fact["text"].encode("utf-8")) or text != fact["text"]:
            self.differ(value["ref"], f"holding {text!r} ({value.get('size')} characters)", repr(fact["text"]))

    @staticmethod
    def inside(address, fact):
        return "address" in fact and fact["address"] <= address < fact["address"] + fact["size"]

    def bases(self, fact):
        """Every base part, a base's bases too: a virtual base is drawn as the whole object's."""
        for base in fact.get("bases", []):
            yield unqualified(base["name"]), base
            yield from self.bases(base)

    def parts(self, oid, fact, role, read, initialised=True):
        for part in self.objects[oid].get("parts", []):
            drawn = self.objects[part]
            if drawn.get("role") != role:
                continue
            key = unqualified(drawn["key"]) if role == "base" else drawn["key"]
            if role == "member" and key not in read and f"__{key}" in read:
                key = f"__{key}"  # g++ names a closure's captures so
            if key in read:
                self.object(part, read[key], initialised)
            elif role == "base" and any("error" in f for f in read.values()):
                continue  # a base gdb could not place may hold it, as a virtual base's place is read from a vtable
            elif role != "element" or key < 100:
                self.differ(part, f"the {role} {drawn['key']} of {self.objects[oid]['name']}",
                            f"no such {role} in a {norm(fact['type'])}")

    @staticmethod
    def shown(value):
        if "text" in value:
            return repr(value["text"]) if value.get("string") else value["text"]
        if "ref" in value:
            return "a pointer"
        return "null" if value.get("null") else "a value"

    def frames(self):
        state = self.state
        for depth, frame_id in enumerate(state["stack"]):
            frame, read = state["frames"][frame_id], self.facts["frames"][depth]
            # A static local is drawn among the locals and read as a static.
            left = [oid for oid in frame["locals"] if self.objects[oid].get("where") != "static"]
            for fact in read["locals"]:
                # A frame's own names: for its local two frames reach (a named return value), and for objects
                # another frame draws that its code names (a capture, its closure's member).
                named = frame.get("names", {})
                match = next((oid for oid in left if named.get(oid, self.objects[oid]["name"]) == fact["name"]), None)
                if match is None:
                    match = next((oid for oid, name in named.items()
                                  if name == fact["name"] and oid not in frame["locals"] and oid in self.objects), None)
                    if match is not None:
                        self.object(match, fact)
                        continue
                if match is None:
                    self.differences.append(f"{fact['name']} (a {norm(fact.get('type'))}, in scope in "
                                            f"{frame['function']}) drawn as nothing, gdb reads it in scope")
                    continue
                left.remove(match)
                initialised = self.initialised(fact, read, depth)
                self.object(match, fact, initialised)
            for oid in left:
                self.differ(oid, f"a local of {frame['function']}", "no such variable in scope there")

    @staticmethod
    def initialised(fact, read, depth):
        """True, False, or None where gdb cannot tell (a call made from the declaration's own line)."""
        if fact["param"] or fact["declared"] < read["line"]:
            return True
        if fact["declared"] > fact.get("reached", read["line"]):
            return False
        if fact["declared"] > read["line"]:
            return None  # back on an earlier line of a block already past it: its end's cleanup
        return None if depth else not read["first"]

    def statics(self):
        read = {f["name"]: f for f in self.facts["statics"]}
        for oid, drawn in self.objects.items():
            if drawn.get("where") == "static" and "parent" not in drawn and drawn["name"] in read:
                self.object(oid, read[drawn["name"]], drawn.get("state") != "not yet built")

    # The heap: each drawn block at a block gdb saw allocated, found through pointers.
    def whole(self, oid):
        while "parent" in self.objects[oid]:
            oid = self.objects[oid]["parent"]
        return oid

    def learn(self):
        """Heap objects' addresses, from the pointers that reach them: a pointer that contradicts one is reported."""
        learnt = True
        while learnt:
            learnt = False
            for oid, fact, value in list(self.pointers):
                target = value.get("ref")
                if target not in self.objects or not fact["target"]:
                    continue
                drawn = self.objects[target]
                if drawn.get("where") == "heap" and target not in self.run.heap:
                    self.run.heap[target] = fact["target"]
                elif drawn.get("role") == "element" and self.whole(target) == drawn["parent"] \
                        and drawn["parent"] not in self.run.heap and fact.get("targetSize"):
                    self.run.heap[drawn["parent"]] = fact["target"] - drawn["key"] * fact["targetSize"]
            for oid, address in list(self.run.heap.items()):
                drawn = self.objects.get(oid)
                if drawn is None or oid in self.fact_of or drawn["state"] == "gone":
                    continue
                self.at[oid] = address
                fact = self.pointee(address, drawn.get("type"))
                if fact is not None:
                    before = len(self.fact_of)
                    self.object(oid, fact)
                    learnt |= len(self.fact_of) > before
                elif drawn.get("count"):
                    for part in drawn.get("parts", []):
                        element = self.objects[part]
                        if element.get("role") != "element":
                            continue  # what placement new built in the array: the trace does not say where
                        fact = self.pointee(address + element["key"] * self.size_of(element), element.get("type"))
                        if fact is not None and part not in self.fact_of:
                            self.object(part, fact)
                            learnt = True  # each part is taken once, so this ends

    def size_of(self, drawn):
        kind = drawn.get("type")
        count = 1
        if drawn.get("count") and kind and kind.endswith("]"):
            kind, count = kind[:kind.rindex("[")], drawn["count"]
        types = self.run.trace["types"]
        if kind in types:
            return types[kind]["size"] * count
        for fact in self.facts["pointees"]:
            if unqualified(fact["type"]) == unqualified(kind):
                return fact["size"] * count
        return 0

    def pointee(self, address, kind):
        if self.pointees is None:
            self.pointees = {}
            for fact in self.facts["pointees"]:
                self.pointees.setdefault((fact.get("address"), unqualified(fact.get("type"))), fact)
        return self.pointees.get((address, unqualified(kind)))

    def heap(self):
        blocks = self.facts["heap"]

        def block_at(address):
            return next((b for b in blocks if b["address"] <= address < b["address"] + b["size"]), None)

        drawn_blocks = set()
        for oid, drawn in self.objects.items():
            if drawn.get("where") != "heap" or "parent" in drawn:
                continue
            address = self.run.heap.get(oid)
            if address is None:
                continue
            block = block_at(address)
            if drawn["state"] == "gone":
                if block is not None and self.run.born.get(oid, block["seq"]) == block["seq"]:
                    self.differ(oid, "gone", f"its block of {block['size']} bytes still allocated")
                continue
            if block is None:
                self.differ(oid, f"{drawn['state']} on the heap", "no allocated block there")
                continue
            self.run.born.setdefault(oid, block["seq"])
            drawn_blocks.add(block["address"])
        unmapped = [oid for oid, o in self.objects.items() if o.get("where") == "heap" and "parent" not in o
                    and o["state"] != "gone" and oid not in self.run.heap]
        # gdb's this of each call against the object the trace says it runs on, where the trace has one.
        this = {read["this"]: self.state["frames"][fid].get("this")
                for fid, read in zip(self.state["stack"], self.facts["frames"]) if read["this"]}
        for block in blocks:
            if block["own"] and block["address"] not in drawn_blocks:
                if unmapped:
                    # A block no pointer leads to yet: the one a constructor runs in now, or else the oldest
                    # drawn one nothing has placed.
                    if this.get(block["address"]) in unmapped:
                        unmapped.remove(this[block["address"]])
                        unmapped.insert(0, this[block["address"]])
                    drawn = self.objects[unmapped[0]]
                    # new[] of a class with a destructor puts the count of elements before them.
                    cookie = 8 if drawn.get("count") and block["size"] == self.size_of(drawn) + 8 else 0
                    self.run.heap[unmapped[0]] = block["address"] + cookie
                    self.run.born[unmapped.pop(0)] = block["seq"]
                    continue
                self.differences.append(f"a block of {block['size']} bytes the program allocated drawn as nothing, "
                                        "gdb reads it allocated")
        # A gone object's block may be handed out again: only the live ones' places are taken.
        taken = {a for oid, a in self.run.heap.items() if self.objects.get(oid, {}).get("state", "gone") != "gone"}
        for oid, drawn in self.objects.items():
            if drawn.get("where") == "heap" and "parent" not in drawn and drawn["state"] != "gone" \
                    and oid not in self.run.heap:
                # A block the library allocated for the program (make_unique's object) nothing has yet placed.
                size = drawn.get("size") or self.size_of(drawn)
                # Inside a block, not always at its start: make_shared's object follows its counts.
                free = [b for b in blocks if b["address"] not in drawn_blocks and b["size"] >= size
                        and b["address"] not in taken]
                if free:
                    drawn_blocks.add(free[0]["address"])  # only that one could be, not where it lies in it
                else:
                    self.differ(oid, f"{drawn['state']} on the heap", f"no block of {size} bytes it could be")

    def pointer_targets(self):
        by_address = {}
        for oid, address in self.at.items():
            by_address.setdefault(address, []).append(oid)
        for oid, fact, value in self.pointers:
            target = fact["target"]
            if value.get("null"):
                if target:
                    self.differ(oid, "null", "a pointer that is not null")
            elif "ref" in value:
                ref = value["ref"]
                drawn = self.objects.get(ref)
                address = self.at.get(ref, self.run.heap.get(ref))
                if drawn is None:
                    continue
                if not target:
                    self.differ(oid, f"pointing at {drawn['name']}", "a null pointer")
                elif address is None:
                    self.run.unchecked += 1
                elif address != target:
                    there = [self.objects[o]["name"] for o in by_address.get(target, [])
                             if unqualified(self.objects[o].get("type")) == unqualified(fact["targetType"])]
                    self.differ(oid, f"pointing at {drawn['name']}",
                                f"it pointing at {there[0] if there else 'another address'}")
                elif fact["kind"] != "smart" and fact.get("targetSize") and drawn.get("type") \
                        and unqualified(drawn["type"]) not in (unqualified(fact["targetType"]),
                                                               unqualified(fact.get("targetPlain"))):
                    self.differ(oid, f"pointing at {drawn['name']}, a {drawn['type']}",
                                f"a {unqualified(fact['targetType'])} there")
            elif value.get("end") in self.objects and target:
                end = value["end"]
                start = self.at.get(end, self.run.heap.get(end))
                size = self.fact_of.get(end, {}).get("size") or self.size_of(self.objects[end])  # gdb's, where it reads one
                if start is None or not size:
                    self.run.unchecked += 1
                elif start + size != target:
                    self.differ(oid, f"pointing one past the end of {self.objects[end]['name']}",
                                f"it pointing {target - start} bytes from its start, of {size} bytes")
            elif value.get("nowhere") and target:
                there = [self.objects[o]["name"] for o in by_address.get(target, [])]
                if there:
                    self.differ(oid, "pointing at none of the program's objects", f"it pointing at {there[0]}")
                elif fact["kind"] == "reference":
                    self.differ(oid, "pointing at none of the program's objects",
                                f"a reference, which always refers to an object (a {unqualified(fact['targetType'])})")

    def this(self):
        """Each call's object where the trace places it, against the this gdb reads."""
        for depth, frame_id in enumerate(self.state["stack"]):
            drawn, read = self.state["frames"][frame_id].get("this"), self.facts["frames"][depth]["this"]
            address = self.at.get(drawn, self.run.heap.get(drawn))
            if drawn in self.objects and read is not None and address is not None and address != read:
                self.differ(drawn, f"the object {self.state['frames'][frame_id]['function']} runs on",
                            "this pointing at another address")

    def lifetimes(self):
        records = {(r["address"], unqualified(r["class"])): r["state"] for r in self.facts["lifetimes"]}
        for oid, address in self.at.items():
            drawn = self.objects[oid]
            record = records.get((address, unqualified(drawn.get("type"))))
            if record is None:
                continue
            alive = drawn["state"] == ALIVE
            if alive and record != ALIVE:
                read = {"being built": "its constructor not yet returned", "threw": "its constructor threw",
                        "not built": "its constructor not yet run", "destroyed": "its destructor begun"}[record]
                self.differ(oid, "alive", read)
            elif not alive and record == ALIVE:
                self.differ(oid, drawn["state"], "its constructor returned and no destructor begun")

    def aliases(self):
        seen = {}
        for oid, address in self.at.items():
            drawn = self.objects[oid]
            if drawn.get("state") == "gone" or drawn.get("type") is None:
                continue
            seen.setdefault((address, unqualified(drawn["type"])), []).append(oid)
        for group in seen.values():
            wholes = sorted({self.whole(oid) for oid in group})
            if len(group) > 1 and len(wholes) > 1:
                names = " and ".join(self.objects[oid]["name"] for oid in group)
                self.differences.append(f"{names} drawn as {len(group)} objects, gdb reads one "
                                        f"{unqualified(self.objects[group[0]]['type'])} at one address")

    def compare(self):
        if len(self.facts["frames"]) != len(self.state["stack"]):
            self.differences.append("the stack drawn otherwise than gdb reads it")
            return self.differences
        if self.step["event"]["kind"] == "call" and not any(op[0] == "push" for op in self.step.get("ops", [])):
            frame = self.state["frames"][self.state["stack"][0]]
            self.differences.append(f"the call of {frame['function']} drawn in the frame of the call before it, "
                                    "gdb reads a new call")
        self.frames()
        self.statics()
        self.learn()
        self.heap()
        self.learn()
        self.pointer_targets()
        self.this()
        self.lifetimes()
        self.aliases()
        return self.differences


class Run:
    """The whole comparison: every checked step's differences, and how much was checked."""

    def __init__(self, trace, facts):
        self.trace = trace
        self.facts = {f["step"]: f for f in facts}
        self.heap = {}       # heap object id -> address, once a pointer or a block placed it
        self.born = {}       # heap object id -> the allocation it was placed at
        self.checked = 0     # objects compared
        self.unchecked = 0   # pointers whose target nothing placed
        self.steps = 0

    def differences(self):
        found = []
        for index, step, state in states(self.trace):
            if index not in self.facts:
                continue
            self.steps += 1
            line = step["at"][1] if step.get("at") else "?"
            for text in Step(self, index, step, state, self.facts[index]).compare():
                found.append((index + 1, line, text))
        return found
