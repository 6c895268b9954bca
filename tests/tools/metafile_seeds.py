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
EMR_BITBLT = 76
EMR_STRETCHBLT = 77
EMR_SETDIBITSTODEVICE = 80
EMR_CREATEDIBPATTERNBRUSHPT = 94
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
META_EXCLUDECLIPRECT = 0x0415
META_SELECTCLIPREGION = 0x012C
META_CREATEREGION = 0x06FF
META_FILLREGION = 0x0228
META_PATBLT = 0x061D
META_DIBSTRETCHBLT = 0x0B41
META_DIBBITBLT = 0x0940
META_SETDIBTODEV = 0x0D33
META_DIBCREATEPATTERNBRUSH = 0x0142
META_SETPIXEL = 0x041F

PS_STYLES = range(7)  # solid, dash, dot, dash-dot, dash-dot-dot, null, inside frame
HS_HATCHES = range(6)  # horizontal, vertical, forward and backward diagonal, cross, diagonal cross


def dib_of_depth(width, height, depth, colour, top_down=False):
    """A device-independent bitmap (BITMAPINFOHEADER, colour table, rows padded to four bytes)
    of 1, 4, 8, 24 or 32 bits a pixel; colour(x, y) gives a palette index below 8 bits, else an
    (r, g, b) triple. Rows run from the bottom up unless top_down."""
    palette = b''
    if depth <= 8:
        entries = 1 << depth
        for i in range(entries):
            # Distinct colours for every index: a ramp over red and blue, green by parity.
            r = (i * 255 // max(1, entries - 1)) if depth > 1 else (255 if i else 0)
            b = 255 - r if depth > 1 else (0 if i else 128)
            g = 200 if i % 2 else 60
            palette += struct.pack('<4B', b, g, r, 0)
    rows = []
    order = range(height) if top_down else reversed(range(height))
    for y in order:
        row = bytearray()
        if depth == 1 or depth == 4:
            per = 8 // depth
            for x0 in range(0, width, per):
                byte = 0
                for k in range(per):
                    v = colour(x0 + k, y) if x0 + k < width else 0
                    byte |= (v & ((1 << depth) - 1)) << (8 - depth * (k + 1))
                row.append(byte)
        elif depth == 8:
            row.extend(colour(x, y) for x in range(width))
        else:
            for x in range(width):
                r, g, b = colour(x, y)
                row.extend((b, g, r) if depth == 24 else (b, g, r, 0))
        row.extend(b'\0' * ((4 - len(row) % 4) % 4))
        rows.append(bytes(row))
    bits = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, width, -height if top_down else height, 1, depth, 0, len(bits), 2835, 2835,
                       0, 0)
    return info + palette + bits


class Wmf:
    def __init__(self, width, height, placeable=True):
        self.width = width
        self.height = height
        self.placeable = placeable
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
        if not self.placeable:
            return data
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
    # A white ground over the whole frame: readers that size the picture by what it draws
    # (libwmf) then see the same frame as the header gives.
    pen = w.pen(5, 0, 0)
    ground = w.brush(0, rgb(255, 255, 255))
    w.select(pen)
    w.select(ground)
    w.add(META_RECTANGLE, struct.pack('<4h', w.height, w.width, 0, 0))
    w.delete(pen)
    w.delete(ground)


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
    # A bitmap stretched into part of the picture, inside a frame drawn around it.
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



# ---------------------------------------------------------------------------------------------
# The pictures the metafile player is compared with a reference rendering on
# (tests/tools/metafile_references.sh): every pen and brush style, hatches over opaque and
# transparent backgrounds, arcs, pies and chords all round the ellipse, clipping by rectangles,
# regions, bitmaps of every depth in each bitmap record, text. Each draws inside its frame and
# covers it with a white ground: libwmf sizes a picture by what it draws.


def wmf_pens():
    w = Wmf(240, 160)
    wmf_common(w)
    # Every style over a transparent background, then an opaque white one (the platform puts
    # the background colour in the gaps of dashes; ImageMagick does not, so it is white here).
    # Dashes and dots are the platform's for pens of one pixel: a wider pen of those styles draws
    # solid (ImageMagick dashes it), so only the solid, null and inside-frame pens are wide.
    w.add(META_SETBKCOLOR, struct.pack('<I', rgb(255, 255, 255)))
    y = 8
    for opaque in (1, 2):
        w.add(META_SETBKMODE, struct.pack('<H', opaque))
        for i, style in enumerate(PS_STYLES):
            for width in (1, 4):
                if width > 1 and 1 <= style <= 4:
                    continue
                pen = w.pen(style, width, rgb(30 * i, 20, 200 - 25 * i))
                w.select(pen)
                w.add(META_MOVETO, struct.pack('<2h', y, 10))
                w.add(META_LINETO, struct.pack('<2h', y, 130))
                w.delete(pen)
                y += 8
    # Caps and joins of a wide pen: round ones, and flat caps with bevelled joins.
    null = w.brush(1, 0)
    w.select(null)
    for i, style in enumerate((0, 0x0200 | 0x1000)):
        pen = w.pen(style, 7, rgb(0, 120, 90 + 60 * i))
        w.select(pen)
        poly = [(145 + 45 * i, 90), (160 + 45 * i, 20), (175 + 45 * i, 90)]
        w.add(META_POLYLINE, struct.pack('<h', len(poly)) + points16(poly))
        w.delete(pen)
    w.delete(null)
    return w.bytes()


def wmf_brushes():
    w = Wmf(240, 160)
    wmf_common(w)
    w.add(META_SETBKCOLOR, struct.pack('<I', rgb(255, 255, 160)))
    pen = w.pen(0, 1, rgb(0, 0, 0))
    w.select(pen)
    for row, opaque in enumerate((1, 2)):
        w.add(META_SETBKMODE, struct.pack('<H', opaque))
        for i, hatch in enumerate(HS_HATCHES):
            brush = w.brush(2, rgb(40 * i, 0, 220 - 30 * i), hatch)
            w.select(brush)
            left = 8 + i * 38
            top = 8 + row * 50
            w.add(META_RECTANGLE, struct.pack('<4h', top + 42, left + 34, top, left))
            w.delete(brush)
    solid = w.brush(0, rgb(0, 160, 120))
    w.select(solid)
    w.add(META_ELLIPSE, struct.pack('<4h', 152, 70, 112, 8))
    null = w.brush(1, 0)
    w.select(null)
    w.add(META_ELLIPSE, struct.pack('<4h', 152, 140, 112, 78))
    # A pattern brush of an 8 x 8 bitmap and a fill of the patterned rectangle by PATBLT.
    pattern = dib_of_depth(8, 8, 24, lambda x, y: (255, 0, 0) if (x + y) % 4 < 2 else (255, 255, 255))
    w.add(META_DIBCREATEPATTERNBRUSH, struct.pack('<2H', 5, 0) + pattern)
    brush = w.obj()
    w.select(brush)
    w.add(META_ROUNDRECT, struct.pack('<6h', 16, 16, 152, 190, 112, 148))
    w.add(META_PATBLT, struct.pack('<I4h', 0x00F00021, 40, 36, 112, 196))
    for index in (pen, solid, null, brush):
        w.delete(index)
    return w.bytes()


def wmf_arcs():
    w = Wmf(240, 160)
    wmf_common(w)
    w.add(META_SETBKMODE, struct.pack('<H', 1))
    pen = w.pen(0, 2, rgb(0, 0, 0))
    w.select(pen)
    fill = w.brush(0, rgb(250, 140, 40))
    w.select(fill)
    # Radial points all round, on the edges of each shape's rectangle (ellipses, not circles):
    # a quarter, three quarters, a half from the top, and the part below two points.
    for i, (sx, sy, ex, ey) in enumerate(((25, 0, 0, -20), (0, 20, 25, 0), (0, -20, 0, 20), (-25, 10, 25, 10))):
        left = 6 + i * 58
        for row, function in enumerate((META_ARC, META_PIE, META_CHORD)):
            top = 6 + row * 50
            cx, cy = left + 25, top + 20
            w.add(function, struct.pack('<8h', cy + ey, cx + ex, cy + sy, cx + sx, top + 40, left + 50, top, left))
    w.delete(pen)
    w.delete(fill)
    return w.bytes()


def wmf_clip():
    w = Wmf(200, 150)
    wmf_common(w)
    pen = w.pen(0, 3, rgb(0, 0, 120))
    red = w.brush(0, rgb(220, 30, 30))
    blue = w.brush(0, rgb(40, 90, 230))
    w.select(pen)
    w.select(red)
    w.add(META_SAVEDC)
    w.add(META_INTERSECTCLIPRECT, struct.pack('<4h', 60, 90, 14, 14))
    w.add(META_EXCLUDECLIPRECT, struct.pack('<4h', 45, 60, 30, 40))
    w.add(META_ELLIPSE, struct.pack('<4h', 68, 106, 6, 6))
    w.add(META_RESTOREDC, struct.pack('<h', -1))
    # A region of two rectangles (two scans), filled.
    scans = [(80, 110, [(20, 70), (90, 120)]), (110, 140, [(40, 160)])]
    body = b''
    for top, bottom, spans in scans:
        body += struct.pack('<3h', 2 * len(spans), top, bottom)
        body += b''.join(struct.pack('<2h', l, r) for l, r in spans)
        body += struct.pack('<h', 2 * len(spans))
    head = struct.pack('<hhihhh4h', 0, 6, 0, 22 + len(body), len(scans), 4, 20, 80, 160, 140)
    w.add(META_CREATEREGION, head + body)
    region = w.obj()
    w.select(blue)
    w.add(META_RECTANGLE, struct.pack('<4h', 145, 190, 74, 4))
    w.select(red)
    w.add(META_FILLREGION, struct.pack('<2H', region, red))
    for index in (pen, red, blue, region):
        w.delete(index)
    return w.bytes()


def wmf_bitmap_picture(depth, function=META_STRETCHDIB, top_down=False, placeable=True):
    # A bitmap of 48 x 32 pixels over the whole frame at its own size, so that a reader's
    # smoothing of stretched pixels does not count.
    width, height = 48, 32
    w = Wmf(width, height, placeable)
    wmf_common(w)
    if depth <= 8:
        pixel = lambda x, y: (x // 3 + y // 4) % (1 << depth)
    else:
        pixel = lambda x, y: (x * 5 % 256, 255 - y * 7 % 256, (x + y) * 4 % 256)
    bits = dib_of_depth(width, height, depth, pixel, top_down)
    if function == META_STRETCHDIB:
        w.add(function, struct.pack('<IH8h', 0x00CC0020, 0, height, width, 0, 0, height, width, 0, 0) + bits)
    elif function == META_DIBSTRETCHBLT:
        w.add(function, struct.pack('<I8h', 0x00CC0020, height, width, 0, 0, height, width, 0, 0) + bits)
    elif function == META_DIBBITBLT:
        w.add(function, struct.pack('<I6h', 0x00CC0020, 0, 0, height, width, 0, 0) + bits)
    else:
        w.add(function, struct.pack('<3H6h', 0, height, 0, 0, 0, height, width, 0, 0) + bits)
    return w.bytes()


def wmf_past_the_frame():
    # Shapes reaching out of the frame on every side: what lies outside is not drawn.
    w = Wmf(100, 80)
    wmf_common(w)
    pen = w.pen(0, 4, rgb(0, 0, 120))
    red = w.brush(0, rgb(220, 30, 30))
    w.select(pen)
    w.select(red)
    w.add(META_ELLIPSE, struct.pack('<4h', 120, 140, -40, -40))
    w.add(META_PIE, struct.pack('<8h', -60, 50, 40, 200, 40, 200, -60, -100))
    w.delete(pen)
    w.delete(red)
    return w.bytes()


def wmf_text():
    w = Wmf(240, 120)
    wmf_common(w)
    w.add(META_SETBKMODE, struct.pack('<H', 1))
    w.add(META_SETTEXTCOLOR, struct.pack('<I', rgb(0, 0, 160)))
    sans = w.font('Arial', -22, 700)
    w.select(sans)
    w.textout(10, 10, 'Quorvi 123')
    w.add(META_SETBKMODE, struct.pack('<H', 2))
    w.add(META_SETBKCOLOR, struct.pack('<I', rgb(255, 240, 150)))
    w.add(META_SETTEXTCOLOR, struct.pack('<I', rgb(160, 0, 0)))
    serif = w.font('Times New Roman', -24, 400)
    w.select(serif)
    w.add(META_SETTEXTALIGN, struct.pack('<H', 24))
    w.textout(10, 80, 'Total 45')
    w.add(META_SETBKMODE, struct.pack('<H', 1))
    w.add(META_SETTEXTALIGN, struct.pack('<H', 2))
    w.textout(230, 100, 'right')
    w.delete(sans)
    w.delete(serif)
    return w.bytes()


def wmf_plain_shapes():
    # The shapes without the placeable header: the window the records set is the picture.
    w = Wmf(200, 150, placeable=False)
    wmf_common(w)
    pen = w.pen(0, 2, rgb(0, 0, 128))
    brush = w.brush(0, rgb(30, 160, 60))
    hatch = w.brush(2, rgb(200, 0, 0), 5)
    w.select(pen)
    w.select(brush)
    w.add(META_ELLIPSE, struct.pack('<4h', 140, 190, 10, 100))
    w.select(hatch)
    w.add(META_RECTANGLE, struct.pack('<4h', 120, 90, 20, 10))
    for index in (pen, brush, hatch):
        w.delete(index)
    return w.bytes()


def emf_bitmaps():
    # EMR_STRETCHDIBITS of every depth, each bitmap at its own size (20 x 16 pixels).
    e = Emf(120, 24)
    for i, depth in enumerate((1, 4, 8, 24, 32)):
        pixel = (lambda x, y, d=depth: (x // 3 + y // 4) % (1 << d)) if depth <= 8 else (
            lambda x, y: (x * 5 % 256, 255 - y * 4 % 256, (x + y) * 2 % 256))
        dib = dib_of_depth(20, 16, depth, pixel)
        header = dib[:40 + (4 << depth if depth <= 8 else 0)]
        bits = dib[len(header):]
        x, y, w, h = 2 + i * 23, 4, 20, 16
        params = rect(x, y, x + w, y + h) + struct.pack('<6i', x, y, 0, 0, w, h)
        params += struct.pack('<6I2i', 80, len(header), 80 + len(header), len(bits), 0, 0x00CC0020, w, h)
        e.add(EMR_STRETCHDIBITS, params + header + bits)
    return e.bytes()


def emf_bitmap_records():
    # Every other record that carries a bitmap, each with a small one: the blits (with a world
    # transform of the source), the bits set onto the device, a pattern brush of a DIB.
    e = Emf(120, 60)
    def split(depth, top_down=False):
        dib = dib_of_depth(8, 6, depth, (lambda x, y: (x + y) % (1 << depth)) if depth <= 8 else (
            lambda x, y: (30 * x, 40 * y, 90)), top_down)
        header = dib[:40 + (4 << depth if depth <= 8 else 0)]
        return header, dib[len(header):]
    identity = struct.pack('<6f', 1, 0, 0, 1, 0, 0)
    header, bits = split(8)
    fixed = 100
    params = rect(2, 2, 26, 20) + struct.pack('<4iI2i', 2, 2, 8, 6, 0x00CC0020, 0, 0) + identity
    params += struct.pack('<6I', 0, 0, fixed, len(header), fixed + len(header), len(bits))
    e.add(EMR_BITBLT, params + header + bits)
    header, bits = split(4)
    fixed = 108
    params = rect(30, 2, 54, 20) + struct.pack('<4iI2i', 30, 2, 24, 18, 0x00CC0020, 0, 0) + identity
    params += struct.pack('<6I2i', 0, 0, fixed, len(header), fixed + len(header), len(bits), 8, 6)
    e.add(EMR_STRETCHBLT, params + header + bits)
    header, bits = split(24, top_down=True)
    fixed = 76
    params = rect(60, 2, 68, 8) + struct.pack('<6i', 60, 2, 0, 0, 8, 6)
    params += struct.pack('<4I3I', fixed, len(header), fixed + len(header), len(bits), 0, 0, 6)
    e.add(EMR_SETDIBITSTODEVICE, params + header + bits)
    header, bits = split(1)
    h = e.handle()
    fixed = 32
    e.add(EMR_CREATEDIBPATTERNBRUSHPT, struct.pack('<6I', h, 0, fixed, len(header), fixed + len(header), len(bits))
          + header + bits)
    e.select(h)
    e.add(EMR_RECTANGLE, rect(4, 28, 110, 56))
    e.delete(h)
    return e.bytes()


def emf_bitmap_of_billions_of_colours():
    # A bitmap of 8 bits a pixel whose header counts 0xFFFFFFFF colours in a record of a few
    # hundred bytes: the converter read a colour table of what lay after the record.
    e = Emf(120, 90)
    bits = bytes(8 * 6)
    info = struct.pack('<IiiHHIIiiII', 40, 8, 6, 1, 8, 0, len(bits), 2835, 2835, 0xFFFFFFFF, 0)
    palette = b''.join(struct.pack('<4B', 16 * i, 200, 255 - 16 * i, 0) for i in range(16))
    header = info + palette
    params = rect(10, 10, 110, 80) + struct.pack('<6i', 10, 10, 0, 0, 8, 6)
    params += struct.pack('<6I2i', 80, len(header), 80 + len(header), len(bits), 0, 0x00CC0020, 100, 70)
    e.add(EMR_STRETCHDIBITS, params + header + bits)
    return e.bytes()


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
    'wmf-pens.wmf': wmf_pens,
    'wmf-brushes.wmf': wmf_brushes,
    'wmf-arcs.wmf': wmf_arcs,
    'wmf-clip.wmf': wmf_clip,
    'wmf-bitmap-1.wmf': lambda: wmf_bitmap_picture(1),
    'wmf-bitmap-4.wmf': lambda: wmf_bitmap_picture(4),
    'wmf-bitmap-8.wmf': lambda: wmf_bitmap_picture(8, top_down=True),
    'wmf-bitmap-24.wmf': lambda: wmf_bitmap_picture(24),
    'wmf-bitmap-32.wmf': lambda: wmf_bitmap_picture(32),
    'wmf-bitmap-stretchblt.wmf': lambda: wmf_bitmap_picture(8, META_DIBSTRETCHBLT),
    'wmf-bitmap-bitblt.wmf': lambda: wmf_bitmap_picture(4, META_DIBBITBLT),
    'wmf-bitmap-todevice.wmf': lambda: wmf_bitmap_picture(24, META_SETDIBTODEV),
    'wmf-bitmap-plain.wmf': lambda: wmf_bitmap_picture(24, placeable=False),
    'wmf-past-the-frame.wmf': wmf_past_the_frame,
    'wmf-text.wmf': wmf_text,
    'wmf-plain-shapes.wmf': wmf_plain_shapes,
    'emf-bitmaps.emf': emf_bitmaps,
    'emf-bitmap-records.emf': emf_bitmap_records,
    'regress/emf-bitmap-of-billions-of-colours.emf': emf_bitmap_of_billions_of_colours,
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
