#include "model/stylesheet.h"

#include "model/style_factory.h"

namespace kzcss {

void ResolvedStyle::SetProperty(PropertyId id, std::string text) {
  properties_[id] = std::move(text);
}

// Always a plain Declaration: it starts as the empty one (id 0) and takes
// the stored pair when there is one.
std::unique_ptr<Declaration> ResolvedStyle::GetProperty(PropertyId id) const {
  auto declaration =
      StyleFactory::Instance().CreateDeclaration(prop::kNone, std::string());
  auto found = properties_.find(id);
  if (found != properties_.end()) declaration->Set(*found);
  return declaration;
}

std::string ResolvedStyle::GetPropertyText(PropertyId id) const {
  const std::string* text = FindProperty(id);
  return text != nullptr ? *text : std::string();
}

const std::string* ResolvedStyle::FindProperty(PropertyId id) const {
  auto found = properties_.find(id);
  return found != properties_.end() ? &found->second : nullptr;
}

}  // namespace kzcss
