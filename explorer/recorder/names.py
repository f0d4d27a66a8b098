"""Names: each object's kept name, from its declaration or its allocation, and the one link that reaches it now.

Needs no gdb: it reads the model's objects (id, name, where, state, parent, role, key, parts, links, frame)."""


class Numbering:
    """A heap object's kept name, `Node #3`: the third heap object of that type, in the order the run made them."""

    def __init__(self):
        self.made = {}  # a type as the trace writes it -> heap objects of it so far

    def name(self, kind):
        self.made[kind] = self.made.get(kind, 0) + 1
        return "%s #%d" % (kind, self.made[kind])


def owner(part):
    """The object a member belongs to: a base part's members are the whole object's (doc.saved)."""
    while part.role == "base" and part.parent is not None:
        part = part.parent
    return part


def kept_names(objects, names=None):
    """Each object's kept name, by id, into names (which holds those worked out before, and is returned):
    a region's own (None where it has none, as a temporary), a part's from its whole's (pts[1], doc.title,
    Node #3.next, the Savable part of doc)."""
    names = {} if names is None else names
    for obj in objects:
        names.pop(obj.id, None)  # worked out again: a region's name can come late (a parameter's)

    def name_of(obj):
        if obj.id in names:
            return names[obj.id]
        if obj.parent is None or obj.role == "placed":
            name = obj.name  # placement new's object is named as a heap one, not after the storage it is in
        elif obj.role == "member":
            whole = name_of(owner(obj.parent))
            name = None if whole is None else "%s.%s" % (whole, obj.key)
        else:
            whole = name_of(obj.parent)
            if whole is None:
                name = None
            elif obj.role == "element":
                name = "%s[%d]" % (whole, obj.key)
            else:
                name = "the %s part of %s" % (obj.key, whole)
        names[obj.id] = name
        return name
    for obj in objects:
        name_of(obj)
    return names


def spoken(obj, names):
    """How a learner's code reaches an object: an element of a container's storage through its container
    (`shapes[0]`, `nodes[1].next`), else by its kept name."""
    name = names.get(obj.id)
    root = obj.root()
    container = getattr(root, "container", None)
    if name is None or container is None or names.get(container.id) is None or names.get(root.id) is None:
        return name
    whole = names[container.id] if root.count is not None else "%s[0]" % names[container.id]
    return whole + name[len(names[root.id]):]


def declared(obj):
    """Whether a declaration names the object, or the object it is a part of: no path is needed to say which."""
    root = obj.root()
    return root.where in ("stack", "static")


class Reached:
    """What reaches an object no declaration names: the pointer, reference or container whose value reaches it
    (by, its id), the path's text, and the frame whose local that is (via)."""

    def __init__(self, by, text, via):
        self.by, self.text, self.via = by, text, via

    def __eq__(self, other):
        return isinstance(other, Reached) and (self.by, self.text, self.via) == (other.by, other.text, other.via)


class Paths:
    """The path that reaches each heap object and temporary now, one link long (`*head`, `*Node #4.next`,
    `points[1]`), kept for as long as that link still reaches it: walking a list renames nothing, and a step
    writes only the paths that changed."""

    def __init__(self):
        self.reached = {}  # object id -> its Reached, while a link reaches it
        self.offers = {}  # object id -> {holder id: (rank, order, [Reached])}, what each holder's links offer it
        self.given = {}  # holder id -> the ids of the objects it offers a path to
        self.read = {}  # holder id -> (its name, its links by id) when its offers were made

    def update(self, holders, names, forgotten=()):
        """The paths at this step, from the links of the holders read at this step (the others' are as they
        were) and with the forgotten ids' gone; returns the ids whose path changed."""
        affected = set()
        for oid in forgotten:
            self.withdraw(oid, affected)
            self.read.pop(oid, None)
            self.offers.pop(oid, None)
            self.reached.pop(oid, None)
            affected.discard(oid)
        for holder in holders:
            name = spoken(holder, names)
            said = (name, holder.root().where, holder.root().frame,
                    [(t.id, how, label) for t, how, label in holder.links]) if holder.state != "gone" else None
            if said is not None and self.read.get(holder.id) == said:
                continue  # its links are as they were: so are its offers
            self.read[holder.id] = said
            self.withdraw(holder.id, affected)
            if holder.state == "gone" or not holder.links:
                continue
            if name is None:
                continue
            root = holder.root()
            via = root.frame if root.where == "stack" else None
            rank = (0 if declared(holder) else 1, int(holder.id[1:]))
            for target, how, label in holder.links:
                for reached, text in candidates(target, how, name + label, name):
                    if reached.root() is not root:
                        offers = self.offers.setdefault(reached.id, {})
                        if holder.id not in offers:
                            offers[holder.id] = rank + ([],)
                        offers[holder.id][2].append(Reached(holder.id, text, via))
                        self.given.setdefault(holder.id, set()).add(reached.id)
                        affected.add(reached.id)
        changed = []
        for oid in affected:
            offers = self.offers.get(oid)
            before = self.reached.get(oid)
            if not offers:
                now = None
            else:
                choices = [r for _, _, made in sorted(offers.values(), key=lambda o: o[:2]) for r in made]
                now = before if before in choices else choices[0]
            if now != before:
                changed.append(oid)
                if now is None:
                    del self.reached[oid]
                else:
                    self.reached[oid] = now
        return changed

    def withdraw(self, holder, affected):
        for oid in self.given.pop(holder, ()):
            offers = self.offers.get(oid)
            if offers is not None:
                offers.pop(holder, None)
                if not offers:
                    del self.offers[oid]
            affected.add(oid)

    def of(self, obj):
        """The Reached of obj now, or None: a declared object's name says which it is."""
        return None if declared(obj) else self.reached.get(obj.id)


def candidates(target, how, expression, holder):
    """(object, path) for each object a link reaches: a pointer of a base type reaches the whole object
    (*shape is the Square); a container's element is itself and its storage's; a pointer into a heap array
    reaches the element and names the array as p[i] reaches it."""
    if how == "storage":
        # A container's own storage: its elements are the container's, as the learner indexes it.
        elements = [p for p in target.parts if p.role == "element"] if target.count is not None else []
        if not elements:
            # A string's characters, drawn as its text; a vector's one element, its first.
            return [(target, "the storage of %s" % holder if target.count is not None else "%s[0]" % holder)]
        return [(target, "the storage of %s" % holder)] + [(p, "%s[%d]" % (holder, p.key)) for p in elements]
    if how == "element":
        found = [(target, expression)]
        region = target.parent
        if target.role == "element" and region is not None and region.parent is None and region.where == "heap":
            found.append((region, "the storage of %s" % holder))
        return found
    whole = owner(target)
    if how == "ref":
        return [(whole, expression)]
    found = [(whole, "*" + expression)]
    region = target.parent
    if target.role == "element" and region is not None and region.parent is None and region.where == "heap":
        first = -target.key
        found.append((region, "%s[%d..%d]" % (expression, first, first + region.count - 1)))
    return found


def vtable_key(owner, parts, construction=None):
    """The key of the vtable of class owner that a vtable pointer points at, from the classes whose parts start
    where that pointer is, outermost first: owner's own ("Document") where one of them is owner, else its secondary
    one for the outermost ("Document/Savable", though Savable's primary base Storable declares the pointer), as the
    group's layout is that part's; a construction vtable, owner's while construction builds it, "Mammal-in-Bat"."""
    key = owner if owner in parts else "%s/%s" % (owner, parts[0])
    return key if construction is None else "%s-in-%s%s" % (owner, construction, key[len(owner):])
