#!/usr/bin/env python3
"""Chinese faces with real bold weights that print searchable PDF files.

The Noto CJK faces map each Kangxi radical (U+2F00..U+2FDF, U+2E80..U+2EFF) to the glyph of
the ideograph it looks like. Qt's PDF writer maps every glyph back to the lowest code point that
shows it, so "小" and "黑" would read back from a printed file as the radicals "⼩" and "⿊". The
faces written here are the Simplified Chinese sans and serif faces of Noto CJK, regular and bold,
without those radical mappings and under a family name of their own ("QVX Sans CJK SC",
"QVX Serif CJK SC"), so that they never stand in for the originals.

Their Latin, Greek and Cyrillic text keeps its own glyphs too: the faces' default language of
those scripts localises the digits and the ellipsis to glyphs that no character maps to, and a
PDF writer then has no character to put in the file's text for them ("Abc 123" read back as
"Abc "). The derived faces leave that localisation out; the glyphs drawn are the same shapes.

Other code points share a glyph too: an Extension A ideograph or a compatibility ideograph
drawn as a common one ("㬵" U+3B35 as "胶" U+80F6), "〜" as "～", the em space as the ideographic
space. Where the lowest of them is the rarer character, a printed file would read the common one
back as the rare one ("装订胶圈" as "装订㬵圈"). The derived faces drop the mappings of such
rarer code points below the commonest one, so that every character reads back as typed, or a
rare variant as its common form. How common a character is: Latin-1 first, then the characters
of GB2312, then the rest of GBK, then the other characters of the Basic Multilingual Plane, then
the radicals, strokes, Extension A and compatibility ideographs, then the other planes.

Their vertical metrics are those of the Windows faces they stand in for, not Noto CJK's own
(ascent 1.151 em, descent 0.286 em): the text engine draws a line from the top of its character
cell, as GDI does, so a face with a taller cell would sit lower in its box than the template's
author saw it and overflow a box sized to the text. Song (宋体), Kai (楷体), FangSong (仿宋) and
Hei (黑体) share one cell of 220 + 36 units of a 256-unit em, exactly one em; YaHei (微软雅黑) has a
taller one, 2167 + 536 of 2048, so its stand-in is a sans face of its own ("QVX YaHei CJK SC").
hhea, OS/2 typo and OS/2 win metrics all carry the same values, line gap 0, so that every reader
of the font (FreeType, Qt's text layout, a PDF viewer) finds the same cell. The outlines are
unchanged.

A stamp file in the target folder names the version of this derivation; the install script
writes the faces again when it differs.

Usage: cjk-fonts.py SOURCE_DIR TARGET_DIR
"""
import os
import sys

from fontTools.ttLib import TTCollection

# Vertical metrics of the Windows faces stood in for: ascent and descent in units of an em.
SONG_HEI_METRICS = (220, 36, 256)  # SimSun, NSimSun, KaiTi, FangSong, SimHei
YAHEI_METRICS = (2167, 536, 2048)  # Microsoft YaHei

FACES = [
    # source collection, family in it, family written, file written, vertical metrics
    ("NotoSansCJK-Regular.ttc", "Noto Sans CJK SC", "QVX Sans CJK SC", "QVXSansCJKsc-Regular.otf", SONG_HEI_METRICS),
    ("NotoSansCJK-Bold.ttc", "Noto Sans CJK SC", "QVX Sans CJK SC", "QVXSansCJKsc-Bold.otf", SONG_HEI_METRICS),
    ("NotoSerifCJK-Regular.ttc", "Noto Serif CJK SC", "QVX Serif CJK SC", "QVXSerifCJKsc-Regular.otf", SONG_HEI_METRICS),
    ("NotoSerifCJK-Bold.ttc", "Noto Serif CJK SC", "QVX Serif CJK SC", "QVXSerifCJKsc-Bold.otf", SONG_HEI_METRICS),
    ("NotoSansCJK-Regular.ttc", "Noto Sans CJK SC", "QVX YaHei CJK SC", "QVXYaHeiCJKsc-Regular.otf", YAHEI_METRICS),
    ("NotoSansCJK-Bold.ttc", "Noto Sans CJK SC", "QVX YaHei CJK SC", "QVXYaHeiCJKsc-Bold.otf", YAHEI_METRICS),
]

RADICALS = [(0x2E80, 0x2EFF), (0x2F00, 0x2FDF)]
# Blocks whose characters are rarer than any other of the Basic Multilingual Plane: radicals,
# strokes, CJK Extension A, compatibility ideographs.
RARE_BLOCKS = [(0x2E80, 0x2FDF), (0x31C0, 0x31EF), (0x3400, 0x4DBF), (0xF900, 0xFAFF)]
# Scripts whose default language must not localise glyphs away from their characters.
UNLOCALISED_SCRIPTS = {"latn", "grek", "cyrl"}
VERSION = "4"
STAMP = "version"


def is_radical(code):
    return any(lo <= code <= hi for lo, hi in RADICALS)


def rarity(code):
    """How rare a character is in Chinese text, 0 the commonest; see the module's text."""
    if code < 0x100:
        return 0
    if code > 0xFFFF:
        return 5
    try:
        encoded = chr(code).encode("gbk")
    except UnicodeEncodeError:
        return 4 if any(lo <= code <= hi for lo, hi in RARE_BLOCKS) else 3
    # GB2312 is the part of GBK whose both bytes lie in A1..FE, the lead byte up to F7.
    in_gb2312 = len(encoded) == 2 and 0xA1 <= encoded[0] <= 0xF7 and 0xA1 <= encoded[1] <= 0xFE
    return 1 if in_gb2312 else 2


def rarer_sharing(cmap):
    """The code points to drop from a character map: those that share a glyph with a commoner
    code point above them, which a PDF writer would otherwise put in the commoner one's place."""
    by_glyph = {}
    for code, glyph in cmap.items():
        by_glyph.setdefault(glyph, []).append(code)
    dropped = set()
    for codes in by_glyph.values():
        if len(codes) < 2:
            continue
        commonest = min(rarity(code) for code in codes)
        first = min(code for code in codes if rarity(code) == commonest)
        dropped.update(code for code in codes if code < first)
    return dropped


def set_vertical_metrics(font, metrics):
    """Gives the font the cell of a Windows face: ascent and descent of an em scaled to the font's
    own em, rounded to whole units, with no line gap, in hhea and in OS/2's typo and win fields."""
    ascent, descent, em = metrics
    units = font["head"].unitsPerEm
    up = round(ascent * units / em)
    down = round(descent * units / em)
    hhea = font["hhea"]
    hhea.ascent, hhea.descent, hhea.lineGap = up, -down, 0
    os2 = font["OS/2"]
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = up, -down, 0
    os2.usWinAscent, os2.usWinDescent = up, down


def family_of(font):
    name = font["name"]
    return name.getDebugName(16) or name.getDebugName(1)


def derive(source, family, new_family, metrics, target):
    collection = TTCollection(source, lazy=True)
    for font in collection.fonts:
        if family_of(font) != family:
            continue
        # Only cmap, name, the vertical metrics and the default languages' features in GSUB
        # change; every other table is written as it was read.
        font.recalcBBoxes = False
        font.recalcTimestamp = False
        # The code points that share a glyph, judged once over the whole map, so that every
        # subtable (the Basic Multilingual Plane's, the full one's) drops the same ones.
        best = {code: glyph for code, glyph in font.getBestCmap().items() if not is_radical(code)}
        dropped = rarer_sharing(best)
        for table in font["cmap"].tables:
            if hasattr(table, "cmap") and table.cmap:
                table.cmap = {code: glyph for code, glyph in table.cmap.items() if not is_radical(code) and code not in dropped}
        if "GSUB" in font:
            gsub = font["GSUB"].table
            features = gsub.FeatureList.FeatureRecord
            for record in gsub.ScriptList.ScriptRecord:
                default = record.Script.DefaultLangSys
                if record.ScriptTag in UNLOCALISED_SCRIPTS and default is not None:
                    default.FeatureIndex = [i for i in default.FeatureIndex if features[i].FeatureTag != "locl"]
                    default.FeatureCount = len(default.FeatureIndex)
        set_vertical_metrics(font, metrics)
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
    stamp = os.path.join(target_dir, STAMP)
    current = os.path.exists(stamp) and open(stamp).read().strip() == VERSION
    for collection, family, new_family, file_name, metrics in FACES:
        target = os.path.join(target_dir, file_name)
        if not current or not os.path.exists(target):
            derive(os.path.join(source_dir, collection), family, new_family, metrics, target)
    with open(stamp, "w") as f:
        f.write(VERSION + "\n")


if __name__ == "__main__":
    main()
