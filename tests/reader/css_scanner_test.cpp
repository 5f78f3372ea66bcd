#include "reader/css_scanner.h"

#include "model/text.h"
#include "scan_trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kzcss {
namespace {

// Drives the scanner as the rule loop does and records each chunk as
// "<state>[<chunk text>]", separated by spaces.
std::string Trace(std::string_view text) { return test::ScanTrace(text); }

struct ScanCase {
  const char* what;
  std::string input;
  const char* chunks;
};

class ScannerChunks : public testing::TestWithParam<ScanCase> {};

TEST_P(ScannerChunks, GivesExactChunksAndStates) {
  EXPECT_EQ(Trace(GetParam().input), GetParam().chunks) << GetParam().what;
}

// States: 1 between rules, 2 in a rule block, 4 block done, 6 at-rule.
const ScanCase kScanCases[] = {
    {"selector then block", "p{color:red}", "2[p] 4[color:red]"},
    {"leading white space skipped, trailing kept", "p  {  a: b  }", "2[p  ] 4[a: b  ]"},
    {"line feed dropped, not a space", "div\np{x:y}", "2[divp] 4[x:y]"},
    {"tab dropped inside a value", "p{a:1pt\t2pt}", "2[p] 4[a:1pt2pt]"},
    {"DEL and other control bytes dropped",
     "p\x7f\x01q{a\x1f"
     "b}",
     "2[pq] 4[ab]"},
    {"comment removed, both spaces kept", "a /* x */ b{x:y}", "2[a  b] 4[x:y]"},
    {"slash star slash is a whole comment", "/*/p {x:y}", "2[p ] 4[x:y]"},
    {"comment of slash star slash inside a block", "p{a/*/b}", "2[p] 4[ab]"},
    {"star before brace does not end a comment", "p{a/**}", "2[p] 4[a]"},
    {"unterminated comment ends the block", "p{a:b/* c", "2[p] 4[a:b]"},
    {"brace after comment ends the block", "p {a:b/* c */}", "2[p ] 4[a:b]"},
    {"comment right before the brace", "p/**/{a}", "2[p] 4[a]"},
    {"input of one comment", "/**/", "1[]"},
    {"unterminated comment only", "/* open", "1[]"},
    {"block that ends right after a comment", "p{/* x */", "2[p] 4[]"},
    {"block of spaces is empty", "p{   }", "2[p] 4[]"},
    {"white space after a leading comment is kept", "/* c */  p{x:y}", "2[  p] 4[x:y]"},
    {"html opener skipped", "<!--p{x:y}", "2[p] 4[x:y]"},
    {"html closer skipped with 5 bytes left", "-->p{x:y}", "2[p] 4[x:y]"},
    {"closer at the very end stays", "p{x:y}-->", "2[p] 4[x:y] 1[-->]"},
    {"closer followed by one byte stays", "p{x:y}-->a", "2[p] 4[x:y] 1[-->a]"},
    {"closer followed by two bytes skipped", "p{x:y}-->ab", "2[p] 4[x:y] 1[ab]"},
    {"closer right after opener only has to fit", "<!---->x", "1[x]"},
    {"two openers: one per skip", "<!--<!--p{x:y}", "2[p] 4[x:y]"},
    {"third opener is text: no skip after a skip", "<!--<!--<!--p{}", "2[<!--p] 4[]"},
    {"at-rule statement thrown away", "@import url(x);", "1[@import url(x)]"},
    {"brace after at-rule statement consumed", "@import x;}p{a:b}", "1[@import x] 2[p] 4[a:b]"},
    {"media block runs to its matching brace", "@media print { p { color: red } }",
     "6[@media print ] 4[p { color: red } ]"},
    {"at-rule blocks nest two deep", "@media a { @supports b { p{x:y} } } q{c:d}",
     "6[@media a ] 4[@supports b { p{x:y} } ] 2[q] 4[c:d]"},
    {"unterminated at-rule block ends with the input", "@media a { p{x:y}",
     "6[@media a ] 4[p{x:y}]"},
    {"braces in a comment of an at-rule block do not count", "@media a { /* } */ p{x:y} } q{c:d}",
     "6[@media a ] 4[ p{x:y} ] 2[q] 4[c:d]"},
    {"braces in strings of an at-rule block count", "@media a { p{content:'}'} } q{c:d}",
     "6[@media a ] 4[p{content:'}'] 2[ q] 4[c:d]"},
    {"at-rule block", "@x{a}", "6[@x] 4[a]"},
    {"at sign inside the selector text", "a@b{c}", "6[a@b] 4[c]"},
    {"unterminated at-rule prelude", "@x", "6[@x]"},
    {"text before a semicolon lost", "p; q {x:y}", "2[ q ] 4[x:y]"},
    {"white space after a lost text kept", "a;  b{x:y}", "2[  b] 4[x:y]"},
    {"stray brace is dropped", "p{a:b}}q{c:d}", "2[p] 4[a:b] 2[q] 4[c:d]"},
    {"stray braces are dropped with the text before them", "x}}y } p{a}", "2[ p] 4[a]"},
    {"stray brace ends an at-rule text", "@x } p{a}", "2[ p] 4[a]"},
    {"inner brace ends a rule block", "p{a{b}c}", "2[p] 4[a{b] 1[]"},
    {"high bytes pass through", "\xC4\xE9{x:\xFF}", "2[\xC4\xE9] 4[x:\xFF]"},
    {"unterminated block", "p { color: red", "2[p ] 4[color: red]"},
    {"end right after the brace", "p {", "2[p ]"},
    {"end after the brace and spaces", "p {  ", "2[p ] 2[]"},
    {"white space only", " \t\n ", "1[]"},
};

INSTANTIATE_TEST_SUITE_P(Reader, ScannerChunks, testing::ValuesIn(kScanCases));

// The white space before a chunk is skipped sixteen bytes a step where that
// many remain: runs of every length and of every kind of white space byte,
// also where the input ends inside the run or just after it.
TEST(CssScanner, WhiteSpaceRunsBeforeChunksAreSkippedWhatEverTheirLength) {
  const std::string kinds = " \t\n\r\f\v";
  for (size_t n = 0; n <= 40; ++n) {
    std::string run;
    for (size_t i = 0; i < n; ++i) run += kinds[(i * 5 + n) % kinds.size()];
    const std::string text = run + "p{" + run + "a:b}" + run + "q{c:d}";
    EXPECT_EQ(Trace(text), "2[p] 4[a:b] 2[q] 4[c:d]") << n;
    EXPECT_EQ(Trace("p{a:b}" + run), n == 0 ? "2[p] 4[a:b]" : "2[p] 4[a:b] 1[]") << n;
    EXPECT_EQ(Trace("p{a:b}" + run + "x"), "2[p] 4[a:b] 1[x]") << n;
  }
}

TEST(CssScanner, EmptyAndNullTextsAreEmpty) {
  CssScanner scanner;
  EXPECT_FALSE(scanner.Reset(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(scanner.Reset(""));
  EXPECT_TRUE(scanner.AtEnd());
  EXPECT_TRUE(scanner.Reset("p"));
  EXPECT_FALSE(scanner.AtEnd());
}

TEST(CssScanner, NulByteEndsTheInput) {
  const std::string text("p{a:b}\0q{c:d}", 13);
  EXPECT_EQ(Trace(text), "2[p] 4[a:b]");
  EXPECT_EQ(Trace(std::string("\0p{a:b}", 7)), "<empty>");
}

// SkipComments on its own: how far the cursor moves.
struct SkipCase {
  const char* input;
  size_t remaining_after;
};

TEST(CssScanner, SkipCommentsMovesExactly) {
  const SkipCase cases[] = {
      {"/* a *//* b */x", 1},   // consecutive comments, one call
      {"/* a */ /* b */x", 9},  // white space between comments stays
      {"/*", 0},                // unterminated opener
      {"/", 1},                 // a lone slash is text
      {"/* a */<!--x", 1},      // opener checked after the comments
      {"<!---->", 0},           // opener, then a closer that just fits
      {"<!--", 4},              // 4 bytes: markers need 5
      {"-->x", 4},
      {"-->xy", 2},
      {"<!-x-->", 7},
      {"x/**/", 5},  // only acts at the cursor
  };
  for (const SkipCase& c : cases) {
    CssScanner scanner;
    scanner.Reset(c.input);
    scanner.SkipComments();
    EXPECT_EQ(scanner.remaining(), c.remaining_after) << c.input;
  }
}

TEST(CssScanner, ChunkSurvivesUntilTheNextChunk) {
  // The first chunk is a view into the input, the second a copy (a comment
  // broke it); both must read back whole.
  CssScanner scanner;
  const std::string text = "alpha{be/**/ta}";
  scanner.Reset(text);
  scanner.set_state(ScanState::ExpectSelector);
  scanner.NextChunk();
  EXPECT_EQ(scanner.chunk(), "alpha");
  scanner.NextChunk();
  EXPECT_EQ(scanner.chunk(), "beta");
  scanner.set_state(ScanState::ExpectSelector);
  scanner.NextChunk();
  EXPECT_EQ(scanner.chunk(), "");
  EXPECT_TRUE(scanner.AtEnd());
}

TEST(CssScanner, ResetDropsTheOldChunk) {
  CssScanner scanner;
  std::string first = "abc{d}";
  scanner.Reset(first);
  scanner.set_state(ScanState::ExpectSelector);
  scanner.NextChunk();
  ASSERT_EQ(scanner.chunk(), "abc");
  scanner.Reset("x");
  EXPECT_EQ(scanner.chunk(), "");
}

// A chunk broken only by dropped control bytes is also offered as the
// stretch of input it came from; one broken by a comment or a marker is
// not. Either way the chunk text itself has no control bytes.
struct StretchCase {
  const char* input;  // one selector chunk, then "{"
  const char* chunk;
  bool stretch;  // whether the chunk is offered as a stretch
};

// The stretch is a piece of the input that gives the chunk once its control
// bytes are left out; where it ends among trailing control bytes is free.
TEST(CssScanner, OffersTheInputStretchOnlyWhenControlBytesAreAllThatIsMissing) {
  const StretchCase cases[] = {
      {"alpha{", "alpha", true},
      {"h1,\nh2\t{", "h1,h2", true},
      {"a\x01\x02"
       "b\x7f{",
       "ab", true},
      {"\x01\x02"
       "a{",
       "a", true},
      {"a/**/b{", "ab", false},
      {"a\n/**/b{", "ab", false},
      {"a<!--b{", "ab", false},
  };
  for (const StretchCase& c : cases) {
    CssScanner scanner;
    const std::string text = c.input;
    scanner.Reset(text);
    scanner.set_state(ScanState::ExpectSelector);
    scanner.NextChunk();
    EXPECT_EQ(scanner.chunk(), c.chunk) << c.input;
    EXPECT_FALSE(scanner.chunk_empty()) << c.input;
    std::string_view stretch;
    ASSERT_EQ(scanner.ChunkAsStretch(stretch), c.stretch) << c.input;
    if (!c.stretch) continue;
    EXPECT_GE(stretch.data(), text.data()) << c.input;
    EXPECT_LE(stretch.data() + stretch.size(), text.data() + text.size()) << c.input;
    std::string without_controls;
    for (char b : stretch) {
      if (!IsControl(static_cast<unsigned char>(b))) without_controls.push_back(b);
    }
    EXPECT_EQ(without_controls, c.chunk) << c.input;
  }
}

// Only control bytes: nothing was collected, so the rule has no selectors.
TEST(CssScanner, ChunkOfControlBytesIsEmpty) {
  CssScanner scanner;
  const std::string text = "\x01\x02{color:red}";
  scanner.Reset(text);
  scanner.set_state(ScanState::ExpectSelector);
  scanner.NextChunk();
  EXPECT_TRUE(scanner.chunk_empty());
  EXPECT_EQ(scanner.chunk(), "");
}

}  // namespace
}  // namespace kzcss
