// KZ_Import and KZ_Export end to end through kzcss.dll, as a Windows host
// calls them: kernel global memory, real file handles, the real pointer
// probes, and the host's cursor, which must be back after every call.
// Each case runs through the entry points found by name and by ordinal.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kzcss/style_list.h"
#include "win32/host_blocks.h"
#include "win32/host_memory.h"
#include "win32/loaded_dll.h"

namespace kzcss::win32test {
namespace {

// One rule with two declarations; its import takes 296 bytes, a 16-byte header and one 280-byte
// record.
constexpr const char* kWorkedExample = "h1 { font-weight: bold; color: #FF0000 }";
// Passed in place of a file handle to ask for a memory block. It equals INVALID_HANDLE_VALUE, so
// no open file has it.
constexpr intptr_t kMemoryOutput = -1;

// Tests call the DLL through Import and Export below and not through entry_ directly, because
// those wrappers hold the cursor check.
class DllConversion : public ::testing::TestWithParam<Lookup> {
 protected:
  void SetUp() override {
    // A missing entry point must stop the test here, since the body would call through a null
    // pointer. A fatal failure in SetUp keeps the body from running.
    entry_ = FindEntryPoints(GetParam());
    ASSERT_NE(entry_.import, nullptr) << DllLoadError();
    ASSERT_NE(entry_.exportStyles, nullptr);
    // The host's own cursor, which differs from the wait cursor; the check
    // after each call is only meaningful when this one sticks.
    hostCursor_ = ::LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(hostCursor_, nullptr);
    ASSERT_NE(hostCursor_, ::LoadCursorA(nullptr, IDC_WAIT));
    ::SetCursor(hostCursor_);
    ASSERT_EQ(::GetCursor(), hostCursor_);
  }

  // Checks the cursor on failing calls too, as it looks at no status first. The check is an EXPECT
  // because the function returns a value, and the status still reaches the caller.
  uint16_t Import(const void* text, KzHandle* result) {
    const uint16_t status = entry_.import(11, 22, text, result, 55, 66);
    EXPECT_EQ(::GetCursor(), hostCursor_) << "cursor not restored by KZ_Import";
    return status;
  }

  // `output` is either kMemoryOutput or a file handle cast to an integer. The fourth argument is
  // null in all these tests.
  uint16_t Export(HGLOBAL input, intptr_t output, KzHandle* result, uint32_t* size) {
    const uint16_t status =
        entry_.exportStyles(reinterpret_cast<KzHandle>(input), output, result, nullptr, size);
    EXPECT_EQ(::GetCursor(), hostCursor_) << "cursor not restored by KZ_Export";
    return status;
  }

  // Imports `text` and returns the result block (empty on failure).
  Bytes ImportBlock(const void* text) {
    KzHandle result = nullptr;
    const uint16_t status = Import(text, &result);
    EXPECT_EQ(status, 0);
    if (status != 0) return {};
    // After a successful import the block belongs to the caller. GlobalBlock takes it over, and
    // the bytes are returned as a value of their own.
    GlobalBlock block(reinterpret_cast<HGLOBAL>(result));
    return block.Bytes();
  }

  EntryPoints entry_;
  HCURSOR hostCursor_ = nullptr;
};

// `size` leaves out the closing zero byte, so the block must hold one byte more. A block that is
// too small gives a marker text, which fails the caller's comparison without a read past the end.
std::string CssOfMemoryResult(const Bytes& block, uint32_t size) {
  if (block.size() < size + 1u) return "<block too small>";
  return std::string(block.begin(), block.begin() + size);
}

// --- Import.

TEST_P(DllConversion, ImportOfTheWorkedExampleGivesOneParagraphRecord) {
  KzHandle result = nullptr;
  ASSERT_EQ(Import(kWorkedExample, &result), 0);
  ASSERT_NE(result, nullptr);
  GlobalBlock block(reinterpret_cast<HGLOBAL>(result));
  // A movable block: its handle is not its address.
  void* address = ::GlobalLock(block.get());
  ASSERT_NE(address, nullptr);
  EXPECT_NE(address, static_cast<void*>(block.get()));
  ::GlobalUnlock(block.get());

  const Bytes bytes = block.Bytes();
  // The block may be larger than what is in use; the header field checked next gives the exact
  // 296.
  ASSERT_GE(bytes.size(), 296u);
  EXPECT_EQ(KzGetU32(bytes.data(), KZ_LIST_HEADER_BYTES_IN_USE), 296u);
  EXPECT_EQ(KzGetU32(bytes.data(), KZ_LIST_HEADER_HEADER_SIZE), 16u);
  EXPECT_EQ(KzGetU32(bytes.data(), KZ_LIST_HEADER_CONSTANT), 100u);
  EXPECT_EQ(KzGetU32(bytes.data(), KZ_LIST_HEADER_RECORD_COUNT), 1u);

  const std::vector<Bytes> records = RecordsOfImportResult(bytes);
  ASSERT_EQ(records.size(), 1u);
  const uint8_t* r = records[0].data();
  // 274 fixed bytes plus 6 for the name: "h1" and its zero unit are three 16-bit units.
  EXPECT_EQ(KzGetU32(r, KZ_RECORD_RECORD_SIZE), 280u);
  EXPECT_EQ(KzGetU16(r, KZ_RECORD_STYLE_TYPE), KZ_STYLE_TYPE_PARAGRAPH);
  EXPECT_EQ(KzGetU16(r, KZ_RECORD_FONT_WEIGHT), KZ_FONT_WEIGHT_BOLD);
  // Red is the low byte, so #FF0000 is stored as 0x000000FF.
  EXPECT_EQ(KzGetU32(r, KZ_RECORD_TEXT_COLOR), 0x000000FFu);
  // The style sheet says nothing about widows or orphans, so this value comes from the import
  // itself. Other bits share the field, hence the mask. The round-trip test below sees it come
  // back as `widows: 2` and `orphans: 2`.
  EXPECT_EQ(KzGetU16(r, KZ_RECORD_PARA_FORMAT) & KZ_PARA_FORMAT_PAGINATION_MASK,
            KZ_PAGINATION_WIDOW_ORPHAN_2);
  EXPECT_EQ(KzGetU16(r, KZ_RECORD_LIST_LEVEL), 1);
  EXPECT_EQ(KzGetU16(r, KZ_RECORD_NAME_LENGTH), 6);
  EXPECT_EQ(RecordName(records[0]), u"h1");
}

// UTF-16 text with a byte-order mark, in little-endian order.
Bytes Utf16LittleEndian(const std::u16string& text) {
  Bytes bytes = {0xFF, 0xFE};
  for (char16_t unit : text) {
    // Low byte first: U+00E9 becomes E9 00.
    bytes.push_back(static_cast<uint8_t>(unit));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  // The terminator is a whole 16-bit unit, so two zero bytes are needed.
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

// The same text with the opposite mark and the high byte first: U+00E9 becomes 00 E9.
Bytes Utf16BigEndian(const std::u16string& text) {
  Bytes bytes = {0xFE, 0xFF};
  for (char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
    bytes.push_back(static_cast<uint8_t>(unit));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

TEST_P(DllConversion, ImportOfUtf16TextMatchesItsAnsiForm) {
  // "é" is byte 0xE9 in the ANSI code page and U+00E9 in UTF-16; the
  // selector keeps it, so both code page directions are exercised.
  const std::string ansi =
      "h1 { font-weight: bold; color: #FF0000 }\n"
      "p.caf\xE9 { font-style: italic }";
  const std::u16string wide =
      u"h1 { font-weight: bold; color: #FF0000 }\n"
      u"p.caf\u00E9 { font-style: italic }";
  const Bytes fromAnsi = ImportBlock(ansi.c_str());
  // ImportBlock returns nothing on failure, and three failed imports would otherwise compare
  // equal.
  ASSERT_FALSE(fromAnsi.empty());
  const Bytes little = Utf16LittleEndian(wide);
  const Bytes big = Utf16BigEndian(wide);
  // The blocks must match byte for byte, headers included, whatever form the text came in.
  EXPECT_EQ(ImportBlock(little.data()), fromAnsi);
  EXPECT_EQ(ImportBlock(big.data()), fromAnsi);

  const std::vector<Bytes> records = RecordsOfImportResult(fromAnsi);
  ASSERT_EQ(records.size(), 2u);
  // Equal blocks could still share one wrong name, so the accented letter is checked on its own.
  EXPECT_EQ(RecordName(records[1]), u"p.caf\u00E9");
}

struct ImportFailure {
  const char* label;
  const char* text;  // null: no text
  uint16_t status;
};

TEST_P(DllConversion, ImportFailuresStoreNoResult) {
  // Missing or empty text gives 1. Text that is there but holds no complete rule gives 9,
  // including a selector without a block.
  const ImportFailure cases[] = {
      {"null text", nullptr, 1},
      {"empty text", "", 1},
      {"no rule", "/* nothing but a comment */", 9},
      {"only a selector", "h1", 9},
  };
  for (const ImportFailure& c : cases) {
    SCOPED_TRACE(c.label);
    // A made-up value that is only compared, never used as a handle. It shows that a failed import
    // leaves the caller's variable alone and does not even set it to null.
    KzHandle result = reinterpret_cast<KzHandle>(uintptr_t{0x1234});
    EXPECT_EQ(Import(c.text, &result), c.status);
    EXPECT_EQ(result, reinterpret_cast<KzHandle>(uintptr_t{0x1234}));
  }
}

TEST_P(DllConversion, ImportProbesTheResultAddressAndTheText) {
  // A result address that cannot be written: 9, and the page unchanged.
  ProtectedPage readOnly(PAGE_READONLY, 0x5A);
  ASSERT_NE(readOnly.address(), nullptr);
  // The text is good, so the 9 can only come from the result address.
  EXPECT_EQ(Import(kWorkedExample, reinterpret_cast<KzHandle*>(readOnly.address())), 9);
  EXPECT_EQ(readOnly.Bytes(), Bytes(readOnly.size(), 0x5A));

  ProtectedPage unmapped(PAGE_NOACCESS, 0);
  ASSERT_NE(unmapped.address(), nullptr);
  EXPECT_EQ(Import(kWorkedExample, reinterpret_cast<KzHandle*>(unmapped.address())), 9);
  EXPECT_EQ(Import(kWorkedExample, nullptr), 9);

  // Text that cannot be read: 1.
  KzHandle result = nullptr;
  // Now the result address is good and the text is not, which gives another status than the cases
  // above.
  EXPECT_EQ(Import(unmapped.address(), &result), 1);
  EXPECT_EQ(result, nullptr);

  // 8-bit text that runs into unusable memory without a terminator: 1.
  PageBeforeHole page('a');
  // The page holds nothing but 'a' up to its end, so the search for the terminator reaches the
  // hole.
  ASSERT_NE(page.address(), nullptr);
  EXPECT_EQ(Import(page.address(), &result), 1);
  EXPECT_EQ(result, nullptr);

  // The same text ending exactly at the hole, terminator included, is fine.
  const size_t length = std::strlen(kWorkedExample);
  // The text is 40 characters, so it starts 41 bytes before the end and its zero is the last
  // usable byte. Reading even one byte further would hit the hole.
  uint8_t* text = page.end() - (length + 1);
  std::memcpy(text, kWorkedExample, length + 1);
  EXPECT_EQ(Import(text, &result), 0);
  GlobalBlock owned(reinterpret_cast<HGLOBAL>(result));
  EXPECT_NE(owned.get(), nullptr);
}

// --- Export.

Bytes BoldRedParagraph(const std::string& name) {
  RecordLayout layout;
  layout.name = name;
  // Weight 700 is exported as `bold`, and the colour, with red in its low byte, as #FF0000.
  layout.fontWeight = 700;
  layout.textColor = 0x000000FF;
  return MakeRecord(layout);
}

TEST_P(DllConversion, ExportToMemoryHandsOverTextWithOneZeroByte) {
  GlobalBlock input = GlobalBlock::WithBytes(MakeExportInput(1000, {BoldRedParagraph("p")}));
  ASSERT_NE(input.get(), nullptr);
  KzHandle result = nullptr;
  // Starts at a value that cannot be the real length, so the size check below fails if the export
  // stores nothing.
  uint32_t size = 0xFFFFFFFF;
  ASSERT_EQ(Export(input.get(), kMemoryOutput, &result, &size), 0);
  ASSERT_NE(result, nullptr);
  GlobalBlock output(reinterpret_cast<HGLOBAL>(result));
  const Bytes bytes = output.Bytes();
  // The reported size is the length of the text alone; the block has one more byte for the zero.
  ASSERT_EQ(bytes.size(), size + 1u);
  EXPECT_EQ(bytes.back(), 0);
  const std::string css = CssOfMemoryResult(bytes, size);
  // The only zero byte is the one after the text, so a host can treat the block as a C string.
  EXPECT_EQ(css.find('\0'), std::string::npos);
  // rfind with position 0 only looks at the start, so this tests the beginning of the text.
  EXPECT_EQ(css.rfind("p {\r\n", 0), 0u) << css;
  EXPECT_NE(css.find("\r\n\tfont-weight: bold;"), std::string::npos) << css;
  // The line break and tab in front pin the match to a declaration of its own; `background-color`
  // would not match.
  EXPECT_NE(css.find("\r\n\tcolor: #FF0000;"), std::string::npos) << css;
  EXPECT_EQ(css.substr(css.size() - 5), "\r\n}\r\n") << css;
}

TEST_P(DllConversion, ExportToAFileWritesTheSameTextFromTheCurrentPosition) {
  // Both exports get a block of their own made from the same bytes, so neither depends on what the
  // other did with its input.
  const Bytes inputBytes = MakeExportInput(1000, {BoldRedParagraph("p")});
  GlobalBlock memoryInput = GlobalBlock::WithBytes(inputBytes);
  KzHandle result = nullptr;
  uint32_t memorySize = 0;
  ASSERT_EQ(Export(memoryInput.get(), kMemoryOutput, &result, &memorySize), 0);
  GlobalBlock output(reinterpret_cast<HGLOBAL>(result));
  const std::string expected = CssOfMemoryResult(output.Bytes(), memorySize);
  ASSERT_FALSE(expected.empty());

  TempFile file;
  ASSERT_TRUE(file.ok());
  // The host's bytes before its position stay; those after it are cut off.
  file.Write("KEEP-these-bytes-are-cut-off-by-the-export");
  file.Seek(4);
  GlobalBlock fileInput = GlobalBlock::WithBytes(inputBytes);
  uint32_t fileSize = 0;
  // Cleared again, because the memory export left a handle here and the check below expects null.
  result = nullptr;
  ASSERT_EQ(Export(fileInput.get(), reinterpret_cast<intptr_t>(file.handle()), &result, &fileSize),
            0);
  EXPECT_EQ(result, nullptr) << "file output hands over no block";
  // The size counts the text written and not the four bytes kept in front of it.
  EXPECT_EQ(fileSize, memorySize);
  EXPECT_EQ(file.Contents(), "KEEP" + expected);
}

TEST_P(DllConversion, ExportOfAnImportResultRoundTrips) {
  // The imported records go into the export block unchanged, as a host that stores and returns
  // them would pass them.
  const std::vector<Bytes> records = RecordsOfImportResult(ImportBlock(kWorkedExample));
  ASSERT_EQ(records.size(), 1u);
  GlobalBlock input = GlobalBlock::WithBytes(MakeExportInput(1500, records));
  KzHandle result = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(Export(input.get(), kMemoryOutput, &result, &size), 0);
  GlobalBlock output(reinterpret_cast<HGLOBAL>(result));
  const std::string css = CssOfMemoryResult(output.Bytes(), size);
  EXPECT_EQ(css.rfind("h1 {\r\n", 0), 0u) << css;
  EXPECT_NE(css.find("\r\n\tfont-weight: bold;"), std::string::npos) << css;
  EXPECT_NE(css.find("\r\n\tcolor: #FF0000;"), std::string::npos) << css;
  // These were not in the original text: the import added them to the record, and the export
  // writes them out.
  EXPECT_NE(css.find("\r\n\twidows: 2;\r\n\torphans: 2;"), std::string::npos) << css;
}

TEST_P(DllConversion, ExportWithoutSizeAddressSucceeds) {
  GlobalBlock input = GlobalBlock::WithBytes(MakeExportInput(1000, {BoldRedParagraph("p")}));
  KzHandle result = nullptr;
  // The size address is optional, unlike the result address in the next test.
  ASSERT_EQ(Export(input.get(), kMemoryOutput, &result, nullptr), 0);
  GlobalBlock output(reinterpret_cast<HGLOBAL>(result));
  EXPECT_NE(output.get(), nullptr);
}

TEST_P(DllConversion, ExportToMemoryNeedsAWritableResultAddress) {
  GlobalBlock input = GlobalBlock::WithBytes(MakeExportInput(1000, {BoldRedParagraph("p")}));
  ProtectedPage readOnly(PAGE_READONLY, 0x5A);
  ASSERT_NE(readOnly.address(), nullptr);
  // A sentinel: when the result address is refused, the size must stay unwritten as well, so the
  // host sees either both outputs or neither.
  uint32_t size = 77;
  EXPECT_EQ(
      Export(input.get(), kMemoryOutput, reinterpret_cast<KzHandle*>(readOnly.address()), &size),
      5);
  EXPECT_EQ(readOnly.Bytes(), Bytes(readOnly.size(), 0x5A));
  EXPECT_EQ(size, 77u);

  EXPECT_EQ(Export(input.get(), kMemoryOutput, nullptr, &size), 5);
  EXPECT_EQ(size, 77u);
}

TEST_P(DllConversion, ExportWritesNoSizeToAReadOnlyAddress) {
  GlobalBlock input = GlobalBlock::WithBytes(MakeExportInput(1000, {BoldRedParagraph("p")}));
  ProtectedPage readOnly(PAGE_READONLY, 0x5A);
  KzHandle result = nullptr;
  // An unwritable size address does not fail the call. The text is still handed over and only the
  // size is left out, so the host must free the block here too.
  EXPECT_EQ(
      Export(input.get(), kMemoryOutput, &result, reinterpret_cast<uint32_t*>(readOnly.address())),
      0);
  GlobalBlock output(reinterpret_cast<HGLOBAL>(result));
  EXPECT_NE(output.get(), nullptr);
  EXPECT_EQ(readOnly.Bytes(), Bytes(readOnly.size(), 0x5A));
}

struct ExportInputCase {
  const char* label;
  Bytes block;  // empty: a null handle
  uint16_t status;
};

// Takes the block by value and returns the changed copy, so a block used by several cases stays
// intact.
Bytes WithHeaderField(Bytes block, size_t offset, uint16_t value) {
  KzPutU16(block.data(), offset, value);
  return block;
}

TEST_P(DllConversion, ExportRefusesUnusableInput) {
  const Bytes good = MakeExportInput(1000, {BoldRedParagraph("p")});
  // Other tests here export with versions 1000, 1200 and 1500, so 899 and 1501 lie outside the
  // range on either side. Too new gives 10 where the other faults give 1. The block of version
  // 1501 without a section still gives 10, so the version is judged before the section count.
  const ExportInputCase cases[] = {
      {"null handle", {}, 1},
      {"14-byte block", Bytes(good.begin(), good.begin() + KZ_EXPORT_HEADER_SIZE), 1},
      {"version 899", MakeExportInput(899, {BoldRedParagraph("p")}), 1},
      {"version 1501", MakeExportInput(1501, {BoldRedParagraph("p")}), 10},
      {"version 1500, no section",
       WithHeaderField(MakeExportInput(1500, {}), KZ_EXPORT_HEADER_SECTION_COUNT, 0), 1},
      {"version 1501, no section",
       WithHeaderField(MakeExportInput(1501, {}), KZ_EXPORT_HEADER_SECTION_COUNT, 0), 10},
      {"section of type 3", WithHeaderField(good, KZ_EXPORT_HEADER_SIZE + KZ_SECTION_TYPE, 3), 1},
  };
  for (const ExportInputCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Left empty, this holds a null handle, which is what the first case passes.
    GlobalBlock input;
    if (!c.block.empty()) {
      input = GlobalBlock::WithBytes(c.block);
      ASSERT_NE(input.get(), nullptr);
    }
    KzHandle result = reinterpret_cast<KzHandle>(uintptr_t{0x1234});
    uint32_t size = 77;
    EXPECT_EQ(Export(input.get(), kMemoryOutput, &result, &size), c.status);
    // A refused export writes neither the handle nor the size.
    EXPECT_EQ(result, reinterpret_cast<KzHandle>(uintptr_t{0x1234}));
    EXPECT_EQ(size, 77u);
  }
}

TEST_P(DllConversion, ExportToAHandleThatCannotBeWrittenFails) {
  TempFile file;
  ASSERT_TRUE(file.ok());
  // A read-only duplicate of a real file: truncating it fails.
  HANDLE readOnly = nullptr;
  // The duplicate refers to the same open file but has read access only. The original handle keeps
  // its access and reads the contents back at the end.
  ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), file.handle(), ::GetCurrentProcess(),
                                &readOnly, GENERIC_READ, FALSE, 0));
  GlobalBlock input = GlobalBlock::WithBytes(MakeExportInput(1000, {BoldRedParagraph("p")}));
  uint32_t size = 77;
  // File output accepts a null result address, as the long export below shows, so the 5 comes from
  // the file.
  EXPECT_EQ(Export(input.get(), reinterpret_cast<intptr_t>(readOnly), nullptr, &size), 5);
  EXPECT_EQ(size, 77u);
  ::CloseHandle(readOnly);
  EXPECT_EQ(file.Contents(), "");
}

TEST_P(DllConversion, ExportRefusesAFreedHandle) {
  GlobalBlock input = GlobalBlock::WithBytes(MakeExportInput(1000, {BoldRedParagraph("p")}));
  // Release gives up ownership first; otherwise the block would be freed a second time when
  // `input` goes out of scope.
  HGLOBAL stale = input.Release();
  // GlobalFree returns null when it succeeds.
  ASSERT_EQ(::GlobalFree(stale), nullptr);
  KzHandle result = nullptr;
  EXPECT_EQ(Export(stale, kMemoryOutput, &result, nullptr), 1);
  EXPECT_EQ(result, nullptr);
}

// Enough styles that the text is written out in several pieces, so the
// kernel block of memory output is resized (and may move) several times.
TEST_P(DllConversion, LongExportGrowsTheKernelBlockAndMatchesFileOutput) {
  std::vector<Bytes> records;
  for (int i = 0; i < 300; ++i) {
    // Each style has its own name, so a lost, repeated or misplaced piece of text shows up.
    records.push_back(BoldRedParagraph("style" + std::to_string(i)));
  }
  const Bytes inputBytes = MakeExportInput(1200, records);
  GlobalBlock memoryInput = GlobalBlock::WithBytes(inputBytes);
  KzHandle result = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(Export(memoryInput.get(), kMemoryOutput, &result, &size), 0);
  GlobalBlock output(reinterpret_cast<HGLOBAL>(result));
  const Bytes bytes = output.Bytes();
  // Guards the premise of the test: with a much shorter text the block might never need to grow.
  ASSERT_GT(size, 12000u);
  ASSERT_EQ(bytes.size(), size + 1u);
  EXPECT_EQ(bytes.back(), 0);
  const std::string css = CssOfMemoryResult(bytes, size);
  EXPECT_EQ(css.rfind("style0 {\r\n", 0), 0u);
  // The last rule must follow directly on the end of the one before it.
  EXPECT_NE(css.find("\r\n}\r\nstyle299 {\r\n"), std::string::npos);

  TempFile file;
  ASSERT_TRUE(file.ok());
  GlobalBlock fileInput = GlobalBlock::WithBytes(inputBytes);
  uint32_t fileSize = 0;
  ASSERT_EQ(Export(fileInput.get(), reinterpret_cast<intptr_t>(file.handle()), nullptr, &fileSize),
            0);
  EXPECT_EQ(fileSize, size);
  // File output needs no resizing, so it serves as the reference for the text that was moved
  // around in memory.
  EXPECT_EQ(file.Contents(), css);
}

// More records than fit in one staging flush: the result block is resized
// through the kernel on the way and still describes every record.
TEST_P(DllConversion, LongImportKeepsEveryRecord) {
  std::string css;
  const int kRules = 400;
  for (int i = 0; i < kRules; ++i) {
    // The numbered selectors differ, so every rule gives a record of its own, and the first and
    // last names show that the order is kept.
    css += "p" + std::to_string(i) + " { color: #00FF00 }\n";
  }
  const Bytes block = ImportBlock(css.c_str());
  ASSERT_GE(block.size(), size_t{KZ_LIST_HEADER_SIZE});
  EXPECT_EQ(KzGetU32(block.data(), KZ_LIST_HEADER_RECORD_COUNT), static_cast<uint32_t>(kRules));
  // Checked before the records are walked.
  EXPECT_LE(KzGetU32(block.data(), KZ_LIST_HEADER_BYTES_IN_USE), block.size());
  const std::vector<Bytes> records = RecordsOfImportResult(block);
  ASSERT_EQ(records.size(), static_cast<size_t>(kRules));
  EXPECT_EQ(RecordName(records.front()), u"p0");
  EXPECT_EQ(RecordName(records.back()), u"p399");
  size_t total = KZ_LIST_HEADER_SIZE;
  for (const Bytes& r : records) total += r.size();
  // 400 records of at least 274 bytes take 109600, so this holds with room to spare and keeps the
  // test long enough to be of use.
  EXPECT_GT(total, 64000u);
  // The header and the records account for every byte in use, so there are no gaps between pieces.
  EXPECT_EQ(KzGetU32(block.data(), KZ_LIST_HEADER_BYTES_IN_USE), total);
}

// Runs each test twice, once for each way of finding the entry points, and puts the way into the
// test's name.
INSTANTIATE_TEST_SUITE_P(Lookups, DllConversion,
                         ::testing::Values(Lookup::ByName, Lookup::ByOrdinal),
                         [](const auto& info) { return LookupName(info.param); });

}  // namespace
}  // namespace kzcss::win32test
