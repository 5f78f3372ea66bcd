// Text helpers shared by every subsystem. Text inside the filter is 8-bit, in
// the ANSI code page; the character classes are fixed and ignore the locale:
// bytes 128..255 belong to none of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kzcss {

// Space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }
// Bytes 0..31 and 127.
constexpr bool IsControl(unsigned char c) { return c < 32 || c == 127; }
// The control bytes and the space: what selector items drop or close up.
constexpr bool IsBlankOrControl(unsigned char c) { return IsControl(c) || c == ' '; }
constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsAlnum(unsigned char c) { return IsAlpha(c) || IsDigit(c); }
constexpr bool IsHexDigit(unsigned char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr char ToLowerChar(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lower-cases the ASCII letters in place.
void ToLower(std::string& text);
// Removes trailing white space in place.
void TrimRight(std::string& text);
// `text` without its first and last character when each is a single or
// double quote (not necessarily the same kind); a lone quote gives empty.
std::string_view WithoutQuotes(std::string_view text);

// True when a and b are equal ignoring ASCII case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// `number`, an optional "-", digits and at most one point, read as the
// nearest double. A text with too many digits for a double gives infinity
// when its integer part has a non-zero digit and 0 otherwise; a text
// without a digit gives 0.
double ReadFixedDecimal(std::string_view number);

}  // namespace kzcss
