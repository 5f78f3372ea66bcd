// The rule text of the export: the lines of a rule, the quotes a value
// loses, and rules without declarations leaving nothing behind.
#include "export/rule_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kzcss::testing {
namespace {

// Builds small rules through BeginRule, AddDeclaration and EndRule on a fresh RuleText and
// compares text() with the exact CRLF and tab layout. The value cases show that the two enclosing
// quotes need not match, that a quote at one end stays, and that a lone quote character becomes an
// empty value.
TEST(RuleTextTest, ValueLosesOnePairOfEnclosingQuotes) {
  struct Case {
    std::string value;
    std::string written;
  };
  const std::vector<Case> cases = {
      {"plain", "plain"},   {"'single'", "single"}, {"\"double\"", "double"},
      {"'mixed\"", "mixed"}, {"''", ""},            {"'", ""},
      {"\"", ""},           {"'open", "'open"},     {"close'", "close'"},
      {"''twice''", "'twice'"}, {"", ""},           {"a'b", "a'b"},
  };
  for (const Case& c : cases) {
    RuleText rules;
    rules.BeginRule("p");
    rules.AddDeclaration(prop::kColor, c.value);
    rules.EndRule();
    EXPECT_EQ(rules.text(), "p {\r\n\tcolor: " + c.written + ";\r\n}\r\n") << c.value;
  }
}

// The quotes given are stripped and one pair is put back, so the name is not quoted twice. The
// font size gets none.
TEST(RuleTextTest, FaceNamesQuotedAfterStripping) {
  RuleText rules;
  rules.BeginRule("h1");
  rules.AddDeclaration(prop::kFontFamily, "'Times New Roman'");
  rules.AddDeclaration(prop::kFontSize, "12pt");
  rules.EndRule();
  EXPECT_EQ(rules.text(),
            "h1 {\r\n\tfont-family: 'Times New Roman';\r\n\tfont-size: 12pt;\r\n}\r\n");
}

TEST(RuleTextTest, RuleWithoutDeclarationsLeavesNothing) {
  RuleText rules;
  rules.BeginRule("a");
  rules.AddDeclaration(prop::kColor, "red");
  rules.EndRule();
  const std::string first = rules.text();
  rules.BeginRule("empty_rule");
  rules.EndRule();
  EXPECT_EQ(rules.text(), first);
  rules.BeginRule("b");
  rules.AddDeclaration(prop::kColor, "blue");
  rules.EndRule();
  EXPECT_EQ(rules.text(), first + "b {\r\n\tcolor: blue;\r\n}\r\n");
  // Three rules were begun but two ends are recorded: the empty rule adds neither text nor an end.
  EXPECT_EQ(rules.ruleEnds(), (std::vector<size_t>{first.size(), rules.text().size()}));
}

}  // namespace
}  // namespace kzcss::testing
