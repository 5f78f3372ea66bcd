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

// The outcome of one substitution, its text copied out of the buffer.
struct Outcome {
  VariableFault fault;
  std::string text;
  std::string why;
};
Outcome Substitute(std::string_view value, const CustomProperties& own,
                   const CustomProperties& root) {
  std::string buffer;
  const Substitution s = SubstituteVariables(value, own, root, buffer);
  return {s.fault, std::string(s.text), DescribeVariableFault(s)};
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
      {"var(--c, a, b)", "a, b"},  // the first comma splits
      {"var(--c, f(a, b))", "f(a, b)"},
      {"Var(--a)", "own"},
      {"  var(--a)  ", "own"},  // trimmed
  };
  for (const auto& c : cases) {
    const Outcome s = Substitute(c.value, own, root);
    EXPECT_EQ(s.fault, VariableFault::kNone) << c.value;
    EXPECT_EQ(s.text, c.text) << c.value;
  }
}

// What a reader that fills the root properties as it goes checks later:
// every name looked up there, found or not, with its serial at the time.
TEST(SubstituteVariables, RootReadsNoteEachRootLookup) {
  CustomProperties own;
  own.Set("--own", "1px");
  CustomProperties root;
  root.Set("--a", "first");
  root.Set("--a", "second");
  RootReads reads;
  std::string buffer;
  const Substitution s =
      SubstituteVariables("var(--own) var(--a) var(--b, x) var()", own, root, buffer, &reads);
  EXPECT_EQ(s.fault, VariableFault::kUndefined);  // the empty name
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_EQ(reads[0].name, "--a");
  EXPECT_EQ(reads[0].serial, root.SerialOf("--a"));
  EXPECT_NE(reads[0].serial, 0u);
  EXPECT_EQ(reads[1].name, "--b");
  EXPECT_EQ(reads[1].serial, 0u);
  EXPECT_EQ(reads[2].name, "");
  // A later Set changes the serial, so the read no longer holds.
  root.Set("--a", "third");
  EXPECT_NE(root.SerialOf("--a"), reads[0].serial);
}

TEST(SubstituteVariables, SixteenNestedResolveSeventeenAreALoop) {
  const CustomProperties none;
  const Outcome sixteen = Substitute("var(--p1)", Chain(16), none);
  EXPECT_EQ(sixteen.fault, VariableFault::kNone);
  EXPECT_EQ(sixteen.text, "red");
  EXPECT_EQ(Substitute("var(--p1)", Chain(17), none).fault, VariableFault::kLoop);
  CustomProperties loop;
  loop.Set("--a", "var(--b)");
  loop.Set("--b", "var(--a)");
  const Outcome looped = Substitute("var(--a)", loop, none);
  EXPECT_EQ(looped.fault, VariableFault::kLoop);
  EXPECT_EQ(looped.why, "a loop: variables nested more than 16 deep");
}

TEST(SubstituteVariables, FaultsDropTheValue) {
  const CustomProperties none;
  CustomProperties big;
  big.Set("--k", std::string(4096, 'k'));
  big.Set("--empty", "var(--missing,)");

  const Outcome undefined = Substitute("1px var(--x)", none, none);
  EXPECT_EQ(undefined.fault, VariableFault::kUndefined);
  EXPECT_EQ(undefined.why, "an undefined variable: --x");
  // Exactly 8192 bytes are allowed, one more is not.
  EXPECT_EQ(Substitute("var(--k)var(--k)", big, none).fault, VariableFault::kNone);
  EXPECT_EQ(Substitute("var(--k)var(--k)x", big, none).fault, VariableFault::kTooLong);
  EXPECT_EQ(Substitute(" var(--empty) ", big, none).fault, VariableFault::kEmpty);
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
  EXPECT_EQ(Substitute("var(--l0)", fan, CustomProperties()).fault, VariableFault::kTooLong);
  // A small fan-out reads well within it.
  CustomProperties narrow;
  narrow.Set("--n0", "var(--n1)var(--n1)");
  narrow.Set("--n1", "var(--u,)x");
  EXPECT_EQ(Substitute("var(--n0)", narrow, CustomProperties()).text, "xx");
}

}  // namespace
}  // namespace kzcss
