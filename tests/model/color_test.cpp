// Colour texts to colour values and back, and the colour-name table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/color_name_table.h"
#include "model/colors.h"
#include "platform/platform.h"

namespace kzcss {
namespace {

struct ParseCase {
  std::string text;
  // Laid out as 0xBBGGRR, so "#123456" is 0x563412; -1 means the text is no colour, which keeps it
  // apart from black at 0.
  ColorValue expected;
};

void ExpectParses(const std::vector<ParseCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(ParseColorText(c.text.c_str()), c.expected) << "[" << c.text << "]";
    EXPECT_EQ(ParseColorText(std::string_view(c.text)), c.expected) << "[" << c.text << "]";
  }
}

TEST(ParseColorTextTest, AllFormsOfRed) {
  ExpectParses({
      {"#ff0000", 0x0000FF},
      {"#FF0000", 0x0000FF},
      {"#F00", 0x0000FF},
      {"#f00", 0x0000FF},
      {"red", 0x0000FF},
      {"Red", 0x0000FF},
      {"RED ", 0x0000FF},
      {"red\t\r\n", 0x0000FF},
      {"rgb(255,0,0)", 0x0000FF},
      {"rgb(100%, 0%, 0%)", 0x0000FF},
      {"RGB(255,0,0)", 0x0000FF},  // the text is lower-cased before "rgb("
  });
}

TEST(ParseColorTextTest, HashForms) {
  ExpectParses({
      {"#123456", 0x563412},
      {"#abc", 0xCCBBAA},  // each digit doubled
      {"#ff00", -1},       // "#ffff0000": alpha 0, no colour
      {"#", -1},
      {"#ff000000", -1},
      {"#ff0000ff", 0x0000FF},  // alpha 1
      {"#f00f", 0x0000FF},
      {"#ff0000zz", -1},  // the alpha reads as 0
      {"#ff00000", -1},   // length 8
      {"#ff", -1},
      {"#zzzzzz", 0},
      {"#12zzzz", 0x120000},  // reads 0x12: blue 0x12
      {"#zzz", 0},
      {"#0000ff ", 0xFF0000},  // trailing space goes first
      {" #ff0000", -1},
      {"#ff 000", 0xFF0000},  // reads 0xff, which lands in the blue byte
  });
}

// White space is dropped at the end but not at the start, and the rest must match a name in full.
// The two purples are byte reversals of each other, #9370d8 and #d87093, so a forgotten swap of
// red and blue would return one for the other.
TEST(ParseColorTextTest, NamesAndNonColours) {
  ExpectParses({
      {"mediumpurple", 0xD87093},
      {"palevioletred", 0x9370D8},
      {"MediumPurple", 0xD87093},
      {"lightgoldenrodyellow", 0xD2FAFA},
      {"black", 0x000000},
      {"white", 0xFFFFFF},
      {"grey", 0x808080},
      {" red", -1},
      {"transparent", -1},
      {"inherit", -1},
      {"", -1},
      {"   ", -1},
      {"redd", -1},
      {"lightgoldenrodyellowx", -1},
  });
  // The cast names the pointer overload; null is answered like any text that is no colour.
  EXPECT_EQ(ParseColorText(static_cast<const char*>(nullptr)), -1);
}

TEST(ParseColorTextTest, RgbComponents) {
  ExpectParses({
      {"rgb(255, 0, 0", 0x0000FF},  // no closing parenthesis needed
      {"rgb(1,2,3) trailing junk", 0x030201},
      {"rgb( 1 , 2 , 3 )", 0x030201},
      {"rgb(255 0 0)", -1},
      {"rgb(300,0,0)", 0x0000FF},
      {"rgb(0,0,99999999999999999999999999)", 0xFF0000},  // limited, no overflow
      {"rgb(50%,50,50)", 0x808080},  // percentage mode from the first component
      {"rgb(50.5%,0,0)", 0x000081},
      {"rgb(1.5,0,0)", 0x000004},  // a point also switches percentage mode on
      {"rgb(50%,50.5%,100%)", 0xFF8180},
      {"rgb(128,50%,0)", -1},  // "%" refused after a plain first component
      {"rgb(128,5.5,0)", -1},
      {"rgb(120%,0,0)", 0x0000FF},
      {"rgb(50.%,0,0)", -1},  // a digit must follow the point
      {"rgb(.5,0,0)", -1},
      {"rgb(-1,0,0)", -1},
      {"rgb(,0,0)", -1},
      {"rgb(1,2)", -1},
      {"rgb(1,2,", -1},
      {"rgb(", -1},
      {"rgb", -1},
      {"rgb (1,2,3)", -1},
      {" rgb(1,2,3)", -1},
      {"rgb(0,0,0.00000000000000000000000000001%", -1},  // plain mode: "." refused
      {"rgb(0%,0,0.000000000000000000000000000001)", 0x000000},
      {"rgb(0%,0,99.99999999999999999999999999999)", 0xFF0000},
  });
}

// The host keeps no alpha: a colour shows as itself over a white page,
// floor(c * a + 255 * (1 - a) + 0.5) per channel, and alpha 0 is none.
TEST(ParseColorTextTest, AlphaOverWhite) {
  ExpectParses({
      {"rgba(255,0,0,.5)", 0x8080FF},    // 127.5 + 0.5 = 128 for green and blue
      {"rgba(0, 0, 0, .85)", 0x262626},  // 255 * .15 = 38.25
      {"rgba(0,0,0,50%)", 0x808080},
      {"rgba(0,0,0,0)", -1},
      {"rgba(0,0,0,0.0%)", -1},
      {"rgba(0,0,0,1)", 0x000000},
      {"rgba(0,0,0,1.5)", 0x000000},  // limited to 1
      {"rgba(0,0,0,150%)", 0x000000},
      {"rgba(0,0,0,1.)", 0x000000},
      {"rgba(0,0,0,.)", -1},  // a digit is needed
      {"rgba(0,0,0,)", -1},
      {"rgba(0,0,0,-.5)", -1},
      {"rgba(0,0,0,x)", -1},
      {"rgba(0,0,0 , .5 )", 0x808080},
      {"rgba(0,0,0,.5", 0x808080},  // no closing parenthesis needed
      {"RGBA(0,0,0,.5)", 0x808080},
      {"rgb(255,0,0,.5)", 0x8080FF},  // rgb takes an alpha as rgba does
      {"rgba(255,0,0)", 0x0000FF},    // and rgba without one is opaque
      {"rgba(255,0,0) x", 0x0000FF},
      {"rgba(10%,20%,30%,.5)", 0xA6998D},  // 26 * .5 + 127.5 + .5 = 141
      {"rgba(0 0 0 / .5)", -1},            // the space syntax is not read
      {"rgb(0 0 0 / .5)", -1},
      // #rrggbbaa: 0x78 / 255 of 0x12, 0x34, 0x56 over white.
      {"#12345678", 0xAF9F8F},
      {"#f008", 0x7777FF},
      {"#0000", -1},
  });
}

TEST(ParseColorTextTest, HueSaturationLightness) {
  ExpectParses({
      {"hsl(0, 100%, 50%)", 0x0000FF},
      {"hsl(120,100%,50%)", 0x00FF00},
      {"hsl(240, 100%, 50%)", 0xFF0000},
      {"hsl(-30, 100%, 50%)", 0x8000FF},  // 330 degrees: blue at half
      {"hsl(390, 100%, 50%)", 0x0080FF},  // 30 degrees: green at half
      {"hsl(30deg, 100%, 50%)", 0x0080FF},
      {"hsl(30DEG,100%,50%)", 0x0080FF},
      {"hsl(30.5, 100%, 50%)", 0x0082FF},  // 255 * 30.5 / 60 = 129.6
      {"hsl(0, 0%, 50%)", 0x808080},
      {"hsl(0, 0%, 100%)", 0xFFFFFF},
      {"hsl(0, 150%, 50%)", 0x0000FF},  // limited to 100%
      {"hsl(0, 100%, 150%)", 0xFFFFFF},
      {"HSL(0, 100%, 50%)", 0x0000FF},
      {"hsla(0, 0%, 0%, .5)", 0x808080},
      {"hsl(0, 0%, 0%, 0)", -1},
      {"hsla(0, 100%, 50%)", 0x0000FF},
      {"hsl( 0 , 100% , 50% ", 0x0000FF},
      {"hsl(0, 100, 50)", -1},  // saturation and lightness need "%"
      {"hsl(0 100% 50%)", -1},
      {"hsl(.5, 100%, 50%)", -1},
      {"hsl(x, 100%, 50%)", -1},
      {"hsl(0deg, 100%)", -1},
      {"hslx(0, 100%, 50%)", -1},
      {"hsl", -1},
      {"hsl(", -1},
      {"hsl(" + std::string(400, '9') + ", 100%, 50%)", -1},  // no angle
  });
}

// Texts handed over as views of exactly sized heap buffers: under the
// address sanitizer any read past the end is reported.
TEST(ParseColorTextTest, NeverReadsPastTheEndOfTheText) {
  const std::vector<std::string> texts = {
      "#",
      "#f",
      "#ff0",
      "#ff00",
      "#ff0000",
      "rgb(",
      "rgb(1",
      "rgb(1.",
      "rgb(1.5",
      "rgb(1%",
      "rgb(1,",
      "rgb(1, ",
      "rgb(1,2",
      "rgb(1,2,",
      "rgb(1,2,3",
      "rgb(1,2,3%",
      "r",
      "rgb",
      "red",
      "whitesmoke",
      "rgba(1,2,3,",
      "rgba(1,2,3,.",
      "rgba(1,2,3,1%",
      "hsl(",
      "hsl(1",
      "hsl(1d",
      "hsl(1deg",
      "hsl(1,",
      "hsl(1,2",
      "hsl(1,2%",
      "hsl(1,2%,3",
      "hsl(1,2%,3%",
      "hsl(1,2%,3%,",
      "#f00f",
      "#ff0000f",
  };
  for (const auto& text : texts) {
    std::unique_ptr<char[]> exact(new char[text.size()]);
    std::memcpy(exact.get(), text.data(), text.size());
    const ColorValue fromView = ParseColorText(std::string_view(exact.get(), text.size()));
    EXPECT_EQ(fromView, ParseColorText(text.c_str())) << text;
  }
}

TEST(FormatColorTextTest, UpperCaseRedGreenBlue) {
  struct Case {
    // Unsigned and full width, so that a row can set the top byte; 0xFFFFFFFF must format as if
    // that byte were zero.
    uint32_t color;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0x000000, "#000000"}, {0x0000FF, "#FF0000"}, {0x00FF00, "#00FF00"},
      {0xFF0000, "#0000FF"}, {0x0A0B0C, "#0C0B0A"}, {0xFFFFFFFF, "#FFFFFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatColorText(c.color), c.text) << std::hex << c.color;
    // Both directions agree on the value.
    EXPECT_EQ(ParseColorText(FormatColorText(c.color)),
              static_cast<ColorValue>(c.color & 0xFFFFFF));
  }
}

// A platform whose only meaningful service is a recognisable system colour
// per index; nothing else is used while the table is built.
class SystemColorPlatform : public Platform {
 public:
  GlobalHandle GlobalAlloc(uint32_t, size_t) override { return nullptr; }
  GlobalHandle GlobalReAlloc(GlobalHandle, size_t, uint32_t) override { return nullptr; }
  void* GlobalLock(GlobalHandle) override { return nullptr; }
  bool GlobalUnlock(GlobalHandle) override { return false; }
  size_t GlobalSize(GlobalHandle) override { return 0; }
  GlobalHandle GlobalFree(GlobalHandle block) override { return block; }
  bool WriteFile(FileHandle, const void*, uint32_t, uint32_t*) override { return false; }
  bool TruncateFile(FileHandle) override { return false; }
  int WideToAnsi(const char16_t*, int, char*, int) override { return 0; }
  int AnsiToWide(const char*, int, char16_t*, int) override { return 0; }
  LeadBytes AnsiLeadBytes() override { return LeadBytes(); }
  bool CanRead(const void*, size_t) override { return false; }
  bool CanWrite(const void*, size_t) override { return false; }
  bool CanReadString(const char*) override { return false; }
  CursorHandle LoadWaitCursor() override { return nullptr; }
  CursorHandle SetCursor(CursorHandle) override { return nullptr; }
  CursorHandle GetCursor() override { return nullptr; }
  int ScreenPixelsPerInchX() override { return 96; }
  // Red = index, green = 0xA0 + index, blue = 0x0B; the top byte is junk
  // that must not show.
  uint32_t SystemColor(int index) override {
    ++calls;
    return 0xEE000000u | 0x0B0000u | static_cast<uint32_t>(0xA0 + index) << 8 |
           static_cast<uint32_t>(index);
  }
  int calls = 0;
};

TEST(ColorNameTableTest, HoldsFixedAndSystemNames) {
  SystemColorPlatform platform;
  ColorNameTable table(platform);
  EXPECT_EQ(table.size(), 173u);
  EXPECT_EQ(platform.calls, 26);
  for (size_t i = 1; i < table.size(); ++i)
    EXPECT_LT(table.NameAt(i - 1), table.NameAt(i)) << "duplicate or unsorted";

  struct Case {
    const char* name;
    const char* text;  // null: absent
  };
  const std::vector<Case> cases = {
      {"aliceblue", "#f0f8ff"},
      {"yellowgreen", "#9acd32"},
      {"mediumpurple", "#9370d8"},
      {"palevioletred", "#d87093"},
      {"aqua", "#00ffff"},
      {"cyan", "#00ffff"},
      {"fuchsia", "#ff00ff"},
      {"magenta", "#ff00ff"},
      {"darkslategrey", "#2f4f4f"},
      {"lightslategray", "#778899"},
      {"rebeccapurple", nullptr},
      {"transparent", nullptr},
      {"Red", nullptr},
      {"", nullptr},
      {"scrollbar", "#00a00b"},
      {"activeborder", "#0aaa0b"},
      {"threedface", "#0faf0b"},
      {"buttonface", "#0faf0b"},
      {"infobackground", "#18b80b"},
      {"threedlightshadow", "#16b60b"},
      {"windowtext", "#08a80b"},
      {"background", "#01a10b"},
  };
  for (const auto& c : cases) {
    const char* found = table.Find(c.name);
    if (c.text == nullptr) {
      EXPECT_EQ(found, nullptr) << c.name;
    } else {
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_STREQ(found, c.text) << c.name;
    }
  }
}

TEST(ColorNameTableTest, EveryFixedTextIsLowerCaseHash) {
  SystemColorPlatform platform;
  ColorNameTable table(platform);
  for (size_t i = 0; i < table.size(); ++i) {
    const std::string text = table.TextAt(i);
    // The length is asserted, not just expected, because the loop below indexes up to the seventh
    // character.
    ASSERT_EQ(text.size(), 7u) << table.NameAt(i);
    EXPECT_EQ(text[0], '#');
    for (size_t k = 1; k < 7; ++k) {
      const char c = text[k];
      EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << table.NameAt(i);
    }
  }
}

TEST(ColorNameTableTest, LoadedTableReflectsTheSystemColoursAtLoad) {
  const ColorNameTable& loaded = LoadedColorNames();
  EXPECT_EQ(loaded.size(), 173u);
  const uint32_t window = SystemPlatform().SystemColor(5);
  EXPECT_EQ(ParseColorText("window"), static_cast<ColorValue>(window & 0xFFFFFF));
  EXPECT_EQ(LookupColorName("window"), loaded.Find("window"));
  EXPECT_STREQ(LookupColorName("red"), "#ff0000");
}

}  // namespace
}  // namespace kzcss
