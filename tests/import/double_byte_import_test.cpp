// KZ_Import where the ANSI code page is double-byte: the test double with
// code page 932's lead bytes stands in for a Japanese Windows, so that these
// rows mirror those that tests/win32/dll_double_byte_test.cpp runs through
// the DLL under Wine. The text arrives as UTF-16 and is converted to the
// code page, whose second bytes \ { } [ ~ the reader must not take for CSS.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "import/import_fixtures.h"
#include "kzcss/style_list.h"
#include "platform/platform.h"
#include "support/conversion_calls.h"
#include "support/double_byte_platform.h"
#include "support/file_text.h"
#include "support/test_platform.h"

namespace kzcss::testing {
namespace {

std::u16string FaceNameW(const DecodedRecord& record) {
  std::u16string face;
  for (size_t i = 0; i < KZ_RECORD_FACE_NAME_W_UNITS; ++i) {
    const char16_t unit = record.U16(KZ_RECORD_FACE_NAME_W + 2 * i);
    if (unit == 0) break;
    face.push_back(unit);
  }
  return face;
}

std::string FaceName(const DecodedRecord& record) {
  const char* face = reinterpret_cast<const char*>(&record.fixed[KZ_RECORD_FACE_NAME]);
  return std::string(face, strnlen(face, KZ_RECORD_FACE_NAME_BYTES));
}

class DoubleByteImport : public ::testing::Test {
 protected:
  DoubleByteImport() : platform_(DoubleBytePlatform::Like932(SystemPlatform())), use_(platform_) {}

  // The records of the UTF-16 text; none when the import fails.
  std::vector<DecodedRecord> Records(const std::u16string& css) {
    const std::vector<uint8_t> text = Utf16Text(css);
    const Outcome outcome = Import(text.data());
    EXPECT_EQ(outcome.status, 0);
    if (outcome.status != 0) return {};
    return DecodeBlock(outcome.bytes).records;
  }

  DoubleBytePlatform platform_;
  ScopedTestPlatform use_;
};

constexpr uint32_t kRed = 0x000000FF;

TEST_F(DoubleByteImport, AFaceKeepsEveryByte) {
  // ソ 83 5C, フ 83 74, ト 83 67, 表 95 5C.
  const std::vector<DecodedRecord> records =
      Records(u"p { font-family: '\u30BD\u30D5\u30C8\u8868' }");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, u"p");
  EXPECT_EQ(FaceNameW(records[0]), u"\u30BD\u30D5\u30C8\u8868");
  EXPECT_EQ(FaceName(records[0]), "\x83\x5C\x83\x74\x83\x67\x95\x5C");
}

TEST_F(DoubleByteImport, ClassNamesGiveOneRecordEach) {
  // ボタン (83 7B ...), マーク (83 7D 81 5B ...), ソース (83 5C 81 5B ...).
  for (const std::u16string name :
       {u".\u30DC\u30BF\u30F3", u".\u30DE\u30FC\u30AF", u".\u30BD\u30FC\u30B9"}) {
    const std::vector<DecodedRecord> records = Records(name + u" { color: red }");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, name);
    EXPECT_EQ(records[0].U32(KZ_RECORD_TEXT_COLOR), kRed);
  }
}

TEST_F(DoubleByteImport, AValueAndACommentHoldPairs) {
  struct Case {
    const char* what;
    std::u16string css;
    std::u16string name;
    std::u16string face;
  };
  const Case cases[] = {
      {"a value holding ー and マ, then the next declaration",
       u"p { font-family: \u30DE\u30FC\u30AF; color: red }", u"p", u"\u30DE\u30FC\u30AF"},
      {"a comment holding ボ within a class name",
       u".\u30DC/* \u30DC */\u30BF\u30F3 { color: red }", u".\u30DC\u30BF\u30F3", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<DecodedRecord> records = Records(c.css);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, c.name);
    EXPECT_EQ(FaceNameW(records[0]), c.face);
    EXPECT_EQ(records[0].U32(KZ_RECORD_TEXT_COLOR), kRed);
  }
}

// × is 81 7E: its "~" is no combinator, so "×b" names no element and is a
// paragraph style, while "× b" names a b, a run of text.
TEST_F(DoubleByteImport, ANamesElementIsJudgedByCharacters) {
  const std::vector<DecodedRecord> records =
      Records(u"\u00D7b { color: red } \u00D7 b { color: red }");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, u"\u00D7b");
  EXPECT_EQ(records[0].U16(KZ_RECORD_STYLE_TYPE), KZ_STYLE_TYPE_PARAGRAPH);
  EXPECT_EQ(records[1].name, u"\u00D7 b");
  EXPECT_EQ(records[1].U16(KZ_RECORD_STYLE_TYPE), KZ_STYLE_TYPE_CHARACTER);
}

// A sheet without lead bytes gives the block it gives on a single-byte
// code page: every corpus sheet that has none.
TEST(DoubleByteImportCorpus, SheetsWithoutLeadBytesGiveTheSameBlock) {
  DoubleBytePlatform platform = DoubleBytePlatform::Like932(SystemPlatform());
  const LeadBytes lead = platform.AnsiLeadBytes();
  size_t compared = 0;
  for (const NamedText& sheet : CorpusSheets(KZCSS_SOURCE_DIR)) {
    const std::string& css = sheet.text;
    bool has_lead = false;
    for (char c : css) has_lead = has_lead || lead.Contains(static_cast<unsigned char>(c));
    if (has_lead) continue;
    SCOPED_TRACE(sheet.name);
    const Outcome single = Import(css.c_str());
    Outcome twofold;
    {
      ScopedTestPlatform use(platform);
      twofold = Import(css.c_str());
    }
    ASSERT_EQ(single.status, 0);
    EXPECT_EQ(twofold.status, 0);
    EXPECT_TRUE(single.bytes == twofold.bytes);
    ++compared;
  }
  EXPECT_GE(compared, 8u) << "the vendored corpus is missing";
}

}  // namespace
}  // namespace kzcss::testing
