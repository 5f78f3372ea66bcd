// The arena behind the objects of a style sheet: what it hands out, and that
// every object the factory makes, with its parts, comes from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "model/object_arena.h"
#include "model/style_factory.h"
#include "model/stylesheet.h"
#include "support/allocation_failure.h"

namespace kzcss {
namespace {

// Sizes around the first block, one larger than any block, and tiny ones.
TEST(ObjectArenaTest, AllocationsAreAlignedDisjointAndWhollyUsable) {
  ObjectArena arena;
  const size_t sizes[] = {1, 7, 8, 24, 16 * 1024 - 8, 16 * 1024, 40, 300 * 1024, 3, 64 * 1024, 56};
  std::vector<std::pair<uintptr_t, size_t>> taken;
  for (size_t round = 0; round < 20; ++round) {
    for (size_t size : sizes) {
      char* memory = static_cast<char*>(arena.Allocate(size));
      ASSERT_NE(memory, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % 8, 0u) << size;
      std::memset(memory, 0x5A, size);  // the sanitizer checks the bounds
      taken.emplace_back(reinterpret_cast<uintptr_t>(memory), size);
    }
  }
  std::sort(taken.begin(), taken.end());
  for (size_t i = 1; i < taken.size(); ++i) {
    EXPECT_LE(taken[i - 1].first + taken[i - 1].second, taken[i].first);
  }
}

TEST(ObjectArenaTest, SizesThatCannotBeHadThrow) {
  ObjectArena arena;
  arena.Allocate(8);  // a block with room left
  for (const size_t size : {SIZE_MAX, SIZE_MAX - 7}) {
    EXPECT_THROW(arena.Allocate(size), std::bad_alloc) << size;
    EXPECT_THROW(arena.AllocateBytes(size), std::bad_alloc) << size;
  }
}

// Text is packed byte by byte; the objects placed after it must still be
// aligned, and neither may overlap the other.
TEST(ObjectArenaTest, ObjectsAfterOddSizedTextStayAligned) {
  ObjectArena arena;
  std::vector<std::pair<uintptr_t, size_t>> taken;
  const size_t text_sizes[] = {1, 3, 8, 13, 17 * 1024, 5, 300 * 1024, 2};
  for (size_t round = 0; round < 10; ++round) {
    for (size_t text_size : text_sizes) {
      char* text = arena.AllocateBytes(text_size);
      std::memset(text, 0x33, text_size);
      taken.emplace_back(reinterpret_cast<uintptr_t>(text), text_size);
      char* object = static_cast<char*>(arena.Allocate(24));
      EXPECT_EQ(reinterpret_cast<uintptr_t>(object) % 8, 0u) << text_size;
      std::memset(object, 0x44, 24);
      taken.emplace_back(reinterpret_cast<uintptr_t>(object), 24);
    }
  }
  std::sort(taken.begin(), taken.end());
  for (size_t i = 1; i < taken.size(); ++i) {
    EXPECT_LE(taken[i - 1].first + taken[i - 1].second, taken[i].first);
  }
}

// A copied text is equal to its source and followed by a NUL byte.
TEST(ObjectArenaTest, TextCopiesAreEqualAndTerminated) {
  const std::string texts[] = {"", "p", std::string("a\0b", 3), std::string(5000, 'x')};
  ObjectArena arena;
  for (const std::string& text : texts) {
    const char* copy = arena.CopyText(text);
    EXPECT_NE(copy, text.data());
    EXPECT_EQ(std::string(copy, text.size()), text);
    EXPECT_EQ(copy[text.size()], '\0');
  }
}

// Every form the factory makes takes its memory and its parts (texts, the
// rule's block) from the arena, so a parse pays no heap call per object.
TEST(ObjectArenaTest, EveryFactoryFormLeavesTheHeapAlone) {
  ObjectArena arena;
  const StyleFactory factory(arena);
  std::vector<std::unique_ptr<Selector>> selectors;
  std::vector<std::unique_ptr<Declaration>> declarations;
  std::vector<std::unique_ptr<Rule>> rules;
  SelectorList group;
  DeclarationList settings;
  // Room in the lists first, so that only the objects can allocate.
  selectors.reserve(8);
  declarations.reserve(8);
  rules.reserve(2);
  group.reserve(1);
  settings.reserve(1);
  factory.CreateSimpleSelector(std::string_view("warm")).reset();  // the first block

  testing::ResetAllocationCount();
  selectors.push_back(factory.CreateSimpleSelector(std::string_view("h1")));
  selectors.push_back(factory.CreateWildcardSelector());
  selectors.push_back(factory.CreateDotSelectorAt("p.note", 1));
  selectors.push_back(factory.CreateHashSelectorAt("div#top", 3));
  declarations.push_back(factory.CreateDeclaration(prop::kColor, "red"));
  declarations.push_back(factory.CreateDeclaration(prop::kDisplay, "block"));
  declarations.push_back(factory.CreateDeclaration(prop::kFontSize, "12pt"));
  group.push_back(factory.CreateSimpleSelector(std::string_view("em")));
  settings.push_back(factory.CreateDeclaration(prop::kColor, "blue"));
  rules.push_back(factory.CreateRule(std::move(group), std::move(settings)));
  EXPECT_EQ(testing::AllocationCount(), 0);

  const std::vector<std::string> texts = {"h1", "*", "p.note", "div#top"};
  ASSERT_EQ(selectors.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(selectors[i]->GetText(), texts[i]);
  EXPECT_NE(dynamic_cast<const DotSelector*>(selectors[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<const HashSelector*>(selectors[3].get()), nullptr);
  const std::vector<std::string> values = {"red", "block", "12pt"};
  ASSERT_EQ(declarations.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(declarations[i]->GetValue(), values[i]);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0]->selectors()[0]->GetText(), "em");
  EXPECT_EQ(rules[0]->declarations()[0]->GetValue(), "blue");
}

// A constructor that throws leaves nothing behind: its memory stays with
// the arena, and the leak checker would report anything else.
TEST(ObjectArenaTest, AnObjectWhoseConstructorThrowsLeavesNothingBehind) {
  // Refused by its length before a byte of it is read.
  const char byte = 'a';
  const std::string_view too_long(&byte, size_t{0x80000000});
  ObjectArena arena;
  const StyleFactory factory(arena);
  EXPECT_THROW(factory.CreateSimpleSelector(too_long), std::bad_alloc);
  EXPECT_THROW(factory.CreateDotSelectorAt(too_long, 0), std::bad_alloc);
}

}  // namespace
}  // namespace kzcss
