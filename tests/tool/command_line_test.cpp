// The command line itself: help, usage errors, unreadable inputs, info.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "run_tool.h"

namespace kztool_test {
namespace {

// One run of the tool with what it must return. The two texts are fragments to be found somewhere
// in the output, not the whole of it.
struct CommandCase {
  const char* label;
  std::vector<std::string> args;
  int exit_code;
  const char* out_contains;  // "" when nothing is required
  const char* err_contains;
};

// Counts newline characters, so an unfinished last line is not counted: "a\nb" gives 1, and a
// message without a newline gives 0.
size_t Lines(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ToolCommandLine, ExitCodesAndMessages) {
  // The failing cases fall into two groups: exit code 2 for a command line that cannot be used, 3
  // for an input that cannot be read.
  const std::vector<CommandCase> cases = {
      {"tool help", {"--help"}, 0, "import", ""},
      {"import help", {"import", "--help"}, 0, "--raw", ""},
      {"export help", {"export", "--help"}, 0, "--input-format", ""},
      {"roundtrip help", {"roundtrip", "--help"}, 0, "-o,--output", ""},
      {"info help", {"info", "--help"}, 0, "--json", ""},
      {"no command", {}, 2, "", "kzcss: "},
      {"unknown command", {"frobnicate"}, 2, "", "kzcss: "},
      {"import without a file", {"import"}, 2, "", "FILE"},
      {"json and raw together", {"import", "--json", "--raw", "x", "f.css"}, 2, "", "excludes"},
      {"unknown input format", {"export", "--input-format", "xml", "f"}, 2, "", "kzcss: "},
      {"missing file",
       {"import", "/nonexistent/dir/a.css"},
       3,
       "",
       "kzcss: cannot open /nonexistent/dir/a.css: No such file or directory"},
      {"missing export input",
       {"export", "/nonexistent/b.bin"},
       3,
       "",
       "kzcss: cannot open /nonexistent/b.bin"},
      {"directory as input", {"roundtrip", "/"}, 3, "", "it is a directory"},
      {"info", {"info"}, 0, "lowest style list version: 900\nhighest style list version: 1500", ""},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    // An empty fragment is found at position 0 of any string, so "" passes whatever was printed.
    EXPECT_NE(run.out.find(c.out_contains), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.err_contains), std::string::npos) << run.err;
    // A failure must leave standard output empty, so that a program reading it never takes an
    // error for a result. A success must in turn keep standard error empty.
    if (c.exit_code != 0) {
      EXPECT_EQ(Lines(run.err), 1u) << "a failure is reported on one line: " << run.err;
      EXPECT_TRUE(run.out.empty()) << run.out;
    } else {
      EXPECT_TRUE(run.err.empty()) << run.err;
    }
  }
}

TEST(ToolCommandLine, InfoAsJsonCarriesTheCapabilityRecord) {
  ToolRun run = RunTool({"info", "--json"});
  // Stops here on failure, since parsing output that is not JSON would throw and hide the tool's
  // own message.
  ASSERT_EQ(run.exit_code, 0) << run.err;
  nlohmann::json info = nlohmann::json::parse(run.out);
  // On this non-const object, operator[] adds a null for a missing key, so an absent field shows
  // up as a failed comparison.
  EXPECT_EQ(info["size"], 56);
  // The same bounds that the plain "info" case expects as text, 900 and 1500.
  EXPECT_EQ(info["minVersion"], 900);
  EXPECT_EQ(info["maxVersion"], 1500);
  EXPECT_EQ(info["hostValue12"], 1);
  EXPECT_EQ(info["hostValue22"], 47);
}

}  // namespace
}  // namespace kztool_test
