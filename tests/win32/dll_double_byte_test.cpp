// KZ_Import and KZ_Export through kzcss.dll where the system's ANSI code
// page is a double-byte one: the ANSI form of a UTF-16 text may take two
// bytes for one unit, and must still be converted whole; and a lead byte and
// the byte after it are one character, whose second byte is never CSS
// syntax. The program runs under Wine with LC_ALL=ja_JP.UTF-8 for 932, and
// zh_CN, ko_KR and zh_TW (.UTF-8) for 936, 949 and 950
// (tests/win32/run_in_locale.sh); KZCSS_CODE_PAGE names the code page the
// run is for (932 when unset), and every case first checks that it is the
// system's, so a run in another locale fails instead of passing for the
// wrong reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kzcss/style_list.h"
#include "platform/platform.h"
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

// --- Rows for each double-byte code page: characters whose second byte is
// one the reader or export acts on when it stands alone.

struct Character {
  std::u16string unit;
  std::string bytes;  // in the code page
};

struct CodePageRows {
  UINT codePage;
  // Each with its bytes, which the run checks first: the rows below are
  // made of these characters.
  std::vector<Character> characters;
  std::u16string face;                  // quoted
  std::vector<std::u16string> classes;  // each a class name of one record
  std::u16string value;                 // an unquoted face before another declaration
  std::u16string commentHeld;           // in a comment between the halves of a class name
  std::u16string classHalves[2];
  std::u16string secondByteV;            // followed by "ar(--x)": no var()
  std::vector<std::u16string> exported;  // style names
};

const CodePageRows kRows[] = {
    // Japanese (Shift JIS): ソ 83 5C, 表 95 5C, ボ 83 7B, マ 83 7D, ー 81 5B, プ 83 76.
    {932,
     {{u"\u30BD", "\x83\x5C"},
      {u"\u8868", "\x95\x5C"},
      {u"\u30DC", "\x83\x7B"},
      {u"\u30DE", "\x83\x7D"},
      {u"\u30FC", "\x81\x5B"},
      {u"\u30D7", "\x83\x76"}},
     u"\u30BD\u30D5\u30C8\u8868",                                            // ソフト表
     {u"\u30DC\u30BF\u30F3", u"\u30DE\u30FC\u30AF", u"\u30BD\u30FC\u30B9"},  // ボタン マーク ソース
     u"\u30DE\u30FC\u30AF",                                                  // マーク
     u"\u30DC",                                                              // ボ
     {u"\u30DC", u"\u30BF\u30F3"},
     u"\u30D7",
     {u"\u8868", u"\u30BD\u30FC\u30B9", u"\u30DC\u30BF\u30F3"}},  // 表 ソース ボタン
    // Simplified Chinese (GBK): 乗 81 5C, 亄 81 7B, 亇 81 7D, 乕 81 5B, 丂 81 40, 乿 81 76.
    {936,
     {{u"\u4E57", "\x81\x5C"},
      {u"\u4E84", "\x81\x7B"},
      {u"\u4E87", "\x81\x7D"},
      {u"\u4E55", "\x81\x5B"},
      {u"\u4E02", "\x81\x40"},
      {u"\u4E7F", "\x81\x76"}},
     u"\u4E57\u4E55",
     {u"\u4E84\u4E57", u"\u4E87\u4E55", u"\u4E57\u4E02"},
     u"\u4E87\u4E55",
     u"\u4E84",
     {u"\u4E84", u"\u4E57"},
     u"\u4E7F",
     {u"\u4E57", u"\u4E84\u4E87", u"\u4E55\u4E02"}},
    // Korean (Unified Hangul Code): no second byte is punctuation, but
    // letters are: 갂 81 41, 갃 81 42, 갵 81 61, 걐 81 76.
    {949,
     {{u"\uAC02", "\x81\x41"},
      {u"\uAC03", "\x81\x42"},
      {u"\uAC35", "\x81\x61"},
      {u"\uAC50", "\x81\x76"}},
     u"\uAC02\uAC03",
     {u"\uAC02", u"\uAC03\uAC35", u"\uAC35\uAC02"},
     u"\uAC03\uAC35",
     u"\uAC50",
     {u"\uAC02", u"\uAC03"},
     u"\uAC50",
     {u"\uAC02", u"\uAC03\uAC35", u"\uAC35"}},
    // Traditional Chinese (Big5): 么 A4 5C, 叻 A5 7B, 吥 CA 7D, 久 A4 5B, 一 A4 40, 史 A5 76.
    {950,
     {{u"\u4E48", "\xA4\x5C"},
      {u"\u53FB", "\xA5\x7B"},
      {u"\u5425", "\xCA\x7D"},
      {u"\u4E45", "\xA4\x5B"},
      {u"\u4E00", "\xA4\x40"},
      {u"\u53F2", "\xA5\x76"}},
     u"\u4E48\u4E45",
     {u"\u53FB\u4E48", u"\u5425\u4E45", u"\u4E48\u4E00"},
     u"\u5425\u4E45",
     u"\u53FB",
     {u"\u53FB", u"\u4E48"},
     u"\u53F2",
     {u"\u4E48", u"\u53FB\u5425", u"\u4E45\u4E00"}},
};

UINT ExpectedCodePage() {
  const char* named = std::getenv("KZCSS_CODE_PAGE");
  return named != nullptr ? static_cast<UINT>(std::atoi(named)) : kJapaneseCodePage;
}

std::string ToAnsi(const std::u16string& text) {
  const auto* wide = reinterpret_cast<LPCWCH>(text.data());
  const int units = static_cast<int>(text.size());
  const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide, units, &out[0], bytes, nullptr, nullptr);
  return out;
}

class DoubleByteRows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::GetACP(), ExpectedCodePage())
        << "run under Wine in the locale of code page " << ExpectedCodePage()
        << " (tests/win32/run_in_locale.sh; scripts/test-win32.sh generates it)";
    for (const CodePageRows& rows : kRows) {
      if (rows.codePage == ::GetACP()) rows_ = &rows;
    }
    ASSERT_NE(rows_, nullptr) << "no rows for code page " << ::GetACP();
    for (const Character& c : rows_->characters) {
      ASSERT_EQ(ToAnsi(c.unit), c.bytes) << "the rows are made for other bytes";
    }
    const EntryPoints entry = FindEntryPoints(Lookup::ByName);
    import_ = entry.import;
    export_ = entry.exportStyles;
    ASSERT_NE(import_, nullptr) << DllLoadError();
    ASSERT_NE(export_, nullptr);
  }

  // The records of `text` (UTF-16 or 8-bit); none when the import fails.
  std::vector<Bytes> Records(const void* text) {
    KzHandle result = nullptr;
    const uint16_t status = import_(11, 22, text, &result, 55, 66);
    EXPECT_EQ(status, 0);
    if (status != 0 || result == nullptr) return {};
    return RecordsOfImportResult(GlobalBlock(reinterpret_cast<HGLOBAL>(result)).Bytes());
  }
  std::vector<Bytes> RecordsOfUtf16(const std::u16string& css) {
    const Bytes text = Utf16Text(css, false);
    return Records(text.data());
  }

  const CodePageRows* rows_ = nullptr;
  ImportFn import_ = nullptr;
  ExportFn export_ = nullptr;
};

constexpr uint32_t kRed = 0x000000FF;

TEST_F(DoubleByteRows, AQuotedFaceComesBackWhole) {
  const std::vector<Bytes> records = RecordsOfUtf16(u"p { font-family: '" + rows_->face + u"' }");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(RecordName(records[0]), u"p");
  EXPECT_EQ(FaceNameW(records[0]), rows_->face);
  EXPECT_EQ(FaceName(records[0]), ToAnsi(rows_->face));
}

TEST_F(DoubleByteRows, EachClassNameGivesOneRecordWithItsName) {
  for (const std::u16string& name : rows_->classes) {
    const std::vector<Bytes> records = RecordsOfUtf16(u"." + name + u" { color: red }");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(RecordName(records[0]), u"." + name);
    EXPECT_EQ(KzGetU32(records[0].data(), KZ_RECORD_TEXT_COLOR), kRed);
  }
}

TEST_F(DoubleByteRows, AValueACommentAndVarHoldPairs) {
  struct Case {
    const char* what;
    std::u16string css;
    std::u16string name;
    std::u16string face;
  };
  const std::u16string joined = u"." + rows_->classHalves[0] + rows_->classHalves[1];
  const Case cases[] = {
      {"a value, then the next declaration",
       u"p { font-family: " + rows_->value + u"; color: red }", u"p", rows_->value},
      {"a comment within a class name",
       u"." + rows_->classHalves[0] + u"/* " + rows_->commentHeld + u" */" + rows_->classHalves[1] +
           u" { color: red }",
       joined, u""},
      {"a second byte v makes no var()",
       u"p { --x: serif; font-family: " + rows_->secondByteV + u"ar(--x); color: red }", u"p",
       rows_->secondByteV + u"ar(--x)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Bytes> records = RecordsOfUtf16(c.css);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(RecordName(records[0]), c.name);
    EXPECT_EQ(FaceNameW(records[0]), c.face);
    EXPECT_EQ(KzGetU32(records[0].data(), KZ_RECORD_TEXT_COLOR), kRed);
  }
}

TEST_F(DoubleByteRows, AStyleListExportsAndReadsBackToItsNames) {
  std::vector<Bytes> records;
  for (const std::u16string& name : rows_->exported) {
    RecordLayout layout;
    layout.wideName = name;
    layout.textColor = kRed;
    records.push_back(MakeRecord(layout));
  }
  GlobalBlock input = GlobalBlock::WithBytes(MakeExportInput(1000, records));
  KzHandle result = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(export_(reinterpret_cast<KzHandle>(input.get()), -1, &result, nullptr, &size), 0);
  ASSERT_NE(result, nullptr);
  const Bytes output = GlobalBlock(reinterpret_cast<HGLOBAL>(result)).Bytes();
  ASSERT_GE(output.size(), size + 1u);
  const std::string css(output.begin(), output.begin() + size);
  size_t from = 0;
  for (const std::u16string& name : rows_->exported) {
    const size_t at = css.find(ToAnsi(name) + " {\r\n", from);
    EXPECT_NE(at, std::string::npos) << "no rule for a name in " << css;
    if (at != std::string::npos) from = at + 1;
  }

  const std::vector<Bytes> readBack = Records(css.c_str());
  ASSERT_EQ(readBack.size(), rows_->exported.size());
  for (size_t i = 0; i < readBack.size(); ++i) {
    EXPECT_EQ(RecordName(readBack[i]), rows_->exported[i]);
    EXPECT_EQ(KzGetU32(readBack[i].data(), KZ_RECORD_TEXT_COLOR), kRed);
  }
}

// The platform's answer, against the kernel's own test of each byte.
TEST_F(DoubleByteRows, ThePlatformsLeadBytesAreTheCodePages) {
  const LeadBytes lead = SystemPlatform().AnsiLeadBytes();
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(lead.Contains(static_cast<unsigned char>(byte)),
              ::IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(byte)) != FALSE)
        << "byte " << byte;
  }
}

}  // namespace
}  // namespace kzcss::win32test
