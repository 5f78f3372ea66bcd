// The lead bytes each platform reports: none for the portable one, whose
// code page is Windows-1252; the declared ranges for the double-byte test
// double, whose conversions take a lead byte and the byte after it as one
// character.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "support/double_byte_platform.h"

namespace kzcss {
namespace {

TEST(LeadBytesTest, ThePortableCodePageHasNone) {
  EXPECT_TRUE(SystemPlatform().AnsiLeadBytes().empty());
}

TEST(LeadBytesTest, TheDoubleDeclaresCodePage932s) {
  DoubleBytePlatform platform = DoubleBytePlatform::Like932(SystemPlatform());
  const LeadBytes lead = platform.AnsiLeadBytes();
  for (int byte = 0; byte < 256; ++byte) {
    const bool expected = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    EXPECT_EQ(lead.Contains(static_cast<unsigned char>(byte)), expected) << byte;
  }
}

std::string ToAnsi(Platform& platform, const std::u16string& text) {
  const int units = static_cast<int>(text.size());
  const int needed = platform.WideToAnsi(text.data(), units, nullptr, 0);
  std::string out(static_cast<size_t>(needed), '\0');
  EXPECT_EQ(platform.WideToAnsi(text.data(), units, &out[0], needed), needed);
  return out;
}

std::u16string ToWide(Platform& platform, const std::string& text) {
  const int bytes = static_cast<int>(text.size());
  const int needed = platform.AnsiToWide(text.data(), bytes, nullptr, 0);
  std::u16string out(static_cast<size_t>(needed), u'\0');
  EXPECT_EQ(platform.AnsiToWide(text.data(), bytes, &out[0], needed), needed);
  return out;
}

TEST(LeadBytesTest, TheDoubleConvertsPairsOfItsTable) {
  DoubleBytePlatform platform = DoubleBytePlatform::Like932(SystemPlatform());
  EXPECT_EQ(ToAnsi(platform, u".\u30DC\u30BF\u30F3 \u8868"), ".\x83\x7B\x83\x5E\x83\x93 \x95\x5C");
  EXPECT_EQ(ToWide(platform, ".\x83\x7B\x83\x5E\x83\x93 \x95\x5C"), u".\u30DC\u30BF\u30F3 \u8868");
  // Not in the table, a surrogate pair, a pair of unknown bytes, a lead
  // byte at the end and a high byte that leads nothing: one "?" each.
  EXPECT_EQ(ToAnsi(platform, u"\u00E9\U0001F600a"), "??a");
  EXPECT_EQ(ToWide(platform, "\x88\x40\xA1z\x83"), u"??z?");

  // The Windows contract: a destination too small gets nothing.
  char small[3] = {'x', 'x', 'x'};
  EXPECT_EQ(platform.WideToAnsi(u"\u8868\u8868", 2, small, 3), 0);
  EXPECT_EQ(std::string(small, 3), "xxx");
  // A length of -1 takes the terminator too.
  char16_t wide[4] = {};
  EXPECT_EQ(platform.AnsiToWide("\x95\x5C"
                                "a",
                                -1, wide, 4),
            3);
  EXPECT_EQ(std::u16string(wide, 3), std::u16string(u"\u8868a\0", 3));
}

}  // namespace
}  // namespace kzcss
