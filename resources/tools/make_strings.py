#!/usr/bin/env python3
"""Builds the string tables of the toolkit from the text lists in tools/strings/.

Output (committed, so a build needs neither Python nor OpenCC):
  resources/strings/<table>.xml                 the four built-in tables compiled into the program
  resources/locale/<code>/LC_MESSAGES/vyres.mo   the same tables as one loadable language file per
                                                 language (zh_CN, zh_TW, en); despite the extension
                                                 these are string-table XML documents

Simplified Chinese is the first language; Traditional Chinese is converted from it with OpenCC
(s2twp: Taiwan standard with phrases); English is written by hand in the lists.

Every fixed text (one that other code and files rely on) is checked against
tests/data/resources/quoted_texts.tsv; a list row whose Chinese text is None takes that text.
"""
import os, re, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.dirname(HERE)
ROOT = os.path.dirname(RES)
TABLES = [
    ("qvxrcClass", ["qvxrcClass"]),
    ("qvxrcInsp", ["qvxrcInsp"]),
    ("qvxrcDesgn", ["qvxrcDesgn_num", "qvxrcDesgn_named"]),
    ("qvxrcExports", ["qvxrcExports"]),
]
LANGS = [("zh_CN", "936"), ("zh_TW", "950"), ("en", "1252")]


def load_rows(name):
    scope = {}
    with open(os.path.join(HERE, "strings", name + ".py"), encoding="utf-8") as f:
        exec(f.read(), scope)
    return scope["ROWS"]


def load_quoted():
    quoted = {}
    with open(os.path.join(ROOT, "tests", "data", "resources", "quoted_texts.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip("\n"):
                continue
            key, text = line.rstrip("\n").split("\t")
            quoted[key] = text
    return quoted


def unescape(text):
    """The loader's second pass (and the attribute reader's first): numeric references and the
    four named ones, one pass from left to right, the last character never examined."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == "&" and i < n - 1:
            if i + 1 < n and text[i + 1] == "#" and n - i >= 4:
                j = text.find(";", i + 2)
                if j > 0:
                    digits = text[i + 2:j]
                    if re.fullmatch(r"[+-]?\d+", digits):
                        out.append(chr(int(digits) % 65536))
                        i = j + 1
                        continue
            for name, ch in (("&quot;", '"'), ("&amp;", "&"), ("&lt;", "<"), ("&gt;", ">")):
                if text.startswith(name, i):
                    out.append(ch)
                    i += len(name)
                    break
            else:
                out.append(c)
                i += 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def refs(text):
    return "".join("&#%d;" % ord(c) for c in text)


def builtin_attr(text, twice):
    """Every character as a decimal reference; twice-escaped texts carry "&#38;#" + number + ";"."""
    once = refs(text)
    if not twice and unescape(text) != text:
        twice = True  # a text holding a reference of its own must survive the second pass
    return once.replace("&", "&#38;") if twice else once


def file_attr(text):
    """Language files are written plainly: only what the attribute syntax needs is escaped."""
    if unescape(text) != text:
        text = text.replace("&", "&#38;")
    return (text.replace("&", "&#38;").replace('"', "&#34;").replace("<", "&#60;")
            .replace(">", "&#62;").replace("\n", "&#10;").replace("\r", "&#13;"))


def to_traditional(texts):
    joined = "\n".join(texts) + "\n"
    res = subprocess.run(["opencc", "-c", "s2twp.json"], input=joined.encode("utf-8"),
                         capture_output=True, check=True)
    out = res.stdout.decode("utf-8").split("\n")[:-1]
    if len(out) != len(texts):
        sys.exit("opencc changed the number of lines")
    return out


def main():
    quoted = load_quoted()
    tables = []
    errors = []
    for table, parts in TABLES:
        rows = []
        for part in parts:
            for key, zh, en in load_rows(part):
                if zh is None:
                    if key not in quoted:
                        errors.append("%s: no text" % key)
                        continue
                    zh = quoted[key]
                elif key in quoted and quoted[key] != zh:
                    errors.append("%s: %r differs from the fixed text %r" % (key, zh, quoted[key]))
                rows.append((key, zh, en))
        tables.append((table, rows))
    if errors:
        sys.exit("\n".join(errors))

    os.makedirs(os.path.join(RES, "strings"), exist_ok=True)
    for table, rows in tables:
        lines = ['<?xml version="1.1" encoding="utf-8"?>', '<Resources CodePage="936">']
        for i, (key, zh, _) in enumerate(rows):
            lines.append('<StrRes Name="%s" Text="%s"/>' % (key, builtin_attr(zh, i % 2 == 0)))
        lines.append("</Resources>")
        with open(os.path.join(RES, "strings", table + ".xml"), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines) + "\n")

    # One language file per language: the union of the four tables in start-up order, each key
    # once with the text that applies after all four tables are in (the later table wins).
    merged = {}
    for _, rows in tables:
        for key, zh, en in rows:
            merged[key] = (zh, en)
    keys = list(merged)
    zh_tw = to_traditional([merged[k][0] for k in keys])
    texts = {
        "zh_CN": [merged[k][0] for k in keys],
        "zh_TW": zh_tw,
        "en": [merged[k][1] for k in keys],
    }
    for code, cp in LANGS:
        folder = os.path.join(RES, "locale", code, "LC_MESSAGES")
        os.makedirs(folder, exist_ok=True)
        lines = ['<?xml version="1.0" encoding="utf-8" standalone="no"?>', '<Resources CodePage="%s">' % cp]
        for key, text in zip(keys, texts[code]):
            lines.append('  <StrRes Name="%s" Text="%s"/>' % (key, file_attr(text)))
        lines.append("</Resources>")
        with open(os.path.join(folder, "vyres.mo"), "w", encoding="utf-8", newline="\n") as f:
            f.write("\r\n".join(lines) + "\r\n")
        print(code, len(keys), "keys")
    print("built-in:", ", ".join("%s %d" % (t, len(r)) for t, r in tables))


if __name__ == "__main__":
    main()
