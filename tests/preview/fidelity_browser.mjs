// How closely the records of `kzcss import` show what a browser shows.
//
// For every sheet of tests/data/corpus and examples/ (or the sheets named on
// the command line), and for every record of `kzcss import --json SHEET`:
//
//  - the record's name is found among the sheet's rules, cut as the filter
//    cuts them (fidelity_sheet.mjs); every name must be found, or the
//    measure would be of the wrong declarations;
//  - an element is made in headless Chromium whose inline style is the
//    block texts of the rules whose selector list holds the name, in
//    document order, joined with ";". Its tag is the name's element name
//    when that is an HTML element, else div. It stands in a 624 px wide
//    container (6.5 in, the host's line) that carries the custom properties
//    of the rules named ":root", "html" or "body"; the root font size is
//    16 px and nothing else of the sheet is loaded;
//  - for every property the host keeps that those declarations set, the
//    element's computed value is compared with the record's field, by the
//    rules of fidelity_rules.mjs.
//
// It prints a table per property (declared, agreeing, %) and the overall
// figure, agreeing over declared, and fails when that figure falls below
// FLOOR, when a record name is not found among the rules, when an import
// fails or when the page loads anything. All elements of a sheet go into
// one page, read in one pass; the page's Content-Security-Policy allows
// inline styles only, and every request outside the page is aborted.
//
//   node fidelity_browser.mjs --tool KZCSS --source DIR [--chromium PATH]
//                             [--verbose] [--disagreements FILE.jsonl] [SHEET...]
//
// --verbose prints a few disagreements per property (sheet, name, the
// declarations that set it, the browser's value, the record's);
// --disagreements writes every one of them, one JSON object a line.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { launchChromium, closeChromium } from './headless_chromium.mjs';
import { sheetIndex, splitDeclarations, elementNameOf } from './fidelity_sheet.mjs';
import { PROPERTIES, KIND, browserKind, recordKind, recordView, elementContext,
         fontFamilies } from './fidelity_rules.mjs';

// The overall agreement, in percent, below which the test fails: the figure
// the import reaches (88.6 when this was written), less one point.
const FLOOR = 87.6;

const EXAMPLES_PER_PROPERTY = 6;

// ---------------------------------------------------------------------------
// Command line.

function parseArguments(argv) {
  const options = { sheets: [], verbose: false };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (['--tool', '--source', '--chromium', '--disagreements'].includes(a)) {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      options[a.slice(2)] = argv[++i];
    } else if (a === '--verbose') {
      options.verbose = true;
    } else if (a.startsWith('--')) {
      throw new Error(`unknown option ${a}`);
    } else {
      options.sheets.push(a);
    }
  }
  for (const key of ['tool', 'source'])
    if (!options[key]) throw new Error(`--${key} is required`);
  return options;
}

// The corpus sheets, then the examples, each folder in name order.
function defaultSheets(source) {
  const out = [];
  for (const dir of ['tests/data/corpus', 'examples']) {
    for (const name of fs.readdirSync(path.join(source, dir)).sort())
      if (name.endsWith('.css')) out.push(`${dir}/${name}`);
  }
  return out;
}

function importJson(tool, sheet, cwd) {
  return new Promise((resolve, reject) => {
    const child = spawn(tool, ['import', '--json', sheet], { cwd });
    const out = [], err = [];
    child.stdout.on('data', d => out.push(d));
    child.stderr.on('data', d => err.push(d));
    child.on('error', reject);
    child.on('close', status => {
      if (status !== 0) reject(new Error(`kzcss import --json ${sheet} exited ${status}: ` +
                                         Buffer.concat(err).toString()));
      else resolve(JSON.parse(Buffer.concat(out).toString('utf8')));
    });
  });
}

// ---------------------------------------------------------------------------
// The page: every element of a sheet, read in one pass. Runs in the browser.

function readComputed({ rootVariables, items }) {
  document.documentElement.style.fontSize = '16px';
  document.body.style.margin = '0';
  const container = document.createElement('div');
  container.setAttribute('style', rootVariables);
  container.style.width = '624px';
  // Positioned, so that an absolutely positioned element's percentages are
  // of the same 624 px.
  container.style.position = 'relative';
  document.body.append(container);

  const elements = items.map(({ tag, style }) => {
    let element = null;
    // A name with "-" would be a custom element, one the page does not know.
    if (tag && !tag.includes('-')) {
      try {
        element = document.createElement(tag);
        if (element instanceof HTMLUnknownElement) element = null;
      } catch {
        element = null;  // not a valid element name
      }
    }
    const html = element !== null;
    if (!html) element = document.createElement('div');
    element.setAttribute('style', style);
    container.append(element);
    return { element, tag: html ? tag : 'div' };
  });

  // A colour as { alpha, white }: its alpha, and its channels blended over
  // white as the page shows it. rgb() and rgba() are read directly; any
  // other form (color(), oklch()...) is painted on a canvas.
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = 1;
  const paint = canvas.getContext('2d', { willReadFrequently: true });
  const known = new Map();
  const colour = text => {
    if (known.has(text)) return known.get(text);
    let result;
    const m = /^rgba?\(([\d.]+), ([\d.]+), ([\d.]+)(?:, ([\d.]+))?\)$/.exec(text);
    if (m) {
      const alpha = m[4] === undefined ? 1 : Number(m[4]);
      result = { alpha, white: [1, 2, 3].map(i => Math.floor(Number(m[i]) * alpha + 255 * (1 - alpha) + 0.5)) };
    } else {
      paint.clearRect(0, 0, 1, 1);
      paint.fillStyle = text;
      paint.fillRect(0, 0, 1, 1);
      const alpha = paint.getImageData(0, 0, 1, 1).data[3] / 255;
      paint.fillStyle = '#ffffff';
      paint.fillRect(0, 0, 1, 1);
      paint.fillStyle = text;
      paint.fillRect(0, 0, 1, 1);
      result = { alpha, white: [...paint.getImageData(0, 0, 1, 1).data.slice(0, 3)] };
    }
    known.set(text, result);
    return result;
  };

  const sides = ['left', 'right', 'top', 'bottom'];
  const shown = elements.map(({ element, tag }) => {
    const s = getComputedStyle(element);
    const borders = {};
    for (const side of sides) {
      const Side = side[0].toUpperCase() + side.slice(1);
      borders[side] = { style: s[`border${Side}Style`], width: s[`border${Side}Width`] };
    }
    return {
      tag, display: s.display, fontSize: s.fontSize, fontWeight: s.fontWeight,
      fontStyle: s.fontStyle, textDecorationLine: s.textDecorationLine,
      color: colour(s.color), backgroundColor: colour(s.backgroundColor),
      fontFamily: s.fontFamily, marginLeft: s.marginLeft, marginRight: s.marginRight,
      marginTop: s.marginTop, marginBottom: s.marginBottom, textAlign: s.textAlign,
      textIndent: s.textIndent, lineHeight: s.lineHeight, borders,
      listStyleType: s.listStyleType,
    };
  });
  return { shown, parentFamily: getComputedStyle(container).fontFamily };
}

const PAGE = '<!doctype html><html><head><meta charset="utf-8">' +
             '<meta http-equiv="Content-Security-Policy" ' +
             'content="default-src \'none\'; style-src \'unsafe-inline\'">' +
             '<title>kzcss fidelity</title></head><body></body></html>';

// ---------------------------------------------------------------------------
// One sheet: its records against its elements.

class Tally {
  constructor() {
    this.rows = new Map([KIND, ...PROPERTIES].map(p => [p.name, { declared: 0, agreeing: 0 }]));
    this.examples = new Map([KIND, ...PROPERTIES].map(p => [p.name, []]));
    this.records = 0;
    this.matched = 0;
    this.compared = 0;
    this.unmatched = [];
  }

  count(sheet, record, property, declared, browserValue, recordValue, agrees) {
    const row = this.rows.get(property.name);
    ++row.declared;
    if (agrees) {
      ++row.agreeing;
      return;
    }
    this.examples.get(property.name).push({
      sheet, name: record.name, property: property.name, declared,
      browser: property.show(browserValue), record: property.show(recordValue),
    });
  }

  add(other) {
    for (const [name, row] of other.rows) {
      this.rows.get(name).declared += row.declared;
      this.rows.get(name).agreeing += row.agreeing;
    }
    for (const [name, list] of other.examples) this.examples.get(name).push(...list);
    this.records += other.records;
    this.matched += other.matched;
    this.compared += other.compared;
    this.unmatched.push(...other.unmatched);
  }

  totals() {
    let declared = 0, agreeing = 0;
    for (const row of this.rows.values()) {
      declared += row.declared;
      agreeing += row.agreeing;
    }
    return { declared, agreeing, percent: declared ? 100 * agreeing / declared : 0 };
  }
}

const declaredText = (decls, names) => {
  const text = decls.filter(d => names.has(d.name)).map(d => d.text).join('; ');
  return text.length > 160 ? text.slice(0, 157) + '...' : text;
};

async function measureSheet(context, options, sheet) {
  const tally = new Tally();
  const records = await importJson(options.tool, sheet, options.source);
  const index = sheetIndex(fs.readFileSync(path.join(options.source, sheet)));
  tally.records = records.length;

  // Every style with a declaration is drawn: even one that sets nothing
  // the host keeps has a kind.
  const items = [];
  for (const record of records) {
    const blocks = index.blocks.get(record.name);
    if (!blocks) {
      tally.unmatched.push(`${sheet}: ${JSON.stringify(record.name)}`);
      continue;
    }
    ++tally.matched;
    const decls = blocks.flatMap(splitDeclarations);
    const names = new Set(decls.map(d => d.name));
    if (!decls.length) continue;
    const rows = PROPERTIES.filter(p => [...p.setBy].some(n => names.has(n)));
    items.push({ record, decls, names, rows, tag: elementNameOf(record.name),
                 style: blocks.join(';') });
  }
  if (!items.length) return tally;

  const page = await context.newPage();
  const finished = [];
  page.on('requestfinished', request => finished.push(request.url()));
  await page.setContent(PAGE);
  const { shown, parentFamily } = await page.evaluate(readComputed, {
    rootVariables: index.rootVariables.join(';'),
    items: items.map(({ tag, style }) => ({ tag, style })),
  });
  await page.close();
  if (finished.length) throw new Error(`${sheet}: the page loaded ${finished.slice(0, 5).join(', ')}`);
  const parentFace = fontFamilies(parentFamily)[0] ?? '';

  for (let i = 0; i < items.length; ++i) {
    const { record, decls, names, rows } = items[i];
    const b = shown[i];
    const view = recordView(record, parentFace);
    ++tally.compared;
    const bk = browserKind(b.display), rk = recordKind(record);
    if (KIND.atStake(names, bk, rk)) {
      tally.count(sheet, record, KIND, declaredText(decls, KIND.setBy) || `(no display; <${b.tag}>)`,
                  bk, rk, KIND.agree(bk, rk));
    }
    // A box that is not shown shows none of its properties.
    if (b.display === 'none') continue;
    const ctx = elementContext(b.tag, b);
    for (const p of rows) {
      if (!p.applies(ctx)) continue;
      const bv = p.browser(b), rv = p.record(view);
      tally.count(sheet, record, p, declaredText(decls, p.setBy), bv, rv, p.agree(bv, rv, ctx));
    }
  }
  return tally;
}

// ---------------------------------------------------------------------------
// Reporting.

const pad = (text, width) => String(text).padEnd(width);
const padLeft = (text, width) => String(text).padStart(width);
const percent = (a, d) => (d ? (100 * a / d).toFixed(1) : '-');

function printTable(tally) {
  console.log(`${pad('property', 20)}${padLeft('declared', 10)}${padLeft('agreeing', 10)}${padLeft('%', 8)}`);
  for (const [name, row] of tally.rows)
    console.log(`${pad(name, 20)}${padLeft(row.declared, 10)}${padLeft(row.agreeing, 10)}` +
                `${padLeft(percent(row.agreeing, row.declared), 8)}`);
  const t = tally.totals();
  console.log(`${pad('overall', 20)}${padLeft(t.declared, 10)}${padLeft(t.agreeing, 10)}` +
              `${padLeft(t.percent.toFixed(1), 8)}`);
}

// A few disagreements per property, taken from as many sheets as there are.
function printExamples(tally) {
  for (const [name, list] of tally.examples) {
    if (!list.length) continue;
    console.log(`\n${name}: ${list.length} disagreements, for example`);
    const bySheet = new Map();
    for (const e of list) {
      if (!bySheet.has(e.sheet)) bySheet.set(e.sheet, []);
      bySheet.get(e.sheet).push(e);
    }
    const queues = [...bySheet.values()];
    const picked = [];
    for (let round = 0; picked.length < EXAMPLES_PER_PROPERTY && queues.some(q => q.length > round); ++round)
      for (const q of queues)
        if (q.length > round && picked.length < EXAMPLES_PER_PROPERTY) picked.push(q[round]);
    for (const e of picked)
      console.log(`  ${path.basename(e.sheet)} ${JSON.stringify(e.name)}\n` +
                  `      declared: ${e.declared}\n      browser: ${e.browser}   record: ${e.record}`);
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  options.source = path.resolve(options.source);
  options.tool = path.resolve(options.tool);
  const sheets = options.sheets.length ? options.sheets : defaultSheets(options.source);
  const started = process.hrtime.bigint();
  // The page is as wide as the container, so viewport units and fixed
  // positions measure the same 624 px.
  const context = await launchChromium(options.chromium, { width: 624, height: 1000 });
  // Nothing may leave the machine, whatever a declaration asks for.
  await context.route(() => true, route => route.abort());
  const total = new Tally();
  const failures = [];
  try {
    // A few sheets at a time: the import of one runs while another page lays out.
    const queue = [...sheets];
    const worker = async () => {
      for (let sheet; (sheet = queue.shift()) !== undefined;) {
        const t0 = process.hrtime.bigint();
        try {
          const tally = await measureSheet(context, options, sheet);
          const t = tally.totals();
          console.log(`${sheet}: ${tally.records} records, ${tally.compared} drawn, ` +
                      (t.declared ? `${t.agreeing}/${t.declared} agree (${t.percent.toFixed(1)}%), `
                                  : 'nothing to compare, ') +
                      `${(Number(process.hrtime.bigint() - t0) / 1e9).toFixed(1)} s`);
          total.add(tally);
        } catch (e) {
          failures.push(e.message);
        }
      }
    };
    await Promise.all(Array.from({ length: 4 }, worker));
  } finally {
    await closeChromium(context);
  }

  console.log('');
  printTable(total);
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  console.log(`\n${total.matched} of ${total.records} record names found among the rules; ` +
              `${total.compared} elements drawn and read in ${seconds.toFixed(1)} s`);
  if (options.verbose) printExamples(total);
  if (options.disagreements) {
    const lines = [...total.examples.values()].flat().map(e => JSON.stringify(e));
    fs.writeFileSync(options.disagreements, lines.join('\n') + (lines.length ? '\n' : ''));
  }

  for (const name of total.unmatched.slice(0, 20)) failures.push(`no rule for record ${name}`);
  if (total.unmatched.length > 20) failures.push(`... and ${total.unmatched.length - 20} more names without a rule`);
  const { declared, percent: figure } = total.totals();
  if (declared === 0) failures.push('no declared property was compared');
  else if (figure < FLOOR)
    failures.push(`overall agreement ${figure.toFixed(1)}% is below the floor of ${FLOOR.toFixed(1)}%`);
  for (const failure of failures) console.log(`FAIL ${failure}`);
  process.exitCode = failures.length ? 1 : 0;
}

main().catch(error => {
  console.error(`fidelity test: ${error.message}`);
  process.exitCode = 1;
});
