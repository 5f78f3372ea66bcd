// The style sheet: rule creation and ownership, declaration collection and
// resolution with its cache.
#include <gtest/gtest.h>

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

std::unique_ptr<Rule> MakeRule(const std::vector<std::string>& selectors,
                               const std::vector<Setting>& settings) {
  const StyleFactory& factory = StyleFactory::Instance();
  auto selectorList = factory.CreateSelectorList();
  for (const auto& text : selectors)
    selectorList->push_back(factory.CreateSimpleSelector(text));
  auto declarationList = factory.CreateDeclarationList();
  for (const auto& setting : settings)
    declarationList->push_back(factory.CreateDeclaration(setting.first, setting.second));
  return factory.CreateRule(selectorList, declarationList);
}

std::vector<Setting> Settings(const DeclarationRefs& refs) {
  std::vector<Setting> out;
  for (const Declaration* d : refs) out.push_back(d->GetPair());
  return out;
}

TEST(StylesheetTest, EmptySheetGivesNothingButCachesAnEmptyRecord) {
  Stylesheet sheet;
  EXPECT_TRUE(sheet.CollectDeclarations("p").empty());
  const ResolvedStyle* record = sheet.ResolveStyle("p");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->name(), "p");
  EXPECT_TRUE(record->empty());
  EXPECT_EQ(sheet.ResolveStyle("p"), record);
}

// Each case builds a sheet from rules and asks for one name.
struct QueryCase {
  const char* label;
  std::vector<std::pair<std::vector<std::string>, std::vector<Setting>>> rules;
  std::string name;
  std::vector<Setting> collected;  // in order
  std::vector<Setting> resolved;   // by ascending id
};

void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.label; }

class StylesheetQueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(StylesheetQueryTest, CollectAndResolveAgree) {
  const QueryCase& c = GetParam();
  Stylesheet sheet;
  for (const auto& rule : c.rules) sheet.AddRule(MakeRule(rule.first, rule.second));

  EXPECT_EQ(Settings(sheet.CollectDeclarations(c.name)), c.collected);
  const ResolvedStyle* record = sheet.ResolveStyle(c.name);
  std::vector<Setting> resolved(record->properties().begin(),
                                record->properties().end());
  EXPECT_EQ(resolved, c.resolved);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, StylesheetQueryTest,
    ::testing::Values(
        QueryCase{"LaterRuleWins",
                  {{{"p"}, {{prop::kColor, "red"}}}, {{"p"}, {{prop::kColor, "blue"}}}},
                  "p",
                  {{prop::kColor, "red"}, {prop::kColor, "blue"}},
                  {{prop::kColor, "blue"}}},
        QueryCase{"LaterDeclarationInRuleWins",
                  {{{"p"}, {{prop::kColor, "red"}, {prop::kFontSize, "9pt"},
                            {prop::kColor, "green"}}}},
                  "p",
                  {{prop::kColor, "red"}, {prop::kFontSize, "9pt"}, {prop::kColor, "green"}},
                  {{prop::kColor, "green"}, {prop::kFontSize, "9pt"}}},
        QueryCase{"GroupMatchesEachMember",
                  {{{"h1", "h2"}, {{prop::kFontWeight, "bold"}}}},
                  "h2",
                  {{prop::kFontWeight, "bold"}},
                  {{prop::kFontWeight, "bold"}}},
        QueryCase{"NamesAreCaseSensitive",
                  {{{"p"}, {{prop::kColor, "red"}}}},
                  "P",
                  {},
                  {}},
        QueryCase{"NoPrefixMatching",
                  {{{"p.note"}, {{prop::kColor, "red"}}}, {{"p"}, {{prop::kColor, "blue"}}}},
                  "p",
                  {{prop::kColor, "blue"}},
                  {{prop::kColor, "blue"}}},
        QueryCase{"SameTextTwiceInAGroupCountsOnce",
                  {{{"p", "p"}, {{prop::kColor, "red"}}}},
                  "p",
                  {{prop::kColor, "red"}},
                  {{prop::kColor, "red"}}},
        QueryCase{"InterleavedRulesKeepDocumentOrder",
                  {{{"a"}, {{prop::kColor, "1"}}},
                   {{"b", "a"}, {{prop::kColor, "2"}}},
                   {{"b"}, {{prop::kColor, "3"}}},
                   {{"a"}, {{prop::kTop, "4"}}}},
                  "a",
                  {{prop::kColor, "1"}, {prop::kColor, "2"}, {prop::kTop, "4"}},
                  {{prop::kColor, "2"}, {prop::kTop, "4"}}},
        QueryCase{"EmptyRuleContributesNothing",
                  {{{"p"}, {}}, {{"p"}, {{prop::kColor, "red"}}}},
                  "p",
                  {{prop::kColor, "red"}},
                  {{prop::kColor, "red"}}}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return info.param.label; });

TEST(StylesheetTest, ClassAndIdSelectorsAreFoundByTheirWholeText) {
  const StyleFactory& factory = StyleFactory::Instance();
  auto selectors = factory.CreateSelectorList();
  selectors->push_back(factory.CreateDotSelector("p", "note"));
  selectors->push_back(factory.CreateHashSelector("", "top"));
  selectors->push_back(factory.CreateWildcardSelector());
  auto declarations = factory.CreateDeclarationList();
  declarations->push_back(factory.CreateDeclaration(prop::kColor, "red"));
  Stylesheet sheet;
  sheet.AddRule(factory.CreateRule(selectors, declarations));

  for (const char* name : {"p.note", "#top", "*"})
    EXPECT_EQ(sheet.CollectDeclarations(name).size(), 1u) << name;
  for (const char* name : {"p", "note", "top", "."})
    EXPECT_TRUE(sheet.CollectDeclarations(name).empty()) << name;
}

TEST(StylesheetTest, CachedRecordIgnoresRulesAddedLater) {
  Stylesheet sheet;
  sheet.AddRule(MakeRule({"p"}, {{prop::kColor, "red"}}));
  const ResolvedStyle* first = sheet.ResolveStyle("p");
  sheet.AddRule(MakeRule({"p"}, {{prop::kColor, "blue"}}));

  EXPECT_EQ(sheet.ResolveStyle("p"), first);
  EXPECT_EQ(first->GetPropertyText(prop::kColor), "red");
  // The uncached query does see the new rule, and a fresh name resolves
  // against all rules.
  EXPECT_EQ(sheet.CollectDeclarations("p").size(), 2u);
  sheet.AddRule(MakeRule({"q"}, {{prop::kColor, "green"}}));
  EXPECT_EQ(sheet.ResolveStyle("q")->GetPropertyText(prop::kColor), "green");
}

TEST(StylesheetTest, NullRuleAndNullSelectorsAreSkipped) {
  Stylesheet sheet;
  sheet.AddRule(nullptr);
  EXPECT_TRUE(sheet.rules().empty());

  const StyleFactory& factory = StyleFactory::Instance();
  auto selectors = factory.CreateSelectorList();
  selectors->push_back(nullptr);
  selectors->push_back(factory.CreateSimpleSelector("p"));
  auto declarations = factory.CreateDeclarationList();
  declarations->push_back(nullptr);
  declarations->push_back(factory.CreateDeclaration(prop::kColor, "red"));
  auto rule = factory.CreateRule(selectors, declarations);
  auto probe = factory.CreateSimpleSelector("p");
  EXPECT_TRUE(rule->Matches(probe.get()));
  EXPECT_FALSE(rule->Matches(nullptr));
  sheet.AddRule(std::move(rule));
  const DeclarationRefs collected = sheet.CollectDeclarations("p");
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0]->GetValue(), "red");
  EXPECT_EQ(sheet.ResolveStyle("p")->GetPropertyText(prop::kColor), "red");
}

TEST(StylesheetTest, CreateRuleTakesBothListsOrNeither) {
  const StyleFactory& factory = StyleFactory::Instance();
  {
    auto selectors = factory.CreateSelectorList();
    selectors->push_back(factory.CreateSimpleSelector("h1"));
    selectors->push_back(factory.CreateSimpleSelector("h2"));
    auto declarations = factory.CreateDeclarationList();
    declarations->push_back(factory.CreateDeclaration(prop::kColor, "red"));
    auto rule = factory.CreateRule(selectors, declarations);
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
    std::unique_ptr<DeclarationList> declarations;
    auto rule = factory.CreateRule(selectors, declarations);
    ASSERT_NE(selectors, nullptr);  // stays with the caller
    EXPECT_EQ(selectors->size(), 1u);
    EXPECT_TRUE(rule->selectors().empty());
    EXPECT_TRUE(rule->declarations().empty());
  }
  {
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
  const StyleFactory& factory = StyleFactory::Instance();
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
    SCOPED_TRACE(shape.selectors.size() * 10 + shape.values.size());
    SelectorList selectors;
    for (const auto& text : shape.selectors) {
      selectors.push_back(factory.CreateSimpleSelector(text));
    }
    DeclarationList declarations;
    for (const auto& value : shape.values) {
      declarations.push_back(factory.CreateDeclaration(prop::kColor, value));
    }
    auto rule = factory.CreateRule(std::move(selectors), std::move(declarations));
    EXPECT_TRUE(selectors.empty());
    EXPECT_TRUE(declarations.empty());
    ASSERT_EQ(rule->selectors().size(), shape.selectors.size());
    for (size_t i = 0; i < shape.selectors.size(); ++i) {
      EXPECT_EQ(rule->selectors()[i]->GetText(), shape.selectors[i]);
    }
    ASSERT_EQ(rule->declarations().size(), shape.values.size());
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
  sheet.AddRule(MakeRule({"h2", "p", "h2"}, {{prop::kColor, "red"}}));
  sheet.AddRule(MakeRule({"a", "p"}, {{prop::kColor, "blue"}}));
  sheet.AddRule(MakeRule({"h1", "a", "h2"}, {{prop::kColor, "green"}}));
  std::vector<std::string> walked;
  sheet.ForEachSelectorText(
      [&walked](std::string_view text) { walked.emplace_back(text); });
  const std::vector<std::string> expected = {"h2", "p", "a", "h1"};
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(sheet.SelectorTextCount(), expected.size());
}

// Collecting into a reused list must drop what an earlier name left there,
// also when the new name has fewer declarations or none.
TEST(StylesheetTest, CollectDeclarationsIntoAListReplacesItsContent) {
  Stylesheet sheet;
  sheet.AddRule(MakeRule({"h1", "p"}, {{prop::kColor, "red"}, {prop::kDisplay, "block"}}));
  sheet.AddRule(MakeRule({"p"}, {{prop::kColor, "blue"}}));
  DeclarationRefs into;
  for (const char* name : {"p", "h1", "missing", "p"}) {
    SCOPED_TRACE(name);
    sheet.CollectDeclarations(name, into);
    EXPECT_EQ(Settings(into), Settings(sheet.CollectDeclarations(name)));
  }
  EXPECT_EQ(into.size(), 3u);
}

TEST(StylesheetTest, ResolvedStyleGetPropertyIsAlwaysPlain) {
  ResolvedStyle record("p");
  record.SetProperty(prop::kColor, "red");
  record.SetProperty(prop::kColor, "blue");  // overwrites

  auto present = record.GetProperty(prop::kColor);
  EXPECT_EQ(present->GetId(), prop::kColor);
  EXPECT_EQ(present->GetValue(), "blue");
  EXPECT_EQ(dynamic_cast<ColorDecl*>(present.get()), nullptr);

  auto absent = record.GetProperty(prop::kFontSize);
  EXPECT_EQ(absent->GetId(), prop::kNone);
  EXPECT_EQ(absent->GetValue(), "");
  EXPECT_EQ(record.GetPropertyText(prop::kFontSize), "");
  EXPECT_EQ(record.FindProperty(prop::kFontSize), nullptr);
  ASSERT_NE(record.FindProperty(prop::kColor), nullptr);
  EXPECT_EQ(*record.FindProperty(prop::kColor), "blue");
}

// The index must give exactly the answers of testing every rule with
// Rule::Matches, on a sheet where texts recur across and inside groups.
TEST(StylesheetTest, IndexedQueriesEqualAScanOfEveryRule) {
  const std::vector<std::string> names = {"p", "P", "h1", "p.note", "div p", "*", ""};
  Stylesheet sheet;
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int r = 0; r < 400; ++r) {
    std::vector<std::string> group;
    const unsigned members = 1 + next() % 3;
    for (unsigned m = 0; m < members; ++m) group.push_back(names[next() % names.size()]);
    std::vector<Setting> settings;
    const unsigned count = next() % 3;
    for (unsigned d = 0; d < count; ++d)
      settings.push_back({static_cast<PropertyId>(1 + next() % 5), std::to_string(r)});
    sheet.AddRule(MakeRule(group, settings));
  }

  for (const auto& name : names) {
    auto probe = StyleFactory::Instance().CreateSimpleSelector(name);
    DeclarationRefs expected;
    ResolvedStyle expectedRecord(name);
    for (const auto& rule : sheet.rules()) {
      if (!rule->Matches(probe.get())) continue;
      for (const auto& d : rule->declarations()) {
        expected.push_back(d.get());
        expectedRecord.SetProperty(d->GetId(), std::string(d->GetValue()));
      }
    }
    EXPECT_EQ(sheet.CollectDeclarations(name), expected) << "[" << name << "]";
    EXPECT_EQ(sheet.ResolveStyle(name)->properties(), expectedRecord.properties())
        << "[" << name << "]";
  }

  // Collecting by a text's number gives what collecting by the text does,
  // for every text the walk numbers, in the walk's order.
  size_t numbered = 0;
  DeclarationRefs by_number;
  sheet.ForEachNumberedSelectorText([&](std::string_view text, size_t number) {
    EXPECT_EQ(number, numbered++);
    sheet.CollectDeclarationsOfText(number, by_number);
    EXPECT_EQ(by_number, sheet.CollectDeclarations(text)) << "[" << text << "]";
  });
  EXPECT_EQ(numbered, sheet.SelectorTextCount());
  sheet.CollectDeclarationsOfText(numbered, by_number);
  EXPECT_TRUE(by_number.empty());
}

// Rules appended for a later batch are found only once they are indexed,
// and then exactly as rules added one by one: order across and inside
// groups, texts named twice in a group, null selectors, and rules added
// singly between batches.
TEST(StylesheetTest, RulesIndexedInABatchAnswerLikeRulesAddedOneByOne) {
  const std::vector<std::string> names = {"p", "h1", "div p", "a.b", "*", ""};
  unsigned seed = 777;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  auto make = [&](int r) {
    std::vector<std::string> group;
    const unsigned members = 1 + next() % 4;
    for (unsigned m = 0; m < members; ++m) group.push_back(names[next() % names.size()]);
    return MakeRule(group, {{prop::kColor, std::to_string(r)}});
  };
  Stylesheet one_by_one;
  Stylesheet batched;
  for (int r = 0; r < 300; ++r) {
    const unsigned saved = seed;
    one_by_one.AddRule(make(r));
    seed = saved;
    if (r % 50 == 49) {
      batched.AddRule(make(r));  // singly, after appended ones
    } else {
      batched.AppendRule(make(r));
    }
    if (r == 10) {
      // Nothing indexed yet: the appended rules are not found.
      EXPECT_EQ(batched.SelectorTextCount(), 0u);
      for (const auto& name : names) EXPECT_TRUE(batched.CollectDeclarations(name).empty());
    }
  }
  batched.AppendRule(nullptr);
  // A rule with a null selector slot among real ones.
  for (Stylesheet* sheet : {&one_by_one, &batched}) {
    SelectorList selectors;
    selectors.push_back(StyleFactory::Instance().CreateSimpleSelector("h1"));
    selectors.push_back(nullptr);
    selectors.push_back(StyleFactory::Instance().CreateSimpleSelector("h1"));
    DeclarationList declarations;
    declarations.push_back(StyleFactory::Instance().CreateDeclaration(prop::kColor, "last"));
    auto rule = StyleFactory::Instance().CreateRule(std::move(selectors), std::move(declarations));
    if (sheet == &one_by_one) {
      sheet->AddRule(std::move(rule));
    } else {
      sheet->AppendRule(std::move(rule));
    }
  }
  batched.IndexAppendedRules();
  ASSERT_EQ(batched.rules().size(), one_by_one.rules().size());
  EXPECT_EQ(batched.SelectorTextCount(), one_by_one.SelectorTextCount());
  std::vector<std::string> order_one;
  std::vector<std::string> order_batched;
  one_by_one.ForEachSelectorText([&](std::string_view t) { order_one.emplace_back(t); });
  batched.ForEachSelectorText([&](std::string_view t) { order_batched.emplace_back(t); });
  EXPECT_EQ(order_batched, order_one);
  for (const auto& name : names) {
    EXPECT_EQ(Settings(batched.CollectDeclarations(name)),
              Settings(one_by_one.CollectDeclarations(name)))
        << "[" << name << "]";
  }
}

}  // namespace
}  // namespace kzcss
