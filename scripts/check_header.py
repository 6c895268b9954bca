#!/usr/bin/env python3
"""Compiles one header of ours on its own, syntax only, so that no header leans on what an
includer happened to include before it.

Most of the time of such a check goes into parsing the Qt headers again for every header. A
precompiled header may stand in for them only where it cannot hide a missing include: it holds
nothing but system headers that the checked header reaches anyway through includes of ours that
are not conditional. What the header would have seen is then exactly what it sees; only sooner.

The included files are read as text for that decision, which is conservative: an include inside
any #if (other than a classic include guard) is not taken as proof, and a system header is never
opened, so a precompiled header is only used for what our own files name outright. When the
check fails with a precompiled header it is run again without one, and that second run decides:
a stale precompiled header can make a run slower, never wrong.

Usage: check_header.py --cxx CLANG --root SOURCE_DIR --pch-dir DIR --stamp STAMP --header H
                       -- FLAGS...
"""
import argparse
import fcntl
import hashlib
import os
import re
import subprocess
import sys

# Headers worth precompiling, in a fixed order so that equal sets give equal files: Qt's
# umbrella headers and the few of ours that half the others include.
CANDIDATES = [
    "QtCore/QString",
    "QtCore/QObject",
    "QtCore/QVariant",
    "QtGui/QImage",
    "QtGui/QPainter",
    "QtWidgets/QWidget",
    "QtWidgets/QDialog",
    "Variant.h",
    "Components.h",
    "Graphics.h",
    "qvxClass.h",
    "od_iinterpreter.h",
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
IF_OPEN = re.compile(r'^\s*#\s*if')
IF_CLOSE = re.compile(r'^\s*#\s*endif')
IFNDEF = re.compile(r'^\s*#\s*ifndef\s+(\w+)')
DEFINE = re.compile(r'^\s*#\s*define\s+(\w+)')


def include_dirs(flags):
    dirs = []
    it = iter(flags)
    for flag in it:
        for prefix in ("-isystem", "-I"):
            if flag == prefix:
                dirs.append(next(it, ""))
            elif flag.startswith(prefix):
                dirs.append(flag[len(prefix):])
    return [d for d in dirs if d]


def resolve(name, quoted, current_dir, dirs):
    search = ([current_dir] if quoted else []) + dirs
    for d in search:
        path = os.path.join(d, name)
        if os.path.isfile(path):
            return os.path.realpath(path)
    return None


def unconditional_includes(path):
    """The includes of a file outside any #if; a classic include guard does not count."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return []
    guard = None
    directives = [l for l in lines if l.lstrip().startswith("#")]
    if len(directives) >= 2:
        m, d = IFNDEF.match(directives[0]), DEFINE.match(directives[1])
        if m and d and m.group(1) == d.group(1):
            guard = directives[0]
    depth = 0
    found = []
    for line in lines:
        if guard is not None and line == guard:
            guard = None  # the guard's own #if opens no condition
            continue
        if IF_OPEN.match(line):
            depth += 1
        elif IF_CLOSE.match(line):
            depth = max(0, depth - 1)
        else:
            m = INCLUDE.match(line)
            if m and depth == 0:
                found.append((m.group(1) == '"', m.group(2)))
    return found


def reached_headers(header, root, dirs):
    """Headers the header surely includes, through unconditional includes of ours; the system
    headers among them are not opened."""
    root = os.path.realpath(root) + os.sep
    seen, reached = set(), set()
    todo = [os.path.realpath(header)]
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        for quoted, name in unconditional_includes(path):
            target = resolve(name, quoted, os.path.dirname(path), dirs)
            if target is None:
                continue
            reached.add(target)
            if target.startswith(root):
                todo.append(target)
    reached.discard(os.path.realpath(header))
    return reached


def run(cmd):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def read_files(cxx, flags, source):
    """The files a compile of source reads with these flags, in the order it reads them."""
    listed = run([cxx, "-std=c++20", "-x", "c++-header", "-M"] + flags + [source])
    if listed.returncode != 0:
        return None
    rule = listed.stdout.replace("\\\n", " ")
    return [os.path.realpath(f) for f in rule.split(":", 1)[1].split() if f != source]


def precompiled(cxx, flags, paths, pch_dir):
    """A precompiled header of paths for a check with these flags. Targets differ in their include
    folders, so the target first lists the files the header set reads with its own; every target
    whose list and macro definitions are the same then shares one precompiled header (they would
    read the same text), which saves most of them in a build."""
    key = hashlib.sha1("\0".join([cxx] + flags + paths).encode()).hexdigest()[:16]
    os.makedirs(pch_dir, exist_ok=True)
    source = os.path.join(pch_dir, key + ".h")
    listing = os.path.join(pch_dir, key + ".files")
    with open(source + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(listing):
            with open(source, "w") as f:
                f.write("".join('#include "%s"\n' % p for p in paths))
            files = read_files(cxx, flags, source)
            if files is None:
                return None
            with open(listing + ".part", "w") as f:
                f.write("\n".join(files))
            os.replace(listing + ".part", listing)
    with open(listing) as f:
        files = f.read().split("\n")
    definitions = [f for f in flags if f.startswith(("-D", "-U"))]
    shared_key = hashlib.sha1("\0".join([cxx] + definitions + ["--"] + paths + ["--"] + files).encode()).hexdigest()[:16]
    shared_dir = os.path.join(os.path.dirname(os.path.abspath(pch_dir)), "shared")
    os.makedirs(shared_dir, exist_ok=True)
    pch = os.path.join(shared_dir, shared_key + ".pch")
    with open(pch + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(pch):
            partial = pch + ".part"
            # Templates the headers use are instantiated once, here, instead of in every check
            # that reads the header: that halves the time of a check.
            built = run([cxx, "-std=c++20", "-x", "c++-header", "-fpch-instantiate-templates"] + flags
                        + [source, "-o", partial])
            if built.returncode != 0:
                return None
            os.replace(partial, pch)
    return pch


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cxx", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--pch-dir", required=True)
    parser.add_argument("--stamp", required=True)
    parser.add_argument("--header", required=True)
    parser.add_argument("flags", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    flags = [f for f in args.flags if f != "--"]
    dirs = include_dirs(flags)

    reached = reached_headers(args.header, args.root, dirs)
    chosen = []
    for name in CANDIDATES:
        path = resolve(name, False, "", dirs)
        if path is not None and path in reached:
            chosen.append(path)

    check = [args.cxx, "-std=c++20", "-fsyntax-only", "-x", "c++"] + flags
    tail = ["-MD", "-MF", args.stamp + ".d", "-MT", args.stamp, "-include", args.header, "/dev/null"]
    result = None
    # Only clang reads a precompiled header named on the command line this way.
    usable = chosen and "clang" in os.path.basename(args.cxx)
    pch = precompiled(args.cxx, flags, chosen, args.pch_dir) if usable else None
    if pch is not None:
        result = run(check + ["-include-pch", pch] + tail)
    if result is None or result.returncode != 0:
        result = run(check + tail)
        if pch is not None and result.returncode == 0:
            # A header of ours inside it changed since it was made: make it again next time.
            # Checks sharing it find that at once, and only the first finds it still there.
            with open(pch + ".lock", "w") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX)
                try:
                    os.remove(pch)
                except FileNotFoundError:
                    pass
    sys.stdout.write(result.stdout)
    if result.returncode != 0:
        return result.returncode
    with open(args.stamp, "a"):
        os.utime(args.stamp, None)
    return 0


if __name__ == "__main__":
    sys.exit(main())
