#include "reader/rule_parser.h"

#include <utility>

#include "model/characters.h"
#include "model/style_factory.h"
#include "model/text.h"
#include "reader/declaration_parser.h"

namespace kzcss {
namespace {

inline bool IsSpaceChar(char c) { return IsSpace(static_cast<unsigned char>(c)); }

inline bool IsCombinator(char c) { return c == '>' || c == '+'; }

// The normalised form of `text` (see NormalizeSelectorText): `text` itself
// when nothing changes, else built in `out`. Each run of white space keeps
// its first byte, unless a combinator stands on either side of it.
template <typename Chars>
std::string_view Normalized(std::string_view text, std::string& out, const Chars& chars) {
  if (text.size() <= 1) return text;
  size_t begin = 0;
  while (begin < text.size() && IsSpaceChar(text[begin])) ++begin;
  text = WithoutTrailingSpace(text.substr(begin), chars);
  // The first white space that is a character of its own.
  const auto space_from = [&](size_t at) {
    while (at < text.size() && !IsSpaceChar(text[at])) at = CharEnd(text, at, chars);
    return at;
  };
  size_t space = space_from(0);
  if (space == text.size()) return text;  // most selectors are one word

  out.assign(text, 0, space);
  while (space < text.size()) {
    // After trimming, a run of white space has a character on each side.
    size_t after = space + 1;
    while (IsSpaceChar(text[after])) ++after;
    const bool combinator_before =
        IsCombinator(text[space - 1]) && !IsSecondByte(text.data(), text.data() + space - 1, chars);
    if (!combinator_before && !IsCombinator(text[after])) out.push_back(text[space]);
    const size_t next = space_from(after);
    out.append(text, after, next - after);
    space = next;
  }
  return out;
}

// "*" gives the wildcard; the first "." splits into element and class,
// else the first "#" into element and id ("p#a.b" is a class selector).
template <typename Chars>
std::unique_ptr<Selector> SelectorFromText(std::string_view text, const StyleFactory& factory,
                                           const Chars& chars) {
  if (text == "*") return factory.CreateWildcardSelector();
  if (const size_t dot = FindChar(text, '.', 0, chars); dot != std::string_view::npos) {
    return factory.CreateDotSelectorAt(text, dot);
  }
  if (const size_t hash = FindChar(text, '#', 0, chars); hash != std::string_view::npos) {
    return factory.CreateHashSelectorAt(text, hash);
  }
  return factory.CreateSimpleSelector(text);
}

inline bool IsBlankOrControlChar(char c) { return IsBlankOrControl(static_cast<unsigned char>(c)); }

// One item between commas, control bytes left out of it. An item that is
// then empty gives nothing; an item of one byte stays as it is, even a
// space; any other is normalised, which may leave it empty. An item that
// names no style is told to `reporter`. A pair is kept whole.
template <typename Chars>
void AddSelectorItem(const StyleFactory& factory, SelectorList& list, std::string_view item,
                     std::string& scratch, LeftOutReporter* reporter, const Chars& chars) {
  size_t first = 0;
  size_t last = item.size();
  while (first < last && IsBlankOrControlChar(item[first])) ++first;
  while (last > first && LastCharIs(item.substr(0, last), chars, IsBlankOrControl)) --last;
  if (first == last) {
    // Only spaces and control bytes: one space stays, more trim to nothing.
    size_t spaces = 0;
    for (char c : item) spaces += c == ' ';
    if (spaces != 0) list.push_back(SelectorFromText(spaces == 1 ? " " : "", factory, chars));
    if (spaces != 1 && reporter != nullptr) reporter->EmptySelector(item.data(), item);
    return;
  }
  std::string_view word = item.substr(first, last - first);
  bool spaced = false;
  bool controls = false;
  // The second byte of a pair may count here too; the careful path below
  // then gives the same result.
  for (char c : word) {
    spaced = spaced || c == ' ';
    controls = controls || IsControl(static_cast<unsigned char>(c));
  }
  // Most items are one word with only white space and line breaks around
  // it: the word is the whole result.
  if (!spaced && !controls) {
    list.push_back(SelectorFromText(word, factory, chars));
    return;
  }
  std::string kept;
  if (controls) {
    for (size_t at = 0; at < word.size();) {
      const size_t next = CharEnd(word, at, chars);
      if (next - at != 1 || !IsControl(static_cast<unsigned char>(word[at]))) {
        kept.append(word, at, next - at);
      }
      at = next;
    }
    word = kept;
  }
  list.push_back(SelectorFromText(Normalized(word, scratch, chars), factory, chars));
}

// Calls `each` with the items of `chunk` between its top-level commas: a
// comma inside parentheses or square brackets (":is(h1, h2)",
// "[title='a,b']") belongs to its item.
template <typename Chars, typename Each>
void ForEachSelectorItem(std::string_view chunk, const Chars& chars, Each&& each) {
  size_t start = 0;
  ForEachTopLevelByte(chunk, chars, [&](size_t at) {
    if (chunk[at] != ',') return;
    each(chunk.substr(start, at - start));
    start = at + 1;
  });
  each(chunk.substr(start));
}

// Adds the items of `chunk` to `list`. Control bytes in the chunk count as
// absent.
template <typename Chars>
void FillSelectorListOf(std::string_view chunk, const StyleFactory& factory, SelectorList& list,
                        std::string& scratch, LeftOutReporter* reporter, const Chars& chars) {
  ForEachSelectorItem(chunk, chars, [&](std::string_view item) {
    AddSelectorItem(factory, list, item, scratch, reporter, chars);
  });
}

// True when `item` is ":root", "html", "body" or "*" in any letter case.
// None of the four holds white space or a control byte, so what normalising
// would change cannot match anyway, and none is longer than five bytes.
// None holds a lead byte either, so an item with a pair never matches,
// whatever is dropped around it.
bool IsRootItem(std::string_view item) {
  size_t at = 0;
  size_t end = item.size();
  while (at < end && IsBlankOrControlChar(item[at])) ++at;
  while (end > at && IsBlankOrControlChar(item[end - 1])) --end;
  char kept[5];
  size_t length = 0;
  for (; at < end; ++at) {
    if (IsControl(static_cast<unsigned char>(item[at]))) continue;
    if (length == sizeof kept) return false;
    kept[length++] = item[at];
  }
  const std::string_view text(kept, length);
  for (std::string_view name : {":root", "html", "body", "*"}) {
    if (EqualsIgnoreCase(text, name)) return true;
  }
  return false;
}

// True when an item of `chunk` is a root name: a rule whose custom
// properties the whole sheet sees. Most selector lists are one item.
template <typename Chars>
bool NamesTheRoot(std::string_view chunk, const Chars& chars) {
  if (chunk.find(',') == std::string_view::npos) return IsRootItem(chunk);
  bool root = false;
  ForEachSelectorItem(chunk, chars,
                      [&root](std::string_view item) { root = root || IsRootItem(item); });
  return root;
}

// The root rules' custom properties, gathered while the rules are read.
// A block that looked a name up in them before they were complete is kept,
// and read again at the end when that name has had another value since:
// the sheet is then as if all of them had been known from the start.
class RootGathering {
 public:
  // `lead`: the lead bytes of the text's code page (null: none).
  explicit RootGathering(const LeadBytes* lead) : lead_(lead) {}

  const CustomProperties& table() const { return table_; }
  CustomProperties TakeTable() { return std::move(table_); }
  RootReads* reads() { return &reads_; }
  size_t reads_so_far() const { return reads_.size(); }

  void AddRootRule(std::string_view block, ControlBytes controls) {
    AddCustomProperties(block, scratch_, table_, controls, lead_);
  }

  // After the block of the rule numbered `rule` was read: keeps the block
  // when it read the table since `first_read`. `stable` says that the block
  // is a view of the input, which outlives the parse.
  void ReadBlock(size_t rule, size_t first_read, std::string_view block, bool stable,
                 ControlBytes controls) {
    if (reads_.size() == first_read) return;
    readings_.push_back({rule, first_read, reads_.size(), block,
                         stable ? std::string() : std::string(block), !stable, controls});
  }

  void ReadStaleBlocksAgain(Stylesheet& sheet, const StyleFactory& factory) {
    DeclarationList declarations;
    DeclarationTarget target{factory, declarations, nullptr, &table_};
    target.lead = lead_;
    for (const Reading& reading : readings_) {
      bool stale = false;
      for (size_t read = reading.first_read; read < reading.end_read && !stale; ++read) {
        stale = table_.SerialOf(reads_[read].name) != reads_[read].serial;
      }
      if (!stale) continue;
      const Rule& old = *sheet.rules()[reading.rule];
      SelectorList selectors;
      for (const auto& selector : old.selectors()) {
        selectors.push_back(
            CreateSelectorFromText(std::string(selector->GetText()), factory, lead_));
      }
      FillDeclarationList(reading.copied ? reading.copy : reading.block, target, scratch_,
                          reading.controls);
      sheet.ReplaceRule(reading.rule,
                        factory.CreateRule(std::move(selectors), std::move(declarations)));
      DeleteElements(declarations);
    }
  }

 private:
  struct Reading {
    size_t rule;
    size_t first_read;
    size_t end_read;
    std::string_view block;
    std::string copy;  // the block, when it is no view of the input
    bool copied;
    ControlBytes controls;
  };

  CustomProperties table_;
  RootReads reads_;
  std::vector<Reading> readings_;
  DeclarationScratch scratch_;
  const LeadBytes* lead_;
};

// The rule loop, over the characters of the scanner's lead bytes. `root`
// holds the custom properties of the root rules when they are known
// before; otherwise `gathering` (when not null) gathers them.
template <typename Chars>
void ReadRules(CssScanner& scanner, Stylesheet& sheet, LeftOutReporter* reporter,
               const CustomProperties* root, RootGathering* gathering, const Chars& chars) {
  const StyleFactory factory(sheet.arena());
  // The pending rule's parts, reused from rule to rule.
  SelectorList selectors;
  DeclarationList declarations;
  bool have_selectors = false;
  bool have_declarations = false;
  bool root_rule = false;
  std::string selector_scratch;
  DeclarationScratch declaration_scratch;
  DeclarationTarget target{factory, declarations, reporter, root};
  target.lead = scanner.lead_bytes();
  if (gathering != nullptr) {
    target.root = &gathering->table();
    target.root_reads = gathering->reads();
  }
  scanner.set_reporter(reporter);
  scanner.set_state(ScanState::ExpectSelector);
  do {
    scanner.NextChunkOf(chars);
    if (scanner.state() == ScanState::InBlock) {
      DeleteElements(selectors);
      have_selectors = !scanner.chunk_empty();
      // The items drop control bytes themselves, so a stretch of the input
      // serves as well as the chunk.
      std::string_view stretch;
      if (have_selectors) {
        const std::string_view chunk = scanner.ChunkAsStretch(stretch) ? stretch : scanner.chunk();
        if (reporter != nullptr) reporter->BeginRule(scanner.chunk());
        FillSelectorListOf(chunk, factory, selectors, selector_scratch, reporter, chars);
        root_rule = gathering != nullptr && NamesTheRoot(chunk, chars);
      } else if (reporter != nullptr) {
        // The block is read no further: it belongs to no selector.
        reporter->EmptySelector(scanner.cursor() - 1, {});
      }
    } else if (scanner.state() == ScanState::BlockDone && have_selectors) {
      // Without pending selectors (an at-rule block) the declarations would
      // only be discarded, so they are not read at all.
      have_declarations = !scanner.chunk_empty();
      std::string_view stretch;
      if (have_declarations) {
        // Line breaks inside a block are control bytes; reading around them
        // spares copying most blocks.
        const bool stable = scanner.ChunkAsStretch(stretch);
        const std::string_view block = stable ? stretch : scanner.chunk();
        const ControlBytes controls = stable ? ControlBytes::kDrop : ControlBytes::kKeep;
        if (root_rule) gathering->AddRootRule(block, controls);
        const size_t first_read = gathering != nullptr ? gathering->reads_so_far() : 0;
        FillDeclarationList(block, target, declaration_scratch, controls);
        if (gathering != nullptr) {
          gathering->ReadBlock(sheet.rules().size(), first_read, block, stable, controls);
        }
      }
    }
    if (scanner.state() == ScanState::BlockDone) {
      if (have_selectors && have_declarations) {
        // The rule copies the elements into a block of exactly their
        // number; the pending lists keep their capacity for the next rule.
        sheet.AddRule(factory.CreateRule(std::move(selectors), std::move(declarations)));
      }
      DeleteElements(selectors);
      DeleteElements(declarations);
      have_selectors = false;
      have_declarations = false;
      root_rule = false;
      if (reporter != nullptr) reporter->EndRule();
      scanner.set_state(ScanState::ExpectSelector);
    }
  } while (!scanner.AtEnd());
  scanner.set_reporter(nullptr);
  DeleteElements(selectors);
  DeleteElements(declarations);
  if (gathering != nullptr) gathering->ReadStaleBlocksAgain(sheet, factory);
}

KZCSS_OUT_OF_LINE void ReadRulesOverPairs(CssScanner& scanner, Stylesheet& sheet,
                                          LeftOutReporter* reporter, const CustomProperties* root,
                                          RootGathering* gathering) {
  ReadRules(scanner, sheet, reporter, root, gathering, DoubleByte(*scanner.lead_bytes()));
}

// The kind of characters is chosen once per parse.
void Read(CssScanner& scanner, Stylesheet& sheet, LeftOutReporter* reporter,
          const CustomProperties* root, RootGathering* gathering) {
  if (scanner.lead_bytes() == nullptr) {
    ReadRules(scanner, sheet, reporter, root, gathering, SingleByte{});
  } else {
    ReadRulesOverPairs(scanner, sheet, reporter, root, gathering);
  }
}

}  // namespace

void ParseRules(CssScanner& scanner, Stylesheet& sheet, LeftOutReporter* reporter,
                const CustomProperties* root) {
  Read(scanner, sheet, reporter, root, nullptr);
}

void ParseRulesGatheringRoot(CssScanner& scanner, Stylesheet& sheet) {
  RootGathering gathering(scanner.lead_bytes());
  Read(scanner, sheet, nullptr, nullptr, &gathering);
}

void CollectRootCustomProperties(CssScanner& scanner, CustomProperties& out) {
  // The rules are read as ParseRulesGatheringRoot reads them, into a sheet
  // of their own that is then dropped.
  Stylesheet unused;
  RootGathering gathering(scanner.lead_bytes());
  Read(scanner, unused, nullptr, nullptr, &gathering);
  out = gathering.TakeTable();
}

std::unique_ptr<SelectorList> ParseSelectorList(std::string_view chunk, const StyleFactory& factory,
                                                const LeadBytes* lead) {
  if (chunk.empty()) return nullptr;
  auto list = factory.CreateSelectorList();
  std::string scratch;
  OverCharacters(
      lead,
      [](std::string_view text, const StyleFactory* made_by, SelectorList* into, std::string* work,
         const auto& chars) { FillSelectorListOf(text, *made_by, *into, *work, nullptr, chars); },
      chunk, &factory, list.get(), &scratch);
  return list;
}

void NormalizeSelectorText(std::string& text, const LeadBytes* lead) {
  if (text.size() <= 1) return;
  std::string out;
  const std::string_view normalized = OverCharacters(
      lead,
      [](std::string_view from, std::string* built, const auto& chars) {
        return Normalized(from, *built, chars);
      },
      std::string_view(text), &out);
  if (normalized.size() != text.size()) text = std::string(normalized);
}

std::unique_ptr<Selector> CreateSelectorFromText(const std::string& text,
                                                 const StyleFactory& factory,
                                                 const LeadBytes* lead) {
  return OverCharacters(
      lead,
      [](std::string_view from, const StyleFactory* made_by, const auto& chars) {
        return SelectorFromText(from, *made_by, chars);
      },
      std::string_view(text), &factory);
}

}  // namespace kzcss
