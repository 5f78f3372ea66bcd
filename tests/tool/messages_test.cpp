// Messages that say what happened: why an imported style has no type, which
// style holds a name that export refuses, and why a round trip gave no rule.
#include <gtest/gtest.h>

#include "block_fixtures.h"
#include "export_report.h"
#include "host/export_input.h"
#include "host/style_list.h"
#include "record_text.h"
#include "run_tool.h"

namespace kztool_test {
namespace {

using namespace kztool;

// Checks the wording of three kinds of message, mostly by running the tool and partly by calling
// the report functions on records built in memory. DescribeRecord explains a missing style type,
// BadStyleNameReport names the style that export refuses, and NoRuleReport counts why a round trip
// wrote nothing. Positions in these messages count all styles from 1, including those export does
// not take. The last test covers RecordsOfExportInput, which gets the records back out of an
// export block.
const char kEndedAtDisplay[] = "  style type: none (0): conversion ended at its display value\n";
const char kNoAttribute[] =
    "  style type: none (0): no attribute converted (no declaration of the style was "
    "accepted, or its display value has no display code)\n";

TEST(ToolStyleTypeWording, ImportSaysWhyAStyleHasNoType) {
  struct Case {
    const char* css;
    const char* style_type_line;
  };
  // Declarations after the display value do not change the outcome: the colour after none and the
  // weight after run-in still leave type 0. An unknown property, an empty declaration and a
  // refused value share the other wording, as none of them gives the style an attribute.
  const std::vector<Case> cases = {
      {"span { display: none }", kEndedAtDisplay},
      {"span { display: none; color: red }", kEndedAtDisplay},
      {"x { display: table-caption }", kEndedAtDisplay},
      {"x { display: run-in; font-weight: bold }", kEndedAtDisplay},
      {"p { foo: bar }", kNoAttribute},
      {"p {;}", kNoAttribute},
      {"p { color: nonsense-colour-word }", kNoAttribute},
      {"p { color: red }", "  style type: paragraph style (1)\n"},
      {"x { display: Block }", "  style type: paragraph style (1)\n"},
      {"em { display: inline }", "  style type: character style (2)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.css);
    ToolRun run = RunTool({"import", "-"}, c.css);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find(c.style_type_line), std::string::npos) << run.out;
    // The second search starts one past the first hit, so it finds something just when a second
    // style type line was printed. If there is no first hit, npos + 1 wraps to 0 and this check
    // passes, but the one above has already failed.
    EXPECT_EQ(run.out.find("style type", run.out.find("style type") + 1), std::string::npos)
        << "one record expected: " << run.out;
  }
}

TEST(ToolStyleTypeWording, TheDisplayItemAloneDecides) {
  // Builds a record directly, so that types and items can be combined without depending on what
  // import makes of a sheet.
  auto record = [](uint16_t type, std::vector<uint32_t> kinds) {
    StyleRecord r = EmptyRecord();
    r.name = u"x";
    KzPutU16(r.fixed.data() + KZ_RECORD_STYLE_TYPE, 0, type);
    for (uint32_t kind : kinds) {
      Extension item;
      item.kind = kind;
      item.a = kind == 1 ? 21 : 4;
      if (kind != 1) item.payload = {0x40, 0, 0, 0};
      // The size counts the 20 fixed bytes and the payload: 20 for a display item, 24 for the
      // others with their 4 payload bytes.
      item.size = static_cast<uint32_t>(20 + item.payload.size());
      r.extensions.push_back(item);
    }
    return r;
  };
  struct Case {
    const char* label;
    StyleRecord record;
    const char* line;
  };
  // The pair 9, 1 shows that the display item is found behind another item, and 9 alone that other
  // items do not count. With type 1 the display item has no effect on the line.
  const std::vector<Case> cases = {
      {"type 0 with a display item", record(0, {1}), kEndedAtDisplay},
      {"type 0 with a display item after another", record(0, {9, 1}), kEndedAtDisplay},
      {"type 0 with no item", record(0, {}), kNoAttribute},
      {"type 0 with a width item only", record(0, {9}), kNoAttribute},
      {"type 1 with a display item", record(1, {1}), "  style type: paragraph style (1)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_NE(DescribeRecord(c.record, 1).find(c.line), std::string::npos)
        << DescribeRecord(c.record, 1);
  }
}

// The message is just the end of the line, from the style's position on; the test adds the
// beginning, which is the same for all cases.
struct RefusedNameCase {
  const char* label;
  std::vector<std::string> args;
  std::string input;  // on standard input
  const char* message;
};

TEST(ToolBadStyleName, TheMessageNamesTheStyleAndItsCharacter) {
  const std::string three = R"([{"name": "p", "styleType": 1}, {"name": "q", "styleType": 2},
                               {"name": "a{b", "styleType": 1}])";
  // JSON turns the doubled backslash in the raw string into one, so the name holds a single
  // backslash. For a/b#c the leftmost character is reported, not the hash. In the [Normal] case,
  // styles 1 and 2 are passed over but counted, so the refused one is style 3, and c@d behind it
  // goes unmentioned.
  const std::vector<RefusedNameCase> cases = {
      {"third of three", {"export", "-"}, three, "style 3 \"a{b\" holds '{'"},
      {"the same list as a raw block",
       {"export", "--input-format", "raw", "-"},
       ExportBlockFromJson(three),
       "style 3 \"a{b\" holds '{'"},
      {"hash",
       {"export", "-"},
       R"([{"name": "x#y", "styleType": 1}])",
       "style 1 \"x#y\" holds '#'"},
      {"closing brace",
       {"export", "-"},
       R"([{"name": "}body", "styleType": 1}])",
       "style 1 \"}body\" holds '}'"},
      {"slash",
       {"export", "-"},
       R"([{"name": "p", "styleType": 1}, {"name": "a/b", "styleType": 2}])",
       "style 2 \"a/b\" holds '/'"},
      {"at sign",
       {"export", "-"},
       R"([{"name": "@page", "styleType": 1}])",
       "style 1 \"@page\" holds '@'"},
      {"backslash",
       {"export", "-"},
       R"([{"name": "i.\\35 0px", "styleType": 1}])",
       "style 1 \"i.\\35 0px\" holds '\\'"},
      {"first forbidden character of the name",
       {"export", "-"},
       R"([{"name": "a/b#c", "styleType": 1}])",
       "style 1 \"a/b#c\" holds '/'"},
      {"a name beyond ASCII, shown in UTF-8",
       {"export", "-"},
       R"([{"name": "\u00e9t\u00e9{", "styleType": 1}])",
       "style 1 \"\xC3\xA9t\xC3\xA9{\" holds '{'"},
      // Export takes neither a style of another type nor the first [Normal]
      // style, so neither is the one refused; positions still count them.
      {"type 0 and [Normal] are not taken",
       {"export", "-"},
       R"([{"name": "a#b", "styleType": 0}, {"name": "[normal]", "styleType": 1},
           {"name": "[NORMAL]/2", "styleType": 1}, {"name": "c@d", "styleType": 2}])",
       "style 3 \"[NORMAL]/2\" holds '/'"},
      {"roundtrip of an id selector",
       {"roundtrip", "-"},
       "p { color: red } #top { color: blue }",
       "style 2 \"#top\" holds '#'"},
  };
  for (const RefusedNameCase& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun run = RunTool(c.args, c.input);
    EXPECT_EQ(run.exit_code, 1) << run.err;
    // Compares all of standard error, so the message must be the one line and name one style, even
    // when a later one is bad too.
    EXPECT_EQ(run.err,
              std::string("kzcss: export failed: status 11 (bad style name): ") + c.message + "\n");
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

// An empty record with `name` and style type `type`.
StyleRecord Named(const std::u16string& name, uint16_t type) {
  // The fields not set here stay as in EmptyRecord, which leaves export no declaration to write;
  // the counts expected from NoRuleReport rely on that.
  StyleRecord r = EmptyRecord();
  r.name = name;
  KzPutU16(r.fixed.data() + KZ_RECORD_STYLE_TYPE, 0, type);
  return r;
}

TEST(ToolBadStyleName, ReportOfRecordsBuiltInMemory) {
  struct Case {
    const char* label;
    std::vector<StyleRecord> records;
    std::string report;
  };
  // An empty report means that no name is refused. The explicit length of 4 keeps the zero unit
  // and the hash behind it in the string; without it the name would end at "ab" and the case would
  // test nothing. Showing the line feed as ? keeps the report on one line.
  const std::vector<Case> cases = {
      {"no record", {}, ""},
      {"good names only", {Named(u"p", 1), Named(u"a.b", 2), Named(u"50%", 1)}, ""},
      {"bad name in a style of type 3", {Named(u"a#b", 3)}, ""},
      {"bad name after a zero unit, which export does not read",
       {Named(std::u16string(u"ab\0#", 4), 1)},
       ""},
      {"control character shown as ?", {Named(u"a\nb{", 1)}, "style 1 \"a?b{\" holds '{'"},
      {"the first of two",
       {Named(u"p", 1), Named(u"x/", 1), Named(u"y#", 1)},
       "style 2 \"x/\" holds '/'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(BadStyleNameReport(c.records), c.report);
  }
}

TEST(ToolEmptyRoundtrip, SaysWhyNoRuleCameOut) {
  struct Case {
    const char* css;
    const char* why;  // "" when rules come out
  };
  // A group with no style in it is left out of the message, and the parts follow a fixed order.
  // One style that gives a rule is enough to silence the message, even when another gives none, as
  // in the p and span case.
  const std::vector<Case> cases = {
      {"span { display: none }",
       "from the 1 imported style: 1 neither a paragraph nor a character style"},
      {"p { foo: bar }", "from the 1 imported style: 1 neither a paragraph nor a character style"},
      {"em { display: inline }", "from the 1 imported style: 1 without a declaration to write"},
      {"span { display: none } em { display: inline } .x { display: table-column }",
       "from the 3 imported styles: 2 neither a paragraph nor a character style, "
       "1 without a declaration to write"},
      {"p { color: red } span { display: none }", ""},
      {"em { display: inline; font-weight: bold }", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.css);
    for (bool to_file : {false, true}) {
      SCOPED_TRACE(to_file ? "to a file" : "to standard output");
      // A fresh directory for each run, so an out.css from an earlier case cannot be read as this
      // one's result.
      TempDir dir;
      std::vector<std::string> args = {"roundtrip", "-"};
      if (to_file) args = {"roundtrip", "-o", dir.File("out.css"), "-"};
      ToolRun run = RunTool(args, c.css);
      // Making no rule is not a failure: the exit code stays 0 and the reason is only a message on
      // standard error.
      EXPECT_EQ(run.exit_code, 0) << run.err;
      std::string css = to_file ? ReadFileText(dir.File("out.css")) : run.out;
      // An empty why marks the cases where rules come out; there the tool must stay silent and the
      // CSS must not be empty.
      if (*c.why == '\0') {
        EXPECT_TRUE(run.err.empty()) << run.err;
        EXPECT_FALSE(css.empty());
      } else {
        EXPECT_EQ(run.err, std::string("kzcss: roundtrip made no rule ") + c.why + "\n");
        EXPECT_TRUE(css.empty()) << css;
      }
      if (to_file) {
        EXPECT_TRUE(run.out.empty()) << run.out;
      }
    }
  }
}

TEST(ToolEmptyRoundtrip, ReportCountsWhatExportLeavesOut) {
  // Each style is counted under one reason. The [Normal] of type 1 is the normal style, while the
  // later [normal] of type 2 counts as an ordinary style and joins em under the last reason, which
  // makes 2.
  EXPECT_EQ(NoRuleReport({Named(u"[Normal]", 1), Named(u"", 1), Named(u"x", 0),
                          Named(u"[normal]", 2), Named(u"em", 2)}),
            "from the 5 imported styles: 1 neither a paragraph nor a character style, "
            "1 without a name, 1 the normal style, which export leaves out, "
            "2 without a declaration to write");
  // With no styles there are no reasons to list, so the text ends without a colon.
  EXPECT_EQ(NoRuleReport({}), "from the 0 imported styles");
}

TEST(ToolExportInput, RecordsAreFoundThroughSectionsOrTables) {
  StyleRecord p = EmptyRecord(), h1 = EmptyRecord();
  p.name = u"p";
  h1.name = u"h1";
  const std::vector<std::vector<uint8_t>> records = {EncodeRecord(p), EncodeRecord(h1)};
  std::vector<uint8_t> block;
  std::string error;
  ASSERT_TRUE(BuildExportInput(records, block, error)) << error;
  // The records must come back byte for byte in their order, not merely in the right number.
  EXPECT_EQ(RecordsOfExportInput(block), records);

  // The same style table behind two tables instead of the section: 36-byte
  // heads whose body length stands at 22.
  const size_t table_at = 14 + 16;  // header, then the section named "Doc"
  // Keeps the 14-byte header and drops the section. The count at 8 then says two tables, and the
  // offset at 10 says that the first one starts at 14, right behind the header.
  std::vector<uint8_t> tabled(block.begin(), block.begin() + 14);
  KzPutU16(tabled.data() + 8, 0, 2);
  KzPutU32(tabled.data() + 10, 0, 14);
  for (uint32_t body : {5u, 0u}) {
    // The two tables take 41 and 36 bytes, so the style table starts at 14 + 41 + 36 = 91. Filling
    // them with 0xEE means that a reader stepping by a wrong length lands on bytes that are not a
    // style table.
    std::vector<uint8_t> table(36 + body, 0xEE);
    KzPutU32(table.data() + 22, 0, body);
    tabled.insert(tabled.end(), table.begin(), table.end());
  }
  tabled.insert(tabled.end(), block.begin() + table_at, block.end());
  EXPECT_EQ(RecordsOfExportInput(tabled), records);

  struct Cut {
    const char* label;
    std::vector<uint8_t> block;
    size_t records;
  };
  std::vector<uint8_t> small_table = block;
  // Changes the size field 4 bytes into the style table and leaves the records behind it in place,
  // so the size alone must stop the reading.
  KzPutU32(small_table.data() + table_at + 4, 0, 48);
  // A cut block gives the records that are still whole: one byte missing at the end costs the
  // second record but not the first. A cut 20 bytes into the style table, at byte 50 of the block,
  // gives none.
  const std::vector<Cut> cuts = {
      {"header only", std::vector<uint8_t>(block.begin(), block.begin() + 14), 0},
      {"cut inside the style table head",
       std::vector<uint8_t>(block.begin(), block.begin() + table_at + 20), 0},
      {"cut inside the second record", std::vector<uint8_t>(block.begin(), block.end() - 1), 1},
      {"style table of size 48", small_table, 0},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(RecordsOfExportInput(c.block).size(), c.records);
  }
}

}  // namespace
}  // namespace kztool_test
