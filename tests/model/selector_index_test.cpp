#include "model/selector_index.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "support/allocation_failure.h"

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

// Pairs staged in batches of any size, from smaller than the lookahead to
// the whole list, answer like pairs added one by one, also when they follow
// earlier additions; the keys of a batch are packed into the place of its
// staged pairs, so texts repeated before new ones show whether that went
// right.
TEST(SelectorIndexTest, StagedBatchesAnswerLikeSingleAdditions) {
  const std::vector<Pair> pairs = MixedPairs();
  SelectorIndex one_by_one;
  for (const Pair& pair : pairs) one_by_one.Add(pair.text, pair.rule);
  const auto expected = Contents(one_by_one);
  ASSERT_EQ(expected.size(), 6u);

  for (size_t batch : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, pairs.size()}) {
    SelectorIndex batched;
    batched.Add(pairs[0].text, pairs[0].rule);
    for (size_t at = 1; at < pairs.size(); ++at) {
      batched.Stage(pairs[at].text, pairs[at].rule);
      if (at % batch == 0) batched.AddStaged();
    }
    batched.AddStaged();
    EXPECT_EQ(batched.StagedCount(), 0u);
    EXPECT_EQ(Contents(batched), expected) << "batch " << batch;
    // A later addition still numbers on.
    batched.Add("new", 1000);
    EXPECT_EQ(batched.size(), expected.size() + 1);
    std::vector<uint32_t> rules;
    batched.ForEachRuleOfText(expected.size(), [&](uint32_t rule) { rules.push_back(rule); });
    EXPECT_EQ(rules, std::vector<uint32_t>{1000});
  }
}

// Staged pairs are not seen until they are added; the ones dropped are
// never added, and nothing staged adds nothing.
TEST(SelectorIndexTest, StagedPairsWaitAndDroppedOnesAreNeverAdded) {
  SelectorIndex index;
  index.AddStaged();
  EXPECT_EQ(index.size(), 0u);

  index.Add("p", 0);
  index.Stage("p", 1);
  index.Stage("h1", 1);
  index.Stage("div", 2);
  index.Stage("h1", 3);
  EXPECT_EQ(index.size(), 1u);
  bool visited = false;
  index.ForEachRule("h1", [&](uint32_t) { visited = true; });
  EXPECT_FALSE(visited);
  std::vector<std::string> texts;
  index.ForEachText([&](std::string_view text, size_t) { texts.emplace_back(text); });
  EXPECT_EQ(texts, std::vector<std::string>{"p"});

  index.UnstageFrom(2);  // drops "div" of 2 and "h1" of 3
  EXPECT_EQ(index.StagedCount(), 2u);
  index.UnstageFrom(5);  // beyond the staged ones: nothing
  EXPECT_EQ(index.StagedCount(), 2u);
  index.AddStaged();
  EXPECT_EQ(Contents(index), (std::vector<std::pair<std::string, std::vector<uint32_t>>>{
                                 {"p", {0, 1}}, {"h1", {1}}}));
}

// Adding staged pairs that need a larger table and longer arrays fails, at
// each of its allocations in turn, with the index answering as before and
// the pairs still staged, so that the next try adds them all.
TEST(SelectorIndexTest, AFailedAdditionLeavesTheIndexAndTheStagedPairsAsTheyWere) {
  std::vector<std::string> texts;
  for (int i = 0; i < 400; ++i) texts.push_back("text-" + std::to_string(i));
  SelectorIndex expected;
  SelectorIndex index;
  for (uint32_t rule = 0; rule < 100; ++rule) {
    expected.Add(texts[rule], rule);
    index.Add(texts[rule], rule);
  }
  const auto before = Contents(index);
  // New texts, and old ones again, past what the table holds now.
  for (uint32_t rule = 100; rule < 500; ++rule) {
    expected.Add(texts[rule % 400], rule);
    index.Stage(texts[rule % 400], rule);
  }
  int failures = 0;
  for (long k = 1;; ++k) {
    bool failed = false;
    {
      testing::ScopedAllocationFailure failure(k);
      try {
        index.AddStaged();
      } catch (const std::bad_alloc&) {
        failed = true;
      }
    }
    if (!failed) break;
    ++failures;
    EXPECT_EQ(index.StagedCount(), 400u) << "failure " << k;
    EXPECT_EQ(Contents(index), before) << "failure " << k;
  }
  EXPECT_GE(failures, 2);  // the table and the carriers
  EXPECT_EQ(index.StagedCount(), 0u);
  EXPECT_EQ(Contents(index), Contents(expected));
}

}  // namespace
}  // namespace kzcss
