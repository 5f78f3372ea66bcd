// Comments and the "<!--" / "-->" markers at every offset of long stretches
// of ordinary bytes, in selectors and in blocks: the scanner takes such
// stretches several bytes at a time, and a marker that straddles a step
// must still be seen, while bytes that merely resemble one must be kept.
#include <gtest/gtest.h>

#include <string>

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
  const char* kept;  // what the declaration keeps of it inside a value
};

// "quotes" keeps any value, so the value shows which bytes reached it;
// "<", "!" and ">" are no value bytes, "-" is.
const Insert kInserts[] = {
    {"/*x*/", ""},  {"/**/", ""},   {"-->", ""},    {"<!--", ""},
    {"<!---->", ""}, {"--x>", "--x"}, {"- ->", "- -"}, {"<!x--", "x--"},
    {"->", "-"},    {"/", "/"},     {"*/", "/"},    {"<", ""},
    {"\x01", ""},   {"\x7f", ""},   {"\n", ""},
};

TEST(LongRuns, MarkersInsideValuesAtEveryOffset) {
  for (const Insert& insert : kInserts) {
    for (size_t offset = 0; offset <= 24; ++offset) {
      const std::string head(offset, 'q');
      const std::string tail(30 - offset, 'r');
      const std::string css = "p {quotes: " + head + insert.text + tail + "} a {x:y}";
      EXPECT_EQ(Parsed(css), "S(p) {70=" + head + insert.kept + tail + "} / S(a) {}")
          << "insert \"" << insert.text << "\" at " << offset;
    }
  }
}

TEST(LongRuns, CommentsAndMarkersInsideSelectorsAtEveryOffset) {
  const Insert selector_inserts[] = {
      {"/*x*/", ""}, {"-->", ""}, {"<!--", ""}, {"--x>", "--x>"},
      {"- ->", "- ->"}, {"/", "/"}, {"<x", "<x"}, {"\t", ""},
  };
  for (const Insert& insert : selector_inserts) {
    for (size_t offset = 1; offset <= 24; ++offset) {
      const std::string head(offset, 'h');
      const std::string tail(30 - offset, 't');
      const std::string css = head + insert.text + tail + " {x:y}";
      EXPECT_EQ(Parsed(css), "S(" + head + insert.kept + tail + ") {}")
          << "insert \"" << insert.text << "\" at " << offset;
    }
  }
}

// A marker is removed only while more than four bytes remain after its
// start, so near the end of an unterminated block it stays.
TEST(LongRuns, MarkersNearTheEndOfTheInput) {
  const std::string run(40, 'q');
  EXPECT_EQ(Parsed("p{quotes:" + run + "-->"), "S(p) {70=" + run + "--}");
  EXPECT_EQ(Parsed("p{quotes:" + run + "-->r"), "S(p) {70=" + run + "--r}");
  EXPECT_EQ(Parsed("p{quotes:" + run + "-->rs"), "S(p) {70=" + run + "rs}");
  EXPECT_EQ(Parsed("p{quotes:" + run + "<!--"), "S(p) {70=" + run + "--}");
  EXPECT_EQ(Parsed("p{quotes:" + run + "<!--r"), "S(p) {70=" + run + "r}");
}

}  // namespace
}  // namespace kzcss
