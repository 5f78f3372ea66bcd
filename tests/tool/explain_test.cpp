// `kzcss import --explain`: the records, then what the filter left out,
// grouped under the selectors, with a summary; as JSON with --json.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "run_tool.h"

namespace kztool_test {
namespace {

// Runs the tool's import command with --explain on small sheets fed through standard input and
// checks the report of left-out CSS, as text and as JSON. The text and JSON tests share this
// sheet, so the same places and reasons are checked in both forms. Places are line and column
// counted from 1, so adding or removing a space here moves the expected numbers. The later tests
// cover text outside ASCII, a failed import and an option pair the tool refuses.
const char kSheet[] =
    "@media print { p { color: red } }\n"
    "h1, h2 { colr: red; width: 10vh }\n"
    "h1 { color: red; color: blue }\n";

TEST(ToolExplain, ListsWhatWasLeftOutAfterTheRecords) {
  const ToolRun run = RunTool({"import", "--explain", "-"}, kSheet);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const size_t records = run.out.find("style list: 2 records");
  // The line ends on both sides make this match a whole line, so the "4 left out:" inside the
  // summary cannot be taken for the heading.
  const size_t left_out = run.out.find("\nleft out:\n");
  ASSERT_NE(records, std::string::npos) << run.out;
  ASSERT_NE(left_out, std::string::npos) << run.out;
  EXPECT_LT(records, left_out);
  EXPECT_EQ(run.out.substr(left_out + 1),
            "left out:\n"
            "  (between rules)\n"
            "    1:1  at-rule  @media print\n"
            "  h1, h2\n"
            "    2:10  unknown-property  colr\n"
            "    2:21  refused-value  width: 10vh (a unit the filter does not read: vh)\n"
            "  h1\n"
            "    3:6  not-used  color: red (a later declaration of the property wins)\n"
            "summary: 4 left out: 1 at-rule, 1 unknown-property, 1 refused-value, 1 not-used\n");
}

TEST(ToolExplain, JsonHasThePiecesTheRecordsAndTheCounts) {
  const ToolRun run = RunTool({"import", "--explain", "--json", "-"}, kSheet);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const nlohmann::json out = nlohmann::json::parse(run.out);
  EXPECT_EQ(out["status"], 0);
  EXPECT_EQ(out["records"].size(), 2u);
  ASSERT_EQ(out["leftOut"].size(), 4u);
  // Entries follow the sheet's order: the at-rule, colr, width, then the overridden color, so
  // index 2 is the width.
  const nlohmann::json& refused = out["leftOut"][2];
  EXPECT_EQ(refused["line"], 2);
  EXPECT_EQ(refused["column"], 21);
  EXPECT_EQ(refused["reason"], "refused-value");
  EXPECT_EQ(refused["selector"], "h1, h2");
  EXPECT_EQ(refused["property"], "width");
  EXPECT_EQ(refused["text"], "10vh");
  EXPECT_EQ(refused["why"], "a unit the filter does not read: vh");
  // Whole objects are compared, so a reason that did not occur must be absent, not listed with a
  // count of 0.
  EXPECT_EQ(out["summary"], nlohmann::json::parse(
                                R"({"at-rule": 1, "unknown-property": 1, "refused-value": 1,
                                    "not-used": 1})"));
}

TEST(ToolExplain, TextsOutsideAsciiComeOutAsUtf8) {
  // A marked UTF-8 sheet: the filter reads it in the code page, the tool
  // shows it as the file had it.
  const std::string sheet =
      "\xEF\xBB\xBFp.caf\xC3\xA9 { colr: r\xC3\xA9"
      "d; font-family: x, \xC3\xA9 }";
  const ToolRun text = RunTool({"import", "--explain", "-"}, sheet);
  ASSERT_EQ(text.exit_code, 0) << text.err;
  // Column 10 shows that the byte-order mark takes no column and the two-byte é takes one;
  // counting bytes would give more.
  EXPECT_NE(text.out.find("  p.caf\xC3\xA9\n    1:10  unknown-property  colr\n"), std::string::npos)
      << text.out;
  const ToolRun json = RunTool({"import", "--explain", "--json", "-"}, sheet);
  ASSERT_EQ(json.exit_code, 0) << json.err;
  const nlohmann::json out = nlohmann::json::parse(json.out);
  ASSERT_EQ(out["leftOut"].size(), 2u);
  EXPECT_EQ(out["leftOut"][0]["selector"], "p.caf\xC3\xA9");
  EXPECT_EQ(out["leftOut"][1]["text"], "\xC3\xA9");
}

TEST(ToolExplain, AFailedImportStillSaysWhatWasLeftOut) {
  const ToolRun run = RunTool({"import", "--explain", "-"}, "@media print { p { color: red } }");
  EXPECT_EQ(run.exit_code, 1);
  // The explanation still goes to standard output while the failure goes to standard error.
  EXPECT_NE(run.out.find("    1:1  at-rule  @media print\n"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("import failed"), std::string::npos) << run.err;
}

TEST(ToolExplain, RawOutputIsNoExplanation) {
  TempDir dir;
  // This sheet imports with exit 0 in the tests above, so exit 2 comes from the options.
  const ToolRun run = RunTool({"import", "--explain", "--raw", dir.File("out.bin"), "-"}, kSheet);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
}  // namespace kztool_test
