"""Vocabulary and the style sheet: property ids, keyword ids, rules, lookup.

Texts are Python bytes (8-bit, compared byte for byte). A declaration is a
(property id, value bytes) pair; its class (colour, display) is never
observable, so it is not modelled.
"""

PROPERTY_NAMES = [
    "background-attachment", "background-color", "background-image",
    "background-position", "background-repeat", "border-collapse",
    "border-spacing", "border-top-color", "border-right-color",
    "border-bottom-color", "border-left-color", "border-top-style",
    "border-right-style", "border-bottom-style", "border-left-style",
    "border-top-width", "border-right-width", "border-bottom-width",
    "border-left-width", "bottom", "caption-side", "clear", "clip", "color",
    "content", "counter-increment", "counter-reset", "cursor", "direction",
    "display", "empty-cells", "float", "font-family", "font-size",
    "font-size-adjust", "font-stretch", "font-style", "font-variant",
    "font-weight", "height", "left", "letter-spacing", "line-height",
    "list-style-image", "list-style-position", "list-style-type",
    "margin-top", "margin-right", "margin-bottom", "margin-left",
    "marker-offset", "max-height", "max-width", "min-height", "min-width",
    "orphans", "outline-color", "outline-style", "outline-width", "overflow",
    "padding-top", "padding-right", "padding-bottom", "padding-left", "page",
    "page-break-after", "page-break-before", "page-break-inside", "position",
    "quotes", "right", "size", "table-layout", "text-align",
    "text-decoration", "text-decoration-color", "text-indent", "text-shadow",
    "text-transform", "top", "unicode-bidi", "vertical-align", "visibility",
    "white-space", "widows", "width", "word-spacing", "z-index",
    "background", "border", "border-color", "border-style", "border-top",
    "border-right", "border-bottom", "border-left", "border-width", "font",
    "list-style", "margin", "outline", "padding",
]
assert len(PROPERTY_NAMES) == 102

KEYWORDS = [
    "inherit", "none", "hidden", "dotted", "dashed", "solid", "double",
    "groove", "ridge", "inset", "outset", "xx-small", "x-small", "small",
    "medium", "large", "x-large", "xx-large", "smaller", "larger", "italic",
    "oblique", "small-caps", "normal", "bold", "bolder", "lighter", "light",
    "100", "200", "300", "400", "500", "600", "700", "800", "900",
    "transparent", "repeat", "repeat-x", "repeat-y", "no-repeat", "baseline",
    "sub", "super", "top", "text-top", "middle", "bottom", "text-bottom",
    "left", "right", "center", "justify", "-konq-center", "outside",
    "inside", "disc", "circle", "square", "decimal", "decimal-leading-zero",
    "lower-roman", "upper-roman", "lower-greek", "lower-alpha",
    "lower-latin", "upper-alpha", "upper-latin", "hebrew", "armenian",
    "georgian", "cjk-ideographic", "hiragana", "katakana", "hiragana-iroha",
    "katakana-iroha", "inline", "block", "list-item", "run-in", "compact",
    "marker", "table", "inline-table", "table-row-group",
    "table-header-group", "table-footer-group", "table-row",
    "table-column-group", "table-column", "table-cell", "table-caption",
    "auto", "crosshair", "default", "pointer", "move", "e-resize",
    "ne-resize", "nw-resize", "n-resize", "se-resize", "sw-resize",
    "s-resize", "w-resize", "text", "wait", "help", "ltr", "rtl",
    "capitalize", "uppercase", "lowercase", "visible", "collapse", "above",
    "absolute", "always", "avoid", "below", "bidi-override", "blink", "both",
    "caption", "close-quote", "condensed", "crop", "cross", "embed",
    "expanded", "extra-condensed", "extra-expanded", "fixed", "hand", "hide",
    "higher", "icon", "invert", "landscape", "level", "line-through", "loud",
    "lower", "menu", "message-box", "mix", "narrower", "no-close-quote",
    "no-open-quote", "nowrap", "open-quote", "overline", "portrait", "pre",
    "relative", "scroll", "semi-condensed", "semi-expanded", "separate",
    "show", "small-caption", "static", "static-position", "status-bar",
    "thick", "thin", "ultra-condensed", "ultra-expanded", "underline",
    "wider", "-konq-normal", "-konq-around-floats",
]
assert len(KEYWORDS) == 173

_PROP_IDS = {n.encode(): i + 1 for i, n in enumerate(PROPERTY_NAMES)}
_KW_IDS = {n.encode(): i + 1 for i, n in enumerate(KEYWORDS)}
KW = {n: i + 1 for i, n in enumerate(KEYWORDS)}
PROP = {n: i + 1 for i, n in enumerate(PROPERTY_NAMES)}

FONT_SIZE_WORDS = [b"xx-small", b"x-small", b"small", b"medium", b"large",
                   b"x-large", b"xx-large"]
BORDER_WIDTH_WORDS = [b"thin", b"medium", b"thick"]

WHITESPACE = b" \t\n\v\f\r"


def to_lower(text):
    return bytes(c + 32 if 65 <= c <= 90 else c for c in text)


def to_upper(text):
    return bytes(c - 32 if 97 <= c <= 122 else c for c in text)


def trim_right(text):
    return text.rstrip(WHITESPACE)


def strip_quotes(text):
    if text and text[0] in b"\"'" and text[-1] in b"\"'":
        return text[1:-1] if len(text) >= 2 else b""
    return text


def find_property_id(name):
    if name is None:
        return 0
    return _PROP_IDS.get(to_lower(name), 0)


def property_name(pid):
    if 1 <= pid <= 102:
        return PROPERTY_NAMES[pid - 1].encode()
    return None


def find_keyword_id(text):
    return _KW_IDS.get(text, 0)


def font_size_step(word):
    if word in FONT_SIZE_WORDS:
        return FONT_SIZE_WORDS.index(word) - 3
    return 0


def border_width_pixels(word):
    w = to_lower(word)
    if w in BORDER_WIDTH_WORDS:
        return BORDER_WIDTH_WORDS.index(w) * 2 + 2
    return 0


def is_border_style(word):
    return 2 <= find_keyword_id(to_lower(word)) <= 11


# Elements that a browser lays out inline: a style named after one of them,
# with no display of its own, is a character style.
INLINE_ELEMENTS = frozenset(n.encode() for n in (
    "a abbr acronym b bdi bdo big cite code data del dfn em font i ins kbd "
    "label mark q s samp small span strike strong sub sup time tt u var").split())
CELL_ELEMENTS = frozenset((b"td", b"th"))


def element_name(name):
    """The element of a selector's subject, lower-cased; empty for ".x",
    "#x", ":root" or "[x]".

    The subject follows the last white space, ">", "+" or "~" outside
    parentheses and brackets, so "ul li.x:hover" and "ul > li.x" give "li"
    and ":is(h1, h2)" gives the empty text."""
    depth = 0
    start = 0
    for i, c in enumerate(name):
        if c in (0x28, 0x5B):
            depth += 1
        elif c in (0x29, 0x5D):
            if depth > 0:
                depth -= 1
        elif depth == 0 and (c in WHITESPACE or c in b">+~"):
            start = i + 1
    subject = name[start:]
    for i, c in enumerate(subject):
        if c in b".#:[":
            subject = subject[:i]
            break
    return to_lower(subject)


def create_declaration(pid, text):
    """The stored pair: one pair of enclosing quotes removed."""
    return (pid, strip_quotes(text))


class Stylesheet:
    """Rules in order; each rule is (list of selector texts, list of decls).

    Lookups go through an index from selector text to the rules holding it,
    which gives the same answers as testing every rule in order.
    """

    def __init__(self):
        self.rules = []
        self._index = {}
        self._cache = {}

    def add_rule(self, selectors, decls):
        number = len(self.rules)
        self.rules.append((selectors, decls))
        for s in selectors:
            lst = self._index.setdefault(s, [])
            if not lst or lst[-1] != number:
                lst.append(number)

    def collect(self, name):
        out = []
        for number in self._index.get(name, ()):
            out.extend(self.rules[number][1])
        return out

    def resolve(self, name):
        got = self._cache.get(name)
        if got is None:
            got = {}
            for pid, text in self.collect(name):
                got[pid] = text
            self._cache[name] = got
        return got
