/*
 * Makes selectors, rules and declarations in the factory's arena, all through Make except the
 * empty rule. The two list kinds are plain heap objects that hold elements until a rule takes them
 * over. Pointer overloads deal with null first, then hand a view or the lists themselves to the
 * overload that builds the object; declaration texts lose their enclosing quotes on the way.
 */
#include "model/style_factory.h"

#include "model/characters.h"
#include "model/text.h"

namespace kzcss {

std::unique_ptr<SimpleSelector> StyleFactory::CreateSimpleSelector(const char* name) const {
  // A string_view must not be built from a null pointer, so null becomes the empty name here.
  return CreateSimpleSelector(std::string_view(name != nullptr ? name : ""));
}

std::unique_ptr<SimpleSelector> StyleFactory::CreateSimpleSelector(std::string_view name) const {
  return Make<SimpleSelector>(name);
}

std::unique_ptr<WildcardSelector> StyleFactory::CreateWildcardSelector() const {
  return Make<WildcardSelector>();
}

std::unique_ptr<DotSelector> StyleFactory::CreateDotSelectorAt(std::string_view text,
                                                               size_t at) const {
  return Make<DotSelector>(text, at);
}

std::unique_ptr<HashSelector> StyleFactory::CreateHashSelectorAt(std::string_view text,
                                                                 size_t at) const {
  return Make<HashSelector>(text, at);
}

std::unique_ptr<SelectorList> StyleFactory::CreateSelectorList() const {
  return std::make_unique<SelectorList>();
}

std::unique_ptr<DeclarationList> StyleFactory::CreateDeclarationList() const {
  return std::make_unique<DeclarationList>();
}

std::unique_ptr<Rule> StyleFactory::CreateRule(
    std::unique_ptr<SelectorList>& selectors,
    std::unique_ptr<DeclarationList>& declarations) const {
  if (selectors == nullptr || declarations == nullptr) {
    // Make would pass the arena to the constructor, and Rule's default constructor takes no
    // argument.
    return std::unique_ptr<Rule>(new (arena_) Rule());
  }
  // These moves are only casts; Rule's constructor empties the lists. If it throws, the resets
  // below are not reached and the caller keeps both lists with their elements.
  std::unique_ptr<Rule> rule = CreateRule(std::move(*selectors), std::move(*declarations));
  selectors.reset();
  declarations.reset();
  return rule;
}

std::unique_ptr<Rule> StyleFactory::CreateRule(SelectorList&& selectors,
                                               DeclarationList&& declarations) const {
  return Make<Rule>(selectors, declarations);
}

std::unique_ptr<Declaration> StyleFactory::CreateDeclaration(PropertyId id,
                                                             const char* text) const {
  if (text == nullptr) return nullptr;
  return CreateDeclaration(id, std::string_view(text));
}

std::unique_ptr<Declaration> StyleFactory::CreateDeclaration(PropertyId id,
                                                             std::string_view text) const {
  return Make<Declaration>(id, WithoutQuotes(text));
}

std::unique_ptr<Declaration> StyleFactory::CreateDeclaration(PropertyId id, std::string_view text,
                                                             const LeadBytes& lead) const {
  return Make<Declaration>(id, WithoutQuotes(text, DoubleByte(lead)));
}

}  // namespace kzcss
