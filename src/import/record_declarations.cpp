/*
 * Collects the declarations for one name and indexes the winner for each property. Ids within the
 * vocabulary use a direct table, others a short list searched linearly. Both gathering paths and
 * Remove clear the winners, change the list, then rebuild the winners from it.
 */
#include "import/record_declarations.h"

#include <algorithm>

namespace kzcss {

void RecordDeclarations::Gather(const Stylesheet& sheet, std::string_view name) {
  ClearWinners();
  // The list keeps its room from name to name.
  sheet.CollectDeclarations(name, list_);
  FindWinners();
}

void RecordDeclarations::GatherOfText(const Stylesheet& sheet, size_t number) {
  ClearWinners();
  sheet.CollectDeclarationsOfText(number, list_);
  FindWinners();
}

// Clearing has to come before the erase: ClearWinners finds the slots to reset through the list,
// so an id already erased would keep its old winner.
void RecordDeclarations::Remove(PropertyId id) {
  ClearWinners();
  list_.erase(std::remove_if(list_.begin(), list_.end(),
                             [id](const Declaration* d) { return d->GetId() == id; }),
              list_.end());
  FindWinners();
}

void RecordDeclarations::ClearWinners() {
  for (const Declaration* declaration : list_) {
    if (InTable(declaration->GetId())) winner_[declaration->GetId()] = nullptr;
  }
  other_winners_.clear();
}

// Walks in document order and overwrites, so with two declarations of one id the second stays.
void RecordDeclarations::FindWinners() {
  for (const Declaration* declaration : list_) {
    PropertyId id = declaration->GetId();
    const Declaration* text = declaration;
    if (InTable(id)) {
      winner_[id] = text;
      continue;
    }
    bool replaced = false;
    for (auto& winner : other_winners_) {
      if (winner.first == id) {
        winner.second = text;
        replaced = true;
        break;
      }
    }
    if (!replaced) other_winners_.emplace_back(id, text);
  }
}

const Declaration* RecordDeclarations::FindOther(PropertyId id) const {
  for (const auto& winner : other_winners_) {
    if (winner.first == id) return winner.second;
  }
  return nullptr;
}

}  // namespace kzcss
