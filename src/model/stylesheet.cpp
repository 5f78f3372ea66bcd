/*
 * Stores rules compactly and answers which declarations belong to a selector text. A rule moves
 * the elements of two lists into one arena block, which it later tears down by hand. Queries go
 * through Indexed(), which rebuilds the whole index when the rule count differs from the count it
 * last covered; a text then leads through the hash table to its number, and the number to a run of
 * rules whose declarations are appended. The index holds views of the rules' selector texts, so
 * replacing a rule has to discard it.
 */
#include "model/stylesheet.h"

#include <cstdint>
#include <functional>
#include <new>
#include <utility>

#include "model/fit_exactly.h"

namespace kzcss {

namespace {
// The language does not fix the order in which a vector destroys its elements, so each one is
// reset explicitly before it is popped.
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

// The constructor sizes the block as a count of void pointers and puts the declarations straight
// after the selectors, which is only right under these conditions.
static_assert(sizeof(std::unique_ptr<Selector>) == sizeof(void*) &&
                  sizeof(std::unique_ptr<Declaration>) == sizeof(void*) &&
                  alignof(std::unique_ptr<Declaration>) <= alignof(void*),
              "rule slots are plain pointers");

// All that can throw comes before the first move, so a failure leaves both lists whole. With
// 8-byte pointers, 2 selectors and 3 declarations take 40 bytes, and the declarations start at
// byte 16.
Rule::Rule(SelectorList& selectors, DeclarationList& declarations, ObjectArena& arena) {
  const size_t total = selectors.size() + declarations.size();
  // The counts have 32 bits; a larger group would need more than the
  // address space of the input that made it anyway.
  if (selectors.size() > UINT32_MAX || declarations.size() > UINT32_MAX) {
    throw std::bad_alloc();
  }
  if (total == 0) return;
  block_ = arena.Allocate(total * sizeof(void*));
  // Set before declaration_slots() is called, which works out its address from selector_count_.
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

// The slots were made by placement new, so their destructors are called explicitly; the block
// itself stays with the arena. In an empty rule both counts are 0 and the null block is never
// read.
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
}

Stylesheet::~Stylesheet() {
  while (!rules_.empty()) {
    rules_.back().reset();
    rules_.pop_back();
  }
}

void Stylesheet::AddRule(std::unique_ptr<Rule> rule) {
  if (rule == nullptr) return;
  // The index numbers rules in 32 bits.
  if (rules_.size() >= UINT32_MAX) throw std::bad_alloc();
  rules_.push_back(std::move(rule));
}

void Stylesheet::ReplaceRule(size_t index, std::unique_ptr<Rule> rule) {
  if (rule == nullptr || index >= rules_.size()) return;
  rules_[index] = std::move(rule);
  // The index may hold the texts of the rule replaced.
  index_ = Index();
  // A replacement leaves the number of rules unchanged, so Indexed() would not notice it; 0
  // differs from the size here, as at least one rule exists.
  indexed_rules_ = 0;
}

// Linear probing that wraps at the end: with 16 slots, hash 31 starts at slot 15 and goes on to
// slot 0. It ends because Indexed() leaves at least a quarter of the slots empty.
size_t Stylesheet::Index::SlotOf(std::string_view text, size_t hash) const {
  const size_t mask = slots.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots[at];
    if (slot.number == 0) return at;
    if (slot.hash == static_cast<uint32_t>(hash) && texts[slot.number - 1] == text) return at;
  }
}

const Stylesheet::Index& Stylesheet::Indexed() const {
  if (indexed_rules_ == rules_.size()) return index_;
  index_ = Index();
  size_t selector_count = 0;
  // Repeated texts and null selectors count too, so this is an upper bound on the distinct texts
  // and the table need not grow during the fill.
  for (const auto& rule : rules_) selector_count += rule->selectors().size();
  // Numbers and positions in index_.rules have 32 bits.
  if (selector_count >= UINT32_MAX / 2) throw std::bad_alloc();
  // Doubling keeps the size a power of two, as SlotOf's mask needs. 12 selectors fit in 16 slots
  // (48 is not above 48), while 13 need 32.
  size_t slot_count = 16;
  while (4 * selector_count > 3 * slot_count) slot_count *= 2;
  index_.slots.resize(slot_count);
  index_.texts.reserve(selector_count);

  // Numbers the texts as they first occur, and lists which rules carry
  // which text, in document order: a rule that names a text twice carries
  // it once.
  std::vector<std::pair<uint32_t, uint32_t>> carriers;  // (text, rule)
  std::vector<uint32_t> last_rule;                      // per text
  carriers.reserve(selector_count);
  for (uint32_t rule = 0; rule < rules_.size(); ++rule) {
    for (const auto& selector : rules_[rule]->selectors()) {
      if (selector == nullptr) continue;
      const std::string_view text = selector->GetText();
      const size_t hash = std::hash<std::string_view>()(text);
      Slot& slot = index_.slots[index_.SlotOf(text, hash)];
      if (slot.number == 0) {
        index_.texts.push_back(text);
        slot = Slot{static_cast<uint32_t>(hash), static_cast<uint32_t>(index_.texts.size())};
        // Rules are visited in ascending order, so the last rule noted for a text is enough to
        // detect a repeat within the same rule.
        last_rule.push_back(rule);
      } else if (last_rule[slot.number - 1] == rule) {
        continue;
      }
      const uint32_t number = slot.number - 1;
      last_rule[number] = rule;
      carriers.emplace_back(number, rule);
    }
  }

  // Each text's run in the flat array: counted, then filled in order.
  const size_t text_count = index_.texts.size();
  // The counts are stored one place up so that the running sum turns them into starts. Carriers
  // (0,0), (1,0), (0,2) give 0,2,1, then 0,2,3, and the rules become 0,2,0.
  index_.first.assign(text_count + 1, 0);
  for (const auto& carrier : carriers) ++index_.first[carrier.first + 1];
  for (size_t number = 0; number < text_count; ++number) {
    index_.first[number + 1] += index_.first[number];
  }
  // A separate write position per text, since `first` must keep the starts for later queries.
  std::vector<uint32_t> next(index_.first.begin(), index_.first.end() - 1);
  index_.rules.resize(carriers.size());
  for (const auto& carrier : carriers) index_.rules[next[carrier.first]++] = carrier.second;
  // Set last: if an allocation above throws, the counts still differ and the next query builds the
  // index again.
  indexed_rules_ = rules_.size();
  return index_;
}

DeclarationRefs Stylesheet::CollectDeclarations(std::string_view name) const {
  DeclarationRefs result;
  CollectDeclarations(name, result);
  return result;
}

void Stylesheet::CollectDeclarations(std::string_view name, DeclarationRefs& into) const {
  into.clear();
  const Index& index = Indexed();
  // A sheet without rules has no table, and SlotOf cannot probe one of size 0.
  if (index.slots.empty()) return;
  const Slot& slot = index.slots[index.SlotOf(name, std::hash<std::string_view>()(name))];
  if (slot.number != 0) AppendDeclarations(slot.number - 1, into);
}

void Stylesheet::CollectDeclarationsOfText(size_t number, DeclarationRefs& into) const {
  into.clear();
  // Calling Indexed() here also brings index_ up to date for AppendDeclarations, which reads it
  // directly.
  if (number < Indexed().texts.size()) AppendDeclarations(static_cast<uint32_t>(number), into);
}

void Stylesheet::AppendDeclarations(uint32_t number, DeclarationRefs& into) const {
  for (uint32_t at = index_.first[number]; at < index_.first[number + 1]; ++at) {
    // Callers dereference every entry, so a null slot is not handed out.
    for (const auto& declaration : rules_[index_.rules[at]]->declarations()) {
      if (declaration != nullptr) into.push_back(declaration.get());
    }
  }
}

void Stylesheet::ShrinkToFit() { FitExactly(rules_); }

}  // namespace kzcss
