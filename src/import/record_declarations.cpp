#include "import/record_declarations.h"

namespace kzcss {

void RecordDeclarations::Gather(const Stylesheet& sheet, const std::string& name) {
  for (const Declaration* declaration : list_) {
    if (InTable(declaration->GetId())) winner_[declaration->GetId()] = nullptr;
  }
  other_winners_.clear();
  list_ = sheet.CollectDeclarations(name);
  for (const Declaration* declaration : list_) {
    PropertyId id = declaration->GetId();
    const std::string* text = &declaration->GetValue();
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

const std::string* RecordDeclarations::FindOther(PropertyId id) const {
  for (const auto& winner : other_winners_) {
    if (winner.first == id) return winner.second;
  }
  return nullptr;
}

}  // namespace kzcss
