// The lexical value tests of the reader and the table that says which values
// each individual property accepts. Nothing is converted: an accepted value
// is stored as text and interpreted by import conversion.
//
// Promises: pure functions (IsColor apart, which normalises the caller's
// text as stated); no allocation except the word list of SplitWords; bytes
// 128..255 are neither letters, digits nor white space.
// The caller must ensure: the colour-name table is built (it is built when
// the library loads); views returned by SplitWords are used only while the
// text they were split from lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/vocabulary_ids.h"

namespace kzcss {

// A number ("-" optional, then any run of digits and points, none required)
// followed by "%" or one of the lower-case units cm, em, mm, in, pt, px, pc.
// Characters after the unit are not looked at. A bare number is no length.
bool IsLength(std::string_view text);

// Every character is a digit; true for the empty text.
bool IsInteger(std::string_view text);

// Trims trailing white space from `text`; then true for anything starting
// with "rgb", for "#" with 3 or 6 hexadecimal digits, or for a colour name.
// Only on the way to the name lookup is `text` lower-cased in place.
bool IsColor(std::string& text);

// The words of `text` after one pair of enclosing quotes is removed. Only the
// space separates words; white space after a separator is skipped. The views
// point into `text`.
std::vector<std::string_view> SplitWords(std::string_view text);

// True when `value` (compared in lower case) is acceptable for property `id`.
// Always false for 0, for the shorthands 89..102 and for the properties the
// reader does not keep.
bool ValidateValue(PropertyId id, std::string_view value);

}  // namespace kzcss
