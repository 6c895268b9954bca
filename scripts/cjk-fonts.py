#!/usr/bin/env python3
"""Chinese faces with real bold weights that print searchable PDF files.

The Noto CJK faces map each Kangxi radical (U+2F00..U+2FDF, U+2E80..U+2EFF) to the glyph of
the ideograph it looks like. Qt's PDF writer maps every glyph back to the lowest code point that
shows it, so "小" and "黑" would read back from a printed file as the radicals "⼩" and "⿊". The
faces written here are the Simplified Chinese sans and serif faces of Noto CJK, regular and bold,
without those radical mappings and under a family name of their own ("QVX Sans CJK SC",
"QVX Serif CJK SC"), so that they never stand in for the originals.

Usage: cjk-fonts.py SOURCE_DIR TARGET_DIR
"""
import os
import sys

from fontTools.ttLib import TTCollection

FACES = [
    # source collection, family in it, family written, file written
    ("NotoSansCJK-Regular.ttc", "Noto Sans CJK SC", "QVX Sans CJK SC", "QVXSansCJKsc-Regular.otf"),
    ("NotoSansCJK-Bold.ttc", "Noto Sans CJK SC", "QVX Sans CJK SC", "QVXSansCJKsc-Bold.otf"),
    ("NotoSerifCJK-Regular.ttc", "Noto Serif CJK SC", "QVX Serif CJK SC", "QVXSerifCJKsc-Regular.otf"),
    ("NotoSerifCJK-Bold.ttc", "Noto Serif CJK SC", "QVX Serif CJK SC", "QVXSerifCJKsc-Bold.otf"),
]

RADICALS = [(0x2E80, 0x2EFF), (0x2F00, 0x2FDF)]


def is_radical(code):
    return any(lo <= code <= hi for lo, hi in RADICALS)


def family_of(font):
    name = font["name"]
    return name.getDebugName(16) or name.getDebugName(1)


def derive(source, family, new_family, target):
    collection = TTCollection(source, lazy=True)
    for font in collection.fonts:
        if family_of(font) != family:
            continue
        # Only cmap and name change; every other table is written as it was read.
        font.recalcBBoxes = False
        font.recalcTimestamp = False
        for table in font["cmap"].tables:
            if hasattr(table, "cmap") and table.cmap:
                table.cmap = {code: glyph for code, glyph in table.cmap.items() if not is_radical(code)}
        old_ps = family.replace(" ", "").replace("CJKSC", "CJKsc")
        new_ps = new_family.replace(" ", "").replace("CJKSC", "CJKsc")
        for record in font["name"].names:
            text = record.toUnicode()
            renamed = text.replace(family, new_family).replace(old_ps, new_ps)
            if renamed != text:
                record.string = renamed
        temporary = target + ".part"
        font.save(temporary)
        os.replace(temporary, target)
        return
    raise SystemExit("no face %s in %s" % (family, source))


def main():
    source_dir, target_dir = sys.argv[1], sys.argv[2]
    os.makedirs(target_dir, exist_ok=True)
    for collection, family, new_family, file_name in FACES:
        target = os.path.join(target_dir, file_name)
        if not os.path.exists(target):
            derive(os.path.join(source_dir, collection), family, new_family, target)


if __name__ == "__main__":
    main()
