#!/usr/bin/env python3
"""Writes the corpus documents in the form the platform's rich-edit control saves them (Chinese
Windows, ANSI code page 936): text in the font's code page as \\'hh pairs, characters outside it
as \\uN with a "?" fallback, the old paragraph numbering for bullets, tables with row borders.
Written by hand after the public RTF 1.9.1 format; run from the repository root:

    python3 tests/tools/rtf/richedit_corpus.py
"""
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "data" / "rtf"


def gbk(text):
    """Text in code page 936, every byte above 0x7F as \\'hh; what 936 lacks as \\uN?."""
    out = []
    for ch in text:
        try:
            b = ch.encode("gbk")
        except UnicodeEncodeError:
            code = ord(ch)
            if code > 0xFFFF:
                code -= 0x10000
                for unit in (0xD800 + (code >> 10), 0xDC00 + (code & 0x3FF)):
                    out.append("\\u%d?" % (unit - 0x10000))
            else:
                out.append("\\u%d?" % (code if code < 0x8000 else code - 0x10000))
            continue
        for byte in b:
            if byte >= 0x80:
                out.append("\\'%02x" % byte)
            elif chr(byte) in "\\{}":
                out.append("\\" + chr(byte))
            else:
                out.append(chr(byte))
    return "".join(out)


PNG = ("89504e470d0a1a0a0000000d4948445200000008000000060802000000716748ac000000144944415478da63f8cfc0004748"
       "ccff0c0329010003582fd1d36b92cd0000000049454e44ae426082")

HEADER = ("{\\rtf1\\ansi\\ansicpg936\\deff0\\nouicompat\\deflang1033\\deflangfe2052"
          "{\\fonttbl{\\f0\\fnil\\fcharset134 " + gbk("宋体") + ";}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}"
          "{\\f2\\fnil\\fcharset2 Symbol;}{\\f3\\fnil\\fcharset134 " + gbk("黑体") + ";}}\r\n"
          "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green176\\blue80;\\red255\\green255\\blue0;\\red0\\green0\\blue255;}\r\n"
          "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n")

DOCS = {
    # Text and character formats, paragraphs, bullets, tabs, a character outside the code page.
    "richedit_chinese.rtf": HEADER
    + "\\pard\\sa200\\sl276\\slmult1\\qc\\b\\f3\\fs32\\lang2052 " + gbk("月度销售汇总") + "\\b0\\f0\\fs22\\par\r\n"
    + "\\pard\\sa200\\sl276\\slmult1 " + gbk("客户：") + "\\cf1 " + gbk("北京商贸有限公司") + "\\cf0\\f1\\lang1033  (ABC Trading)\\f0\\lang2052\\par\r\n"
    + gbk("单价：") + "\\i\\f1\\lang1033 12.50\\i0\\f0\\lang2052 " + gbk("元；") + "\\ul " + gbk("数量") + "\\ulnone " + gbk("：")
    + "\\strike 100\\strike0\\par\r\n"
    + "{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720\\sa200\\sl276\\slmult1 "
    + gbk("第一项") + "\\par\r\n"
    + "{\\pntext\\f2\\'B7\\tab}" + gbk("第二项") + "\\cf2\\b\\f1\\lang1033  OK\\cf0\\b0\\f0\\lang2052\\par\r\n"
    + "\\pard\\sa200\\sl276\\slmult1\\tx2880\\tqr\\tx5760 " + gbk("姓名") + "\\tab " + gbk("金额") + "\\tab 1,000\\par\r\n"
    + "\\highlight3\\f1\\lang1033 Highlight\\highlight0  and x\\super 2\\nosupersub  and H\\sub 2\\nosupersub O\\f0\\lang2052\\par\r\n"
    + "\\pard\\li720\\ri720\\fi360\\sa200\\sl276\\slmult1 " + gbk("缩进段落：左右各半英寸，首行再缩进四分之一英寸。한국어") + "\\par\r\n"
    + "}\r\n",
    # A table with borders, a hyperlink field and a picture, as the newer control writes them.
    "richedit_table.rtf": HEADER
    + "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang2052 " + gbk("明细如下：") + "\\par\r\n"
    + "\\trowd\\trgaph108\\trleft5\\trbrdrl\\brdrs\\brdrw10 \\trbrdrt\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 "
      "\\trbrdrb\\brdrs\\brdrw10 \\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3\r\n"
    + "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs \\cellx2885"
      "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs \\cellx4325"
      "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs \\cellx5765 \r\n"
    + "\\pard\\intbl\\widctlpar\\b " + gbk("品名") + "\\b0\\cell\\b " + gbk("数量") + "\\b0\\cell\\b " + gbk("金额") + "\\b0\\cell\\row\r\n"
    + "\\trowd\\trgaph108\\trleft5\\trbrdrl\\brdrs\\brdrw10 \\trbrdrt\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 "
      "\\trbrdrb\\brdrs\\brdrw10 \\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3\r\n"
    + "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs \\cellx2885"
      "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs \\cellx4325"
      "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs \\cellx5765 \r\n"
    + "\\pard\\intbl\\widctlpar " + gbk("苹果") + "\\cell\\qr 12\\cell\\cf1 150.00\\cf0\\cell\\row\r\n"
    + "\\pard\\sa200\\sl276\\slmult1 " + gbk("详见") + " {\\field{\\*\\fldinst{HYPERLINK \"http://www.example.com/orders\"}}"
      "{\\fldrslt{\\ul\\cf4\\cf4\\ul " + gbk("订单页面") + "}}}\\f0\\fs22  " + gbk("和图片") + " "
    + "{\\pict{\\*\\picprop}\\pngblip\\picw8\\pich6\\picwgoal720\\pichgoal540 \r\n" + PNG + "}\\par\r\n"
    + "}\r\n",
}

if __name__ == "__main__":
    for name, text in DOCS.items():
        (OUT / name).write_bytes(text.encode("ascii"))
        print(OUT / name)
