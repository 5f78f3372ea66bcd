// Reads a style sheet into rules the way the filter cuts it, so that the
// fidelity test gives the browser exactly the declarations behind each
// record: comments and the "<!--" / "-->" markers left out, at-rule
// statements and at-rule blocks skipped whole (a block to its matching
// brace), a stray "}" or ";" between rules dropped with what came before it,
// a rule's block ending at its first "}", and the selector list cut at the
// commas outside ( ) and [ ]. Each selector item is then closed up as the
// filter names its records: control bytes dropped, white space trimmed, a
// run of spaces kept as one space unless a ">" or "+" stands beside it.
//
// The filter reads 8-bit text as it is, so the sheet is cut byte by byte
// (a latin1 string holds one character per byte); names are then read in
// the host's code page, as the records carry them, and block texts as
// UTF-8, as a browser reads the file.

const WINDOWS_1252 = new TextDecoder('windows-1252');
const UTF8 = new TextDecoder('utf-8');

const isSpace = c => c === ' ' || (c >= '\t' && c <= '\r');
const isControl = c => c < ' ' || c === '\x7f';
const hasText = chunk => [...chunk].some(c => !isControl(c));

// The length of the comment or marker at `i`, or 0: the filter removes
// them inside selectors and blocks alike. "/*/" is a whole comment (the
// closing "*" may be the opening one); an unclosed comment runs to the end;
// a marker goes only with more than four bytes left from its first one.
function removedAt(text, i) {
  const c = text[i];
  if (c === '/' && text[i + 1] === '*') {
    const close = text.indexOf('*/', i + 1);
    return (close < 0 ? text.length : close + 2) - i;
  }
  if (c === '<' && text.length - i > 4 && text.startsWith('<!--', i)) return 4;
  if (c === '-' && text.length - i > 4 && text.startsWith('-->', i)) return 3;
  return 0;
}

// Reads from `i` up to the first of `stops`, leaving out comments and
// markers: { text, at } with `at` on the stop (or the end).
function readUpTo(text, i, stops) {
  let out = '';
  let run = i;
  while (i < text.length) {
    const skip = removedAt(text, i);
    if (skip) {
      out += text.slice(run, i);
      i += skip;
      run = i;
    } else if (stops.includes(text[i])) {
      break;
    } else {
      ++i;
    }
  }
  return { text: out + text.slice(run, i), at: i };
}

// The selector chunk's items between top-level commas; depth never goes
// below 0, so a stray ")" closes nothing.
export function splitSelectorList(chunk) {
  const items = [];
  let depth = 0;
  let start = 0;
  for (let i = 0; i < chunk.length; ++i) {
    const c = chunk[i];
    if (c === '(' || c === '[') ++depth;
    else if ((c === ')' || c === ']') && depth > 0) --depth;
    else if (c === ',' && depth === 0) {
      items.push(chunk.slice(start, i));
      start = i + 1;
    }
  }
  items.push(chunk.slice(start));
  return items.map(normalizeItem).filter(item => item !== null);
}

// One item as the filter names it, or null when it names nothing. An item
// of nothing but spaces and control bytes gives " " for exactly one space
// (the filter keeps that one-byte item), else nothing.
export function normalizeItem(item) {
  let kept = '';
  for (const c of item) if (!isControl(c)) kept += c;
  const trimmed = kept.replace(/^ +| +$/g, '');
  if (trimmed === '') return [...item].filter(c => c === ' ').length === 1 ? ' ' : null;
  return trimmed.replace(/ +/g, (run, at, whole) => {
    const before = whole[at - 1], after = whole[at + run.length];
    return before === '>' || before === '+' || after === '>' || after === '+' ? '' : ' ';
  });
}

// The rules of a sheet's bytes, in document order: { names, block } with
// the record names of its selector items and its block text (comments
// removed) as the browser gets it.
export function readRules(bytes) {
  let names = WINDOWS_1252;
  if (bytes.length >= 3 && bytes[0] === 0xEF && bytes[1] === 0xBB && bytes[2] === 0xBF) {
    bytes = bytes.subarray(3);  // marked UTF-8: the filter decodes it first
    names = UTF8;
  }
  const text = bytes.toString('latin1');
  const asName = s => names.decode(Buffer.from(s, 'latin1'));
  const asText = s => UTF8.decode(Buffer.from(s, 'latin1'));
  const rules = [];
  const n = text.length;
  let i = 0;
  // Each chunk starts after the white space at the cursor; a comment there
  // is left out, but white space after it stays in the chunk.
  const skipSpace = () => { while (i < n && isSpace(text[i])) ++i; };
  while (i < n) {
    skipSpace();
    const selector = readUpTo(text, i, '{;}');
    i = selector.at;
    if (i >= n) break;  // trailing text belongs to no rule
    const atRule = selector.text.includes('@');
    const stop = text[i++];
    if (stop === '}') continue;  // stray: dropped with the text before it
    if (stop === ';') {
      // An at-rule statement, with a "}" right after it; or stray text.
      if (atRule && text[i] === '}') ++i;
      continue;
    }
    if (atRule) {
      // "@media" and its kind hold whole rules: to the matching brace.
      let depth = 0;
      for (;;) {
        const part = readUpTo(text, i, '{}');
        i = part.at + 1;
        if (part.at >= n || (text[part.at] === '}' && depth-- === 0)) break;
        if (text[part.at] === '{') ++depth;
      }
      continue;
    }
    skipSpace();
    const block = readUpTo(text, i, '}');
    i = block.at + 1;
    // A rule needs selector text and a block with something in it; the
    // chunks drop control bytes (line breaks among them), so a block of a
    // comment and a line break is empty, one of a comment and spaces not.
    if (!hasText(selector.text) || !hasText(block.text)) continue;
    rules.push({ names: splitSelectorList(selector.text).map(asName), block: asText(block.text) });
  }
  return rules;
}

// The declarations of a block: split at ";" outside quotes, ( ) and [ ],
// each with its property name lower-cased. Items without ":" declare
// nothing.
export function splitDeclarations(block) {
  const out = [];
  let depth = 0, quote = null, start = 0;
  const flush = end => {
    const text = block.slice(start, end);
    const colon = text.indexOf(':');
    if (colon > 0) out.push({ name: text.slice(0, colon).trim().toLowerCase(), text: text.trim() });
  };
  for (let i = 0; i < block.length; ++i) {
    const c = block[i];
    if (quote) {
      if (c === '\\') ++i;
      else if (c === quote) quote = null;
    } else if (c === '"' || c === "'") quote = c;
    else if (c === '(' || c === '[') ++depth;
    else if ((c === ')' || c === ']') && depth > 0) --depth;
    else if (c === ';' && depth === 0) {
      flush(i);
      start = i + 1;
    }
  }
  flush(block.length);
  return out;
}

// The subject of a record name: the text after the last white space, ">",
// "+" or "~" outside parentheses and square brackets, or all of it.
export function subjectOf(name) {
  let depth = 0, cut = -1;
  for (let i = 0; i < name.length; ++i) {
    const c = name[i];
    if (c === '(' || c === '[') ++depth;
    else if ((c === ')' || c === ']') && depth > 0) --depth;
    else if (depth === 0 && (isSpace(c) || c === '>' || c === '+' || c === '~')) cut = i;
  }
  return name.slice(cut + 1);
}

// The element name: the subject up to its first ".", "#", ":" or "[",
// ASCII lower-cased (".x" and ":root" give "").
export function elementNameOf(name) {
  const subject = subjectOf(name);
  const end = subject.search(/[.#:[]/);
  return (end < 0 ? subject : subject.slice(0, end)).replace(/[A-Z]/g, c => c.toLowerCase());
}

// Where the variables come from: the rules one of whose items is exactly
// ":root", "html" or "body".
const ROOT_NAMES = new Set([':root', 'html', 'body']);

// What the test needs of a sheet: for each record name the joined block
// texts of its rules, and the custom properties the page's container
// carries.
export function sheetIndex(bytes) {
  const rules = readRules(bytes);
  const blocks = new Map();
  const rootVariables = [];
  for (const rule of rules) {
    for (const name of new Set(rule.names)) {
      if (!blocks.has(name)) blocks.set(name, []);
      blocks.get(name).push(rule.block);
    }
    if (rule.names.some(name => ROOT_NAMES.has(name))) {
      for (const d of splitDeclarations(rule.block))
        if (d.name.startsWith('--')) rootVariables.push(d.text);
    }
  }
  return { rules, blocks, rootVariables };
}
