// Output files appear only after a successful conversion: a failed one
// leaves an existing file as it was and no temporary file behind.
#include <gtest/gtest.h>

#include "run_tool.h"

namespace kztool_test {
namespace {

// This is well-formed JSON, so the run gets as far as the library before it fails; the `[{]` case
// below already fails as JSON.
const char kBadName[] = R"([{"name": "a/b", "styleType": 1}])";
const char kGoodList[] = R"([{"name": "p", "styleType": 1, "fontWeight": 700}])";

struct FailedOutputCase {
  const char* label;
  std::vector<std::string> args;  // "OUT" is replaced by the output path
  std::string input;              // on standard input
};

TEST(ToolOutputFile, FailedConversionLeavesTheTargetAlone) {
  const std::vector<FailedOutputCase> cases = {
      {"export refused by the library", {"export", "-o", "OUT", "-"}, kBadName},
      {"export of malformed JSON", {"export", "-o", "OUT", "-"}, "[{]"},
      {"roundtrip of CSS without a rule", {"roundtrip", "-o", "OUT", "-"}, "no rule"},
      {"import --raw of CSS without a rule", {"import", "--raw", "OUT", "-"}, "no rule"},
  };
  for (const FailedOutputCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A failed run must create nothing where no target existed, and must keep the old bytes where
    // one did. Each start gets its own directory.
    for (bool existing : {false, true}) {
      TempDir dir;
      const std::string out = dir.File("out");
      if (existing) WriteFile(out, "previous contents");
      // Work on a copy, because c.args must still hold "OUT" for the second pass, whose directory
      // has another path.
      std::vector<std::string> args = c.args;
      for (std::string& a : args)
        if (a == "OUT") a = out;
      ToolRun run = RunTool(args, c.input);
      EXPECT_NE(run.exit_code, 0);
      // Comparing the whole listing, not just the target, also catches a temporary file left
      // beside it.
      EXPECT_EQ(dir.Entries(),
                existing ? std::vector<std::string>{"out"} : std::vector<std::string>{});
      if (existing) {
        EXPECT_EQ(ReadFileText(out), "previous contents");
      }
    }
  }
}

TEST(ToolOutputFile, SuccessReplacesTheTargetWithTheMemoryOutput) {
  TempDir dir;
  const std::string out = dir.File("out.css");
  // If the tool wrote over this file without cutting it, x bytes would remain at the end and the
  // comparison with standard output would fail.
  WriteFile(out, std::string(20000, 'x'));  // longer than the new text
  ToolRun to_file = RunTool({"export", "-o", out, "-"}, kGoodList);
  ToolRun to_stdout = RunTool({"export", "-"}, kGoodList);
  ASSERT_EQ(to_file.exit_code, 0) << to_file.err;
  ASSERT_EQ(to_stdout.exit_code, 0) << to_stdout.err;
  // Two empty outputs would compare equal and prove nothing.
  EXPECT_FALSE(to_stdout.out.empty());
  EXPECT_EQ(ReadFileText(out), to_stdout.out);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.css"});
}

TEST(ToolOutputFile, UnwritableDirectoryIsReported) {
  // The input is good, so only the output path can make this run fail.
  ToolRun run = RunTool({"export", "-o", "/nonexistent/dir/out.css", "-"}, kGoodList);
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_NE(run.err.find("kzcss: cannot create /nonexistent/dir/out.css"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace kztool_test
