#!/usr/bin/env python3
"""Differential test: the shared library against the Python reading.

Every import input and every export input block goes through both; status,
result block, CSS bytes and the changed input block must agree byte for
byte. Exits non-zero on any mismatch and ends with "N passed, M failed".

    python3 tests/second_reading/test_differential.py [--cases N] [--seed S]
        [--library PATH] [--show K] [--no-corpus]
"""
import argparse
import glob
import os
import random
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cases  # noqa: E402
import style_list_header  # noqa: E402
from style_list_header import EXPORT_HEADER, LIST_HEADER, RECORD, SECTION  # noqa: E402
from python_reading import codepage, importer, exporter  # noqa: E402
from libkzcss import Library  # noqa: E402

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "shared", "corpus")

# The fixed part of a style record, field by field, from the public header.
FIXED_FIELDS = style_list_header.fixed_fields(style_list_header.C)


def field_at(offset):
    for start, width, name in FIXED_FIELDS:
        if start <= offset < start + width:
            return name, start, width
    return "?", offset, 1


def show_bytes(data, limit=200):
    if data is None:
        return "(none)"
    text = repr(bytes(data[:limit]))
    return text + ("... (%d bytes)" % len(data) if len(data) > limit else "")


def first_difference(a, b):
    for i in range(min(len(a), len(b))):
        if a[i] != b[i]:
            return i
    return min(len(a), len(b)) if len(a) != len(b) else -1


def context(data, at, width=48):
    lo = max(0, at - width)
    return "[%d..%d] %r" % (lo, min(len(data), at + width), bytes(data[lo:at + width]))


def records_of(block):
    out = []
    pos = LIST_HEADER.SIZE
    if len(block) < LIST_HEADER.SIZE:
        return out
    count = struct.unpack_from("<I", block, LIST_HEADER.RECORD_COUNT)[0]
    for _ in range(count):
        if pos + RECORD.RECORD_SIZE_BYTES > len(block):
            break
        size = struct.unpack_from("<I", block, pos + RECORD.RECORD_SIZE)[0]
        out.append((pos, block[pos:pos + max(size, 4)]))
        if size == 0:
            break
        pos += size
    return out


def describe_import_diff(expected, actual):
    lines = []
    head = LIST_HEADER.SIZE
    if len(expected) < head or len(actual) < head or expected[:head] != actual[:head]:
        lines.append("  header expected %s, library %s" % (
            struct.unpack_from("<4I", expected) if len(expected) >= head else expected,
            struct.unpack_from("<4I", actual) if len(actual) >= head else actual))
    er, ar = records_of(expected), records_of(actual)
    for index in range(max(len(er), len(ar))):
        if index >= len(er) or index >= len(ar):
            lines.append("  record %d present only in the %s" % (
                index + 1, "second reading" if index < len(er) else "library"))
            break
        (epos, e), (apos, a) = er[index], ar[index]
        if e == a:
            continue
        at = first_difference(e, a)
        fixed = RECORD.FIXED_SIZE
        name = (e[RECORD.NAME:RECORD.NAME + struct.unpack_from("<H", e, RECORD.NAME_LENGTH)[0]]
                if len(e) >= fixed else b"")
        try:
            shown = name.decode("utf-16-le", "replace").rstrip("\0")
        except Exception:  # pragma: no cover - names are arbitrary bytes
            shown = repr(name)
        if at < fixed:
            shown_fields = 0
            for start, width, field in FIXED_FIELDS:
                if e[start:start + width] != a[start:start + width] and shown_fields < 6:
                    shown_fields += 1
                    lines.append("  record %d (%r, block offset %d): field %s (offset %d) expected %s, library %s" % (
                        index + 1, shown, epos, field, start, e[start:start + width].hex(),
                        a[start:start + width].hex()))
        if e[fixed:] != a[fixed:]:
            tail_at = first_difference(e[fixed:], a[fixed:])
            lines.append("  record %d (%r, block offset %d): record byte %d (name and extensions) differs" % (
                index + 1, shown, epos, fixed + tail_at))
            lo = fixed + max(0, tail_at - 24)
            lines.append("    expected from record byte %d: %s" % (lo, e[lo:lo + 96].hex()))
            lines.append("    library  from record byte %d: %s" % (lo, a[lo:lo + 96].hex()))
        break
    if not lines:
        at = first_difference(expected, actual)
        lines.append("  first difference at byte %d: expected %s, library %s" % (
            at, context(expected, at), context(actual, at)))
    return lines


class Runner:
    def __init__(self, lib, show):
        self.lib = lib
        self.show = show
        self.passed = 0
        self.failed = []

    def report(self, name, problems, detail):
        if not problems:
            self.passed += 1
            return
        self.failed.append(name)
        if len(self.failed) <= self.show:
            print("MISMATCH %s" % name)
            for line in problems + detail():
                print(line)
            print()

    # ---------------------------------------------------------------- import
    def check_import(self, name, text, **api):
        data = bytes(text) + b"\0\0\0\0"
        status, block = self.lib.import_text(data, **api)
        if api.get("null_text"):
            want_status, want = 1, None
        elif api.get("null_result"):
            want_status, want = 9, None
        else:
            want_status, want = importer.run_import(data)
        problems = []
        if status != want_status:
            problems.append("  status expected %d, library %d" % (want_status, status))
        if want_status == 0 and status == 0 and block != want:
            problems.append("  result blocks differ (expected %d bytes, library %d)" % (
                len(want), len(block) if block is not None else -1))
        if status != 0 and block is not None:
            problems.append("  a failed import stored a result block")

        def detail():
            lines = ["  input %s" % show_bytes(text)]
            if want is not None and block is not None and block != want:
                lines += describe_import_diff(want, block)
            return lines

        self.report(name, problems, detail)
        return want

    # ---------------------------------------------------------------- export
    def check_export(self, name, block_bytes):
        status, css, raw, size, after = self.lib.export_block(block_bytes)
        want_status, want_css, want_after = exporter.run_export(block_bytes)
        problems = []
        if status != want_status:
            problems.append("  status expected %d, library %d" % (want_status, status))
        if want_status == 0 and status == 0:
            if size != len(want_css):
                problems.append("  size expected %d, library %s" % (len(want_css), size))
            if raw != want_css + b"\0":
                problems.append("  CSS differs")
        if status != 0 and (raw is not None or size is not None):
            problems.append("  a failed export handed out a block or a size")
        if after != want_after:
            problems.append("  the input block afterwards differs")

        def detail():
            lines = []
            if want_status == 0 and raw is not None and raw != want_css + b"\0":
                expected = want_css + b"\0"
                at = first_difference(expected, raw)
                lines.append("  first differing CSS byte %d" % at)
                lines.append("    expected %s" % context(expected, at))
                lines.append("    library  %s" % context(raw, at))
            if after != want_after:
                at = first_difference(want_after, after)
                lines.append("  input block byte %d differs" % at)
                lines.append("    expected %s" % context(want_after, at, 16))
                lines.append("    library  %s" % context(after, at, 16))
            lines.append("  input block %s" % show_bytes(block_bytes, 120))
            return lines

        self.report(name, problems, detail)


def import_records(result):
    if not result or len(result) < LIST_HEADER.SIZE:
        return []
    return [rec for _, rec in records_of(result)]


def with_bases(records, rng):
    out = []
    for i, rec in enumerate(records):
        rec = bytearray(rec)
        struct.pack_into("<H", rec, RECORD.BASE_STYLE, rng.randint(0, i + 1))
        out.append(bytes(rec))
    return out


def patched(block, offset, fmt, value):
    """`block` with one field replaced."""
    out = bytearray(block)
    struct.pack_into(fmt, out, offset, value)
    return bytes(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cases", type=int, default=400, help="random cases of each kind")
    parser.add_argument("--seed", type=int, default=20240611)
    parser.add_argument("--library", default=None)
    parser.add_argument("--show", type=int, default=5, help="mismatches to print in full")
    parser.add_argument("--no-corpus", action="store_true")
    args = parser.parse_args()

    lib = Library(args.library)
    run = Runner(lib, args.show)
    rng = random.Random(args.seed)
    print("library %s, seed %d, %d random cases" % (lib.path, args.seed, args.cases))

    # -- import: hand-written, each also as UTF-16 in both byte orders
    imported = []
    for i, text in enumerate(cases.HAND_WRITTEN):
        result = run.check_import("hand %d" % i, text)
        imported.append(result)
        if b"\0" not in text:
            run.check_import("hand %d utf-16le" % i, cases.utf16(text, False))
            run.check_import("hand %d utf-16be" % i, cases.utf16(text, True))
    # entry-point corners
    run.check_import("null text", b"p{color:red}", null_text=True)
    run.check_import("null result", b"p{color:red}", null_result=True)
    run.check_import("empty text", b"")
    run.check_import("bom only le", b"\xff\xfe")
    run.check_import("bom only be", b"\xfe\xff")
    run.check_import("utf-16 outside the code page", cases.utf16_units(
        codepage.text_to_units("p\u4e2d, \U0001F600q, \ud800r, \u20ac\u0081 {color:red; font-family: \u4e2dx}"), False))
    run.check_import("utf-16be outside the code page", cases.utf16_units(
        codepage.text_to_units("\u0100a { font-family: \u0100\u0101 }"), True))
    run.check_import("odd utf-16 tail", b"\xff\xfep\x00{\x00c\x00o\x00l\x00o\x00r\x00:\x00r\x00e\x00d\x00}")
    many = b"".join(b"s%d { color: red; margin: 1pt 2pt; font-family: '%s' }\n" % (i, b"F" * (i % 50))
                    for i in range(700))
    run.check_import("staging overflow", many)
    imported.append(run.check_import("staging overflow again", many + b"s1 {color: blue}"))

    # -- import: random
    for i in range(args.cases):
        text = cases.random_css(rng)
        imported.append(run.check_import("random %d" % i, text))
        if i % 4 == 0:
            run.check_import("random %d utf-16le" % i, cases.utf16(text, False))
            run.check_import("random %d utf-16be" % i, cases.utf16(text, True))

    # sheets that keep their values in custom properties
    for i in range(args.cases):
        text = cases.random_var_css(rng)
        imported.append(run.check_import("random var %d" % i, text))
        if i % 4 == 0:
            run.check_import("random var %d utf-16le" % i, cases.utf16(text, False))
            run.check_import("random var %d utf-16be" % i, cases.utf16(text, True))

    for i in range(max(1, args.cases // 8)):
        units = cases.random_utf16_units(rng)
        run.check_import("random unicode %d le" % i, cases.utf16_units(units, False))
        run.check_import("random unicode %d be" % i, cases.utf16_units(units, True))

    # -- import: real style sheets
    corpus = [] if args.no_corpus else sorted(glob.glob(os.path.join(CORPUS, "*.css")))
    for path in corpus:
        with open(path, "rb") as f:
            text = f.read()
        base = os.path.basename(path)
        if len(text) < 1000000:
            imported.append(run.check_import("corpus %s" % base, text))
            run.check_import("corpus %s utf-16le" % base, cases.utf16(text, False))
            run.check_import("corpus %s utf-16be" % base, cases.utf16(text, True))
        else:
            run.check_import("corpus %s" % base, text)

    # -- export: import results wrapped in export input blocks
    layouts = ["section", "sections", "tables"]
    for i, result in enumerate(imported):
        records = import_records(result)
        if not records:
            continue
        if len(records) > 400:
            records = records[:400]
        layout = layouts[i % 3]
        run.check_export("wrapped %d %s" % (i, layout), cases.export_block(records, layout))
        if i % 2 == 0:
            run.check_export("wrapped %d with bases" % i,
                             cases.export_block(with_bases(records, rng), layouts[(i + 1) % 3]))

    # -- export: random records
    for i in range(args.cases):
        run.check_export("random export %d" % i, cases.random_export_block(rng))

    # -- export: header and walk corners
    rec = cases.make_record(codepage.text_to_units("p"), [(RECORD.STYLE_TYPE, "<H", 1)])
    good = cases.export_block([rec])
    run.check_export("export ok", good)
    run.check_export("version 899", cases.export_block([rec], version=899))
    run.check_export("version 1501", cases.export_block([rec], version=1501))
    for version in (1500, 1501):
        run.check_export("version %d no sections" % version, patched(
            patched(good, EXPORT_HEADER.VERSION, "<H", version), EXPORT_HEADER.SECTION_COUNT, "<H", 0))
    run.check_export("section offset 13", patched(good, EXPORT_HEADER.SECTION_OFFSET, "<I", 13))
    run.check_export("14-byte block", good[:EXPORT_HEADER.SIZE])
    run.check_export("15-byte block", good[:EXPORT_HEADER.SIZE + 1])
    run.check_export("section type 3", patched(good, EXPORT_HEADER.SIZE + SECTION.TYPE, "<H", 3))
    run.check_export("table size 48", cases.export_block([rec], style_table_size=48))
    two = cases.export_block([rec, rec])
    for cut in (len(two) - 1, len(two) - 4, len(two) - len(rec), len(two) - len(rec) - 1, len(two) - 300, 30, 60):
        run.check_export("truncated block %d" % cut, two[:cut])
    first_record = len(two) - 2 * len(rec)
    run.check_export("record size wraps", patched(two, first_record + RECORD.RECORD_SIZE, "<I", 0xFFFFFFF0))
    based = cases.make_record(codepage.text_to_units("q"), [(RECORD.STYLE_TYPE, "<H", 1), (RECORD.BASE_STYLE, "<H", 1)])
    bad = cases.make_record(codepage.text_to_units("x#y"), [(RECORD.STYLE_TYPE, "<H", 1), (RECORD.BASE_STYLE, "<H", 1)])
    run.check_export("bad name after a changed record",
                     cases.export_block([rec, rec, cases.make_record(codepage.text_to_units("q"),
                                                                     [(RECORD.STYLE_TYPE, "<H", 1), (RECORD.BASE_STYLE, "<H", 2)]), bad]))
    run.check_export("based on itself", cases.export_block([rec, based]))

    zero = patched(cases.make_record(codepage.text_to_units("z"), [(RECORD.STYLE_TYPE, "<H", 1),
                                                                   (RECORD.FONT_HEIGHT, "<h", -240)]),
                   RECORD.RECORD_SIZE, "<I", 0)
    run.check_export("record size 0 visited again", cases.export_block([zero] * 3))
    long_name = cases.make_record(codepage.text_to_units("L" * 1500), [(RECORD.STYLE_TYPE, "<H", 1), (RECORD.FACE_NAME, "32s", b"F" * 32)])
    run.check_export("name longer than 1024", cases.export_block([long_name]))
    run.check_export("style type above 16 bits", cases.export_block([
        cases.make_record(codepage.text_to_units("t"), [(RECORD.STYLE_TYPE, "<I", 0x10001)])]))
    faces = [cases.make_record(codepage.text_to_units(n), [(RECORD.STYLE_TYPE, "<H", 1), (RECORD.BASE_STYLE, "<H", b), (RECORD.FACE_NAME, "32s", f)])
             for n, b, f in (("a", 0, b"X" * 32), ("b", 1, b"X" * 32), ("c", 2, b"X" * 32), ("d", 2, b"X" * 31))]
    run.check_export("full-width face names", cases.export_block(faces))
    run.check_export("only the normal style", cases.export_block([
        cases.make_record(codepage.text_to_units("[Normal]"), [(RECORD.STYLE_TYPE, "<H", 1)])]))
    run.check_export("normal style twice", cases.export_block([
        cases.make_record(codepage.text_to_units(n), [(RECORD.STYLE_TYPE, "<H", 1)]) for n in ("[normal]", "p", "[NORMAL]")]))
    run.check_export("no exportable record", cases.export_block([
        cases.make_record(codepage.text_to_units("x"), [(RECORD.STYLE_TYPE, "<H", 3)])]))
    chain = [cases.make_record(codepage.text_to_units(n), [(RECORD.STYLE_TYPE, "<H", 1), (RECORD.BASE_STYLE, "<H", b), (RECORD.LINE_SPACING, "<H", 100),
                                                          (RECORD.TEXT_COLOR, "<I", 0xFF), (RECORD.LIST_TYPE, "<H", 2)])
             for n, b in (("a", 0), ("body", 0), ("c", 2), ("d", 3), ("e", 4), ("Body", 0), ("f", 6))]
    run.check_export("base chain", cases.export_block(chain))
    run.check_export("section name past the end", patched(
        cases.export_block([rec], layout="section"), EXPORT_HEADER.SIZE + SECTION.NAME_UNITS, "<H", 0xFFFF))

    # -- export to a file: written from the current position, the rest cut off;
    #    a refused one leaves the file as it was
    for i, block in enumerate([good, cases.export_block(chain), cases.export_block([rec, bad])]):
        status, written, size, after = lib.export_to_file(block, b"head:")
        want_status, want_css, want_after = exporter.run_export(block)
        problems = []
        if status != want_status:
            problems.append("  status expected %d, library %d" % (want_status, status))
        if want_status == 0 and (written != b"head:" + want_css or size != len(want_css)):
            problems.append("  file holds %r (size %s), expected %r" % (written[:200], size, (b"head:" + want_css)[:200]))
        if want_status in (1, 10, 11) and written != b"head:stale bytes beyond the position":
            problems.append("  a refused export changed the file: %r" % written[:200])
        if want_status != 0 and size is not None:
            problems.append("  a failed export reported a size")
        if after != want_after:
            problems.append("  the input block afterwards differs")
        run.report("file output %d" % i, problems, lambda: [])

    # -- the capability record
    for size in (0, 3, 4, 8, 55, 56, 100):
        got = lib.filter_info(size)
        want = bytearray(b"\xAA" * 100)
        want[0:4] = size.to_bytes(RECORD.STYLE_TYPE, "little")
        if size >= 4:
            record = struct.pack("<IIII6sH32s", min(size, 56), 900, 1500, 1, bytes(6), 47, bytes(32))
            want[0:min(size, 56)] = record[:min(size, 56)]
        problems = [] if got == bytes(want) else ["  expected %s" % bytes(want[:60]).hex(),
                                                  "  library  %s" % got[:60].hex()]
        run.report("filter info size %d" % size, problems, lambda: [])

    # -- unusable addresses: a status, never a fault
    got = lib.pointer_corners()
    got.update(lib.export_corners(good))
    want = {"import, read-only result": 9, "import, inaccessible result": 9,
            "import, inaccessible text": 1, "import, inaccessible text stored a block": 0,
            "export, read-only result": 5, "export, null result": 5,
            "export, read-only size": 0, "export, read-only size handed a block": 1,
            "export, null input": 1}
    for label in sorted(set(want) | set(got)):
        problems = [] if got.get(label) == want.get(label) else [
            "  expected %s, library %s" % (want.get(label), got.get(label))]
        run.report(label, problems, lambda: [])
    huge = cases.make_record(codepage.text_to_units("N" * 9000), [(RECORD.STYLE_TYPE, "<H", 1), (RECORD.FACE_NAME, "32s", b"F" * 32)])
    run.check_export("rule longer than the output buffer", cases.export_block([huge, rec, huge]))

    if run.failed:
        print("failed cases (first 40): " + ", ".join(run.failed[:40]))
    print("%d passed, %d failed" % (run.passed, len(run.failed)))
    return 1 if run.failed else 0


if __name__ == "__main__":
    sys.exit(main())
