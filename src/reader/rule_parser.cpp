#include "reader/rule_parser.h"

#include "model/style_factory.h"
#include "model/text.h"
#include "reader/declaration_parser.h"

namespace kzcss {
namespace {

void Discard(std::unique_ptr<SelectorList>& list) {
  if (list != nullptr) DeleteElements(*list);
  list.reset();
}

void Discard(std::unique_ptr<DeclarationList>& list) {
  if (list != nullptr) DeleteElements(*list);
  list.reset();
}

inline bool IsSpaceChar(char c) { return IsSpace(static_cast<unsigned char>(c)); }

void EmitSelector(SelectorList& list, std::string& piece) {
  NormalizeSelectorText(piece);
  list.push_back(CreateSelectorFromText(piece));
}

}  // namespace

int ParseRules(CssScanner& scanner, Stylesheet& sheet) {
  const StyleFactory& factory = StyleFactory::Instance();
  std::unique_ptr<SelectorList> selectors;
  std::unique_ptr<DeclarationList> declarations;
  scanner.set_state(ScanState::ExpectSelector);
  do {
    scanner.NextChunk();
    if (scanner.state() == ScanState::InBlock) {
      Discard(selectors);
      selectors = ParseSelectorList(scanner.chunk());
    } else if (scanner.state() == ScanState::BlockDone && selectors != nullptr) {
      // Without pending selectors (an at-rule block) the declarations would
      // only be discarded, so they are not read at all.
      declarations = ParseDeclarationBlock(scanner.chunk());
    }
    if (scanner.state() == ScanState::BlockDone) {
      if (selectors != nullptr && declarations != nullptr) {
        sheet.AddRule(factory.CreateRule(selectors, declarations));
      }
      Discard(selectors);
      Discard(declarations);
      scanner.set_state(ScanState::ExpectSelector);
    }
  } while (!scanner.AtEnd());
  Discard(selectors);
  Discard(declarations);
  return 0;
}

std::unique_ptr<SelectorList> ParseSelectorList(std::string_view chunk) {
  if (chunk.empty()) return nullptr;
  auto list = StyleFactory::Instance().CreateSelectorList();
  std::string piece;
  for (char c : chunk) {
    if (c == ',') {
      // Emptiness is judged before normalising, so spaces make an item.
      if (!piece.empty()) EmitSelector(*list, piece);
      piece.clear();
    } else if (!IsControl(static_cast<unsigned char>(c))) {
      piece.push_back(c);
    }
  }
  if (!piece.empty()) EmitSelector(*list, piece);
  return list;
}

void NormalizeSelectorText(std::string& text) {
  if (text.size() <= 1) return;
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsSpaceChar(text[begin])) ++begin;
  while (end > begin && IsSpaceChar(text[end - 1])) --end;

  // One pass, so that long runs of combinators or spaces stay linear. After
  // trimming, white space is never the last byte, so the byte after a
  // combinator is always removed when it is white space.
  std::string out;
  out.reserve(end - begin);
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
      out.push_back(c);
      continue;
    }
    in_space_run = false;
    if (c == '>' || c == '+') {
      if (!out.empty() && IsSpaceChar(out.back())) out.pop_back();
      after_combinator = true;
    } else {
      after_combinator = false;
    }
    out.push_back(c);
  }
  text.swap(out);
}

std::unique_ptr<Selector> CreateSelectorFromText(const std::string& text) {
  const StyleFactory& factory = StyleFactory::Instance();
  if (text == "*") return factory.CreateWildcardSelector();
  // "." is looked for before "#", so "p#a.b" is a class selector.
  if (const size_t dot = text.find('.'); dot != std::string::npos) {
    return factory.CreateDotSelector(text.substr(0, dot), text.substr(dot + 1));
  }
  if (const size_t hash = text.find('#'); hash != std::string::npos) {
    return factory.CreateHashSelector(text.substr(0, hash), text.substr(hash + 1));
  }
  return factory.CreateSimpleSelector(text);
}

}  // namespace kzcss
