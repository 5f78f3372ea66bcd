// The reader where the code page is double-byte, with the lead bytes of
// code page 932 (81..9F, E0..FC): a lead byte and the byte after it are one
// character, never CSS syntax. The characters below are 932's; each second
// byte is a byte the reader acts on when it stands alone. A few rows give a
// pair a second byte that no real pair has (";", "!", "/", a line feed), to
// show that the rule holds whatever the second byte is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "describe.h"
#include "reader/css_reader.h"
#include "reader/css_scanner.h"
#include "scan_trace.h"
#include "support/file_text.h"

namespace kzcss {
namespace {

using test::Describe;

const std::string kSo = "\x83\x5C";         // ソ, second byte "\"
const std::string kFu = "\x83\x74";         // フ
const std::string kTo = "\x83\x67";         // ト
const std::string kHyo = "\x95\x5C";        // 表, "\"
const std::string kBo = "\x83\x7B";         // ボ, "{"
const std::string kTa = "\x83\x5E";         // タ, "^"
const std::string kN = "\x83\x93";          // ン
const std::string kMa = "\x83\x7D";         // マ, "}"
const std::string kBar = "\x81\x5B";        // ー, "["
const std::string kKu = "\x83\x4E";         // ク
const std::string kSu = "\x83\x58";         // ス
const std::string kA = "\x83\x41";          // ア, "A"
const std::string kPu = "\x83\x76";         // プ, "v"
const std::string kWideSpace = "\x81\x40";  // the ideographic space, "@"

LeadBytes Cp932LeadBytes() {
  LeadBytes lead;
  lead.AddRange(0x81, 0x9F);
  lead.AddRange(0xE0, 0xFC);
  return lead;
}

// The chunks as the rule loop sees them: "<state>[<chunk text>]".
std::string Trace(const std::string& text, const LeadBytes& lead) {
  return test::ScanTrace(text, &lead);
}

struct Case {
  const char* what;
  std::string input;
  std::string expected;
};

TEST(DoubleByteScanner, APairIsNeverADelimiterOrACommentMark) {
  const LeadBytes lead = Cp932LeadBytes();
  // States: 1 between rules, 2 in a rule block, 4 block done, 6 at-rule.
  const Case cases[] = {
      {"ボ in a selector opens no block", "." + kBo + kTa + kN + "{color:red}",
       "2[." + kBo + kTa + kN + "] 4[color:red]"},
      {"マ in a block closes it not", "p{font-family:" + kMa + kKu + "}",
       "2[p] 4[font-family:" + kMa + kKu + "]"},
      {"マ in an at-rule's block is no brace", "@media x{p{a:" + kMa + "}}q{b:c}",
       "6[@media x] 4[p{a:" + kMa + "}] 2[q] 4[b:c]"},
      {"the ideographic space starts no at-rule", kWideSpace + "p{x:y}",
       "2[" + kWideSpace + "p] 4[x:y]"},
      {"a comment holding ボ", ".a/* " + kBo + " */b{x:y}", "2[.ab] 4[x:y]"},
      {"the pair after a comment is taken whole", ".a/**/" + kBo + "{x:y}",
       "2[.a" + kBo + "] 4[x:y]"},
      {"pairs across sixteen-byte windows",
       kBo + kBo + kBo + kBo + kBo + kBo + kBo + kBo + kBo + kBo + kBo + kBo + "{a:b}",
       "2[" + kBo + kBo + kBo + kBo + kBo + kBo + kBo + kBo + kBo + kBo + kBo + kBo + "] 4[a:b]"},
      {"a lead byte at the very end is one character", "p{x:y}\x83", "2[p] 4[x:y] 1[\x83]"},
      {"a second byte ; ends nothing", "a\x81;b{x:y}", "2[a\x81;b] 4[x:y]"},
      {"a second byte - starts no -->", "p{x:y}\x81-->ab", "2[p] 4[x:y] 1[\x81-->ab]"},
      {"a second byte / starts no comment", "p\x81/*x*/{a:b}", "2[p\x81/*x*/] 4[a:b]"},
      {"a second byte * ends no comment", "/*\x81*/ x*/p{a:b}", "2[p] 4[a:b]"},
      {"a second byte that is a line feed is kept", "p\x81\n{x:y}", "2[p\x81\n] 4[x:y]"},
      {"control bytes of their own are still dropped", "p\n\x81\x41\t{x:y}", "2[p\x81\x41] 4[x:y]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trace(c.input, lead), c.expected) << c.what;
  }
}

std::string Read(const std::string& css, const LeadBytes& lead) {
  Stylesheet sheet;
  ParseStylesheet(css.c_str(), sheet, nullptr, lead);
  return Describe(sheet);
}

// Property ids: 24 color, 33 font-family, 34 font-size.
TEST(DoubleByteReading, APairIsNeverCssSyntax) {
  const LeadBytes lead = Cp932LeadBytes();
  const std::string face = kSo + kFu + kTo + kHyo;
  const Case cases[] = {
      {"a face keeps its second bytes \\", "p { font-family: '" + face + "' }",
       "S(p) {33=" + face + "}"},
      {"class names with { } \\ as second bytes",
       "." + kBo + kTa + kN + ", ." + kMa + kBar + kKu + ", ." + kSo + kBar + kSu +
           " { color: red }",
       "D(|" + kBo + kTa + kN + ") D(|" + kMa + kBar + kKu + ") D(|" + kSo + kBar + kSu +
           ") {24=red}"},
      {"a value holding ー, then the next declaration",
       "p { font-family: " + kMa + kBar + kKu + "; color: red }",
       "S(p) {33=" + kMa + kBar + kKu + " 24=red}"},
      {"ー opens no bracket, so the comma separates", kBar + "a, b { color: red }",
       "S(" + kBar + "a) S(b) {24=red}"},
      {"a pair is no name byte", "p { c" + std::string("\x83o") + "lor: red }", "S(p) {}"},
      {"a second byte v makes no var(", ":root { --x: A } p { font-family: " + kPu + "ar(--x) }",
       "S(:root) {} / S(p) {33=" + kPu + "ar(--x)}"},
      {"a custom property holding マ", "p { --x: " + kMa + "; font-family: var(--x) }",
       "S(p) {33=" + kMa + "}"},
      {"a size keeps the case of a pair after its unit", "p { font: 12pt" + kA + " serif }",
       "S(p) {34=12pt" + kA + " 33=serif}"},
      {"!important after a pair", "p { font-family: " + kSo + " !important }",
       "S(p) {33=" + kSo + "}"},
      {"a second byte ; or ! ends no value", "p { font-family: a\x81;b\x81!c }",
       "S(p) {33=a\x81;b\x81!c}"},
      {"a second byte . splits no class", "p\x81.x { color: red }", "S(p\x81.x) {24=red}"},
      {"a second byte > is no combinator", "a \x81> b { color: red }", "S(a \x81> b) {24=red}"},
      {"a second byte space is not trimmed", "p { font-family: a\x81 }", "S(p) {33=a\x81 }"},
      {"a lead byte at the very end of the text", "p { font-family: a\x83", "S(p) {33=a\x83}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.input, lead), c.expected) << c.what;
  }
}

// The pieces a listener hears, one line each.
class Recorder : public LeftOutListener {
 public:
  void Report(const LeftOut& piece) override {
    text += std::to_string(static_cast<int>(piece.reason)) + " " +
            std::to_string(piece.position.line) + ":" + std::to_string(piece.position.column) +
            " " + std::string(piece.text) + "\n";
  }
  std::string text;
};

TEST(DoubleByteReading, APairIsTwoColumnsAndNoLineBreak) {
  const LeadBytes lead = Cp932LeadBytes();
  Recorder recorder;
  Stylesheet sheet;
  const std::string css = "p { a\x81\nb: c; x: y }";
  ParseStylesheet(css.c_str(), sheet, &recorder, lead);
  // Both unknown names stand on line 1; the pair's line feed is no break.
  EXPECT_EQ(recorder.text, "3 1:5 ab\n3 1:14 x\n");
}

// The reading of a text without lead bytes is the same whether the code
// page has them or not: every corpus sheet without one gives the same
// rules, and the listener hears the same pieces at the same places.
TEST(DoubleByteReading, SheetsWithoutLeadBytesReadAsInASingleBytePage) {
  const LeadBytes lead = Cp932LeadBytes();
  size_t compared = 0;
  for (const testing::NamedText& sheet : testing::CorpusSheets(KZCSS_SOURCE_DIR)) {
    const std::string& css = sheet.text;
    bool has_lead = false;
    for (char c : css) has_lead = has_lead || lead.Contains(static_cast<unsigned char>(c));
    if (has_lead) continue;
    SCOPED_TRACE(sheet.name);
    Recorder single_heard, double_heard;
    Stylesheet single, twofold;
    ParseStylesheet(css.c_str(), single, &single_heard);
    ParseStylesheet(css.c_str(), twofold, &double_heard, lead);
    ASSERT_FALSE(single.rules().empty());
    EXPECT_TRUE(Describe(single) == Describe(twofold));
    EXPECT_TRUE(single_heard.text == double_heard.text);
    Stylesheet unheard;
    ParseStylesheet(css.c_str(), unheard, nullptr, lead);
    EXPECT_TRUE(Describe(single) == Describe(unheard));
    ++compared;
  }
  EXPECT_GE(compared, 8u) << "the vendored corpus is missing";
}

}  // namespace
}  // namespace kzcss
