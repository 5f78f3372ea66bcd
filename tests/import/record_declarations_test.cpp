// The per-record declaration tables give the style sheet's collection and,
// for each property, its last declaration, also when reused from name to
// name, and the same when the name is given by its number in the sheet.
#include "import/record_declarations.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/style_factory.h"
#include "reader/css_reader.h"

namespace kzcss::testing {
namespace {

// Every id the table holds, ids next to its ends and ids beyond it.
std::vector<PropertyId> IdsToProbe() {
  std::vector<PropertyId> ids = {-32768, -1, kPropertyCount + 1, 200, 32767};
  for (int id = 0; id <= kPropertyCount; ++id) ids.push_back(static_cast<PropertyId>(id));
  return ids;
}

// Gathers `name` (by its number in the sheet when one is given) and
// compares with the sheet's own answers.
void ExpectSameAnswers(Stylesheet& sheet, RecordDeclarations& tables, const std::string& name,
                       size_t number = SIZE_MAX) {
  if (number == SIZE_MAX) {
    tables.Gather(sheet, name);
  } else {
    tables.GatherOfText(sheet, number);
  }
  const DeclarationRefs expected_list = sheet.CollectDeclarations(name);
  EXPECT_EQ(tables.list(), expected_list) << name;
  EXPECT_EQ(tables.empty(), expected_list.empty()) << name;
  // The winner of each id is its last declaration in the list.
  std::map<PropertyId, const Declaration*> expected;
  for (const Declaration* declaration : expected_list) expected[declaration->GetId()] = declaration;
  for (PropertyId id : IdsToProbe()) {
    const auto winner = expected.find(id);
    EXPECT_EQ(tables.Find(id), winner != expected.end() ? winner->second : nullptr)
        << name << " id " << id;
  }
}

TEST(RecordDeclarationsTest, ParsedSheetsNameByName) {
  struct Case {
    std::string css;
    std::vector<std::string> names;  // gathered in this order, reusing the tables
  };
  const std::vector<Case> cases = {
      {"p { color: red; color: blue } h1 { margin: 1pt }", {"p", "h1", "p", "absent"}},
      {"a, b { font-size: 10pt } b { font-size: 12pt; display: none } a { color: red }",
       {"b", "a", "b"}},
      {"x { border: 1px solid red; padding: 2pt 3pt } y { }", {"x", "y", "x"}},
      {"big { font: bold 12pt Arial; text-indent: -1in } small { font-weight: normal }",
       {"big", "small", "big", "small"}},
  };
  for (const Case& c : cases) {
    Stylesheet sheet;
    ASSERT_EQ(ParseStylesheet(c.css.c_str(), sheet), 0) << c.css;
    RecordDeclarations tables;
    for (const std::string& name : c.names) ExpectSameAnswers(sheet, tables, name);
  }
}

// Declarations made outside the reader may carry ids beyond the vocabulary;
// their winners must not leak from one name to the next either.
TEST(RecordDeclarationsTest, IdsOutsideTheVocabulary) {
  Stylesheet sheet;
  const StyleFactory factory(sheet.arena());
  auto add_rule = [&](const char* selector, std::vector<std::pair<PropertyId, const char*>> decls) {
    auto selectors = factory.CreateSelectorList();
    selectors->push_back(factory.CreateSimpleSelector(selector));
    auto declarations = factory.CreateDeclarationList();
    for (const auto& d : decls)
      declarations->push_back(factory.CreateDeclaration(d.first, d.second));
    sheet.AddRule(factory.CreateRule(selectors, declarations));
  };
  add_rule("n", {{200, "first"}, {-7, "minus"}, {200, "second"}, {prop::kColor, "red"}});
  add_rule("m", {{-7, "other"}});
  add_rule("n", {{-7, "last"}, {kPropertyCount, "top"}});
  RecordDeclarations tables;
  for (const char* name : {"n", "m", "n", "none"}) ExpectSameAnswers(sheet, tables, name);
}

// The walk's numbers lead to the same answers as the names, in the walk's
// order and against it, so that no winner of one text stays for the next.
TEST(RecordDeclarationsTest, TextsByTheirNumbers) {
  Stylesheet sheet;
  ASSERT_EQ(ParseStylesheet("a, b { font-size: 10pt; color: red } b { font-size: 12pt; "
                            "display: none } c { width: 1pt } a { color: blue; margin-left: 1pt }",
                            sheet),
            0);
  std::vector<std::string> texts;
  sheet.ForEachNumberedSelectorText([&texts](std::string_view text, size_t number) {
    ASSERT_EQ(number, texts.size());
    texts.emplace_back(text);
  });
  ASSERT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
  RecordDeclarations tables;
  for (size_t number : {0, 1, 2, 1, 0, 2, 0}) {
    ExpectSameAnswers(sheet, tables, texts[number], number);
  }
}

}  // namespace
}  // namespace kzcss::testing
