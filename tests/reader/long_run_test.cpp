// Comments and the "<!--" / "-->" markers at every offset of long stretches
// of ordinary bytes, in selectors and in blocks: the scanner takes such
// stretches sixteen or thirty-two bytes at a time, and a marker that
// straddles a step must still be seen, while bytes that merely resemble one
// must be kept. Each test runs with the wide steps off and, where the
// processor has them, on.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "describe.h"
#include "reader/css_reader.h"
#include "reader/wide_blocks.h"
#include "support/file_text.h"

namespace kzcss {
namespace {

using test::Describe;

std::string Parsed(const std::string& css) {
  Stylesheet sheet;
  if (ParseStylesheet(css.c_str(), sheet) != 0) return "<failed>";
  return Describe(sheet);
}

class LongRuns : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    SetWideBlocksForTesting(GetParam());
    if (!GetParam()) {
      ASSERT_FALSE(WideBlocksInUse());
    }
  }
  void TearDown() override { SetWideBlocksForTesting(true); }
};

INSTANTIATE_TEST_SUITE_P(Reader, LongRuns, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WideStepsIfAny" : "SixteenByteSteps";
                         });

struct Insert {
  const char* text;
  const char* kept;  // what the declaration keeps of it inside a value
  bool ends_value = false;  // a "!" that is left ends the value there
};

// "quotes" keeps any value, so the value shows which bytes reached it;
// "<" and ">" are no value bytes, "-" is, and a "!" ends the value.
const Insert kInserts[] = {
    {"/*x*/", ""},  {"/**/", ""},   {"-->", ""},    {"<!--", ""},
    {"<!---->", ""}, {"--x>", "--x"}, {"- ->", "- -"}, {"<!x--", "", true},
    {"->", "-"},    {"/", "/"},     {"*/", "/"},    {"<", ""},
    {"\x01", ""},   {"\x7f", ""},   {"\n", ""},
};

TEST_P(LongRuns, MarkersInsideValuesAtEveryOffset) {
  for (const Insert& insert : kInserts) {
    for (size_t offset = 0; offset <= 72; ++offset) {
      const std::string head(offset, 'q');
      const std::string tail(80 - offset, 'r');
      const std::string css = "p {quotes: " + head + insert.text + tail + "} a {x:y}";
      const std::string value = head + insert.kept + (insert.ends_value ? "" : tail);
      EXPECT_EQ(Parsed(css),
                (value.empty() ? "S(p) {}" : "S(p) {70=" + value + "}") + " / S(a) {}")
          << "insert \"" << insert.text << "\" at " << offset;
    }
  }
}

TEST_P(LongRuns, CommentsAndMarkersInsideSelectorsAtEveryOffset) {
  const Insert selector_inserts[] = {
      {"/*x*/", ""}, {"-->", ""}, {"<!--", ""}, {"--x>", "--x>"},
      {"- ->", "- ->"}, {"/", "/"}, {"<x", "<x"}, {"\t", ""},
  };
  for (const Insert& insert : selector_inserts) {
    for (size_t offset = 1; offset <= 72; ++offset) {
      const std::string head(offset, 'h');
      const std::string tail(80 - offset, 't');
      const std::string css = head + insert.text + tail + " {x:y}";
      EXPECT_EQ(Parsed(css), "S(" + head + insert.kept + tail + ") {}")
          << "insert \"" << insert.text << "\" at " << offset;
    }
  }
}

// A marker is removed only while more than four bytes remain after its
// start, so near the end of an unterminated block it stays.
TEST_P(LongRuns, MarkersNearTheEndOfTheInput) {
  const std::string run(72, 'q');
  EXPECT_EQ(Parsed("p{quotes:" + run + "-->"), "S(p) {70=" + run + "--}");
  EXPECT_EQ(Parsed("p{quotes:" + run + "-->r"), "S(p) {70=" + run + "--r}");
  EXPECT_EQ(Parsed("p{quotes:" + run + "-->rs"), "S(p) {70=" + run + "rs}");
  EXPECT_EQ(Parsed("p{quotes:" + run + "<!--"), "S(p) {70=" + run + "}");  // "!" ends it
  EXPECT_EQ(Parsed("p{quotes:" + run + "<!--r"), "S(p) {70=" + run + "r}");
}

// The bundled example and, where it is checked out beside the source tree,
// every sheet of the shared corpus.
std::vector<std::string> RealSheets() {
  const std::string root = KZCSS_SOURCE_DIR;
  std::vector<std::string> sheets = {testing::ReadFileText(root + "/examples/document.css")};
  const std::string corpus = root + "/../shared/corpus/";
  if (DIR* folder = opendir(corpus.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".css") == 0) {
        sheets.push_back(testing::ReadFileText(corpus + name));
      }
    }
    closedir(folder);
  }
  return sheets;
}

// Each sheet whole, then 200 pieces of it up to 8 KB long from spread-out
// starts, so that the input ends at many places in a run and in a window.
TEST(StepWidths, ReadRealSheetsAlike) {
  const auto same_both_ways = [](const std::string& text) {
    SetWideBlocksForTesting(false);
    const std::string narrow = Parsed(text);
    SetWideBlocksForTesting(true);
    return Parsed(text) == narrow;
  };
  for (const std::string& sheet : RealSheets()) {
    ASSERT_FALSE(sheet.empty());
    ASSERT_TRUE(same_both_ways(sheet)) << "sheet of " << sheet.size() << " bytes";
    for (size_t i = 0; i < 200; ++i) {
      const size_t start = i * 7919 % sheet.size();
      const size_t length = i * 41 % 8192;
      ASSERT_TRUE(same_both_ways(sheet.substr(start, length)))
          << "sheet of " << sheet.size() << " bytes, " << length << " from " << start;
    }
  }
}

}  // namespace
}  // namespace kzcss
