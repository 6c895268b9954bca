#!/usr/bin/env python3
"""Checks that the designer's rooms depend only downward. The rooms stand on floors, lowest
first; a file may include the headers of its own room and of the rooms on the floors below,
never those of a room beside it on its floor or above it:

  0  base       what every room stands on: the designer's settings component, its units, its
                stored options and layout, the window as the rooms below it see it
                (TqvxDesignerServices) and the editor dialogs' base form (TqvxEditForm)
  0  controls   the designer's own controls: font and colour boxes, combo edits, the frame
                and selector tool controls, rulers, the scroll box, the pop-up form, docking
  1  code       the script code editor, its colouring, marks and completion, the evaluate and
                watch windows
  2  surface    the design surface: painting, band layout, mouse, keyboard, guides, clipboard,
                undo, in-place editing
  3  inspector  the object inspector, the designer's registries and the property-editor and
                component-editor frameworks with the property editors
  3  trees      the report tree and the data tree with its drops
  4  editors    the editor dialogs and the component editors of the built-in objects; their
                start-up fills the registries and dialog hooks the inspector and window call
  5  window     the designer form, its actions, commands, toolbars, file handling (with the
                File > New dialog) and settings
  6  wizards    the report wizards, which use the window

So a file's folder tells what it may include: what a lower room needs of a higher one reaches
it through base/qvxDesgnServices.h or through a registry that the higher room fills at
start-up. A folder of the designer that is on no floor is reported too, so a new room is given
its place.

An include is resolved the way the compiler finds it: beside the including file first, then
from the designer's folder, so "../window/qvxDesgn.h" counts as much as "window/qvxDesgn.h".
One that resolves to no file counts for the room its path begins with, so an include of a
header that has moved away is still reported by the room it names.

Usage: check_rooms.py DESIGNER_DIR
Prints each offending include and exits 1, or exits 0 silently.
"""
import os
import re
import sys

FLOORS = [
    ["base", "controls"],
    ["code"],
    ["surface"],
    ["inspector", "trees"],
    ["editors"],
    ["window"],
    ["wizards"],
]
FLOOR = {room: number for number, rooms in enumerate(FLOORS) for room in rooms}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def room_of(path, designer):
    rel = os.path.relpath(path, designer)
    head = rel.split(os.sep)[0]
    return head if head in FLOOR and not rel.startswith("..") else None


def resolve(name, including_dir, designer):
    for base in (including_dir, designer):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def sources(folder):
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for entry in sorted(files):
            if entry.endswith((".h", ".cpp")):
                yield os.path.join(root, entry)


def main():
    designer = os.path.abspath(sys.argv[1])
    found = []
    for entry in sorted(os.listdir(designer)):
        folder = os.path.join(designer, entry)
        if os.path.isdir(folder) and entry not in FLOOR and any(sources(folder)):
            found.append(f"{entry}/: a room on no floor (add it to FLOORS)")
    for room in sorted(FLOOR, key=lambda r: (FLOOR[r], r)):
        folder = os.path.join(designer, room)
        for path in sources(folder):
            with open(path, encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = resolve(match.group(1), os.path.dirname(path), designer)
                    if target:
                        target_room = room_of(target, designer)
                    else:
                        head = match.group(1).split("/")[0]
                        target_room = head if head in FLOOR else None
                    if target_room is None or target_room == room:
                        continue
                    if FLOOR[target_room] == FLOOR[room]:
                        where = "beside"
                    elif FLOOR[target_room] > FLOOR[room]:
                        where = "above"
                    else:
                        continue
                    found.append(f"{os.path.relpath(path, designer)}:{number}: includes "
                                 f"{match.group(1)} (room {target_room}, {where} {room})")
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
