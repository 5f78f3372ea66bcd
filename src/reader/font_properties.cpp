#include "reader/font_properties.h"

#include <string>

#include "model/characters.h"
#include "model/text.h"
#include "model/vocabulary.h"
#include "reader/declaration_parser.h"
#include "reader/value_validation.h"

namespace kzcss {
namespace {

bool IsNumberLike(std::string_view word) {
  return !word.empty() && (IsDigit(static_cast<unsigned char>(word[0])) || word[0] == '.');
}

template <typename Chars>
void ParseFontFamilyOf(DeclarationTarget& out, std::string_view value, const Chars& chars) {
  if (value.empty()) return;
  size_t i = 0;
  while (i < value.size() && value[i] == ' ') ++i;
  if (i == value.size()) return;
  // A family in quotes may hold commas; it ends at the matching quote kind.
  char delimiter = ',';
  if (value[0] == '\'' || value[0] == '"') {
    delimiter = value[0];
    ++i;
  }
  while (i < value.size() && value[i] == ' ') ++i;
  size_t end = FindChar(value, delimiter, i, chars);
  if (end == std::string_view::npos) end = value.size();
  const std::string_view family = WithoutTrailingSpace(value.substr(i, end - i), chars);
  if (!family.empty()) AddDeclaration(out, prop::kFontFamily, family);
  if (out.reporter != nullptr && end + 1 < value.size()) {
    std::string_view rest = value.substr(end + 1);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == ',')) rest.remove_prefix(1);
    if (!rest.empty()) out.reporter->UnusedWord(rest, "only the first family is kept");
  }
}

template <typename Chars>
void ParseFontOf(DeclarationTarget& out, std::string_view value, const Chars& chars) {
  std::string text(value);
  // A lead byte that ends the value takes this space for its pair; its
  // last word then ends where the value ends, as after an unclosed "(".
  text.push_back(' ');
  bool family_seen = false;
  std::string word;
  // A space inside parentheses does not end a word; after an unclosed "("
  // the rest of the value is the last word.
  const auto word_end = [&text, &out](size_t from) {
    if (from >= text.size()) return std::string::npos;
    const size_t end = FindWordEnd(text, from, out.lead);
    return end == std::string::npos ? text.size() - 1 : end;
  };
  size_t i = 0;
  size_t space = word_end(i);
  while (space != std::string::npos) {
    word.assign(text, i, space - i);
    // The family keeps its letter case and, when quoted, is read whole from
    // the quotes, spaces included.
    std::string_view rest = std::string_view(text).substr(i, space - i);
    if (!word.empty() && (word[0] == '\'' || word[0] == '"')) {
      const size_t close = FindChar(text, word[0], i + 1, chars);
      rest = std::string_view(text).substr(
          i + 1, close == std::string::npos ? std::string::npos : close - (i + 1));
    }
    ToLower(word, chars);
    const KeywordId k = FindKeywordId(word);
    if (k == kw::kItalic || k == kw::kOblique || k == kw::kNormal) {
      AddDeclaration(out, prop::kFontStyle, word);
    } else if (k == kw::kSmallCaps) {
      AddDeclaration(out, prop::kFontVariant, word);
    } else if (k >= kw::kBold && k <= kw::k900) {
      AddDeclaration(out, prop::kFontWeight, word);
    } else if (IsInteger(word) || IsLength(word) || IsFontSizeKeyword(word)) {
      const size_t slash = FindChar(word, '/', 0, chars);
      if (slash != std::string::npos) {
        AddDeclaration(out, prop::kFontSize, std::string_view(word).substr(0, slash));
        AddDeclaration(out, prop::kLineHeight, std::string_view(word).substr(slash + 1));
      } else {
        AddDeclaration(out, prop::kFontSize, word);
      }
    } else if (IsNumberLike(word)) {
      // A size or line height the value tests refuse ("1vw/1.5") is no
      // family either.
      if (out.reporter != nullptr) out.reporter->RefusedValue(prop::kFontSize, word);
    } else if (!family_seen) {
      ParseFontFamilyOf(out, rest, chars);
      family_seen = true;
    } else if (out.reporter != nullptr) {
      out.reporter->UnusedWord(word);
    }
    i = space + 1;
    while (i < text.size() && IsSpace(static_cast<unsigned char>(text[i]))) ++i;
    space = word_end(i);
  }
}

}  // namespace

void ParseFontFamily(DeclarationTarget& out, std::string_view value) {
  OverCharacters(
      out.lead,
      [](DeclarationTarget* into, std::string_view text, const auto& chars) {
        ParseFontFamilyOf(*into, text, chars);
      },
      &out, value);
}

void ParseFont(DeclarationTarget& out, std::string_view value) {
  OverCharacters(
      out.lead,
      [](DeclarationTarget* into, std::string_view text, const auto& chars) {
        ParseFontOf(*into, text, chars);
      },
      &out, value);
}

}  // namespace kzcss
