#include "reader/rule_parser.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "model/short_loads.h"
#include "model/style_factory.h"
#include "model/text.h"
#include "reader/byte_blocks.h"
#include "reader/byte_words.h"
#include "reader/declaration_parser.h"

namespace kzcss {
namespace {

inline bool IsSpaceChar(char c) { return IsSpace(static_cast<unsigned char>(c)); }
inline bool IsControlChar(char c) { return IsControl(static_cast<unsigned char>(c)); }

// The first white space byte in [from, end), or end; eight bytes a step.
const char* FindSpace(const char* from, const char* end) {
  while (end - from >= 8 && BytesBelow(LoadWord(from), 33) == 0) from += 8;
  while (from < end && !IsSpaceChar(*from)) ++from;
  return from;
}

inline bool IsBlankOrControlChar(char c) { return IsBlankOrControl(static_cast<unsigned char>(c)); }

inline bool IsCombinator(char c) { return c == '>' || c == '+'; }

// Buffers reused by the items of one parse.
struct SelectorScratch {
  std::string normalized;
};

// The normalised form of `text` (see NormalizeSelectorText): `text` itself
// when nothing changes, else built in `out`. Stretches without white space
// are copied whole; each run of white space keeps its first byte, unless a
// combinator stands on either side of it.
std::string_view Normalized(std::string_view text, std::string& out) {
  if (text.size() <= 1) return text;
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && IsSpaceChar(*begin)) ++begin;
  while (end > begin && IsSpaceChar(end[-1])) --end;
  // Most selectors are a single word: trimming is all they need.
  const char* first_space = FindSpace(begin, end);
  if (first_space == end) return std::string_view(begin, static_cast<size_t>(end - begin));

  out.clear();
  const char* at = begin;
  for (;;) {
    const char* space = FindSpace(at, end);
    out.append(at, static_cast<size_t>(space - at));
    if (space == end) break;
    // After trimming, a run of white space has a byte on each side.
    const char* after = space + 1;
    while (IsSpaceChar(*after)) ++after;
    if (!IsCombinator(space[-1]) && !IsCombinator(*after)) out.push_back(*space);
    at = after;
  }
  return out;
}

// The selector of `text`, whose first "." is at `dot` and, where it has no
// ".", whose first "#" is at `hash` (each text.size() when there is none).
// "." counts before "#", so "p#a.b" is a class selector.
std::unique_ptr<Selector> SelectorOfKind(std::string_view text, size_t dot, size_t hash) {
  const StyleFactory& factory = StyleFactory::Instance();
  if (text.size() == 1 && text[0] == '*') return factory.CreateWildcardSelector();
  if (dot < text.size()) return factory.CreateDotSelectorAt(text, dot);
  if (hash < text.size()) return factory.CreateHashSelectorAt(text, hash);
  return factory.CreateSimpleSelector(text);
}

std::unique_ptr<Selector> SelectorFromText(std::string_view text) {
  const char* const end = text.data() + text.size();
  const size_t dot = static_cast<size_t>(FindByte(text.data(), end, '.') - text.data());
  // The "#" matters only without a ".".
  const size_t hash = dot < text.size()
                          ? text.size()
                          : static_cast<size_t>(FindByte(text.data(), end, '#') - text.data());
  return SelectorOfKind(text, dot, hash);
}

// One item between commas: control bytes left out, then normalised, in one
// pass. With the control bytes gone, a space is the only white space left,
// so each run of spaces becomes one space, or none at either end or beside
// a combinator. Empty items (judged before normalising) give nothing, and
// an item of one byte stays as it is.
void AddSelectorItem(SelectorList& list, std::string_view item, SelectorScratch& scratch) {
  // Bytes below 33 are the control bytes and the space. Most items are one
  // word with such bytes only around it (the line break after a comma, the
  // space before "{"): the word is the whole result.
  const char* word = item.data();
  const char* word_end = word + item.size();
  while (word < word_end && IsBlankOrControlChar(*word)) ++word;
  while (word_end > word && IsBlankOrControlChar(word_end[-1])) --word_end;
  if (word < word_end && FindByteBelowOrDelete(word, word_end, 33) == word_end) {
    list.push_back(SelectorFromText(std::string_view(word, static_cast<size_t>(word_end - word))));
    return;
  }
  if (item.empty()) return;
  if (scratch.normalized.size() < item.size()) scratch.normalized.resize(item.size());
  char* const out = &scratch.normalized[0];
  size_t length = 0;
  size_t kept = 0;  // bytes that are not control bytes
  char first = 0;   // the first of them
  bool space_pending = false;
  const char* at = item.data();
  const char* const end = at + item.size();
  while (at < end) {
    // Runs of other bytes are copied whole.
    const char* stop = FindByteBelowOrDelete(at, end, 33);
    if (stop != at) {
      if (space_pending && length != 0 && !IsCombinator(out[length - 1]) &&
          !IsCombinator(*at)) {
        out[length++] = ' ';
      }
      space_pending = false;
      if (kept == 0) first = *at;
      const size_t run = static_cast<size_t>(stop - at);
      std::memcpy(out + length, at, run);
      length += run;
      kept += run;
    }
    if (stop == end) break;
    if (!IsControlChar(*stop)) {  // below 33 and no control byte: a space
      if (kept++ == 0) first = ' ';
      space_pending = true;
    }
    at = stop + 1;
  }
  if (kept == 0) return;
  if (kept == 1) {
    out[0] = first;
    length = 1;
  }
  list.push_back(SelectorFromText(std::string_view(out, length)));
}

// The bytes of up to 64 bytes of a selector chunk that its items look at,
// one bit each, lowest bit first.
struct SelectorByteMap {
  uint64_t commas = 0;
  uint64_t blanks = 0;  // bytes 0..32 and 127: white space and control bytes
  uint64_t spaces = 0;  // the space alone, the one blank that items keep
  uint64_t dots = 0;
  uint64_t hashes = 0;
};

constexpr size_t kMapWidth = 64;

// The bits below `count` (at most 64).
inline uint64_t LowBits(size_t count) {
  return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
}

// The bits from `from` up to, not including, `to`.
inline uint64_t BitsBetween(size_t from, size_t to) { return LowBits(to) & ~LowBits(from); }

inline size_t LowestBitOf(uint64_t mask) { return static_cast<size_t>(LowestBit(mask)); }
inline size_t HighestBitOf(uint64_t mask) { return static_cast<size_t>(HighestBit(mask)); }

// Adds the sixteen bytes at `window`, which stand at `at` in the mapped
// text, to `map`.
inline void MapWindow(SelectorByteMap& map, const char* window, size_t at) {
  map.commas |= uint64_t{ByteMask16(window, ',')} << at;
  map.blanks |= uint64_t{BlankOrControlByteMask16(window)} << at;
  map.spaces |= uint64_t{ByteMask16(window, ' ')} << at;
  map.dots |= uint64_t{ByteMask16(window, '.')} << at;
  map.hashes |= uint64_t{ByteMask16(window, '#')} << at;
}

// The map of the `size` (at most 64) bytes at `text`, read in windows of
// sixteen that never reach past them: the last window of a longer text
// ends at its end, and a shorter text is copied into a window first. Bits
// at and above `size` mean nothing.
SelectorByteMap MapSelectorBytes(const char* text, size_t size) {
  SelectorByteMap map;
  if (size < 16) {
    char window[16] = {};
    CopyShort(window, text, size);
    MapWindow(map, window, 0);
    return map;
  }
  for (size_t at = 0;; at += 16) {
    if (at + 16 > size) at = size - 16;
    MapWindow(map, text + at, at);
    if (at + 16 >= size) return map;
  }
}

// The selector of the word in [first, last] of `text`, found with the map
// instead of searching, as SelectorFromText would make it.
std::unique_ptr<Selector> SelectorFromMappedWord(std::string_view text,
                                                 const SelectorByteMap& map, size_t first,
                                                 size_t last) {
  const std::string_view word = text.substr(first, last + 1 - first);
  const uint64_t bits = BitsBetween(first, last + 1);
  const uint64_t dots = map.dots & bits;
  const uint64_t hashes = map.hashes & bits;
  return SelectorOfKind(word, dots != 0 ? LowestBitOf(dots) - first : word.size(),
                        hashes != 0 ? LowestBitOf(hashes) - first : word.size());
}

// AddSelectorItem for the item in [start, end) of the mapped `text`. The
// words of the item are its runs of bytes that are not blanks; a run of
// blanks between two words becomes one space when it holds a space and
// neither word touches it with a combinator, and nothing otherwise.
void AddMappedItem(SelectorList& list, std::string_view text, const SelectorByteMap& map,
                   size_t start, size_t end, SelectorScratch& scratch) {
  const uint64_t item = BitsBetween(start, end);
  uint64_t words = ~map.blanks & item;
  if (words == 0) {
    AddSelectorItem(list, text.substr(start, end - start), scratch);
    return;
  }
  const size_t first = LowestBitOf(words);
  const size_t last = HighestBitOf(words);
  if ((map.blanks & BitsBetween(first, last + 1)) == 0) {
    list.push_back(SelectorFromMappedWord(text, map, first, last));
    return;
  }
  char out[kMapWidth];
  size_t length = 0;
  size_t gap = first;  // where the blanks before the next word start
  while (words != 0) {
    const size_t from = LowestBitOf(words);
    const uint64_t blanks_after = map.blanks & item & ~LowBits(from);
    const size_t to = blanks_after != 0 ? LowestBitOf(blanks_after) : end;
    if (length != 0 && (map.spaces & BitsBetween(gap, from)) != 0 &&
        !IsCombinator(out[length - 1]) && !IsCombinator(text[from])) {
      out[length++] = ' ';
    }
    CopyShort(out + length, text.data() + from, to - from);
    length += to - from;
    gap = to;
    words &= ~LowBits(to);
  }
  list.push_back(SelectorFromText(std::string_view(out, length)));
}

// Adds the items of `text` (at most 64 bytes), whose commas `map` marks.
void AddMappedItems(SelectorList& list, std::string_view text, const SelectorByteMap& map,
                    uint64_t commas, SelectorScratch& scratch) {
  size_t start = 0;
  for (;;) {
    const size_t end = commas != 0 ? LowestBitOf(commas) : text.size();
    AddMappedItem(list, text, map, start, end, scratch);
    if (commas == 0) return;
    commas &= commas - 1;
    start = end + 1;
  }
}

// Adds the items of `chunk` between its top-level commas: a comma inside
// parentheses or square brackets (":is(h1, h2)", "[title='a,b']") belongs
// to its item.
void AddBracketedItems(std::string_view chunk, SelectorList& list, SelectorScratch& scratch) {
  size_t depth = 0;
  size_t start = 0;
  for (size_t at = 0; at < chunk.size(); ++at) {
    const char c = chunk[at];
    if (c == '(' || c == '[') {
      ++depth;
    } else if ((c == ')' || c == ']') && depth > 0) {
      --depth;
    } else if (c == ',' && depth == 0) {
      AddSelectorItem(list, chunk.substr(start, at - start), scratch);
      start = at + 1;
    }
  }
  AddSelectorItem(list, chunk.substr(start), scratch);
}

// Fills `list` from a non-empty selector chunk, 64 bytes at a time: each
// step maps the next 64 bytes and reads the items that end in them, up to
// their last comma. An item longer than that is read the long way.
void FillSelectorList(std::string_view chunk, SelectorList& list, SelectorScratch& scratch) {
  const char* const chunk_end = chunk.data() + chunk.size();
  if (FindByte(chunk.data(), chunk_end, '(') != chunk_end ||
      FindByte(chunk.data(), chunk_end, '[') != chunk_end) {
    AddBracketedItems(chunk, list, scratch);
    return;
  }
  size_t at = 0;
  for (;;) {
    const std::string_view rest = chunk.substr(at);
    if (rest.size() <= kMapWidth) {
      const SelectorByteMap map = MapSelectorBytes(rest.data(), rest.size());
      AddMappedItems(list, rest, map, map.commas & LowBits(rest.size()), scratch);
      return;
    }
    const SelectorByteMap map = MapSelectorBytes(rest.data(), kMapWidth);
    if (map.commas == 0) {
      const char* const end = rest.data() + rest.size();
      const char* comma = FindByte(rest.data() + kMapWidth, end, ',');
      AddSelectorItem(list, rest.substr(0, static_cast<size_t>(comma - rest.data())), scratch);
      if (comma == end) return;
      at = static_cast<size_t>(comma + 1 - chunk.data());
      continue;
    }
    const size_t last_comma = HighestBitOf(map.commas);
    AddMappedItems(list, rest.substr(0, last_comma), map, map.commas & LowBits(last_comma),
                   scratch);
    at += last_comma + 1;
  }
}

}  // namespace

int ParseRules(CssScanner& scanner, Stylesheet& sheet) {
  const StyleFactory& factory = StyleFactory::Instance();
  // The pending rule's parts, reused from rule to rule.
  SelectorList selectors;
  DeclarationList declarations;
  bool have_selectors = false;
  bool have_declarations = false;
  SelectorScratch scratch;
  DeclarationScratch declaration_scratch;
  scanner.set_state(ScanState::ExpectSelector);
  do {
    scanner.NextChunk();
    if (scanner.state() == ScanState::InBlock) {
      DeleteElements(selectors);
      have_selectors = !scanner.chunk_empty();
      // The items drop control bytes themselves, so a stretch of the input
      // serves as well as the chunk.
      std::string_view stretch;
      if (have_selectors) {
        FillSelectorList(scanner.ChunkAsStretch(stretch) ? stretch : scanner.chunk(),
                         selectors, scratch);
      }
    } else if (scanner.state() == ScanState::BlockDone && have_selectors) {
      // Without pending selectors (an at-rule block) the declarations would
      // only be discarded, so they are not read at all.
      have_declarations = !scanner.chunk_empty();
      std::string_view stretch;
      if (!have_declarations) {
        // nothing to read
      } else if (scanner.ChunkAsStretch(stretch)) {
        // Line breaks inside a block are control bytes; reading around them
        // spares copying most blocks.
        FillDeclarationList(stretch, declarations, declaration_scratch,
                            ControlBytes::kDrop);
      } else {
        FillDeclarationList(scanner.chunk(), declarations, declaration_scratch);
      }
    }
    if (scanner.state() == ScanState::BlockDone) {
      if (have_selectors && have_declarations) {
        // The rule copies the elements into a block of exactly their
        // number; the pending lists keep their capacity for the next rule.
        sheet.AppendRule(factory.CreateRule(std::move(selectors),
                                            std::move(declarations)));
      }
      DeleteElements(selectors);
      DeleteElements(declarations);
      have_selectors = false;
      have_declarations = false;
      scanner.set_state(ScanState::ExpectSelector);
    }
  } while (!scanner.AtEnd());
  DeleteElements(selectors);
  DeleteElements(declarations);
  sheet.IndexAppendedRules();
  return 0;
}

std::unique_ptr<SelectorList> ParseSelectorList(std::string_view chunk) {
  if (chunk.empty()) return nullptr;
  auto list = StyleFactory::Instance().CreateSelectorList();
  SelectorScratch scratch;
  FillSelectorList(chunk, *list, scratch);
  return list;
}

void NormalizeSelectorText(std::string& text) {
  if (text.size() <= 1) return;
  std::string out;
  const std::string_view normalized = Normalized(text, out);
  if (normalized.size() != text.size()) text = std::string(normalized);
}

std::unique_ptr<Selector> CreateSelectorFromText(const std::string& text) {
  return SelectorFromText(text);
}

}  // namespace kzcss
