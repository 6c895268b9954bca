#!/usr/bin/env python3
"""Writes the metafile seeds of tests/data/metafile: enhanced metafiles (EMF) and Windows
metafiles (WMF, with the placeable header a stored picture has) made record by record from the public
descriptions of the two formats ([MS-EMF], [MS-WMF]). Each file draws something with a
different part of the record set (shapes, lines and curves, paths and clipping, transforms and
saved states, fonts and text, device-independent bitmaps), so that the fuzz target starts from
inputs the libraries read to the end and draw.

    python3 tests/tools/metafile_seeds.py tests/data/metafile

The output is committed; the metafile test reads every seed and expects a picture from it.
"""
import struct
import sys
from pathlib import Path

# ---------------------------------------------------------------------------------------------
# EMF ([MS-EMF] 2.3): records of type, size (a multiple of 4) and parameters.

EMR_HEADER = 1
EMR_POLYBEZIER = 2
EMR_POLYGON = 3
EMR_POLYLINE = 4
EMR_SETWINDOWEXTEX = 9
EMR_SETWINDOWORGEX = 10
EMR_SETVIEWPORTEXTEX = 11
EMR_SETVIEWPORTORGEX = 12
EMR_EOF = 14
EMR_SETMAPMODE = 17
EMR_SETBKMODE = 18
EMR_SETPOLYFILLMODE = 19
EMR_SETROP2 = 20
EMR_SETTEXTALIGN = 22
EMR_SETTEXTCOLOR = 24
EMR_SETBKCOLOR = 25
EMR_MOVETOEX = 27
EMR_INTERSECTCLIPRECT = 30
EMR_SAVEDC = 33
EMR_RESTOREDC = 34
EMR_SETWORLDTRANSFORM = 35
EMR_MODIFYWORLDTRANSFORM = 36
EMR_SELECTOBJECT = 37
EMR_CREATEPEN = 38
EMR_CREATEBRUSHINDIRECT = 39
EMR_DELETEOBJECT = 40
EMR_ELLIPSE = 42
EMR_RECTANGLE = 43
EMR_ROUNDRECT = 44
EMR_ARC = 45
EMR_CHORD = 46
EMR_PIE = 47
EMR_LINETO = 54
EMR_ARCTO = 55
EMR_BEGINPATH = 59
EMR_ENDPATH = 60
EMR_CLOSEFIGURE = 61
EMR_FILLPATH = 62
EMR_STROKEANDFILLPATH = 63
EMR_STROKEPATH = 64
EMR_SELECTCLIPPATH = 67
EMR_GDICOMMENT = 70
EMR_STRETCHDIBITS = 81
EMR_EXTCREATEFONTINDIRECTW = 82
EMR_EXTTEXTOUTW = 84
EMR_POLYBEZIER16 = 85
EMR_POLYGON16 = 86
EMR_POLYLINE16 = 87
EMR_POLYBEZIERTO16 = 88
EMR_POLYPOLYGON16 = 91
EMR_EXTCREATEPEN = 95

STOCK_WHITE_BRUSH = 0x80000000
STOCK_NULL_BRUSH = 0x80000005
STOCK_BLACK_PEN = 0x80000007


def rgb(r, g, b):
    return r | (g << 8) | (b << 16)


def rect(left, top, right, bottom):
    return struct.pack('<4i', left, top, right, bottom)


def points32(points):
    return b''.join(struct.pack('<2i', x, y) for x, y in points)


def points16(points):
    return b''.join(struct.pack('<2h', x, y) for x, y in points)


def dib_bits(width, height, pixel):
    rows = []
    for y in range(height):
        data = b''.join(bytes(pixel(x, y)) for x in range(width))
        rows.append(data + b'\0' * ((4 - len(data) % 4) % 4))
    return b''.join(rows)


def dib_info(width, height, bits):
    # BITMAPINFOHEADER: 24 bits a pixel, no compression, 72 dots per inch.
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)


def bounds(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return rect(min(xs), min(ys), max(xs), max(ys))


class Emf:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.records = []
        self.handles = 1

    def add(self, kind, params=b''):
        while len(params) % 4:
            params += b'\0'
        self.records.append(struct.pack('<2I', kind, 8 + len(params)) + params)

    def handle(self):
        self.handles += 1
        return self.handles - 1

    def pen(self, style, width, color):
        h = self.handle()
        self.add(EMR_CREATEPEN, struct.pack('<2I2iI', h, style, width, 0, color))
        return h

    def brush(self, style, color, hatch=0):
        h = self.handle()
        self.add(EMR_CREATEBRUSHINDIRECT, struct.pack('<4I', h, style, color, hatch))
        return h

    def select(self, h):
        self.add(EMR_SELECTOBJECT, struct.pack('<I', h))

    def delete(self, h):
        self.add(EMR_DELETEOBJECT, struct.pack('<I', h))

    def font(self, face, height, weight=400, italic=0, underline=0, strikeout=0, escapement=0, charset=0):
        h = self.handle()
        name = face.encode('utf-16-le')[:62].ljust(64, b'\0')
        logfont = struct.pack('<5i8B', height, 0, escapement, escapement, weight, italic, underline, strikeout,
                              charset, 0, 0, 0, 0) + name
        self.add(EMR_EXTCREATEFONTINDIRECTW, struct.pack('<I', h) + logfont)
        return h

    def text(self, x, y, string, options=0, clip=None, dx=None):
        chars = string.encode('utf-16-le')
        count = len(string)
        # EMR_EXTTEXTOUTW: bounds, graphics mode, scales, then the EmrText object at offset 36.
        head_size = 8 + 16 + 4 + 8
        emrtext_size = 8 + 4 + 4 + 4 + 16 + 4
        off_string = head_size + emrtext_size
        padded = chars + b'\0' * ((4 - len(chars) % 4) % 4)
        off_dx = off_string + len(padded)
        if dx is None:
            dx = [max(1, abs(x) // 100 + 7)] * count
        emrtext = struct.pack('<2iIII', x, y, count, off_string, options) + (clip or rect(0, 0, -1, -1)) + struct.pack('<I', off_dx)
        params = rect(x, y - 20, x + 10 * count, y + 20) + struct.pack('<Iff', 1, 1.0, 1.0) + emrtext + padded
        params += b''.join(struct.pack('<i', d) for d in dx)
        self.add(EMR_EXTTEXTOUTW, params)

    def dib(self, x, y, w, h, pixels_w, pixels_h, pixel):
        # EMR_STRETCHDIBITS with a 24-bit bottom-up device-independent bitmap (rows padded to
        # four bytes) after the 80 bytes of the record's fixed part.
        bits = dib_bits(pixels_w, pixels_h, pixel)
        info = dib_info(pixels_w, pixels_h, bits)
        off_bmi = 80
        off_bits = off_bmi + len(info)
        params = rect(x, y, x + w, y + h) + struct.pack('<6i', x, y, 0, 0, pixels_w, pixels_h)
        params += struct.pack('<6I2i', off_bmi, len(info), off_bits, len(bits), 0, 0x00CC0020, w, h)
        self.add(EMR_STRETCHDIBITS, params + info + bits)

    def bytes(self, description='Quorvi seed'):
        desc = (description + '\0\0').encode('utf-16-le')
        desc += b'\0' * ((4 - len(desc) % 4) % 4)
        header_size = 108 + len(desc)
        body = b''.join(self.records)
        eof = struct.pack('<5I', EMR_EOF, 20, 0, 16, 20)
        total = header_size + len(body) + len(eof)
        frame_w = self.width * 2540 // 96
        frame_h = self.height * 2540 // 96
        header = struct.pack('<2I', EMR_HEADER, header_size)
        header += rect(0, 0, self.width - 1, self.height - 1)
        header += rect(0, 0, frame_w, frame_h)
        header += struct.pack('<4IHH3I', 0x464D4520, 0x10000, total, len(self.records) + 2, self.handles, 0,
                              len(desc) // 2, 108, 0)
        header += struct.pack('<2i2i', 1024, 768, 270, 203)
        header += struct.pack('<3I2i', 0, 0, 0, 270000, 203000)
        assert len(header) == 108
        return header + desc + body + eof


def emf_shapes():
    e = Emf(200, 150)
    e.add(EMR_SETMAPMODE, struct.pack('<I', 1))
    e.add(EMR_SETBKMODE, struct.pack('<I', 1))
    e.add(EMR_SETPOLYFILLMODE, struct.pack('<I', 2))
    pen = e.pen(0, 2, rgb(0, 0, 128))
    red = e.brush(0, rgb(220, 30, 30))
    e.select(pen)
    e.select(red)
    e.add(EMR_RECTANGLE, rect(10, 10, 90, 60))
    green = e.brush(0, rgb(30, 160, 60))
    e.select(green)
    e.add(EMR_ELLIPSE, rect(100, 10, 190, 70))
    hatch = e.brush(2, rgb(0, 0, 255), 3)
    e.select(hatch)
    e.add(EMR_ROUNDRECT, rect(10, 70, 90, 140) + struct.pack('<2i', 20, 20))
    e.select(green)
    e.add(EMR_PIE, rect(100, 80, 190, 140) + struct.pack('<4i', 190, 110, 145, 80))
    e.add(EMR_CHORD, rect(120, 90, 170, 130) + struct.pack('<4i', 120, 110, 170, 110))
    e.select(STOCK_NULL_BRUSH)
    e.add(EMR_ARC, rect(20, 20, 80, 50) + struct.pack('<4i', 80, 35, 20, 35))
    poly = [(95, 75), (105, 95), (85, 95)]
    e.select(red)
    e.add(EMR_POLYGON, bounds(poly) + struct.pack('<I', len(poly)) + points32(poly))
    dashed = e.pen(1, 1, rgb(80, 80, 80))
    e.select(dashed)
    line = [(5, 145), (50, 120), (100, 145), (150, 120), (195, 145)]
    e.add(EMR_POLYLINE, bounds(line) + struct.pack('<I', len(line)) + points32(line))
    e.select(STOCK_BLACK_PEN)
    e.select(STOCK_WHITE_BRUSH)
    e.delete(pen)
    e.delete(red)
    e.delete(green)
    e.delete(hatch)
    e.delete(dashed)
    return e.bytes('shapes')


def emf_lines_and_curves():
    e = Emf(160, 120)
    pen = e.pen(0, 3, rgb(200, 0, 100))
    e.select(pen)
    e.add(EMR_SETROP2, struct.pack('<I', 13))
    e.add(EMR_MOVETOEX, struct.pack('<2i', 10, 10))
    e.add(EMR_LINETO, struct.pack('<2i', 150, 10))
    e.add(EMR_LINETO, struct.pack('<2i', 150, 110))
    e.add(EMR_ARCTO, rect(10, 20, 140, 100) + struct.pack('<4i', 140, 60, 10, 60))
    bez = [(10, 110), (40, 40), (80, 160), (120, 60)]
    e.add(EMR_POLYBEZIER, bounds(bez) + struct.pack('<I', len(bez)) + points32(bez))
    bez16 = [(20, 100), (50, 20), (90, 120), (140, 30)]
    e.add(EMR_POLYBEZIER16, bounds(bez16) + struct.pack('<I', len(bez16)) + points16(bez16))
    e.add(EMR_MOVETOEX, struct.pack('<2i', 5, 60))
    to16 = [(30, 30), (60, 90), (90, 60)]
    e.add(EMR_POLYBEZIERTO16, bounds(to16) + struct.pack('<I', len(to16)) + points16(to16))
    line16 = [(0, 0), (159, 119), (0, 119), (159, 0)]
    e.add(EMR_POLYLINE16, bounds(line16) + struct.pack('<I', len(line16)) + points16(line16))
    polys = [[(20, 20), (60, 20), (40, 50)], [(90, 70), (130, 70), (130, 100), (90, 100)]]
    pts = [p for poly in polys for p in poly]
    brush = e.brush(0, rgb(255, 200, 0))
    e.select(brush)
    e.add(EMR_POLYPOLYGON16, bounds(pts) + struct.pack('<2I', len(polys), len(pts))
          + b''.join(struct.pack('<I', len(p)) for p in polys) + points16(pts))
    tri16 = [(100, 10), (140, 50), (60, 50)]
    e.add(EMR_POLYGON16, bounds(tri16) + struct.pack('<I', len(tri16)) + points16(tri16))
    # A geometric pen with a square end and a mitre join.
    h = e.handle()
    # ihPen, no bitmap (four offsets and sizes), then the LogPenEx: style (geometric, square
    # end, mitre join), width, brush style, colour, hatch, no style entries.
    e.add(EMR_EXTCREATEPEN, struct.pack('<5I6I', h, 0, 0, 0, 0, 0x00010000 | 0x00000100 | 0x00002000, 6, 0,
                                         rgb(0, 90, 200), 0, 0))
    e.select(h)
    e.add(EMR_MOVETOEX, struct.pack('<2i', 20, 115))
    e.add(EMR_LINETO, struct.pack('<2i', 140, 115))
    e.delete(h)
    e.delete(pen)
    e.delete(brush)
    return e.bytes('lines and curves')


def emf_paths_clip_transforms():
    e = Emf(180, 140)
    e.add(EMR_SETMAPMODE, struct.pack('<I', 8))
    e.add(EMR_SETWINDOWORGEX, struct.pack('<2i', 0, 0))
    e.add(EMR_SETWINDOWEXTEX, struct.pack('<2i', 360, 280))
    e.add(EMR_SETVIEWPORTORGEX, struct.pack('<2i', 0, 0))
    e.add(EMR_SETVIEWPORTEXTEX, struct.pack('<2i', 180, 140))
    pen = e.pen(0, 2, rgb(0, 0, 0))
    brush = e.brush(0, rgb(100, 150, 250))
    e.select(pen)
    e.select(brush)
    e.add(EMR_SAVEDC)
    e.add(EMR_SETWORLDTRANSFORM, struct.pack('<6f', 0.9, 0.2, -0.2, 0.9, 40.0, 10.0))
    e.add(EMR_BEGINPATH)
    e.add(EMR_MOVETOEX, struct.pack('<2i', 20, 20))
    e.add(EMR_LINETO, struct.pack('<2i', 200, 20))
    e.add(EMR_LINETO, struct.pack('<2i', 120, 160))
    e.add(EMR_CLOSEFIGURE)
    e.add(EMR_ENDPATH)
    e.add(EMR_STROKEANDFILLPATH, rect(0, 0, 360, 280))
    e.add(EMR_RESTOREDC, struct.pack('<i', -1))
    e.add(EMR_SAVEDC)
    e.add(EMR_INTERSECTCLIPRECT, rect(20, 150, 340, 270))
    e.add(EMR_MODIFYWORLDTRANSFORM, struct.pack('<6fI', 1.0, 0.0, 0.0, 1.0, 5.0, 5.0, 2))
    # Only lines and curves inside a path bracket: the converter writes shapes there as
    # elements inside a path's data, which no SVG reader takes.
    e.add(EMR_BEGINPATH)
    e.add(EMR_MOVETOEX, struct.pack('<2i', 10, 220))
    curve = [(60, 120), (300, 120), (350, 220), (300, 320), (60, 320), (10, 220)]
    e.add(EMR_POLYBEZIERTO16, bounds(curve) + struct.pack('<I', len(curve)) + points16(curve))
    e.add(EMR_CLOSEFIGURE)
    e.add(EMR_ENDPATH)
    e.add(EMR_FILLPATH, rect(0, 0, 360, 280))
    e.add(EMR_RESTOREDC, struct.pack('<i', -1))
    e.add(EMR_BEGINPATH)
    box = [(250, 20), (340, 20), (340, 120), (250, 120)]
    e.add(EMR_POLYGON16, bounds(box) + struct.pack('<I', len(box)) + points16(box))
    e.add(EMR_ENDPATH)
    e.add(EMR_SELECTCLIPPATH, struct.pack('<I', 1))
    e.add(EMR_BEGINPATH)
    e.add(EMR_MOVETOEX, struct.pack('<2i', 240, 10))
    e.add(EMR_LINETO, struct.pack('<2i', 350, 130))
    e.add(EMR_ENDPATH)
    e.add(EMR_STROKEPATH, rect(0, 0, 360, 280))
    e.delete(pen)
    e.delete(brush)
    return e.bytes('paths, clipping and transforms')


def emf_text():
    e = Emf(240, 120)
    e.add(EMR_SETBKMODE, struct.pack('<I', 2))
    e.add(EMR_SETBKCOLOR, struct.pack('<I', rgb(255, 255, 200)))
    e.add(EMR_SETTEXTCOLOR, struct.pack('<I', rgb(0, 0, 160)))
    e.add(EMR_SETTEXTALIGN, struct.pack('<I', 0))
    arial = e.font('Arial', -16, 700)
    e.select(arial)
    e.text(10, 10, 'Quorvi report')
    e.add(EMR_SETTEXTALIGN, struct.pack('<I', 24))
    italic = e.font('Times New Roman', -14, 400, italic=1, underline=1)
    e.select(italic)
    e.add(EMR_SETTEXTCOLOR, struct.pack('<I', rgb(160, 0, 0)))
    e.text(10, 60, 'Total 1,234.50', options=4, clip=rect(5, 40, 200, 70))
    song = e.font('SimSun', -12, 400, strikeout=1, charset=134)
    e.select(song)
    e.text(10, 90, '报表 设计器 <&>')
    rotated = e.font('Courier New', -12, 400, escapement=900)
    e.select(rotated)
    e.add(EMR_SETTEXTALIGN, struct.pack('<I', 6))
    e.text(220, 110, 'up', dx=[9, 9])
    e.delete(arial)
    e.delete(italic)
    e.delete(song)
    e.delete(rotated)
    return e.bytes('text')


def emf_glyph_index_text():
    # Text given as glyph indices of its font (what printer drivers write) beside plain text.
    e = Emf(200, 60)
    arial = e.font('Arial', -16)
    e.select(arial)
    e.text(10, 10, 'Plain')
    e.text(10, 35, '\x24\x25\x26\x27', options=0x0010)
    e.delete(arial)
    return e.bytes('glyph index text')


def emf_short_text_record():
    # A text record of 12 bytes (type, size and its bounds' left edge) where EMR_EXTTEXTOUTW needs
    # 76: a reader that takes the structure as given reads the comment after it as the rest of
    # the record, and finds there text of four glyph indices at (10, 35).
    e = Emf(200, 60)
    arial = e.font('Arial', -16)
    e.select(arial)
    e.text(10, 10, 'Plain')
    e.records.append(struct.pack('<2Ii', EMR_EXTTEXTOUTW, 12, 10))
    record = bytearray(84)
    struct.pack_into('<Iff', record, 24, 1, 1.0, 1.0)
    struct.pack_into('<2iIII4iI', record, 36, 10, 35, 4, 76, 0x0010, 0, 0, -1, -1, 84)
    record[76:84] = '\x24\x25\x26\x27'.encode('utf-16-le')
    # The comment's type, size and data size take the record's bytes 12 to 24.
    e.add(EMR_GDICOMMENT, struct.pack('<I', len(record) - 24) + bytes(record[24:]))
    e.delete(arial)
    return e.bytes('short text record')


def emf_bitmap():
    e = Emf(120, 90)
    e.dib(10, 10, 100, 70, 8, 6, lambda x, y: (40 * x % 256, 30 * y % 256, 200))
    pen = e.pen(0, 1, rgb(0, 0, 0))
    e.select(pen)
    e.select(STOCK_NULL_BRUSH)
    e.add(EMR_RECTANGLE, rect(8, 8, 112, 82))
    e.delete(pen)
    return e.bytes('bitmap')


# ---------------------------------------------------------------------------------------------
# WMF ([MS-WMF] 2.3): records of size in 16-bit words, function and parameters.

META_SETBKCOLOR = 0x0201
META_SETBKMODE = 0x0102
META_SETMAPMODE = 0x0103
META_SETROP2 = 0x0104
META_SETPOLYFILLMODE = 0x0106
META_SETTEXTCOLOR = 0x0209
META_SETWINDOWORG = 0x020B
META_SETWINDOWEXT = 0x020C
META_LINETO = 0x0213
META_MOVETO = 0x0214
META_INTERSECTCLIPRECT = 0x0416
META_ARC = 0x0817
META_ELLIPSE = 0x0418
META_PIE = 0x081A
META_RECTANGLE = 0x041B
META_ROUNDRECT = 0x061C
META_SAVEDC = 0x001E
META_TEXTOUT = 0x0521
META_POLYGON = 0x0324
META_POLYLINE = 0x0325
META_RESTOREDC = 0x0127
META_SELECTOBJECT = 0x012D
META_SETTEXTALIGN = 0x012E
META_CHORD = 0x0830
META_EXTTEXTOUT = 0x0A32
META_POLYPOLYGON = 0x0538
META_STRETCHDIB = 0x0F43
META_DELETEOBJECT = 0x01F0
META_CREATEPENINDIRECT = 0x02FA
META_CREATEFONTINDIRECT = 0x02FB
META_CREATEBRUSHINDIRECT = 0x02FC


class Wmf:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.records = []
        self.objects = 0
        self.free = []

    def add(self, function, params=b''):
        if len(params) % 2:
            params += b'\0'
        self.records.append(struct.pack('<IH', 3 + len(params) // 2, function) + params)

    def obj(self):
        # Objects take the lowest free slot of the object table.
        if self.free:
            return self.free.pop(0)
        self.objects += 1
        return self.objects - 1

    def delete(self, index):
        self.add(META_DELETEOBJECT, struct.pack('<H', index))
        self.free.append(index)
        self.free.sort()

    def pen(self, style, width, color):
        self.add(META_CREATEPENINDIRECT, struct.pack('<HhhI', style, width, 0, color))
        return self.obj()

    def brush(self, style, color, hatch=0):
        self.add(META_CREATEBRUSHINDIRECT, struct.pack('<HIH', style, color, hatch))
        return self.obj()

    def font(self, face, height, weight=400, italic=0, underline=0, strikeout=0, escapement=0, charset=0):
        name = face.encode('latin-1')[:31] + b'\0'
        self.add(META_CREATEFONTINDIRECT, struct.pack('<5h8B', height, 0, escapement, escapement, weight, italic,
                                                          underline, strikeout, charset, 0, 0, 0, 0) + name)
        return self.obj()

    def select(self, index):
        self.add(META_SELECTOBJECT, struct.pack('<H', index))

    def textout(self, x, y, text):
        data = text.encode('latin-1')
        padded = data + b'\0' * (len(data) % 2)
        self.add(META_TEXTOUT, struct.pack('<H', len(data)) + padded + struct.pack('<2h', y, x))

    def exttextout(self, x, y, text, options=0, clip=None):
        data = text.encode('latin-1')
        params = struct.pack('<2h2H', y, x, len(data), options)
        if options & 0x0006:
            params += struct.pack('<4h', *(clip or (0, 0, 0, 0)))
        params += data + b'\0' * (len(data) % 2)
        params += b''.join(struct.pack('<h', 8) for _ in data)
        self.add(META_EXTTEXTOUT, params)

    def stretchdib(self, x, y, w, h, pixels_w, pixels_h, pixel):
        bits = dib_bits(pixels_w, pixels_h, pixel)
        params = struct.pack('<IH8h', 0x00CC0020, 0, pixels_h, pixels_w, 0, 0, h, w, y, x)
        self.add(META_STRETCHDIB, params + dib_info(pixels_w, pixels_h, bits) + bits)

    def bytes(self):
        body = b''.join(self.records) + struct.pack('<IH', 3, 0)
        words = 9 + len(body) // 2
        largest = max(len(r) // 2 for r in self.records + [struct.pack('<IH', 3, 0)])
        header = struct.pack('<3HIHIH', 1, 9, 0x0300, words, max(self.objects, 1), largest, 0)
        data = header + body
        # The placeable header: the picture's size in units of 1/96 inch.
        head = struct.pack('<IH4hHI', 0x9AC6CDD7, 0, 0, 0, self.width, self.height, 96, 0)
        checksum = 0
        for (word,) in struct.iter_unpack('<H', head):
            checksum ^= word
        return head + struct.pack('<H', checksum) + data


def wmf_common(w):
    w.add(META_SETMAPMODE, struct.pack('<H', 8))
    w.add(META_SETWINDOWORG, struct.pack('<2h', 0, 0))
    w.add(META_SETWINDOWEXT, struct.pack('<2h', w.height, w.width))


def wmf_shapes():
    w = Wmf(200, 150)
    wmf_common(w)
    w.add(META_SETBKMODE, struct.pack('<H', 1))
    w.add(META_SETPOLYFILLMODE, struct.pack('<H', 2))
    pen = w.pen(0, 2, rgb(0, 0, 128))
    red = w.brush(0, rgb(220, 30, 30))
    w.select(pen)
    w.select(red)
    w.add(META_RECTANGLE, struct.pack('<4h', 60, 90, 10, 10))
    green = w.brush(0, rgb(30, 160, 60))
    w.select(green)
    w.add(META_ELLIPSE, struct.pack('<4h', 70, 190, 10, 100))
    hatch = w.brush(2, rgb(0, 0, 255), 3)
    w.select(hatch)
    w.add(META_ROUNDRECT, struct.pack('<6h', 20, 20, 140, 90, 70, 10))
    w.select(green)
    w.add(META_PIE, struct.pack('<8h', 80, 145, 110, 190, 140, 190, 80, 100))
    w.add(META_CHORD, struct.pack('<8h', 110, 170, 110, 120, 130, 170, 90, 120))
    w.add(META_ARC, struct.pack('<8h', 35, 20, 35, 80, 50, 80, 20, 20))
    poly = [(95, 75), (105, 95), (85, 95)]
    w.select(red)
    w.add(META_POLYGON, struct.pack('<h', len(poly)) + points16(poly))
    line = [(5, 145), (50, 120), (100, 145), (150, 120), (195, 145)]
    dashed = w.pen(1, 1, rgb(80, 80, 80))
    w.select(dashed)
    w.add(META_POLYLINE, struct.pack('<h', len(line)) + points16(line))
    polys = [[(20, 100), (60, 100), (40, 130)], [(150, 20), (190, 20), (190, 50), (150, 50)]]
    w.add(META_POLYPOLYGON, struct.pack('<h', len(polys)) + b''.join(struct.pack('<h', len(p)) for p in polys)
          + points16([p for poly in polys for p in poly]))
    w.add(META_MOVETO, struct.pack('<2h', 5, 5))
    w.add(META_LINETO, struct.pack('<2h', 145, 195))
    for index in (pen, red, green, hatch, dashed):
        w.delete(index)
    return w.bytes()


def wmf_text_clip_states():
    w = Wmf(240, 120)
    wmf_common(w)
    w.add(META_SETBKMODE, struct.pack('<H', 2))
    w.add(META_SETBKCOLOR, struct.pack('<I', rgb(255, 255, 200)))
    w.add(META_SETTEXTCOLOR, struct.pack('<I', rgb(0, 0, 160)))
    w.add(META_SETTEXTALIGN, struct.pack('<H', 0))
    arial = w.font('Arial', -16, 700)
    w.select(arial)
    w.textout(10, 10, 'Quorvi report')
    w.add(META_SAVEDC)
    w.add(META_INTERSECTCLIPRECT, struct.pack('<4h', 70, 200, 40, 5))
    times = w.font('Times New Roman', -14, 400, italic=1, underline=1)
    w.select(times)
    w.add(META_SETTEXTALIGN, struct.pack('<H', 24))
    w.exttextout(10, 60, 'Total 1,234.50', options=4, clip=(40, 5, 70, 200))
    w.add(META_RESTOREDC, struct.pack('<h', -1))
    courier = w.font('Courier New', -12, 400, escapement=900, strikeout=1)
    w.select(courier)
    w.add(META_SETROP2, struct.pack('<H', 13))
    w.exttextout(220, 110, 'up')
    for index in (arial, times, courier):
        w.delete(index)
    return w.bytes()


def wmf_bitmap():
    # The converter reads the bitmap but draws bitmaps only into files of their own, which it is
    # never given: the frame around it is what shows.
    w = Wmf(120, 90)
    wmf_common(w)
    w.stretchdib(10, 10, 100, 70, 8, 6, lambda x, y: (40 * x % 256, 30 * y % 256, 200))
    pen = w.pen(0, 2, rgb(0, 0, 0))
    brush = w.brush(1, 0)
    w.select(pen)
    w.select(brush)
    w.add(META_RECTANGLE, struct.pack('<4h', 82, 112, 8, 8))
    w.delete(pen)
    w.delete(brush)
    return w.bytes()


def wmf_run_length_bitmap_of_billions_of_colours():
    # A bitmap of 8 x 6 pixels in run lengths of 8 bits whose header counts 0x6AAAAAAA colours:
    # a reader that trusts the count allocates a colour table of over 5 GB before the first row,
    # for a record of a few hundred bytes.
    w = Wmf(120, 90)
    wmf_common(w)
    runs = bytes([8, 1] * 6) + bytes([0, 1])
    info = struct.pack('<IiiHHIIiiII', 40, 8, 6, 1, 8, 1, len(runs), 2835, 2835, 0x6AAAAAAA, 0)
    palette = b''.join(struct.pack('<4B', 16 * i, 200, 255 - 16 * i, 0) for i in range(16))
    params = struct.pack('<IH8h', 0x00CC0020, 0, 6, 8, 0, 0, 70, 100, 10, 10)
    w.add(META_STRETCHDIB, params + info + palette + runs)
    pen = w.pen(0, 2, rgb(0, 0, 0))
    w.select(pen)
    w.add(META_RECTANGLE, struct.pack('<4h', 82, 112, 8, 8))
    w.delete(pen)
    return w.bytes()


SEEDS = {
    'emf-shapes.emf': emf_shapes,
    'emf-lines-curves.emf': emf_lines_and_curves,
    'emf-paths-clip-transforms.emf': emf_paths_clip_transforms,
    'emf-text.emf': emf_text,
    'emf-glyph-index-text.emf': emf_glyph_index_text,
    'emf-bitmap.emf': emf_bitmap,
    'wmf-shapes.wmf': wmf_shapes,
    'wmf-text-clip-states.wmf': wmf_text_clip_states,
    'wmf-bitmap.wmf': wmf_bitmap,
    # Found by fuzzing, made again from the formats' descriptions.
    'regress/fontconfig-torn-down-by-short-text-record.emf': emf_short_text_record,
    'regress/run-length-bitmap-of-billions-of-colours.wmf': wmf_run_length_bitmap_of_billions_of_colours,
}


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else 'tests/data/metafile')
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in SEEDS.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(make())
        print(name, len(make()))


if __name__ == '__main__':
    main()
