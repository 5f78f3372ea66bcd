"""Colour names, colour texts and colour values (0x00BBGGRR)."""
import math

from .model import to_lower, trim_right, WHITESPACE

_NAMED = """aliceblue f0f8ff antiquewhite faebd7 aqua 00ffff aquamarine 7fffd4
azure f0ffff beige f5f5dc bisque ffe4c4 black 000000 blanchedalmond ffebcd
blue 0000ff blueviolet 8a2be2 brown a52a2a burlywood deb887 cadetblue 5f9ea0
chartreuse 7fff00 chocolate d2691e coral ff7f50 cornflowerblue 6495ed
cornsilk fff8dc crimson dc143c cyan 00ffff darkblue 00008b darkcyan 008b8b
darkgoldenrod b8860b darkgray a9a9a9 darkgreen 006400 darkgrey a9a9a9
darkkhaki bdb76b darkmagenta 8b008b darkolivegreen 556b2f darkorange ff8c00
darkorchid 9932cc darkred 8b0000 darksalmon e9967a darkseagreen 8fbc8f
darkslateblue 483d8b darkslategray 2f4f4f darkslategrey 2f4f4f
darkturquoise 00ced1 darkviolet 9400d3 deeppink ff1493 deepskyblue 00bfff
dimgray 696969 dimgrey 696969 dodgerblue 1e90ff firebrick b22222
floralwhite fffaf0 forestgreen 228b22 fuchsia ff00ff gainsboro dcdcdc
ghostwhite f8f8ff gold ffd700 goldenrod daa520 gray 808080 grey 808080
green 008000 greenyellow adff2f honeydew f0fff0 hotpink ff69b4
indianred cd5c5c indigo 4b0082 ivory fffff0 khaki f0e68c lavender e6e6fa
lavenderblush fff0f5 lawngreen 7cfc00 lemonchiffon fffacd lightblue add8e6
lightcoral f08080 lightcyan e0ffff lightgoldenrodyellow fafad2
lightgray d3d3d3 lightgreen 90ee90 lightgrey d3d3d3 lightpink ffb6c1
lightsalmon ffa07a lightseagreen 20b2aa lightskyblue 87cefa
lightslategray 778899 lightslategrey 778899 lightsteelblue b0c4de
lightyellow ffffe0 lime 00ff00 limegreen 32cd32 linen faf0e6 magenta ff00ff
maroon 800000 mediumaquamarine 66cdaa mediumblue 0000cd mediumorchid ba55d3
mediumpurple 9370d8 mediumseagreen 3cb371 mediumslateblue 7b68ee
mediumspringgreen 00fa9a mediumturquoise 48d1cc mediumvioletred c71585
midnightblue 191970 mintcream f5fffa mistyrose ffe4e1 moccasin ffe4b5
navajowhite ffdead navy 000080 oldlace fdf5e6 olive 808000 olivedrab 6b8e23
orange ffa500 orangered ff4500 orchid da70d6 palegoldenrod eee8aa
palegreen 98fb98 paleturquoise afeeee palevioletred d87093 papayawhip ffefd5
peachpuff ffdab9 peru cd853f pink ffc0cb plum dda0dd powderblue b0e0e6
purple 800080 red ff0000 rosybrown bc8f8f royalblue 4169e1 saddlebrown 8b4513
salmon fa8072 sandybrown f4a460 seagreen 2e8b57 seashell fff5ee sienna a0522d
silver c0c0c0 skyblue 87ceeb slateblue 6a5acd slategray 708090
slategrey 708090 snow fffafa springgreen 00ff7f steelblue 4682b4 tan d2b48c
teal 008080 thistle d8bfd8 tomato ff6347 turquoise 40e0d0 violet ee82ee
wheat f5deb3 white ffffff whitesmoke f5f5f5 yellow ffff00
yellowgreen 9acd32""".split()

# The portable platform's system colours, by index.
SYSTEM_COLORS = [
    (200, 200, 200), (0, 0, 0), (153, 180, 209), (191, 205, 219),
    (240, 240, 240), (255, 255, 255), (100, 100, 100), (0, 0, 0), (0, 0, 0),
    (0, 0, 0), (180, 180, 180), (244, 247, 252), (171, 171, 171),
    (0, 120, 215), (255, 255, 255), (240, 240, 240), (160, 160, 160),
    (109, 109, 109), (0, 0, 0), (0, 0, 0), (255, 255, 255), (105, 105, 105),
    (227, 227, 227), (0, 0, 0), (255, 255, 225),
]

_SYSTEM_NAMES = {
    "activeborder": 10, "activecaption": 2, "appworkspace": 12,
    "background": 1, "buttonface": 15, "buttonhighlight": 20,
    "buttontext": 18, "captiontext": 9, "greytext": 17, "highlight": 13,
    "highlighttext": 14, "inactiveborder": 11, "inactivecaption": 3,
    "infobackground": 24, "infotext": 23, "menu": 4, "menutext": 7,
    "scrollbar": 0, "threeddarkshadow": 21, "threedface": 15,
    "threedhighlight": 20, "threedlightshadow": 22, "threedshadow": 16,
    "window": 5, "windowframe": 6, "windowtext": 8,
}

COLOR_NAMES = {}
for _i in range(0, len(_NAMED), 2):
    COLOR_NAMES[_NAMED[_i].encode()] = ("#" + _NAMED[_i + 1]).encode()
assert len(COLOR_NAMES) == 147
for _n, _idx in _SYSTEM_NAMES.items():
    COLOR_NAMES[_n.encode()] = ("#%02x%02x%02x" % SYSTEM_COLORS[_idx]).encode()
assert len(COLOR_NAMES) == 173

_HEX = b"0123456789abcdefABCDEF"
_DIGITS = b"0123456789"


def parse_color_text(text):
    """Colour value, or -1 when the text is no colour."""
    if text is None:
        return -1
    t = trim_right(text)
    if t[:1] == b"#":
        if len(t) in (7, 9):
            n = _hex_prefix(t[1:7])
            r, g, b = (n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF
            if len(t) == 9:
                return _over_white(r, g, b, _hex_prefix(t[7:9]) / 255)
            return r | (g << 8) | (b << 16)
        if len(t) in (4, 5):
            return parse_color_text(b"#" + bytes(c for c in t[1:] for _ in range(2)))
        return -1
    t = to_lower(t)
    named = COLOR_NAMES.get(t)
    if named is not None:
        return parse_color_text(named)
    if t.startswith(b"rgba("):
        return _parse_rgb(t, 5)
    if len(t) >= 4 and t.startswith(b"rgb("):
        return _parse_rgb(t, 4)
    if t.startswith(b"hsl"):
        return _parse_hsl(t)
    return -1


def _hex_prefix(digits):
    """The hexadecimal digits up to the first other character, as a number."""
    n = 0
    for c in digits:
        if c not in _HEX:
            break
        n = n * 16 + int(chr(c), 16)
    return n


def _over_white(r, g, b, a):
    """A colour with alpha a, as it shows on the white page; -1 when it is
    fully transparent."""
    a = min(max(a, 0.0), 1.0)
    if a == 0:
        return -1
    if a < 1:
        r, g, b = (int(math.floor(c * a + 255 * (1 - a) + 0.5)) for c in (r, g, b))
    return r | (g << 8) | (b << 16)


def _skip_space(t, i):
    while i < len(t) and t[i] in WHITESPACE:
        i += 1
    return i


def _number(t, i, strict):
    """Digits, optionally a point and digits: (value, position after it),
    or None. Strict, as for the rgb() components, each run of digits must
    be there ("1.5"); otherwise one digit in all will do (".5", "1.")."""
    start = i
    while i < len(t) and t[i] in _DIGITS:
        i += 1
    if strict and i == start:
        return None
    if i < len(t) and t[i] == 0x2E:
        i += 1
        point = i
        while i < len(t) and t[i] in _DIGITS:
            i += 1
        if strict and i == point:
            return None
    text = t[start:i]
    if not any(c in _DIGITS for c in text):
        return None
    return float(text.decode()), i


def _alpha(t, i):
    """The alpha after the last component: 1.0 when no "," follows, None
    when what follows the "," is no alpha."""
    i = _skip_space(t, i)
    if i >= len(t) or t[i] != 0x2C:
        return 1.0
    i = _skip_space(t, i + 1)
    got = _number(t, i, strict=False)
    if got is None:
        return None
    a, i = got
    if i < len(t) and t[i] == 0x25:
        a = a / 100
    return a


def _separator(t, i):
    """A "," with optional white space around it: the position after it, or
    None."""
    i = _skip_space(t, i)
    if i >= len(t) or t[i] != 0x2C:
        return None
    return _skip_space(t, i + 1)


def _parse_hsl(t):
    if t.startswith(b"hsla("):
        i = 5
    elif t.startswith(b"hsl("):
        i = 4
    else:
        return -1
    i = _skip_space(t, i)
    negative = t[i:i + 1] == b"-"
    if negative:
        i += 1
    got = _number(t, i, strict=True)
    if got is None:
        return -1
    h, i = got
    if negative:
        h = -h
    if t[i:i + 3] == b"deg":
        i += 3
    parts = []
    for _ in range(2):
        i = _separator(t, i)
        if i is None:
            return -1
        got = _number(t, i, strict=True)
        if got is None:
            return -1
        value, i = got
        if t[i:i + 1] != b"%":
            return -1
        parts.append(value)
        i += 1
    a = _alpha(t, i)
    if a is None:
        return -1
    h = math.fmod(h, 360)
    if h < 0:
        h += 360
    s, l = (min(max(x, 0.0), 100.0) / 100 for x in parts)
    channels = []
    for n in (0, 8, 4):
        k = math.fmod(n + h / 30, 12)
        v = l - s * min(l, 1 - l) * max(-1.0, min(k - 3, 9 - k, 1.0))
        channels.append(int(math.floor(v * 255 + 0.5)))
    return _over_white(channels[0], channels[1], channels[2], a)


def _parse_rgb(t, i):
    n = len(t)
    percent = False
    comps = []
    for index in range(3):
        while i < n and t[i] in WHITESPACE:
            i += 1
        if i >= n or t[i] not in _DIGITS:
            return -1
        value = 0
        while i < n and t[i] in _DIGITS:
            value = value * 10 + (t[i] - 48)
            i += 1
        divisor = 100
        if i < n and t[i] == 0x2E:
            if index == 0:
                percent = True
            elif not percent:
                return -1
            i += 1
            if i >= n or t[i] not in _DIGITS:
                return -1
            while i < n and t[i] in _DIGITS:
                value = value * 10 + (t[i] - 48)
                divisor *= 10
                i += 1
        if i < n and t[i] == 0x25:
            if index == 0:
                percent = True
            elif not percent:
                return -1
            i += 1
        if percent:
            value = (value * 255 + divisor // 2) // divisor
        value = min(value, 255)
        comps.append(value)
        if index == 2:
            a = _alpha(t, i)
            if a is None:
                return -1
            return _over_white(comps[0], comps[1], comps[2], a)
        while i < n and t[i] in WHITESPACE:
            i += 1
        if i >= n or t[i] != 0x2C:
            return -1
        i += 1
    return -1


def format_color_text(value):
    return ("#%02X%02X%02X" % (value & 0xFF, (value >> 8) & 0xFF,
                                (value >> 16) & 0xFF)).encode()
