#include "model/stylesheet.h"

#include <cstdint>
#include <new>
#include <utility>

#include "platform/compiler_hints.h"

namespace kzcss {

namespace {
template <typename List>
void DestroyFromLast(List& list) {
  while (!list.empty()) {
    list.back().reset();
    list.pop_back();
  }
}
}  // namespace

void DeleteElements(SelectorList& list) { DestroyFromLast(list); }
void DeleteElements(DeclarationList& list) { DestroyFromLast(list); }

static_assert(sizeof(std::unique_ptr<Selector>) == sizeof(void*) &&
                  sizeof(std::unique_ptr<Declaration>) == sizeof(void*) &&
                  alignof(std::unique_ptr<Declaration>) <= alignof(void*),
              "rule slots are plain pointers");

Rule::Rule(SelectorList& selectors, DeclarationList& declarations, ObjectArena* arena)
    : declaration_count_(0), block_on_heap_(0) {
  const size_t total = selectors.size() + declarations.size();
  // The counts have 32 and 31 bits; a larger group would need more than
  // the address space of the input that made it anyway.
  if (selectors.size() > UINT32_MAX || declarations.size() > 0x7FFFFFFFu) {
    throw std::bad_alloc();
  }
  if (total == 0) return;
  bool on_heap = false;
  block_ = AllocateBlock(total * sizeof(void*), arena, on_heap);
  block_on_heap_ = on_heap;
  selector_count_ = static_cast<uint32_t>(selectors.size());
  declaration_count_ = static_cast<uint32_t>(declarations.size());
  std::unique_ptr<Selector>* selector_slot = selector_slots();
  for (auto& selector : selectors) {
    new (selector_slot++) std::unique_ptr<Selector>(std::move(selector));
  }
  std::unique_ptr<Declaration>* declaration_slot = declaration_slots();
  for (auto& declaration : declarations) {
    new (declaration_slot++) std::unique_ptr<Declaration>(std::move(declaration));
  }
  selectors.clear();
  declarations.clear();
}

Rule::~Rule() {
  // Declarations first, each run from its last element, as the lists did.
  std::unique_ptr<Declaration>* declarations = declaration_slots();
  for (uint32_t i = declaration_count_; i > 0; --i) {
    using Slot = std::unique_ptr<Declaration>;
    declarations[i - 1].~Slot();
  }
  std::unique_ptr<Selector>* selectors = selector_slots();
  for (uint32_t i = selector_count_; i > 0; --i) {
    using Slot = std::unique_ptr<Selector>;
    selectors[i - 1].~Slot();
  }
  ReleaseBlock(block_, block_on_heap_);
}

bool Rule::Matches(const Selector* probe) const {
  if (probe == nullptr) return false;
  for (const auto& selector : selectors()) {
    if (selector != nullptr && selector->Matches(probe)) return true;
  }
  return false;
}

Stylesheet::~Stylesheet() {
  if (arena_rules_end_ > arena_rules_begin_ &&
      Declaration::ArenaTextsMovedToHeap() == moved_texts_when_marked_) {
    // They own nothing outside the arena, which frees their memory.
    for (size_t i = arena_rules_begin_; i < arena_rules_end_; ++i) (void)rules_[i].release();
  }
  while (!rules_.empty()) {
    rules_.back().reset();
    rules_.pop_back();
  }
  index_.Clear();
  ClearResolvedStyles();
}

void Stylesheet::MarkRulesMadeInArena(size_t first) {
  if (first > rules_.size()) return;
  if (arena_rules_end_ == arena_rules_begin_) {
    arena_rules_begin_ = first;
    moved_texts_when_marked_ = Declaration::ArenaTextsMovedToHeap();
  } else if (arena_rules_end_ != first) {
    return;  // other rules came between: only the first run is marked
  }
  arena_rules_end_ = rules_.size();
}

void Stylesheet::AddRule(std::unique_ptr<Rule> rule) {
  // Rules appended before this one come first in the index too.
  AppendRule(std::move(rule));
  IndexAppendedRules();
}

// Out of line: inlined into the parse's loop, it made the compiler give up
// inlining the selector reader there.
KZCSS_NOINLINE void Stylesheet::AppendRule(std::unique_ptr<Rule> rule) {
  if (rule == nullptr) return;
  // Rule numbers have 32 bits, like the index's positions.
  if (rules_.size() >= UINT32_MAX) throw std::bad_alloc();
  const uint32_t number = static_cast<uint32_t>(rules_.size());
  const size_t staged = index_.StagedCount();
  try {
    // Staged now, while the rule's texts are in the cache. Null selectors
    // are skipped; a group that names the same text twice still matches
    // only once.
    for (const auto& selector : rule->selectors()) {
      if (selector != nullptr) index_.Stage(selector->GetText(), number);
    }
    rules_.push_back(std::move(rule));
  } catch (...) {
    index_.UnstageFrom(staged);
    throw;
  }
}

void Stylesheet::IndexAppendedRules() {
  index_.AddStaged();
}

DeclarationRefs Stylesheet::CollectDeclarations(std::string_view name) const {
  DeclarationRefs result;
  CollectDeclarations(name, result);
  return result;
}

void Stylesheet::CollectDeclarations(std::string_view name,
                                     DeclarationRefs& into) const {
  into.clear();
  index_.ForEachRule(name, [this, &into](uint32_t rule) { AppendDeclarations(rule, into); });
}

void Stylesheet::CollectDeclarationsOfText(size_t number, DeclarationRefs& into) const {
  into.clear();
  index_.ForEachRuleOfText(number,
                           [this, &into](uint32_t rule) { AppendDeclarations(rule, into); });
}

void Stylesheet::AppendDeclarations(uint32_t rule, DeclarationRefs& into) const {
  // Callers dereference every entry, so a null slot is not handed out.
  for (const auto& declaration : rules_[rule]->declarations()) {
    if (declaration != nullptr) into.push_back(declaration.get());
  }
}

const ResolvedStyle* Stylesheet::ResolveStyle(std::string_view name) {
  auto cached = resolved_.find(name);
  if (cached != resolved_.end()) return cached->second.get();

  auto record = std::make_unique<ResolvedStyle>(std::string(name));
  index_.ForEachRule(name, [this, &record](uint32_t rule) {
    for (const auto& declaration : rules_[rule]->declarations()) {
      if (declaration == nullptr) continue;
      record->SetProperty(declaration->GetId(), std::string(declaration->GetValue()));
    }
  });
  const ResolvedStyle* result = record.get();
  resolved_.emplace(std::string(name), std::move(record));
  return result;
}

void Stylesheet::ShrinkToFit() {
  FitExactly(rules_);
  index_.ShrinkToFit();
}

void Stylesheet::ClearResolvedStyles() {
  while (!resolved_.empty()) resolved_.erase(resolved_.begin());
}

}  // namespace kzcss
