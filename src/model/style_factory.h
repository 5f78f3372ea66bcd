// Creates every model object, in the arena it is given: the arena of the
// style sheet that is to own the objects. Each object comes in a
// std::unique_ptr: its delete runs the destructor and frees nothing, since
// the memory is the arena's (ArenaAllocated), so the pointer must not
// outlive the arena.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "model/declaration.h"
#include "model/object_arena.h"
#include "model/selector.h"
#include "model/stylesheet.h"
#include "platform/lead_bytes.h"

namespace kzcss {

class StyleFactory {
 public:
  explicit StyleFactory(ObjectArena& arena) : arena_(arena) {}

  // A null name gives the empty name.
  std::unique_ptr<SimpleSelector> CreateSimpleSelector(const char* name) const;
  std::unique_ptr<SimpleSelector> CreateSimpleSelector(std::string_view name) const;
  std::unique_ptr<WildcardSelector> CreateWildcardSelector() const;
  // "element.class" and "element#id" from their whole text, whose byte `at`
  // is the "." or "#" (the caller ensures at < text.size()).
  std::unique_ptr<DotSelector> CreateDotSelectorAt(std::string_view text, size_t at) const;
  std::unique_ptr<HashSelector> CreateHashSelectorAt(std::string_view text, size_t at) const;

  std::unique_ptr<SelectorList> CreateSelectorList() const;
  std::unique_ptr<DeclarationList> CreateDeclarationList() const;

  // When both lists are given, the rule takes over their elements and both
  // list objects are released (the pointers are reset). When either is null,
  // the rule is empty and both arguments stay as they were.
  std::unique_ptr<Rule> CreateRule(std::unique_ptr<SelectorList>& selectors,
                                   std::unique_ptr<DeclarationList>& declarations) const;
  // A rule that takes over the elements of both lists, which are left empty.
  std::unique_ptr<Rule> CreateRule(SelectorList&& selectors, DeclarationList&& declarations) const;

  // Null when `text` is null. Strips one pair of enclosing quotes.
  std::unique_ptr<Declaration> CreateDeclaration(PropertyId id, const char* text) const;
  std::unique_ptr<Declaration> CreateDeclaration(PropertyId id, std::string_view text) const;
  // The same for text in a double-byte code page with the lead bytes
  // `lead`: the closing quote must be a character of its own.
  std::unique_ptr<Declaration> CreateDeclaration(PropertyId id, std::string_view text,
                                                 const LeadBytes& lead) const;

 private:
  // A new T in the arena; its constructor takes the arena last, for its
  // parts.
  template <typename T, typename... Args>
  std::unique_ptr<T> Make(Args&&... args) const {
    return std::unique_ptr<T>(new (arena_) T(std::forward<Args>(args)..., arena_));
  }

  ObjectArena& arena_;
};

}  // namespace kzcss
