// Opens previews written by `kzcss preview` in headless Chromium and checks
// them against the style records of the same sheet, read from
// `kzcss import --json` and `kzcss import` on every run:
//
//  - for every card, in record order: the name shown as text, the kind, the
//    browser's computed style of the sample (face, size, weight, italic,
//    decorations, colours, alignment, margins, line height, borders, list,
//    layout) and of a table style's cell, the pagination labels, and the
//    raw values in a collapsed <details>, equal to what `kzcss import` prints;
//  - the header's counts by kind;
//  - that every card's list of what was left out comes collapsed and, opened,
//    wraps within its card;
//  - that the page loads with no request but its own document, logs nothing
//    (a page without scripts has nothing to log; a blocked load or script
//    would log its refusal), opens no dialog and throws nothing;
//  - for the hostile sheet, that no element or attribute from a style name
//    reached the page, and that the page's Content-Security-Policy refuses a
//    script, an inline handler and an outside load put into it afterwards.
//
// Each page is also saved as a screenshot in the output folder. With
// KZCSS_UPDATE_EXAMPLES=1 the preview of examples/document.css and its
// screenshot are written to examples/ as well (the README shows it).
//
//   node browser_test.mjs --tool KZCSS --source DIR --out DIR [--chromium PATH]
//                         [--corpus-all] SHEET...
//
// SHEET is a path below the source folder; --corpus-all adds all.css, put
// together from tests/data/corpus as its SOURCES.md says.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchChromium, closeChromium } from './headless_chromium.mjs';

// ---------------------------------------------------------------------------
// Command line and setup.

function parseArguments(argv) {
  const options = { sheets: [], corpusAll: false };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--tool' || a === '--source' || a === '--out' || a === '--chromium') {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      options[a.slice(2)] = argv[++i];
    } else if (a === '--corpus-all') {
      options.corpusAll = true;
    } else if (a.startsWith('--')) {
      throw new Error(`unknown option ${a}`);
    } else {
      options.sheets.push(a);
    }
  }
  for (const key of ['tool', 'source', 'out'])
    if (!options[key]) throw new Error(`--${key} is required`);
  return options;
}

// all.css is the corpus files in the order of SOURCES.md's table, each
// followed by one line feed.
function buildCorpusAll(source, out) {
  const dir = path.join(source, 'tests/data/corpus');
  const table = fs.readFileSync(path.join(dir, 'SOURCES.md'), 'utf8');
  const files = [...table.matchAll(/^\| ([\w.-]+\.css) \|/gm)].map(m => m[1])
    .filter(name => name !== 'all.css');
  if (files.length < 2) throw new Error('SOURCES.md lists no corpus files');
  const target = path.join(out, 'all.css');
  fs.writeFileSync(target, Buffer.concat(files.flatMap(name =>
    [fs.readFileSync(path.join(dir, name)), Buffer.from('\n')])));
  return target;
}

function run(tool, args, cwd) {
  const started = process.hrtime.bigint();
  const result = spawnSync(tool, args, { cwd, maxBuffer: 1 << 30, encoding: 'utf8' });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  if (result.error) throw result.error;
  return { ...result, ms };
}

// ---------------------------------------------------------------------------
// What a record says the page must show. Written from the record layout, not
// from the tool's code: lengths are twips (1/20 pt, so px = twips / 15 at
// 96 px per inch), colours are #RRGGBB or a 0x... marker, and a field counts
// only when its valid bit is set.

const PAPER = { fontFamily: 'serif', fontSizePx: 16 };  // the sample paper: 12pt serif
const GENERIC = new Set(['serif', 'sans-serif', 'monospace', 'cursive', 'fantasy']);

const px = twips => twips / 15;
const screenPx = twips => Math.floor((2 * twips + 15) / 30);  // nearest pixel, halves up
const rgb = hex => {
  const n = parseInt(hex.slice(1), 16);
  return `rgb(${n >> 16}, ${(n >> 8) & 255}, ${n & 255})`;
};
const isColour = text => typeof text === 'string' && text.startsWith('#');

function kindOf(r) {
  if (r.styleType === 0) return 'x';
  if (r.styleType === 2) return 'c';
  if (r.styleType === 1) return r.extensions.some(e => e.kind === 1 && e.tableCell) ? 't' : 'p';
  return 'u';
}

function expectedSample(r) {
  const kind = kindOf(r);
  const cv = r.charValid, pv = r.paraValid;
  const e = {};
  const face = r.faceNameW || r.faceName;
  e.face = (cv & 0x1) && face ? face : null;
  let size = PAPER.fontSizePx;
  if ((cv & 0x2) && r.fontHeight !== 0) {
    size = Math.abs(r.fontHeight) / 20 * 4 / 3;  // points to CSS pixels
  } else {
    const relative = r.extensions.find(x => x.kind === 2);
    if (relative && relative.value > 0) size = PAPER.fontSizePx * relative.value / 100;
  }
  e.fontSizePx = size;
  e.fontWeight = (cv & 0x4) && r.fontWeight >= 1 && r.fontWeight <= 1000 ? String(r.fontWeight) : '400';
  e.fontStyle = (cv & 0x8) ? (r.italic ? 'italic' : 'normal') : 'normal';
  const lines = [];
  if ((cv & 0x10) && r.underline) lines.push('underline');
  if ((cv & 0x20) && r.strikeOut) lines.push('line-through');
  e.textDecorationLine = lines.length ? lines.join(' ') : 'none';
  e.color = (cv & 0x80) && isColour(r.textColor) ? rgb(r.textColor) : 'rgb(0, 0, 0)';
  e.backgroundColor = (cv & 0x100) && isColour(r.backColor) ? rgb(r.backColor) : 'rgba(0, 0, 0, 0)';
  const whiteSpace = r.extensions.find(x => x.kind === 8);
  e.whiteSpace = { 25: 'normal', 26: 'pre', 27: 'nowrap' }[whiteSpace?.a] || 'normal';
  if (kind === 'c') return e;  // a character style takes no paragraph attributes

  e.textAlign = (pv & 0x1) ? ['left', 'right', 'center', 'justify'][r.paraFormat >> 14] : 'start';
  e.marginLeftPx = (pv & 0x2) ? px(r.leftIndent) : 0;
  e.marginRightPx = (pv & 0x4) ? px(r.rightIndent) : 0;
  e.textIndentPx = (pv & 0x8) ? px(r.firstIndent) : 0;
  e.marginTopPx = (pv & 0x10) ? px(r.spaceBefore) : 0;
  e.marginBottomPx = (pv & 0x20) ? px(r.spaceAfter) : 0;
  if (pv & 0x40) {
    e.lineHeightPx = (r.lineSpacing & 0x8000) ? px(r.lineSpacing & 0x7FFF)
                                              : size * r.lineSpacing / 100;
  } else {
    e.lineHeightPx = 'normal';
  }
  const sides = { left: 0x1, right: 0x2, top: 0x4, bottom: 0x8 };
  e.borders = {};
  for (const [side, bit] of Object.entries(sides)) {
    const framed = (pv & 0x80) && (r.frameFlags & bit);
    e.borders[side] = framed
      ? { widthPx: screenPx(r.frameWidth), style: (r.frameFlags & 0x40) ? 'double' : 'solid',
          color: 'rgb(0, 0, 0)', paddingPx: px(r.frameDistance) }
      : { widthPx: 0, style: 'none', paddingPx: 0 };
  }
  const listTypes = { 3: 'decimal', 4: 'lower-alpha', 5: 'upper-alpha', 6: 'upper-roman', 7: 'lower-roman' };
  let listStyle = null;
  if (pv & 0x800) {
    if (r.listType === 2) listStyle = { 0x6F: 'circle', 0x7F: 'square' }[r.bulletChar] || 'disc';
    else listStyle = listTypes[r.listType] || null;
  }
  e.display = listStyle ? 'list-item' : 'block';
  e.listStyleType = listStyle;
  const width = r.extensions.find(x => x.kind === 9 && x.a === 4 && x.value >= 0);
  e.widthPx = width ? px(width.value) : null;
  const height = r.extensions.find(x => x.kind === 18 && x.a === 4 && x.value >= 0);
  e.minHeightPx = height ? px(height.value) : 0;
  const float = r.extensions.filter(x => x.kind === 19 && (x.a === 33 || x.a === 34)).pop();
  e.float = float ? (float.a === 34 ? 'left' : 'right') : 'none';
  return e;
}

function expectedCell(r) {
  const part = r.extensions.find(x => x.kind === 1 && x.tableCell)?.tableCell;
  if (!part) return null;
  const sides = [['left', 'borderLeft', 'paddingLeft', 0x1], ['top', 'borderTop', 'paddingTop', 0x2],
                 ['right', 'borderRight', 'paddingRight', 0x4],
                 ['bottom', 'borderBottom', 'paddingBottom', 0x8]];
  const e = { sides: {} };
  for (const [side, border, padding, bit] of sides) {
    e.sides[side] = {
      border: (part.flags & bit) ? { widthPx: screenPx(part[border]), style: 'solid' }
                                 : { widthPx: 0, style: 'none' },
      paddingPx: px(part[padding]),
    };
  }
  e.backgroundColor = !(part.flags & 0x100) && isColour(part.background)
    ? rgb(part.background) : 'rgba(0, 0, 0, 0)';
  e.verticalAlign = ['top', 'middle', 'bottom'][part.verticalAlign] || null;
  return e;
}

const PAGE_BREAK_CODES = { 33: 'right', 34: 'left', 35: 'always', 36: 'avoid', 37: 'auto' };

function expectedPaginationLabels(r) {
  const out = [];
  if (kindOf(r) === 'c') return out;  // pagination belongs to paragraphs
  const bits = (r.paraValid & 0x100000) ? r.paraFormat & 0x3FFF : 0;
  const named = [[0x01, 'keep lines together'], [0x08, 'keep with next'], [0x10, 'page break before'],
                 [0x20, 'widows and orphans: 2 lines'], [0x40, 'widows and orphans: 3 lines'],
                 [0x80, 'widows and orphans: 4 or more lines']];
  let known = 0;
  for (const [bit, text] of named) {
    known |= bit;
    if (bits & bit) out.push(text);
  }
  if (bits & ~known) out.push(`pagination bits 0x${(bits & ~known).toString(16).toUpperCase().padStart(4, '0')}`);
  for (const x of r.extensions) {
    if (x.kind !== 20 && x.kind !== 21) continue;
    // The bits say "always" before and "avoid" after already.
    if ((x.kind === 21 && x.a === 35 && (bits & 0x10)) || (x.kind === 20 && x.a === 36 && (bits & 0x08)))
      continue;
    const code = PAGE_BREAK_CODES[x.a] || `code ${x.a}`;
    out.push(`${x.kind === 21 ? 'page break before' : 'page break after'}: ${code}`);
  }
  return out;
}

// ---------------------------------------------------------------------------
// What the browser shows: one object per card, read in one pass.

function readCards() {
  // Cards off screen are left unrendered (content-visibility: auto), and a
  // computed style read inside one lays the page out again for that read
  // alone; render them all once instead, as scrolling through would.
  const sheet = document.styleSheets[0];
  sheet.insertRule('.card{content-visibility:visible}', sheet.cssRules.length);
  const pick = (s, keys) => Object.fromEntries(keys.map(k => [k, s[k]]));
  const keys = ['fontFamily', 'fontSize', 'fontWeight', 'fontStyle', 'textDecorationLine', 'color',
    'backgroundColor', 'whiteSpace', 'textAlign', 'marginLeft', 'marginRight', 'marginTop',
    'marginBottom', 'textIndent', 'lineHeight', 'display', 'listStyleType', 'listStylePosition',
    'width', 'minHeight', 'cssFloat',
    ...['Left', 'Right', 'Top', 'Bottom'].flatMap(s =>
      [`border${s}Width`, `border${s}Style`, `border${s}Color`, `padding${s}`]),
    'verticalAlign'];
  const counts = {};
  for (const li of document.querySelectorAll('.counts li'))
    counts[li.className] = Number(li.querySelector('b').textContent.replace(/,/g, ''));
  const cards = [...document.querySelectorAll('main.cards > section.card')].map(card => {
    const sample = card.querySelector('.paper .s');
    const cell = card.querySelector('.paper td.cell');
    const details = card.querySelector(':scope > details');
    const neutral = sample && sample.parentElement.classList.contains('n') ? sample.parentElement : null;
    return {
      className: card.className,
      name: card.querySelector('h2')?.textContent,
      kind: card.querySelector('.kind')?.textContent,
      reason: card.querySelector('.reason')?.textContent ?? null,
      sampleTag: sample?.tagName.toLowerCase(),
      neutral: neutral ? pick(getComputedStyle(neutral), ['fontFamily', 'fontSize', 'color']) : null,
      sample: sample ? pick(getComputedStyle(sample), keys) : null,
      cell: cell ? pick(getComputedStyle(cell), keys) : null,
      pagination: [...card.querySelectorAll('.tags li.pg')].map(li => li.textContent),
      detailsOpen: details ? details.open : null,
      raw: details?.querySelector('pre')?.textContent ?? null,
    };
  });
  return { counts, cards, title: document.title };
}

// The left-out lists come collapsed; opened, each wraps within its card.
// Opening them all lays a big page out again at length, so this is read
// after the screenshot, and they are closed again for the pictures after it.
function readLeftOut() {
  const lists = [...document.querySelectorAll('section.card > details.lo')];
  const leftOut = { open: lists.filter(d => d.open).length, wide: 0 };
  for (const d of lists) d.open = true;
  for (const d of lists) {
    const ul = d.querySelector('ul.lo');
    if (!ul || ul.scrollWidth > ul.clientWidth + 1) ++leftOut.wide;
  }
  for (const d of lists) d.open = false;
  return leftOut;
}

// The first family of a computed font-family list, unquoted, and the rest.
function fontFamilies(list) {
  const families = [];
  let current = '', quote = null;
  for (let i = 0; i < list.length; ++i) {
    const c = list[i];
    if (quote) {
      if (c === '\\' && i + 1 < list.length) current += list[++i];
      else if (c === quote) quote = null;
      else current += c;
    } else if (c === '"' || c === "'") {
      quote = c;
    } else if (c === ',') {
      families.push(current.trim());
      current = '';
    } else {
      current += c;
    }
  }
  families.push(current.trim());
  return families;
}

// ---------------------------------------------------------------------------
// Comparison.

class Mismatches {
  constructor(sheet) { this.sheet = sheet; this.list = []; }
  add(where, what, got, want) {
    this.list.push(`${this.sheet}: ${where}: ${what}: got ${JSON.stringify(got)}, want ${JSON.stringify(want)}`);
  }
  same(where, what, got, want) { if (got !== want) this.add(where, what, got, want); }
  near(where, what, got, wantPx) {
    const value = parseFloat(got);
    if (!(Math.abs(value - wantPx) <= 0.02) || !String(got).endsWith('px'))
      this.add(where, what, got, `${wantPx}px`);
  }
}

const KIND_CLASS = { p: 'k-p', c: 'k-c', t: 'k-t', x: 'k-x', u: 'k-u' };
const KIND_NAME = { p: 'paragraph', c: 'character', t: 'table cell', x: 'conversion ended', u: 'unknown' };

function compareCard(m, r, card, position, rawBlock) {
  const where = `card ${position} (${JSON.stringify(r.name)})`;
  const kind = kindOf(r);
  m.same(where, 'name shown', card.name, r.name);
  m.same(where, 'kind class', card.className, `card ${KIND_CLASS[kind]}`);
  if (!card.kind?.startsWith(KIND_NAME[kind])) m.add(where, 'kind text', card.kind, KIND_NAME[kind]);
  m.same(where, 'details collapsed', card.detailsOpen, false);
  m.same(where, 'raw values', card.raw, rawBlock);
  if (kind === 'x') {
    const display = r.extensions.find(x => x.kind === 1);
    if (card.reason === null) m.add(where, 'reason', null, 'a reason');
    else if (display && !card.reason.includes(`(${display.a})`))
      m.add(where, 'reason names the display code', card.reason, display.a);
  }
  m.same(where, 'pagination labels', JSON.stringify(card.pagination),
         JSON.stringify(expectedPaginationLabels(r)));

  const want = expectedSample(r);
  const s = card.sample;
  if (!s) {
    m.add(where, 'sample', null, 'a sample');
    return;
  }
  m.same(where, 'sample element', card.sampleTag, { c: 'span', t: 'div' }[kind] || 'p');
  const families = fontFamilies(s.fontFamily);
  if (want.face) {
    m.same(where, 'face', families[0], want.face);
    if (families.length !== 2 || !GENERIC.has(families[1]))
      m.add(where, 'generic fallback after the face', s.fontFamily, `"${want.face}", <generic>`);
  } else {
    m.same(where, 'face (none set)', s.fontFamily, PAPER.fontFamily);
  }
  m.near(where, 'font size', s.fontSize, want.fontSizePx);
  m.same(where, 'weight', s.fontWeight, want.fontWeight);
  m.same(where, 'italic', s.fontStyle, want.fontStyle);
  m.same(where, 'decoration', s.textDecorationLine, want.textDecorationLine);
  m.same(where, 'text colour', s.color, want.color);
  m.same(where, 'background colour', s.backgroundColor, want.backgroundColor);
  m.same(where, 'white space', s.whiteSpace, want.whiteSpace);
  if (kind === 'c') {
    // Drawn inside a neutral paragraph that keeps the paper's own look.
    if (!card.neutral) m.add(where, 'neutral paragraph', null, 'a p.n around the sample');
    else {
      m.same(where, 'neutral face', card.neutral.fontFamily, PAPER.fontFamily);
      m.near(where, 'neutral size', card.neutral.fontSize, PAPER.fontSizePx);
      m.same(where, 'neutral colour', card.neutral.color, 'rgb(0, 0, 0)');
    }
    return;
  }
  m.same(where, 'alignment', s.textAlign, want.textAlign);
  m.near(where, 'left indent', s.marginLeft, want.marginLeftPx);
  m.near(where, 'right indent', s.marginRight, want.marginRightPx);
  m.near(where, 'first-line indent', s.textIndent, want.textIndentPx);
  m.near(where, 'space before', s.marginTop, want.marginTopPx);
  m.near(where, 'space after', s.marginBottom, want.marginBottomPx);
  if (want.lineHeightPx === 'normal') m.same(where, 'line spacing', s.lineHeight, 'normal');
  else m.near(where, 'line spacing', s.lineHeight, want.lineHeightPx);
  for (const [side, b] of Object.entries(want.borders)) {
    const Side = side[0].toUpperCase() + side.slice(1);
    m.same(where, `frame ${side} style`, s[`border${Side}Style`], b.style);
    m.near(where, `frame ${side} width`, s[`border${Side}Width`], b.widthPx);
    if (b.color) m.same(where, `frame ${side} colour`, s[`border${Side}Color`], b.color);
    if (kind !== 't') m.near(where, `frame ${side} distance`, s[`padding${Side}`], b.paddingPx);
  }
  m.same(where, 'display', s.display, want.display);
  if (want.listStyleType) {
    m.same(where, 'list marker', s.listStyleType, want.listStyleType);
    m.same(where, 'list marker position', s.listStylePosition, 'inside');
  }
  if (want.widthPx !== null) {
    // The page sizes boxes with their border and padding, so a box never
    // gets narrower than those two sides.
    const b = want.borders;
    const sides = b.left.widthPx + b.right.widthPx + b.left.paddingPx + b.right.paddingPx;
    m.near(where, 'width', s.width, Math.max(want.widthPx, sides));
  }
  m.near(where, 'height', s.minHeight === 'auto' ? '0px' : s.minHeight, want.minHeightPx);
  m.same(where, 'float', s.cssFloat, want.float);

  const cellWant = expectedCell(r);
  if (kind === 't') {
    if (!card.cell) {
      m.add(where, 'table cell', null, 'a td.cell');
      return;
    }
    for (const [side, c] of Object.entries(cellWant.sides)) {
      const Side = side[0].toUpperCase() + side.slice(1);
      m.same(where, `cell border ${side} style`, card.cell[`border${Side}Style`], c.border.style);
      m.near(where, `cell border ${side} width`, card.cell[`border${Side}Width`], c.border.widthPx);
      m.near(where, `cell padding ${side}`, card.cell[`padding${Side}`], c.paddingPx);
    }
    m.same(where, 'cell background', card.cell.backgroundColor, cellWant.backgroundColor);
    if (cellWant.verticalAlign) m.same(where, 'cell vertical alignment', card.cell.verticalAlign, cellWant.verticalAlign);
  } else if (card.cell) {
    m.add(where, 'table cell', 'a td.cell', 'none');
  }
}

function compareCounts(m, records, counts) {
  const want = {};
  for (const r of records) want[KIND_CLASS[kindOf(r)]] = (want[KIND_CLASS[kindOf(r)]] || 0) + 1;
  for (const cls of ['k-p', 'k-c', 'k-t', 'k-x'])
    m.same('header', `count ${cls}`, counts[cls], want[cls] || 0);
  m.same('header', 'unknown kinds', counts['k-u'] ?? 0, want['k-u'] || 0);
}

// `kzcss import` prints a line with the list, then one block per record,
// each after an empty line.
function readableBlocks(text) {
  const blocks = text.split('\n\n').slice(1);
  return blocks.map((block, i) => i === blocks.length - 1 ? block : block + '\n');
}

// ---------------------------------------------------------------------------
// The hostile sheet: nothing from a name may become markup.

function inspectMarkup() {
  const allowed = new Set(['HTML', 'HEAD', 'META', 'TITLE', 'STYLE', 'BODY', 'HEADER', 'H1', 'CODE',
    'P', 'UL', 'LI', 'B', 'MAIN', 'SECTION', 'SPAN', 'H2', 'DIV', 'TABLE', 'TBODY', 'TR', 'TD',
    'DETAILS', 'SUMMARY', 'PRE']);
  const strange = [];
  for (const el of document.querySelectorAll('*')) {
    if (!allowed.has(el.tagName)) strange.push(`element ${el.tagName}`);
    for (const attr of el.attributes)
      if (!['class', 'id', 'style', 'charset', 'http-equiv', 'content', 'name', 'lang'].includes(attr.name))
        strange.push(`attribute ${attr.name} on ${el.tagName}`);
  }
  const csp = document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content ?? null;
  return { strange, csp, styles: document.querySelectorAll('style').length };
}

// Puts a script, an inline handler and outside loads into the page; a
// working policy refuses them all.
async function probePolicy(page) {
  await page.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'window.kzcssProbe = "script ran"';
    document.body.append(script);
    const handler = document.createElement('img');
    handler.setAttribute('onerror', 'window.kzcssProbe = "handler ran"');
    handler.src = 'probe-missing.png';
    document.body.append(handler);
    const outside = document.createElement('img');
    outside.src = 'http://127.0.0.1:9/probe.png';
    document.body.append(outside);
    const sheet = document.createElement('link');
    sheet.rel = 'stylesheet';
    sheet.href = 'http://127.0.0.1:9/probe.css';
    document.head.append(sheet);
  });
  await page.waitForTimeout(500);
  return page.evaluate(() => window.kzcssProbe ?? null);
}

// ---------------------------------------------------------------------------

async function checkSheet(context, options, sheet, failures) {
  const name = path.basename(sheet, '.css');
  const m = new Mismatches(name);
  const pagePath = path.join(options.out, `${name}.preview.html`);

  // Run from the source folder, so a sheet below it is named as in the
  // repository (the example page holds no path of the machine it came from).
  const preview = run(options.tool, ['preview', sheet, '-o', pagePath], options.source);
  if (preview.status !== 0) {
    failures.push(`${name}: kzcss preview exited ${preview.status}: ${preview.stderr}`);
    return;
  }
  const json = run(options.tool, ['import', '--json', sheet], options.source);
  const text = run(options.tool, ['import', sheet], options.source);
  if (json.status !== 0 || text.status !== 0) {
    failures.push(`${name}: kzcss import failed: ${json.stderr}${text.stderr}`);
    return;
  }
  const records = JSON.parse(json.stdout);
  const blocks = readableBlocks(text.stdout);
  const bytes = fs.statSync(pagePath).size;

  const page = await context.newPage();
  const pageUrl = pathToFileURL(pagePath).href;
  const requests = [], failed = new Map(), logged = [], dialogs = [], thrown = [];
  page.on('request', request => requests.push(request.url()));
  page.on('requestfailed', request => failed.set(request.url(), request.failure()?.errorText));
  page.on('console', message => logged.push(`${message.type()}: ${message.text()}`));
  page.on('dialog', dialog => { dialogs.push(dialog.message()); dialog.dismiss().catch(() => {}); });
  page.on('pageerror', error => thrown.push(error.message));

  const started = process.hrtime.bigint();
  await page.goto(pageUrl, { waitUntil: 'load', timeout: 120000 });
  const openMs = Number(process.hrtime.bigint() - started) / 1e6;
  const markup = await page.evaluate(inspectMarkup);
  const shown = await page.evaluate(readCards);

  const others = requests.filter(url => url !== pageUrl);
  if (others.length) m.add('page', 'requests besides the page itself', others, []);
  if (logged.length) m.add('page', 'console messages', logged, []);
  if (dialogs.length) m.add('page', 'dialogs', dialogs, []);
  if (thrown.length) m.add('page', 'errors', thrown, []);
  m.same('page', 'title', shown.title, `kzcss preview: ${sheet}`);
  m.same('page', 'cards', shown.cards.length, records.length);
  m.same('page', 'readable blocks', blocks.length, records.length);
  compareCounts(m, records, shown.counts);
  const n = Math.min(shown.cards.length, records.length);
  for (let i = 0; i < n; ++i) compareCard(m, records[i], shown.cards[i], i + 1, blocks[i]);

  if (markup.strange.length) m.add('page', 'markup besides the preview\'s own', markup.strange.slice(0, 20), []);
  m.same('page', 'style elements', markup.styles, 1);
  // Everything falls back to default-src 'none'; scripts must not get a
  // source of their own.
  if (!markup.csp?.includes("default-src 'none'") || /script-src|unsafe-eval/.test(markup.csp))
    m.add('page', 'policy', markup.csp, "default-src 'none', no script-src");

  const full = records.length <= 120;
  const shot = path.join(options.out, `${name}.png`);
  await page.screenshot({ path: shot, fullPage: full });
  m.same('page', 'left-out lists open or wider than their card',
         JSON.stringify(await page.evaluate(readLeftOut)), JSON.stringify({ open: 0, wide: 0 }));

  if (name === 'hostile') {
    const before = logged.length;
    const ran = await probePolicy(page);
    if (ran !== null) m.add('policy', 'probe', ran, 'nothing run');
    const refusals = logged.slice(before).filter(t => t.includes('Content Security Policy'));
    for (const what of ['inline script', 'inline event handler', 'the stylesheet', 'the image'])
      if (!refusals.some(t => t.includes(what)))
        m.add('policy', `refusal of ${what}`, logged.slice(before), 'a refusal logged');
    // The browser names a load the policy stopped as a failed request.
    const loaded = requests.filter(url => url !== pageUrl)
      .filter(url => !['csp', 'net::ERR_BLOCKED_BY_CSP'].includes(failed.get(url)));
    if (loaded.length) m.add('policy', 'probe loads not refused by the policy', loaded, []);
  }

  if (name === 'document' && process.env.KZCSS_UPDATE_EXAMPLES === '1') {
    const examples = path.join(options.source, 'examples');
    fs.copyFileSync(pagePath, path.join(examples, 'document.preview.html'));
    // Four columns, the first row with its record values open, so the
    // picture shows both halves of a card.
    await page.setViewportSize({ width: 1600, height: 1990 });
    await page.evaluate(() => {
      for (const id of ['s1', 's2', 's3', 's4']) document.querySelector(`#${id} details`).open = true;
    });
    await page.screenshot({ path: path.join(examples, 'document.preview.png') });
    console.log(`updated examples/document.preview.html and examples/document.preview.png`);
  } else if (name === 'document') {
    const committed = path.join(options.source, 'examples/document.preview.html');
    if (!fs.existsSync(committed) || !fs.readFileSync(committed).equals(fs.readFileSync(pagePath)))
      console.log('note: examples/document.preview.html differs from this build\'s preview; ' +
                  'KZCSS_UPDATE_EXAMPLES=1 rewrites it');
  }
  await page.close();

  console.log(`${name}: ${records.length} records, page ${(bytes / 1e6).toFixed(2)} MB written in ` +
              `${preview.ms.toFixed(0)} ms, opened in ${openMs.toFixed(0)} ms; ` +
              `${m.list.length} mismatches; screenshot ${shot}`);
  failures.push(...m.list);
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  options.source = path.resolve(options.source);
  options.out = path.resolve(options.out);
  options.tool = path.resolve(options.tool);
  fs.mkdirSync(options.out, { recursive: true });
  const sheets = [...options.sheets];
  if (options.corpusAll) sheets.push(buildCorpusAll(options.source, options.out));

  const context = await launchChromium(options.chromium, { width: 1280, height: 1000 });
  // Nothing may leave the machine, whatever a page asks for.
  await context.route(url => !url.protocol.startsWith('file'), route => route.abort());
  const failures = [];
  try {
    for (const sheet of sheets) await checkSheet(context, options, sheet, failures);
  } finally {
    await closeChromium(context);
  }
  for (const failure of failures.slice(0, 60)) console.log(`FAIL ${failure}`);
  if (failures.length > 60) console.log(`... and ${failures.length - 60} more`);
  console.log(`${sheets.length - new Set(failures.map(f => f.split(':')[0])).size} passed, ` +
              `${new Set(failures.map(f => f.split(':')[0])).size} failed`);
  process.exitCode = failures.length ? 1 : 0;
}

main().catch(error => {
  console.error(`browser test: ${error.message}`);
  process.exitCode = 1;
});
