// Inputs the filter or the tool refuses: each ends with one line on
// standard error naming the failure, a non-zero exit and no output.
#include <gtest/gtest.h>

#include <algorithm>

#include "block_fixtures.h"
#include "run_tool.h"

namespace kztool_test {
namespace {

// Feeds unusable CSS, bent style list blocks and faulty JSON to the tool and checks how it refuses
// them. Each row of the table is one run, and the loop in the first test applies the same four
// checks to all of them. Exit code 1 goes with a status from import or export, 4 with JSON that
// cannot be read as a style list. The bent blocks start from one good block, which the second test
// exports unchanged to show that the bend alone causes the refusal.
struct RefusedCase {
  const char* label;
  std::vector<std::string> args;  // input comes from standard input ("-")
  std::string input;
  int exit_code;
  const char* message;  // expected on standard error
};

// Shared by both tests: the first bends the block made from it, the second expects its weight of
// 700 to come out as bold.
const char kOneStyle[] = R"([{"name": "p", "styleType": 1, "fontWeight": 700}])";

TEST(ToolRefusesMalformedInput, OneLineNamingTheStatus) {
  const std::string good_block = ExportBlockFromJson(kOneStyle);
  // The block cases alter one 16-bit field: the version at 0, the section count at 2, or the
  // section type at 16, two bytes into the section that follows the 14-byte header. In JSON
  // messages records count from 1 and extensions from 0. The extension case claims 20 bytes, but a
  // 20-byte head and a 4-byte value make 24.
  const std::vector<RefusedCase> cases = {
      {"empty CSS",
       {"import", "-"},
       "",
       1,
       "kzcss: import failed: input text is empty or unusable (status 1)"},
      {"CSS without a rule",
       {"import", "-"},
       "no braces here at all",
       1,
       "kzcss: import failed: no style rule in input (status 9)"},
      // The mark counts as text, so nothing is left to hold a rule.
      {"UTF-16 byte-order mark only",
       {"import", "--json", "-"},
       std::string("\xFF\xFE", 2),
       1,
       "kzcss: import failed: no style rule in input (status 9)"},
      {"roundtrip of CSS without a rule",
       {"roundtrip", "-"},
       "/* only a comment */",
       1,
       "kzcss: import failed: no style rule in input (status 9)"},
      {"export block of 14 bytes",
       {"export", "-"},
       good_block.substr(0, 14),
       1,
       "kzcss: export failed: style list block is unusable (status 1)"},
      {"export block of version 1501",
       {"export", "-"},
       WithU16(good_block, 0, 1501),
       1,
       "kzcss: export failed: style list version is newer than 1500 (status 10)"},
      {"export block of version 899",
       {"export", "-"},
       WithU16(good_block, 0, 899),
       1,
       "(status 1)"},
      {"export block without sections",
       {"export", "-"},
       WithU16(good_block, 2, 0),
       1,
       "(status 1)"},
      {"export block with a section of type 3",
       {"export", "-"},
       WithU16(good_block, 16, 3),
       1,
       "(status 1)"},
      {"style name with a brace",
       {"export", "-"},
       R"([{"name": "a{b", "styleType": 1}])",
       1,
       "kzcss: export failed: status 11 (bad style name): style 1 \"a{b\" holds '{'"},
      {"truncated JSON", {"export", "-"}, "[{", 4, "kzcss: export failed: - is not valid JSON"},
      {"JSON object instead of a list",
       {"export", "-"},
       R"({"name": "p"})",
       4,
       "a style list is a JSON array of records"},
      {"field out of range",
       {"export", "-"},
       R"([{"name": "p", "fontWeight": 70000}])",
       4,
       "record 1.fontWeight: 70000 is outside 0..65535"},
      {"unknown field",
       {"export", "-"},
       R"([{"name": "p"}, {"name": "q", "colour": 1}])",
       4,
       "record 2.colour: unknown field"},
      {"record without a name",
       {"export", "-"},
       R"([{"fontWeight": 700}])",
       4,
       "record 1: a record needs a \"name\""},
      {"bad colour",
       {"export", "-"},
       R"([{"name": "p", "textColor": "#12345G"}])",
       4,
       "record 1.textColor: not a colour"},
      {"extension size that does not match",
       {"export", "-"},
       R"([{"name": "p", "extensions": [{"kind": 9, "size": 20, "a": 4, "b": 3, "value": 5}]}])",
       4,
       "record 1.extensions[0]: size 20 does not match its contents (24 bytes)"},
      {"raw block read as JSON",
       {"export", "--input-format", "json", "-"},
       good_block,
       4,
       "is not valid JSON"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun run = RunTool(c.args, c.input);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    // Looks for a part of the line, since some rows give just the status. The closing parenthesis
    // matters there: "(status 1)" does not match "(status 10)", which keeps version 899 apart from
    // version 1501.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // One line end means one message, so a second complaint about the same input fails the case.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // A refused input must not leave partial output that a following program could take for a
    // result.
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST(ToolRefusesMalformedInput, TheUnbentBlockIsAccepted) {
  // The refusals above come from the single field each case bends.
  ToolRun run = RunTool({"export", "-"}, ExportBlockFromJson(kOneStyle));
  // If this test fails as well, the block refusals above say nothing about the fields they bend.
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("p {"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("font-weight: bold;"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace kztool_test
