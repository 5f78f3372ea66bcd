// One record in, one rule's CSS out: names, paragraph attributes, frames,
// lists and character attributes, each checked on the exact bytes. The
// "display" lines are what import needs to read a rule back as the same
// kind of style: "inline" ends every character style's rule, "block" comes
// before a paragraph frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "export/export_block.h"
#include "platform/platform.h"
#include "platform/testing/fault_injecting_platform.h"

namespace kzcss::testing {
namespace {

// Every case runs at a screen resolution of 96 pixels per inch.
class BuilderTest : public ::testing::Test {
 protected:
  BuilderTest() : faults_(SystemPlatform()), use_(faults_) {
    faults_.SetScreenPixelsPerInch(96);
  }

  ExportResult ExportOne(const RecordLayout& record) {
    BlockLayout layout;
    layout.records = {record};
    return ExportToMemory(layout);
  }

  FaultInjectingPlatform faults_;
  ScopedPlatformOverride use_;
};

// The three declarations every default paragraph style carries.
const std::string kLeft = "text-align: left";
const std::string kZeroMargin = "margin: 0pt 0pt 0pt 0pt";
const std::string kNormal = "font-style: normal";
// The last declaration of every character style's rule.
const std::string kInline = "display: inline";

TEST_F(BuilderTest, WorkedExampleHeading1) {
  ExportResult out = ExportOne(Heading1Record());
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(out.css,
            "Heading_1 {\r\n\ttext-align: center;\r\n\tmargin: 0pt 0pt 0pt "
            "0pt;\r\n\tline-height: 100%;\r\n\tfont-family: 'Arial';\r\n\t"
            "font-size: 12pt;\r\n\tfont-weight: bold;\r\n\tfont-style: "
            "normal;\r\n}\r\n");
  EXPECT_EQ(out.size, out.css.size());
  // The memory block holds the text and one zero byte.
  ASSERT_EQ(out.block.size(), out.css.size() + 1);
  EXPECT_EQ(out.block.back(), 0);
}

struct RuleCase {
  const char* label;
  std::function<void(RecordLayout&)> setup;
  std::string selector;
  std::vector<std::string> lines;
};

class RuleCaseTest : public BuilderTest,
                     public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleCaseTest, ExportsExactly) {
  const RuleCase& c = GetParam();
  RecordLayout r;
  c.setup(r);
  ExportResult out = ExportOne(r);
  ASSERT_EQ(out.status, 0) << c.label;
  EXPECT_EQ(out.css, c.lines.empty() ? "" : RuleText(c.selector, c.lines))
      << c.label;
  EXPECT_EQ(out.size, out.css.size()) << c.label;
}

std::vector<RuleCase> ParagraphCases() {
  return {
      {"default paragraph", [](RecordLayout&) {}, "p", {kLeft, kZeroMargin, kNormal}},
      {"right", [](RecordLayout& r) { r.paraFormat = 1 << 14; }, "p",
       {"text-align: right", kZeroMargin, kNormal}},
      {"justify", [](RecordLayout& r) { r.paraFormat = 3 << 14; }, "p",
       {"text-align: justify", kZeroMargin, kNormal}},
      {"pagination 0x19",
       [](RecordLayout& r) { r.paraFormat = 0x19; },
       "p",
       {kLeft, "page-break-inside: avoid", "page-break-after: avoid",
        "page-break-before: always", kZeroMargin, kNormal}},
      {"widows and orphans 2 and 3",
       [](RecordLayout& r) { r.paraFormat = 0x60; },
       "p",
       {kLeft, "widows: 2", "orphans: 2", "widows: 3", "orphans: 3",
        kZeroMargin, kNormal}},
      {"widows and orphans 4 with centre",
       [](RecordLayout& r) { r.paraFormat = 0x8080; },
       "p",
       {"text-align: center", "widows: 4", "orphans: 4", kZeroMargin, kNormal}},
      {"unnamed pagination bits give nothing",
       [](RecordLayout& r) { r.paraFormat = 0x3F06; },
       "p",
       {kLeft, kZeroMargin, kNormal}},
      {"margins top right bottom left, signed",
       [](RecordLayout& r) {
         r.spaceBefore = 30;
         r.rightIndent = -360;
         r.spaceAfter = 15;
         r.leftIndent = 1;
         r.firstIndent = 720;
       },
       "p",
       {kLeft, "margin: 1.5pt -18pt 0.75pt 0.05pt", kNormal}},
      {"extreme margins",
       [](RecordLayout& r) {
         r.spaceBefore = -32768;
         r.rightIndent = 32767;
       },
       "p",
       {kLeft, "margin: -1638.4pt 1638.35pt 0pt 0pt", kNormal}},
      {"percent line height",
       [](RecordLayout& r) { r.lineSpacing = 150; },
       "p",
       {kLeft, kZeroMargin, "line-height: 150%", kNormal}},
      {"fixed line height",
       [](RecordLayout& r) { r.lineSpacing = 0x8000 + 240; },
       "p",
       {kLeft, kZeroMargin, "line-height: 12pt", kNormal}},
      {"fixed line height 0",
       [](RecordLayout& r) { r.lineSpacing = 0x8000; },
       "p",
       {kLeft, kZeroMargin, "line-height: 0pt", kNormal}},
      {"largest fixed line height",
       [](RecordLayout& r) { r.lineSpacing = 0xFFFF; },
       "p",
       {kLeft, kZeroMargin, "line-height: 1638.35pt", kNormal}},
      {"Body gets no margin",
       [](RecordLayout& r) { r.name = u"Body"; r.spaceBefore = 20; },
       "Body",
       {kLeft, kNormal}},
      {"BODY gets no margin",
       [](RecordLayout& r) { r.name = u"BODY"; },
       "BODY",
       {kLeft, kNormal}},
      {"Bodyx gets a margin",
       [](RecordLayout& r) { r.name = u"Bodyx"; },
       "Bodyx",
       {kLeft, kZeroMargin, kNormal}},
      {"body2 gets a margin",
       [](RecordLayout& r) { r.name = u"body2"; },
       "body2",
       {kLeft, kZeroMargin, kNormal}},
      {"body with a longer nameLength gets a margin",
       [](RecordLayout& r) {
         r.name = u"body";
         r.nameLength = 12;
         r.extra = {0, 0};  // the two further name bytes the field claims
       },
       "body",
       {kLeft, kZeroMargin, kNormal}},
  };
}

std::vector<RuleCase> FrameCases() {
  auto frame = [](uint16_t flags, uint16_t width, uint16_t distance) {
    return [=](RecordLayout& r) {
      r.frameFlags = flags;
      r.frameWidth = width;
      r.frameDistance = distance;
    };
  };
  auto lines = [](const char* style, const char* width, const char* padding) {
    return std::vector<std::string>{kLeft,
                                    kZeroMargin,
                                    "display: block",
                                    "border-color: black",
                                    std::string("border-style: ") + style,
                                    std::string("border-width: ") + width,
                                    std::string("padding: ") + padding,
                                    kNormal};
  };
  return {
      {"all sides double", frame(0x4F, 15, 30), "p", lines("double", "1px", "1.5pt")},
      {"all sides single", frame(0x2F, 23, 20), "p", lines("solid", "2px", "1pt")},
      {"22 twips round down", frame(0x0F, 22, 0), "p", lines("solid", "1px", "0pt")},
      {"half a pixel rounds up", frame(0x0F, 225, 0), "p", lines("solid", "15px", "0pt")},
      {"top and bottom", frame(0x0C, 30, 30), "p", lines("solid", "2px 0px", "1.5pt 0pt")},
      {"left and right", frame(0x03, 30, 30), "p", lines("solid", "0px 2px", "0pt 1.5pt")},
      {"top only", frame(0x04, 15, 30), "p", lines("solid", "1px 0px 0px", "1.5pt 0pt 0pt")},
      {"bottom only", frame(0x08, 15, 30), "p", lines("solid", "0px 0px 1px", "0pt 0pt 1.5pt")},
      {"left and top", frame(0x05, 15, 30), "p",
       lines("solid", "1px 0px 0px 1px", "1.5pt 0pt 0pt 1.5pt")},
      {"right and bottom", frame(0x0A, 15, 30), "p",
       lines("solid", "0px 1px 1px 0px", "0pt 1.5pt 1.5pt 0pt")},
      {"left alone", frame(0x01, 15, 30), "p",
       lines("solid", "0px 0px 0px 1px", "0pt 0pt 0pt 1.5pt")},
      {"left, right and top", frame(0x07, 15, 30), "p",
       lines("solid", "1px 1px 0px", "1.5pt 1.5pt 0pt")},
      {"left, top and bottom", frame(0x0D, 15, 30), "p",
       lines("solid", "1px 0px 1px 1px", "1.5pt 0pt 1.5pt 1.5pt")},
      {"widest frame", frame(0x0F, 65535, 65535), "p",
       lines("solid", "4369px", "3276.75pt")},
      // A line thinner than half a pixel is still a line: 1px, never 0px.
      {"one twip is one pixel", frame(0x0F, 1, 0), "p", lines("solid", "1px", "0pt")},
      {"7 twips (0.47px) is one pixel", frame(0x0F, 7, 0), "p", lines("solid", "1px", "0pt")},
      {"8 twips (0.53px) rounds to one pixel", frame(0x0F, 8, 0), "p",
       lines("solid", "1px", "0pt")},
      {"thin side of a one-sided frame", frame(0x04, 1, 30), "p",
       lines("solid", "1px 0px 0px", "1.5pt 0pt 0pt")},
      {"a frame of width 0 stays 0px", frame(0x2F, 0, 20), "p", lines("solid", "0px", "1pt")},
      {"line kind without sides", frame(0x60, 15, 30), "p", {kLeft, kZeroMargin, kNormal}},
  };
}

std::vector<RuleCase> ListCases() {
  auto list = [](int16_t type, uint8_t bullet, int16_t firstIndent) {
    return [=](RecordLayout& r) {
      r.listType = type;
      r.bulletChar = bullet;
      r.firstIndent = firstIndent;
    };
  };
  auto lines = [](const char* type, const char* position) {
    return std::vector<std::string>{kLeft, kZeroMargin,
                                    std::string("list-style-type: ") + type,
                                    std::string("list-style-position: ") + position,
                                    kNormal};
  };
  return {
      {"type 0 with a disc", list(0, 0xB7, 0), "p", lines("disc", "inside")},
      {"bullets disc", list(2, 0xB7, -1), "p", lines("disc", "outside")},
      {"bullets circle", list(2, 0x6F, 0), "p", lines("circle", "inside")},
      {"bullets square", list(2, 0x7F, 0), "p", lines("square", "inside")},
      {"unknown bullet", list(2, 0x41, 0), "p", lines("disc", "inside")},
      {"decimal", list(3, 0x6F, -360), "p", lines("decimal", "outside")},
      {"lower alpha", list(4, 0, 0), "p", lines("lower-alpha", "inside")},
      {"upper alpha", list(5, 0, 0), "p", lines("upper-alpha", "inside")},
      {"upper roman", list(6, 0, 0), "p", lines("upper-roman", "inside")},
      {"lower roman", list(7, 0, 0), "p", lines("lower-roman", "inside")},
      {"unknown type is a bullet list", list(8, 0x7F, 0), "p", lines("square", "inside")},
      {"negative type is a bullet list", list(-1, 0, 0), "p", lines("disc", "inside")},
      {"no list", list(1, 0x7F, -360), "p", {kLeft, kZeroMargin, kNormal}},
  };
}

std::vector<RuleCase> CharacterCases() {
  auto para = [](std::function<void(RecordLayout&)> f) { return f; };
  auto chr = [](uint32_t valid, std::function<void(RecordLayout&)> f) {
    return [=](RecordLayout& r) {
      r.styleType = 2;
      r.charValid = valid;
      f(r);
    };
  };
  auto none = [](RecordLayout&) {};
  return {
      {"face name", para([](RecordLayout& r) { r.faceName = "Times New Roman"; }), "p",
       {kLeft, kZeroMargin, "font-family: 'Times New Roman'", kNormal}},
      {"quoted face name loses its quotes",
       para([](RecordLayout& r) { r.faceName = "\"Courier\""; }), "p",
       {kLeft, kZeroMargin, "font-family: 'Courier'", kNormal}},
      {"32-byte face name without terminator",
       para([](RecordLayout& r) { r.faceName = std::string(32, 'F'); }), "p",
       {kLeft, kZeroMargin, "font-family: '" + std::string(32, 'F') + "'", kNormal}},
      // A face name goes in single quotes unless it holds one itself: the
      // reader would end the name there ("Bob's Font" would read as "Bob").
      {"apostrophe in the face name gives double quotes",
       para([](RecordLayout& r) { r.faceName = "Bob's Font"; }), "p",
       {kLeft, kZeroMargin, "font-family: \"Bob's Font\"", kNormal}},
      {"apostrophe at the end of the face name gives double quotes",
       para([](RecordLayout& r) { r.faceName = "Bobs'"; }), "p",
       {kLeft, kZeroMargin, "font-family: \"Bobs'\"", kNormal}},
      {"double quote in the face name keeps single quotes",
       para([](RecordLayout& r) { r.faceName = "12\" Ruler"; }), "p",
       {kLeft, kZeroMargin, "font-family: '12\" Ruler'", kNormal}},
      // Neither kind can enclose it whole; it keeps the single quotes.
      {"both quote kinds keep single quotes",
       para([](RecordLayout& r) { r.faceName = "Bob's \"Best\""; }), "p",
       {kLeft, kZeroMargin, "font-family: 'Bob's \"Best\"'", kNormal}},
      {"enclosing quotes go before the quote is chosen",
       para([](RecordLayout& r) { r.faceName = "'Quoted'"; }), "p",
       {kLeft, kZeroMargin, "font-family: 'Quoted'", kNormal}},
      {"font size", para([](RecordLayout& r) { r.fontHeight = -210; }), "p",
       {kLeft, kZeroMargin, "font-size: 10.5pt", kNormal}},
      {"positive font height", para([](RecordLayout& r) { r.fontHeight = 240; }), "p",
       {kLeft, kZeroMargin, "font-size: -12pt", kNormal}},
      {"weight 400", para([](RecordLayout& r) { r.fontWeight = 400; }), "p",
       {kLeft, kZeroMargin, "font-weight: normal", kNormal}},
      {"weight 600", para([](RecordLayout& r) { r.fontWeight = 600; }), "p",
       {kLeft, kZeroMargin, "font-weight: normal", kNormal}},
      {"italic", para([](RecordLayout& r) { r.italic = 1; }), "p",
       {kLeft, kZeroMargin, "font-style: italic"}},
      {"underline keeps its trailing space",
       para([](RecordLayout& r) { r.underline = 1; }), "p",
       {kLeft, kZeroMargin, kNormal, "text-decoration: underline "}},
      {"underline and strike-out",
       para([](RecordLayout& r) { r.underline = 2; r.strikeOut = 1; }), "p",
       {kLeft, kZeroMargin, kNormal, "text-decoration: underline line-through"}},
      {"strike-out alone", para([](RecordLayout& r) { r.strikeOut = 1; }), "p",
       {kLeft, kZeroMargin, kNormal, "text-decoration: line-through"}},
      {"red text", para([](RecordLayout& r) { r.textColor = 0x000000FF; }), "p",
       {kLeft, kZeroMargin, kNormal, "color: #FF0000"}},
      {"black text", para([](RecordLayout& r) { r.textColor = 0; }), "p",
       {kLeft, kZeroMargin, kNormal, "color: #000000"}},
      {"colour markers are no colours",
       para([](RecordLayout& r) { r.textColor = 0x01000000; r.backColor = 0xFF00FF00; }),
       "p", {kLeft, kZeroMargin, kNormal}},
      {"cleared background marker",
       para([](RecordLayout& r) { r.backColor = 0x80000000; }), "p",
       {kLeft, kZeroMargin, kNormal}},
      {"background", para([](RecordLayout& r) { r.backColor = 0x00FFFF00; }), "p",
       {kLeft, kZeroMargin, kNormal, "background-color: #00FFFF"}},
      {"every character attribute in order",
       para([](RecordLayout& r) {
         r.faceName = "Arial";
         r.fontHeight = -240;
         r.fontWeight = 700;
         r.italic = 1;
         r.underline = 1;
         r.textColor = 0x00123456;
         r.backColor = 0x00ABCDEF;
       }),
       "p",
       {kLeft, kZeroMargin, "font-family: 'Arial'", "font-size: 12pt",
        "font-weight: bold", "font-style: italic", "text-decoration: underline ",
        "color: #563412", "background-color: #EFCDAB"}},
      {"character style without valid bits has no rule",
       chr(0, [](RecordLayout& r) {
         r.faceName = "Arial";
         r.fontHeight = -240;
         r.italic = 1;
         r.underline = 1;
         r.textColor = 0xFF;
         r.backColor = 0xFF;
         r.paraFormat = 0x8019;
       }),
       "p", {}},
      {"character style decoration none", chr(0x30, none), "p",
       {"text-decoration: none", kInline}},
      {"character style underline bit only", chr(0x10, none), "p",
       {"text-decoration: none", kInline}},
      {"character style strike-out ignored without its bit",
       chr(0x10, [](RecordLayout& r) { r.strikeOut = 1; }), "p",
       {"text-decoration: none", kInline}},
      {"character style strike-out",
       chr(0x20, [](RecordLayout& r) { r.strikeOut = 1; r.underline = 1; }), "p",
       {"text-decoration: line-through", kInline}},
      {"character style italic bit", chr(0x8, none), "p", {kNormal, kInline}},
      {"character style size bit",
       chr(0x2, [](RecordLayout& r) { r.fontHeight = -300; r.fontWeight = 700; }), "p",
       {"font-size: 15pt", kInline}},
      {"character style weight bit with weight 0", chr(0x4, none), "p", {}},
      {"character style face bit",
       chr(0x1, [](RecordLayout& r) { r.faceName = "Symbol"; }), "p",
       {"font-family: 'Symbol'", kInline}},
      {"character style colours",
       chr(0x180, [](RecordLayout& r) { r.textColor = 0xFF0000; r.backColor = 0x50000000; }),
       "p", {"color: #0000FF", kInline}},
      {"character style no text colour", chr(0x80, none), "p", {}},
      {"character style has no paragraph attributes",
       chr(0x8, [](RecordLayout& r) {
         r.paraFormat = 0x8019;
         r.lineSpacing = 100;
         r.frameFlags = 0xF;
         r.listType = 3;
       }),
       "p", {kNormal, kInline}},
      {"character style with an apostrophe in its face",
       chr(0x1, [](RecordLayout& r) { r.faceName = "Bob's Font"; }), "p",
       {"font-family: \"Bob's Font\"", kInline}},
  };
}

std::vector<RuleCase> NameCases() {
  auto named = [](std::u16string name) {
    return [=](RecordLayout& r) {
      r.styleType = 2;
      r.charValid = 0x8;
      r.name = name;
    };
  };
  return {
      {"space becomes underscore", named(u"My Style"), "My_Style", {kNormal, kInline}},
      {"every space", named(u" a  b "), "_a__b_", {kNormal, kInline}},
      {"point kept", named(u"a.b"), "a.b", {kNormal, kInline}},
      {"percent kept", named(u"50%"), "50%", {kNormal, kInline}},
      {"tab kept", named(u"a\tb"), "a\tb", {kNormal, kInline}},
      {"Latin-1 letter in the code page", named(u"caf\u00E9"), "caf\xE9", {kNormal, kInline}},
      {"missing character becomes the default", named(u"a\u4E2Db"), "a?b", {kNormal, kInline}},
      {"name ends at its first zero unit", named(std::u16string(u"ab\0cd", 5)), "ab",
       {kNormal, kInline}},
      {"name that is only a zero unit", named(std::u16string(u"\0x", 2)), "", {kNormal, kInline}},
  };
}

std::string CaseName(const ::testing::TestParamInfo<RuleCase>& info) {
  std::string name;
  for (const char* p = info.param.label; *p; ++p) {
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Paragraph, RuleCaseTest,
                         ::testing::ValuesIn(ParagraphCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Frame, RuleCaseTest, ::testing::ValuesIn(FrameCases()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(List, RuleCaseTest, ::testing::ValuesIn(ListCases()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Character, RuleCaseTest,
                         ::testing::ValuesIn(CharacterCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Name, RuleCaseTest, ::testing::ValuesIn(NameCases()),
                         CaseName);

TEST_F(BuilderTest, FrameWidthFollowsTheScreenResolution) {
  struct Case {
    int dpi;
    uint16_t twips;
    std::string width;
  };
  const std::vector<Case> cases = {
      {96, 1440, "96px"}, {120, 1440, "120px"}, {72, 1440, "72px"},
      {72, 10, "1px"},  // 0.5px rounds up
      {72, 9, "1px"},   // 0.45px would round to nothing
      {120, 5, "1px"},  // 0.42px
  };
  for (const Case& c : cases) {
    RecordLayout r;
    r.frameFlags = 0x0F;
    r.frameWidth = c.twips;
    faults_.SetScreenPixelsPerInch(c.dpi);
    ExportResult out = ExportOne(r);
    EXPECT_NE(out.css.find("\tborder-width: " + c.width + ";"), std::string::npos)
        << c.dpi << " " << c.twips << "\n" << out.css;
  }
}

TEST_F(BuilderTest, ForbiddenNameCharactersEndTheExport) {
  for (char16_t bad : std::u16string(u"#{}/@\\")) {
    BlockLayout layout;
    RecordLayout good;
    good.name = u"first";
    RecordLayout r;
    r.name = std::u16string(u"x") + bad + u"y";
    layout.records = {good, r};
    ExportResult out = ExportToMemory(layout);
    EXPECT_EQ(out.status, 11) << static_cast<char>(bad);
    // Nothing is written, not even the earlier rule, and nothing handed over.
    EXPECT_TRUE(out.block.empty());
    EXPECT_EQ(out.size, 0xDEADBEEFu);
    EXPECT_EQ(faults_.liveBlocks(), 0);
  }
}

TEST_F(BuilderTest, ForbiddenCharacterIsJudgedAfterConversion) {
  // A character the code page lacks becomes "?", which is allowed; the
  // fullwidth number sign is not the ASCII one.
  RecordLayout r;
  r.styleType = 2;
  r.charValid = 0x8;
  r.name = u"a\uFF03b";
  ExportResult out = ExportOne(r);
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.css, RuleText("a?b", {kNormal, kInline}));
}

}  // namespace
}  // namespace kzcss::testing
