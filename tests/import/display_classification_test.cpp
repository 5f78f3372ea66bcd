// Classification by "display": style type, display item, table style and
// whether the rest of the record is converted (visible through the colour).
#include <gtest/gtest.h>

#include "wire/blocks.h"
#include "import/import_fixtures.h"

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

// Expected record when classification stops the conversion: with `converted` false, styleType,
// paraFormat and listLevel stay zero, both valid masks are zero and the text colour keeps its
// "none" value. Code 0 means that not even a display item is expected.
RecordCase Ends(const std::string& display, int64_t code) {
  return {"x { display: " + display + "; color: red }", {}, 0, 0,
          code == 0 ? std::vector<uint8_t>() : Items({{20, 1, code, 0, 0}}), false};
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
      // Keywords compare exactly: "Block" is no display at all.
      {"x { display: Block; color: red }", {{rec::kTextColor, 4, kRed}}, 0x80,
       kDefaultParaValid, {}},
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
  // The rows without a display expect 19, the code of "table-cell": one cell property is enough to
  // make the style a cell.
  const std::vector<Case> cases = {
      {"t { display: table }", 11},       {"t { display: inline-table }", 12},
      {"t { display: table-row }", 16},   {"t { display: table-cell }", 19},
      {"t { padding-left: 2pt }", 19},    {"t { vertical-align: top }", 19},
      {"t { border-top-color: red }", 19}, {"t { border-left-style: solid }", 19},
      {"t { border-right-width: 1pt }", 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.css);
    DecodedRecord record = RecordOf(c.css);
    EXPECT_EQ(record.U16(rec::kStyleType), 1);
    // The item head takes 20 bytes and the cell extension 32. The flags are the last four bytes,
    // at 20 + 28, so a shorter vector would be read past its end below; the assertion ends the
    // test first.
    ASSERT_GE(record.extensions.size(), 52u);
    std::vector<uint8_t> head(record.extensions.begin(), record.extensions.begin() + 20);
    EXPECT_EQ(head, Items({{52, 1, c.code, 0, 0}}));
    // The cell extension always has the flag 0x200.
    EXPECT_EQ(wire::ReadU32(record.extensions.data() + 20 + 28) & 0x200u, 0x200u);
  }
}

// Without the display, padding-left would give code 19 and 52 bytes. Here only the 20-byte item
// for "block" remains, and the padding leaves no trace in the fixed part either.
TEST(DisplayClassificationTest, AnExplicitDisplayOverridesTheCellTriggers) {
  ExpectRecord({"t { display: block; padding-left: 2pt }",
                {},
                0,
                kDefaultParaValid,
                Items({{20, 1, 7, 0, 0}})});
}

}  // namespace
}  // namespace kzcss::testing
