// The in-memory style sheet shared by both directions: an ordered list of
// rules, each with its selector group and its declarations.
//
// Ownership: the sheet owns its rules and its cached ResolvedStyle records;
// a rule owns its selectors and declarations. Lists returned by queries hold
// borrowed pointers that stay valid while the sheet lives.
//
// Matching is by exact selector text. The sheet keeps an index from selector
// text to the rules that carry it, in document order, so queries cost time in
// the number of matching rules rather than in the size of the sheet; the
// answers are those of a scan of every rule.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/declaration.h"
#include "model/element_view.h"
#include "model/object_arena.h"
#include "model/selector.h"
#include "model/selector_index.h"
#include "platform/large_block_allocator.h"

namespace kzcss {

using SelectorList = std::vector<std::unique_ptr<Selector>>;
using DeclarationList = std::vector<std::unique_ptr<Declaration>>;
// Declarations borrowed from the rules of a sheet.
using DeclarationRefs = std::vector<const Declaration*>;

// Destroys the elements from the last to the first and empties the list.
void DeleteElements(SelectorList& list);
void DeleteElements(DeclarationList& list);

// A rule keeps its selectors and then its declarations in one block of
// exactly their number, from the arena of the active scope like the rule
// itself (or from the heap outside one), so that a sheet of many small
// rules pays for no heap call per rule and keeps no spare room.
class Rule : public ArenaAllocated {
 public:
  ~Rule();
  Rule(const Rule&) = delete;
  Rule& operator=(const Rule&) = delete;

  ElementView<Selector> selectors() const {
    return ElementView<Selector>(selector_slots(), selector_count_);
  }
  ElementView<Declaration> declarations() const {
    return ElementView<Declaration>(declaration_slots(), declaration_count_);
  }

  // True at the first non-null selector whose Matches(probe) holds; false for
  // a null probe.
  bool Matches(const Selector* probe) const;

 private:
  friend class StyleFactory;
  // Takes over the elements of both lists and leaves them empty; their
  // capacity stays with the caller. The block comes from `arena`, or from
  // the heap when it is null. Throws std::bad_alloc with the lists
  // untouched when the block cannot be had.
  Rule(SelectorList& selectors, DeclarationList& declarations, ObjectArena* arena);
  Rule() : declaration_count_(0), block_on_heap_(0) {}

  std::unique_ptr<Selector>* selector_slots() const {
    return static_cast<std::unique_ptr<Selector>*>(block_);
  }
  std::unique_ptr<Declaration>* declaration_slots() const {
    // The selector slots are pointer-sized and pointer-aligned, so the
    // declaration slots start aligned right after them.
    void* after = static_cast<char*>(block_) +
                  size_t{selector_count_} * sizeof(std::unique_ptr<Selector>);
    return static_cast<std::unique_ptr<Declaration>*>(after);
  }

  // Selector slots, then declaration slots; null when both runs are empty.
  void* block_ = nullptr;
  uint32_t selector_count_ = 0;
  uint32_t declaration_count_ : 31;
  uint32_t block_on_heap_ : 1;
};

// The winning value text of each property for one name.
class ResolvedStyle {
 public:
  explicit ResolvedStyle(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Inserts or overwrites.
  void SetProperty(PropertyId id, std::string text);
  // A new plain Declaration owned by the caller; id 0 and empty text when
  // `id` is absent.
  std::unique_ptr<Declaration> GetProperty(PropertyId id) const;
  // A copy of the value text, or the empty text.
  std::string GetPropertyText(PropertyId id) const;
  // The stored text without copying, or null when absent.
  const std::string* FindProperty(PropertyId id) const;

  bool empty() const { return properties_.empty(); }
  const std::map<PropertyId, std::string>& properties() const {
    return properties_;
  }

 private:
  std::string name_;
  std::map<PropertyId, std::string> properties_;
};

class Stylesheet {
 public:
  Stylesheet() = default;
  virtual ~Stylesheet();
  Stylesheet(const Stylesheet&) = delete;
  Stylesheet& operator=(const Stylesheet&) = delete;

  // Appends and takes ownership; null is ignored. The cache is not touched.
  // Throws std::bad_alloc when memory runs out: either the rule is not
  // added, or it is and the queries see it after the next indexing.
  void AddRule(std::unique_ptr<Rule> rule);

  // For a parse that adds many rules: appends like AddRule, but the queries
  // see the rule only once IndexAppendedRules has run. Indexing a whole
  // parse at once is cheaper than rule by rule. Throws std::bad_alloc, with
  // the sheet unchanged, when memory runs out.
  void AppendRule(std::unique_ptr<Rule> rule);
  // Indexes the rules appended since the last call, in order; the answers
  // are then those of adding each with AddRule. Throws std::bad_alloc, with
  // those rules still waiting, when memory runs out.
  void IndexAppendedRules();

  // The rules in document order.
  using RuleList = LargeArray<std::unique_ptr<Rule>>;
  const RuleList& rules() const { return rules_; }

  // Every declaration of every rule with a selector whose text is `name`, in
  // rule order, then declaration order. Not cached.
  DeclarationRefs CollectDeclarations(std::string_view name) const;
  // The same into `into`, whose earlier content is dropped and whose room is
  // reused, for callers that collect for many names in turn.
  void CollectDeclarations(std::string_view name, DeclarationRefs& into) const;

  // The cached record for `name`, made on first use from the rules present
  // then: for each property the declaration that comes last wins. Owned by
  // the sheet and valid until it is destroyed.
  const ResolvedStyle* ResolveStyle(std::string_view name);

  // Destroys the cached records, smallest key first.
  void ClearResolvedStyles();

  // Calls visit(std::string_view text) once for each distinct selector text
  // of the rules, in the order in which the texts first occur (rule order,
  // then selector order). The caller must not add rules meanwhile.
  template <typename Visit>
  void ForEachSelectorText(Visit&& visit) const {
    index_.ForEachText([&visit](std::string_view text, size_t) { visit(text); });
  }

  // The same, with each text's number: its position in that order, from 0.
  // The number serves CollectDeclarationsOfText while no rule is added.
  template <typename Visit>
  void ForEachNumberedSelectorText(Visit&& visit) const {
    index_.ForEachText(visit);
  }

  // CollectDeclarations for the selector text numbered `number`, without
  // looking the text up (a large sheet's table lookups miss the caches);
  // empty for a number that no text has.
  void CollectDeclarationsOfText(size_t number, DeclarationRefs& into) const;

  // The number of distinct selector texts of the rules.
  size_t SelectorTextCount() const { return index_.size(); }

  // Gives back the room the rule list and the index keep for growth, once
  // a parse has added its rules. Throws std::bad_alloc when a smaller copy
  // cannot be made.
  void ShrinkToFit();

  // Where the reader places the rules, selectors and declarations of a
  // parse into this sheet (see object_arena.h). Released after the rules.
  ObjectArena& arena() { return arena_; }

  // For the reader: the rules from `first` to the end were appended by a
  // parse whose every object (the rules, their selectors and declarations,
  // and their texts and blocks) came from this sheet's arena. Unless a
  // declaration's text has moved to the heap since (see Declaration::Set),
  // the sheet then lets them go with the arena instead of destroying them
  // one by one: a big sheet's teardown would otherwise visit every object
  // again only to find nothing to free. Rules added otherwise, and rules of
  // a parse that was not the first or did not follow the last one, are
  // destroyed as usual.
  void MarkRulesMadeInArena(size_t first);

 private:
  // Appends the declarations of the rule numbered `rule`.
  void AppendDeclarations(uint32_t rule, DeclarationRefs& into) const;

  // First, so that it is destroyed after every object made from it.
  ObjectArena arena_;
  RuleList rules_;
  // Selector text -> rules that carry it, in document order, each once.
  SelectorIndex index_;
  // The rules marked by MarkRulesMadeInArena, and the count of moved texts
  // when they were marked.
  size_t arena_rules_begin_ = 0;
  size_t arena_rules_end_ = 0;
  uint64_t moved_texts_when_marked_ = 0;
  std::map<std::string, std::unique_ptr<ResolvedStyle>, std::less<>> resolved_;
};

}  // namespace kzcss
