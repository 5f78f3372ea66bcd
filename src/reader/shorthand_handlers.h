// The shorthand handlers for fonts, boxes, borders and list styles. Each one
// splits its value, decides which individual property every word feeds and
// stores those through AddDeclaration, which validates each value again.
// Nothing of the shorthand itself is stored; nothing is reported.
#pragma once

#include <string_view>

#include "model/style_factory.h"
#include "model/stylesheet.h"
#include "model/vocabulary_ids.h"

namespace kzcss {

// "font-family": stores the first family of the list, quotes removed.
void ParseFontFamily(DeclarationTarget& out, std::string_view value);

// "font": style, variant, weight, size "/" line height and the family.
void ParseFont(DeclarationTarget& out, std::string_view value);

// "margin", "padding", "border-width", "border-style", "border-color": one to
// four words spread over the four sides. `shorthand` is the property id of
// one of the five; any other id stores nothing.
void ParseBoxShorthand(DeclarationTarget& out, PropertyId shorthand,
                       std::string_view value);

// "border-top" and friends: `side` is "top", "right", "bottom" or "left";
// any other side stores nothing.
void ParseBorderSide(DeclarationTarget& out, std::string_view side,
                     std::string_view value);

// "border": widths, styles and colours, each group spread over the sides.
void ParseBorder(DeclarationTarget& out, std::string_view value);

// "list-style": marker type and position words, matched exactly.
void ParseListStyle(DeclarationTarget& out, std::string_view value);

}  // namespace kzcss
