#include "model/selector_index.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kzcss {
namespace {

struct Pair {
  std::string text;
  uint32_t rule;
};

// Texts shared by many rules, a rule that names a text twice, the empty
// text and texts longer than a hash step, in rule order.
std::vector<Pair> MixedPairs() {
  const std::vector<std::string> texts = {"p", "h1", "div p", "", "a.b",
                                          "a-long-selector-text-past-sixteen-bytes"};
  std::vector<Pair> pairs;
  unsigned seed = 99;
  for (uint32_t rule = 0; rule < 200; ++rule) {
    const unsigned members = 1 + (seed = seed * 1103515245u + 12345u) % 3;
    for (unsigned m = 0; m < members; ++m) {
      seed = seed * 1103515245u + 12345u;
      pairs.push_back(Pair{texts[(seed >> 16) % texts.size()], rule});
    }
  }
  return pairs;
}

// Every text in numbering order, each with its rules.
std::vector<std::pair<std::string, std::vector<uint32_t>>> Contents(const SelectorIndex& index) {
  std::vector<std::pair<std::string, std::vector<uint32_t>>> contents;
  index.ForEachText([&](std::string_view text, size_t number) {
    std::vector<uint32_t> rules;
    index.ForEachRuleOfText(number, [&](uint32_t rule) { rules.push_back(rule); });
    std::vector<uint32_t> looked_up;
    index.ForEachRule(text, [&](uint32_t rule) { looked_up.push_back(rule); });
    EXPECT_EQ(looked_up, rules) << "[" << text << "]";
    contents.emplace_back(std::string(text), rules);
  });
  return contents;
}

// A batch may be told too little room (the next rounds make more) or too
// much (the rest is given back); either way it answers like pairs added
// one by one, also when it follows earlier additions.
TEST(SelectorIndexTest, BatchesOfAnyRoomAnswerLikeSingleAdditions) {
  const std::vector<Pair> pairs = MixedPairs();
  SelectorIndex one_by_one;
  for (const Pair& pair : pairs) one_by_one.Add(pair.text, pair.rule);
  const auto expected = Contents(one_by_one);
  ASSERT_EQ(expected.size(), 6u);

  for (size_t room : {size_t{0}, size_t{1}, size_t{7}, pairs.size(), 10 * pairs.size()}) {
    SelectorIndex batched;
    batched.Add(pairs[0].text, pairs[0].rule);
    size_t at = 1;
    batched.AddAll(room, [&](std::string_view& text, uint32_t& rule) {
      if (at == pairs.size()) return false;
      text = pairs[at].text;
      rule = pairs[at].rule;
      ++at;
      return true;
    });
    EXPECT_EQ(Contents(batched), expected) << "room " << room;
    EXPECT_EQ(batched.size(), one_by_one.size());
    // The unused room is given back: a later addition still numbers on.
    batched.Add("new", 1000);
    EXPECT_EQ(batched.size(), expected.size() + 1);
    std::vector<uint32_t> rules;
    batched.ForEachRuleOfText(expected.size(), [&](uint32_t rule) { rules.push_back(rule); });
    EXPECT_EQ(rules, std::vector<uint32_t>{1000});
  }
}

TEST(SelectorIndexTest, AnEmptyBatchAddsNothing) {
  SelectorIndex index;
  index.AddAll(5, [](std::string_view&, uint32_t&) { return false; });
  EXPECT_EQ(index.size(), 0u);
  bool visited = false;
  index.ForEachRule("p", [&](uint32_t) { visited = true; });
  EXPECT_FALSE(visited);
}

}  // namespace
}  // namespace kzcss
