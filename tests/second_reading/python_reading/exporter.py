"""Export: export input block bytes -> (status, CSS bytes, changed block)."""
import math
import struct

from . import codepage
from .model import (to_lower, to_upper, property_name, create_declaration,
                    element_name, INLINE_ELEMENTS)
from .colors import format_color_text

SCREEN_DPI = 96
BAD_NAME_CHARS = frozenset(b"#{}/@\\")


class ExportFailure(Exception):
    def __init__(self, status):
        Exception.__init__(self, status)
        self.status = status


def u16(b, off):
    return struct.unpack_from("<H", b, off)[0]


def i16(b, off):
    return struct.unpack_from("<h", b, off)[0]


def u32(b, off):
    return struct.unpack_from("<I", b, off)[0]


def put16(b, off, v):
    struct.pack_into("<H", b, off, v & 0xFFFF)


def put32(b, off, v):
    struct.pack_into("<I", b, off, v & 0xFFFFFFFF)


def format_number(x):
    return ("%g" % x).encode()


def round_half_away(x):
    r = math.floor(x)
    if x - r >= 0.5:
        r += 1
    return int(r)


def record_name(block, rec):
    """The record's name converted to the code page."""
    length = u16(block, rec + 246)
    units = []
    for i in range(length // 2):
        u = u16(block, rec + 274 + 2 * i)
        if u == 0:
            break
        units.append(u)
    return codepage.units_to_bytes(units)


def locate_records(block):
    """Walks sections or tables to the style table and its records.

    Returns the list of record offsets (empty when nothing is exported).
    Raises status 1 when any part of the walk lies outside the block or a
    section is not of type 2."""
    size = len(block)
    section_count = u16(block, 2)
    section_offset = u32(block, 4)
    table_count = u16(block, 8)
    table_offset = u32(block, 10)
    if table_count:
        pos = table_offset
        for _ in range(table_count):
            if pos + 36 > size:
                raise ExportFailure(1)
            body = u32(block, pos + 22)
            if pos + 36 + body > size:
                raise ExportFailure(1)
            pos += 36 + body
    else:
        pos = section_offset
        for _ in range(section_count):
            if pos + 4 > size:
                raise ExportFailure(1)
            n = u16(block, pos)
            if u16(block, pos + 2) != 2:
                raise ExportFailure(1)
            if pos + 10 + 2 * n > size:
                raise ExportFailure(1)
            body = u32(block, pos + 6 + 2 * n)
            if pos + 10 + 2 * n + body > size:
                raise ExportFailure(1)
            pos += 10 + 2 * n + body
    table = pos
    if table + 42 > size:
        raise ExportFailure(1)
    count = u16(block, table + 40)
    if u32(block, table + 4) <= 48 or count == 0:
        return []
    rec = table + 8 + u16(block, table + 8) + u16(block, table + 36) + u16(block, table + 38)
    offsets = []
    for _ in range(count):
        if rec + 274 > size or rec + 274 + u16(block, rec + 246) > size:
            raise ExportFailure(1)
        offsets.append(rec)
        rec += u32(block, rec)
    return offsets


def apply_base_style_difference(block, rec, offsets):
    base_number = u16(block, rec + 8)
    if base_number < 2 or base_number > len(offsets):
        return
    base = offsets[base_number - 1]
    if to_lower(record_name(block, base)) == b"body":
        return

    def same(off, width):
        return block[rec + off:rec + off + width] == block[base + off:base + off + width]

    def clear_char(bit):
        put32(block, rec + 248, u32(block, rec + 248) & ~bit)

    # A paragraph style's rule always carries text-align, margin,
    # list-style-position and font-style, so clearing their fields would
    # not leave them to the base but state other values.
    paragraph = u16(block, rec + 4) == 1

    if same(10, 2):
        put16(block, rec + 10, 0)
        clear_char(0x2)
    a = bytes(block[rec + 28:rec + 60]).split(b"\0")[0]
    b = bytes(block[base + 28:base + 60]).split(b"\0")[0]
    if a == b:
        block[rec + 28:rec + 60] = bytes(32)
        block[rec + 76:rec + 140] = bytes(64)
        clear_char(0x1)
    if same(18, 2):
        put16(block, rec + 18, 0)
        clear_char(0x4)
    for off, bit in ((20, 0x8), (21, 0x10), (22, 0x20)):
        if off == 20 and paragraph:
            continue
        if same(off, 1):
            block[rec + off] = 0
            clear_char(bit)
    if same(142, 4):
        put32(block, rec + 142, 0x40000000)
        clear_char(0x80)
    if same(146, 4):
        put32(block, rec + 146, 0x80000000)
        clear_char(0x100)
    if paragraph:
        # Only the pagination bits of an equal paraFormat can go; the
        # alignment in bits 14 and 15 is written in any case.
        if same(150, 2):
            put16(block, rec + 150, u16(block, rec + 150) & 0xC000)
    else:
        for off in (150, 152, 154, 156, 158, 160):
            if same(off, 2):
                put16(block, rec + off, 0)
    if same(162, 2):
        put16(block, rec + 162, 0)
    if u16(block, rec + 162) == 100:
        put16(block, rec + 162, 0)
    for off in (164, 166, 168):
        if same(off, 2):
            put16(block, rec + off, 0)
    if same(212, 2):
        put16(block, rec + 212, 1)
    for off in (214, 217, 221, 223):
        if same(off, 2):
            put16(block, rec + off, 0)
    if same(225, 1):
        block[rec + 225] = 0
    if same(226, 2):
        put16(block, rec + 226, 0)


def build_rule(block, rec):
    """Returns (selector bytes, [(id, value bytes)]) or None for no rule."""
    name = record_name(block, rec)
    name_length = u16(block, rec + 246)
    # Ten bytes are "body" and its terminator; only the four letters are looked at.
    body = name_length == 10 and to_lower(name[:4]) == b"body"
    if any(c in BAD_NAME_CHARS for c in name):
        raise ExportFailure(11)
    selector = name.replace(b" ", b"_")
    decls = []

    def add(pid, text):
        decls.append(create_declaration(pid, text))

    style_type = u16(block, rec + 4)
    para_format = u16(block, rec + 150)
    if style_type == 1:
        add(74, (b"left", b"right", b"center", b"justify")[para_format >> 14])
        if para_format & 0x01:
            add(68, b"avoid")
        if para_format & 0x08:
            add(66, b"avoid")
        if para_format & 0x10:
            add(67, b"always")
        for bit, count in ((0x20, b"2"), (0x40, b"3"), (0x80, b"4")):
            if para_format & bit:
                add(85, count)
                add(56, count)
        if not body:
            add(100, b"%spt %spt %spt %spt" % tuple(
                format_number(i16(block, rec + off) / 20) for off in (158, 154, 160, 152)))
        spacing = u16(block, rec + 162)
        if spacing:
            if spacing & 0x8000:
                add(43, format_number((spacing & 0x7FFF) / 20) + b"pt")
            else:
                add(43, b"%d%%" % spacing)
        flags = u16(block, rec + 164)
        sides = flags & 0xF
        if sides:
            width_twips = u16(block, rec + 166)
            pixels = round_half_away(width_twips * SCREEN_DPI / 1440)
            if width_twips and not pixels:
                pixels = 1  # a frame line that exists is never 0px
            w = b"%d" % pixels
            d = format_number(u16(block, rec + 168) / 20)
            add(30, b"block")  # or import takes border and padding for a table cell
            add(91, b"black")
            add(92, b"double" if flags & 0x40 else b"solid")
            left, right = w if sides & 1 else b"0", w if sides & 2 else b"0"
            top, bottom = w if sides & 4 else b"0", w if sides & 8 else b"0"
            pl, pr = d if sides & 1 else b"0", d if sides & 2 else b"0"
            pt, pb = d if sides & 4 else b"0", d if sides & 8 else b"0"
            if sides == 15:
                W, P = w + b"px", d + b"pt"
            elif sides == 12:
                W, P = w + b"px 0px", d + b"pt 0pt"
            elif sides == 3:
                W, P = b"0px " + w + b"px", b"0pt " + d + b"pt"
            elif sides & 3 in (1, 2):
                W = b"%spx %spx %spx %spx" % (top, right, bottom, left)
                P = b"%spt %spt %spt %spt" % (pt, pr, pb, pl)
            else:
                lr = w if sides & 3 == 3 else b"0"
                plr = d if sides & 3 == 3 else b"0"
                W = b"%spx %spx %spx" % (top, lr, bottom)
                P = b"%spt %spt %spt" % (pt, plr, pb)
            add(97, W)
            add(102, P)
        list_type = u16(block, rec + 212)
        if list_type != 1:
            kinds = {3: b"decimal", 4: b"lower-alpha", 5: b"upper-alpha",
                     6: b"upper-roman", 7: b"lower-roman"}
            if list_type in kinds:
                add(46, kinds[list_type])
            else:
                add(46, {0x6F: b"circle", 0x7F: b"square"}.get(block[rec + 225], b"disc"))
            add(45, b"outside" if i16(block, rec + 156) < 0 else b"inside")
        if not sides and element_name(selector) in INLINE_ELEMENTS:
            # or import reads a paragraph style named "code" or "A" back
            # as a character style
            add(30, b"block")
    char_valid = u32(block, rec + 248)

    def runs(bit):
        return bool(char_valid & bit) or style_type == 1

    if runs(0x1):
        face = bytes(block[rec + 28:rec + 60]).split(b"\0")[0]
        if face:
            add(33, face)
    if runs(0x2):
        height = i16(block, rec + 10)
        if height:
            add(34, format_number(height / -20) + b"pt")
    if runs(0x4):
        weight = u16(block, rec + 18)
        if weight:
            add(39, b"bold" if weight == 700 else b"normal")
    if runs(0x8):
        add(37, b"italic" if block[rec + 20] else b"normal")
    deco = b""
    if runs(0x10) and block[rec + 21]:
        deco += b"underline "
    if runs(0x20) and block[rec + 22]:
        deco += b"line-through"
    if not deco and style_type == 2 and char_valid & 0x30:
        deco = b"none"
    if deco:
        add(75, deco)
    if runs(0x80):
        colour = u32(block, rec + 142)
        if colour != 0x40000000 and colour >> 24 == 0:
            add(24, format_color_text(colour))
    if runs(0x100):
        colour = u32(block, rec + 146)
        if colour not in (0x80000000, 0x50000000) and colour >> 24 == 0:
            add(2, format_color_text(colour))
    if not decls:
        return None
    if style_type == 2:
        add(30, b"inline")  # or import reads it back as a paragraph style
    return selector, decls


def write_rules(rules):
    out = bytearray()
    for selector, decls in rules:
        out += selector + b" {"
        for pid, value in decls:
            if pid == 33:
                # An apostrophe in the name would end a single-quoted name;
                # with both quote kinds inside, no quote helps: keep "'".
                q = b'"' if b"'" in value and b'"' not in value else b"'"
                out += b"\r\n\t" + property_name(pid) + b": " + q + value + q + b";"
            else:
                out += b"\r\n\t" + property_name(pid) + b": " + value + b";"
        out += b"\r\n}\r\n"
    return bytes(out)


def run_export(block):
    """block: the input block bytes. Returns (status, css bytes or None,
    the input block as the export left it)."""
    original = bytes(block)
    block = bytearray(block)
    try:
        if len(block) <= 14:
            raise ExportFailure(1)
        version = u16(block, 0)
        if version < 900 or version > 1500 or u16(block, 2) == 0 or u32(block, 4) < 14:
            raise ExportFailure(10 if version > 1500 else 1)
        offsets = locate_records(block)
        rules = []
        normal_skipped = False
        for rec in offsets:
            if u16(block, rec + 246) <= 2 or u16(block, rec + 4) not in (1, 2):
                continue
            if not normal_skipped and u16(block, rec + 246) >= 9:
                if to_upper(record_name(block, rec)) == b"[NORMAL]":
                    normal_skipped = True
                    continue
            apply_base_style_difference(block, rec, offsets)
            rule = build_rule(block, rec)
            if rule is not None:
                rules.append(rule)
        return 0, write_rules(rules), bytes(block)
    except ExportFailure as failure:
        # A refused export leaves the host's block as it came, even when the
        # bad name is met after earlier records were changed.
        return failure.status, None, original
