// Shared text operations and the locale-independent character classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/text.h"

namespace kzcss {
namespace {

// Runs the shared text helpers and the character classes against expected results, with empty
// input, bytes above 127 and near misses among the cases. The two-string rows serve ToLower and
// TrimRight, which change their argument and so work on a copy of the constant input, as well as
// WithoutQuotes, which returns its result. The character classes are checked for each byte value
// against plain range comparisons.
struct InPlaceCase {
  std::string input;
  std::string expected;
};

TEST(TextTest, ToLowerFoldsOnlyAsciiLetters) {
  // The characters '@', '[', '`' and '{' are the direct neighbours of the two letter ranges in
  // ASCII, so a bound that is off by one would change them.
  const std::vector<InPlaceCase> cases = {
      {"", ""},
      {"Font-Weight", "font-weight"},
      {"ABCXYZ@[`{", "abcxyz@[`{"},
      {"\xC4\xD6\xDC", "\xC4\xD6\xDC"},  // high bytes are no letters
      {"12 PX", "12 px"},
  };
  for (const auto& c : cases) {
    std::string text = c.input;
    ToLower(text);
    EXPECT_EQ(text, c.expected) << "input: " << c.input;
  }
}

TEST(TextTest, TrimRightRemovesTrailingWhiteSpaceOnly) {
  const std::vector<InPlaceCase> cases = {
      {"", ""},
      {" \t", ""},
      {" red \t\n\v\f\r", " red"},
      {"red", "red"},
      {"red\xA0", "red\xA0"},
      {"a b", "a b"},
  };
  for (const auto& c : cases) {
    std::string text = c.input;
    TrimRight(text);
    EXPECT_EQ(text, c.expected) << "input: [" << c.input << "]";
  }
}

TEST(TextTest, WithoutQuotesRemovesOneEnclosingPairOfAnyKind) {
  // Both ends must be quotes but need not be the same kind. A lone quote counts as both ends at
  // once and gives an empty result.
  const std::vector<InPlaceCase> cases = {
      {"", ""},
      {"\"", ""},
      {"'", ""},
      {"\"\"", ""},
      {"''", ""},
      {"'Red'", "Red"},
      {"\"Times New Roman\"", "Times New Roman"},
      {"'mixed\"", "mixed"},
      {"\"mixed'", "mixed"},
      {"''twice''", "'twice'"},  // only one pair goes
      {"'open", "'open"},
      {"close'", "close'"},
      {"plain", "plain"},
      {"a", "a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithoutQuotes(c.input), c.expected) << "input: [" << c.input << "]";
  }
}

TEST(TextTest, EqualsIgnoreCaseComparesLengthAndAsciiLetters) {
  struct Case {
    std::string a, b;
    bool equal;
  };
  // The bytes C4 and E4 differ only in the bit that separates ASCII capitals from small letters,
  // so folding by that bit alone would wrongly make them equal.
  const std::vector<Case> cases = {
      {"", "", true},        {"red", "RED", true},    {"Red", "rEd", true}, {"red", "red ", false},
      {"red", "rex", false}, {"\xC4", "\xE4", false}, {"", "a", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " vs " << c.b;
  }
}

TEST(TextTest, CharacterClassesIgnoreTheLocaleAndHighBytes) {
  for (int byte = 0; byte < 256; ++byte) {
    // Unsigned, so that values from 128 up are not passed on as negative numbers.
    const auto c = static_cast<unsigned char>(byte);
    const bool space = byte == 32 || (byte >= 9 && byte <= 13);
    // The classes overlap: bytes 9 to 13 are both white space and control characters, while 32 is
    // only white space.
    const bool control = byte < 32 || byte == 127;
    const bool digit = byte >= '0' && byte <= '9';
    const bool alpha = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    const bool hex = digit || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
    EXPECT_EQ(IsSpace(c), space) << byte;
    EXPECT_EQ(IsControl(c), control) << byte;
    EXPECT_EQ(IsDigit(c), digit) << byte;
    EXPECT_EQ(IsAlpha(c), alpha) << byte;
    EXPECT_EQ(IsAlnum(c), alpha || digit) << byte;
    EXPECT_EQ(IsHexDigit(c), hex) << byte;
  }
}

}  // namespace
}  // namespace kzcss
