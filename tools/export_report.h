// What the tool tells a person about an export beyond its status code:
// which style holds a name that export refuses, and why an export that
// succeeded wrote no rule. The library returns only its status, so both are
// worked out from the records the tool handed to export, taking the styles
// export takes: named paragraph and character styles, less the first one
// named [Normal] (in any letter case).
#pragma once

#include <string>
#include <vector>

#include "host/style_list.h"

namespace kztool {

// The characters that export refuses in a style name.
constexpr char kForbiddenNameCharacters[] = KZ_EXPORT_REFUSED_NAME_CHARACTERS;

// `style 3 "a{b" holds '{'` for the first style whose name export refuses,
// counting the first record as style 1; empty when no name is refused.
std::string BadStyleNameReport(const std::vector<StyleRecord>& records);

// Why export wrote no rule for `records`, by what their styles are:
// "from the 2 imported styles: 1 neither a paragraph nor a character
// style, 1 without a declaration to write".
std::string NoRuleReport(const std::vector<StyleRecord>& records);

}  // namespace kztool
