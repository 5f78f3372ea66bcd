// Declarations and their creation through the factory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/declaration.h"
#include "model/style_factory.h"

namespace kzcss {
namespace {

// Checks that a declaration made from a property id and a text keeps the id and loses one quote
// character at each end, whether or not the two match. A lone quote is removed once and leaves an
// empty value. Each row goes through the C string and the std::string overload, and both results
// face the same checks.
TEST(DeclarationTest, CreateDeclarationKeepsTheIdAndStripsQuotes) {
  struct Case {
    PropertyId id;
    const char* text;
    const char* value;
  };
  const std::vector<Case> cases = {
      {prop::kColor, "'Red'", "Red"},
      {prop::kBackgroundColor, "#FFF", "#FFF"},
      {prop::kFontFamily, "\"Times New Roman\"", "Times New Roman"},
      {prop::kFontFamily, "'Arial\"", "Arial"},
      {prop::kFontFamily, "\"", ""},
      {prop::kDisplay, "block", "block"},
      {prop::kNone, "", ""},
      {prop::kBorderTopColor, "red", "red"},
      {prop::kMarginTop, " 12PT ", " 12PT "},  // no trimming, no folding
      {prop::kFontFamily, "'a', 'b'", "a', 'b"},
  };
  // Declared ahead of the declarations made from it, so it is destroyed after them.
  ObjectArena arena;
  const StyleFactory factory(arena);
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<Declaration>> made;
    made.push_back(factory.CreateDeclaration(c.id, c.text));
    made.push_back(factory.CreateDeclaration(c.id, std::string(c.text)));
    for (const auto& declaration : made) {
      ASSERT_NE(declaration, nullptr) << c.text;
      EXPECT_EQ(declaration->GetId(), c.id) << c.text;
      EXPECT_EQ(declaration->GetValue(), c.value) << c.text;
      // Reads one past the value on purpose: "'Red'" must end in a NUL where its closing quote
      // stood.
      EXPECT_EQ(declaration->GetValue().data()[declaration->GetValue().size()], '\0') << c.text;
    }
  }
}

TEST(DeclarationTest, CreateDeclarationWithNullTextGivesNull) {
  ObjectArena arena;
  const StyleFactory factory(arena);
  for (PropertyId id : {prop::kNone, prop::kColor, prop::kDisplay, prop::kFont}) {
    // Null differs from an empty text, which does make a declaration, with an empty value.
    EXPECT_EQ(factory.CreateDeclaration(id, nullptr), nullptr) << id;
  }
}

}  // namespace
}  // namespace kzcss
