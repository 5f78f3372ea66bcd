// Declarations and their creation through the factory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/declaration.h"
#include "model/style_factory.h"

namespace kzcss {
namespace {

enum class Kind { kPlain, kColor, kDisplay };

Kind KindOf(const Declaration& declaration) {
  if (dynamic_cast<const ColorDecl*>(&declaration) != nullptr) return Kind::kColor;
  if (dynamic_cast<const DisplayDecl*>(&declaration) != nullptr) return Kind::kDisplay;
  return Kind::kPlain;
}

TEST(DeclarationTest, CreateDeclarationPicksTheClassAndStripsQuotes) {
  struct Case {
    PropertyId id;
    const char* text;
    Kind kind;
    const char* value;
  };
  const std::vector<Case> cases = {
      {prop::kColor, "'Red'", Kind::kColor, "Red"},
      {prop::kBackgroundColor, "#FFF", Kind::kColor, "#FFF"},
      {prop::kFontFamily, "\"Times New Roman\"", Kind::kPlain, "Times New Roman"},
      {prop::kFontFamily, "'Arial\"", Kind::kPlain, "Arial"},
      {prop::kFontFamily, "\"", Kind::kPlain, ""},
      {prop::kDisplay, "block", Kind::kDisplay, "block"},
      {prop::kNone, "", Kind::kPlain, ""},
      {prop::kBorderTopColor, "red", Kind::kPlain, "red"},  // only 2 and 24
      {prop::kMarginTop, " 12PT ", Kind::kPlain, " 12PT "},  // no trimming, no folding
      {prop::kFontFamily, "'a', 'b'", Kind::kPlain, "a', 'b"},
  };
  const StyleFactory& factory = StyleFactory::Instance();
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<Declaration>> made;
    made.push_back(factory.CreateDeclaration(c.id, c.text));
    made.push_back(factory.CreateDeclaration(c.id, std::string(c.text)));
    for (const auto& declaration : made) {
      ASSERT_NE(declaration, nullptr) << c.text;
      EXPECT_EQ(declaration->GetId(), c.id) << c.text;
      EXPECT_EQ(declaration->GetValue(), c.value) << c.text;
      EXPECT_EQ(KindOf(*declaration), c.kind) << c.text;
    }
  }
}

TEST(DeclarationTest, CreateDeclarationWithNullTextGivesNull) {
  for (PropertyId id : {prop::kNone, prop::kColor, prop::kDisplay, prop::kFont}) {
    EXPECT_EQ(StyleFactory::Instance().CreateDeclaration(id, nullptr), nullptr) << id;
  }
}

TEST(DeclarationTest, EqualsIsExactValueEqualsIgnoresCase) {
  const Declaration red(prop::kColor, "red");
  struct Case {
    std::shared_ptr<const Declaration> other;
    bool equals;
  };
  const std::vector<Case> cases = {
      {std::make_shared<Declaration>(prop::kColor, "red"), true},
      {std::make_shared<Declaration>(prop::kColor, "Red"), false},
      {std::make_shared<Declaration>(prop::kBackgroundColor, "red"), false},
      {std::make_shared<Declaration>(prop::kColor, "red "), false},
      {std::make_shared<ColorDecl>(prop::kColor, "red"), true},  // the class plays no role
  };
  for (const auto& c : cases) {
    EXPECT_EQ(red.Equals(*c.other), c.equals) << c.other->GetValue();
  }
  EXPECT_TRUE(red.ValueEquals("RED"));
  EXPECT_TRUE(red.ValueEquals("red"));
  EXPECT_FALSE(red.ValueEquals("re"));
  EXPECT_FALSE(red.ValueEquals("reds"));
}

TEST(DeclarationTest, SetAndGetPairCarryIdAndText) {
  Declaration declaration(prop::kNone, "");
  declaration.Set(prop::kFontSize, "12pt");
  EXPECT_EQ(declaration.GetId(), prop::kFontSize);
  EXPECT_EQ(declaration.GetValue(), "12pt");

  declaration.Set(std::make_pair(prop::kColor, std::string("blue")));
  auto pair = declaration.GetPair();
  EXPECT_EQ(pair.first, prop::kColor);
  EXPECT_EQ(pair.second, "blue");

  // The pair is a copy: changing the declaration leaves it alone.
  declaration.Set(prop::kColor, "green");
  EXPECT_EQ(pair.second, "blue");
}

// Set may be handed a view of the value it replaces; the new value must be
// read before the old one goes, in the arena and on the heap alike.
TEST(DeclarationTest, SetFromAViewOfItsOwnValue) {
  ObjectArena arena;
  for (bool in_scope : {false, true}) {
    std::unique_ptr<ArenaScope> scope;
    if (in_scope) scope = std::make_unique<ArenaScope>(arena);
    auto declaration =
        StyleFactory::Instance().CreateDeclaration(prop::kColor, "  #ff0000 ");
    declaration->Set(prop::kBackgroundColor, declaration->GetValue().substr(2, 7));
    EXPECT_EQ(declaration->GetValue(), "#ff0000") << in_scope;
    EXPECT_EQ(declaration->GetId(), prop::kBackgroundColor);
    EXPECT_EQ(declaration->GetValue().data()[7], '\0');
    declaration->Set(prop::kColor, std::string(40, 'r'));  // beyond any short buffer
    EXPECT_EQ(declaration->GetValue(), std::string(40, 'r'));
  }
}

}  // namespace
}  // namespace kzcss
