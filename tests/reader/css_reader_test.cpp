// A parsed sheet lets the objects of its parse go with its arena instead of
// destroying them one by one. Whatever heap memory such an object has come
// to own since must still be freed: the sanitizer build's leak checker
// reports any that is not.
#include "reader/css_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/object_arena.h"
#include "model/style_factory.h"
#include "model/stylesheet.h"

namespace kzcss {
namespace {

Declaration& DeclarationOf(Stylesheet& sheet, size_t rule) {
  return *sheet.rules().at(rule)->declarations()[0];
}

std::unique_ptr<Rule> HeapRule(const char* selector, const char* value) {
  const StyleFactory& factory = StyleFactory::Instance();
  auto selectors = factory.CreateSelectorList();
  selectors->push_back(factory.CreateSimpleSelector(selector));
  auto declarations = factory.CreateDeclarationList();
  declarations->push_back(factory.CreateDeclaration(prop::kColor, value));
  return factory.CreateRule(selectors, declarations);
}

TEST(CssReaderTest, TextsGivenToParsedDeclarationsLaterAreFreedWithTheSheet) {
  // Longer than any short-string buffer, so that a leak is a heap block.
  const std::string long_value(100, 'x');
  ObjectArena other_arena;  // outlives every sheet below
  struct Case {
    const char* what;
    bool moves_to_heap;
    std::function<void(Stylesheet&)> change;
    std::vector<std::string> values;  // the first declaration of each rule
  };
  const std::vector<Case> cases = {
      {"set outside any scope", true,
       [&](Stylesheet& sheet) { DeclarationOf(sheet, 1).Set(prop::kColor, long_value); },
       {"red", long_value}},
      {"set in the scope of another arena", false,
       [&](Stylesheet& sheet) {
         ArenaScope scope(other_arena);
         DeclarationOf(sheet, 0).Set(prop::kColor, long_value);
       },
       {long_value, "blue"}},
      {"a second parse after a rule added by hand", true,
       [&](Stylesheet& sheet) {
         sheet.AddRule(HeapRule("h1", "green"));
         ASSERT_EQ(ParseStylesheet("em { color: navy }", sheet), 0);
         DeclarationOf(sheet, 3).Set(prop::kColor, long_value);
         DeclarationOf(sheet, 2).Set(prop::kColor, long_value);
       },
       {"red", "blue", long_value, long_value}},
      {"a second parse right after the first", true,
       [&](Stylesheet& sheet) {
         ASSERT_EQ(ParseStylesheet("em { color: navy }", sheet), 0);
         DeclarationOf(sheet, 2).Set(prop::kColor, long_value);
       },
       {"red", "blue", long_value}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t before = Declaration::ArenaTextsMovedToHeap();
    {
      Stylesheet sheet;
      ASSERT_EQ(ParseStylesheet("p { color: red } q { color: blue }", sheet), 0);
      c.change(sheet);
      ASSERT_EQ(sheet.rules().size(), c.values.size());
      for (size_t i = 0; i < c.values.size(); ++i) {
        EXPECT_EQ(DeclarationOf(sheet, i).GetValue(), c.values[i]) << i;
      }
    }
    EXPECT_EQ(Declaration::ArenaTextsMovedToHeap() > before, c.moves_to_heap);
  }
}

// A sheet that held heap rules before its parse destroys those as usual.
TEST(CssReaderTest, RulesAddedBeforeAParseAreDestroyedAsUsual) {
  const std::string long_value(100, 'y');
  Stylesheet sheet;
  sheet.AddRule(HeapRule("h1", "green"));
  DeclarationOf(sheet, 0).Set(prop::kColor, long_value);
  ASSERT_EQ(ParseStylesheet("p { color: red }", sheet), 0);
  ASSERT_EQ(sheet.rules().size(), 2u);
  EXPECT_EQ(DeclarationOf(sheet, 0).GetValue(), long_value);
  EXPECT_EQ(DeclarationOf(sheet, 1).GetValue(), "red");
}

}  // namespace
}  // namespace kzcss
