#include "model/selector.h"

#include <utility>

namespace kzcss {

// The one matching rule of every selector kind: the whole texts agree byte
// for byte. The class and id parts play no role in it.
bool SimpleSelector::Matches(const Selector* other) const {
  return other != nullptr && other->GetText() == GetText();
}

DotSelector::DotSelector(std::string element, std::string className)
    : SimpleSelector(std::move(element)), class_name_(std::move(className)) {
  text_ = name() + "." + class_name_;
}

HashSelector::HashSelector(std::string element, std::string id)
    : SimpleSelector(std::move(element)), id_(std::move(id)) {
  text_ = name() + "#" + id_;
}

}  // namespace kzcss
