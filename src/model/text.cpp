/*
 * Edits strings in place and compares them, using the fixed character classes of the header;
 * StripQuotes leaves the decision what to cut to WithoutQuotes.
 */
#include "model/text.h"

#include <cstddef>

namespace kzcss {

void ToLower(std::string& text) {
  for (char& c : text) c = ToLowerChar(c);
}

void TrimLeft(std::string& text) {
  size_t first = 0;
  while (first < text.size() && IsSpace(static_cast<unsigned char>(text[first])))
    ++first;
  // One erase after the scan shifts the remaining text only once.
  text.erase(0, first);
}

void TrimRight(std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsSpace(static_cast<unsigned char>(text[end - 1]))) --end;
  text.resize(end);
}

namespace {
bool IsQuote(char c) { return c == '"' || c == '\''; }
}  // namespace

void StripQuotes(std::string& text) {
  const std::string_view kept = WithoutQuotes(text);
  if (kept.size() == text.size()) return;
  // The view points into text itself, so it is copied out before the assignment.
  text = std::string(kept);
}

std::string_view WithoutQuotes(std::string_view text) {
  // The empty test comes first because front and back need a character.
  if (text.empty() || !IsQuote(text.front()) || !IsQuote(text.back())) return text;
  // A lone quote is both the opening and the closing one.
  if (text.size() == 1) return text.substr(0, 0);
  return text.substr(1, text.size() - 2);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Equal sizes also keep b[i] in range below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToLowerChar(a[i]) != ToLowerChar(b[i])) return false;
  }
  return true;
}

}  // namespace kzcss
