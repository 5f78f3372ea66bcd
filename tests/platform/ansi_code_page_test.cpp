// The ANSI code page (Windows-1252) in both directions, with the size-query
// and too-small contract of the Windows conversion functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/portable/portable_platform.h"

namespace kzcss {
namespace {

// Checks both directions of the conversion between bytes and UTF-16 units against fixed
// expectations. A table of pairs is converted one element at a time, then longer buffers cover all
// 256 byte values and single high bytes among ASCII. The later tests pin the calling contract: a
// null destination asks for the needed size, a destination that is too short gives 0, a length of
// -1 means zero-terminated, and unusable arguments give 0.
struct BytePair {
  unsigned char byte;
  char16_t unit;
};

// Every byte of 0x80 to 0x9F, including the five that Windows-1252 leaves
// undefined, plus the edges of the identity ranges around them.
const BytePair kPairs[] = {
    {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A},
    {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6},
    {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D},
    {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D},
    {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161},
    {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D}, {0x9E, 0x017E}, {0x9F, 0x0178}, {0xA0, 0x00A0},
    {0xE9, 0x00E9}, {0xFF, 0x00FF},
};

TEST(AnsiCodePageTest, EachByteMapsBothWays) {
  Platform& p = SystemPlatform();
  for (const BytePair& pair : kPairs) {
    SCOPED_TRACE(::testing::Message() << "byte 0x" << std::hex << int{pair.byte});
    char byte = static_cast<char>(pair.byte);
    // Both outputs start as x, which is not in the table, so a conversion that returns 1 without
    // storing its result fails the comparison.
    char16_t unit = u'x';
    ASSERT_EQ(p.AnsiToWide(&byte, 1, &unit, 1), 1);
    EXPECT_EQ(unit, pair.unit);
    char back = 'x';
    ASSERT_EQ(p.WideToAnsi(&pair.unit, 1, &back, 1), 1);
    // Where char is signed, 0x80 would compare as -128 against 128 without this cast.
    EXPECT_EQ(static_cast<unsigned char>(back), pair.byte);
  }
}

TEST(AnsiCodePageTest, AllBytesRoundTrip) {
  Platform& p = SystemPlatform();
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  std::u16string wide(256, u'\0');
  ASSERT_EQ(p.AnsiToWide(bytes.data(), 256, wide.data(), 256), 256);
  std::string back(256, '\0');
  ASSERT_EQ(p.WideToAnsi(wide.data(), 256, back.data(), 256), 256);
  // The units themselves are not compared here. Getting every byte back proves that no two bytes
  // share a unit.
  EXPECT_EQ(back, bytes);
}

// Long texts are widened several bytes a step while they are ASCII; a high
// byte anywhere in them must still get its own unit, and every byte around
// it its own.
TEST(AnsiCodePageTest, HighBytesAmongAsciiAtEveryOffset) {
  Platform& p = SystemPlatform();
  for (const unsigned char high : {0x80, 0x9F, 0xE9}) {
    // Offsets 0 to 39 in a 41-byte text move the high byte through every position but the last, so
    // it meets each place within a multi-byte step and always has ASCII after it.
    for (size_t offset = 0; offset < 40; ++offset) {
      std::string bytes;
      // The filler runs from 0x21 to 0x49 without repeating, so a unit stored at the wrong index
      // shows up as a mismatch.
      for (size_t i = 0; i < 41; ++i) bytes.push_back(static_cast<char>('!' + i));
      bytes[offset] = static_cast<char>(high);
      std::u16string wide(bytes.size(), u'\0');
      ASSERT_EQ(p.AnsiToWide(bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                             static_cast<int>(wide.size())),
                static_cast<int>(bytes.size()));
      for (size_t i = 0; i < bytes.size(); ++i) {
        char16_t one = u'x';
        // The expected unit comes from converting the same byte alone. The three high bytes used
        // here are also in kPairs, where their units are checked against constants.
        ASSERT_EQ(p.AnsiToWide(&bytes[i], 1, &one, 1), 1);
        EXPECT_EQ(wide[i], one) << "byte " << i << " with 0x" << std::hex << int{high} << " at "
                                << std::dec << offset;
      }
    }
  }
}

struct WideCase {
  const char* what;
  std::u16string input;
  std::string expected;
};

TEST(AnsiCodePageTest, UnitsWithoutByteBecomeOneQuestionMark) {
  // A valid surrogate pair is two units but one character, so x, pair, y is four units and three
  // bytes; an unpaired surrogate gives a question mark of its own. Some literals are split after
  // the escape because a following b is a hex digit and would become part of it.
  const WideCase cases[] = {
      {"C1 control that 1252 defines otherwise", u"\u0080", "?"},
      {"unit outside the page", u"a\u4E2Db", "a?b"},
      {"valid surrogate pair is one character", u"x\xD83D\xDE00y", "x?y"},
      {"two pairs", u"\xD83D\xDE00\xD83D\xDE01", "??"},
      {"lone high surrogate",
       u"a\xD800"
       "b",
       "a?b"},
      {"lone low surrogate",
       u"a\xDC00"
       "b",
       "a?b"},
      {"low before high is two", u"\xDC00\xD800", "??"},
      {"high at the end", u"ab\xD800", "ab?"},
      {"euro and quotes", u"\u20AC\u201C\u201D", "\x80\x93\x94"},
  };
  Platform& p = SystemPlatform();
  for (const WideCase& c : cases) {
    SCOPED_TRACE(c.what);
    int n = static_cast<int>(c.input.size());
    int needed = p.WideToAnsi(c.input.data(), n, nullptr, 0);
    EXPECT_EQ(needed, static_cast<int>(c.expected.size()));
    // The capacity passed below includes the four spare bytes, so a conversion that filled the
    // buffer up to its capacity would overwrite the # marks.
    std::string out(c.expected.size() + 4, '#');
    int written = p.WideToAnsi(c.input.data(), n, out.data(), static_cast<int>(out.size()));
    ASSERT_EQ(written, static_cast<int>(c.expected.size()));
    EXPECT_EQ(out.substr(0, written), c.expected);
    EXPECT_EQ(out.substr(written), "####");  // nothing beyond what was written
  }
}

TEST(AnsiCodePageTest, TooSmallDestinationGivesZeroAndStaysUnchanged) {
  Platform& p = SystemPlatform();
  const std::u16string wide = u"abc\xD83D\xDE00";  // needs 4 bytes
  char narrow[8] = "#######";
  // The five units become a, b, c and one question mark, so 3 is one byte short and 4 is an exact
  // fit. The untouched buffer shows that a refused call leaves no partial result.
  EXPECT_EQ(p.WideToAnsi(wide.data(), 5, narrow, 3), 0);
  EXPECT_STREQ(narrow, "#######");
  EXPECT_EQ(p.WideToAnsi(wide.data(), 5, narrow, 4), 4);
  // No terminator is written for an explicit length, so the result is compared by count.
  EXPECT_EQ(std::string(narrow, 4), "abc?");

  char16_t units[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(p.AnsiToWide("abcd", 4, units, 3), 0);
  EXPECT_EQ(units[0], u'#');
  EXPECT_EQ(p.AnsiToWide("abcd", 4, units, 4), 4);
  EXPECT_EQ(units[3], u'd');
}

TEST(AnsiCodePageTest, ZeroTerminatedSourceCountsTheTerminator) {
  Platform& p = SystemPlatform();
  // With -1 the terminator is converted too and counts in the result: three letters give 4.
  EXPECT_EQ(p.AnsiToWide("abc", -1, nullptr, 0), 4);
  char16_t units[4] = {1, 1, 1, 1};
  ASSERT_EQ(p.AnsiToWide("ab\x80", -1, units, 4), 4);
  EXPECT_EQ(units[2], u'\u20AC');
  EXPECT_EQ(units[3], u'\0');

  // The source is x, a pair and the terminator: four units that become three bytes.
  EXPECT_EQ(p.WideToAnsi(u"x\xD83D\xDE00", -1, nullptr, 0), 3);
  char narrow[3] = {1, 1, 1};
  ASSERT_EQ(p.WideToAnsi(u"x\xD83D\xDE00", -1, narrow, 3), 3);
  // The explicit length keeps the embedded zero in the expected string, which would otherwise end
  // after the question mark.
  EXPECT_EQ(std::string(narrow, 3), std::string("x?\0", 3));
}

TEST(AnsiCodePageTest, UnusableArgumentsGiveZero) {
  Platform& p = SystemPlatform();
  char narrow[4];
  char16_t wide[4];
  // The buffers stay uninitialised because only the return values are examined.
  EXPECT_EQ(p.WideToAnsi(nullptr, 3, narrow, 4), 0);
  EXPECT_EQ(p.WideToAnsi(u"abc", 0, narrow, 4), 0);
  EXPECT_EQ(p.WideToAnsi(u"abc", -2, narrow, 4), 0);
  EXPECT_EQ(p.WideToAnsi(u"abc", 3, narrow, -1), 0);
  EXPECT_EQ(p.AnsiToWide(nullptr, 3, wide, 4), 0);
  EXPECT_EQ(p.AnsiToWide("abc", 0, wide, 4), 0);
  EXPECT_EQ(p.AnsiToWide("abc", -5, wide, 4), 0);
  EXPECT_EQ(p.AnsiToWide("abc", 3, wide, -1), 0);
  // A null destination is a size query whatever the capacity says.
  EXPECT_EQ(p.AnsiToWide("abc", 3, nullptr, 10), 3);
  EXPECT_EQ(p.WideToAnsi(u"abc", 3, nullptr, 10), 3);
}

}  // namespace
}  // namespace kzcss
