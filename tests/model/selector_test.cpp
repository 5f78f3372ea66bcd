// Selectors made by the factory: their texts, kinds and text matching.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/selector.h"
#include "model/style_factory.h"

namespace kzcss {
namespace {

TEST(SelectorTest, FactoryGivesTextAndKind) {
  const StyleFactory& factory = StyleFactory::Instance();
  struct Case {
    std::unique_ptr<Selector> selector;
    std::string text;
    int kind;
  };
  std::vector<Case> cases;
  cases.push_back({factory.CreateSimpleSelector("h1"), "h1", 1});
  cases.push_back({factory.CreateSimpleSelector(static_cast<const char*>(nullptr)), "", 1});
  cases.push_back({factory.CreateSimpleSelector(std::string("div p")), "div p", 1});
  cases.push_back({factory.CreateWildcardSelector(), "*", 2});
  cases.push_back({factory.CreateDotSelector("", "note"), ".note", 3});
  cases.push_back({factory.CreateDotSelector("p", "note"), "p.note", 3});
  cases.push_back({factory.CreateHashSelector("p", "x"), "p#x", 4});
  cases.push_back({factory.CreateHashSelector("", "main"), "#main", 4});
  for (const auto& c : cases) {
    EXPECT_EQ(c.selector->GetText(), c.text);
    EXPECT_EQ(c.selector->GetKind(), c.kind) << c.text;
  }
}

TEST(SelectorTest, ClassAndIdFormsKeepTheirParts) {
  auto dot = StyleFactory::Instance().CreateDotSelector("p", "note");
  EXPECT_EQ(dot->name(), "p");
  EXPECT_EQ(dot->className(), "note");
  auto hash = StyleFactory::Instance().CreateHashSelector("div", "top");
  EXPECT_EQ(hash->name(), "div");
  EXPECT_EQ(hash->id(), "top");
}

TEST(SelectorTest, MatchesComparesWholeTextsByteForByte) {
  const StyleFactory& factory = StyleFactory::Instance();
  auto p = factory.CreateSimpleSelector("p");
  auto upperP = factory.CreateSimpleSelector("P");
  auto note = factory.CreateDotSelector("p", "note");
  auto noteText = factory.CreateSimpleSelector("p.note");
  auto star = factory.CreateWildcardSelector();
  auto starText = factory.CreateSimpleSelector("*");
  auto pid = factory.CreateHashSelector("p", "note");
  struct Case {
    const Selector* a;
    const Selector* b;
    bool match;
  };
  const std::vector<Case> cases = {
      {p.get(), p.get(), true},
      {p.get(), upperP.get(), false},
      {note.get(), p.get(), false},
      {p.get(), note.get(), false},
      {note.get(), noteText.get(), true},
      {noteText.get(), note.get(), true},
      {star.get(), starText.get(), true},
      {star.get(), p.get(), false},
      {pid.get(), note.get(), false},  // p#note is not p.note
      {p.get(), nullptr, false},
      {star.get(), nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a->Matches(c.b), c.match)
        << c.a->GetText() << " vs " << (c.b ? c.b->GetText() : "(null)");
  }
}

TEST(SelectorTest, EmbeddedNulBytesTakePartInTheComparison) {
  auto a = StyleFactory::Instance().CreateSimpleSelector(std::string("p\0a", 3));
  auto b = StyleFactory::Instance().CreateSimpleSelector(std::string("p\0b", 3));
  EXPECT_FALSE(a->Matches(b.get()));
}

}  // namespace
}  // namespace kzcss
