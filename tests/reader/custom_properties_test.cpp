#include "reader/custom_properties.h"

#include <gtest/gtest.h>

#include <string>

namespace kzcss {
namespace {

// --p1 .. --p<n>, each naming the next, the last "red".
CustomProperties Chain(int n) {
  CustomProperties chain;
  for (int i = 1; i < n; ++i) {
    chain.Set("--p" + std::to_string(i), "var(--p" + std::to_string(i + 1) + ")");
  }
  chain.Set("--p" + std::to_string(n), "red");
  return chain;
}

TEST(SubstituteVariables, TheBlockBeforeTheRootBeforeTheFallback) {
  CustomProperties own;
  own.Set("--a", "own");
  CustomProperties root;
  root.Set("--a", "root");
  root.Set("--b", "root b");
  const struct {
    const char* value;
    const char* text;
  } cases[] = {
      {"var(--a)", "own"},
      {"var(--b)", "root b"},
      {"var(--c, fallback)", "fallback"},
      {"var( --a )", "own"},
      {"x var(--a) var(--b) y", "x own root b y"},
      {"var(--c, var(--b))", "root b"},
      {"var(--c, a, b)", "a, b"},          // the first comma splits
      {"var(--c, f(a, b))", "f(a, b)"},
      {"Var(--a)", "own"},
      {"  var(--a)  ", "own"},            // trimmed
  };
  for (const auto& c : cases) {
    const Substitution s = SubstituteVariables(c.value, own, root);
    EXPECT_EQ(s.fault, VariableFault::kNone) << c.value;
    EXPECT_EQ(s.text, c.text) << c.value;
  }
}

TEST(SubstituteVariables, SixteenNestedResolveSeventeenAreALoop) {
  const CustomProperties none;
  const Substitution sixteen = SubstituteVariables("var(--p1)", Chain(16), none);
  EXPECT_EQ(sixteen.fault, VariableFault::kNone);
  EXPECT_EQ(sixteen.text, "red");
  EXPECT_EQ(SubstituteVariables("var(--p1)", Chain(17), none).fault, VariableFault::kLoop);
  CustomProperties loop;
  loop.Set("--a", "var(--b)");
  loop.Set("--b", "var(--a)");
  const Substitution looped = SubstituteVariables("var(--a)", loop, none);
  EXPECT_EQ(looped.fault, VariableFault::kLoop);
  EXPECT_EQ(DescribeVariableFault(looped), "a loop: variables nested more than 16 deep");
}

TEST(SubstituteVariables, FaultsDropTheValue) {
  const CustomProperties none;
  CustomProperties big;
  big.Set("--k", std::string(4096, 'k'));
  big.Set("--empty", "var(--missing,)");

  const Substitution undefined = SubstituteVariables("1px var(--x)", none, none);
  EXPECT_EQ(undefined.fault, VariableFault::kUndefined);
  EXPECT_EQ(DescribeVariableFault(undefined), "an undefined variable: --x");
  // Exactly 8192 bytes are allowed, one more is not.
  EXPECT_EQ(SubstituteVariables("var(--k)var(--k)", big, none).fault, VariableFault::kNone);
  EXPECT_EQ(SubstituteVariables("var(--k)var(--k)x", big, none).fault, VariableFault::kTooLong);
  EXPECT_EQ(SubstituteVariables(" var(--empty) ", big, none).fault, VariableFault::kEmpty);
}

// Replacements that expand to nothing keep the result short; the reading
// budget still ends a value whose references fan out at every level.
TEST(SubstituteVariables, FanOutEndsWithinTheReadingBudget) {
  CustomProperties fan;
  std::string ten_empty;
  for (int i = 0; i < 10; ++i) ten_empty += "var(--u,)";
  for (int level = 0; level < 12; ++level) {
    std::string value;
    for (int i = 0; i < 10; ++i) value += "var(--l" + std::to_string(level + 1) + ")";
    fan.Set("--l" + std::to_string(level), value);
  }
  fan.Set("--l12", ten_empty);
  // 10^13 references to read without the budget.
  EXPECT_EQ(SubstituteVariables("var(--l0)", fan, CustomProperties()).fault,
            VariableFault::kTooLong);
  // A small fan-out reads well within it.
  CustomProperties narrow;
  narrow.Set("--n0", "var(--n1)var(--n1)");
  narrow.Set("--n1", "var(--u,)x");
  EXPECT_EQ(SubstituteVariables("var(--n0)", narrow, CustomProperties()).text, "xx");
}

}  // namespace
}  // namespace kzcss
