#include "reader/value_validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "model/vocabulary.h"

namespace kzcss {
namespace {

struct LexicalCase {
  const char* text;
  bool expected;
};

TEST(ValueTests, IsLength) {
  const LexicalCase cases[] = {
      {"12pt", true},
      {"-1.5em", true},
      {".5in", true},
      {"50%", true},
      {"1.2.3cm", true},
      {"12pxx", true},
      {"-px", true},
      {"3mm", true},
      {"2pc", true},
      {"1%x", true},
      {"-%", true},
      {".pt", true},
      {"12", false},
      {"12ex", false},
      {"+3px", false},
      {"12p", false},
      {"12PX", false},
      {"", false},
      {"px", false},
      {"-", false},
      {"1 px", false},
      {"--1px", false},
      {"1cn", false},
      {"1\xB5m", false},
      // rem: the third letter decides; what follows it is not looked at.
      {"1.25rem", true},
      {"-1rem", true},
      {"1remx", true},
      {"1re", false},
      {"1rex", false},
      {"1r", false},
      {"1REM", false},
      // A zero needs no unit; any other bare number does.
      {"0", true},
      {"-0", true},
      {"0.0", true},
      {".0", true},
      {"00", true},
      {"0.0.0", true},
      {"01", false},
      {"0.5", false},
      {".", false},
      {"-.", false},
  };
  for (const LexicalCase& c : cases) {
    EXPECT_EQ(IsLength(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(ValueTests, IsInteger) {
  const LexicalCase cases[] = {
      {"12", true},  {"", true},    {"007", true}, {"1.5", false},
      {"-1", false}, {"+1", false}, {"1 ", false}, {"\xB9", false},
  };
  for (const LexicalCase& c : cases) {
    EXPECT_EQ(IsInteger(c.text), c.expected) << '"' << c.text << '"';
  }
}

struct ColorCase {
  const char* text;
  bool expected;
  const char* text_after;  // the caller's text after the test
};

TEST(ValueTests, IsColorAndWhatItLeavesOfTheText) {
  const ColorCase cases[] = {
      {"rgb(1,2,3)", true, "rgb(1,2,3)"},
      {"rgbx", true, "rgbx"},
      {"rgb", true, "rgb"},
      {"#abc", true, "#abc"},
      {"#A0B0C0", true, "#A0B0C0"},  // not a name: case kept
      {"#ABC ", true, "#ABC"},
      {"red", true, "red"},
      {"Red ", true, "red"},  // trimmed and lower-cased in place
      {"NAVY", true, "navy"},
      {"re", false, "re"},
      {"Re  ", false, "Re"},     // trimmed, too short for the name lookup
      {"#abcd", true, "#abcd"},  // with alpha
      {"#a0b0c0d0", true, "#a0b0c0d0"},
      {"#abcde", false, "#abcde"},
      {"#abcg", false, "#abcg"},
      {"#a0b0c0dx", false, "#a0b0c0dx"},
      {"#ggg", false, "#ggg"},
      {"#", false, "#"},
      {"RGB(1,2,3)", false, "rgb(1,2,3)"},  // reached the name lookup
      {"hsl(1,2%,3%)", true, "hsl(1,2%,3%)"},
      {"hslx", true, "hslx"},  // as "rgb": the parser decides
      {"HSL(1,2%,3%)", false, "hsl(1,2%,3%)"},
      {"transparent", true, "transparent"},  // no colour, but a value
      {"Transparent ", true, "transparent"},
      {" red", false, " red"},
  };
  for (const ColorCase& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(IsColor(text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(text, c.text_after) << '"' << c.text << '"';
  }
}

struct SplitCase {
  const char* text;
  std::vector<std::string> words;
};

TEST(ValueTests, SplitWords) {
  const SplitCase cases[] = {
      {"1px solid red", {"1px", "solid", "red"}},
      {"1px   solid", {"1px", "solid"}},
      {"\"a b\"", {"a", "b"}},
      {"'Times New Roman'", {"Times", "New", "Roman"}},
      {"12pt 'Times New Roman'", {"12pt", "'Times", "New", "Roman'"}},
      {"'a b\"", {"a", "b"}},  // the two quotes need not match
      {"a", {"a"}},
      {"a ", {"a"}},
      {"a \tb", {"a", "b"}},      // white space after a separator is skipped
      {"a\tb c", {"a\tb", "c"}},  // only the space separates
      {" a", {"", "a"}},          // a leading space gives an empty word
      // A space inside parentheses belongs to the word.
      {"1px solid rgba(0, 0, 0, .1)", {"1px", "solid", "rgba(0, 0, 0, .1)"}},
      {"rgba(0,0,0,.5) url(x.png)", {"rgba(0,0,0,.5)", "url(x.png)"}},
      {"f(a (b c) d) e", {"f(a (b c) d)", "e"}},
      {"a) b", {"a)", "b"}},  // a ")" never closes below the top level
      {"a) (b c", {"a)", "(b c"}},
      {"calc(1px + 2px", {"calc(1px + 2px"}},  // unclosed: the rest is one word
      {"", {""}},
      {"'", {""}},
      // Around the eight words a list holds in place, and past them.
      {"1 2 3 4 5 6 7 8", {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {"1 2 3 4 5 6 7 8 9", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {"a b c d e f g h i j k l m n o p q",
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q"}},
  };
  for (const SplitCase& c : cases) {
    const WordList list = SplitWords(c.text);
    std::vector<std::string> words;
    for (std::string_view w : list) words.emplace_back(w);
    EXPECT_EQ(words, c.words) << '"' << c.text << '"';
    ASSERT_EQ(list.size(), c.words.size()) << '"' << c.text << '"';
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i], c.words[i]) << c.text;
    // A copy holds the same words, wherever the original keeps them.
    const WordList copy = list;
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), list.begin(), list.end())) << c.text;
  }
}

struct ValidateCase {
  const char* property;
  const char* value;
  bool expected;
};

TEST(ValueTests, ValidateValueByProperty) {
  const ValidateCase cases[] = {
      {"background-attachment", "Fixed", true},
      {"background-attachment", "repeat", false},
      {"color", "RED", true},
      {"color", "RGB(1,2,3)", true},
      {"color", "#ABC", true},
      {"color", "transparent", true},  // stored, so it overrides an earlier colour
      {"color", "RGBA(0,0,0,.5)", true},
      {"color", "hsla(0,0%,0%,.5)", true},
      {"color", "#12345678", true},
      {"color", "'red'", false},
      {"background-color", "TRANSPARENT", true},
      {"border-left-color", "blue", true},
      {"text-decoration-color", "#123456", true},
      {"text-decoration-color", "#12345", false},
      {"text-decoration-color", "#1234", true},
      {"border-collapse", "separate", true},
      {"border-collapse", "none", false},
      {"border-spacing", "2px", true},
      {"margin-top", "auto", false},
      {"margin-left", "12PT", true},
      {"padding-bottom", "0", true},
      {"padding-bottom", "5", false},
      {"margin-top", "1.25REM", true},
      {"text-indent", "-1em", true},
      {"width", "auto", false},
      {"width", "50%", true},
      {"max-width", "10px", true},
      {"border-top-style", "Dashed", true},
      {"border-top-style", "inherit", false},
      {"outline-style", "none", true},
      {"outline-style", "thin", false},
      {"border-right-width", "thick", true},
      {"outline-width", "thin", true},
      {"outline-width", "2px", true},
      {"outline-width", "scroll", false},
      {"height", "auto", true},
      {"top", "AUTO", true},
      {"bottom", "1in", true},
      {"left", "none", false},
      {"caption-side", "bottom", true},
      {"caption-side", "left", false},
      {"clear", "both", true},
      {"clear", "auto", false},
      {"direction", "RTL", true},
      {"display", "table-caption", true},
      {"display", "compact", false},
      {"display", "marker", false},
      {"display", "inline-block", true},
      {"display", "Inline-Flex", true},  // lower-cased first, as every value is
      {"display", "inline-grid", true},
      {"display", "flex", true},
      {"display", "GRID", true},
      {"display", "flow-root", true},
      {"display", "contents", false},
      {"display", "inline-blocks", false},
      {"empty-cells", "hide", true},
      {"float", "right", true},
      {"float", "both", false},
      {"font-family", "inherit", true},
      {"text-decoration", "anything at all", true},
      {"font-size", "12", true},
      {"font-size", "120%", true},
      {"font-size", "large", true},  // the size keywords, exactly as written
      {"font-size", "xx-small", true},
      {"font-size", "LARGE", false},
      {"font-size", "larger", false},
      {"font-size", "1.5", false},
      {"font-style", "oblique", true},
      {"font-style", "bold", false},
      {"font-variant", "small-caps", true},
      {"font-weight", "BOLD", true},
      {"font-weight", "900", true},
      {"font-weight", "light", true},
      {"font-weight", "italic", false},
      {"font-weight", "bold italic", false},
      {"font-weight", "950", false},
      {"letter-spacing", "normal", true},
      {"line-height", "1.5", true},  // a multiple of the font size
      {"line-height", ".5", true},
      {"line-height", "2", true},
      {"line-height", "0", true},
      {"line-height", "1.5.1", false},
      {"line-height", "-1.5", false},
      {"line-height", "+1.5", false},
      {"line-height", ".", false},
      {"letter-spacing", "1.5", false},  // only the line height takes a number
      {"line-height", "1.5em", true},
      {"word-spacing", "auto", false},
      {"list-style-position", "inside", true},
      {"list-style-type", "georgian", true},
      {"list-style-type", "hebrew", false},
      {"list-style-type", "Square", true},
      {"orphans", "2", true},
      {"widows", "-2", false},
      {"outline-color", "invert", true},
      {"outline-color", "red", true},
      {"outline-color", "auto", false},
      {"overflow", "scroll", true},
      {"page-break-after", "always", true},
      {"page-break-before", "avoid", true},
      {"page-break-inside", "always", false},
      {"position", "static", true},
      {"position", "sticky", false},
      {"quotes", "x", true},
      {"quotes", "", false},
      {"table-layout", "fixed", true},
      {"text-align", "justify", true},
      {"text-align", "-konq-center", false},
      {"text-transform", "capitalize", true},
      {"unicode-bidi", "embed", true},
      {"vertical-align", "text-bottom", true},
      {"vertical-align", "10px", false},
      {"visibility", "collapse", true},
      {"white-space", "nowrap", true},
      {"z-index", "10", true},
      {"z-index", "auto", true},
      {"z-index", "-1", false},
      {"background-repeat", "no-repeat", false},
      {"background-image", "none", false},
      {"clip", "auto", false},
      {"cursor", "pointer", false},
      {"list-style-image", "url(a.gif)", false},
      {"marker-offset", "1em", false},
      {"text-shadow", "none", false},
      {"outline", "1px solid red", false},
      {"margin", "1px", false},
      {"font", "bold", false},
      {"foo", "bar", false},
  };
  for (const ValidateCase& c : cases) {
    const PropertyId id = FindPropertyId(c.property);
    ASSERT_TRUE(id != 0 || std::string(c.property) == "foo") << c.property;
    EXPECT_EQ(ValidateValue(id, c.value), c.expected) << c.property << ": \"" << c.value << '"';
  }
}

TEST(ValueTests, ValidateValueRejectsEveryShorthandAndUnknownId) {
  for (PropertyId id : {PropertyId{0}, PropertyId{89}, PropertyId{95}, PropertyId{102},
                        PropertyId{103}, PropertyId{-1}}) {
    EXPECT_FALSE(ValidateValue(id, "1px")) << id;
    EXPECT_FALSE(ValidateValue(id, "red")) << id;
  }
}

TEST(ValueTests, ValidateValueDoesNotTouchLongValues) {
  // Longer than any keyword or colour name, but still a length or integer.
  const std::string digits(200, '7');
  EXPECT_TRUE(ValidateValue(prop::kWidth, digits + "PX"));
  EXPECT_TRUE(ValidateValue(prop::kOrphans, digits));
  EXPECT_FALSE(ValidateValue(prop::kColor, std::string(200, 'a')));
  EXPECT_TRUE(ValidateValue(prop::kColor, "RGB" + std::string(200, 'x')));
}

TEST(WhyRefused, SaysWhatIsWrongWithTheValue) {
  const struct {
    PropertyId id;
    const char* value;
    const char* why;
  } cases[] = {
      {prop::kWidth, "5", "a number without a unit"},
      {prop::kMarginLeft, "-1.5", "a number without a unit"},
      {prop::kWidth, "10vh", "a unit the filter does not read: vh"},
      {prop::kLineHeight, "2ex", "a unit the filter does not read: ex"},
      {prop::kTextIndent, "+3px", "a number with a plus sign"},
      {prop::kWidth, "auto", "a keyword this property does not take"},
      {prop::kDisplay, "contents", "a keyword this property does not take"},
      {prop::kOrphans, "1.5", "not a whole number"},
      {prop::kZIndex, "2px", "not a whole number"},
      {prop::kColor, "currentcolor", "a colour the filter cannot read"},
      {prop::kColor, "lab(50% 0 0)", "a function the filter does not read: lab("},
      {prop::kWidth, "calc(1px + 2px)", "a function the filter does not read: calc("},
      {prop::kFontWeight, "bold italic", "more than one word"},
      {prop::kCursor, "pointer", "the filter keeps no value of this property"},
      {prop::kOutline, "1px", "the filter keeps no value of this property"},
      {prop::kNone, "x", "the filter keeps no value of this property"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ValidateValue(c.id, c.value)) << c.value;
    EXPECT_EQ(WhyRefused(c.id, c.value), c.why) << GetPropertyName(c.id) << ": " << c.value;
  }
}

TEST(WhyRefused, KnowsEveryPropertyThatKeepsSomeValue) {
  // The properties validation never accepts, and the shorthands.
  const std::set<PropertyId> keep_nothing = {3,  4,  5,  23, 25, 26, 27, 28,
                                             35, 36, 44, 51, 65, 72, 78};
  for (PropertyId id = 1; id <= kPropertyCount; ++id) {
    const bool none = keep_nothing.count(id) != 0 || id >= prop::kBackground;
    EXPECT_EQ(WhyRefused(id, "@") == "the filter keeps no value of this property", none)
        << GetPropertyName(id);
  }
}

}  // namespace
}  // namespace kzcss
