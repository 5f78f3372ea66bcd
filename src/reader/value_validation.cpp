/*
 * Decides, byte by byte and without converting anything, whether the text of a style sheet value
 * has the form a property takes, and words the reason when it has not. The public tests and the
 * property table share the same helpers, which compare either the bytes as written or their
 * lower-case form. ValidateValue picks the test or the keyword ids by property id, and WhyRefused
 * learns what a property takes by putting sample values to that same table, so the two agree. Word
 * splitting walks whole characters, so that two-byte text is not cut in the middle, and hands out
 * views into the caller's text.
 */
#include "reader/value_validation.h"

#include <cstddef>
#include <initializer_list>

#include "model/characters.h"
#include "model/colors.h"
#include "model/text.h"
#include "model/vocabulary.h"

namespace kzcss {
namespace {

// Longer than every colour name, so texts that do not fit are none.
constexpr size_t kLongestWord = 32;

// The value tests run either on the text as written or, for the validation
// table, on its lower-cased form; folding as we read spares the copy.
inline char Fold(char c, bool lower) { return lower ? ToLowerChar(c) : c; }

// Stops as soon as the unit is recognised, so for "12px;" the loop ends with i = 2, 'p' and 'x'
// match and the ";" is never read. IsLength calls this with `lower` false, the validation table
// with true.
bool LengthTest(std::string_view text, bool lower) {
  if (text.empty()) return false;
  const char first = text[0];
  // A plus sign or a letter fails here, so a unit without any number, such as "px", is no length,
  // while "-" and "." may open one.
  if (!IsDigit(static_cast<unsigned char>(first)) && first != '-' && first != '.') return false;
  size_t i = first == '-' ? 1 : 0;
  // Needed beside only_zeros, which starts out true: a lone "-" or "." has no digit and must not
  // pass as a zero.
  bool digits = false;
  bool only_zeros = true;
  while (i < text.size() && (IsDigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) {
    // Points do not touch either flag, so "0.0" still counts as a zero and "0.5" does not.
    if (text[i] != '.') {
      digits = true;
      only_zeros = only_zeros && text[i] == '0';
    }
    ++i;
  }
  // A zero needs no unit: it is the same length in every one.
  if (i == text.size()) return digits && only_zeros;
  // The return above guarantees i < text.size() here, so at least one byte of the unit exists.
  const char c = Fold(text[i], lower);
  if (c == '%') return true;
  // "%" is the one unit of a single byte; every other needs a second, so "5p" ends here.
  if (i + 1 == text.size()) return false;
  const char d = Fold(text[i + 1], lower);
  switch (c) {
    case 'c':
    case 'e':
      return d == 'm';
    case 'r':
      // The size is checked before the third byte is read: "1re" is refused, "1rem" accepted.
      return d == 'e' && i + 2 < text.size() && Fold(text[i + 2], lower) == 'm';
    case 'm':
      return d == 'm';
    case 'i':
      return d == 'n';
    case 'p':
      return d == 't' || d == 'x' || d == 'c';
    default:
      return false;
  }
}

// Copies `text` lower-cased into `out` when it fits; false when it does not.
template <size_t N>
bool LowerInto(std::string_view text, char (&out)[N]) {
  // Must come before the copy, since `out` has room for N bytes only. No terminating zero is
  // written, so callers build their view with the size of `text`.
  if (text.size() > N) return false;
  for (size_t i = 0; i < text.size(); ++i) out[i] = ToLowerChar(text[i]);
  return true;
}

// Only the view shrinks; the caller's text stays as it is. A text of nothing but white space
// becomes empty.
std::string_view TrimmedRight(std::string_view text) {
  while (!text.empty() && IsSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// "#" and 3, 4, 6 or 8 hexadecimal digits: the colour, with or without
// its alpha.
bool IsHashColor(std::string_view text) {
  // The sizes include the "#": "#fff" has 4 bytes and "#ff00aa80" has 9.
  if (text.size() != 4 && text.size() != 5 && text.size() != 7 && text.size() != 9) return false;
  // Starts at 1 because both callers have already found the "#" at index 0.
  for (size_t i = 1; i < text.size(); ++i) {
    if (!IsHexDigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// "rgb" or "hsl": what follows is the colour function's business.
bool StartsWithColorFunction(std::string_view text, bool lower) {
  // Reads three bytes without a size check; both callers refuse shorter texts first.
  const char a = Fold(text[0], lower);
  const char b = Fold(text[1], lower);
  const char c = Fold(text[2], lower);
  return (a == 'r' && b == 'g' && c == 'b') || (a == 'h' && b == 's' && c == 'l');
}

// A colour name, or "transparent": no colour, but a value that overrides
// an earlier one. `lowerName` is lower-case.
bool IsColorName(std::string_view lowerName) {
  return lowerName == "transparent" || LookupColorName(lowerName) != nullptr;
}

// IsColor on the lower-cased form of `text`, leaving `text` alone.
bool ColorTestLower(std::string_view text) {
  text = TrimmedRight(text);
  // Must stand before the function test, which reads three bytes. No accepted form is shorter.
  if (text.size() < 3) return false;
  if (StartsWithColorFunction(text, true)) return true;
  if (text[0] == '#') return IsHashColor(text);
  char lower[kLongestWord];
  if (!LowerInto(text, lower)) return false;
  return IsColorName(std::string_view(lower, text.size()));
}

// TodaysDisplayKeyword of the lower-cased value.
KeywordId TodaysDisplayLower(std::string_view value) {
  char lower[kLongestWord];
  // A value too long for the buffer gives kNoKeyword, which ValidateValue takes as a refusal.
  if (!LowerInto(value, lower)) return kw::kNoKeyword;
  return TodaysDisplayKeyword(std::string_view(lower, value.size()));
}

// Both ends count. The test is right only while the vocabulary keeps the keywords of a group in
// consecutive ids: one inserted between the ends would be accepted too.
bool InRange(KeywordId k, KeywordId low, KeywordId high) { return k >= low && k <= high; }

bool OneOf(KeywordId k, std::initializer_list<KeywordId> accepted) {
  for (KeywordId a : accepted) {
    if (k == a) return true;
  }
  return false;
}

}  // namespace

// Units count as written: "12PX" fails here but passes in ValidateValue, which folds the case.
bool IsLength(std::string_view text) { return LengthTest(text, false); }

bool IsInteger(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The flags settle the edge cases: "1.2.3" fails at its second point, and "." or the empty text
// ends with no digit seen.
bool IsPlainNumber(std::string_view text) {
  bool digits = false;
  bool point = false;
  for (char c : text) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (IsDigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else {
      return false;
    }
  }
  return digits;
}

// OverCharacters hands the lambda the character rules that fit `lead`, and trimming and
// lower-casing follow them. The trimmed text stays trimmed even when the answer is false.
bool IsColor(std::string& text, const LeadBytes* lead) {
  return OverCharacters(
      lead,
      [](std::string* word, const auto& chars) {
        TrimRight(*word, chars);
        if (word->size() < 3) return false;
        // Compared as written, unlike in ColorTestLower: "RGB(" does not match here and goes on to
        // the name lookup.
        if (StartsWithColorFunction(*word, false)) return true;
        if ((*word)[0] == '#') return IsHashColor(*word);
        // Done last, so a colour function or "#" value keeps the case its author wrote.
        ToLower(*word, chars);
        return IsColorName(*word);
      },
      &text);
}

namespace {

// In "rgba(0, 0, 0, .1) solid" the spaces at 7, 10 and 13 are passed at depth 1; the ")" at 16
// brings the depth back to 0 and the result is 17.
template <typename Chars>
size_t WordEnd(std::string_view text, size_t from, const Chars& chars) {
  size_t depth = 0;
  for (size_t at = from; at < text.size(); at = CharEnd(text, at, chars)) {
    const char c = text[at];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      // Without the guard a stray ")" would wrap the unsigned depth round to a huge number, and no
      // later space would end the word.
      if (depth > 0) --depth;
    } else if (c == ' ' && depth == 0) {
      return at;
    }
  }
  return std::string_view::npos;
}

// For "a  b" n is 4: the first word ends at 1, the skip moves start to 3, and the next end is the
// imagined space at 4. Then start is 5, past n, and the loop ends. An empty text gives one empty
// word.
template <typename Chars>
WordList SplitWordsOf(std::string_view text, const Chars& chars) {
  text = WithoutQuotes(text, chars);
  // The text is read as if one space were appended at position n.
  const size_t n = text.size();
  // npos now means only that `from` lies past the imagined space; a word that runs to the end of
  // the text ends at n instead.
  auto find_space = [&](size_t from) -> size_t {
    if (from > n) return std::string_view::npos;
    const size_t p = WordEnd(text, from, chars);
    return p == std::string_view::npos ? n : p;
  };
  WordList words;
  size_t start = 0;
  size_t space = find_space(0);
  while (space != std::string_view::npos) {
    words.push_back(text.substr(start, space - start));
    start = space + 1;
    // Testing start == n first keeps text[n] from being read and skips the imagined space as well,
    // so "a " gives one word and no empty one after it.
    while (start <= n && (start == n || IsSpace(static_cast<unsigned char>(text[start])))) {
      ++start;
    }
    space = find_space(start);
  }
  return words;
}

}  // namespace

// `from` must be the start of a character: from the second byte of a pair, the walk would take the
// wrong bytes together.
size_t FindWordEnd(std::string_view text, size_t from, const LeadBytes* lead) {
  return OverCharacters(
      lead,
      [](std::string_view in, size_t at, const auto& chars) { return WordEnd(in, at, chars); },
      text, from);
}

WordList SplitWords(std::string_view text, const LeadBytes* lead) {
  return OverCharacters(
      lead, [](std::string_view in, const auto& chars) { return SplitWordsOf(in, chars); }, text);
}

// Properties with the same rule share one return, and an id without a case is refused. A newly
// kept property needs a case here and, unless an existing probe suits it, a probe in
// KeepsAnyValue.
bool ValidateValue(PropertyId id, std::string_view value) {
  using namespace kw;
  // Most properties take a keyword, but colours, lengths and free texts do
  // not, so the keyword is looked up only where it is asked for.
  KeywordId keyword = -1;
  const auto keyword_id = [&] {
    if (keyword < 0) keyword = FindKeywordIdIgnoringCase(value);
    return keyword;
  };
  const auto length = [&] { return LengthTest(value, true); };
  switch (id) {
    case prop::kBackgroundAttachment:
      return OneOf(keyword_id(), {kFixed, kScroll});
    case prop::kBackgroundColor:
    case prop::kBorderTopColor:
    case prop::kBorderRightColor:
    case prop::kBorderBottomColor:
    case prop::kBorderLeftColor:
    case prop::kColor:
    case prop::kTextDecorationColor:
      return ColorTestLower(value);
    case prop::kBorderCollapse:
      return OneOf(keyword_id(), {kCollapse, kSeparate});
    case prop::kBorderSpacing:
    case prop::kMarginTop:
    case prop::kMarginRight:
    case prop::kMarginBottom:
    case prop::kMarginLeft:
    case prop::kMaxHeight:
    case prop::kMaxWidth:
    case prop::kMinHeight:
    case prop::kMinWidth:
    case prop::kPaddingTop:
    case prop::kPaddingRight:
    case prop::kPaddingBottom:
    case prop::kPaddingLeft:
    case prop::kTextIndent:
    case prop::kWidth:
      return length();
    case prop::kBorderTopStyle:
    case prop::kBorderRightStyle:
    case prop::kBorderBottomStyle:
    case prop::kBorderLeftStyle:
    case prop::kOutlineStyle:
      // Relies on the line styles having consecutive keyword ids from kNone to kOutset.
      return InRange(keyword_id(), kNone, kOutset);
    case prop::kBorderTopWidth:
    case prop::kBorderRightWidth:
    case prop::kBorderBottomWidth:
    case prop::kBorderLeftWidth:
    case prop::kOutlineWidth:
      return OneOf(keyword_id(), {kMedium, kThick, kThin}) || length();
    case prop::kBottom:
    case prop::kHeight:
    case prop::kLeft:
    case prop::kRight:
    case prop::kTop:
      return keyword_id() == kAuto || length();
    case prop::kCaptionSide:
      return OneOf(keyword_id(), {kTop, kBottom});
    case prop::kClear:
      return OneOf(keyword_id(), {kNone, kLeft, kRight, kBoth});
    case prop::kDirection:
      return OneOf(keyword_id(), {kLtr, kRtl});
    // Values outside the listed keywords get a second chance through TodaysDisplayKeyword.
    case prop::kDisplay:
      return OneOf(keyword_id(), {kNone, kInline, kBlock, kListItem, kRunIn, kTable, kInlineTable,
                                  kTableRowGroup, kTableHeaderGroup, kTableFooterGroup, kTableRow,
                                  kTableColumnGroup, kTableColumn, kTableCell, kTableCaption}) ||
             TodaysDisplayLower(value) != kNoKeyword;
    case prop::kEmptyCells:
      return OneOf(keyword_id(), {kShow, kHide});
    case prop::kFloat:
      return OneOf(keyword_id(), {kNone, kLeft, kRight});
    case prop::kFontFamily:
    case prop::kTextDecoration:
      return true;
    case prop::kFontSize:
      // The size keywords count as written: "large", not "LARGE".
      return length() || IsInteger(value) || IsFontSizeKeyword(value);
    case prop::kFontStyle:
      return OneOf(keyword_id(), {kItalic, kOblique, kNormal});
    case prop::kFontVariant:
      return OneOf(keyword_id(), {kNormal, kSmallCaps});
    case prop::kFontWeight:
      // The range takes in the words and the numeric weights alike, since "400" or "700" is looked
      // up as a keyword, not read as a number.
      return InRange(keyword_id(), kNormal, k900);
    case prop::kLineHeight:
      // A plain number is a multiple of the font size.
      return keyword_id() == kNormal || length() || IsPlainNumber(value);
    case prop::kLetterSpacing:
    case prop::kWordSpacing:
      return keyword_id() == kNormal || length();
    case prop::kListStylePosition:
      return OneOf(keyword_id(), {kInside, kOutside});
    case prop::kListStyleType:
      return OneOf(keyword_id(), {kNone, kDisc, kCircle, kSquare, kDecimal, kDecimalLeadingZero,
                                  kLowerRoman, kUpperRoman, kLowerGreek, kLowerAlpha, kLowerLatin,
                                  kUpperAlpha, kUpperLatin, kArmenian, kGeorgian});
    case prop::kOrphans:
    case prop::kWidows:
      return IsInteger(value);
    case prop::kOutlineColor:
      return ColorTestLower(value) || keyword_id() == kInvert;
    case prop::kOverflow:
      return OneOf(keyword_id(), {kHidden, kAuto, kVisible, kScroll});
    case prop::kPageBreakAfter:
    case prop::kPageBreakBefore:
      return OneOf(keyword_id(), {kLeft, kRight, kAuto, kAlways, kAvoid});
    case prop::kPageBreakInside:
      return OneOf(keyword_id(), {kAuto, kAvoid});
    case prop::kPosition:
      return OneOf(keyword_id(), {kAbsolute, kFixed, kRelative, kStatic});
    case prop::kQuotes:
      return !value.empty();
    case prop::kTableLayout:
      return OneOf(keyword_id(), {kAuto, kFixed});
    case prop::kTextAlign:
      return InRange(keyword_id(), kLeft, kJustify);
    case prop::kTextTransform:
      return OneOf(keyword_id(), {kNone, kCapitalize, kUppercase, kLowercase});
    case prop::kUnicodeBidi:
      return OneOf(keyword_id(), {kNormal, kBidiOverride, kEmbed});
    case prop::kVerticalAlign:
      return InRange(keyword_id(), kBaseline, kTextBottom);
    case prop::kVisibility:
      return OneOf(keyword_id(), {kHidden, kVisible, kCollapse});
    case prop::kWhiteSpace:
      return OneOf(keyword_id(), {kNormal, kNowrap, kPre});
    case prop::kZIndex:
      return IsInteger(value) || keyword_id() == kAuto;
    default:
      // Properties the reader does not keep, unknown names and shorthands.
      return false;
  }
}

namespace {

// True when some value is acceptable for `id`: one of these probes is, for
// every property the reader keeps.
bool KeepsAnyValue(PropertyId id) {
  // The first accepted probe ends the search. A property that takes none of these words would be
  // reported as not kept at all, so the list has to grow with the table.
  for (const char* probe :
       {"1pt", "1", "red", "x", "auto", "none", "normal", "fixed", "collapse", "top", "ltr", "show",
        "italic", "inside", "hidden", "always", "absolute", "left", "baseline"}) {
    if (ValidateValue(id, probe)) return true;
  }
  return false;
}

}  // namespace

// The order of the questions decides the wording: the first that applies answers, from the most
// specific to the general keyword answer at the end.
std::string WhyRefused(PropertyId id, std::string_view value) {
  if (!KeepsAnyValue(id)) return "the filter keeps no value of this property";
  // What the property takes, asked of the validation table itself.
  const bool lengths = ValidateValue(id, "1pt");
  const bool colours = ValidateValue(id, "red");
  // Also true for line height, where "1" passes as a plain number.
  const bool integers = ValidateValue(id, "1");
  const size_t paren = value.find('(');
  // Asked before the space test, because arguments often hold spaces: "calc(1px + 2px)" is
  // reported as "calc(", not as several words.
  if (paren != std::string_view::npos) {
    return "a function the filter does not read: " + std::string(value.substr(0, paren + 1));
  }
  if (value.find(' ') != std::string_view::npos) return "more than one word";
  // Zero stands for an empty value; it is neither digit nor sign, so such a value is not treated
  // as a number.
  const unsigned char first = value.empty() ? 0 : static_cast<unsigned char>(value[0]);
  const bool numeric = IsDigit(first) || first == '.' || first == '-' || first == '+';
  if (numeric && (lengths || integers)) {
    // Skips the sign and the number as LengthTest does, and additionally a "+". For "12vh" i ends
    // at 2 and the unit is "vh".
    size_t i = first == '-' || first == '+' ? 1 : 0;
    while (i < value.size() && (IsDigit(static_cast<unsigned char>(value[i])) || value[i] == '.')) {
      ++i;
    }
    const std::string_view unit = value.substr(i);
    if (first == '+') return "a number with a plus sign";
    // "12" for a width lacks its unit; "1.5" for orphans, which takes no lengths, is not whole.
    if (unit.empty()) return lengths ? "a number without a unit" : "not a whole number";
    if (!lengths) return "not a whole number";
    return "a unit the filter does not read: " + std::string(unit);
  }
  // Numbers get here too when the property takes neither lengths nor integers, such as "12" for a
  // colour.
  if (colours) return "a colour the filter cannot read";
  return "a keyword this property does not take";
}

}  // namespace kzcss
