// The "font-family" and "font" handlers. Each stores what it reads through
// AddDeclaration, which validates each value again; the words that feed no
// property are told to the target's reporter, when there is one.
#pragma once

#include <string_view>

#include "reader/declaration_parser.h"

namespace kzcss {

// "font-family": stores the first family of the list, quotes removed.
void ParseFontFamily(DeclarationTarget& out, std::string_view value);

// "font": style, variant, weight, size "/" line height and the family.
void ParseFont(DeclarationTarget& out, std::string_view value);

}  // namespace kzcss
