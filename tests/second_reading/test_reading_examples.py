#!/usr/bin/env python3
"""The Python reading against results stated for today's style sheets.

The differential test only shows that the two readings agree; a fault that
both share goes unseen there. These tables pin the reading to the results
that a browser shows and that the import is meant to give: the kind from
the subject element, rem, bare zeros, unitless line heights, em margins,
colours with alpha, words kept together by parentheses, font stacks and
values kept in custom properties.

    python3 tests/second_reading/test_reading_examples.py
"""
import math
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from python_reading import exporter, importer, reader  # noqa: E402
from python_reading.colors import parse_color_text  # noqa: E402
from python_reading.model import element_name  # noqa: E402
from style_list_header import RECORD  # noqa: E402
import cases  # noqa: E402


def rgb(r, g, b):
    return r | g << 8 | b << 16


def over_white(c, a):
    return math.floor(c * a + 255 * (1 - a) + 0.5)


def imported(css):
    """Record name -> record bytes of the import of css."""
    status, block = importer.run_import(css + b"\0")
    assert status == 0, status
    out = {}
    pos = 16
    for _ in range(struct.unpack_from("<I", block, 12)[0]):
        size = struct.unpack_from("<I", block, pos)[0]
        rec = block[pos:pos + size]
        length = struct.unpack_from("<H", rec, RECORD.NAME_LENGTH)[0]
        out[rec[RECORD.NAME:RECORD.NAME + length].decode("utf-16-le").rstrip("\0")] = rec
        pos += size
    return out


def s16(rec, off):
    return struct.unpack_from("<h", rec, off)[0]


def u16(rec, off):
    return struct.unpack_from("<H", rec, off)[0]


def extensions(rec):
    length = struct.unpack_from("<H", rec, RECORD.NAME_LENGTH)[0]
    tail = rec[RECORD.NAME + length:]
    out = []
    while tail:
        size = struct.unpack_from("<i", tail, 0)[0]
        out.append(struct.unpack_from("<%di" % (min(size, 24) // 4), tail, 0))
        tail = tail[size:]
    return out


def display_code(rec):
    kinds = [e for e in extensions(rec) if e[1] == 1]
    return kinds[0][2] if kinds else 0


class Kinds(unittest.TestCase):
    def test_element_of_the_subject(self):
        for name, element in [
                (b"ul li.x:hover", b"li"), (b"a:hover", b"a"), (b".markdown-body h1", b"h1"),
                (b"ul>li.x", b"li"), (b"p+span", b"span"), (b"p~em", b"em"), (b"p\tcode", b"code"),
                (b"TD.x", b"td"), (b"input[type=text]", b"input"), (b"a[t='x y']", b"a"),
                (b":not(a b) c", b"c"), (b":is(h1, h2)", b""), (b"::selection", b""), (b".x", b""),
                (b"#x", b""), (b":root", b""), (b"[x]", b""), (b"code_*", b"code_*"), (b"a)b c", b"c")]:
            with self.subTest(name=name):
                self.assertEqual(element_name(name), element)

    def test_style_type_and_display_code(self):
        css = (b"a:hover {color:red} ul>li.x {padding:1pt} td {padding:1pt} td.y {color:red}"
               b" tr th {vertical-align: middle} ::selection {color:red} code_* {color:red}"
               b" .markdown-body h1 {border-bottom: 1px solid #eee}"
               b" span {display: Inline-Block} x {display: Inline-Block} y {display: inline-flex}"
               b" z {display: flow-root} label {display: block} em {display: grid} Code {color: red}"
               b" strong {display: none; color: red}")
        recs = imported(css)
        for name, style_type, code in [
                ("a:hover", 2, 6), ("ul>li.x", 1, 0), ("td", 1, 19), ("td.y", 1, 0), ("tr th", 1, 19),
                ("::selection", 1, 0), ("code_*", 1, 0), (".markdown-body h1", 1, 0),
                ("span", 2, 6), ("x", 1, 0), ("y", 2, 6), ("z", 1, 7), ("label", 1, 7), ("em", 1, 7),
                ("Code", 2, 6), ("strong", 0, 21)]:
            with self.subTest(name=name):
                rec = recs[name]
                self.assertEqual((u16(rec, RECORD.STYLE_TYPE), display_code(rec)), (style_type, code))
        # The heading's bottom border goes to the frame, not to a cell.
        heading = recs[".markdown-body h1"]
        self.assertEqual((u16(heading, RECORD.FRAME_FLAGS), u16(heading, RECORD.FRAME_WIDTH)), (0x28, 15))

    def test_display_values(self):
        for value, accepted in [(b"inline-block", True), (b"Inline-Flex", True), (b"GRID", True),
                                (b"flow-root", True), (b"contents", False), (b"flex list-item", False)]:
            with self.subTest(value=value):
                self.assertEqual(reader.validate_value(30, value), accepted)


class Lengths(unittest.TestCase):
    def test_is_length(self):
        for text, result in [(b"0", True), (b"-0", True), (b"0.0", True), (b".0", True), (b"00", True),
                             (b"1rem", True), (b"12remx", True), (b"1", False), (b"-", False),
                             (b".", False), (b"0.1", False), (b"1re", False), (b"12r", False),
                             (b"12REM", False)]:
            with self.subTest(text=text):
                self.assertEqual(reader.is_length(text), result)

    def test_line_height_values(self):
        for value, accepted in [(b"1.5", True), (b".5", True), (b"2", True), (b"1.5.1", False),
                                (b"-1.5", False), (b"1.5x", False)]:
            with self.subTest(value=value):
                self.assertEqual(reader.validate_value(43, value), accepted)
        self.assertFalse(reader.validate_value(42, b"1.5"))  # letter-spacing keeps its units

    def test_fields(self):
        css = (b"a1 {margin: 0} a2 {left: 0} a3 {border: 0} a4 {line-height: 0} a5 {line-height: 1.5}"
               b" a6 {font: 12pt/1.5 Arial} a7 {font: bold 1.25rem/1.2 system-ui}"
               b" a8 {margin-bottom: 1rem; width: 2rem} a9 {margin-top: 1em}"
               b" h1 {font-size: 2em; margin: .67em 0} b1 {font-size: 150%; margin-top: 1em}"
               b" b2 {font-size: large; margin-left: 1em} b3 {font-size: 0pt; margin-left: 2em}"
               b" b4 {font-size: 1rem; margin-left: .5em} b5 {text-indent: 1rem; height: 1rem}")
        recs = imported(css)
        F = RECORD
        for name, offset, value in [
                ("a1", F.SPACE_BEFORE, 0), ("a1", F.LEFT_INDENT, 0), ("a3", F.FRAME_WIDTH, 0),
                ("a4", F.LINE_SPACING, 0x8000), ("a5", F.LINE_SPACING, 150), ("a6", F.LINE_SPACING, 150),
                ("a6", F.FONT_HEIGHT, -240), ("a7", F.FONT_HEIGHT, -300), ("a7", F.LINE_SPACING, 120),
                ("a8", F.SPACE_AFTER, 240), ("a9", F.SPACE_BEFORE, 240), ("h1", F.SPACE_BEFORE, 321),
                ("h1", F.SPACE_AFTER, 321), ("h1", F.LEFT_INDENT, 0), ("b1", F.SPACE_BEFORE, 360),
                ("b2", F.LEFT_INDENT, 264), ("b3", F.LEFT_INDENT, 480), ("b4", F.LEFT_INDENT, 120),
                ("b5", F.FIRST_INDENT, 240)]:
            with self.subTest(name=name, offset=offset):
                got = u16(recs[name], offset) if value >= 0x8000 else s16(recs[name], offset)
                self.assertEqual(got, value)
        for name, bits in [("a1", 0x36), ("a3", 0x100), ("a9", 0x10)]:
            with self.subTest(name=name):
                self.assertEqual(struct.unpack_from("<I", recs[name], F.PARA_VALID)[0] & bits, bits)
        self.assertFalse(struct.unpack_from("<I", recs["a3"], F.PARA_VALID)[0] & 0x80)
        self.assertEqual(recs["a7"][F.FACE_NAME:F.FACE_NAME + 9], b"Segoe UI\0")
        for name, ext in [("a2", (24, 15, 4, 3, 0, 0)), ("a8", (24, 7, 4, 3, 0, 240)),
                          ("a8", (24, 9, 4, 3, 0, 480)), ("a9", (24, 5, 4, 3, 0, 240)),
                          ("b5", (24, 18, 4, 3, 0, 240))]:
            with self.subTest(name=name, ext=ext):
                self.assertIn(ext, extensions(recs[name]))


class Colours(unittest.TestCase):
    def test_parse_color_text(self):
        a78 = 0x78 / 255
        for text, value in [
                (b"hsl(-30, 100%, 50%)", rgb(255, 0, 128)), (b"hsl(-180, 100%, 50%)", rgb(0, 255, 255)), (b"hsl(390, 100%, 50%)", rgb(255, 128, 0)),
                (b"hsl(330DEG,100%,50%)", rgb(255, 0, 128)), (b"hsla(120, 100%, 25%, 1)", rgb(0, 128, 0)),
                (b"hsl(0, 150%, 50%)", 0xFF), (b"hsl(0, 100%, 150%)", 0xFFFFFF), (b"hsl(0, 0%, -5%)", -1), (b"hsl(0 100% 50%)", -1), (b"hsl(120,100,50%)", -1),
                (b"hslx", -1), (b"hsl(5.5,100%,50%)", rgb(255, 23, 0)),
                # hue, saturation and lightness read digits as rgb() does;
                # only the alpha may start or end at its point
                (b"hsl(.5,100%,50%)", -1), (b"hsl(5.,100%,50%)", -1), (b"hsl(0,.5%,50%)", -1),
                (b"rgba(0,0,0,1.)", 0), (b"rgba(0,0,0,.)", -1), (b"rgba(0,0,0,0)", -1), (b"rgba(0,0,0,0.5)", rgb(128, 128, 128)),
                (b"rgba(0,0,0,50%)", rgb(128, 128, 128)), (b"rgba(0,0,0,1.5)", 0),
                (b"rgba(0,0,0,.85)", rgb(38, 38, 38)), (b"rgba(255,0,0)", 0xFF),
                (b"rgb(255,0,0,.5)", rgb(255, 128, 128)), (b"rgb(255,0,0 , .5)", rgb(255, 128, 128)),
                (b"rgba(0,0,0,)", -1), (b"rgba(0,0,0,x)", -1), (b"rgb(0 0 0 / .5)", -1),
                (b"rgba(0,0,0 / .5)", 0), (b"#0000", -1), (b"#000f", 0),
                (b"#12345678", rgb(*(over_white(c, a78) for c in (0x12, 0x34, 0x56)))),
                (b"#ff000080", rgb(255, 127, 127)), (b"#abcde", -1), (b"transparent", -1)]:
            with self.subTest(text=text):
                self.assertEqual(parse_color_text(text), value)

    def test_is_color(self):
        for text, result, left in [(b"hsl(1,2%,3%)", True, b"hsl(1,2%,3%)"), (b"#abcd", True, b"#abcd"),
                                   (b"#12345678", True, b"#12345678"), (b"Transparent ", True, b"transparent"),
                                   (b"#abcde", False, b"#abcde"), (b"#1234567g", False, b"#1234567g")]:
            with self.subTest(text=text):
                self.assertEqual(reader.is_color(text), (result, left))

    def test_in_records(self):
        recs = imported(b"x {background: rgba(0,0,0,.5) url(x.png)}"
                        b" y {color: red; background: red; background: transparent}"
                        b" z {border: 1px solid rgba(0, 0, 0, .1)}")
        self.assertEqual(struct.unpack_from("<I", recs["x"], RECORD.BACK_COLOR)[0], rgb(128, 128, 128))
        # the later transparent wins: no background
        self.assertEqual(struct.unpack_from("<I", recs["y"], RECORD.BACK_COLOR)[0], 0x50000000)
        self.assertEqual(u16(recs["z"], RECORD.FRAME_FLAGS), 0x2F)


class Words(unittest.TestCase):
    def test_split_words(self):
        for text, words in [(b"1px solid rgba(0, 0, 0, .1)", [b"1px", b"solid", b"rgba(0, 0, 0, .1)"]),
                            (b"a) b", [b"a)", b"b"]), (b"1px rgba(0, 0", [b"1px", b"rgba(0, 0"]),
                            (b"(a (b) c) d", [b"(a (b) c)", b"d"])]:
            with self.subTest(text=text):
                self.assertEqual(reader.split_words(text), words)

    def test_font_shorthand(self):
        for value, decls in [
                (b"bold 1rem/1.5 system-ui, -apple-system",
                 [(39, b"bold"), (34, b"1rem"), (43, b"1.5"), (33, b"system-ui")]),
                (b"12px rgba(0, 0 0) Arial", [(34, b"12px"), (33, b"rgba(0")]),
                (b"12px/0 a", [(34, b"12px"), (43, b"0"), (33, b"a")])]:
            with self.subTest(value=value):
                got = []
                reader.parse_font(got, value)
                self.assertEqual(got, decls)

    def test_font_stacks(self):
        recs = imported(b"a {font-family: -apple-system, BlinkMacSystemFont} b {font-family: ui-monospace}"
                        b" c {font-family: ui-serif} d {font-family: ui-rounded} e {font-family: System-UI}")
        for name, face in [("a", b"Segoe UI"), ("b", b"Courier New"), ("c", b"Times New Roman"),
                           ("d", b"Arial"), ("e", b"System-UI")]:
            with self.subTest(name=name):
                self.assertEqual(recs[name][RECORD.FACE_NAME:RECORD.FACE_NAME + len(face) + 1], face + b"\0")


def _chain(count):
    """count custom properties, each naming the next, the last one red."""
    table = {b"--k%d" % i: b"var(--k%d)" % (i + 1) for i in range(1, count)}
    table[b"--k%d" % count] = b"red"
    return table


class Variables(unittest.TestCase):
    """var(): the rule's own custom properties, then the root rules' ones,
    then the fallback; no cascade between rules."""

    def test_substitute(self):
        red = {b"--a": b"red"}
        empty_8190 = b"var(--n,)" * 910
        for value, own, root, result in [
                (b"var(--a)", red, {}, b"red"), (b"var(--a)", {}, red, b"red"),
                (b"var(--a)", {b"--a": b"blue"}, red, b"blue"),
                # every reference looks in the own block first, also one
                # that a root property holds
                (b"var(--a)", {b"--b": b"blue"}, {b"--a": b"var(--b)", b"--b": b"red"}, b"blue"),
                (b"var(--a)", {}, {}, None), (b"var(--A)", red, {}, None), (b"var( --a )", red, {}, b"red"),
                (b"VAR(--a)", red, {}, b"red"), (b"xvar(--a)", red, {}, b"xred"), (b"var (--a)", red, {}, b"var (--a)"),
                (b"var(--a)var(--a) ", red, {}, b"redred"), (b"calc(var(--a) + 1px)", red, {}, b"calc(red + 1px)"),
                (b"var(--a", red, {}, b"red"), (b"var(--x, red", {}, {}, b"red"),
                (b"var(--x, red)", {}, {}, b"red"), (b"var(--x, var(--y, red))", {}, {}, b"red"),
                (b"var(--x, var(--y, red))", {b"--y": b"blue"}, {}, b"blue"),
                (b"var(--x, rgb(1, 2, 3))", {}, {}, b"rgb(1, 2, 3)"), (b"var(--x(a, b), red)", {}, {}, b"red"),
                (b"var(--x, 'A B', serif)", {}, {}, b"'A B', serif"),
                (b"var(--x,)", {}, {}, None), (b"var(--x, ) ", {}, {}, None), (b"1px var(--x,) ", {}, {}, b"1px"),
                (b"var()", {}, {}, None), (b"var(,red)", {}, {}, b"red"),
                # a fallback is only read when the name is not defined
                (b"var(--a, var(--loop))", red, {b"--loop": b"var(--loop)"}, b"red"),
                (b"var(--a)", {b"--a": b"var(--a)"}, {}, None),
                (b"var(--a, red)", {b"--a": b"var(--b)"}, {b"--b": b"var(--a)"}, None),
                # 16 nested substitutions resolve, 17 do not
                (b"var(--k1)", _chain(16), {}, b"red"), (b"var(--k1)", {}, _chain(17), None),
                (b"var(--u, " * 16 + b"red" + b")" * 16, {}, {}, b"red"),
                (b"var(--u, " * 17 + b"red" + b")" * 17, {}, {}, None),
                # at most 8192 bytes, counted before trimming
                (b"var(--w)", {b"--w": b"W" * 8192}, {}, b"W" * 8192),
                (b"var(--w) ", {b"--w": b"W" * 8192}, {}, None),
                (b"var(--w) ", {b"--w": b"W" * 8191}, {}, b"W" * 8191),
                (b"var(--w)x", {b"--w": b"W" * 8192}, {}, None),
                # at most 65536 bytes of replaced text, however short the result
                (b"var(--y)" + b" var(--z)" * 8, {b"--y": b"rgba(255,0,0,1.)", b"--z": empty_8190}, {}, b"rgba(255,0,0,1.)"),
                (b"var(--y)" + b" var(--z)" * 8, {b"--y": b"rgba(255,0,0,1.0)", b"--z": empty_8190}, {}, None)]:
            with self.subTest(value=value[:40], own=sorted(own)[:3]):
                self.assertEqual(reader.substitute(value, own, root), result)

    def test_custom_property_items(self):
        for block, table in [
                (b"--a: red; color: blue; --a: green", {b"--a": b"green"}),
                (b"--A: red ; --a: 1px  2px !x", {b"--A": b"red", b"--a": b"1px  2px"}),
                (b"--e: ; --f: !important; --g:a:b; --h_i: x; - -j: y", {b"--g": b"ab", b"--hi": b"x", b"--j": b"y"})]:
            with self.subTest(block=block):
                self.assertEqual(reader.custom_properties(reader.read_pairs(block), {}), table)
        # never stored as declarations
        self.assertEqual(reader.parse_declaration_block(b"--color: red; --a: 1px"), [])

    def test_root_rules(self):
        css = (b":root {--a: 1} html {--b: 2} body {--c: 3} * {--d: 4} :ROOT, .x {--e: 5}"
               b" html body {--f: 6} @media print { :root {--g: 7} } .y {--h: 8} :root {--a: 9}"
               b" p {color: var(--a)}")
        self.assertEqual(reader.root_custom_properties(css),
                         {b"--a": b"9", b"--b": b"2", b"--c": b"3", b"--d": b"4", b"--e": b"5"})
        # a text without "var(" needs no root properties
        self.assertEqual(reader.root_custom_properties(b":root {--a: 1} p {color: va/**/r(--a)}"), {})

    def test_in_records(self):
        recs = imported(
            b":root { --bs-body-font-family: system-ui, -apple-system, 'Segoe UI'; --bs-body-color: #212529 }"
            b" body { font-family: var(--bs-body-font-family); color: var(--bs-body-color) }"
            b" .text-black { --tw-text-opacity: 1; color: rgba(0, 0, 0, var(--tw-text-opacity)) }"
            b" p { color: var(--c); --c: blue }"
            b" html {--h: #010203} * {--s: #070809} @media print { :root {--m: red} }"
            b" h1 {color: var(--h)} h2 {color: var(--s)} h3 {color: var(--m, #0a0b0c)}"
            b" h4 {color: var(--a, var(--b, red))} h5 {--l: var(--l); color: var(--l)}"
            b" h6 {--i: inherit; color: red; color: var(--i)}"
            b" li {border: 1px solid var(--line); --line: #ccc; font: var(--font); --font: bold 12pt Georgia}"
            b" dt {font-family: var(--face), serif; --face: Georgia}"
            b" dd {--x: red} dd {color: var(--x)} dl {--Case: red; color: var(--case)} ol {--Case: red; color: VAR(--Case)}")
        unset = 0x40000000
        for name, colour in [("body", rgb(0x21, 0x25, 0x29)), (".text-black", 0), ("p", rgb(0, 0, 255)),
                             ("h1", rgb(1, 2, 3)), ("h2", rgb(7, 8, 9)), ("h3", rgb(10, 11, 12)),
                             ("h4", rgb(255, 0, 0)), ("h5", unset), ("h6", rgb(255, 0, 0)), ("dd", unset),
                             ("dl", unset), ("ol", rgb(255, 0, 0))]:
            with self.subTest(name=name):
                self.assertEqual(struct.unpack_from("<I", recs[name], RECORD.TEXT_COLOR)[0], colour)
        for name, face in [("body", b"Segoe UI"), ("li", b"Georgia"), ("dt", b"Georgia")]:
            with self.subTest(name=name):
                self.assertEqual(recs[name][RECORD.FACE_NAME:RECORD.FACE_NAME + len(face) + 1], face + b"\0")
        li = recs["li"]
        self.assertEqual((u16(li, RECORD.FRAME_FLAGS), u16(li, RECORD.FONT_WEIGHT), s16(li, RECORD.FONT_HEIGHT)),
                         (0x2F, 700, -240))


class Export(unittest.TestCase):
    def test_display_block_keeps_the_kind(self):
        def css_of(name, frame):
            fields = [(RECORD.STYLE_TYPE, "<H", 1)]
            if frame:
                fields += [(RECORD.FRAME_FLAGS, "<H", 0x2F), (RECORD.FRAME_WIDTH, "<H", 15)]
            rec = cases.make_record([ord(c) for c in name], fields)
            status, css, _ = exporter.run_export(cases.export_block([rec]))
            self.assertEqual(status, 0)
            return css
        for name, frame, blocks in [("code", False, 1), ("A", False, 1), ("p code", False, 0), ("p\tcode", False, 1),
                                    ("code *", False, 0), ("p", False, 0), ("code", True, 1),
                                    ("ul > li", False, 0)]:
            with self.subTest(name=name, frame=frame):
                css = css_of(name, frame)
                self.assertEqual(css.count(b"display: block;"), blocks)
                if blocks and not frame:
                    # after the list declarations, before the character ones
                    self.assertLess(css.index(b"list-style-position"), css.index(b"display: block"))
                    self.assertLess(css.index(b"display: block"), css.index(b"font-style"))


if __name__ == "__main__":
    unittest.main()
