// The "list-style" shorthand: marker type and position words, matched
// exactly, stored through AddDeclaration; other words are told to the
// target's reporter, when there is one.
#pragma once

#include <string_view>

#include "reader/declaration_parser.h"

namespace kzcss {

void ParseListStyle(DeclarationTarget& out, std::string_view value);

}  // namespace kzcss
