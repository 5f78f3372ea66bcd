// Selectors made by the factory: their texts, classes and parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/selector.h"
#include "model/style_factory.h"

namespace kzcss {
namespace {

// Checks that each creation call of the factory gives a selector of the expected class that reads
// back its whole source text, and that class and id selectors split into parts at the offset
// passed in. KindOf reduces the dynamic type to a Kind, so a single table can compare text and
// class together. Each test makes an arena first, because the factory is constructed on it.
enum class Kind { kSimple, kWildcard, kClass, kId };

// Anything that is none of the three classes tried here counts as kSimple, so that result alone
// does not prove the exact class.
Kind KindOf(const Selector& selector) {
  if (dynamic_cast<const WildcardSelector*>(&selector) != nullptr) return Kind::kWildcard;
  if (dynamic_cast<const DotSelector*>(&selector) != nullptr) return Kind::kClass;
  if (dynamic_cast<const HashSelector*>(&selector) != nullptr) return Kind::kId;
  return Kind::kSimple;
}

TEST(SelectorTest, FactoryGivesTextAndClass) {
  ObjectArena arena;
  const StyleFactory factory(arena);
  struct Case {
    std::unique_ptr<Selector> selector;
    std::string text;
    Kind kind;
  };
  std::vector<Case> cases;
  cases.push_back({factory.CreateSimpleSelector("h1"), "h1", Kind::kSimple});
  cases.push_back(
      {factory.CreateSimpleSelector(static_cast<const char*>(nullptr)), "", Kind::kSimple});
  cases.push_back({factory.CreateSimpleSelector(std::string("div p")), "div p", Kind::kSimple});
  // The explicit length 3 keeps the zero byte and the 'a' behind it; without it both strings would
  // end at "p".
  cases.push_back({factory.CreateSimpleSelector(std::string("p\0a", 3)), std::string("p\0a", 3),
                   Kind::kSimple});
  cases.push_back({factory.CreateWildcardSelector(), "*", Kind::kWildcard});
  cases.push_back({factory.CreateDotSelectorAt(".note", 0), ".note", Kind::kClass});
  cases.push_back({factory.CreateDotSelectorAt("p.note", 1), "p.note", Kind::kClass});
  cases.push_back({factory.CreateHashSelectorAt("p#x", 1), "p#x", Kind::kId});
  cases.push_back({factory.CreateHashSelectorAt("#main", 0), "#main", Kind::kId});
  for (const auto& c : cases) {
    EXPECT_EQ(c.selector->GetText(), c.text);
    EXPECT_EQ(KindOf(*c.selector), c.kind) << c.text;
  }
}

TEST(SelectorTest, ClassAndIdFormsKeepTheirParts) {
  ObjectArena arena;
  const StyleFactory factory(arena);
  auto dot = factory.CreateDotSelectorAt("p.note", 1);
  EXPECT_EQ(dot->name(), "p");
  EXPECT_EQ(dot->className(), "note");
  // Offset 3 is the index of '#' in "div#top": what stands before it becomes the name, what
  // follows becomes the id, and the mark itself is in neither.
  auto hash = factory.CreateHashSelectorAt("div#top", 3);
  EXPECT_EQ(hash->name(), "div");
  EXPECT_EQ(hash->id(), "top");
}

}  // namespace
}  // namespace kzcss
