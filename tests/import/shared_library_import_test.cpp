// KZ_Import through the C interface of the shipped library, as a host calls
// it: the block comes from the library's own global memory and goes back
// through KzGlobalFree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/import_fixtures.h"
#include "kzcss/style_list.h"
#include "support/shared_library.h"

namespace kzcss::testing {
namespace {

class SharedLibraryImportTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(lib_.ok()) << lib_.error; }

  // The block's bytes, freed afterwards; status through `status`.
  std::vector<uint8_t> Import(const void* text, uint16_t* status) {
    ImportedBlock imported = ImportThrough(lib_, text);
    *status = imported.status;
    return std::move(imported.bytes);
  }

  const SharedLibrary& lib_ = LoadedLibrary();
};

TEST_F(SharedLibraryImportTest, GivesTheSameBlockAsTheLinkedFilter) {
  const std::vector<std::string> texts = {
      "h1 { font-weight: bold; color: #FF0000 }",
      "h1, h2 { color: red } p { margin: 10pt } td { padding: 2pt; background-color: blue }",
      "li { list-style: square inside; font: italic bold 12pt serif }",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    uint16_t status = 99;
    std::vector<uint8_t> bytes = Import(text.c_str(), &status);
    ASSERT_EQ(status, 0);
    KzHandle linked = nullptr;
    ASSERT_EQ(KZ_Import(0, 0, text.c_str(), &linked, 0, 0), 0);
    DecodedBlock from_library = DecodeBlock(bytes);
    EXPECT_GE(from_library.recordCount, 1u);
    auto* address = static_cast<const uint8_t*>(KzGlobalLock(linked));
    std::vector<uint8_t> expected(address,
                                  address + KzGetU32(address, KZ_LIST_HEADER_BYTES_IN_USE));
    KzGlobalUnlock(linked);
    KzGlobalFree(linked);
    EXPECT_EQ(bytes, expected);
  }
}

TEST_F(SharedLibraryImportTest, WorkedExampleHeaderAndRecordSize) {
  uint16_t status = 99;
  std::vector<uint8_t> bytes = Import("h1 { font-weight: bold; color: #FF0000 }", &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(bytes.size(), 296u);
  EXPECT_EQ(bytes, [&] {
    std::vector<uint8_t> header = Items({{296, 16, 100, 1, 280}});
    header.insert(header.end(), bytes.begin() + 20, bytes.end());
    return header;
  }());
}

TEST_F(SharedLibraryImportTest, BigEndianTextAndStatusCodes) {
  const std::vector<uint8_t> big_endian = {0xFE, 0xFF, 0, 'p', 0, '{', 0, 'c', 0, 'o',
                                           0,    'l',  0, 'o', 0, 'r', 0, ':', 0, 'r',
                                           0,    'e',  0, 'd', 0, '}', 0, 0};
  uint16_t status = 99;
  EXPECT_EQ(Import(big_endian.data(), &status), Import("p{color:red}", &status));
  EXPECT_EQ(status, 0);

  Import(nullptr, &status);
  EXPECT_EQ(status, 1);
  Import("", &status);
  EXPECT_EQ(status, 1);
  Import("/* no rule */", &status);
  EXPECT_EQ(status, 9);
  EXPECT_EQ(lib_.KZ_Import(0, 0, "p{color:red}", nullptr, 0, 0), 9);
}

// Constructs of today's style sheets, each beside the plain text that must
// give the very same block: what the filter cannot use is left out whole,
// and what it can use is kept.
TEST_F(SharedLibraryImportTest, ModernConstructsGiveTheBlockOfTheirPlainForm) {
  struct Case {
    const char* css;
    const char* plain;
  };
  const Case cases[] = {
      // At-rule blocks run to their matching brace, however deep.
      {"@media print { a {color:red} } p {color:blue}", "p {color:blue}"},
      {"@media print { body {color:red} h1 {color:red} } p {color:blue}", "p {color:blue}"},
      {"@media a { @supports b { x {color:red} } y {color:red} } p {color:blue}", "p {color:blue}"},
      {"p {color:blue} @media a { x {color:red}", "p {color:blue}"},
      // A stray "}" never starts a selector.
      {"p{color:blue}}q{color:red}", "p{color:blue} q{color:red}"},
      {"}} p {color:blue}", "p {color:blue}"},
      // "!" ends a value.
      {"p {color: red !important}", "p {color: red}"},
      {"p {font-family: Arial !important; margin-left: 2pt}",
       "p {font-family: Arial; margin-left: 2pt}"},
      {"p {color: red!}", "p {color: red}"},
      // CSS-wide keywords and variables store nothing.
      {"p {font: inherit; color: red}", "p {color: red}"},
      {"p {font-family: INHERIT; color: var(--fg); margin: revert}", "p {x: y}"},
      // A number-like word is no family; size keywords are sizes.
      {"p {font: 1vw/1.5 Georgia}", "p {font-family: Georgia}"},
      {"p {font: large Arial}", "p {font-size: large; font-family: Arial}"},
      {"p {font-size: LARGE}", "p {x: y}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.css);
    uint16_t status = 99;
    const std::vector<uint8_t> block = Import(c.css, &status);
    ASSERT_EQ(status, 0);
    uint16_t plain_status = 99;
    EXPECT_EQ(block, Import(c.plain, &plain_status));
    EXPECT_EQ(plain_status, 0);
  }
}

TEST_F(SharedLibraryImportTest, ModernSelectorsAndAccentedFacesKeepTheirText) {
  uint16_t status = 99;
  const DecodedBlock block = DecodeBlock(Import(
      ":is(h1, h2) b, a[title='x,y'] {color:red} p {font-family: 'Acad\xE9mie Sans'}", &status));
  ASSERT_EQ(status, 0);
  ASSERT_EQ(block.records.size(), 3u);
  EXPECT_EQ(block.records[0].name, Utf16(":is(h1, h2) b"));
  EXPECT_EQ(block.records[1].name, Utf16("a[title='x,y']"));
  const DecodedRecord& p = block.records[2];
  EXPECT_EQ(p.name, Utf16("p"));
  // faceName (28) holds the ANSI bytes, faceNameW (76) the UTF-16 units.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p.fixed[28])), "Acad\xE9mie Sans");
  EXPECT_EQ(p.U16(76 + 2 * 4), 0xE9u);
}

}  // namespace
}  // namespace kzcss::testing
