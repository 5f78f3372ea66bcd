// KZ_Import end to end through the entry point (linked in): the result
// block, the three text encodings, bad arguments and their status codes,
// and what is left behind after failures. Which records a style sheet
// gives, and in what order, is data: tests/data/import/selectors.css.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "import/import_fixtures.h"
#include "kzcss/kzcss.h"
#include "platform/platform.h"
#include "support/conversion_calls.h"
#include "support/fault_injecting_platform.h"
#include "support/test_platform.h"
#include "wire/blocks.h"

namespace kzcss::testing {
namespace {

namespace rec = wire::record;

// The text as UTF-16 with a byte-order mark, little- or big-endian, from
// 8-bit Windows-1252 text (here: Latin-1 and the euro sign).
std::vector<uint8_t> Utf16Text(const std::string& text, bool bigEndian) {
  std::u16string units;
  for (unsigned char c : text) units.push_back(c == 0x80 ? u'\u20AC' : char16_t(c));
  return testing::Utf16Text(units, bigEndian);
}

// Pages with chosen protections, for texts and result variables at the edge
// of readable memory.
class Pages {
 public:
  explicit Pages(size_t count) : size_(static_cast<size_t>(sysconf(_SC_PAGESIZE))), count_(count) {
    base_ = static_cast<uint8_t*>(
        mmap(nullptr, size_ * count, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  }
  ~Pages() { munmap(base_, size_ * count_); }
  uint8_t* page(size_t i) { return base_ + i * size_; }
  size_t size() const { return size_; }
  void Protect(size_t i, int protection) { mprotect(page(i), size_, protection); }

 private:
  size_t size_, count_;
  uint8_t* base_;
};

TEST(ImportDriverTest, WorkedExampleGivesTheExactBlock) {
  Outcome outcome = Import("h1 { font-weight: bold; color: #FF0000 }");
  ASSERT_EQ(outcome.status, 0);
  std::vector<uint8_t> expected(296, 0);
  uint8_t* header = expected.data();
  wire::WriteU32(header, 296);
  wire::WriteU32(header + 4, 16);
  wire::WriteU32(header + 8, 100);
  wire::WriteU32(header + 12, 1);
  uint8_t* record = expected.data() + 16;
  wire::WriteU32(record + rec::kRecordSize, 280);
  wire::WriteU16(record + rec::kStyleType, 1);
  wire::WriteU16(record + rec::kFontWeight, 700);
  wire::WriteU32(record + rec::kTextColor, 0x000000FF);
  wire::WriteU32(record + rec::kBackColor, 0x50000000);
  wire::WriteU16(record + rec::kParaFormat, 0x20);
  wire::WriteU16(record + rec::kListLevel, 1);
  wire::WriteU16(record + rec::kNameLength, 6);
  wire::WriteU32(record + rec::kCharValid, 0x84);
  wire::WriteU32(record + rec::kParaValid, 0x101000);
  record[274] = 'h';
  record[276] = '1';
  EXPECT_EQ(outcome.bytes, expected);
}

// nameLength is a 16-bit count of the name's bytes, terminator included, so
// a name of 32,767 characters or more cannot be described. Such a selector
// gives no record (a wrapped count would make the host misread the record);
// the names around it keep theirs.
TEST(ImportDriverTest, ANameTooLongForItsLengthFieldGivesNoRecord) {
  const std::string longest(32766, 'n');  // 65,534 bytes with the terminator
  const std::string too_long(32767, 'x');
  const std::string css = "a { color: red } " + longest + " { color: red } " + too_long +
                          " { color: red } " + too_long + "y, b { color: blue }";
  Outcome outcome = Import(css.c_str());
  ASSERT_EQ(outcome.status, 0);
  DecodedBlock block = DecodeBlock(outcome.bytes);
  ASSERT_EQ(block.records.size(), 3u);
  EXPECT_EQ(block.records[0].name, u"a");
  EXPECT_EQ(block.records[1].name, Utf16(longest));
  EXPECT_EQ(block.records[1].U16(rec::kNameLength), 65534);
  EXPECT_EQ(block.records[2].name, u"b");
  EXPECT_EQ(block.records[2].U32(rec::kTextColor), 0x00FF0000u);
}

TEST(ImportDriverTest, EightBitAndBothUtf16FormsGiveIdenticalBlocks) {
  const std::vector<std::string> texts = {
      "h1 { font-weight: bold; color: #FF0000 }",
      "p.caf\xE9 { font-family: \"Caf\xE9 \x80\"; margin-left: 1in } td { padding-left: 3pt }",
      "/* comment */ ul li, ol { list-style-type: square; text-align: center }",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    Outcome ansi = Import(text.c_str());
    ASSERT_EQ(ansi.status, 0);
    for (bool big_endian : {false, true}) {
      std::vector<uint8_t> utf16 = Utf16Text(text, big_endian);
      Outcome aligned = Import(utf16.data());
      EXPECT_EQ(aligned.status, 0);
      EXPECT_EQ(aligned.bytes, ansi.bytes) << (big_endian ? "big" : "little") << "-endian";
      // The host's text need not be aligned.
      std::vector<uint8_t> shifted(1, 0x11);
      shifted.insert(shifted.end(), utf16.begin(), utf16.end());
      Outcome odd = Import(shifted.data() + 1);
      EXPECT_EQ(odd.bytes, ansi.bytes) << "at an odd address";
    }
  }
}

TEST(ImportDriverTest, BadArgumentsGiveTheirStatusAndStoreNothing) {
  const std::vector<uint8_t> only_mark_le = {0xFF, 0xFE, 0, 0};
  const std::vector<uint8_t> only_mark_be = {0xFE, 0xFF, 0, 0};
  struct Case {
    const char* label;
    const void* text;
    uint16_t status;
  };
  const std::vector<Case> cases = {
      {"null text", nullptr, 1},
      {"empty text", "", 1},
      {"only a comment", "/* nothing */", 9},
      {"only white space", " \n\t ", 9},
      {"no rule", "garbage without braces", 9},
      {"UTF-16 mark only, little-endian", only_mark_le.data(), 9},
      {"UTF-16 mark only, big-endian", only_mark_be.data(), 9},
  };
  for (const Case& c : cases) {
    Outcome outcome = Import(c.text);
    EXPECT_EQ(outcome.status, c.status) << c.label;
    EXPECT_EQ(outcome.handle, kUntouched) << c.label;
  }
  EXPECT_EQ(ImportOnTestPlatform(0, 0, "p { color: red }", nullptr, 0, 0), 9)
      << "null result address";
}

TEST(ImportDriverTest, UnusableMemoryGivesAStatusNotAFault) {
  Pages pages(2);
  const size_t page = pages.size();
  // A result variable in read-only memory: 9, and nothing written there.
  std::memset(pages.page(0), 0xAB, page);
  pages.Protect(0, PROT_READ);
  EXPECT_EQ(ImportOnTestPlatform(0, 0, "p { color: red }",
                                 reinterpret_cast<KzHandle*>(pages.page(0)), 0, 0),
            9);
  EXPECT_EQ(pages.page(0)[0], 0xAB);
  pages.Protect(0, PROT_READ | PROT_WRITE);

  // Unreadable text.
  pages.Protect(1, PROT_NONE);
  EXPECT_EQ(Import(pages.page(1)).status, 1);

  // 8-bit text without a terminator before unreadable memory.
  std::memset(pages.page(0), 'a', page);
  EXPECT_EQ(Import(pages.page(0)).status, 1);
  // One byte before unreadable memory: no terminator, or an empty text.
  for (const uint8_t last : {uint8_t{'a'}, uint8_t{0}}) {
    pages.page(0)[page - 1] = last;
    EXPECT_EQ(Import(pages.page(0) + page - 1).status, 1) << int{last};
  }

  // UTF-16 text without a terminator before unreadable memory, aligned and
  // with its last unit straddling into the unreadable page.
  for (size_t start : {size_t(0), size_t(1)}) {
    uint8_t* text = pages.page(0) + start;
    text[0] = 0xFF;
    text[1] = 0xFE;
    EXPECT_EQ(Import(text).status, 1) << "start " << start;
  }
  // Terminated right at the end of the readable page: fine.
  uint8_t* end = pages.page(0) + page;
  const char css[] = "p{color:red}";
  uint8_t* text = end - 2 * (sizeof css + 1);
  text[0] = 0xFF;
  text[1] = 0xFE;
  for (size_t i = 0; i < sizeof css; ++i) {
    text[2 + 2 * i] = static_cast<uint8_t>(css[i]);
    text[3 + 2 * i] = 0;
  }
  Outcome outcome = Import(text);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(DecodeBlock(outcome.bytes).recordCount, 1u);
}

// Shorthands reach the converters as the reader expands them.
TEST(ImportDriverTest, ShorthandsThroughTheReader) {
  struct Case {
    std::string css;
    std::vector<Field> fields;
    std::vector<uint8_t> extensions;
  };
  CellExtension cell;
  cell.padding[0] = 40;
  cell.flags = 0x310;
  std::vector<uint8_t> td = Items({{52, 1, 19, 0, 0}});
  std::vector<uint8_t> cell_bytes = CellBytes(cell);
  td.insert(td.end(), cell_bytes.begin(), cell_bytes.end());
  std::vector<uint8_t> margin = Items({{24, 3, 4, 3, 0, -1}});
  td.insert(td.end(), margin.begin(), margin.end());
  const std::vector<Case> cases = {
      {"p { margin: 10pt }",
       {{rec::kLeftIndent, 2, 200},
        {rec::kRightIndent, 2, 200},
        {rec::kSpaceBefore, 2, 200},
        {rec::kSpaceAfter, 2, 200},
        {rec::kParaValid, 4, 0x101036}},
       {}},
      {"td { padding-left: 2pt }", {{rec::kParaValid, 4, 0x101000}}, td},
      {"span { display: inline; font-weight: bold }",
       {{rec::kStyleType, 2, 2}, {rec::kFontWeight, 2, 700}, {rec::kCharValid, 4, 0x4}},
       Items({{20, 1, 6, 0, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.css);
    Outcome outcome = Import(c.css.c_str());
    ASSERT_EQ(outcome.status, 0);
    DecodedBlock block = DecodeBlock(outcome.bytes);
    ASSERT_EQ(block.records.size(), 1u);
    const DecodedRecord& record = block.records[0];
    for (const Field& field : c.fields) {
      int64_t actual = field.width == 4 ? record.U32(field.offset) : record.U16(field.offset);
      EXPECT_EQ(actual, field.value) << "offset " << field.offset;
    }
    EXPECT_EQ(record.extensions, c.extensions);
  }
}

// A code page that cannot hold the text in the room given.
class RefusingCodePage : public FaultInjectingPlatform {
 public:
  using FaultInjectingPlatform::FaultInjectingPlatform;
  int WideToAnsi(const char16_t*, int, char*, int) override { return 0; }
};

TEST(ImportDriverTest, FailedCodePageConversionGivesBadInput) {
  RefusingCodePage platform(SystemPlatform());
  ScopedTestPlatform override(platform);
  std::vector<uint8_t> utf16 = Utf16Text("p { color: red }", false);
  Outcome outcome = Import(utf16.data());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.handle, kUntouched);
  EXPECT_EQ(platform.liveBlocks(), 0);
  // 8-bit text does not go through the conversion.
  EXPECT_EQ(Import("p { color: red }").status, 0);
}

}  // namespace
}  // namespace kzcss::testing
