// KZ_Export where the ANSI code page is double-byte: the test double with
// code page 932's lead bytes stands in for a Japanese Windows, as in
// tests/win32/dll_double_byte_test.cpp under Wine. A name is checked for
// "#{}/@\" and has its spaces turned into "_" by characters, so a second
// byte (表 is 95 5C, ボ 83 7B) is none of them; the text reads back, through
// the same code page, to the same names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/export_block.h"
#include "kzcss/kzcss.h"
#include "kzcss/style_list.h"
#include "platform/platform.h"
#include "support/conversion_calls.h"
#include "support/double_byte_platform.h"
#include "support/test_platform.h"

namespace kzcss::testing {
namespace {

class DoubleByteExport : public ::testing::Test {
 protected:
  DoubleByteExport() : platform_(DoubleBytePlatform::Like932(SystemPlatform())), use_(platform_) {}

  static RecordLayout Style(const std::u16string& name, uint16_t styleType) {
    RecordLayout record;
    record.name = name;
    record.styleType = styleType;
    record.textColor = 0x000000FF;
    record.charValid = KZ_CHAR_VALID_TEXT_COLOR;
    return record;
  }

  ExportResult Export(const std::vector<RecordLayout>& records) {
    BlockLayout layout;
    layout.records = records;
    return ExportToMemory(layout);
  }

  struct ReadBack {
    std::u16string name;
    uint16_t styleType;
  };
  // The records that importing `css` (8-bit, in the code page) gives.
  std::vector<ReadBack> Import(const std::string& css) {
    std::vector<ReadBack> records;
    KzHandle handle = nullptr;
    EXPECT_EQ(ImportOnTestPlatform(1, 2, css.c_str(), &handle, 5, 6), 0) << css;
    if (handle == nullptr) return records;
    // The block came from the platform the entry point was given.
    Platform& platform = TestPlatform();
    const auto* block = static_cast<const uint8_t*>(platform.GlobalLock(handle));
    const uint32_t count = KzGetU32(block, KZ_LIST_HEADER_RECORD_COUNT);
    size_t at = KZ_LIST_HEADER_SIZE;
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* record = block + at;
      ReadBack read{u"", KzGetU16(record, KZ_RECORD_STYLE_TYPE)};
      for (size_t unit = 0; KzGetU16(record, KZ_RECORD_NAME + 2 * unit) != 0; ++unit) {
        read.name.push_back(KzGetU16(record, KZ_RECORD_NAME + 2 * unit));
      }
      records.push_back(read);
      at += KzGetU32(record, KZ_RECORD_RECORD_SIZE);
    }
    platform.GlobalUnlock(handle);
    platform.GlobalFree(handle);
    return records;
  }

  DoubleBytePlatform platform_;
  ScopedTestPlatform use_;
};

TEST_F(DoubleByteExport, NamesWithSecondBytesOfRefusedCharactersExportAndReadBack) {
  const std::u16string hyo = u"\u8868", source = u"\u30BD\u30FC\u30B9",
                       button = u"\u30DC\u30BF\u30F3";
  const ExportResult out =
      Export({Style(hyo, KZ_STYLE_TYPE_PARAGRAPH), Style(source, KZ_STYLE_TYPE_PARAGRAPH),
              Style(button, KZ_STYLE_TYPE_CHARACTER)});
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(out.css.find("\x95\x5C {"), 0u) << out.css;
  EXPECT_NE(out.css.find("\n}\r\n\x83\x5C\x81\x5B\x83\x58 {"), std::string::npos) << out.css;
  EXPECT_NE(out.css.find("\n}\r\n\x83\x7B\x83\x5E\x83\x93 {"), std::string::npos) << out.css;

  const std::vector<ReadBack> records = Import(out.css);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].name, hyo);
  EXPECT_EQ(records[1].name, source);
  EXPECT_EQ(records[2].name, button);
  EXPECT_EQ(records[2].styleType, KZ_STYLE_TYPE_CHARACTER);
}

TEST_F(DoubleByteExport, CharactersOfTheirOwnAreStillRefusedOrReplaced) {
  EXPECT_EQ(Export({Style(u"\u8868#", KZ_STYLE_TYPE_PARAGRAPH)}).status, 11);
  EXPECT_EQ(Export({Style(u"\u30BD/x", KZ_STYLE_TYPE_PARAGRAPH)}).status, 11);
  const ExportResult spaced = Export({Style(u"\u30DE \u30AF", KZ_STYLE_TYPE_PARAGRAPH)});
  ASSERT_EQ(spaced.status, 0);
  EXPECT_EQ(spaced.css.find("\x83\x7D_\x83\x4E {"), 0u) << spaced.css;
}

// × is 81 7E: "×b" names no element, where a "~" of its own would make
// it name a b, which import reads as a run of text unless the rule says
// "display: block". Each style reads back as the kind it was.
TEST_F(DoubleByteExport, AStylesKindSurvivesASecondByteTilde) {
  const std::u16string name = u"\u00D7b";
  const ExportResult out = Export({Style(name, KZ_STYLE_TYPE_PARAGRAPH)});
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(out.css.find("\x81\x7E"
                         "b {"),
            0u)
      << out.css;
  EXPECT_EQ(out.css.find("display"), std::string::npos) << out.css;
  std::vector<ReadBack> records = Import(out.css);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, name);
  EXPECT_EQ(records[0].styleType, KZ_STYLE_TYPE_PARAGRAPH);

  const ExportResult character = Export({Style(name, KZ_STYLE_TYPE_CHARACTER)});
  ASSERT_EQ(character.status, 0);
  records = Import(character.css);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].styleType, KZ_STYLE_TYPE_CHARACTER);
}

}  // namespace
}  // namespace kzcss::testing
