/*
 * Byte-wise text helpers that trim, fold case, compare and parse numbers without consulting the
 * locale. The two that take a string edit it in place, while WithoutQuotes returns a view into its
 * argument's characters, which must outlive the result.
 */
#include "model/text.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

namespace kzcss {

void ToLower(std::string& text) {
  for (char& c : text) c = ToLowerChar(c);
}

void TrimRight(std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsSpace(static_cast<unsigned char>(text[end - 1]))) --end;
  text.resize(end);
}

namespace {
bool IsQuote(char c) { return c == '"' || c == '\''; }
}  // namespace

std::string_view WithoutQuotes(std::string_view text) {
  if (text.empty() || !IsQuote(text.front()) || !IsQuote(text.back())) return text;
  // A lone quote is both the opening and the closing one.
  if (text.size() == 1) return text.substr(0, 0);
  return text.substr(1, text.size() - 2);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToLowerChar(a[i]) != ToLowerChar(b[i])) return false;
  }
  return true;
}

double ReadFixedDecimal(std::string_view number) {
  double result = 0.0;
  auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), result,
                                      std::chars_format::fixed);
  (void)ptr;
  // On this error from_chars leaves result untouched, so the value has to be worked out from the
  // text.
  if (error == std::errc::result_out_of_range) {
    // Overflow when the integer part has a non-zero digit, underflow otherwise.
    const bool negative = !number.empty() && number[0] == '-';
    bool large = false;
    // Scanning stops at the point: 400 nines give infinity, while "0." followed by 400 zeros and a
    // 1 leaves large false and gives 0.
    for (char c : number) {
      if (c == '.') break;
      if (c >= '1' && c <= '9') large = true;
    }
    const double magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
  }
  if (error != std::errc()) return 0.0;
  return result;
}

}  // namespace kzcss
