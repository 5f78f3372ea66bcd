// The in-memory style sheet shared by both directions: an ordered list of
// rules, each with its selector group and its declarations.
//
// Ownership: the sheet owns its rules; a rule owns its selectors and
// declarations. Lists returned by queries hold borrowed pointers that stay
// valid while the sheet lives.
//
// Matching is by exact selector text. At the first query after rules were
// added, the sheet makes an index from each selector text to the rules that
// carry it, in document order, so that queries cost time in the number of
// matching rules rather than in the size of the sheet; the answers are
// those of a scan of every rule. As a query may make the index, one sheet
// is queried by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "model/declaration.h"
#include "model/element_view.h"
#include "model/object_arena.h"
#include "model/selector.h"

namespace kzcss {

using SelectorList = std::vector<std::unique_ptr<Selector>>;
using DeclarationList = std::vector<std::unique_ptr<Declaration>>;
// Declarations borrowed from the rules of a sheet.
using DeclarationRefs = std::vector<const Declaration*>;

// Destroys the elements from the last to the first and empties the list.
void DeleteElements(SelectorList& list);
void DeleteElements(DeclarationList& list);

// A rule keeps its selectors and then its declarations in one block of
// exactly their number, from the arena the rule was made in, so that a
// sheet of many small rules pays for no heap call per rule and keeps no
// spare room.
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

 private:
  friend class StyleFactory;
  // Takes over the elements of both lists and leaves them empty; their
  // capacity stays with the caller. The block comes from `arena`. Throws
  // std::bad_alloc with the lists untouched when the block cannot be had.
  Rule(SelectorList& selectors, DeclarationList& declarations, ObjectArena& arena);
  Rule() = default;

  std::unique_ptr<Selector>* selector_slots() const {
    return static_cast<std::unique_ptr<Selector>*>(block_);
  }
  std::unique_ptr<Declaration>* declaration_slots() const {
    // The selector slots are pointer-sized and pointer-aligned, so the
    // declaration slots start aligned right after them.
    void* after =
        static_cast<char*>(block_) + size_t{selector_count_} * sizeof(std::unique_ptr<Selector>);
    return static_cast<std::unique_ptr<Declaration>*>(after);
  }

  // Selector slots, then declaration slots; null when both runs are empty.
  void* block_ = nullptr;
  uint32_t selector_count_ = 0;
  uint32_t declaration_count_ = 0;
};

class Stylesheet {
 public:
  Stylesheet() = default;
  virtual ~Stylesheet();
  Stylesheet(const Stylesheet&) = delete;
  Stylesheet& operator=(const Stylesheet&) = delete;

  // Appends and takes ownership; null is ignored.
  void AddRule(std::unique_ptr<Rule> rule);
  // Puts `rule` in the place of the rule at `index`, which it destroys, for
  // a reader that reads a rule again. Null, or an index past the last rule,
  // is ignored.
  void ReplaceRule(size_t index, std::unique_ptr<Rule> rule);

  // The rules in document order.
  using RuleList = std::vector<std::unique_ptr<Rule>>;
  const RuleList& rules() const { return rules_; }

  // Every declaration of every rule with a selector whose text is `name`, in
  // rule order, then declaration order: of several for one property, the
  // last is the one that wins.
  DeclarationRefs CollectDeclarations(std::string_view name) const;
  // The same into `into`, whose earlier content is dropped and whose room is
  // reused, for callers that collect for many names in turn.
  void CollectDeclarations(std::string_view name, DeclarationRefs& into) const;

  // Calls visit(std::string_view text) once for each distinct selector text
  // of the rules, in the order in which the texts first occur (rule order,
  // then selector order). The caller must not add rules meanwhile.
  template <typename Visit>
  void ForEachSelectorText(Visit&& visit) const {
    for (std::string_view text : Indexed().texts) visit(text);
  }

  // The same, with each text's number: its position in that order, from 0.
  // The number serves CollectDeclarationsOfText while no rule is added.
  template <typename Visit>
  void ForEachNumberedSelectorText(Visit&& visit) const {
    const std::vector<std::string_view>& texts = Indexed().texts;
    for (size_t number = 0; number < texts.size(); ++number) visit(texts[number], number);
  }

  // CollectDeclarations for the selector text numbered `number`, without
  // looking the text up; empty for a number that no text has.
  void CollectDeclarationsOfText(size_t number, DeclarationRefs& into) const;

  // The number of distinct selector texts of the rules.
  size_t SelectorTextCount() const { return Indexed().texts.size(); }

  // Gives back the room the rule list keeps for growth, once a parse has
  // added its rules. Throws std::bad_alloc when a smaller copy cannot be
  // made.
  void ShrinkToFit();

  // Where the objects of the rules added to this sheet are made (see
  // object_arena.h). Released after the rules.
  ObjectArena& arena() { return arena_; }

 private:
  // Selector text -> the rules that carry it, in document order, each once.
  // The texts are numbered in the order in which they first occur; the
  // rules of the text numbered n are rules[first[n]] to rules[first[n + 1]]
  // (not included), one flat array rather than one per text, as most texts
  // have a single rule. The texts are found through an open-addressing
  // table of their numbers, sized once for as many texts as there are
  // selectors and at most three quarters full. Each slot keeps part of its
  // text's hash, so that a probe reads a text only when that part agrees:
  // in a large sheet every text read misses the caches.
  struct Slot {
    uint32_t hash = 0;
    uint32_t number = 0;  // the text's number + 1, or 0 when empty
  };
  struct Index {
    std::vector<std::string_view> texts;
    std::vector<uint32_t> first;
    std::vector<uint32_t> rules;
    std::vector<Slot> slots;

    // The position of the slot that holds `text`, whose hash is `hash`, or
    // of the empty slot where it would go; `slots` must not be empty.
    size_t SlotOf(std::string_view text, size_t hash) const;
  };
  // The index of the rules present, made when rules were added since the
  // last query.
  const Index& Indexed() const;
  // Appends the declarations of the rules of the text numbered `number`.
  void AppendDeclarations(uint32_t number, DeclarationRefs& into) const;

  // First, so that it is destroyed after every object made from it.
  ObjectArena arena_;
  RuleList rules_;
  mutable Index index_;
  // The rules that index_ covers: the first indexed_rules_ of rules_.
  mutable size_t indexed_rules_ = 0;
};

}  // namespace kzcss
