// The margin, padding and border shorthands. Each splits its value, decides
// which individual property every word feeds and stores those through
// AddDeclaration, which validates each value again. Nothing of the
// shorthand itself is stored; the words that feed nothing are told to the
// target's reporter, when there is one.
#pragma once

#include <string_view>

#include "model/vocabulary_ids.h"
#include "reader/declaration_parser.h"

namespace kzcss {

// "margin", "padding", "border-width", "border-style", "border-color": one to
// four words spread over the four sides. `shorthand` is the property id of
// one of the five; any other id stores nothing.
void ParseBoxShorthand(DeclarationTarget& out, PropertyId shorthand, std::string_view value);

// "border-top" and friends: `side` is "top", "right", "bottom" or "left";
// any other side stores nothing.
void ParseBorderSide(DeclarationTarget& out, std::string_view side, std::string_view value);

// "border": widths, styles and colours, each group spread over the sides.
void ParseBorder(DeclarationTarget& out, std::string_view value);

}  // namespace kzcss
