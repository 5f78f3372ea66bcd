// Classification by "display": style type, display item, table style and
// whether the rest of the record is converted (visible through the colour).
#include <gtest/gtest.h>

#include "import/import_fixtures.h"
#include "wire/blocks.h"

namespace kzcss::testing {
namespace {

namespace rec = wire::record;

// The colour shows whether conversion went on past classification.
constexpr uint32_t kRed = 0x000000FF;

// Expected record when conversion goes on after the display item. The item is five 32-bit values,
// 20 bytes, which is also its first value. charValid 0x80 stands for the colour alone.
// ExpectRecord writes the fields after its defaults, so styleType 2 for "inline" replaces the
// default 1.
RecordCase Continues(const std::string& display, uint16_t styleType, int64_t code) {
  return {"x { display: " + display + "; color: red }",
          {{rec::kStyleType, 2, styleType}, {rec::kTextColor, 4, kRed}},
          0x80,
          kDefaultParaValid,
          Items({{20, 1, code, 0, 0}})};
}

RecordCase Ends(const std::string& display, int64_t code) {
  return {"x { display: " + display + "; color: red }",
          {},
          0,
          0,
          code == 0 ? std::vector<uint8_t>() : Items({{20, 1, code, 0, 0}}),
          false};
}

TEST(DisplayClassificationTest, EveryDisplayKeyword) {
  const std::vector<RecordCase> cases = {
      {"p { color: red }", {{rec::kTextColor, 4, kRed}}, 0x80, kDefaultParaValid, {}},
      Continues("inline", 2, 6),
      Continues("block", 1, 7),
      Continues("list-item", 1, 23),
      Ends("none", 21),
      Ends("hidden", 22),
      Ends("run-in", 8),
      Ends("compact", 9),
      Ends("marker", 10),
      Ends("table-row-group", 13),
      Ends("table-header-group", 14),
      Ends("table-footer-group", 15),
      Ends("table-column-group", 17),
      Ends("table-column", 18),
      Ends("table-caption", 20),
      Ends("inherit", 0),
      Ends("bold", 0),
      // Today's values lay text out as the older ones do.
      Continues("inline-block", 2, 6),
      Continues("inline-flex", 2, 6),
      Continues("inline-grid", 2, 6),
      Continues("flex", 1, 7),
      Continues("grid", 1, 7),
      Continues("flow-root", 1, 7),
      // Keywords compare exactly: "Block" is no display at all.
      {"x { display: Block; color: red }",
       {{rec::kTextColor, 4, kRed}},
       0x80,
       kDefaultParaValid,
       {}},
      {"x { display: Inline-Block; color: red }",
       {{rec::kTextColor, 4, kRed}},
       0x80,
       kDefaultParaValid,
       {}},
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

// Both texts reach the builder as a rule with no declarations, because SheetFromText drops unknown
// properties. A record must still come out: RecordOf fails unless there is exactly one.
TEST(DisplayClassificationTest, NameWithoutDeclarationsKeepsOnlyTheRecordStart) {
  ExpectRecord({"x { }", {}, 0, 0, {}, false});
  ExpectRecord({"x { unknown-property: 1 }", {}, 0, 0, {}, false});
}

TEST(DisplayClassificationTest, TableDisplaysCarryTheCellExtension) {
  struct Case {
    std::string css;
    int64_t code;
  };
  const std::vector<Case> cases = {
      {"t { display: table }", 11},
      {"t { display: inline-table }", 12},
      {"t { display: table-row }", 16},
      {"t { display: table-cell }", 19},
      // Only a td or th is made a cell by its border, padding or alignment.
      {"td { padding-left: 2pt }", 19},
      {"th { vertical-align: top }", 19},
      {"td.x { border-top-color: red }", 19},
      {"table > td:hover { border-left-style: solid }", 19},
      {"TH { border-right-width: 1pt }", 19},
      {"tr td[colspan] { padding-top: 0 }", 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.css);
    DecodedRecord record = RecordOf(c.css);
    EXPECT_EQ(record.U16(rec::kStyleType), 1);
    ASSERT_GE(record.extensions.size(), 52u);
    std::vector<uint8_t> head(record.extensions.begin(), record.extensions.begin() + 20);
    EXPECT_EQ(head, Items({{52, 1, c.code, 0, 0}}));
    // The cell extension always has the flag 0x200.
    EXPECT_EQ(wire::ReadU32(record.extensions.data() + 20 + 28) & 0x200u, 0x200u);
  }
}

// The element that a name's last compound names decides its kind when it
// has no display of its own.
TEST(DisplayClassificationTest, TheSubjectElementDecidesWithoutADisplay) {
  const auto character = [](const std::string& name) {
    return RecordCase{name + " { color: red }",
                      {{rec::kStyleType, 2, rec::kCharacterStyle}, {rec::kTextColor, 4, kRed}},
                      0x80,
                      kDefaultParaValid,
                      Items({{20, 1, 6, 0, 0}})};
  };
  const auto paragraph = [](const std::string& name) {
    return RecordCase{
        name + " { color: red }", {{rec::kTextColor, 4, kRed}}, 0x80, kDefaultParaValid, {}};
  };
  const std::vector<RecordCase> cases = {
      character("a"),
      character("A"),
      character("a:hover"),
      character("strong"),
      character("span.badge"),
      character("p > code"),
      character("ul li em.x"),
      character("h1 + small"),
      character("p ~ var"),
      character("a[href$=\".pdf\"]"),
      character("a::selection"),
      character("label#x"),
      character("nav a:not(.x y)"),
      // The list is exact: neither "p" nor "li" nor a longer name.
      paragraph("p"),
      paragraph("ul li.x:hover"),
      paragraph("ul > li.x"),
      paragraph(".markdown-body h1"),
      paragraph("a b.c > div"),
      paragraph("abbrx"),
      paragraph("span2"),
      paragraph(":root"),
      paragraph("::selection"),
      paragraph(".a"),
      paragraph("#a"),
      paragraph("[a]"),
      paragraph("*"),
      // How export writes "code *": one compound, no element.
      paragraph("code_*"),
      // Parentheses and brackets hide what stands inside them.
      paragraph("div:is(a b)"),
      paragraph("p:has(> a)"),
      paragraph("[title='x a']"),
      // A display of its own decides.
      {"a { display: block; color: red }",
       {{rec::kTextColor, 4, kRed}},
       0x80,
       kDefaultParaValid,
       Items({{20, 1, 7, 0, 0}})},
      {"code { display: flex; color: red }",
       {{rec::kTextColor, 4, kRed}},
       0x80,
       kDefaultParaValid,
       Items({{20, 1, 7, 0, 0}})},
      // A display that is no keyword leaves the element to decide.
      character("strong { display: Block; }\nstrong"),
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

TEST(DisplayClassificationTest, ElementsOtherThanTdAndThAreNoCells) {
  // Border and padding of a paragraph style go to its frame, or nowhere.
  ExpectRecord({"t { padding-left: 2pt; vertical-align: middle }", {}, 0, kDefaultParaValid, {}});
  ExpectRecord({".markdown-body h1 { border-bottom-width: 1pt; border-bottom-style: solid }",
                {{rec::kFrameWidth, 2, 20}, {rec::kFrameFlags, 2, 0x28}},
                0,
                kDefaultParaValid | 0x180,
                {}});
  ExpectRecord({"td.x { display: block; padding-left: 2pt }",
                {},
                0,
                kDefaultParaValid,
                Items({{20, 1, 7, 0, 0}})});
}

TEST(DisplayClassificationTest, AnExplicitDisplayOverridesTheCellTriggers) {
  ExpectRecord({"td { display: block; padding-left: 2pt }",
                {},
                0,
                kDefaultParaValid,
                Items({{20, 1, 7, 0, 0}})});
}

}  // namespace
}  // namespace kzcss::testing
