#!/usr/bin/env python3
"""Compiles one header of ours on its own, syntax only, so that no header leans on what an
includer happened to include before it.

Most of the time of such a check goes into parsing Qt, the test frameworks and the model's
central headers again for every header. A precompiled header may stand in for them only where
it cannot hide a missing include: it holds nothing but headers that the checked header reaches
anyway through includes of ours that are not conditional, made with only those of the check's
macros that its files name. What the header would have seen is then exactly what it sees; only
sooner.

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
# umbrella headers, the test frameworks, and the few of ours that half the others include.
CANDIDATES = [
    "QtCore/QString",
    "QtCore/QObject",
    "QtGui/QImage",
    "QtWidgets/QWidget",
    "QtWidgets/QDialog",
    "gtest/gtest.h",
    "Variant.h",
    "Components.h",
    "Graphics.h",
    "qvxClass.h",
    "qvxClass_report.h",
    "od_iinterpreter.h",
]

# Where the compiler finds what no -I or -isystem names (the build leaves its own folder out).
SYSTEM_DIRS = ["/usr/local/include", "/usr/include"]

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
    return [d for d in dirs if d] + SYSTEM_DIRS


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


# The sets a precompiled header is made of. Each distinct set costs a build of its own, worth it
# only when many checks share it; a header reaching a rarer combination takes the richest of
# these that it reaches whole (leaving out a reached candidate is always safe) and parses the
# rest itself.
SHARED_SETS = [
    ("QtCore/QString",),
    ("QtCore/QObject",),
    ("QtGui/QImage",),
    ("QtWidgets/QWidget",),
    ("QtWidgets/QDialog",),
    ("Variant.h",),
    ("Components.h",),
    ("Graphics.h",),
    ("qvxClass.h",),
    ("qvxClass_report.h",),
    ("od_iinterpreter.h",),
    ("QtGui/QImage", "Components.h"),
    ("QtWidgets/QWidget", "Components.h"),
    ("QtWidgets/QWidget", "Graphics.h"),
    ("QtWidgets/QWidget", "qvxClass.h"),
    ("QtWidgets/QDialog", "Components.h"),
    ("QtWidgets/QDialog", "qvxClass.h"),
    ("gtest/gtest.h", "qvxClass_report.h"),
]

# About what parsing each costs, to prefer the set that saves the most.
WEIGHTS = {
    "QtCore/QString": 1, "QtCore/QObject": 2, "QtGui/QImage": 3, "QtWidgets/QWidget": 5,
    "QtWidgets/QDialog": 5.5, "gtest/gtest.h": 4, "Variant.h": 3, "Components.h": 6,
    "Graphics.h": 8, "od_iinterpreter.h": 8, "qvxClass.h": 12, "qvxClass_report.h": 20,
}


def choose(reached, dirs):
    """The richest shared set of candidates that the header reaches whole, as paths in the
    order of CANDIDATES, so that equal sets give equal files."""
    paths = {}
    for name in CANDIDATES:
        path = resolve(name, False, "", dirs)
        if path is not None and path in reached:
            paths[name] = path
    best = max((s for s in SHARED_SETS if all(n in paths for n in s)),
               key=lambda s: sum(WEIGHTS.get(n, 1) for n in s), default=())
    return [path for name, path in paths.items() if name in best]


def run(cmd):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def read_files(cxx, flags, source):
    """The files a compile of source reads with these flags, in the order it reads them."""
    listed = run([cxx, "-std=c++20", "-x", "c++-header", "-M"] + flags + [source])
    if listed.returncode != 0:
        return None
    rule = listed.stdout.replace("\\\n", " ")
    return [os.path.realpath(f) for f in rule.split(":", 1)[1].split() if f != source]


def macro_names(flags):
    return [(flag, re.split(r"[=(]", flag[2:], 1)[0]) for flag in flags if flag.startswith(("-D", "-U"))]


def relevant_definitions(flags, files):
    """The macro definitions among flags that any of files names. One that none of them names
    cannot change what they declare, so a precompiled header made without it serves a check
    that has it (clang takes macros that the command line adds to a precompiled header's); test
    programs whose own macros are only for their main then share the libraries' headers."""
    names = macro_names(flags)
    if not names:
        return []
    pattern = re.compile(r"\b(%s)\b" % "|".join(sorted(set(re.escape(n) for _, n in names))))
    named = set()
    for path in files:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                named.update(pattern.findall(f.read()))
        except OSError:
            return [flag for flag, _ in names]
    return [flag for flag, name in names if name in named]


def precompiled(cxx, flags, paths, pch_dir):
    """A precompiled header of paths for a check with these flags. Targets differ in their include
    folders and macros, so the target first lists the files the header set reads with its own
    and the macros those files name; every target whose list and named macros are the same then
    shares one precompiled header (they would read the same text), which saves most of them in
    a build."""
    key = hashlib.sha1("\0".join([cxx] + flags + paths).encode()).hexdigest()[:16]
    os.makedirs(pch_dir, exist_ok=True)
    source = os.path.join(pch_dir, key + ".h")
    # The named macros head the list, above a line "--".
    listing = os.path.join(pch_dir, key + ".list")
    with open(source + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(listing):
            with open(source, "w") as f:
                f.write("".join('#include "%s"\n' % p for p in paths))
            files = read_files(cxx, flags, source)
            if files is None:
                return None
            with open(listing + ".part", "w") as f:
                f.write("\n".join(relevant_definitions(flags, files) + ["--"] + files))
            os.replace(listing + ".part", listing)
    with open(listing) as f:
        lines = f.read().split("\n")
    definitions, files = lines[:lines.index("--")], lines[lines.index("--") + 1:]
    # Include folders count through the files they made the header set read.
    others = [f for f in flags if not f.startswith(("-D", "-U", "-I", "-isystem"))]
    shared_key = hashlib.sha1("\0".join([cxx] + others + definitions + ["--"] + paths + ["--"] + files).encode()).hexdigest()[:16]
    shared_dir = os.path.join(os.path.dirname(os.path.abspath(pch_dir)), "shared")
    os.makedirs(shared_dir, exist_ok=True)
    pch = os.path.join(shared_dir, shared_key + ".pch")
    with open(pch + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(pch):
            partial = pch + ".part"
            # Templates the headers use are instantiated once, here, instead of in every check
            # that reads the header: that halves the time of a check.
            own = [f for f in flags if not f.startswith(("-D", "-U"))] + definitions
            built = run([cxx, "-std=c++20", "-x", "c++-header", "-fpch-instantiate-templates"] + own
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

    chosen = choose(reached_headers(args.header, args.root, dirs), dirs)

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
