"""Windows-1252, both ways, as the portable platform converts.

Bytes 0x80-0x9F follow Windows-1252; its five undefined bytes (0x81, 0x8D,
0x8F, 0x90, 0x9D) stand for the C1 controls of the same number, so decoding
never fails. Encoding turns a UTF-16 unit, or a valid surrogate pair, that has
no byte into a single "?".
"""

_HIGH = {
    0x80: 0x20AC, 0x82: 0x201A, 0x83: 0x0192, 0x84: 0x201E, 0x85: 0x2026,
    0x86: 0x2020, 0x87: 0x2021, 0x88: 0x02C6, 0x89: 0x2030, 0x8A: 0x0160,
    0x8B: 0x2039, 0x8C: 0x0152, 0x8E: 0x017D, 0x91: 0x2018, 0x92: 0x2019,
    0x93: 0x201C, 0x94: 0x201D, 0x95: 0x2022, 0x96: 0x2013, 0x97: 0x2014,
    0x98: 0x02DC, 0x99: 0x2122, 0x9A: 0x0161, 0x9B: 0x203A, 0x9C: 0x0153,
    0x9E: 0x017E, 0x9F: 0x0178,
}

BYTE_TO_UNIT = [b for b in range(256)]
for _b, _u in _HIGH.items():
    BYTE_TO_UNIT[_b] = _u
UNIT_TO_BYTE = {u: b for b, u in enumerate(BYTE_TO_UNIT)}


def bytes_to_units(data):
    """8-bit text -> list of UTF-16 code units (one per byte)."""
    return [BYTE_TO_UNIT[b] for b in data]


def units_to_bytes(units):
    """UTF-16 code units -> 8-bit text; unmappable characters become '?'."""
    out = bytearray()
    i = 0
    n = len(units)
    while i < n:
        u = units[i]
        if 0xD800 <= u <= 0xDBFF and i + 1 < n and 0xDC00 <= units[i + 1] <= 0xDFFF:
            out.append(0x3F)
            i += 2
            continue
        b = UNIT_TO_BYTE.get(u)
        out.append(0x3F if b is None else b)
        i += 1
    return bytes(out)


def units_to_le(units):
    out = bytearray()
    for u in units:
        out += bytes((u & 0xFF, u >> 8))
    return bytes(out)


def text_to_units(text):
    """Python str -> UTF-16 code units."""
    data = text.encode('utf-16-le', 'surrogatepass')
    return [data[i] | (data[i + 1] << 8) for i in range(0, len(data), 2)]
