// What an import leaves out of a sheet, as a listener hears it: one small
// sheet per kind of piece, with the exact places, texts and reasons; and a
// listener changes nothing of the result block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter/conversions.h"
#include "import_fixtures.h"
#include "kzcss/kzcss.h"
#include "platform/platform.h"
#include "reader/left_out.h"
#include "support/file_text.h"
#include "wire/status.h"

namespace kzcss {
namespace {

using testing::Import;

// "LINE:COL reason property: text (why)", the property and the why only
// when there are.
class Collector : public LeftOutListener {
 public:
  // Turns each piece into one line of text and keeps its selector beside it. Both lists grow by
  // one per call, so the same index in `lines` and `selectors` means the same piece, in the order
  // heard. The texts are copied into strings of the collector's own, which lets the tests read
  // them after the import has returned.
  void Report(const LeftOut& piece) override {
    // The space after the reason is added even when the text is empty. An empty selector therefore
    // gives "1:4 empty-selector  (a selector must name a style)" with two spaces, and the expected
    // lines are written that way.
    std::string line = std::to_string(piece.position.line) + ":" +
                       std::to_string(piece.position.column) + " " +
                       LeftOutReasonName(piece.reason) + " ";
    // For an unknown property the text is the property name itself: `colr: red` is expected as
    // "unknown-property colr", with no "colr: " before it.
    if (!piece.property.empty() && piece.reason != LeftOutReason::kUnknownProperty) {
      line += std::string(piece.property) + ": ";
    }
    line += std::string(piece.text);
    if (!piece.why.empty()) line += " (" + std::string(piece.why) + ")";
    lines.push_back(line);
    selectors.emplace_back(piece.selector);
  }
  std::vector<std::string> lines;
  std::vector<std::string> selectors;
};

// What one import with a listener gave. `block` stays empty when the import fails or returns no
// handle, while `heard` holds whatever was reported up to then.
struct Explained {
  uint16_t status = 0;
  std::vector<uint8_t> block;
  Collector heard;
};

// Imports `text` (with its terminator) as KZ_Import does, with a listener.
Explained ImportListening(const void* text) {
  Explained out;
  Platform& platform = SystemPlatform();
  GlobalHandle handle = nullptr;
  // The listener is the last argument and points into `out`, so `out` has to live until RunImport
  // returns. The text goes in without a length, so its terminator must be in the buffer.
  out.status = RunImport(platform, 1, 2, text, &handle, 5, 6, &out.heard);
  // Both conditions are needed before the handle is touched: a failed import is an expected
  // outcome in these tests, and its status is still returned to the caller.
  if (out.status == 0 && handle != nullptr) {
    const auto* bytes = static_cast<const uint8_t*>(platform.GlobalLock(handle));
    // The bytes are copied while the block is locked, since the pointer from GlobalLock is of no
    // use once the block is unlocked and freed. The length is the one GlobalSize reports for the
    // handle.
    out.block.assign(bytes, bytes + platform.GlobalSize(handle));
    platform.GlobalUnlock(handle);
    platform.GlobalFree(handle);
  }
  return out;
}

// One sheet and all the lines it must produce, in the order heard. `what` only labels a failure.
// An empty `expected` is a check too: nothing may be reported, as for the custom property.
struct Case {
  const char* what;
  std::string css;
  std::vector<std::string> expected;
};

// These texts are compared letter for letter with what the listener hears, so a change of wording
// in the filter has to be made here as well.
constexpr const char* kNoKeep = "the filter keeps no value of this property";
constexpr const char* kFeedsNothing = "feeds no property the filter keeps";
constexpr const char* kLaterWins = "a later declaration of the property wins";
// This reason covers different causes with one effect: a property no converter reads (z-index), a
// value the conversion cannot use (margin-left: 50%) and a border style that has no width beside
// it.
constexpr const char* kSameWithout = "the record is the same without it";

// Appends the reason in the same form as Collector::Report, one space and then parentheses. The
// two must change together or the rows with a reason stop matching.
std::string With(const char* head, const char* why) { return std::string(head) + " (" + why + ")"; }

const std::vector<Case>& Cases() {
  // Lines and columns count from 1: in "p { color: red } }" the stray brace is character 18. A
  // piece of a shorthand takes the place where its declaration starts, not that of the word, so
  // both words of the background row are at 1:5. Where variables were replaced, the text heard is
  // the replaced one (color: INHERIT), but a value that comes out empty is heard as written. What
  // the reader refuses or finds without use comes before what the import does not use, as the
  // border rows show.
  static const std::vector<Case> cases = {
      // Between rules.
      {"at-rule statement",
       "@import url(a.css);\np { color: red }",
       {"1:1 at-rule @import url(a.css)"}},
      {"at-rule block",
       "p { color: red }\n  @media print { p { color: blue } }",
       {"2:3 at-rule @media print"}},
      {"unterminated at-rule prelude",
       "p { color: red }\n@charset \"x\"",
       {"2:1 at-rule @charset \"x\""}},
      {"stray brace", "p { color: red } }\nq { color: blue }", {"1:18 stray-text }"}},
      {"stray text and brace", "p{color:red} junk }", {"1:14 stray-text junk }"}},
      {"stray semicolon", "p{color:red};q{color:blue}", {"1:13 stray-text ;"}},
      {"trailing text", "p{color:red}\ntrailing", {"2:1 stray-text trailing"}},
      {"text in a block that is no declaration",
       "p { color: red; junk }",
       {"1:17 stray-text junk"}},

      // Selectors.
      {"empty item between commas",
       "h1,, h2 { color: red }",
       {"1:4 empty-selector  (a selector must name a style)"}},
      {"item of spaces only",
       "h1,   ,h2 { color: red }",
       {"1:4 empty-selector  (a selector must name a style)"}},
      {"block without selector",
       "p { color: red }\n{ color: blue }",
       {"2:1 empty-selector  (a selector must name a style)"}},

      // Declarations the reader refuses.
      {"unknown property", "p { colr: red }", {"1:5 unknown-property colr"}},
      // A custom property is kept for the var() references to it.
      {"custom property", "p {\n\t--gap: 4px;\n\tcolor: red }", {}},
      {"unit the filter does not read",
       "p { width: 10vh }",
       {With("1:5 refused-value width: 10vh", "a unit the filter does not read: vh")}},
      {"number without a unit",
       "p { margin: 5 }",
       {With("1:5 refused-value margin: 5", "a number without a unit")}},
      {"keyword not taken",
       "p { display: contents; width: auto }",
       {With("1:5 refused-value display: contents", "a keyword this property does not take"),
        With("1:24 refused-value width: auto", "a keyword this property does not take")}},
      {"colour it cannot read",
       "p { color: currentColor }",
       {With("1:5 refused-value color: currentColor", "a colour the filter cannot read")}},
      {"function it cannot read",
       "p { color: lab(50% 0 0) }",
       {With("1:5 refused-value color: lab(50% 0 0)",
             "a function the filter does not read: lab(")}},
      {"space syntax of a colour function",
       "p { color: rgb(0 0 0 / .5) }",
       // Accepted as a colour, which the conversion then cannot read.
       {With("1:5 not-used color: rgb(0 0 0 / .5)", "the record is the same without it")}},
      {"several words for one",
       "p { font-weight: bold italic }",
       {With("1:5 refused-value font-weight: bold italic", "more than one word")}},
      {"property without values",
       "p { cursor: pointer }",
       {With("1:5 refused-value cursor: pointer", kNoKeep)}},
      {"CSS-wide keyword and variable",
       "p { color: inherit; font-size: var(--s) }",
       {With("1:5 refused-value color: inherit", "a CSS-wide keyword"),
        With("1:21 refused-value font-size: var(--s)", "an undefined variable: --s")}},
      {"variable loop",
       "p { --a: var(--b); --b: var(--a); color: var(--a) }",
       {With("1:35 refused-value color: var(--a)", "a loop: variables nested more than 16 deep")}},
      {"variable that says inherit",
       "p { --i: INHERIT; color: var(--i) }",
       {With("1:19 refused-value color: INHERIT", "a CSS-wide keyword")}},
      {"variable with an empty fallback",
       "p { color: var(--none,) }",
       {With("1:5 refused-value color: var(--none,)", "no value once its variables are replaced")}},
      {"empty value", "p { color: ; width: 1pt }", {With("1:5 refused-value color: ", "no value")}},
      {"shorthand word refused for its property",
       "p { font: bold 1.2vw Arial }",
       {With("1:5 refused-value font: 1.2vw", "a unit the filter does not read: vw")}},
      {"five words for four sides",
       "p { margin: 1pt 2pt 3pt 4pt 5pt }",
       {With("1:5 refused-value margin: 5pt", "a fifth word, for four sides")}},

      // Shorthand words that feed nothing.
      {"background words",
       "p { background: url(x.png) no-repeat red }",
       {With("1:5 unused-word background: url(x.png)", kFeedsNothing),
        With("1:5 unused-word background: no-repeat", kFeedsNothing)}},
      {"text-decoration word",
       "p { text-decoration: underline overline }",
       {With("1:5 unused-word text-decoration: overline", kFeedsNothing)}},
      {"border word with a unit",
       "p { border: 1vw solid red }",
       {With("1:5 unused-word border: 1vw", "a unit the filter does not read: vw"),
        // Without a width there is no frame, so neither the styles nor the
        // colours change the record.
        With("1:5 not-used border-top-style: solid", kSameWithout),
        With("1:5 not-used border-bottom-style: solid", kSameWithout),
        With("1:5 not-used border-right-style: solid", kSameWithout),
        With("1:5 not-used border-left-style: solid", kSameWithout),
        With("1:5 not-used border-top-color: red", kSameWithout),
        With("1:5 not-used border-bottom-color: red", kSameWithout),
        With("1:5 not-used border-right-color: red", kSameWithout),
        With("1:5 not-used border-left-color: red", kSameWithout)}},
      {"border colour beside a frame",
       "p { display: block; border: 1pt solid red }",
       // No converter reads border colours.
       {With("1:21 not-used border-top-color: red", kSameWithout),
        With("1:21 not-used border-bottom-color: red", kSameWithout),
        With("1:21 not-used border-right-color: red", kSameWithout),
        With("1:21 not-used border-left-color: red", kSameWithout)}},
      {"font families after the first",
       "p { font-family: Arial, Helvetica, sans-serif }",
       {With("1:5 unused-word font-family: Helvetica, sans-serif",
             "only the first family is kept")}},
      {"list-style word",
       "p { list-style: none }",
       {With("1:5 unused-word list-style: none", kFeedsNothing)}},

      // What the import does not use.
      {"overridden declaration",
       "p { color: red; color: blue }",
       {With("1:5 not-used color: red", kLaterWins)}},
      {"overridden in a later rule",
       "p { color: red }\np { color: blue }",
       {With("1:5 not-used color: red", kLaterWins)}},
      {"overridden by the same value",
       "p { color: red; color: red }",
       // The winner counts: without the property the record changes.
       {With("1:5 not-used color: red", kLaterWins)}},
      {"property no converter reads",
       "p { z-index: 2 }",
       {With("1:5 not-used z-index: 2", kSameWithout)}},
      {"value the conversion cannot use",
       "p { margin-left: 50%; margin-right: 1pt }",
       {With("1:5 not-used margin-left: 50%", kSameWithout)}},
      {"padding of a paragraph style",
       "p { display: block; padding-top: 1pt }",
       {With("1:21 not-used padding-top: 1pt", kSameWithout)}},
      {"display that ends the conversion",
       "li { display: none; color: red }",
       {With("1:6 display-ended display: none",
             "a style with this display is not converted further")}},

      // Places.
      {"after a comment", "/* a\ncomment */ p { colr: red }", {"2:16 unknown-property colr"}},
      {"after a comment inside the block",
       "p { /* x */ colr: red; /* y */\n  zz: 1 }",
       {"1:13 unknown-property colr", "2:3 unknown-property zz"}},
      {"after a UTF-8 mark", "\xEF\xBB\xBFp { colr: red }", {"1:5 unknown-property colr"}},
      {"last line without a line break",
       "p { color: red }\nq { colr: red }",
       {"2:5 unknown-property colr"}},
      {"CR LF and lone CR line breaks",
       "p { color: red }\r\nq { color: red }\rr { colr: x }",
       {"3:5 unknown-property colr"}},
  };
  return cases;
}

TEST(LeftOut, EachKindOfPieceIsHeardWithItsPlaceAndWhy) {
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run shows all the rows
  // that differ. Status 0 is required in each of them: leaving a piece out does not make the
  // import fail.
  for (const Case& c : Cases()) {
    const Explained out = ImportListening(c.css.c_str());
    EXPECT_EQ(out.status, 0) << c.what;
    EXPECT_EQ(out.heard.lines, c.expected) << c.what << ": " << c.css;
  }
}

// The column is worked out on the text "p.café { colr: red }": six characters of selector, a
// space, the brace and a space put `colr` at column 10. The mark takes no column, and é counts
// once; counted as its two UTF-8 bytes it would move the place to 11.
TEST(LeftOut, PlacesAfterAUtf16MarkCountDecodedCharacters) {
  // Either byte order; "é" is one character of the code page.
  for (bool swapped : {false, true}) {
    const std::u16string text = u"\uFEFFp.caf\u00E9 { colr: red }";
    std::vector<uint8_t> bytes;
    for (char16_t unit : text) {
      // Splitting each unit by shifting makes the bytes the same on any host. The mark U+FEFF goes
      // through the same loop and comes out as FF FE or FE FF, which tells the reader the byte
      // order.
      const uint8_t low = static_cast<uint8_t>(unit), high = static_cast<uint8_t>(unit >> 8);
      bytes.push_back(swapped ? high : low);
      bytes.push_back(swapped ? low : high);
    }
    // A UTF-16 text ends with a whole zero unit, so two zero bytes are needed where the other
    // sheets get one from c_str().
    bytes.insert(bytes.end(), {0, 0});
    const Explained out = ImportListening(bytes.data());
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.heard.lines, std::vector<std::string>{"1:10 unknown-property colr"})
        << (swapped ? "big-endian" : "little-endian");
  }
}

TEST(LeftOut, PiecesNameTheirRuleOrStyle) {
  // Four pieces are expected: the at-rule, `colr` once for the whole group, and the overridden
  // `color: red` once for each of the two styles the group makes. The reader sees one rule, while
  // the import works style by style.
  const Explained out = ImportListening(
      "@media print { p { color: red } }\n"
      "h1,\n h2 { colr: red; color: red; color: blue }");
  // Stops here if the number of pieces is wrong, because the selectors below are compared by
  // position and would then only repeat the failure.
  ASSERT_EQ(out.heard.lines.size(), 4u);
  // Between rules, then the rule's group as written (line breaks are
  // dropped), then the import's pieces for each style.
  EXPECT_EQ(out.heard.selectors, (std::vector<std::string>{"", "h1, h2", "h1", "h2"}));
}

TEST(LeftOut, AListenerChangesNoResultBlock) {
  // Counts the sheets compared. Without the check after the loop, a corpus that is not found would
  // give no sheets and the test would pass having compared nothing.
  size_t sheets = 0;
  for (const testing::NamedText& sheet : testing::CorpusSheets(KZCSS_SOURCE_DIR)) {
    const std::string& css = sheet.text;
    const testing::Outcome plain = Import(css.c_str());
    const Explained heard = ImportListening(css.c_str());
    EXPECT_EQ(heard.status, plain.status) << sheet.name;
    EXPECT_EQ(heard.block, plain.bytes) << sheet.name;
    // Each sheet must make the listener hear something; equal blocks from a sheet with nothing to
    // report would not show that reporting leaves the result alone.
    EXPECT_FALSE(heard.heard.lines.empty()) << sheet.name;
    ++sheets;
  }
  EXPECT_GE(sheets, 13u) << "the vendored corpus is missing";
}

TEST(LeftOut, AFailedImportStillHearsWhatTheReaderLeftOut) {
  // No rule at all: the import fails, after the reader has said why.
  const Explained out = ImportListening("@media print { p { color: red } }");
  // The status is checked together with the lines: the sheet holds only an at-rule, so there is no
  // style to import, yet its piece was already reported and ImportListening returns it with the
  // failed status.
  EXPECT_EQ(out.status, static_cast<uint16_t>(FilterStatus::Failed));
  EXPECT_EQ(out.heard.lines, std::vector<std::string>{"1:1 at-rule @media print"});
}

}  // namespace
}  // namespace kzcss
