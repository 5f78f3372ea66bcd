// `kzcss import --explain` on a sheet whose variables fail: each dropped
// declaration is named at its own place, with why its variables gave no
// value; the custom properties themselves are no unknown properties.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <iterator>
#include <string>

#include "run_tool.h"

namespace kztool_test {
namespace {

// Line 1 holds a loop and a value of 8193 bytes once replaced ("Georgia,",
// 8180 spaces, "serif").
std::string Sheet() {
  return ":root { --a: var(--b); --b: var(--a); --big: Georgia," + std::string(8180, ' ') +
         "serif }\n"
         "p { color: var(--x); font-weight: bold }\n"
         "h1 { color: var(--a) }\n"
         "h2 {\n"
         "  font-family: var(--big);\n"
         "  color: var(--u,) }\n";
}

TEST(ToolExplainVariables, NamesEachDroppedDeclarationAtItsPlace) {
  const ToolRun run = RunTool({"import", "--explain", "-"}, Sheet());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const size_t left_out = run.out.find("\nleft out:\n");
  ASSERT_NE(left_out, std::string::npos) << run.out;
  const std::string report = run.out.substr(left_out + 1);
  for (const char* piece : {
           "  p\n    2:5  refused-value  color: var(--x) (an undefined variable: --x)\n",
           "  h1\n    3:6  refused-value  color: var(--a) "
           "(a loop: variables nested more than 16 deep)\n",
           "  h2\n    5:3  refused-value  font-family: var(--big) "
           "(a value over 8192 bytes once its variables are replaced)\n",
           "    6:3  refused-value  color: var(--u,) (no value once its variables are replaced)\n",
       }) {
    EXPECT_NE(report.find(piece), std::string::npos) << "missing:\n" << piece << "in:\n" << report;
  }
  // Custom properties are read, not refused; the declarations beside the
  // dropped ones are not reported.
  EXPECT_EQ(report.find("unknown-property"), std::string::npos) << report;
  EXPECT_EQ(report.find("font-weight"), std::string::npos) << report;
}

TEST(ToolExplainVariables, JsonGivesTheSameFour) {
  const ToolRun run = RunTool({"import", "--explain", "--json", "-"}, Sheet());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const nlohmann::json out = nlohmann::json::parse(run.out);
  struct Expected {
    int line, column;
    const char* selector;
    const char* property;
    const char* why;
  };
  const Expected expected[] = {
      {2, 5, "p", "color", "an undefined variable: --x"},
      {3, 6, "h1", "color", "a loop: variables nested more than 16 deep"},
      {5, 3, "h2", "font-family", "a value over 8192 bytes once its variables are replaced"},
      {6, 3, "h2", "color", "no value once its variables are replaced"},
  };
  ASSERT_EQ(out["leftOut"].size(), std::size(expected)) << out["leftOut"].dump(2);
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json& item = out["leftOut"][i];
    EXPECT_EQ(item["reason"], "refused-value");
    EXPECT_EQ(item["line"], expected[i].line);
    EXPECT_EQ(item["column"], expected[i].column);
    EXPECT_EQ(item["selector"], expected[i].selector);
    EXPECT_EQ(item["property"], expected[i].property);
    EXPECT_EQ(item["why"], expected[i].why);
  }
  EXPECT_EQ(out["summary"], nlohmann::json::parse(R"({"refused-value": 4})"));
}

}  // namespace
}  // namespace kztool_test
