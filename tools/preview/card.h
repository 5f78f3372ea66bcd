// One style record drawn as a card of the preview page: the name, the kind,
// a sample drawn with the record's attributes as the page's own CSS, labels
// for what a sample cannot show (pagination, positioning) and the record's
// readable values in a collapsed <details>.
//
// Everything is read from the record as the host holds it: a field counts
// only when its valid bit is set, twips are shown as points (1/20 pt), frame
// and cell border widths as whole pixels of a 96 dpi screen, colours
// (0x00BBGGRR) as #RRGGBB, and the no-colour markers draw nothing.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "explain.h"
#include "host/style_list.h"

namespace kztool {

enum class CardKind { Paragraph, Character, TableCell, Ended, Unknown };

// Paragraph (style type 1), table cell (type 1 with a table cell part),
// character (type 2), ended (type 0: conversion ended at its display, or
// before it when no declaration was accepted).
CardKind KindOfRecord(const StyleRecord& record);
// "paragraph", "character", "table cell", "conversion ended", "unknown".
const char* CardKindName(CardKind kind);

using CssDeclarations = std::vector<std::pair<std::string, std::string>>;

// The sample's CSS: the character attributes, and for every style but a
// character style the paragraph attributes, the frame, the list and the
// layout extensions that have a CSS form.
CssDeclarations SampleDeclarations(const StyleRecord& record);
// The cell of a table style, from its table cell part; empty without one.
CssDeclarations CellDeclarations(const StyleRecord& record);

struct CardLabel {
  bool pagination;  // a pagination label; otherwise a layout label
  std::string text;
};
// Pagination bits and page-break extensions (not for a character style),
// then the list and the layout extensions (position, offsets, lengths, float,
// white space), which the sample draws only in part.
std::vector<CardLabel> CardLabels(const StyleRecord& record);

// A frame or cell border width in twips on a 96 dpi screen: the nearest
// whole pixel, halves rounded up.
unsigned TwipsToScreenPixels(unsigned twips);

// Appends the card of `record`, which stands at `position` (from 1). The
// second form lists last the pieces of the sheet left out that concern the
// card's style (left_out.h); without any it adds nothing.
void AppendCard(const StyleRecord& record, size_t position, std::string& out);
void AppendCard(const StyleRecord& record, size_t position,
                const std::vector<const LeftOutPiece*>& left_out, std::string& out);

}  // namespace kztool
