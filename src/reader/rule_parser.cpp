#include "reader/rule_parser.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "model/style_factory.h"
#include "model/text.h"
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

inline bool IsSpaceOrControl(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return b < 33 || b == 127;
}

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

std::unique_ptr<Selector> SelectorFromText(std::string_view text) {
  const StyleFactory& factory = StyleFactory::Instance();
  if (text.size() == 1 && text[0] == '*') return factory.CreateWildcardSelector();
  // "." is looked for before "#", so "p#a.b" is a class selector.
  const char* const end = text.data() + text.size();
  if (const char* dot = FindByte(text.data(), end, '.'); dot != end) {
    return factory.CreateDotSelectorAt(text, static_cast<size_t>(dot - text.data()));
  }
  if (const char* hash = FindByte(text.data(), end, '#'); hash != end) {
    return factory.CreateHashSelectorAt(text, static_cast<size_t>(hash - text.data()));
  }
  return factory.CreateSimpleSelector(text);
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
  while (word < word_end && IsSpaceOrControl(*word)) ++word;
  while (word_end > word && IsSpaceOrControl(word_end[-1])) --word_end;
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

// Fills `list` from a non-empty selector chunk.
void FillSelectorList(std::string_view chunk, SelectorList& list, SelectorScratch& scratch) {
  const char* start = chunk.data();
  const char* const end = start + chunk.size();
  for (;;) {
    const char* comma = FindByte(start, end, ',');
    AddSelectorItem(list, std::string_view(start, static_cast<size_t>(comma - start)), scratch);
    if (comma == end) return;
    start = comma + 1;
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
