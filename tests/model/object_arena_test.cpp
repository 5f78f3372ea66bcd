// The arena behind the objects of a parse: what it hands out, and which
// objects come from it. The lifetime cases matter most under the address
// sanitizer, where an object from the wrong source makes its deletion read
// freed memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/object_arena.h"
#include "model/style_factory.h"
#include "model/stylesheet.h"
#include "support/allocation_failure.h"

namespace kzcss {
namespace {

// Sizes around the first block, one larger than any block, and tiny ones
// that are rounded up.
TEST(ObjectArenaTest, AllocationsAreAlignedDisjointAndWhollyUsable) {
  ObjectArena arena;
  const size_t sizes[] = {1, 7, 8, 24, 16 * 1024 - 8, 16 * 1024, 40,
                          300 * 1024, 3, 64 * 1024, 56};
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

// A big sheet's arena goes on past its heap blocks into large blocks of
// system pages; what it handed out before and after must stay intact,
// aligned and disjoint, including pieces larger than a large page.
TEST(ObjectArenaTest, ABigArenaKeepsEveryPieceIntactAcrossItsBlockKinds) {
  ObjectArena arena;
  const size_t sizes[] = {24, 5000, 40, 70 * 1024, 8, 3 * 1024 * 1024 + 5, 56};
  struct Piece {
    uint8_t* memory;
    size_t size;
    uint8_t fill;
  };
  std::vector<Piece> pieces;
  size_t total = 0;
  for (size_t round = 0; total < 48 * 1024 * 1024; ++round) {
    for (size_t size : sizes) {
      auto* memory = static_cast<uint8_t*>(arena.Allocate(size));
      ASSERT_NE(memory, nullptr);
      ASSERT_EQ(reinterpret_cast<uintptr_t>(memory) % 8, 0u) << size;
      const auto fill = static_cast<uint8_t>(pieces.size() * 31 + 1);
      std::memset(memory, fill, size);
      pieces.push_back(Piece{memory, size, fill});
      total += size;
    }
  }
  for (const Piece& piece : pieces) {
    ASSERT_EQ(piece.memory[0], piece.fill);
    ASSERT_EQ(piece.memory[piece.size / 2], piece.fill);
    ASSERT_EQ(piece.memory[piece.size - 1], piece.fill);
  }
  std::sort(pieces.begin(), pieces.end(),
            [](const Piece& a, const Piece& b) { return a.memory < b.memory; });
  for (size_t i = 1; i < pieces.size(); ++i) {
    EXPECT_LE(pieces[i - 1].memory + pieces[i - 1].size, pieces[i].memory);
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

// A copied text is equal to its source and followed by a NUL byte; only a
// copy made outside a scope is the caller's to free.
TEST(ObjectArenaTest, TextCopiesComeFromTheActiveArenaOrTheHeap) {
  const std::string texts[] = {"", "p", std::string("a\0b", 3), std::string(5000, 'x')};
  ObjectArena arena;
  for (bool in_scope : {false, true}) {
    std::unique_ptr<ArenaScope> scope;
    if (in_scope) scope = std::make_unique<ArenaScope>(arena);
    for (const std::string& text : texts) {
      bool on_heap = in_scope;  // the opposite of what is expected
      const char* copy = CopyText(text, on_heap);
      EXPECT_EQ(on_heap, !in_scope) << text.size();
      EXPECT_NE(copy, text.data());
      EXPECT_EQ(std::string(copy, text.size()), text);
      EXPECT_EQ(copy[text.size()], '\0');
      ReleaseText(copy, on_heap);  // the sanitizer flags a wrong release
    }
  }
}

std::unique_ptr<Declaration> MakeDeclaration(const char* value) {
  return StyleFactory::Instance().CreateDeclaration(prop::kColor, value);
}

// Heap objects may outlive any sheet; arena objects die with their sheet.
TEST(ObjectArenaTest, OnlyObjectsMadeInsideAScopeComeFromTheArena) {
  auto before = MakeDeclaration("before");
  std::unique_ptr<Declaration> after;
  {
    Stylesheet sheet;
    {
      ArenaScope scope(sheet.arena());
      auto dropped = MakeDeclaration("dropped");  // destroyed inside the scope
      dropped.reset();
      auto selectors = StyleFactory::Instance().CreateSelectorList();
      selectors->push_back(StyleFactory::Instance().CreateSimpleSelector("p"));
      auto declarations = StyleFactory::Instance().CreateDeclarationList();
      declarations->push_back(MakeDeclaration("red"));
      sheet.AddRule(StyleFactory::Instance().CreateRule(selectors, declarations));
    }
    after = MakeDeclaration("after");
    ASSERT_EQ(sheet.CollectDeclarations("p").size(), 1u);
    EXPECT_EQ(sheet.CollectDeclarations("p")[0]->GetValue(), "red");
  }
  EXPECT_EQ(before->GetValue(), "before");
  EXPECT_EQ(after->GetValue(), "after");
  before.reset();
  after.reset();
}

// Every form the factory makes takes its memory and its parts (texts, the
// rule's block) from the arena of the scope, so a parse pays no heap call
// per object; outside a scope each form still works, from the heap.
TEST(ObjectArenaTest, EveryFactoryFormInsideAScopeLeavesTheHeapAlone) {
  const StyleFactory& factory = StyleFactory::Instance();
  const auto make_all = [&factory](std::vector<std::unique_ptr<Selector>>& selectors,
                                   std::vector<std::unique_ptr<Declaration>>& declarations,
                                   std::vector<std::unique_ptr<Rule>>& rules,
                                   SelectorList& group, DeclarationList& settings) {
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
  };
  const std::vector<std::string> texts = {"h1", "*", "p.note", "div#top"};
  const std::vector<std::string> values = {"red", "block", "12pt"};
  for (bool in_scope : {true, false}) {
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
    ObjectArena arena;
    std::unique_ptr<ArenaScope> scope;
    if (in_scope) {
      scope = std::make_unique<ArenaScope>(arena);
      factory.CreateSimpleSelector(std::string_view("warm")).reset();  // the first block
    }
    testing::ResetAllocationCount();
    make_all(selectors, declarations, rules, group, settings);
    const long allocations = testing::AllocationCount();
    scope.reset();
    if (in_scope) {
      EXPECT_EQ(allocations, 0);
    } else {
      EXPECT_GT(allocations, 0);
    }
    ASSERT_EQ(selectors.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(selectors[i]->GetText(), texts[i]) << in_scope;
    }
    EXPECT_EQ(selectors[2]->GetKind(), 3);
    EXPECT_EQ(selectors[3]->GetKind(), 4);
    ASSERT_EQ(declarations.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(declarations[i]->GetValue(), values[i]) << in_scope;
    }
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0]->selectors()[0]->GetText(), "em");
    EXPECT_EQ(rules[0]->declarations()[0]->GetValue(), "blue");
    // Destroyed before the arena; the sanitizer flags a heap part that an
    // arena object freed, or one that it forgot.
    rules.clear();
    declarations.clear();
    selectors.clear();
  }
}

// A constructor that throws gives back what was taken for the object: a
// heap block is freed at once (the leak checker would report it), arena
// memory stays with the arena.
TEST(ObjectArenaTest, AnObjectWhoseConstructorThrowsLeavesNothingBehind) {
  // Refused by its length before a byte of it is read.
  const char byte = 'a';
  const std::string_view too_long(&byte, size_t{0x80000000});
  ObjectArena arena;
  for (bool in_scope : {false, true}) {
    std::unique_ptr<ArenaScope> scope;
    if (in_scope) scope = std::make_unique<ArenaScope>(arena);
    EXPECT_THROW(StyleFactory::Instance().CreateSimpleSelector(too_long), std::bad_alloc);
    EXPECT_THROW(StyleFactory::Instance().CreateDotSelectorAt(too_long, 0), std::bad_alloc);
  }
}

TEST(ObjectArenaTest, ClosingAnInnerScopeRestoresTheOuterArena) {
  ObjectArena outer;
  std::unique_ptr<Declaration> made_after_inner;
  {
    ArenaScope outer_scope(outer);
    {
      ObjectArena inner;
      ArenaScope inner_scope(inner);
      MakeDeclaration("inner").reset();
    }
    // The inner arena is gone; this one must come from the outer arena.
    made_after_inner = MakeDeclaration("outer");
  }
  EXPECT_EQ(made_after_inner->GetValue(), "outer");
  made_after_inner.reset();  // only runs the destructor
}

}  // namespace
}  // namespace kzcss
