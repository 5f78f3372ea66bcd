// Comments and the "<!--" / "-->" markers at every offset of long stretches
// of ordinary bytes, in selectors and in blocks: a marker must be seen
// wherever it starts, also near the end of the input, while bytes that
// merely resemble one must be kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "describe.h"
#include "reader/css_reader.h"

namespace kzcss {
namespace {

using test::Describe;

std::string Parsed(const std::string& css) {
  Stylesheet sheet;
  if (ParseStylesheet(css.c_str(), sheet) != 0) return "<failed>";
  return Describe(sheet);
}

struct Insert {
  const char* text;
  const char* kept;         // what the declaration keeps of it inside a value
  bool ends_value = false;  // a "!" that is left ends the value there
};

// "quotes" keeps any value, so the value shows which bytes reached it;
// "<" and ">" are no value bytes, "-" is, and a "!" ends the value.
const Insert kInserts[] = {
    {"/*x*/", ""},   {"/**/", ""},    {"-->", ""},         {"<!--", ""}, {"<!---->", ""},
    {"--x>", "--x"}, {"- ->", "- -"}, {"<!x--", "", true}, {"->", "-"},  {"/", "/"},
    {"*/", "/"},     {"<", ""},       {"\x01", ""},        {"\x7f", ""}, {"\n", ""},
};

TEST(LongRuns, MarkersInsideValuesAtEveryOffset) {
  for (const Insert& insert : kInserts) {
    for (size_t offset = 0; offset <= 72; ++offset) {
      const std::string head(offset, 'q');
      const std::string tail(80 - offset, 'r');
      const std::string css = "p {quotes: " + head + insert.text + tail + "} a {x:y}";
      const std::string value = head + insert.kept + (insert.ends_value ? "" : tail);
      EXPECT_EQ(Parsed(css), (value.empty() ? "S(p) {}" : "S(p) {70=" + value + "}") + " / S(a) {}")
          << "insert \"" << insert.text << "\" at " << offset;
    }
  }
}

TEST(LongRuns, CommentsAndMarkersInsideSelectorsAtEveryOffset) {
  const Insert selector_inserts[] = {
      {"/*x*/", ""},    {"-->", ""}, {"<!--", ""}, {"--x>", "--x>"},
      {"- ->", "- ->"}, {"/", "/"},  {"<x", "<x"}, {"\t", ""},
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
TEST(LongRuns, MarkersNearTheEndOfTheInput) {
  const std::string run(72, 'q');
  EXPECT_EQ(Parsed("p{quotes:" + run + "-->"), "S(p) {70=" + run + "--}");
  EXPECT_EQ(Parsed("p{quotes:" + run + "-->r"), "S(p) {70=" + run + "--r}");
  EXPECT_EQ(Parsed("p{quotes:" + run + "-->rs"), "S(p) {70=" + run + "rs}");
  EXPECT_EQ(Parsed("p{quotes:" + run + "<!--"), "S(p) {70=" + run + "}");  // "!" ends it
  EXPECT_EQ(Parsed("p{quotes:" + run + "<!--r"), "S(p) {70=" + run + "r}");
}

}  // namespace
}  // namespace kzcss
