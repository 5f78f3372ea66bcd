// What the fidelity test compares, and when a record agrees with the
// browser. Each property the host keeps has a row: the CSS property names
// that set it (a shorthand counts by its name: `margin` sets the four
// margins, `font` the size, weight, italic, face and line height), what
// the browser's computed style shows for it, what the record holds for it,
// and when the two agree.
//
// The record is read as the host reads it, from the layout in
// include/kzcss/style_list.h: lengths are twips (1 px = 15 twips at 96 dpi),
// colours #RRGGBB (a 0x... marker is no colour), and a field counts only
// where its valid bit is set. A clear field is the host's default, so it
// agrees with the property's initial computed value: 16 px, weight 400,
// upright, no decoration, black text on no background, the container's
// face, no margin or indent, start alignment, normal line height, no
// frame, no list. A character style carries no paragraph attributes: the
// host ignores those fields in it, so they read as clear.

// ---------------------------------------------------------------------------
// The browser's side: computed values as the page reads them (see
// readComputed in fidelity_browser.mjs).

const px = text => {
  const value = parseFloat(text);
  return Number.isFinite(value) ? value : 0;
};

// The kind the browser shows: a character style for inline boxes, a table
// style for the displays whose records carry the host's table part (table,
// inline-table, table-row; table-cell separately, as a cell), nothing for
// display none, and a paragraph for every other box (block, list-item,
// flex, grid, flow-root...). The other table parts (row groups, columns,
// captions) have no kind in the host, so no record agrees with them.
export function browserKind(display) {
  if (display === 'none') return 'ended';
  if (display === 'table-cell') return 'cell';
  if (display === 'table' || display === 'inline-table' || display === 'table-row') return 'table';
  if (display.startsWith('table-')) return 'table part';
  if (display.startsWith('inline')) return 'character';
  return 'paragraph';
}

// A record whose conversion ended has the kind "ended" when a display value
// ended it (display none among them), and "nothing" when no declaration of
// its style was taken: it claims no kind then, and no browser kind is that.
export function recordKind(r) {
  if (r.styleType === 2) return 'character';
  if (r.styleType !== 1) return r.extensions.some(x => x.kind === 1) ? 'ended' : 'nothing';
  const item = r.extensions.find(x => x.kind === 1 && x.tableCell);
  if (!item) return 'paragraph';
  return item.a === 19 ? 'cell' : 'table';
}

// The replaced elements keep their vertical margins even when inline.
const REPLACED = new Set(['img', 'input', 'select', 'textarea', 'button', 'video', 'audio',
                          'canvas', 'iframe', 'embed', 'object']);
const LIST_ELEMENTS = new Set(['ul', 'ol', 'menu', 'dir']);

// Generic family names mapped as the filter maps them (exact keys).
const GENERIC_FACES = new Map([
  ['serif', 'Times New Roman'], ['sans-serif', 'Arial'], ['monospace', 'Courier New'],
  ['cursive', 'Comic Sans MS'], ['fantasy', 'Impact'],
  ['system-ui', 'Segoe UI'], ['-apple-system', 'Segoe UI'], ['BlinkMacSystemFont', 'Segoe UI'],
  ['ui-sans-serif', 'Arial'], ['ui-rounded', 'Arial'], ['ui-serif', 'Times New Roman'],
  ['ui-monospace', 'Courier New'],
]);

// The families of a computed font-family, quotes removed.
export function fontFamilies(text) {
  const out = [];
  let current = '', quote = null;
  for (const c of text) {
    if (quote) {
      if (c === quote) quote = null; else current += c;
    } else if (c === '"' || c === "'") {
      quote = c;
    } else if (c === ',') {
      out.push(current.trim());
      current = '';
    } else {
      current += c;
    }
  }
  out.push(current.trim());
  return out.filter(f => f !== '');
}

const firstFace = text => {
  const first = fontFamilies(text)[0] ?? '';
  return GENERIC_FACES.get(first) ?? first;
};

const ALIGNMENT = {
  start: 'left', left: 'left', '-webkit-left': 'left', 'match-parent': 'left',
  end: 'right', right: 'right', '-webkit-right': 'right',
  center: 'center', '-webkit-center': 'center', '-internal-center': 'center',
  justify: 'justify',
};

const LIST_NAMES = { 'lower-latin': 'lower-alpha', 'upper-latin': 'upper-alpha' };

// A computed colour as the page reports it ({ alpha, white }: its alpha and
// its channels blended over white), or null for no colour (alpha 0).
const shownColour = c => (c && c.alpha > 0 ? c.white : null);

// ---------------------------------------------------------------------------
// The record's side.

const rgbOf = hex => {
  if (typeof hex !== 'string' || !/^#[0-9A-Fa-f]{6}$/.test(hex)) return null;
  const n = parseInt(hex.slice(1), 16);
  return [n >> 16, (n >> 8) & 255, n & 255];
};

function tablePart(r) {
  return r.extensions.find(x => x.kind === 1 && x.tableCell)?.tableCell ?? null;
}

// What the record holds, as the host reads it. `parentFace` is the face the
// host's default stands for (the container's).
export function recordView(r, parentFace) {
  const cv = r.charValid;
  const kind = recordKind(r);
  const para = kind === 'character' ? 0 : r.paraValid;  // no paragraph attributes
  const v = { kind };

  // A relative size (percent of the initial 16 px) stands in when no size
  // is set, as the preview draws it.
  v.fontSize = 16;
  if ((cv & 0x2) && r.fontHeight !== 0) v.fontSize = Math.abs(r.fontHeight) / 15;
  else {
    const relative = r.extensions.find(x => x.kind === 2);
    if (relative && relative.value > 0) v.fontSize = 16 * relative.value / 100;
  }
  v.bold = (cv & 0x4) !== 0 && r.fontWeight >= 600;
  v.italic = (cv & 0x8) !== 0 && r.italic !== 0;
  v.underline = (cv & 0x10) !== 0 && r.underline !== 0;
  v.strikeOut = (cv & 0x20) !== 0 && r.strikeOut !== 0;
  v.color = (cv & 0x80) ? rgbOf(r.textColor) : null;
  const face = r.faceNameW || r.faceName;
  v.face = (cv & 0x1) && face ? face : parentFace;

  // A table style's background is its cell's when the cell has one.
  const part = tablePart(r);
  const cellBackground = part && !(part.flags & 0x100) ? rgbOf(part.background) : null;
  v.background = cellBackground ?? ((cv & 0x100) ? rgbOf(r.backColor) : null);

  v.marginLeft = (para & 0x2) ? r.leftIndent / 15 : 0;
  v.marginRight = (para & 0x4) ? r.rightIndent / 15 : 0;
  v.textIndent = (para & 0x8) ? r.firstIndent / 15 : 0;
  v.marginTop = (para & 0x10) ? r.spaceBefore / 15 : 0;
  v.marginBottom = (para & 0x20) ? r.spaceAfter / 15 : 0;
  v.alignment = (para & 0x1) ? ['left', 'right', 'center', 'justify'][r.paraFormat >> 14] : 'left';

  if (!(para & 0x40)) v.lineHeight = { percent: 100, unset: true };
  else if (r.lineSpacing & 0x8000) v.lineHeight = { px: (r.lineSpacing & 0x7FFF) / 15 };
  else v.lineHeight = { percent: r.lineSpacing };

  // The frame: a table style's cell borders (a side with a width), else the
  // paragraph frame, whose sides show unless its width is set to 0.
  const sides = new Set();
  let width = 0;
  if (part && kind !== 'character') {
    const cellSides = [['left', 0x1, part.borderLeft], ['top', 0x2, part.borderTop],
                       ['right', 0x4, part.borderRight], ['bottom', 0x8, part.borderBottom]];
    for (const [side, bit, twips] of cellSides) {
      if ((part.flags & bit) && twips > 0) {
        sides.add(side);
        width = Math.max(width, twips / 15);
      }
    }
  } else if ((para & 0x80) && !((para & 0x100) && r.frameWidth === 0)) {
    for (const [side, bit] of [['left', 0x1], ['right', 0x2], ['top', 0x4], ['bottom', 0x8]])
      if (r.frameFlags & bit) sides.add(side);
    if (sides.size) width = r.frameWidth / 15;
  }
  v.frameSides = sides;
  v.frameWidth = width;

  const listTypes = { 1: 'none', 3: 'decimal', 4: 'lower-alpha', 5: 'upper-alpha',
                      6: 'upper-roman', 7: 'lower-roman' };
  if (!(para & 0x800)) v.list = null;  // clear: the host's default, no list
  else if (r.listType === 2) v.list = { 0x6F: 'circle', 0x7F: 'square' }[r.bulletChar] || 'disc';
  else v.list = listTypes[r.listType] ?? `list type ${r.listType}`;
  return v;
}

// ---------------------------------------------------------------------------
// The rows.

const SIDES = ['left', 'right', 'top', 'bottom'];
const cap = s => s[0].toUpperCase() + s.slice(1);
const FRAME_NAMES = ['border', 'border-width', 'border-style',
                     ...SIDES.flatMap(s => [`border-${s}`, `border-${s}-width`, `border-${s}-style`]),
                     ...['inline', 'block', 'inline-start', 'inline-end', 'block-start', 'block-end']
                       .flatMap(s => [`border-${s}`, `border-${s}-width`, `border-${s}-style`])];
const WIDTH_NAMES = FRAME_NAMES.filter(n => !n.endsWith('-style'));
const MARGIN_NAMES = {
  left: ['margin', 'margin-left', 'margin-inline', 'margin-inline-start'],
  right: ['margin', 'margin-right', 'margin-inline', 'margin-inline-end'],
  top: ['margin', 'margin-top', 'margin-block', 'margin-block-start'],
  bottom: ['margin', 'margin-bottom', 'margin-block', 'margin-block-end'],
};
const DECORATION_NAMES = ['text-decoration', 'text-decoration-line'];

const near = tolerance => (a, b) => Math.abs(a - b) <= tolerance;
const TWIPS_1_5 = 1.5 / 15;  // margins and indents: 1.5 twips, in px
const sameColour = (a, b) => (a === null || b === null ? a === b
                                                       : a.every((c, i) => Math.abs(c - b[i]) <= 2));
const showPx = value => `${+value.toFixed(2)}px`;
const showColour = c => (c === null ? 'no colour'
                                    : '#' + c.map(x => x.toString(16).padStart(2, '0')).join('').toUpperCase());
const showSides = s => (s.size ? SIDES.filter(x => s.has(x)).join(' ') : 'none');

// Border widths show in whole pixels: a line under 1 px is drawn 1 px
// wide, a wider one its width rounded down (as Chromium computes them).
const snapped = width => (width <= 0 ? 0 : width < 1 ? 1 : Math.floor(width + 1e-6));

// `applies(ctx)`: whether the property shows on the browser's box at all
// (vertical margins, alignment, indent and list markers do nothing on a
// non-replaced inline box; no margin applies to a table's inner parts).
// Every row is for a box that is shown: for display none only the kind is
// compared.
const always = () => true;
const blockish = ctx => !ctx.plainInline;
const marginApplies = vertical => ctx => !ctx.tableInner && !(vertical && ctx.plainInline);

export const PROPERTIES = [
  { name: 'font size', setBy: ['font-size', 'font'], applies: always,
    browser: b => px(b.fontSize), record: v => v.fontSize, agree: near(0.5), show: showPx },
  { name: 'weight', setBy: ['font-weight', 'font'], applies: always,
    browser: b => px(b.fontWeight) >= 600, record: v => v.bold,
    agree: (a, b) => a === b, show: bold => (bold ? 'bold' : 'normal') },
  { name: 'italic', setBy: ['font-style', 'font'], applies: always,
    browser: b => b.fontStyle !== 'normal', record: v => v.italic,
    agree: (a, b) => a === b, show: italic => (italic ? 'italic' : 'upright') },
  { name: 'underline', setBy: DECORATION_NAMES, applies: always,
    browser: b => b.textDecorationLine.includes('underline'), record: v => v.underline,
    agree: (a, b) => a === b, show: on => (on ? 'underline' : 'none') },
  { name: 'strike-out', setBy: DECORATION_NAMES, applies: always,
    browser: b => b.textDecorationLine.includes('line-through'), record: v => v.strikeOut,
    agree: (a, b) => a === b, show: on => (on ? 'line-through' : 'none') },
  // No text colour in the record is the host's black; a browser colour of
  // alpha 0 is no colour either.
  { name: 'text colour', setBy: ['color'], applies: always,
    browser: b => shownColour(b.color), record: v => v.color,
    agree: (a, b) => sameColour(a, b) || (b === null && a !== null && sameColour(a, [0, 0, 0])),
    show: showColour },
  { name: 'background colour', setBy: ['background', 'background-color'], applies: always,
    browser: b => shownColour(b.backgroundColor), record: v => v.background,
    agree: sameColour, show: showColour },
  // The record's face against the first computed family, generic names
  // mapped as the filter maps them; the record keeps 32 characters at most.
  { name: 'face', setBy: ['font-family', 'font'], applies: always,
    browser: b => firstFace(b.fontFamily), record: v => v.face,
    agree: (a, b) => a.toLowerCase() === b.toLowerCase() ||
                     (b.length >= 31 && a.toLowerCase().startsWith(b.toLowerCase())),
    show: face => JSON.stringify(face) },
  ...SIDES.map(side => ({
    name: `margin ${side}`, setBy: MARGIN_NAMES[side],
    applies: marginApplies(side === 'top' || side === 'bottom'),
    browser: b => px(b[`margin${cap(side)}`]), record: v => v[`margin${cap(side)}`],
    agree: near(TWIPS_1_5), show: showPx,
  })),
  { name: 'alignment', setBy: ['text-align'], applies: blockish,
    browser: b => ALIGNMENT[b.textAlign] ?? b.textAlign, record: v => v.alignment,
    agree: (a, b) => a === b, show: a => a },
  // A percentage indent is of the container's 624 px.
  { name: 'text indent', setBy: ['text-indent'], applies: blockish,
    browser: b => (b.textIndent.endsWith('%') ? px(b.textIndent) * 6.24 : px(b.textIndent)),
    record: v => v.textIndent, agree: near(TWIPS_1_5), show: showPx },
  // Normal is single spacing (100); a proportional record height is a
  // percentage of the font size the browser shows (the size itself is its
  // own row), within 1.5 points, as the record truncates its percentage
  // and the browser rounds its height to a 64th of a pixel; a fixed one
  // within 1.5 twips.
  { name: 'line height', setBy: ['line-height', 'font'], applies: always,
    browser: b => (b.lineHeight === 'normal' ? { percent: 100, normal: true }
                                             : { px: px(b.lineHeight), fontSize: px(b.fontSize) }),
    record: v => v.lineHeight,
    agree: (a, b) => {
      if (b.px !== undefined) return a.px !== undefined && Math.abs(a.px - b.px) <= TWIPS_1_5;
      const percent = a.percent ?? (a.fontSize > 0 ? 100 * a.px / a.fontSize : NaN);
      return Math.abs(percent - b.percent) <= 1.5;
    },
    show: h => (h.normal ? 'normal' : h.unset ? 'not set' : h.percent !== undefined ? `${h.percent}%`
                                        : `${+h.px.toFixed(2)}px` +
                                          (h.fontSize ? ` (${+(100 * h.px / h.fontSize).toFixed(1)}%)` : '')) },
  // The sides that show a line: a style other than none or hidden and a
  // width above 0.
  { name: 'frame sides', setBy: FRAME_NAMES, applies: always,
    browser: b => new Set(SIDES.filter(s => b.borders[s].style !== 'none' &&
                                            b.borders[s].style !== 'hidden' &&
                                            px(b.borders[s].width) > 0)),
    record: v => v.frameSides,
    agree: (a, b) => a.size === b.size && [...a].every(s => b.has(s)), show: showSides },
  // The host has one width for the frame: the widest line shown. Compared
  // only where the browser shows a line; with none, "frame sides" says it.
  { name: 'frame width', setBy: WIDTH_NAMES, applies: ctx => ctx.shownWidth > 0,
    browser: b => Math.max(0, ...SIDES.map(s => (b.borders[s].style !== 'none' &&
                                                 b.borders[s].style !== 'hidden'
                                                 ? px(b.borders[s].width) : 0))),
    record: v => v.frameWidth,
    agree: (a, b) => Math.abs(a - snapped(b)) < 0.01, show: showPx },
  // A clear list type is no list: it agrees with "none", and with any
  // marker on a box that is no list and holds no list items.
  { name: 'list type', setBy: ['list-style', 'list-style-type'], applies: blockish,
    browser: b => LIST_NAMES[b.listStyleType] ?? b.listStyleType, record: v => v.list,
    agree: (a, b, ctx) => (b === null ? a === 'none' || !ctx.list : a === b),
    show: list => list ?? 'not set' },
];

// Every property row is also "set" by `all`.
for (const p of PROPERTIES) p.setBy = new Set([...p.setBy, 'all']);

// The kind is at stake where the declarations set a display, and where the
// browser or the record makes the style anything but a paragraph: an
// inline element (a, code, strong...), a table cell, a style the record
// turns into a cell or a character style. A plain block that the record
// also makes a paragraph has nothing to compare; nor has a record of which
// nothing was taken, unless its style sets a display: each of its
// properties counts on its own already.
export const KIND = {
  name: 'kind', setBy: new Set(['display', 'all']),
  atStake: (names, browserKind, recordKind) =>
    [...KIND.setBy].some(n => names.has(n)) ||
    (recordKind !== 'nothing' && (browserKind !== 'paragraph' || recordKind !== 'paragraph')),
  agree: (a, b) => a === b, show: k => k,
};

// The context of one element: what decides whether a row applies.
export function elementContext(tag, b) {
  const display = b.display;
  return {
    plainInline: display === 'inline' && !REPLACED.has(tag),
    tableInner: display.startsWith('table-') && display !== 'table-caption',
    list: display === 'list-item' || LIST_ELEMENTS.has(tag),
    shownWidth: PROPERTIES.find(p => p.name === 'frame width').browser(b),
  };
}
