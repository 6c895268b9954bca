#!/usr/bin/env python3
"""Checks that the designer's rooms depend only downward: the rooms below the window never
include a header of the window's room (they reach the window through base/qvxDesgnServices.h),
and the base room includes no other room of the designer at all.

An include is resolved the way the compiler finds it: beside the including file first, then
from the designer's folder, so "../window/qvxDesgn.h" counts as much as "window/qvxDesgn.h".

Usage: check_rooms.py DESIGNER_DIR
Prints each offending include and exits 1, or exits 0 silently.
"""
import os
import re
import sys

ROOMS = ["base", "window", "surface", "inspector", "editors", "trees", "controls", "code", "wizards"]
# Room -> the rooms whose headers it must not include.
FORBIDDEN = {room: {"window"} for room in ["base", "code", "controls", "surface", "inspector", "trees", "editors"]}
FORBIDDEN["base"] = set(ROOMS) - {"base"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def room_of(path, designer):
    rel = os.path.relpath(path, designer)
    head = rel.split(os.sep)[0]
    return head if head in ROOMS and not rel.startswith("..") else None


def resolve(name, including_dir, designer):
    for base in (including_dir, designer):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def main():
    designer = os.path.abspath(sys.argv[1])
    found = []
    for room, forbidden in sorted(FORBIDDEN.items()):
        folder = os.path.join(designer, room)
        if not os.path.isdir(folder):
            continue
        for entry in sorted(os.listdir(folder)):
            if not entry.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, entry)
            with open(path, encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = resolve(match.group(1), folder, designer)
                    target_room = room_of(target, designer) if target else None
                    if target_room in forbidden:
                        found.append(f"{os.path.relpath(path, designer)}:{number}: includes "
                                     f"{match.group(1)} (room {target_room}, above {room})")
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
