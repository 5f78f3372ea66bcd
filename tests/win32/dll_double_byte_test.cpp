// KZ_Import through kzcss.dll where the system's ANSI code page is the
// double-byte 932 (Japanese): the ANSI form of a UTF-16 text may take two
// bytes for one unit, and must still be converted whole. The program runs
// under Wine with LC_ALL=ja_JP.UTF-8 (tests/win32/run_in_locale.sh); every
// case first checks that the code page really is 932, so a run in another
// locale fails instead of passing for the wrong reason.
#include <gtest/gtest.h>

#include <string>

#include "kzcss/style_list.h"
#include "win32/host_blocks.h"
#include "win32/host_memory.h"
#include "win32/loaded_dll.h"

namespace kzcss::win32test {
namespace {

constexpr UINT kJapaneseCodePage = 932;

// The UTF-16 text with its mark, little- or big-endian.
Bytes Utf16Text(const std::u16string& text, bool bigEndian) {
  Bytes bytes;
  for (char16_t unit : u"\uFEFF" + text + u'\0') {
    const uint8_t low = static_cast<uint8_t>(unit), high = static_cast<uint8_t>(unit >> 8);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
  return bytes;
}

std::string Utf8Text(const std::string& text) { return "\xEF\xBB\xBF" + text; }

std::string FaceName(const Bytes& record) {
  const char* face = reinterpret_cast<const char*>(&record[KZ_RECORD_FACE_NAME]);
  return std::string(face, strnlen(face, KZ_RECORD_FACE_NAME_BYTES));
}

std::u16string FaceNameW(const Bytes& record) {
  std::u16string face;
  for (size_t i = 0; i < KZ_RECORD_FACE_NAME_W_UNITS; ++i) {
    const char16_t unit = KzGetU16(record.data(), KZ_RECORD_FACE_NAME_W + 2 * i);
    if (unit == 0) break;
    face.push_back(unit);
  }
  return face;
}

class DoubleByteCodePage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::GetACP(), kJapaneseCodePage)
        << "the ANSI code page is not 932: run under Wine with LC_ALL=ja_JP.UTF-8 "
           "(scripts/test-win32.sh generates that locale)";
    import_ = FindEntryPoints(Lookup::ByName).import;
    ASSERT_NE(import_, nullptr) << DllLoadError();
  }

  struct Outcome {
    uint16_t status = 0xFFFF;
    Bytes block;
  };

  Outcome Import(const void* text) {
    Outcome outcome;
    KzHandle result = nullptr;
    outcome.status = import_(11, 22, text, &result, 55, 66);
    if (outcome.status == 0 && result != nullptr) {
      outcome.block = GlobalBlock(reinterpret_cast<HGLOBAL>(result)).Bytes();
    } else {
      EXPECT_EQ(result, nullptr) << "a failed import stored a result";
    }
    return outcome;
  }

  ImportFn import_ = nullptr;
};

// The text of the report: one character of the face name is two bytes in
// the code page, so its ANSI form is longer than its UTF-16 units.
TEST_F(DoubleByteCodePage, Utf16TextOfDoubleByteCharactersImports) {
  const std::u16string wide = u"p { font-family: '\u898B\u51FA\u3057' } h1 { color: red }";
  // The same text in code page 932 (Shift JIS): 見 8C A9, 出 8F 6F, し 82 B5.
  const std::string face = "\x8C\xA9\x8F\x6F\x82\xB5";
  const std::string ansi = "p { font-family: '" + face + "' } h1 { color: red }";
  const Outcome fromAnsi = Import(ansi.c_str());
  ASSERT_EQ(fromAnsi.status, 0);

  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    const Bytes text = Utf16Text(wide, bigEndian);
    const Outcome fromUtf16 = Import(text.data());
    ASSERT_EQ(fromUtf16.status, 0);
    EXPECT_EQ(fromUtf16.block, fromAnsi.block);
    const std::vector<Bytes> records = RecordsOfImportResult(fromUtf16.block);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(RecordName(records[0]), u"p");
    EXPECT_EQ(FaceName(records[0]), face);
    EXPECT_EQ(FaceNameW(records[0]), u"\u898B\u51FA\u3057");
    EXPECT_EQ(RecordName(records[1]), u"h1");
    EXPECT_EQ(KzGetU32(records[1].data(), KZ_RECORD_TEXT_COLOR), 0x000000FFu);
  }
}

// Texts whose every character is two bytes, in names and values, with a
// character the code page lacks; UTF-8 with its mark goes the same way.
TEST_F(DoubleByteCodePage, Utf8AndUtf16GiveTheBlockOfTheAnsiText) {
  struct Case {
    std::u16string wide;
    std::string utf8;
    std::string ansi;
    std::u16string firstName;
  };
  const Case cases[] = {
      {u"\u898B\u51FA\u3057 { color: red }", "\xE8\xA6\x8B\xE5\x87\xBA\xE3\x81\x97 { color: red }",
       "\x8C\xA9\x8F\x6F\x82\xB5 { color: red }", u"\u898B\u51FA\u3057"},
      {u"p { font-family: '\u3057\u3057\u3057\u3057' }",
       "p { font-family: '\xE3\x81\x97\xE3\x81\x97\xE3\x81\x97\xE3\x81\x97' }",
       "p { font-family: '\x82\xB5\x82\xB5\x82\xB5\x82\xB5' }", u"p"},
      // é has no place in 932: the default character, whatever the encoding.
      {u"p.caf\u00E9 { color: red }", "p.caf\xC3\xA9 { color: red }", "p.caf? { color: red }",
       u"p.caf?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ansi);
    const Outcome fromAnsi = Import(c.ansi.c_str());
    ASSERT_EQ(fromAnsi.status, 0);
    const std::vector<Bytes> records = RecordsOfImportResult(fromAnsi.block);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(RecordName(records[0]), c.firstName);
    const Bytes utf16 = Utf16Text(c.wide, false);
    const Outcome fromUtf16 = Import(utf16.data());
    EXPECT_EQ(fromUtf16.status, 0);
    EXPECT_EQ(fromUtf16.block, fromAnsi.block) << "UTF-16";
    const std::string utf8 = Utf8Text(c.utf8);
    const Outcome fromUtf8 = Import(utf8.c_str());
    EXPECT_EQ(fromUtf8.status, 0);
    EXPECT_EQ(fromUtf8.block, fromAnsi.block) << "UTF-8";
  }
}

}  // namespace
}  // namespace kzcss::win32test
