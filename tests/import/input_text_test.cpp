// The CSS text of KZ_Import in its encodings other than plain 8-bit text:
// UTF-8 with its byte-order mark, which must reach the ANSI code page exactly
// as the UTF-16 form of the same text does, and UTF-16 whose ANSI form is
// longer than its units (a double-byte code page).
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <string>
#include <vector>

#include "import/import_fixtures.h"
#include "import/utf8_decoder.h"
#include "kzcss/kzcss.h"
#include "platform/platform.h"
#include "support/conversion_calls.h"
#include "support/fault_injecting_platform.h"
#include "support/test_platform.h"
#include "wire/blocks.h"

namespace kzcss::testing {
namespace {

namespace rec = wire::record;

// The mark EF BB BF, then `body`, then the terminator.
std::vector<uint8_t> Utf8Text(const std::string& body) {
  const std::string text = "\xEF\xBB\xBF" + body;
  const char* start = text.c_str();
  return std::vector<uint8_t>(start, start + text.size() + 1);
}

std::string FaceName(const DecodedRecord& record) {
  const char* face = reinterpret_cast<const char*>(record.fixed.data() + rec::kFaceName);
  return std::string(face, strnlen(face, rec::kFaceNameBytes));
}

std::u16string FaceNameW(const DecodedRecord& record) {
  std::u16string face;
  for (size_t i = 0; i < rec::kFaceNameWUnits; ++i) {
    char16_t unit = static_cast<char16_t>(record.U16(rec::kFaceNameW + 2 * i));
    if (unit == 0) break;
    face.push_back(unit);
  }
  return face;
}

// --- The decoder on its own: the exact UTF-16 units, so that each maximal
// ill-formed subpart is seen to give exactly one U+FFFD.
TEST(Utf8DecoderTest, WellFormedAndIllFormedSequences) {
  struct Case {
    const char* label;
    std::string bytes;
    std::u16string units;
  };
  const std::vector<Case> cases = {
      {"ASCII", "body{color:red}", u"body{color:red}"},
      {"two bytes", "Acad\xC3\xA9mie", u"Acad\u00E9mie"},
      {"three bytes", "\xE2\x82\xAC \xE4\xB8\xAD \xEF\xBF\xBD", u"\u20AC \u4E2D \uFFFD"},
      {"four bytes, a surrogate pair", "a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
      {"the edges of each form",
       std::string("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80"
                   "\xF4\x8F\xBF\xBF"),
       u"\u007F\u0080\u07FF\u0800\uD7FF\uE000\U00010000\U0010FFFF"},
      {"a zero byte is decoded like any other", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"truncated three-byte sequence, then ASCII",
       "\xE1\x80"
       "A",
       u"\uFFFDA"},
      {"overlong two-byte form", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong four-byte form", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"lead bytes that start nothing", "\xF5\xFF\xC1", u"\uFFFD\uFFFD\uFFFD"},
      {"lone continuation bytes",
       "a\x80\xBF"
       "b",
       u"a\uFFFD\uFFFDb"},
      {"truncated four-byte sequences",
       "\xF0\x9F\x98"
       "x\xF1\x80"
       "y\xF3",
       u"\uFFFDx\uFFFDy\uFFFD"},
      {"a new lead byte ends a sequence", "\xE2\x82\xC3\xA9", u"\uFFFD\u00E9"},
      {"truncated at the end", "p{color:red}\xE2\x82", u"p{color:red}\uFFFD"},
      {"lead byte at the end", "x\xC3", u"x\uFFFD"},
  };
  for (const Case& c : cases) {
    std::vector<char16_t> units = {u'<'};  // appended to, not replaced
    const bool wellFormed =
        AppendUtf8AsUtf16(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), units);
    EXPECT_EQ(std::u16string(units.begin(), units.end()), u"<" + c.units) << c.label;
    // Bad input is what gives more U+FFFD than the bytes encode themselves.
    const auto replacements = std::count(c.units.begin(), c.units.end(), u'\uFFFD');
    size_t encoded = 0;
    for (size_t at = c.bytes.find("\xEF\xBF\xBD"); at != std::string::npos;
         at = c.bytes.find("\xEF\xBF\xBD", at + 3)) {
      ++encoded;
    }
    EXPECT_EQ(wellFormed, static_cast<size_t>(replacements) == encoded) << c.label;
  }
}

// --- Through KZ_Import. Each UTF-8 selector gives the block that the UTF-16
// text of its decoded units gives, and the name its ANSI form has: in the
// Windows-1252 page "é" keeps its character, a character outside the page
// and each U+FFFD become one "?". A character beyond U+FFFF has no name
// here: how many "?" its surrogate pair gets is the code page's affair (one
// in the portable build, one per unit under Wine), the same for both forms.
TEST(InputTextTest, Utf8WithTheMarkGivesTheBlockOfItsUtf16Form) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
    std::u16string name;
  };
  const std::vector<Case> cases = {
      {"body", u"body", u"body"},
      {"p.acad\xC3\xA9mie", u"p.acad\u00E9mie", u"p.acad\u00E9mie"},
      {"p.\xE2\x82\xAC", u"p.\u20AC", u"p.\u20AC"},
      {"p.\xE4\xB8\xAD", u"p.\u4E2D", u"p.?"},
      {"p.\xF0\x9F\x98\x80x", u"p.\U0001F600x", u""},
      {"a\xE1\x80"
       "Ab",
       u"a\uFFFDAb", u"a?Ab"},
      {"a\xC0\xAF"
       "b",
       u"a\uFFFD\uFFFDb", u"a??b"},
      {"a\xED\xA0\x80"
       "b",
       u"a\uFFFD\uFFFD\uFFFDb", u"a???b"},
      {"a\xF4\x90\x80\x80"
       "b",
       u"a\uFFFD\uFFFD\uFFFD\uFFFDb", u"a????b"},
      {"a\xEF\xBB\xBF"
       "b",
       u"a\uFEFFb", u"a?b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const std::vector<uint8_t> utf8 = Utf8Text(c.utf8 + " { color: red }");
    const std::vector<uint8_t> utf16 = Utf16Text(c.utf16 + u" { color: red }");
    Outcome from_utf8 = Import(utf8.data());
    Outcome from_utf16 = Import(utf16.data());
    ASSERT_EQ(from_utf8.status, 0);
    ASSERT_EQ(from_utf16.status, 0);
    EXPECT_EQ(from_utf8.bytes, from_utf16.bytes);
    DecodedBlock block = DecodeBlock(from_utf8.bytes);
    ASSERT_EQ(block.records.size(), 1u);
    if (!c.name.empty()) {
      EXPECT_EQ(block.records[0].name, c.name);
    }
    EXPECT_EQ(block.records[0].U32(rec::kTextColor), 0x000000FFu);
  }
  // A sequence cut off by the end of the text is one U+FFFD, after the rule.
  const std::vector<uint8_t> cut = Utf8Text("p { color: red }\xF0\x9F\x98");
  const std::vector<uint8_t> cut16 = Utf16Text(u"p { color: red }\uFFFD");
  Outcome from_utf8 = Import(cut.data());
  ASSERT_EQ(from_utf8.status, 0);
  EXPECT_EQ(from_utf8.bytes, Import(cut16.data()).bytes);
}

TEST(InputTextTest, Utf8FaceNameArrivesInTheAnsiPage) {
  const std::vector<uint8_t> utf8 =
      Utf8Text("h1 { font-family: 'Acad\xC3\xA9mie \xE2\x82\xAC'; color: red }");
  Outcome outcome = Import(utf8.data());
  ASSERT_EQ(outcome.status, 0);
  DecodedBlock block = DecodeBlock(outcome.bytes);
  ASSERT_EQ(block.records.size(), 1u);
  EXPECT_EQ(block.records[0].name, u"h1");
  EXPECT_EQ(FaceName(block.records[0]), "Acad\xE9mie \x80");
  EXPECT_EQ(FaceNameW(block.records[0]), u"Acad\u00E9mie \u20AC");
  // The 8-bit text with those bytes gives the very same block.
  EXPECT_EQ(outcome.bytes, Import("h1 { font-family: 'Acad\xE9mie \x80'; color: red }").bytes);
}

// Nothing after the mark is an empty style sheet, as a UTF-16 text of only
// its mark is (status 9); an empty input is bad input (status 1).
TEST(InputTextTest, EmptyTextsAfterTheMark) {
  const std::vector<uint8_t> only_mark = {0xEF, 0xBB, 0xBF, 0};
  const std::vector<uint8_t> mark_then_nul = {0xEF, 0xBB, 0xBF, 0,   'p', '{', 'c', 'o', 'l',
                                              'o',  'r',  ':',  'r', 'e', 'd', '}', 0};
  const std::vector<uint8_t> utf16_only_mark = {0xFF, 0xFE, 0, 0};
  const std::vector<uint8_t> mark_then_ill_formed = Utf8Text("\xC0\xAF");
  struct Case {
    const char* label;
    const void* text;
    uint16_t status;
  };
  const std::vector<Case> cases = {
      {"UTF-8 mark only", only_mark.data(), 9},
      {"UTF-8 mark, then a zero byte before the rule", mark_then_nul.data(), 9},
      {"UTF-8 mark, then only replacement characters", mark_then_ill_formed.data(), 9},
      {"UTF-16 mark only", utf16_only_mark.data(), 9},
      {"empty text", "", 1},
  };
  for (const Case& c : cases) {
    Outcome outcome = Import(c.text);
    EXPECT_EQ(outcome.status, c.status) << c.label;
    EXPECT_EQ(outcome.handle, kUntouched) << c.label;
  }
}

// Without the whole mark at the very start the text is 8-bit ANSI text, its
// bytes used as they are: C3 A9 stays two characters.
TEST(InputTextTest, TextWithoutTheMarkIsAnsi) {
  struct Case {
    std::string text;
    std::u16string name;
    std::string face;
  };
  const std::vector<Case> cases = {
      {"h1 { font-family: 'Acad\xC3\xA9mie' }", u"h1", "Acad\xC3\xA9mie"},
      {"\xEF\xBBh1 { font-family: x }", u"\u00EF\u00BBh1", "x"},
      {"\xEFh1 { font-family: x }", u"\u00EFh1", "x"},
      {"\xBB\xBFh1 { font-family: x }", u"\u00BB\u00BFh1", "x"},
      {" \xEF\xBB\xBFh1 { font-family: x }", u"\u00EF\u00BB\u00BFh1", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Outcome outcome = Import(c.text.c_str());
    ASSERT_EQ(outcome.status, 0);
    DecodedBlock block = DecodeBlock(outcome.bytes);
    ASSERT_EQ(block.records.size(), 1u);
    EXPECT_EQ(block.records[0].name, c.name);
    EXPECT_EQ(FaceName(block.records[0]), c.face);
  }
}

// A double-byte code page in miniature: ASCII keeps its byte, every other
// unit becomes the lead byte 0x85 and its low byte. Sizes and refusals follow
// the Windows function: a destination too small for the whole text gets 0.
class DoubleByteCodePage : public FaultInjectingPlatform {
 public:
  using FaultInjectingPlatform::FaultInjectingPlatform;
  int WideToAnsi(const char16_t* src, int srcUnits, char* dst, int dstBytes) override {
    ++conversions;
    if (src == nullptr || srcUnits <= 0) return 0;
    std::string out;
    for (int i = 0; i < srcUnits; ++i) {
      if (src[i] < 0x80) {
        out.push_back(static_cast<char>(src[i]));
      } else {
        out.push_back('\x85');
        out.push_back(static_cast<char>(src[i] & 0xFF));
      }
    }
    const int needed = static_cast<int>(out.size());
    if (dst == nullptr || dstBytes == 0) return needed;
    if (dstBytes < needed) return 0;
    std::memcpy(dst, out.data(), out.size());
    return needed;
  }
  int conversions = 0;
};

// The ANSI form of a UTF-16 text may be longer than its units; it gets the
// room it needs instead of failing with status 1.
TEST(InputTextTest, AnsiFormLongerThanTheUnitsIsConvertedWhole) {
  DoubleByteCodePage platform(SystemPlatform());
  ScopedTestPlatform override(platform);
  const std::vector<uint8_t> utf16 = Utf16Text(u"h1 { font-family: '\u00E9\u00E9\u00E9' }");
  const std::vector<uint8_t> utf8 = Utf8Text("h1 { font-family: '\xC3\xA9\xC3\xA9\xC3\xA9' }");
  Outcome from_utf16 = Import(utf16.data());
  ASSERT_EQ(from_utf16.status, 0);
  DecodedBlock block = DecodeBlock(from_utf16.bytes);
  ASSERT_EQ(block.records.size(), 1u);
  EXPECT_EQ(FaceName(block.records[0]), "\x85\xE9\x85\xE9\x85\xE9");
  EXPECT_GT(platform.conversions, 0);
  Outcome from_utf8 = Import(utf8.data());
  ASSERT_EQ(from_utf8.status, 0);
  EXPECT_EQ(from_utf8.bytes, from_utf16.bytes);
  EXPECT_EQ(platform.liveBlocks(), 0);
}

}  // namespace
}  // namespace kzcss::testing
