// Who destroys what, and in which order: rules from the last, inside a rule
// the declarations from the last and then the selectors from the last.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/style_factory.h"
#include "model/stylesheet.h"

namespace kzcss {
namespace {

using Log = std::vector<std::string>;

// Writes "d:" and its tag to the log when destroyed, so the log records the order of destruction.
// The log is held by reference and must outlive the object.
class LoggedDeclaration : public Declaration {
 public:
  // The base is initialised before the members, so it reads the tag before the move into tag_
  // empties it.
  LoggedDeclaration(std::string tag, Log& log, ObjectArena& arena)
      : Declaration(prop::kColor, tag, arena), tag_(std::move(tag)), log_(log) {}
  ~LoggedDeclaration() override { log_.push_back("d:" + tag_); }

 private:
  std::string tag_;
  Log& log_;
};

class LoggedSelector : public SimpleSelector {
 public:
  LoggedSelector(std::string tag, Log& log, ObjectArena& arena)
      : SimpleSelector(tag, arena), tag_(std::move(tag)), log_(log) {}
  ~LoggedSelector() override { log_.push_back("s:" + tag_); }

 private:
  std::string tag_;
  Log& log_;
};

// A new T in `arena`.
template <typename T>
std::unique_ptr<T> Logged(std::string tag, Log& log, ObjectArena& arena) {
  return std::unique_ptr<T>(new (arena) T(std::move(tag), log, arena));
}

// Selectors and declarations get the same tags: prefix "a" gives a1 and a2 in both lists, told
// apart in the log only by "s:" and "d:".
std::unique_ptr<Rule> LoggedRule(const std::string& prefix, Log& log, ObjectArena& arena) {
  const StyleFactory factory(arena);
  auto selectors = factory.CreateSelectorList();
  selectors->push_back(Logged<LoggedSelector>(prefix + "1", log, arena));
  selectors->push_back(nullptr);  // skipped, not a fault
  selectors->push_back(Logged<LoggedSelector>(prefix + "2", log, arena));
  auto declarations = factory.CreateDeclarationList();
  declarations->push_back(Logged<LoggedDeclaration>(prefix + "1", log, arena));
  declarations->push_back(Logged<LoggedDeclaration>(prefix + "2", log, arena));
  return factory.CreateRule(selectors, declarations);
}

TEST(OwnershipTest, SheetDestroysEachObjectOnceFromTheLast) {
  Log log;
  {
    // The inner scope ends the sheet's life before the log is compared, while the log, declared
    // outside, still takes the destructors' entries.
    Stylesheet sheet;
    sheet.AddRule(LoggedRule("a", log, sheet.arena()));
    sheet.AddRule(LoggedRule("b", log, sheet.arena()));
    // Queries borrow; they must not take or free anything.
    EXPECT_EQ(sheet.CollectDeclarations("a1").size(), 2u);
    // b2 stands after the null selector, so finding its rule's two declarations shows that the
    // null does not end the search.
    EXPECT_EQ(sheet.CollectDeclarations("b2").size(), 2u);
    EXPECT_TRUE(log.empty());
  }
  // Two rules with two declarations and two selectors each give eight entries; the null selectors
  // add none.
  const Log expected = {"d:b2", "d:b1", "s:b2", "s:b1", "d:a2", "d:a1", "s:a2", "s:a1"};
  EXPECT_EQ(log, expected);
}

TEST(OwnershipTest, DeleteElementsEmptiesTheListFromTheLast) {
  Log log;
  // Declared before both lists, so the arena is destroyed after them.
  ObjectArena arena;
  SelectorList selectors;
  selectors.push_back(Logged<LoggedSelector>("x", log, arena));
  selectors.push_back(nullptr);
  selectors.push_back(Logged<LoggedSelector>("y", log, arena));
  DeleteElements(selectors);
  EXPECT_TRUE(selectors.empty());

  DeclarationList declarations;
  declarations.push_back(Logged<LoggedDeclaration>("x", log, arena));
  declarations.push_back(Logged<LoggedDeclaration>("y", log, arena));
  DeleteElements(declarations);
  EXPECT_TRUE(declarations.empty());

  // Selectors come first here only because their list was emptied first; inside a rule the
  // declarations go first.
  const Log expected = {"s:y", "s:x", "d:y", "d:x"};
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace kzcss
