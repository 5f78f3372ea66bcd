// The style sheet: rule creation and ownership, and declaration collection
// by selector text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/style_factory.h"
#include "model/stylesheet.h"

namespace kzcss {
namespace {

using Setting = std::pair<PropertyId, std::string>;

// A rule made in `arena`.
std::unique_ptr<Rule> MakeRule(ObjectArena& arena, const std::vector<std::string>& selectors,
                               const std::vector<Setting>& settings) {
  // The factory lives only for this call while the returned rule stays in use, so the caller's
  // arena, and not this object, has to stay alive alongside the rule.
  const StyleFactory factory(arena);
  auto selectorList = factory.CreateSelectorList();
  for (const auto& text : selectors) selectorList->push_back(factory.CreateSimpleSelector(text));
  auto declarationList = factory.CreateDeclarationList();
  for (const auto& setting : settings)
    declarationList->push_back(factory.CreateDeclaration(setting.first, setting.second));
  // Both pointers are set here even when the texts or settings are empty, so CreateRule takes over
  // both lists; it would take neither if one pointer were null.
  return factory.CreateRule(selectorList, declarationList);
}

// Copies id and value out of each declaration, so that expected lists compare by content and not
// by the address of the declaration.
std::vector<Setting> Settings(const DeclarationRefs& refs) {
  std::vector<Setting> out;
  for (const Declaration* d : refs) out.emplace_back(d->GetId(), std::string(d->GetValue()));
  return out;
}

TEST(StylesheetTest, EmptySheetGivesNothing) {
  Stylesheet sheet;
  EXPECT_TRUE(sheet.CollectDeclarations("p").empty());
  EXPECT_EQ(sheet.SelectorTextCount(), 0u);
  // With no texts in the sheet, number 0 is already one past the end; asking for it must give an
  // empty list and not fail.
  DeclarationRefs by_number;
  sheet.CollectDeclarationsOfText(0, by_number);
  EXPECT_TRUE(by_number.empty());
}

// Each case builds a sheet from rules and asks for one name.
struct QueryCase {
  // Used both as the printed form of the case and as the suffix of the test name, so it must be
  // unique and hold only characters that GoogleTest accepts in names.
  const char* label;
  // One entry per rule in document order: first the selector texts of its group, then its
  // settings.
  std::vector<std::pair<std::vector<std::string>, std::vector<Setting>>> rules;
  std::string name;
  std::vector<Setting> collected;  // in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QueryCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.label; }

class StylesheetQueryTest : public ::testing::TestWithParam<QueryCase> {};

// Collecting does not resolve overrides. For LaterRuleWins the answer is red and then blue, both
// kept; the later one wins only because a reader who applies them in this order ends with blue.
TEST_P(StylesheetQueryTest, CollectsInDocumentOrder) {
  const QueryCase& c = GetParam();
  Stylesheet sheet;
  // Each rule is made in the arena of the sheet that receives it, so the rule and its storage
  // belong to the same sheet.
  for (const auto& rule : c.rules) sheet.AddRule(MakeRule(sheet.arena(), rule.first, rule.second));
  EXPECT_EQ(Settings(sheet.CollectDeclarations(c.name)), c.collected);
}

// In InterleavedRulesKeepDocumentOrder, the name "a" stands in the first, second and fourth rules,
// which gives the values 1, 2 and 4; the third has only "b". In EmbeddedNulBytesTakePart the two
// texts differ only after the zero byte, so a comparison that stopped there would collect red as
// well as blue.
INSTANTIATE_TEST_SUITE_P(
    Queries, StylesheetQueryTest,
    ::testing::Values(
        QueryCase{"LaterRuleWins",
                  {{{"p"}, {{prop::kColor, "red"}}}, {{"p"}, {{prop::kColor, "blue"}}}},
                  "p",
                  {{prop::kColor, "red"}, {prop::kColor, "blue"}}},
        QueryCase{
            "LaterDeclarationInRuleWins",
            {{{"p"}, {{prop::kColor, "red"}, {prop::kFontSize, "9pt"}, {prop::kColor, "green"}}}},
            "p",
            {{prop::kColor, "red"}, {prop::kFontSize, "9pt"}, {prop::kColor, "green"}}},
        QueryCase{"GroupMatchesEachMember",
                  {{{"h1", "h2"}, {{prop::kFontWeight, "bold"}}}},
                  "h2",
                  {{prop::kFontWeight, "bold"}}},
        QueryCase{"NamesAreCaseSensitive", {{{"p"}, {{prop::kColor, "red"}}}}, "P", {}},
        QueryCase{"NoPrefixMatching",
                  {{{"p.note"}, {{prop::kColor, "red"}}}, {{"p"}, {{prop::kColor, "blue"}}}},
                  "p",
                  {{prop::kColor, "blue"}}},
        QueryCase{"SameTextTwiceInAGroupCountsOnce",
                  {{{"p", "p"}, {{prop::kColor, "red"}}}},
                  "p",
                  {{prop::kColor, "red"}}},
        QueryCase{"EmbeddedNulBytesTakePart",
                  {{{std::string("p\0a", 3)}, {{prop::kColor, "red"}}},
                   {{std::string("p\0b", 3)}, {{prop::kColor, "blue"}}}},
                  std::string("p\0b", 3),
                  {{prop::kColor, "blue"}}},
        QueryCase{"InterleavedRulesKeepDocumentOrder",
                  {{{"a"}, {{prop::kColor, "1"}}},
                   {{"b", "a"}, {{prop::kColor, "2"}}},
                   {{"b"}, {{prop::kColor, "3"}}},
                   {{"a"}, {{prop::kTop, "4"}}}},
                  "a",
                  {{prop::kColor, "1"}, {prop::kColor, "2"}, {prop::kTop, "4"}}},
        QueryCase{"EmptyRuleContributesNothing",
                  {{{"p"}, {}}, {{"p"}, {{prop::kColor, "red"}}}},
                  "p",
                  {{prop::kColor, "red"}}}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return info.param.label; });

TEST(StylesheetTest, ClassAndIdSelectorsAreFoundByTheirWholeText) {
  Stylesheet sheet;
  const StyleFactory factory(sheet.arena());
  auto selectors = factory.CreateSelectorList();
  selectors->push_back(factory.CreateDotSelectorAt("p.note", 1));
  selectors->push_back(factory.CreateHashSelectorAt("#top", 0));
  selectors->push_back(factory.CreateWildcardSelector());
  auto declarations = factory.CreateDeclarationList();
  declarations->push_back(factory.CreateDeclaration(prop::kColor, "red"));
  sheet.AddRule(factory.CreateRule(selectors, declarations));

  // The three selectors share one rule with one declaration, so each whole text must lead to
  // exactly that one.
  for (const char* name : {"p.note", "#top", "*"})
    EXPECT_EQ(sheet.CollectDeclarations(name).size(), 1u) << name;
  // These are parts of the stored texts or near misses of them. The "*" rule is stored under its
  // text like the others and does not apply to "p", so a query for "p" stays empty.
  for (const char* name : {"p", "note", "top", ".", "p#note", "**"})
    EXPECT_TRUE(sheet.CollectDeclarations(name).empty()) << name;
}

// Each query between additions gives the sheet a chance to keep an outdated answer: the second
// rule extends a text already queried, the third brings in a new one.
TEST(StylesheetTest, QueriesSeeRulesAddedAfterAnEarlierQuery) {
  Stylesheet sheet;
  sheet.AddRule(MakeRule(sheet.arena(), {"p"}, {{prop::kColor, "red"}}));
  EXPECT_EQ(sheet.CollectDeclarations("p").size(), 1u);
  sheet.AddRule(MakeRule(sheet.arena(), {"p"}, {{prop::kColor, "blue"}}));
  EXPECT_EQ(Settings(sheet.CollectDeclarations("p")),
            (std::vector<Setting>{{prop::kColor, "red"}, {prop::kColor, "blue"}}));
  sheet.AddRule(MakeRule(sheet.arena(), {"q"}, {{prop::kColor, "green"}}));
  EXPECT_EQ(Settings(sheet.CollectDeclarations("q")),
            (std::vector<Setting>{{prop::kColor, "green"}}));
  // Three rules were added, but "p" occurs in two of them and counts once, which leaves "p" and
  // "q".
  EXPECT_EQ(sheet.SelectorTextCount(), 2u);
}

TEST(StylesheetTest, NullRuleAndNullSelectorsAreSkipped) {
  Stylesheet sheet;
  // A null rule is dropped on entry and not stored, so code that walks rules() does not meet it.
  sheet.AddRule(nullptr);
  EXPECT_TRUE(sheet.rules().empty());

  const StyleFactory factory(sheet.arena());
  auto selectors = factory.CreateSelectorList();
  // The null slots come first in both lists, so passing the test requires going on after a null
  // and not merely stopping at it.
  selectors->push_back(nullptr);
  selectors->push_back(factory.CreateSimpleSelector("p"));
  auto declarations = factory.CreateDeclarationList();
  declarations->push_back(nullptr);
  declarations->push_back(factory.CreateDeclaration(prop::kColor, "red"));
  sheet.AddRule(factory.CreateRule(selectors, declarations));
  const DeclarationRefs collected = sheet.CollectDeclarations("p");
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0]->GetValue(), "red");
}

// CreateRule takes the two owning pointers by reference. If both are set, it takes the lists and
// leaves both pointers null; if either is null, it takes nothing, the rule is empty and the caller
// still owns the list it passed.
TEST(StylesheetTest, CreateRuleTakesBothListsOrNeither) {
  ObjectArena arena;
  const StyleFactory factory(arena);
  {
    auto selectors = factory.CreateSelectorList();
    selectors->push_back(factory.CreateSimpleSelector("h1"));
    selectors->push_back(factory.CreateSimpleSelector("h2"));
    auto declarations = factory.CreateDeclarationList();
    declarations->push_back(factory.CreateDeclaration(prop::kColor, "red"));
    auto rule = factory.CreateRule(selectors, declarations);
    // The null pointers tell the caller that the lists were taken; a further push_back through
    // them would be an error.
    EXPECT_EQ(selectors, nullptr);
    EXPECT_EQ(declarations, nullptr);
    ASSERT_EQ(rule->selectors().size(), 2u);
    EXPECT_EQ(rule->selectors()[0]->GetText(), "h1");
    EXPECT_EQ(rule->selectors()[1]->GetText(), "h2");
    EXPECT_EQ(rule->declarations().size(), 1u);
  }
  {
    auto selectors = factory.CreateSelectorList();
    selectors->push_back(factory.CreateSimpleSelector("h1"));
    // A null pointer is not the same as an empty list: an empty list still counts as given, while
    // this one keeps the selectors from being taken.
    std::unique_ptr<DeclarationList> declarations;
    auto rule = factory.CreateRule(selectors, declarations);
    ASSERT_NE(selectors, nullptr);  // stays with the caller
    EXPECT_EQ(selectors->size(), 1u);
    EXPECT_TRUE(rule->selectors().empty());
    EXPECT_TRUE(rule->declarations().empty());
  }
  {
    // The mirror image of the block above: the declarations are present and the selectors missing,
    // so the outcome must not depend on which one is null.
    std::unique_ptr<SelectorList> selectors;
    auto declarations = factory.CreateDeclarationList();
    declarations->push_back(factory.CreateDeclaration(prop::kColor, "red"));
    auto rule = factory.CreateRule(selectors, declarations);
    ASSERT_NE(declarations, nullptr);
    EXPECT_EQ(declarations->size(), 1u);
    EXPECT_TRUE(rule->declarations().empty());
  }
}

// A rule keeps both runs in one block; each shape must read back exactly
// what went in, with the declarations right after however many selectors.
TEST(StylesheetTest, CreateRuleFromListsReadsBackEveryShape) {
  ObjectArena arena;
  const StyleFactory factory(arena);
  // The shapes include both lists empty, either one empty alone, and unequal lengths, since the
  // place of the declarations in the block depends on the number of selectors.
  struct Shape {
    std::vector<std::string> selectors;
    std::vector<std::string> values;
  };
  const std::vector<Shape> shapes = {
      {{}, {}},
      {{"p"}, {}},
      {{}, {"red", "blue"}},
      {{"h1"}, {"red"}},
      {{"h1", "h2", "h3"}, {"red", "blue"}},
  };
  for (const Shape& shape : shapes) {
    // Puts both sizes into one number for failure messages: three selectors and two values show as
    // 32.
    SCOPED_TRACE(shape.selectors.size() * 10 + shape.values.size());
    SelectorList selectors;
    for (const auto& text : shape.selectors) {
      selectors.push_back(factory.CreateSimpleSelector(text));
    }
    DeclarationList declarations;
    for (const auto& value : shape.values) {
      declarations.push_back(factory.CreateDeclaration(prop::kColor, value));
    }
    // This overload takes the lists themselves. std::move only permits the taking, so the two
    // checks below confirm that CreateRule really leaves the lists empty.
    auto rule = factory.CreateRule(std::move(selectors), std::move(declarations));
    EXPECT_TRUE(selectors.empty());
    EXPECT_TRUE(declarations.empty());
    // Must be an ASSERT: with a wrong size, the loop below could index past the end of the
    // selectors.
    ASSERT_EQ(rule->selectors().size(), shape.selectors.size());
    for (size_t i = 0; i < shape.selectors.size(); ++i) {
      EXPECT_EQ(rule->selectors()[i]->GetText(), shape.selectors[i]);
    }
    ASSERT_EQ(rule->declarations().size(), shape.values.size());
    // Counts along with the range loop, which goes through the iterators of the run and not its
    // index operator; the size check above keeps shape.values[i++] in range.
    size_t i = 0;
    for (const auto& declaration : rule->declarations()) {
      EXPECT_EQ(declaration->GetValue(), shape.values[i++]);
    }
  }
}

// The import emits one record per distinct text in the order of first
// occurrence, so the walk must give exactly that order, each text once,
// whether it repeats inside a rule or across rules.
TEST(StylesheetTest, ForEachSelectorTextGivesFirstOccurrenceOrder) {
  Stylesheet sheet;
  sheet.AddRule(MakeRule(sheet.arena(), {"h2", "p", "h2"}, {{prop::kColor, "red"}}));
  sheet.AddRule(MakeRule(sheet.arena(), {"a", "p"}, {{prop::kColor, "blue"}}));
  sheet.AddRule(MakeRule(sheet.arena(), {"h1", "a", "h2"}, {{prop::kColor, "green"}}));
  std::vector<std::string> walked;
  // The view is copied into a string at once, so the list does not depend on how long the sheet
  // keeps the text in place.
  sheet.ForEachSelectorText([&walked](std::string_view text) { walked.emplace_back(text); });
  // The first rule gives "h2" and "p", its second "h2" being a repeat; the second rule adds only
  // "a", the third only "h1".
  const std::vector<std::string> expected = {"h2", "p", "a", "h1"};
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(sheet.SelectorTextCount(), expected.size());
}

// Collecting into a reused list must drop what an earlier name left there,
// also when the new name has fewer declarations or none.
TEST(StylesheetTest, CollectDeclarationsIntoAListReplacesItsContent) {
  Stylesheet sheet;
  sheet.AddRule(
      MakeRule(sheet.arena(), {"h1", "p"}, {{prop::kColor, "red"}, {prop::kDisplay, "block"}}));
  sheet.AddRule(MakeRule(sheet.arena(), {"p"}, {{prop::kColor, "blue"}}));
  DeclarationRefs into;
  // The sizes go 3, 2, 0 and 3 again, so the reused list has to shrink, become empty and grow. The
  // overload that returns a fresh list serves as the reference.
  for (const char* name : {"p", "h1", "missing", "p"}) {
    SCOPED_TRACE(name);
    sheet.CollectDeclarations(name, into);
    EXPECT_EQ(Settings(into), Settings(sheet.CollectDeclarations(name)));
  }
  // The last name was "p" with red, block and blue. A list that was only appended to would hold 3
  // + 2 + 0 + 3 = 8 entries.
  EXPECT_EQ(into.size(), 3u);
}

// Every answer the index gives, against a scan of every rule: the
// declarations for each of `names`, and the distinct texts in the order in
// which they first occur, each with its number.
void ExpectAnswersOfAScan(const Stylesheet& sheet, const std::vector<std::string>& names) {
  // The expected list is built without the index, by comparing texts rule by rule. It takes over
  // declaration pointers unchecked, so this helper suits sheets whose rules hold no null
  // declarations, which the sheet would skip.
  for (const auto& name : names) {
    DeclarationRefs expected;
    for (const auto& rule : sheet.rules()) {
      bool matches = false;
      for (const auto& selector : rule->selectors()) {
        // A flag and not a count: a group that names the text twice still contributes its
        // declarations once.
        matches = matches || (selector != nullptr && selector->GetText() == name);
      }
      if (!matches) continue;
      for (const auto& d : rule->declarations()) expected.push_back(d.get());
    }
    // Both lists hold pointers, so equality means the very same declaration objects in the same
    // order, not just equal values.
    EXPECT_EQ(sheet.CollectDeclarations(name), expected) << "[" << name << "]";
  }

  std::vector<std::string> first_occurrences;
  for (const auto& rule : sheet.rules()) {
    for (const auto& selector : rule->selectors()) {
      if (selector == nullptr) continue;
      const std::string text(selector->GetText());
      // A linear search in the vector keeps the order of first occurrence, which a sorted set
      // would lose.
      if (std::find(first_occurrences.begin(), first_occurrences.end(), text) ==
          first_occurrences.end()) {
        first_occurrences.push_back(text);
      }
    }
  }
  // Collecting by a text's number gives what collecting by the text does,
  // for every text the walk numbers, in the walk's order.
  std::vector<std::string> walked;
  DeclarationRefs by_number;
  // The number is compared with the size of the list before the text is appended, so numbers must
  // run 0, 1, 2 and so on without gaps, in walking order. by_number is reused from text to text,
  // so leftovers from the previous one would show up as a difference.
  sheet.ForEachNumberedSelectorText([&](std::string_view text, size_t number) {
    EXPECT_EQ(number, walked.size());
    walked.emplace_back(text);
    sheet.CollectDeclarationsOfText(number, by_number);
    EXPECT_EQ(by_number, sheet.CollectDeclarations(text)) << "[" << text << "]";
  });
  EXPECT_EQ(walked, first_occurrences);
  EXPECT_EQ(sheet.SelectorTextCount(), first_occurrences.size());
  // The count is the first number not in use. The list still holds the result for the last text,
  // so this also checks that an unknown number clears it.
  sheet.CollectDeclarationsOfText(first_occurrences.size(), by_number);
  EXPECT_TRUE(by_number.empty());
}

// A pseudo-random group of one to four of `names`, with the odd null slot,
// made by `factory`.
SelectorList RandomGroup(const std::vector<std::string>& names, unsigned& seed,
                         const StyleFactory& factory) {
  // Advances the caller's seed through the reference and returns a value from 0 to 32767. The
  // unsigned product wraps by definition, and the shift skips the low bits, which repeat after
  // short periods in a generator of this kind. Successive groups continue the same sequence, so a
  // fixed start gives the same sheet in each run.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  SelectorList group;
  const unsigned members = 1 + next() % 4;
  for (unsigned m = 0; m < members; ++m) {
    // One slot in eight is null on average, and nothing prevents a group of nulls only; such a
    // rule matches no name.
    if (next() % 8 == 0) {
      group.push_back(nullptr);
    } else {
      group.push_back(factory.CreateSimpleSelector(names[next() % names.size()]));
    }
  }
  return group;
}

// The index must give exactly the answers of testing every rule, on a sheet
// where texts recur across and inside groups.
TEST(StylesheetTest, IndexedQueriesEqualAScanOfEveryRule) {
  // Seven texts spread over 400 rules make repeats frequent, and "p" beside "P" or "p.note" shows
  // up an index that folds case or matches prefixes.
  const std::vector<std::string> names = {"p", "P", "h1", "p.note", "div p", "*", ""};
  Stylesheet sheet;
  const StyleFactory factory(sheet.arena());
  unsigned seed = 12345;
  for (int r = 0; r < 400; ++r) {
    SelectorList group = RandomGroup(names, seed, factory);
    DeclarationList declarations;
    // Gives 0, 1 or 2 declarations in turn, so every third rule matches names without contributing
    // anything.
    for (unsigned d = 0; d < static_cast<unsigned>(r % 3); ++d) {
      // For r = 7 and d = 0 the id is 1 + 7 % 5 = 3 and the value "7"; the value tells which rule
      // a declaration came from.
      declarations.push_back(
          factory.CreateDeclaration(static_cast<PropertyId>(1 + (r + d) % 5), std::to_string(r)));
    }
    sheet.AddRule(factory.CreateRule(std::move(group), std::move(declarations)));
  }
  ExpectAnswersOfAScan(sheet, names);
}

// The index is made again at the first query after rules were added, so
// queries between additions must answer for every rule added so far.
TEST(StylesheetTest, QueriesBetweenAdditionsSeeEveryRuleAddedSoFar) {
  const std::vector<std::string> names = {"p", "h1", "div p", "a.b", "*", ""};
  Stylesheet sheet;
  const StyleFactory factory(sheet.arena());
  unsigned seed = 777;
  for (int r = 0; r < 300; ++r) {
    SelectorList group = RandomGroup(names, seed, factory);
    DeclarationList declarations;
    declarations.push_back(factory.CreateDeclaration(prop::kColor, std::to_string(r)));
    sheet.AddRule(factory.CreateRule(std::move(group), std::move(declarations)));
    // Checks after rule 0, then after each 37th up to 296, and after the last. The additions in
    // between run without a query, so the index has to catch up on many rules at once as well as
    // on the first.
    if (r % 37 == 0 || r == 299) {
      SCOPED_TRACE(r);
      ExpectAnswersOfAScan(sheet, names);
    }
  }
  // The index already exists at this point, so a null rule must leave both it and the answers
  // unchanged.
  sheet.AddRule(nullptr);
  ExpectAnswersOfAScan(sheet, names);
}

}  // namespace
}  // namespace kzcss
