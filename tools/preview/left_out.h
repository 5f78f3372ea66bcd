// What the filter left out of a sheet, as the preview page shows it: each
// piece `kzcss import --explain` reports (explain.h) goes under the card of
// every style it concerns, and the pieces that concern no card are counted
// once in the page's header.
//
// Which style a piece concerns depends on who reported it. The import's own
// pieces ("not-used", "display-ended") carry the style's name itself. The
// reader's pieces carry the rule's selector group as the reader kept it,
// control bytes and comments already gone, and concern every style an item
// of that group names; the reader's own selector parser cuts the group into
// names, so that a name matches the one the filter stored. An empty selector is a piece between
// rules.
//
// Pieces and the names cut from them are UTF-8 (explain.h); record names
// are UTF-16 and are compared in their UTF-8 form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "explain.h"
#include "host/style_list.h"

namespace kztool {

// The style names the items of `group` give, in order. Items are cut at
// commas outside () and []; an item loses its control bytes and its white space at both ends, and
// inside it each run of white space becomes one space, or nothing next to ">" or "+". An item of
// white space only is what the reader makes of it: with no space it names
// nothing, with one the style " ", with more the style with an empty name.
std::vector<std::string> StyleNamesOfGroup(std::string_view group);

// Whether `piece` concerns the style `name` (UTF-8).
bool PieceConcernsStyle(const LeftOutPiece& piece, std::string_view name);

struct LeftOutOnCards {
  // One list per record, in the records' order; each in the order of the
  // pieces.
  std::vector<std::vector<const LeftOutPiece*>> cards;
  // Between rules, or naming no style that has a record.
  std::vector<const LeftOutPiece*> on_no_card;
};

// Points into `pieces`, which must outlive the result.
LeftOutOnCards PlaceLeftOut(const std::vector<LeftOutPiece>& pieces,
                            const std::vector<StyleRecord>& records);

// A collapsed list under a card, "N left out" and one line per piece:
// "LINE:COL  " and DescribePiece's text. Nothing for no pieces.
void AppendCardLeftOut(const std::vector<const LeftOutPiece*>& pieces, std::string& out);

// One line for the page's header that counts the pieces on no card by
// reason. Nothing for no pieces.
void AppendLeftOutNote(const std::vector<const LeftOutPiece*>& pieces, std::string& out);

}  // namespace kztool
