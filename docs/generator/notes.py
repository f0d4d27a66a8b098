"""From explorer/notes/NAME.json: the README's line table and diagram."""

import json
import re

from .failure import COMMAND, Failure, edit_then_run
from .project import lines_of


def notes_path(program):
    return f"explorer/notes/{program}.json"


def read_notes(project, program):
    """PROGRAM's notes, parsed; fails with the file's name where they are
    not JSON."""
    path = notes_path(program)
    text = project.read(path)
    try:
        return json.loads(text)
    except json.JSONDecodeError as error:
        raise Failure(f"{path} is not valid JSON: {error}", edit_then_run(path)) from None


def field(program, where, item, key):
    """ITEM's KEY, which it must have; WHERE names ITEM in a failure."""
    if not isinstance(item, dict) or item.get(key) in (None, ""):
        raise Failure(f"{notes_path(program)}: {where} has no \"{key}\"", edit_then_run(notes_path(program)))
    return text_of(item[key])


def text_of(value):
    """A JSON value as the generated text shows it: null as nothing, a
    string as it is, any other as JSON writes it."""
    if value is None:
        return ""
    return value if isinstance(value, str) else json.dumps(value)


def names_writer(note, function, obj):
    """Whether NOTE begins with who writes the line, as FUNCTION (a frame's
    name, "Banner::Banner(std::string)") and OBJ (or "" for a free function)
    say: the function in backticks, qualified or not ("`main`" for main()),
    then " of `OBJ`", then the end or a comma; and the form wanted."""
    unqualified = re.sub(r"^([A-Za-z_][A-Za-z0-9_]*::)+", "", function)
    forms = [function, unqualified]
    if obj == "":
        forms.append(re.sub(r"\(.*", "", unqualified, flags=re.S))
        of = ""
    else:
        of = f" of `{obj}`"
    named = any((note + ",").startswith(f"`{form}`{of},") for form in forms)
    return named, f"`{forms[-1]}`{of}"


def lines_table(program, notes, golden):
    """The line table of PROGRAM: each line of its golden and who writes it."""
    path = notes_path(program)
    entries = notes.get("lines", [])
    table = ["| Line | Text | Written by |\n|---|---|---|\n"]
    lines = lines_of(golden)
    for n, text in enumerate(lines, start=1):
        if n > len(entries):
            raise Failure(f"{path} has no note for line {n} of {program}/{program}.golden: "
                          f"it has {len(entries)} lines, the golden {len(lines)}",
                          f"add a note for each line to {path}, then run {COMMAND}")
        entry = entries[n - 1]
        where = f"entry {n} of lines"
        line = entry.get("line") if isinstance(entry, dict) else None
        note = field(program, where, entry, "note")
        function = field(program, where, entry, "function")
        obj = text_of(entry.get("object"))
        if line != n:
            raise Failure(f"{path}: entry {n} of lines is for line {line}, not {n}: "
                          f"the entries must be in the golden's order, one a line",
                          f"put the entry of line {n} in its place in {path}, then run {COMMAND}")
        if text == "":
            shown = "(empty)"
        elif re.search("[`|]", text):
            raise Failure(f"{program}/{program}.golden line {n} holds a ` or a |, which the table "
                          f"cannot show as code (expected neither)",
                          f"teach lines_table in docs/generator/notes.py to show such a line, then run {COMMAND}")
        else:
            shown = f"`{text}`"
        named, wanted = names_writer(note, function, obj)
        if not named:
            raise Failure(f"{path}: the note of line {n} must begin with who writes it, as its function "
                          f"({function}) and object ({obj or 'none'}) say: expected {wanted}, "
                          f"found \"{note}\"",
                          f"begin the note with {wanted} (or mend its function and object, which "
                          f"explorer.checks holds against the trace), then run {COMMAND}")
        if re.search("[|\n]", note):
            raise Failure(f"{path}: the note of line {n} holds a | or a newline, which a table cell cannot",
                          edit_then_run(path))
        table.append(f"| {n} | {shown} | {note} |\n")
    if len(entries) != len(lines):
        raise Failure(f"{path} has {len(entries)} lines, {program}/{program}.golden {len(lines)}: "
                      f"expected a note for each line of the golden, and no more",
                      f"remove the notes of lines the golden does not have from {path}, then run {COMMAND}")
    return "".join(table)


def with_value(program, number, item, text):
    """TEXT of item NUMBER of the diagram with its {before} and {after} filled
    in from the item's value, each of which it must use."""
    path = notes_path(program)
    value = item.get("value") or {}
    for key in ("before", "after"):
        given = text_of(value.get(key)) if isinstance(value, dict) else ""
        said = "{" + key + "}" in text
        if given == "" and said:
            raise Failure(f"{path}: item {number} of the diagram says {{{key}}} but its value gives no {key}",
                          edit_then_run(path))
        if given != "" and not said:
            raise Failure(f"{path}: item {number} of the diagram gives its value's {key} "
                          f"but does not say {{{key}}}", edit_then_run(path))
        text = text.replace("{" + key + "}", given)
    return text


def diagram(program, notes, golden):
    """The sequence diagram of PROGRAM, in mermaid: each arrow to standard
    output labelled with the golden line it writes, in the golden's order."""
    path = notes_path(program)
    golden_lines = lines_of(golden)
    shown = ["```mermaid\nsequenceDiagram\n"]
    drawing = notes.get("diagram") or {}
    ids = []
    out = None
    for i, participant in enumerate(drawing.get("participants", []), start=1):
        where = f"participant {i} of the diagram"
        pid = field(program, where, participant, "id")
        label = field(program, where, participant, "label")
        if participant.get("output"):
            out = pid
        ids.append(pid)
        shown.append(f"    participant {pid}\n" if label == pid else f"    participant {pid} as {label}\n")
    written = 0
    for number, item in enumerate(drawing.get("sequence", []), start=1):
        where = f"item {number} of the diagram"
        if not isinstance(item, dict):
            item = {}
        sender = text_of(item.get("sender"))
        if sender:
            receiver = field(program, where, item, "receiver")
            line = item.get("line")
            for pid in (sender, receiver):
                if pid not in ids:
                    raise Failure(f"{path}: {where} names {pid}, no participant (expected one of "
                                  f"{', '.join(ids)})", edit_then_run(path))
            if (receiver == out) != (line is not None):
                raise Failure(f"{path}: {where} is an arrow to standard output without the line it "
                              f"writes, or one with a line to another participant",
                              f"give each arrow to {out} its \"line\", and no other arrow one, "
                              f"in {path}; then run {COMMAND}")
            if line is not None:
                written += 1
                if line != written:
                    raise Failure(f"{path}: {where} writes line {line}, but the line written next is "
                                  f"{written}: the arrows to {out} must write the lines of "
                                  f"{program}/{program}.golden in its order",
                                  f"put the arrows in the order their lines are written, in {path}; "
                                  f"then run {COMMAND}")
                if line > len(golden_lines):
                    raise Failure(f"{path}: {where} writes line {line}, which "
                                  f"{program}/{program}.golden does not have "
                                  f"(expected at most {len(golden_lines)})", edit_then_run(path))
                label = golden_lines[line - 1] or "(empty line)"
            else:
                label = with_value(program, number, item, field(program, where, item, "label"))
            shown.append(f"    {sender}->>{receiver}: {label}\n")
        elif text_of(item.get("note")):
            over = item.get("over")
            if not isinstance(over, list) or not over:
                raise Failure(f"{path}: {where} is a note over no participant", edit_then_run(path))
            first = text_of(over[0])
            if len(over) > 1 and text_of(over[1]):
                first += "," + text_of(over[1])
            shown.append(f"    Note over {first}: {with_value(program, number, item, text_of(item['note']))}\n")
        elif text_of(item.get("activate")):
            shown.append(f"    activate {text_of(item['activate'])}\n")
        elif text_of(item.get("deactivate")):
            shown.append(f"    deactivate {text_of(item['deactivate'])}\n")
        else:
            raise Failure(f"{path}: {where} is no arrow, note, activate or deactivate", edit_then_run(path))
    if written != golden.count("\n"):
        raise Failure(f"{path}: the diagram writes {written} lines, {program}/{program}.golden has "
                      f"{golden.count(chr(10))}: expected an arrow to {out} for each line of the golden",
                      f"add the arrows of the lines left out to {path}, then run {COMMAND}")
    shown.append("```\n")
    return "".join(shown)
