"""The host's binary layout, read from the public C header at run time.

The differential test and its inputs take their offsets, sizes and the
fixed-part field table from include/kzcss/style_list.h, the header hosts
compile against, instead of a copy of their own. The Python reading in
python_reading/ keeps its own numbers on purpose: it is the independent side
of the comparison.
"""
import os
import re
from types import SimpleNamespace

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                      "include", "kzcss", "style_list.h")

# Object-like macros with a plain number: "#define KZ_NAME 274" or "0x40u".
_DEFINE = re.compile(r"^#define\s+(KZ_\w+)\s+(0x[0-9A-Fa-f]+|\d+)u?\b", re.M)


def read_constants(path=HEADER):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return {name: int(value, 0) for name, value in _DEFINE.findall(text)}


def _camel(snake):
    head, *rest = snake.lower().split("_")
    return head + "".join(word[:1].upper() + word[1:] for word in rest)


def fixed_fields(constants):
    """(offset, width, name) for the whole fixed part, in offset order: every
    field KZ_RECORD_x that has a width KZ_RECORD_x_BYTES, named in the
    record's own spelling (KZ_RECORD_FACE_NAME_W -> faceNameW), and each
    stretch between fields as "unused<offset>". Raises ValueError when the
    fields overlap or leave the fixed part."""
    fields = []
    for name, width in constants.items():
        if name.startswith("KZ_RECORD_") and name.endswith("_BYTES"):
            base = name[:-len("_BYTES")]
            fields.append((constants[base], width, _camel(base[len("KZ_RECORD_"):])))
    fields.sort()
    size = constants["KZ_RECORD_FIXED_SIZE"]
    table, at = [], 0
    for start, width, name in fields:
        if start < at or width <= 0:
            raise ValueError("%s at %d overlaps the field before it" % (name, start))
        if start > at:
            table.append((at, start - at, "unused%d" % at))
        table.append((start, width, name))
        at = start + width
    if at > size:
        raise ValueError("the fields end at %d, past the %d-byte fixed part" % (at, size))
    if at < size:
        table.append((at, size - at, "unused%d" % at))
    return table


def group(constants, prefix):
    """The constants that start with `prefix`, as attributes without it:
    group(C, "KZ_RECORD_").NAME_LENGTH is 246."""
    return SimpleNamespace(**{name[len(prefix):]: value for name, value in constants.items()
                              if name.startswith(prefix)})


C = read_constants()
RECORD = group(C, "KZ_RECORD_")
LIST_HEADER = group(C, "KZ_LIST_HEADER_")
EXPORT_HEADER = group(C, "KZ_EXPORT_HEADER_")
SECTION = group(C, "KZ_SECTION_")
TABLE = group(C, "KZ_TABLE_")
STYLE_TABLE = group(C, "KZ_STYLE_TABLE_")
