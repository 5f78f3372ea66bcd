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

class LoggedDeclaration : public Declaration {
 public:
  LoggedDeclaration(std::string tag, Log& log)
      : Declaration(prop::kColor, tag), tag_(std::move(tag)), log_(log) {}
  ~LoggedDeclaration() override { log_.push_back("d:" + tag_); }

 private:
  std::string tag_;
  Log& log_;
};

class LoggedSelector : public SimpleSelector {
 public:
  LoggedSelector(std::string tag, Log& log)
      : SimpleSelector(tag), tag_(std::move(tag)), log_(log) {}
  ~LoggedSelector() override { log_.push_back("s:" + tag_); }

 private:
  std::string tag_;
  Log& log_;
};

std::unique_ptr<Rule> LoggedRule(const std::string& prefix, Log& log) {
  const StyleFactory& factory = StyleFactory::Instance();
  auto selectors = factory.CreateSelectorList();
  selectors->push_back(std::make_unique<LoggedSelector>(prefix + "1", log));
  selectors->push_back(nullptr);  // skipped, not a fault
  selectors->push_back(std::make_unique<LoggedSelector>(prefix + "2", log));
  auto declarations = factory.CreateDeclarationList();
  declarations->push_back(std::make_unique<LoggedDeclaration>(prefix + "1", log));
  declarations->push_back(std::make_unique<LoggedDeclaration>(prefix + "2", log));
  return factory.CreateRule(selectors, declarations);
}

TEST(OwnershipTest, SheetDestroysEachObjectOnceFromTheLast) {
  Log log;
  {
    Stylesheet sheet;
    sheet.AddRule(LoggedRule("a", log));
    sheet.AddRule(LoggedRule("b", log));
    // Queries borrow; they must not take or free anything.
    EXPECT_EQ(sheet.CollectDeclarations("a1").size(), 2u);
    sheet.ResolveStyle("b2");
    EXPECT_TRUE(log.empty());
  }
  const Log expected = {"d:b2", "d:b1", "s:b2", "s:b1",
                        "d:a2", "d:a1", "s:a2", "s:a1"};
  EXPECT_EQ(log, expected);
}

TEST(OwnershipTest, DeleteElementsEmptiesTheListFromTheLast) {
  Log log;
  SelectorList selectors;
  selectors.push_back(std::make_unique<LoggedSelector>("x", log));
  selectors.push_back(nullptr);
  selectors.push_back(std::make_unique<LoggedSelector>("y", log));
  DeleteElements(selectors);
  EXPECT_TRUE(selectors.empty());

  DeclarationList declarations;
  declarations.push_back(std::make_unique<LoggedDeclaration>("x", log));
  declarations.push_back(std::make_unique<LoggedDeclaration>("y", log));
  DeleteElements(declarations);
  EXPECT_TRUE(declarations.empty());

  const Log expected = {"s:y", "s:x", "d:y", "d:x"};
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace kzcss
