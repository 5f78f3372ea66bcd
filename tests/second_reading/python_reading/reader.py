"""CSS reader: scanner, rule and selector parsing, validation, declarations
and shorthands. Works on bytes; the result is a model.Stylesheet."""
from . import model
from .model import (find_property_id, find_keyword_id, to_lower, trim_right,
                    strip_quotes, is_border_style, border_width_pixels,
                    WHITESPACE, PROP)
from .colors import COLOR_NAMES

EXPECT_SELECTOR, IN_BLOCK, BLOCK_DONE, IN_AT_RULE_BLOCK = 1, 2, 4, 6

_WS = frozenset(WHITESPACE)


def _is_control(c):
    return c < 32 or c == 127


class Scanner:
    """Cuts the text into selector, block and at-rule chunks."""

    def __init__(self, text):
        self.input = text
        self.cursor = 0
        self.state = EXPECT_SELECTOR
        self.chunk = bytearray()

    def at_end(self):
        return self.cursor >= len(self.input)

    def skip_comments(self):
        data, n = self.input, len(self.input)
        c = self.cursor
        while c < n and n - c >= 2 and data[c] == 0x2F and data[c + 1] == 0x2A:
            c += 1
            while c < n and not (data[c] == 0x2A and c + 1 < n and data[c + 1] == 0x2F):
                c += 1
            if c < n:
                c += 2
        if n - c > 4:
            if data[c:c + 4] == b"<!--":
                c += 4
            if c + 3 <= n and data[c:c + 3] == b"-->":
                c += 3
        self.cursor = c

    def next_chunk(self):
        data, n = self.input, len(self.input)
        self.chunk = bytearray()
        while self.cursor < n and data[self.cursor] in _WS:
            self.cursor += 1
        finished = False
        while not finished and self.cursor < n:
            self.skip_comments()
            if self.state == EXPECT_SELECTOR:
                finished = self._selector_text()
                if finished is None:
                    return
            else:
                self._block_text(nested=self.state == IN_AT_RULE_BLOCK)
                finished = True

    def _selector_text(self):
        data, n = self.input, len(self.input)
        chunk = self.chunk = bytearray()
        while self.cursor < n:
            b = data[self.cursor]
            if b in (0x7B, 0x3B, 0x7D):
                break
            self.skip_comments()
            if self.cursor >= n:
                break
            b = data[self.cursor]
            if b in (0x7B, 0x3B, 0x7D):
                break
            if b == 0x40:
                self.state = IN_AT_RULE_BLOCK
            if not _is_control(b):
                chunk.append(b)
            self.cursor += 1
        if self.cursor >= n:
            return None
        b = data[self.cursor]
        if b == 0x7D:
            # a stray "}": dropped with everything collected before it
            self.cursor += 1
            self.state = EXPECT_SELECTOR
            self.chunk = bytearray()
            return False
        if self.state == IN_AT_RULE_BLOCK and b == 0x3B:
            self.cursor += 1
            self.state = EXPECT_SELECTOR
            if self.cursor < n and data[self.cursor] == 0x7D:
                self.cursor += 1
            return True
        if b == 0x7B:
            self.state = IN_AT_RULE_BLOCK if 0x40 in chunk else IN_BLOCK
            self.cursor += 1
            return True
        self.cursor += 1
        return False

    def _block_text(self, nested):
        """A rule's block ends at the first "}"; an at-rule's (nested) at
        the "}" that matches its "{"."""
        data, n = self.input, len(self.input)
        chunk = self.chunk = bytearray()
        level = 0
        while self.cursor < n:
            if data[self.cursor] == 0x7D and level == 0:
                break
            self.skip_comments()
            if self.cursor >= n or (data[self.cursor] == 0x7D and level == 0):
                break
            b = data[self.cursor]
            if nested and b == 0x7B:
                level += 1
            elif nested and b == 0x7D:
                level -= 1
            if not _is_control(b):
                chunk.append(b)
            self.cursor += 1
        self.state = BLOCK_DONE
        if self.cursor < n:
            self.cursor += 1


# ---------------------------------------------------------------- selectors

def normalize_selector(text):
    if len(text) <= 1:
        return bytes(text)
    t = bytearray(text.strip(WHITESPACE))
    out = bytearray()
    for c in t:
        if c in _WS and out and out[-1] in _WS:
            continue
        out.append(c)
    t = out
    i = 0
    while True:
        j = i
        while j < len(t) and t[j] not in (0x3E, 0x2B):
            j += 1
        if j >= len(t):
            break
        if j > 0 and t[j - 1] in _WS:
            del t[j - 1]
            j -= 1
        if j + 1 < len(t) and t[j + 1] in _WS and j + 1 != len(t) - 1:
            del t[j + 1]
        i = j + 1
    return bytes(t)


def parse_selector_list(chunk):
    if not chunk:
        return None
    out = []
    piece = bytearray()
    depth = 0
    for c in chunk:
        if c in (0x28, 0x5B):
            depth += 1
        elif c in (0x29, 0x5D) and depth > 0:
            depth -= 1
        if c == 0x2C and depth == 0:
            if piece:
                out.append(normalize_selector(piece))
                piece = bytearray()
        elif not _is_control(c):
            piece.append(c)
    if piece:
        out.append(normalize_selector(piece))
    return out


# ---------------------------------------------------------------- value tests

_DIGITS = frozenset(b"0123456789")
_HEXDIGITS = frozenset(b"0123456789abcdefABCDEF")


def is_length(text):
    if not text or not (text[0] in _DIGITS or text[0] in b"-."):
        return False
    i = 1 if text[0] == 0x2D else 0
    n = len(text)
    while i < n and (text[i] in _DIGITS or text[i] == 0x2E):
        i += 1
    if i >= n:
        # A number without a unit is a length only when it is a zero.
        digits = [c for c in text if c in _DIGITS]
        return bool(digits) and all(c == 0x30 for c in digits)
    c = text[i]
    if c == 0x25:
        return True
    if i == n - 1:
        return False
    d = text[i + 1]
    if c == 0x72 and d == 0x65:
        return i + 2 < n and text[i + 2] == 0x6D  # "rem"
    return (c, d) in ((0x63, 0x6D), (0x65, 0x6D), (0x6D, 0x6D), (0x69, 0x6E),
                      (0x70, 0x74), (0x70, 0x78), (0x70, 0x63))


def is_integer(text):
    return all(c in _DIGITS for c in text)


def is_color(text):
    """Returns (is a colour, the text as the test left it)."""
    t = trim_right(text)
    if len(t) < 3:
        return False, t
    if t.startswith(b"rgb") or t.startswith(b"hsl"):
        return True, t
    if t[:1] == b"#":
        return (len(t) in (4, 5, 7, 9) and all(c in _HEXDIGITS for c in t[1:])), t
    t = to_lower(t)
    return (t in COLOR_NAMES or t == b"transparent"), t


def _word_end(t, start):
    """The first space at or after start that stands outside parentheses,
    or -1 when an unclosed "(" runs to the end."""
    depth = 0
    for i in range(start, len(t)):
        c = t[i]
        if c == 0x28:
            depth += 1
        elif c == 0x29:
            if depth > 0:
                depth -= 1
        elif c == 0x20 and depth == 0:
            return i
    return -1


def split_words(text):
    t = strip_quotes(text) + b" "
    words = []
    start = 0
    p = _word_end(t, start)
    while p != -1:
        words.append(t[start:p])
        start = p + 1
        while start < len(t) and t[start] in _WS:
            start += 1
        p = _word_end(t, start)
    if start < len(t):
        # after an unclosed "(" the rest of the text is one word
        words.append(t[start:-1])
    return words


def _kw(*names):
    return frozenset(model.KW[n] for n in names)


_COLOR_IDS = frozenset((2, 8, 9, 10, 11, 24, 76))
_LENGTH_IDS = frozenset((7, 47, 48, 49, 50, 52, 53, 54, 55, 61, 62, 63, 64, 77, 86))
_KEYWORD_SETS = {}


def _add(ids, *names):
    for i in ids:
        _KEYWORD_SETS[i] = _kw(*names)


_add((1,), "fixed", "scroll")
_add((6,), "collapse", "separate")
_add((12, 13, 14, 15, 58), "none", "hidden", "dotted", "dashed", "solid",
     "double", "groove", "ridge", "inset", "outset")
_add((21,), "top", "bottom")
_add((22,), "none", "left", "right", "both")
_add((29,), "ltr", "rtl")
_add((30,), "none", "inline", "block", "list-item", "run-in", "table",
     "inline-table", "table-row-group", "table-header-group",
     "table-footer-group", "table-row", "table-column-group", "table-column",
     "table-cell", "table-caption")
_add((31,), "show", "hide")
_add((32,), "none", "left", "right")
_add((37,), "italic", "oblique", "normal")
_add((38,), "normal", "small-caps")
_add((39,), "normal", "bold", "bolder", "lighter", "light", "100", "200",
     "300", "400", "500", "600", "700", "800", "900")
_add((45,), "inside", "outside")
_add((46,), "none", "disc", "circle", "square", "decimal",
     "decimal-leading-zero", "lower-roman", "upper-roman", "lower-greek",
     "lower-alpha", "lower-latin", "upper-alpha", "upper-latin", "armenian",
     "georgian")
_add((60,), "hidden", "auto", "visible", "scroll")
_add((66, 67), "left", "right", "auto", "always", "avoid")
_add((68,), "auto", "avoid")
_add((69,), "absolute", "fixed", "relative", "static")
_add((73,), "auto", "fixed")
_add((74,), "left", "right", "center", "justify")
_add((79,), "none", "capitalize", "uppercase", "lowercase")
_add((81,), "normal", "bidi-override", "embed")
_add((82,), "baseline", "sub", "super", "top", "text-top", "middle",
     "bottom", "text-bottom")
_add((83,), "hidden", "visible", "collapse")
_add((84,), "normal", "nowrap", "pre")


# Display values that have no keyword id of their own.
DISPLAY_AS_INLINE = (b"inline-block", b"inline-flex", b"inline-grid")
DISPLAY_AS_BLOCK = (b"flex", b"grid", b"flow-root")


def is_plain_number(text):
    """Digits with at most one point: a line height without a unit."""
    return (any(c in _DIGITS for c in text) and text.count(b".") <= 1
            and all(c in _DIGITS or c == 0x2E for c in text))


def validate_value(pid, value):
    v = to_lower(value)
    k = find_keyword_id(v)
    if pid == 30 and (v in DISPLAY_AS_INLINE or v in DISPLAY_AS_BLOCK):
        return True
    if pid in _KEYWORD_SETS:
        return k in _KEYWORD_SETS[pid]
    if pid in _COLOR_IDS:
        return is_color(v)[0]
    if pid in _LENGTH_IDS:
        return is_length(v)
    if pid in (16, 17, 18, 19, 59):
        return k in (model.KW["medium"], model.KW["thick"], model.KW["thin"]) or is_length(v)
    if pid in (20, 40, 41, 71, 80):
        return k == model.KW["auto"] or is_length(v)
    if pid in (33, 75):
        return True
    if pid == 34:
        return is_length(v) or is_integer(v) or value in model.FONT_SIZE_WORDS
    if pid == 43:
        return k == model.KW["normal"] or is_length(v) or is_plain_number(v)
    if pid in (42, 87):
        return k == model.KW["normal"] or is_length(v)
    if pid in (56, 85):
        return is_integer(v)
    if pid == 57:
        return is_color(v)[0] or k == model.KW["invert"]
    if pid == 70:
        return len(v) > 0
    if pid == 88:
        return is_integer(v) or k == model.KW["auto"]
    return False


# ---------------------------------------------------------------- declarations

_NAME_CHARS = frozenset(b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-*")
_VALUE_CHARS = frozenset(b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                         b"#.-(),\"'%/") | _WS | frozenset(range(128, 256))


def read_pairs(chunk):
    """The block's name and value pairs in order, both non-empty: a value
    is cut at "!" and keeps its trailing spaces (they are trimmed where a
    value is stored)."""
    pairs = []
    name = bytearray()
    value = bytearray()
    in_value = False
    bang = False  # a "!" in the value: nothing more is appended
    last = len(chunk) - 1
    for i, c in enumerate(chunk):
        if c == 0x3A:
            in_value = True
        if in_value and c == 0x21:
            bang = True
        if not in_value and c in _NAME_CHARS:
            name.append(c)
        if in_value and not bang and c in _VALUE_CHARS:
            if c in _WS:
                if value:
                    value.append(0x20)
            else:
                value.append(c)
        if c == 0x3B or i == last:
            in_value = False
            bang = False
            if name and value:
                pairs.append((bytes(name), bytes(value)))
            name = bytearray()
            value = bytearray()
    return pairs


def is_custom_property(name):
    return name[:2] == b"--"


def custom_properties(pairs, table):
    """Adds the custom properties among pairs to table: the later of two
    equal names wins, names keep their letter case."""
    for name, value in pairs:
        if is_custom_property(name):
            table[name] = value.rstrip(WHITESPACE)
    return table


def parse_declaration_block(chunk, root_properties=None):
    if not chunk:
        return None
    pairs = read_pairs(chunk)
    # The block's own custom properties count wherever they stand in it,
    # also after the declaration that uses them.
    own = custom_properties(pairs, {})
    decls = []
    for name, value in pairs:
        if is_custom_property(name):
            continue
        if has_reference(value):
            value = substitute(value, own, root_properties or {})
            if value is None:
                continue
        dispatch(decls, name, value)
    return decls


# ---------------------------------------------------------------- var()

# Substitutions within substitutions: more is taken for a loop.
MAX_NESTING = 16
# Bytes of one substituted value, counted before it is trimmed.
MAX_RESULT = 8192
# Bytes of replacement text (property values and fallbacks, each time one is
# used) in one declaration: references that give nothing could otherwise
# make a short result cost exponential time.
MAX_REPLACED = 65536


class _Dropped(Exception):
    """The declaration stores nothing: an undefined variable, a loop, a
    result that grew too long, or too much replaced text."""


def has_reference(text):
    return b"var(" in to_lower(text)


def _reference_end(text, start):
    """For the argument that starts at start (just after "var("): the end of
    the argument (its ")" or the end of the text) and the position of its
    first comma outside inner parentheses, or -1."""
    depth = 0
    comma = -1
    i = start
    n = len(text)
    while i < n:
        c = text[i]
        if c == 0x28:
            depth += 1
        elif c == 0x29:
            if depth == 0:
                return i, comma
            depth -= 1
        elif c == 0x2C and depth == 0 and comma < 0:
            comma = i
        i += 1
    return n, comma


class _Substitution:
    def __init__(self, own, root):
        self.own = own
        self.root = root
        self.out = bytearray()
        self.replaced = 0

    def put(self, text):
        self.out += text
        if len(self.out) > MAX_RESULT:
            raise _Dropped("too long")

    def expand(self, text, level):
        """Appends text with its references replaced; level is the number
        of substitutions that produced text (0 for the written value)."""
        lower = to_lower(text)
        i = 0
        while True:
            j = lower.find(b"var(", i)
            if j < 0:
                self.put(text[i:])
                return
            self.put(text[i:j])
            end, comma = _reference_end(text, j + 4)
            if level + 1 > MAX_NESTING:
                raise _Dropped("a loop")
            name = text[j + 4:comma if comma >= 0 else end].strip(WHITESPACE)
            if name in self.own:
                replacement = self.own[name]
            elif name in self.root:
                replacement = self.root[name]
            elif comma >= 0:
                replacement = text[comma + 1:end].strip(WHITESPACE)
            else:
                raise _Dropped("undefined")
            self.replaced += len(replacement)
            if self.replaced > MAX_REPLACED:
                raise _Dropped("too long")
            self.expand(replacement, level + 1)
            i = end + 1


def substitute(value, own, root):
    """The value with its var() references replaced and trimmed, or None
    when the declaration is dropped."""
    work = _Substitution(own, root)
    try:
        work.expand(value, 0)
    except _Dropped:
        return None
    result = bytes(work.out).strip(WHITESPACE)
    return result or None


_BOX_TARGETS = {
    100: (b"margin-top", b"margin-right", b"margin-bottom", b"margin-left"),
    102: (b"padding-top", b"padding-right", b"padding-bottom", b"padding-left"),
    97: (b"border-top-width", b"border-right-width", b"border-bottom-width", b"border-left-width"),
    92: (b"border-top-style", b"border-right-style", b"border-bottom-style", b"border-left-style"),
    91: (b"border-top-color", b"border-right-color", b"border-bottom-color", b"border-left-color"),
}
_SIDES = {93: b"top", 94: b"right", 95: b"bottom", 96: b"left"}


_CSS_WIDE = (b"inherit", b"initial", b"unset", b"revert", b"revert-layer")


def dispatch(decls, name, value):
    # A value that held var() arrives here with its references replaced,
    # so only the keywords are left to test.
    if to_lower(value.rstrip(b" ")) in _CSS_WIDE:
        return
    pid = find_property_id(name)
    if pid == 0:
        return
    if pid == 33:
        parse_font_family(decls, value)
    elif pid == 75:
        parse_text_decoration(decls, value)
    elif pid == 89:
        parse_background(decls, value)
    elif pid == 90:
        parse_border(decls, value)
    elif pid in _BOX_TARGETS:
        side_expansion(decls, split_words(value), _BOX_TARGETS[pid])
    elif pid in _SIDES:
        parse_border_side(decls, _SIDES[pid], value)
    elif pid == 98:
        parse_font(decls, value)
    elif pid == 99:
        parse_list_style(decls, value)
    else:
        add_declaration(decls, name, value)


def add_declaration(decls, name, value):
    pid = find_property_id(name)
    value = trim_right(value)
    if not validate_value(pid, value):
        return
    decls.append(model.create_declaration(pid, value))


def parse_background(decls, value):
    for w in split_words(value):
        ok, w = is_color(w)
        if ok:
            add_declaration(decls, b"background-color", w)
            return


def parse_text_decoration(decls, value):
    acc = b""
    for w in split_words(value):
        if w in (b"line-through", b"underline", b"none"):
            acc += w + b" "
    if acc:
        add_declaration(decls, b"text-decoration", acc)


def parse_font_family(decls, value):
    if not value:
        return
    i = 0
    n = len(value)
    while i < n and value[i] == 0x20:
        i += 1
    if i >= n:
        return
    delim = 0x2C
    if value[0] == 0x27:
        delim = 0x27
        i += 1
    elif value[0] == 0x22:
        delim = 0x22
        i += 1
    while i < n and value[i] == 0x20:
        i += 1
    j = value.find(bytes((delim,)), i)
    text = trim_right(value[i:] if j == -1 else value[i:j])
    if text:
        add_declaration(decls, b"font-family", text)


def parse_font(decls, value):
    v = value + b" "
    family_done = False
    i = 0
    p = _word_end(v, i)
    while i < len(v):
        if p == -1:
            # an unclosed "(": the rest of the value is the last word
            p = len(v) - 1
        word = v[i:p]
        if word[:1] in (b"'", b'"'):
            j = v.find(word[:1], i + 1)
            rest = v[i + 1:] if j == -1 else v[i + 1:j]
        else:
            rest = word
        lw = to_lower(word)
        k = find_keyword_id(lw)
        if k in (21, 22, 24):
            add_declaration(decls, b"font-style", lw)
        elif k == 23:
            add_declaration(decls, b"font-variant", lw)
        elif 25 <= k <= 37:
            add_declaration(decls, b"font-weight", lw)
        elif is_integer(lw) or is_length(lw) or lw in model.FONT_SIZE_WORDS:
            s = lw.find(b"/")
            if s != -1:
                add_declaration(decls, b"font-size", lw[:s])
                add_declaration(decls, b"line-height", lw[s + 1:])
            else:
                add_declaration(decls, b"font-size", lw)
        elif lw[:1] in (b".", b"0", b"1", b"2", b"3", b"4", b"5", b"6", b"7", b"8", b"9"):
            pass  # number-like: a size the tests refuse, never a family
        elif not family_done:
            parse_font_family(decls, rest)
            family_done = True
        i = p + 1
        while i < len(v) and v[i] in _WS:
            i += 1
        p = _word_end(v, i)


def side_expansion(decls, words, targets):
    top, right, bottom, left = targets
    n = len(words)
    if n == 1:
        plan = ((top, 0), (bottom, 0), (right, 0), (left, 0))
    elif n == 2:
        plan = ((top, 0), (bottom, 0), (right, 1), (left, 1))
    elif n == 3:
        plan = ((top, 0), (right, 1), (left, 1), (bottom, 2))
    elif n == 4:
        plan = ((top, 0), (right, 1), (bottom, 2), (left, 3))
    else:
        return
    for target, index in plan:
        add_declaration(decls, target, words[index])


def parse_border_side(decls, side, value):
    base = b"border-" + side
    for w in split_words(value):
        if is_length(w):
            add_declaration(decls, base + b"-width", w)
            continue
        px = border_width_pixels(w)
        if px > 0:
            add_declaration(decls, base + b"-width", b"%dpx" % px)
            continue
        if is_border_style(w):
            add_declaration(decls, base + b"-style", w)
            continue
        ok, cw = is_color(w)
        if ok:
            add_declaration(decls, base + b"-color", cw)


def parse_border(decls, value):
    widths, styles, colours = [], [], []
    for w in split_words(value):
        if is_length(w):
            widths.append(w)
            continue
        if is_border_style(w):
            styles.append(w)
            continue
        ok, cw = is_color(w)
        if ok:
            colours.append(cw)
            continue
        px = border_width_pixels(w)
        if px > 0:
            widths.append(b"%dpx" % px)
    side_expansion(decls, widths, _BOX_TARGETS[97])
    side_expansion(decls, styles, _BOX_TARGETS[92])
    side_expansion(decls, colours, _BOX_TARGETS[91])


_LIST_TYPES = frozenset(list(range(58, 70)) + [71, 72])


def parse_list_style(decls, value):
    for w in split_words(value):
        k = find_keyword_id(w)
        if k in (56, 57):
            add_declaration(decls, b"list-style-position", w)
        elif k in _LIST_TYPES:
            add_declaration(decls, b"list-style-type", w)


# ---------------------------------------------------------------- driver

ROOT_SELECTORS = (b":root", b"html", b"body", b"*")


def _is_root_rule(selectors):
    return any(to_lower(s.strip(WHITESPACE)) in ROOT_SELECTORS for s in selectors)


def _rules(text):
    """(selector list, block chunk) of every top-level rule with a block, in
    order; blocks of at-rules are skipped by the scanner."""
    sc = Scanner(text)
    sc.state = EXPECT_SELECTOR
    selectors = None
    while True:
        sc.next_chunk()
        if sc.state == IN_BLOCK:
            selectors = parse_selector_list(sc.chunk)
        if sc.state == BLOCK_DONE:
            if selectors is not None and sc.chunk:
                yield selectors, bytes(sc.chunk)
            sc.state = EXPECT_SELECTOR
            selectors = None
        if sc.at_end():
            break


def root_custom_properties(text):
    """The custom properties of the rules for the root element and the
    universal selector, later ones winning. Only a text that uses var()
    needs them."""
    table = {}
    if b"var(" not in to_lower(text):
        return table
    for selectors, chunk in _rules(text):
        if _is_root_rule(selectors):
            custom_properties(read_pairs(chunk), table)
    return table


def parse_stylesheet(text):
    """Returns a Stylesheet, or None when the text is empty."""
    if not text:
        return None
    sheet = model.Stylesheet()
    root = root_custom_properties(text)
    for selectors, chunk in _rules(text):
        sheet.add_rule(selectors, parse_declaration_block(chunk, root))
    return sheet
