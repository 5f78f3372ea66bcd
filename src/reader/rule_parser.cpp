#include "reader/rule_parser.h"

#include <utility>

#include "model/style_factory.h"
#include "model/text.h"
#include "reader/declaration_parser.h"

namespace kzcss {
namespace {

inline bool IsSpaceChar(char c) { return IsSpace(static_cast<unsigned char>(c)); }
inline bool IsControlChar(char c) { return IsControl(static_cast<unsigned char>(c)); }

// The normalised form of `text` (see NormalizeSelectorText), built in one
// pass straight into the string that the selector will keep.
std::string NormalizedCopy(std::string_view text) {
  if (text.size() <= 1) return std::string(text);
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsSpaceChar(text[begin])) ++begin;
  while (end > begin && IsSpaceChar(text[end - 1])) --end;

  // After trimming, white space is never the last byte, so the byte after a
  // combinator is always removed when it is white space. The result is never
  // longer than the trimmed text, so it is written in place of a copy.
  std::string out(text.data() + begin, end - begin);
  char* const first = &out[0];
  char* write = first;
  bool in_space_run = false;
  bool after_combinator = false;
  for (size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (IsSpaceChar(c)) {
      if (in_space_run) continue;  // a run keeps only its first byte
      in_space_run = true;
      if (after_combinator) {
        after_combinator = false;
        continue;
      }
      *write++ = c;
      continue;
    }
    in_space_run = false;
    if (c == '>' || c == '+') {
      if (write != first && IsSpaceChar(write[-1])) --write;
      after_combinator = true;
    } else {
      after_combinator = false;
    }
    *write++ = c;
  }
  out.resize(static_cast<size_t>(write - first));
  return out;
}

std::unique_ptr<Selector> SelectorFromOwnedText(std::string text) {
  const StyleFactory& factory = StyleFactory::Instance();
  if (text.size() == 1 && text[0] == '*') return factory.CreateWildcardSelector();
  // "." is looked for before "#", so "p#a.b" is a class selector.
  if (const size_t dot = text.find('.'); dot != std::string::npos) {
    return factory.CreateDotSelectorAt(std::move(text), dot);
  }
  if (const size_t hash = text.find('#'); hash != std::string::npos) {
    return factory.CreateHashSelectorAt(std::move(text), hash);
  }
  return factory.CreateSimpleSelector(std::move(text));
}

// One item between commas: control bytes left out, then normalised. Empty
// items (judged before normalising) give nothing.
void AddSelectorItem(SelectorList& list, std::string_view item, std::string& scratch) {
  size_t first_control = 0;
  while (first_control < item.size() && !IsControlChar(item[first_control]))
    ++first_control;
  if (first_control < item.size()) {
    scratch.assign(item.data(), first_control);
    for (size_t i = first_control + 1; i < item.size(); ++i) {
      if (!IsControlChar(item[i])) scratch.push_back(item[i]);
    }
    item = scratch;
  }
  if (item.empty()) return;
  list.push_back(SelectorFromOwnedText(NormalizedCopy(item)));
}

// Fills `list` from a non-empty selector chunk.
void FillSelectorList(std::string_view chunk, SelectorList& list, std::string& scratch) {
  size_t start = 0;
  for (;;) {
    const size_t comma = chunk.find(',', start);
    if (comma == std::string_view::npos) {
      AddSelectorItem(list, chunk.substr(start), scratch);
      return;
    }
    AddSelectorItem(list, chunk.substr(start, comma - start), scratch);
    start = comma + 1;
  }
}

// Moves the elements of `pending` into a new list of exactly their number.
template <typename List>
List TakeElements(List& pending) {
  List taken;
  taken.reserve(pending.size());
  for (auto& element : pending) taken.push_back(std::move(element));
  pending.clear();
  return taken;
}

}  // namespace

int ParseRules(CssScanner& scanner, Stylesheet& sheet) {
  const StyleFactory& factory = StyleFactory::Instance();
  // The pending rule's parts, reused from rule to rule.
  SelectorList selectors;
  DeclarationList declarations;
  bool have_selectors = false;
  bool have_declarations = false;
  std::string scratch;
  DeclarationScratch declaration_scratch;
  scanner.set_state(ScanState::ExpectSelector);
  do {
    scanner.NextChunk();
    if (scanner.state() == ScanState::InBlock) {
      DeleteElements(selectors);
      have_selectors = !scanner.chunk().empty();
      if (have_selectors) FillSelectorList(scanner.chunk(), selectors, scratch);
    } else if (scanner.state() == ScanState::BlockDone && have_selectors) {
      // Without pending selectors (an at-rule block) the declarations would
      // only be discarded, so they are not read at all.
      have_declarations = !scanner.chunk().empty();
      if (have_declarations) {
        FillDeclarationList(scanner.chunk(), declarations, declaration_scratch);
      }
    }
    if (scanner.state() == ScanState::BlockDone) {
      if (have_selectors && have_declarations) {
        // The rule gets lists of exactly the size needed; the pending ones
        // keep their capacity for the next rule.
        sheet.AddRule(factory.CreateRule(TakeElements(selectors),
                                         TakeElements(declarations)));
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
  return 0;
}

std::unique_ptr<SelectorList> ParseSelectorList(std::string_view chunk) {
  if (chunk.empty()) return nullptr;
  auto list = StyleFactory::Instance().CreateSelectorList();
  std::string scratch;
  FillSelectorList(chunk, *list, scratch);
  return list;
}

void NormalizeSelectorText(std::string& text) {
  if (text.size() <= 1) return;
  text = NormalizedCopy(text);
}

std::unique_ptr<Selector> CreateSelectorFromText(const std::string& text) {
  return SelectorFromOwnedText(text);
}

}  // namespace kzcss
