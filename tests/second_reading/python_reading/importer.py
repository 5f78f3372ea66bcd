"""Import: CSS text bytes -> (status, result block bytes)."""
import math
import struct

from . import codepage, reader
from .model import (find_keyword_id, font_size_step, to_lower, element_name,
                    FONT_SIZE_WORDS, INLINE_ELEMENTS, CELL_ELEMENTS, KW, PROP)
from .colors import parse_color_text

INT_MIN = -2 ** 31
ABSOLUTE_UNITS = (1, 2, 4, 5, 6, 7, 10)
_UNIT_CODES = {b"pt": 1, b"px": 2, b"cm": 4, b"mm": 5, b"pc": 6, b"in": 7,
               b"em": 3, b"%": 8, b"rem": 10}
# 1rem is the initial font size: 16 px, 12 pt.
INITIAL_FONT_TWIPS = 240
_DIGIT_OR_POINT = frozenset(b"0123456789.")


class ImportFailure(Exception):
    def __init__(self, status):
        Exception.__init__(self, status)
        self.status = status


def trunc32(x):
    """Truncation toward zero into 32 bits; out of range (or NaN) gives INT_MIN."""
    if x != x or x in (math.inf, -math.inf):
        return INT_MIN
    v = int(x)
    if v < INT_MIN or v > 2 ** 31 - 1:
        return INT_MIN
    return v


def parse_value(value):
    """Returns (number, unit code, text)."""
    s = -1
    for i, c in enumerate(value):
        if c in _DIGIT_OR_POINT:
            s = i
            break
    if s < 0:
        if to_lower(value) in FONT_SIZE_WORDS:
            return 0.0, 9, value
        return 0.0, 0, b""
    start = s - 1 if s > 0 and value[s - 1] == 0x2D else s
    end = s + 1
    while end < len(value) and value[end] in _DIGIT_OR_POINT:
        end += 1
    number_text = value[start:end]
    first = number_text.find(b".")
    if first != -1:
        second = number_text.find(b".", first + 1)
        if second != -1:
            number_text = number_text[:second]
    try:
        number = float(number_text.decode())
    except ValueError:
        number = 0.0
    unit_text = value[end:]
    if not unit_text and number == 0.0 and any(48 <= c <= 57 for c in number_text):
        return number, 1, b""  # a bare zero is a length
    unit = _UNIT_CODES.get(to_lower(unit_text), 0)
    return number, unit, b""


def to_twips(n, u):
    if u == 1:
        r = n * 20
    elif u == 2:
        r = n * 1440 / 96
    elif u == 4:
        r = n * 144000 / 254
    elif u == 5:
        r = n * 14400 / 254
    elif u == 6:
        r = n * 240
    elif u == 7:
        r = n * 365760 / 254
    elif u == 10:
        r = n * INITIAL_FONT_TWIPS
    elif u == 9:
        r = math.pow(1.2, n) * -220
    else:
        return 0
    return trunc32(r)


def read_int(text):
    """A decimal integer with leading white space and a sign; saturates."""
    i = 0
    n = len(text)
    while i < n and text[i] in b" \t\n\v\f\r":
        i += 1
    neg = False
    if i < n and text[i] in b"+-":
        neg = text[i] == 0x2D
        i += 1
    v = 0
    while i < n and 48 <= text[i] <= 57:
        v = v * 10 + text[i] - 48
        i += 1
    v = -v if neg else v
    return max(INT_MIN, min(2 ** 31 - 1, v))


# Offsets into the fixed part.
F_RECORD_SIZE, F_STYLE_TYPE, F_FONT_HEIGHT, F_FONT_WEIGHT = 0, 4, 10, 18
F_ITALIC, F_UNDERLINE, F_STRIKE, F_FACE, F_FACE_W = 20, 21, 22, 28, 76
F_TEXT_COLOR, F_BACK_COLOR, F_PARA_FORMAT = 142, 146, 150
F_LEFT, F_RIGHT, F_FIRST, F_BEFORE, F_AFTER, F_LINE = 152, 154, 156, 158, 160, 162
F_FRAME_FLAGS, F_FRAME_WIDTH = 164, 166
F_LIST_TYPE, F_LIST_LEVEL, F_BULLET = 212, 214, 225
F_NAME_LENGTH, F_CHAR_VALID, F_PARA_VALID = 246, 248, 252

_TRIGGERS = tuple(PROP[n] for n in (
    "border-top-color", "border-right-color", "border-bottom-color",
    "border-left-color", "border-top-style", "border-right-style",
    "border-bottom-style", "border-left-style", "border-top-width",
    "border-right-width", "border-bottom-width", "border-left-width",
    "padding-top", "padding-right", "padding-bottom", "padding-left",
    "vertical-align"))

# display keyword -> (styleType, code, table style, goes on)
_DISPLAY = {
    0: (1, 0, False, True),
    KW["inline"]: (2, 6, False, True),
    KW["block"]: (1, 7, False, True),
    KW["list-item"]: (1, 23, False, True),
    KW["table"]: (1, 11, True, True),
    KW["inline-table"]: (1, 12, True, True),
    KW["table-row"]: (1, 16, True, True),
    KW["table-cell"]: (1, 19, True, True),
    KW["none"]: (0, 21, False, False),
    KW["hidden"]: (0, 22, False, False),
    KW["run-in"]: (0, 8, False, False),
    KW["compact"]: (0, 9, False, False),
    KW["marker"]: (0, 10, False, False),
    KW["table-row-group"]: (0, 13, False, False),
    KW["table-header-group"]: (0, 14, False, False),
    KW["table-footer-group"]: (0, 15, False, False),
    KW["table-column-group"]: (0, 17, False, False),
    KW["table-column"]: (0, 18, False, False),
    KW["table-caption"]: (0, 20, False, False),
}

GENERIC_FAMILIES = {b"serif": b"Times New Roman", b"sans-serif": b"Arial",
                    b"cursive": b"Comic Sans MS", b"fantasy": b"Impact",
                    b"monospace": b"Courier New",
                    # the platform's interface face, which a browser picks
                    # for these
                    b"system-ui": b"Segoe UI", b"-apple-system": b"Segoe UI",
                    b"BlinkMacSystemFont": b"Segoe UI",
                    b"ui-sans-serif": b"Arial", b"ui-rounded": b"Arial",
                    b"ui-serif": b"Times New Roman", b"ui-monospace": b"Courier New"}

# Sides in the order left, top, right, bottom.
_BORDER_WIDTH_IDS = (19, 16, 17, 18)
_BORDER_STYLE_IDS = (15, 12, 13, 14)
_MARGIN_IDS = (50, 47, 48, 49)
_PADDING_IDS = (64, 61, 62, 63)
_SINGLE_STYLES = frozenset(KW[n] for n in (
    "dotted", "dashed", "solid", "groove", "ridge", "inset", "outset", "thin",
    "medium", "thick"))


def _ext20(kind, a):
    return struct.pack("<5i", 20, kind, a, 0, 0)


def _ext24(kind, a, value):
    return struct.pack("<6i", 24, kind, a, 3, 0, value)


class RecordBuilder:
    """One StyleRecord: the fixed part, the name and the extensions."""

    def __init__(self, sheet, name):
        self.sheet = sheet
        self.name = name
        units = codepage.bytes_to_units(name) + [0]
        self.name_bytes = codepage.units_to_le(units)
        self.fixed = bytearray(274)
        self.ext = bytearray()
        self.put16(F_NAME_LENGTH, len(self.name_bytes))
        self.put32(F_TEXT_COLOR, 0x40000000)
        self.put32(F_BACK_COLOR, 0x50000000)
        self.table = False
        self.props = {}

    # field access
    def put16(self, off, v):
        struct.pack_into("<H", self.fixed, off, v & 0xFFFF)

    def put32(self, off, v):
        struct.pack_into("<I", self.fixed, off, v & 0xFFFFFFFF)

    def get16(self, off):
        return struct.unpack_from("<H", self.fixed, off)[0]

    def get32(self, off):
        return struct.unpack_from("<I", self.fixed, off)[0]

    def para(self, bits):
        self.put32(F_PARA_VALID, self.get32(F_PARA_VALID) | bits)

    def char(self, bits):
        self.put32(F_CHAR_VALID, self.get32(F_CHAR_VALID) | bits)

    def text(self, pid):
        return self.props.get(pid, b"")

    def keyword(self, pid):
        return find_keyword_id(self.text(pid))

    def decls(self):
        return self.sheet.collect(self.name)

    def to_bytes(self):
        size = 274 + len(self.name_bytes) + len(self.ext)
        self.put32(F_RECORD_SIZE, size)
        return bytes(self.fixed) + self.name_bytes + bytes(self.ext)

    # conversion
    def convert(self):
        if not self.classify():
            return
        if self.table:
            self.table_cell()
            self.margins()
            self.width()
            self.height()
            self.position()
            self.offsets()
            self.float_()
        self.paragraph_format()
        self.float_()
        self.white_space()
        self.list_attributes()
        self.character_attributes()
        self.page_breaks()
        if self.get16(F_LIST_LEVEL) == 0:
            self.put16(F_LIST_LEVEL, 1)
            self.para(0x1000)

    def classify(self):
        self.table = False
        self.props = self.sheet.resolve(self.name)
        if not self.props:
            return False
        k = self.keyword(PROP["display"])
        if k == 0:
            shown = self.text(PROP["display"])
            if shown in reader.DISPLAY_AS_INLINE:
                k = KW["inline"]
            elif shown in reader.DISPLAY_AS_BLOCK:
                k = KW["block"]
        element = element_name(self.name)
        if k == 0 and element in INLINE_ELEMENTS:
            k = KW["inline"]
        if k in _DISPLAY:
            style_type, code, table, goes_on = _DISPLAY[k]
        else:
            style_type, code, table, goes_on = 0, 0, False, False
        if k == 0 and element in CELL_ELEMENTS and any(self.text(p) for p in _TRIGGERS):
            code, table = 19, True
        self.table = table
        if style_type:
            self.put16(F_STYLE_TYPE, style_type)
        if code:
            self.ext += struct.pack("<5i", 52 if table else 20, 1, code, 0, 0)
        return goes_on

    def border_sides(self):
        width = [-1, -1, -1, -1]
        style = [2, 2, 2, 2]
        for pid, text in self.decls():
            if pid in _BORDER_WIDTH_IDS:
                side = _BORDER_WIDTH_IDS.index(pid)
                n, u, _ = parse_value(text)
                if u != 0:
                    width[side] = to_twips(n, u)
                else:
                    width[side] = 2 if text == b"thick" else 1
            elif pid in _BORDER_STYLE_IDS:
                side = _BORDER_STYLE_IDS.index(pid)
                k = find_keyword_id(text)
                style[side] = 7 if k == KW["double"] else (6 if k in _SINGLE_STYLES else 2)
        found = False
        frame_width = 0
        kind = None
        bits = 0
        side_bits = (0x1, 0x4, 0x2, 0x8)
        for side in range(4):
            w = width[side]
            if w > 0 and style[side] != 2:
                if kind is None:
                    frame_width = w
                    kind = style[side]
                else:
                    frame_width = min(frame_width, w)
                    if style[side] != kind:
                        kind = 6
                bits |= side_bits[side]
                found = True
            elif w > 0:
                width[side] = 0
                found = True
            elif w == 0:
                found = True
        if found:
            bits |= 0x40 if kind == 7 else 0x20
        return width, frame_width, bits, found

    def padding_sides(self):
        nums = [-1, -1, -1, -1]
        for pid, text in self.decls():
            if pid in _PADDING_IDS and text:
                n, u, _ = parse_value(text)
                nums[_PADDING_IDS.index(pid)] = to_twips(n, u) if u in ABSOLUTE_UNITS else -1
        return nums

    def table_cell(self):
        cell = bytearray(32)
        struct.pack_into("<h", cell, 8, 30)
        struct.pack_into("<h", cell, 12, 30)
        flags = 0
        width, _, _, found = self.border_sides()
        if found:
            for side, (off, bit) in enumerate(((0, 0x1), (2, 0x2), (4, 0x4), (6, 0x8))):
                if width[side] > 0:
                    struct.pack_into("<H", cell, off, width[side] & 0xFFFF)
                    flags |= bit
        colour = parse_color_text(self.text(PROP["background-color"]))
        if colour != -1:
            struct.pack_into("<I", cell, 16, colour)
        else:
            struct.pack_into("<I", cell, 16, 0x50000000)
            flags |= 0x100
        flags |= 0x200
        k = self.keyword(PROP["vertical-align"])
        cell[20] = 1 if k == KW["middle"] else (2 if k == KW["bottom"] else 0)
        for side, (off, bit) in enumerate(((8, 0x10), (10, 0x20), (12, 0x40), (14, 0x80))):
            v = self.padding_sides()[side]
            if v >= 0:
                struct.pack_into("<H", cell, off, v & 0xFFFF)
                flags |= bit
        struct.pack_into("<I", cell, 28, flags)
        self.ext += cell

    def margins(self):
        decls = self.decls()
        if not decls:
            return
        nums = [-1.0] * 4
        units = [0] * 4
        for pid, text in decls:
            if pid in _MARGIN_IDS:
                side = _MARGIN_IDS.index(pid)
                nums[side], units[side], _ = parse_value(text)
        uniform = all(x == nums[0] for x in nums) and all(u == units[0] for u in units)
        base = self.em_base() if 3 in units else None
        tw = [to_twips(nums[i], units[i]) if units[i] in ABSOLUTE_UNITS
              else trunc32(nums[i] * base) if units[i] == 3 else -1
              for i in range(4)]
        if uniform:
            tw = [tw[0]] * 4
            if self.table:
                self.ext += _ext24(3, 4, tw[0])
        else:
            for side, kind in enumerate((4, 5, 6, 7)):
                if tw[side] >= 0:
                    self.ext += _ext24(kind, 4, tw[side])
        for side, (off, bit) in enumerate(((F_LEFT, 0x2), (F_BEFORE, 0x10),
                                           (F_RIGHT, 0x4), (F_AFTER, 0x20))):
            if tw[side] >= 0:
                self.put16(off, tw[side])
                self.para(bit)

    def em_base(self):
        """The record's own font size in twips, which an em margin scales."""
        n, u, word = parse_value(self.text(PROP["font-size"]))
        if u in ABSOLUTE_UNITS:
            base = to_twips(n, u)
        elif u == 9:
            base = -trunc32(math.pow(1.2, font_size_step(word)) * -220)
        elif u == 3:
            base = n * INITIAL_FONT_TWIPS
        elif u == 8:
            base = n * INITIAL_FONT_TWIPS / 100
        else:
            base = 0
        return base if base > 0 else INITIAL_FONT_TWIPS

    def paragraph_format(self):
        k = self.keyword(PROP["text-align"])
        align = {KW["right"]: 1, KW["center"]: 2, KW["justify"]: 3}.get(k, 0)
        p = 0
        if self.keyword(PROP["page-break-inside"]) == KW["avoid"]:
            p = 0x01
        if self.keyword(PROP["page-break-after"]) == KW["avoid"]:
            p |= 0x08
        if self.keyword(PROP["page-break-before"]) == KW["always"]:
            p |= 0x10
        wt, ot = self.text(PROP["widows"]), self.text(PROP["orphans"])
        w = read_int(wt) if wt else 2
        o = read_int(ot) if ot else 2
        m = max(w, o)
        if m == 2:
            p |= 0x20
        elif m == 3:
            p |= 0x40
        elif m >= 4:
            p |= 0x80
        if align:
            self.put16(F_PARA_FORMAT, (self.get16(F_PARA_FORMAT) & 0x3FFF) | (align << 14))
            self.para(0x1)
        if p:
            self.put16(F_PARA_FORMAT, (self.get16(F_PARA_FORMAT) & 0xC000) | (p & 0x3FFF))
            self.para(0x100000)
        t = self.text(PROP["line-height"])
        if t:
            spacing = None
            if to_lower(t) == b"normal":
                spacing = 100
            else:
                n, u, _ = parse_value(t)
                if u in ABSOLUTE_UNITS:
                    spacing = (to_twips(n, u) | 0x8000) & 0xFFFF
                elif u == 3:
                    spacing = trunc32(n * 100)
                elif u == 8:
                    spacing = trunc32(n)
                elif reader.is_plain_number(t):
                    spacing = trunc32(n * 100)  # a factor of the font size
            if spacing is not None:
                self.put16(F_LINE, spacing)
                self.para(0x40)
        if self.table:
            return
        t = self.text(PROP["text-indent"])
        if t:
            n, u, _ = parse_value(t)
            if u in ABSOLUTE_UNITS:
                self.put16(F_FIRST, to_twips(n, u))
                self.para(0x8)
            elif u == 3:
                self.ext += _ext24(12, 5, trunc32(n * 100))
            elif u == 8:
                self.ext += _ext24(12, 5, trunc32(n))
        _, frame_width, bits, found = self.border_sides()
        if found:
            self.put16(F_FRAME_WIDTH, frame_width)
            self.para(0x100)
            if frame_width != 0:
                self.put16(F_FRAME_FLAGS, bits)
                self.para(0x80)
        self.margins()
        self.width()
        self.height()
        self.position()
        self.offsets()

    def _length_ext(self, pid, kind, allow_em):
        t = self.text(pid)
        if not t:
            return
        n, u, _ = parse_value(t)
        if u in ABSOLUTE_UNITS:
            a, v = 4, to_twips(n, u)
        elif u == 3 and allow_em:
            a, v = 5, trunc32(n)
        elif u == 8:
            a, v = 5, trunc32(n)
        else:
            return
        if v >= 0:
            self.ext += _ext24(kind, a, v)

    def width(self):
        self._length_ext(PROP["width"], 9, True)

    def height(self):
        self._length_ext(PROP["height"], 18, False)

    def offsets(self):
        self._length_ext(PROP["top"], 14, True)
        self._length_ext(PROP["right"], 16, True)
        self._length_ext(PROP["bottom"], 17, True)
        self._length_ext(PROP["left"], 15, True)

    def position(self):
        if not self.text(PROP["position"]):
            return
        code = {KW["static"]: 28, KW["relative"]: 29, KW["absolute"]: 30,
                KW["fixed"]: 31}.get(self.keyword(PROP["position"]))
        if code:
            self.ext += _ext20(13, code)

    def float_(self):
        code = {KW["left"]: 34, KW["right"]: 33}.get(self.keyword(PROP["float"]))
        if code:
            self.ext += _ext20(19, code)

    def white_space(self):
        code = {KW["normal"]: 25, KW["pre"]: 26, KW["nowrap"]: 27}.get(
            self.keyword(PROP["white-space"]))
        if code:
            self.ext += _ext20(8, code)

    def page_breaks(self):
        codes = {KW["right"]: 33, KW["left"]: 34, KW["always"]: 35,
                 KW["avoid"]: 36, KW["auto"]: 37}
        code = codes.get(self.keyword(PROP["page-break-before"]))
        if code:
            self.ext += _ext20(21, code)
        code = codes.get(self.keyword(PROP["page-break-after"]))
        if code:
            self.ext += _ext20(20, code)

    def list_attributes(self):
        k = self.keyword(PROP["list-style-type"])
        if k == 0:
            return
        bullet = None
        if k == KW["none"]:
            list_type = 1
        elif k in (KW["disc"], KW["circle"], KW["square"]):
            list_type = 2
            bullet = {KW["disc"]: 0xB7, KW["circle"]: 0x6F, KW["square"]: 0x7F}[k]
        elif k in (KW["lower-alpha"], KW["lower-latin"]):
            list_type = 4
        elif k in (KW["upper-alpha"], KW["upper-latin"]):
            list_type = 5
        elif k == KW["upper-roman"]:
            list_type = 6
        elif k == KW["lower-roman"]:
            list_type = 7
        else:
            list_type = 3
        self.para(0x80A)
        self.put16(F_LEFT, 360)
        self.put16(F_FIRST, -360)
        self.put16(F_LIST_TYPE, list_type)
        if list_type == 1:
            return
        if list_type == 2:
            self.fixed[F_BULLET] = bullet
            self.put16(223, 0)
            self.put16(226, -1)
            self.para(0x38000)
        else:
            self.put16(219, 1)
            self.put16(F_LIST_LEVEL, 1)
            self.put16(223, 32)
            self.para(0x89000)
        self.para(0x40000)
        self.fixed[216] = 32
        if self.keyword(PROP["list-style-position"]) == KW["inside"]:
            self.put16(F_LEFT, 0)
            self.put16(F_FIRST, 0)

    def character_attributes(self):
        t = self.text(PROP["font-family"])
        if t:
            comma = t.find(b",")
            name = t if comma == -1 else t[:comma]
            name = GENERIC_FAMILIES.get(name, name)
            self.fixed[F_FACE:F_FACE + 32] = bytes(32)
            self.fixed[F_FACE_W:F_FACE_W + 64] = bytes(64)
            face = name[:32]
            self.fixed[F_FACE:F_FACE + len(face)] = face
            units = (codepage.bytes_to_units(name) + [0])[:32]
            wide = codepage.units_to_le(units)
            self.fixed[F_FACE_W:F_FACE_W + len(wide)] = wide
            self.char(0x1)
        t = self.text(PROP["font-size"])
        if t:
            n, u, word = parse_value(t)
            if u in ABSOLUTE_UNITS:
                h = -to_twips(n, u)
                if h != 0:
                    self.put16(F_FONT_HEIGHT, h)
                    self.char(0x2)
            elif u == 9:
                h = trunc32(math.pow(1.2, font_size_step(word)) * -220)
                if h != 0:
                    self.put16(F_FONT_HEIGHT, h)
                    self.char(0x2)
            elif u == 3:
                if n != 0:
                    self.ext += _ext24(2, 5, trunc32(n * 100))
            elif u == 8:
                if n != 0:
                    self.ext += _ext24(2, 5, trunc32(n))
        k = self.keyword(PROP["font-weight"])
        if k in (KW["normal"], KW["lighter"], KW["light"], KW["100"], KW["200"],
                 KW["300"], KW["400"], KW["500"]):
            self.put16(F_FONT_WEIGHT, 400)
            self.char(0x4)
        elif k in (KW["bold"], KW["bolder"], KW["600"], KW["700"], KW["800"], KW["900"]):
            self.put16(F_FONT_WEIGHT, 700)
            self.char(0x4)
        k = self.keyword(PROP["font-style"])
        if k == KW["italic"]:
            self.fixed[F_ITALIC] = 1
            self.char(0x8)
        elif k == KW["normal"]:
            self.fixed[F_ITALIC] = 0
            self.char(0x8)
        for word in self.text(PROP["text-decoration"]).split(b" "):
            if not word:
                continue
            k = find_keyword_id(word)
            if k == KW["none"]:
                self.fixed[F_UNDERLINE] = 0
                self.fixed[F_STRIKE] = 0
                self.char(0x30)
            elif k == KW["line-through"]:
                self.fixed[F_STRIKE] = 1
                self.char(0x20)
            elif k == KW["underline"]:
                self.fixed[F_UNDERLINE] = 1
                self.char(0x10)
        colour = parse_color_text(self.text(PROP["color"]))
        if colour != -1:
            self.put32(F_TEXT_COLOR, colour)
            self.char(0x80)
        colour = parse_color_text(self.text(PROP["background-color"]))
        if colour != -1:
            self.put32(F_BACK_COLOR, colour)
            self.char(0x100)


def decode_input(data):
    """data: the bytes the text pointer points at (terminated by the caller).

    Returns the 8-bit text up to its terminator."""
    if data is None or len(data) == 0 or data[0] == 0:
        raise ImportFailure(1)
    first = data[0] | (data[1] << 8) if len(data) >= 2 else data[0]
    if first in (0xFEFF, 0xFFFE):
        units = []
        for i in range(0, len(data) - 1, 2):
            u = data[i] | (data[i + 1] << 8)
            if u == 0:
                break
            units.append(u)
        if len(units) <= 0:
            raise ImportFailure(1)
        if first == 0xFFFE:
            units = [((u & 0xFF) << 8) | (u >> 8) for u in units]
        return codepage.units_to_bytes(units[1:])
    end = data.find(b"\0")
    text = bytes(data if end == -1 else data[:end])
    if text.startswith(UTF8_MARK):
        return utf8_to_ansi(text[len(UTF8_MARK):])
    return text


UTF8_MARK = b"\xef\xbb\xbf"


def utf8_to_ansi(body):
    """UTF-8 text (after its mark) -> 8-bit text, by way of its UTF-16 units.

    Python's decoder replaces each maximal ill-formed subpart by one U+FFFD,
    as Unicode recommends; code points above U+FFFF become surrogate pairs."""
    return codepage.units_to_bytes(codepage.text_to_units(body.decode("utf-8", errors="replace")))


def run_import(data):
    """Returns (status, result block bytes or None)."""
    try:
        text = decode_input(data)
        sheet = reader.parse_stylesheet(text)
        if sheet is None or not sheet.rules:
            raise ImportFailure(9)
        records = []
        seen = set()
        for selectors, _ in list(sheet.rules):
            for name in selectors:
                if name in seen:
                    continue
                seen.add(name)
                rec = RecordBuilder(sheet, name)
                if len(rec.name_bytes) > 0xFFFF:
                    # nameLength has 16 bits: a name it cannot count gives
                    # no record.
                    continue
                rec.convert()
                records.append(rec.to_bytes())
        body = b"".join(records)
        header = struct.pack("<4I", 16 + len(body), 16, 100, len(records))
        return 0, header + body
    except ImportFailure as failure:
        return failure.status, None
