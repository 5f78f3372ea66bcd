// What a style's own element says about its kind. A record name is a
// selector text; the element its last compound names decides, as a browser's
// default style sheet does, whether the style is an inline run of text or a
// table cell before any property is looked at.
//
// Promises: pure; no allocation; any byte sequence is accepted.
#pragma once

#include <string_view>

#include "platform/lead_bytes.h"

namespace kzcss {

enum class ElementKind {
  kOther,      // no element, or one that is neither of the below
  kInline,     // a, abbr, b, code, em, span, strong, ... : a character style
  kTableCell,  // td, th: the only names that border or padding make cells
};

// The subject of a selector text: what follows its last white space, ">",
// "+" or "~" outside parentheses and square brackets, or all of it. With
// `lead` (the code page's lead bytes; null for none) a two-byte character
// is none of these.
std::string_view SelectorSubject(std::string_view selector, const LeadBytes* lead = nullptr);

// The kind of the element that the subject of `selector` names: the
// subject up to its first ".", "#", ":" or "[", compared in ASCII lower
// case. ".x", "#x", ":root" and "[x]" name no element.
ElementKind SubjectElementKind(std::string_view selector, const LeadBytes* lead = nullptr);

}  // namespace kzcss
