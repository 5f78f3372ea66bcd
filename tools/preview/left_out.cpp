#include "preview/left_out.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "host/text_codec.h"
#include "model/object_arena.h"
#include "model/style_factory.h"
#include "preview/escape.h"
#include "reader/rule_parser.h"

namespace kztool {
namespace {

// The import's pieces name their style; the reader's name a rule's group.
bool NamesOneStyle(const LeftOutPiece& piece) {
  return piece.reason == "not-used" || piece.reason == "display-ended";
}

std::string Place(const LeftOutPiece& piece) {
  if (piece.line == 0) return "no place";
  return std::to_string(piece.line) + ":" + std::to_string(piece.column);
}

}  // namespace

std::vector<std::string> StyleNamesOfGroup(std::string_view group) {
  // Cut by the reader itself, so that the names are the ones it stored.
  kzcss::ObjectArena arena;
  const kzcss::StyleFactory factory(arena);
  std::vector<std::string> names;
  kzcss::SelectorList selectors;
  if (auto list = kzcss::ParseSelectorList(group, factory)) selectors = std::move(*list);
  for (const auto& selector : selectors) names.emplace_back(selector->GetText());
  // Arena objects go before their arena.
  kzcss::DeleteElements(selectors);
  return names;
}

namespace {

// The styles a piece concerns: none between rules, the style itself for
// the import's pieces, the names of the rule's group for the reader's.
std::vector<std::string> StylesOfPiece(const LeftOutPiece& piece) {
  if (piece.selector.empty()) return {};
  if (NamesOneStyle(piece)) return {piece.selector};
  return StyleNamesOfGroup(piece.selector);
}

}  // namespace

bool PieceConcernsStyle(const LeftOutPiece& piece, std::string_view name) {
  const std::vector<std::string> names = StylesOfPiece(piece);
  return std::find(names.begin(), names.end(), name) != names.end();
}

LeftOutOnCards PlaceLeftOut(const std::vector<LeftOutPiece>& pieces,
                            const std::vector<StyleRecord>& records) {
  LeftOutOnCards placed;
  placed.cards.resize(records.size());
  // Names are compared as UTF-8, the pieces' form.
  std::unordered_map<std::string, std::vector<size_t>> cards_named;
  for (size_t i = 0; i < records.size(); ++i)
    cards_named[Utf16ToUtf8(records[i].name)].push_back(i);

  // A rule's pieces follow one another, so its group is cut once.
  const LeftOutPiece* cut_for = nullptr;
  std::vector<std::string> names;
  for (const LeftOutPiece& piece : pieces) {
    if (cut_for == nullptr || cut_for->selector != piece.selector ||
        NamesOneStyle(*cut_for) != NamesOneStyle(piece)) {
      names = StylesOfPiece(piece);
      cut_for = &piece;
    }
    bool shown = false;
    for (const std::string& name : names) {
      auto found = cards_named.find(name);
      if (found == cards_named.end()) continue;
      for (size_t card : found->second) {
        // A group may name a style twice ("h1, h1"); it gets the piece once.
        std::vector<const LeftOutPiece*>& list = placed.cards[card];
        if (list.empty() || list.back() != &piece) list.push_back(&piece);
        shown = true;
      }
    }
    if (!shown) placed.on_no_card.push_back(&piece);
  }
  return placed;
}

void AppendCardLeftOut(const std::vector<const LeftOutPiece*>& pieces, std::string& out) {
  if (pieces.empty()) return;
  out += "<details class=\"lo\"><summary>" + std::to_string(pieces.size()) +
         " left out</summary><ul class=\"lo\">";
  for (const LeftOutPiece* piece : pieces) {
    out += "<li><span class=\"at\">" + Place(*piece) + "</span>  ";
    AppendHtmlEscaped(DescribePiece(*piece), out);
    out += "</li>";
  }
  out += "</ul></details>";
}

void AppendLeftOutNote(const std::vector<const LeftOutPiece*>& pieces, std::string& out) {
  if (pieces.empty()) return;
  out += "<p class=\"note\">Left out on no card (between rules, or of no style): ";
  const auto counts = CountByReason(pieces);
  for (size_t i = 0; i < counts.size(); ++i) {
    if (i != 0) out += ", ";
    out += std::to_string(counts[i].second) + " ";
    AppendHtmlEscaped(counts[i].first, out);
  }
  out += ". <code>kzcss import --explain</code> lists every piece with its place.</p>";
}

}  // namespace kztool
