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


def kept_names(objects):
    """Each object's kept name, by id: a region's own (None where it has none, as a temporary), a part's from
    its whole's (pts[1], doc.title, Node #3.next, the Savable part of doc)."""
    names = {}

    def name_of(obj):
        if obj.id in names:
            return names[obj.id]
        if obj.parent is None:
            name = obj.name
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

    def update(self, objects, names):
        """The paths at this step, from the links each live object's value holds now."""
        offered = {}  # object id -> [Reached], declared holders' first
        for holder in objects:
            if holder.state == "gone" or not holder.links:
                continue
            name = names.get(holder.id)
            if name is None:
                continue
            root = holder.root()
            via = root.frame if root.where == "stack" else None
            rank = 0 if declared(holder) else 1
            for target, how, label in holder.links:
                for reached, text in candidates(target, how, name + label, name):
                    if reached.root() is not root:
                        offered.setdefault(reached.id, ([], []))[rank].append(Reached(holder.id, text, via))
        kept = {}
        for oid, (first, rest) in offered.items():
            choices = first + rest
            before = self.reached.get(oid)
            kept[oid] = before if before in choices else choices[0]
        self.reached = kept

    def of(self, obj):
        """The Reached of obj now, or None: a declared object's name says which it is."""
        return None if declared(obj) else self.reached.get(obj.id)


def candidates(target, how, expression, holder):
    """(object, path) for each object a link reaches: a pointer of a base type reaches the whole object
    (*shape is the Square); a container's element is itself and its storage's; a pointer into a heap array
    reaches the element and names the array as p[i] reaches it."""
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
