#include "reader/rule_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "describe.h"
#include "reader/css_reader.h"

namespace kzcss {
namespace {

using test::Describe;

struct SheetCase {
  const char* css;
  const char* rules;  // see describe.h
};

class StylesheetRules : public testing::TestWithParam<SheetCase> {};

TEST_P(StylesheetRules, GivesExactRules) {
  Stylesheet sheet;
  ASSERT_EQ(ParseStylesheet(GetParam().css, sheet), 0) << GetParam().css;
  EXPECT_EQ(Describe(sheet), GetParam().rules) << GetParam().css;
}

const SheetCase kSheetCases[] = {
    {"h1, h2 { color: red }", "S(h1) S(h2) {24=red}"},
    // Only top-level commas split: brackets hold theirs.
    {":is(h1, h2) b {x:y}", "S(:is(h1, h2) b) {}"},
    {":is(h1, h2), h3 {x:y}", "S(:is(h1, h2)) S(h3) {}"},
    {"a[title='x,y'],b {x:y}", "S(a[title='x,y']) S(b) {}"},
    {":is(:not(a, b), c), d.e {x:y}", "S(:is(:not(a, b), c)) D(d|e) {}"},
    {"a), b {x:y}", "S(a)) S(b) {}"},  // depth never goes below 0
    {"a(b, c {x:y}", "S(a(b, c) {}"},  // an open bracket holds the rest
    {"\x01"
     "a(b,\n c), d {x:y}",
     "S(a(b, c)) S(d) {}"},  // control bytes dropped
    {"h1,,h2 {x:y}", "S(h1) S(h2) {}"},
    {",h1,{x:y}", "S(h1) {}"},
    {",h1, {x:y}", "S(h1) S( ) {}"},
    {"h1, ,h2 {x:y}", "S(h1) S( ) S(h2) {}"},
    {"h1,  ,h2 {x:y}", "S(h1) S() S(h2) {}"},
    {"div   p {x:y}", "S(div p) {}"},
    {"ul  >  li {x:y}", "S(ul>li) {}"},
    {"a+ b {x:y}", "S(a+b) {}"},
    {"a +b {x:y}", "S(a+b) {}"},
    {"h1 + + h2 {x:y}", "S(h1++h2) {}"},
    {"a ~  b {x:y}", "S(a ~ b) {}"},
    {"P.Note {x:y}", "D(P|Note) {}"},
    {".note {x:y}", "D(|note) {}"},
    {"#top {x:y}", "H(|top) {}"},
    {"p#top {x:y}", "H(p|top) {}"},
    {"p#a.b {x:y}", "D(p#a|b) {}"},
    {"* {x:y}", "W(*) {}"},
    {"*.x {x:y}", "D(*|x) {}"},
    {"p {}", ""},
    {"p { }", ""},
    {"p {;}", "S(p) {}"},
    {"p { color: red", "S(p) {24=red}"},
    {"p {", ""},
    {"p {   ", ""},
    {"{color:red}", ""},
    {"@import url(x); p {x:y}", "S(p) {}"},
    {"@media print { a {x:y} } p {q:r}", "S(p) {}"},
    {"@media a { @media b { x {color:red} } y {color:red} } p {q:r}", "S(p) {}"},
    {"@media a { x {color:red}", ""},  // unterminated: the rest is the block
    {"@page { color: red } p {color: blue}", "S(p) {24=blue}"},
    {"x; p {color: red}", "S(p) {24=red}"},
    {"p {color: red} trailing", "S(p) {24=red}"},
    {"a,b{color:red}c{display:block}", "S(a) S(b) {24=red} / S(c) {30=block}"},
    {"p{a:b}}q{color:red}", "S(p) {} / S(q) {24=red}"},
    {"/* only a comment */  ", ""},
    {"   ", ""},
    {"<!-- p {color: red} -->", "S(p) {24=red}"},
    {"p\n{\n\tcolor:\tred;\n}", "S(p) {24=red}"},
    {"h1\n,\nh2{margin:1px 2px}", "S(h1) S(h2) {47=1px 49=1px 48=2px 50=2px}"},
    // Control bytes inside a block are absent, not white space.
    {"p {quotes: a\tb\nc}", "S(p) {70=abc}"},
    {"p {co\nlor: r\x01"
     "ed; wid\rth: 1\tpx}",
     "S(p) {24=red 86=1px}"},
    {"p {quotes: a\t/**/b}", "S(p) {70=ab}"},
    {"\x01\x02{color:red}", ""},
    {"\x01,\x02{color:red}", " {24=red}"},  // a rule without selectors
};

INSTANTIATE_TEST_SUITE_P(Reader, StylesheetRules, testing::ValuesIn(kSheetCases));

TEST(ParseStylesheet, EmptyOrNullTextFails) {
  Stylesheet sheet;
  EXPECT_EQ(ParseStylesheet("", sheet), -1);
  EXPECT_EQ(ParseStylesheet(nullptr, sheet), -1);
  EXPECT_TRUE(sheet.rules().empty());
}

TEST(ParseStylesheet, ParsedRulesAnswerQueriesByExactText) {
  Stylesheet sheet;
  ASSERT_EQ(ParseStylesheet("p{color:red} P{color:blue} p{color:green}", sheet), 0);
  const DeclarationRefs p = sheet.CollectDeclarations("p");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0]->GetValue(), "red");
  EXPECT_EQ(p[1]->GetValue(), "green");
  EXPECT_EQ(sheet.CollectDeclarations("P").size(), 1u);
}

struct NormalizeCase {
  const char* text;
  const char* normalized;
};

TEST(NormalizeSelectorText, ClosesSpacesAndCombinators) {
  const NormalizeCase cases[] = {
      {"", ""},           {" ", " "},  // a single byte is left alone
      {">", ">"},         {"a", "a"},
      {"  ", ""},         {"\t a \t", "a"},
      {"a\t\tb", "a\tb"},  // a run keeps its first byte
      {"a \tb", "a b"},   {"a > b", "a>b"},
      {"a >b", "a>b"},    {"a> b", "a>b"},
      {"+ a", "+a"},      {"a +", "a+"},
      {"> ", ">"},        {"a + > b", "a+>b"},
      {"+++", "+++"},     {"a  +  b  >  c", "a+b>c"},
      {"a ~ b", "a ~ b"}, {"P.Note", "P.Note"},
  };
  for (const NormalizeCase& c : cases) {
    std::string text = c.text;
    NormalizeSelectorText(text);
    EXPECT_EQ(text, c.normalized) << '"' << c.text << '"';
  }
}

TEST(ParseSelectorList, EmptyChunkGivesNoList) {
  ObjectArena arena;
  const StyleFactory factory(arena);
  EXPECT_EQ(ParseSelectorList("", factory), nullptr);
  auto commas = ParseSelectorList(",,,", factory);
  ASSERT_NE(commas, nullptr);
  EXPECT_TRUE(commas->empty());
  auto controls = ParseSelectorList("a\x01,\x02,b", factory);
  ASSERT_NE(controls, nullptr);
  EXPECT_EQ(Describe(*controls), "S(a) S(b)");
}

// Selector chunks are read 64 bytes at a time through byte masks, in
// windows of 16, so an item must give the same selector wherever it falls:
// across a window or a 64-byte step, on the last bytes of a short chunk, or
// longer than a step. Each item is put after `offset` bytes of filler items
// ("f," pairs, and one empty item to make the count odd).
struct PlacedItemCase {
  const char* item;
  const char* selector;  // see describe.h; "" for no selector
};

TEST(ParseSelectorList, AnItemGivesTheSameSelectorWhereverItFalls) {
  ObjectArena arena;
  const StyleFactory factory(arena);
  const std::string long_word = "p." + std::string(70, 'x');
  const std::string long_spaced = "a" + std::string(70, ' ') + "b";
  const std::string long_selector = "D(p|" + std::string(70, 'x') + ")";
  const PlacedItemCase cases[] = {
      {"a", "S(a)"},
      {" \n div \t", "S(div)"},
      {"p.note", "D(p|note)"},
      {"p#a.b", "D(p#a|b)"},  // "." is looked for before "#"
      {"#top", "H(|top)"},
      {"x.y.z", "D(x|y.z)"},
      {"a#b#c", "H(a|b#c)"},
      {"*", "W(*)"},
      {"a b", "S(a b)"},
      {"ul  \n  li.item", "D(ul li|item)"},
      {"a\tb", "S(ab)"},          // control bytes are dropped, not spaces
      {"a\x01\x7f b", "S(a b)"},  // the gap keeps one space if it held one
      {"a\x7f"
       "b",
       "S(ab)"},
      {"a > b", "S(a>b)"},
      {"a +\tb", "S(a+b)"},
      {"a ~ b", "S(a ~ b)"},
      {"a>  b  c", "S(a>b c)"},
      {" x ", "S(x)"},
      {"\x01", ""},
      {"", ""},
      {long_word.c_str(), long_selector.c_str()},
      {long_spaced.c_str(), "S(a b)"},
  };
  for (const PlacedItemCase& c : cases) {
    for (size_t offset = 0; offset <= 140; ++offset) {
      for (const char* after : {"", ",g"}) {
        std::string chunk;
        std::vector<std::string> selectors;
        for (size_t i = 0; i + 2 <= offset; i += 2) {
          chunk += "f,";
          selectors.push_back("S(f)");
        }
        if (offset % 2 != 0) chunk += ',';
        chunk += c.item;
        if (*c.selector != '\0') selectors.push_back(c.selector);
        chunk += after;
        if (*after != '\0') selectors.push_back("S(g)");
        std::string expected;
        for (const std::string& selector : selectors) {
          expected += (expected.empty() ? "" : " ") + selector;
        }
        if (chunk.empty()) continue;  // no list at all, tested above
        auto list = ParseSelectorList(chunk, factory);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Describe(*list), expected)
            << "item [" << c.item << "] at " << offset << " of " << chunk.size();
      }
    }
  }
}

TEST(CreateSelectorFromText, TextAlwaysEqualsTheInput) {
  ObjectArena arena;
  const StyleFactory factory(arena);
  for (const char* text : {"*", "**", "p", ".a", "a.", "#", "p#x.y", "a#b#c", "x.y.z", ""}) {
    auto selector = CreateSelectorFromText(text, factory);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetText(), text);
  }
  EXPECT_EQ(Describe(*CreateSelectorFromText("*", factory)), "W(*)");
  EXPECT_EQ(Describe(*CreateSelectorFromText("**", factory)), "S(**)");
  EXPECT_EQ(Describe(*CreateSelectorFromText("x.y.z", factory)), "D(x|y.z)");
  EXPECT_EQ(Describe(*CreateSelectorFromText("a#b#c", factory)), "H(a|b#c)");
}

}  // namespace
}  // namespace kzcss
