// The style sheet's answers for one record name, gathered once per record:
// every declaration of every rule carrying the name, in document order, and
// for each property the value text of the last such declaration (the one
// that wins).
//
// Promises: the list is Stylesheet::CollectDeclarations for the same name,
// and the winners are found without building a property map per name; the
// tables are reused from record to record.
// The caller must ensure: the sheet outlives the answers and is not changed
// while they are used.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "model/stylesheet.h"
#include "model/vocabulary_ids.h"

namespace kzcss {

class RecordDeclarations {
 public:
  // Replaces the answers with those for `name`.
  void Gather(const Stylesheet& sheet, std::string_view name);
  // The same for the sheet's selector text numbered `number` (see
  // Stylesheet::ForEachNumberedSelectorText), found without a lookup.
  void GatherOfText(const Stylesheet& sheet, size_t number);

  // Takes every declaration of `id` out of the answers, as if the rules
  // lacked them.
  void Remove(PropertyId id);

  // No declaration carries the name.
  bool empty() const { return list_.empty(); }
  const DeclarationRefs& list() const { return list_; }
  // The winning declaration, or null when no declaration has the id.
  const Declaration* Find(PropertyId id) const {
    return InTable(id) ? winner_[static_cast<size_t>(id)] : FindOther(id);
  }

 private:
  static bool InTable(PropertyId id) { return id >= 0 && id <= kPropertyCount; }
  const Declaration* FindOther(PropertyId id) const;
  // Forgets the winners of the list's declarations; the list keeps its
  // room.
  void ClearWinners();
  // The winners of the declarations in the list.
  void FindWinners();

  DeclarationRefs list_;
  std::array<const Declaration*, kPropertyCount + 1> winner_{};
  // Winners of ids outside the vocabulary; such ids are rare.
  std::vector<std::pair<PropertyId, const Declaration*>> other_winners_;
};

}  // namespace kzcss
