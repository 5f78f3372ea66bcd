#include "model/selector.h"

namespace kzcss {

// The one matching rule of every selector kind: the whole texts agree byte
// for byte. The class and id parts play no role in it.
bool SimpleSelector::Matches(const Selector* other) const {
  return other != nullptr && other->GetText() == GetText();
}

}  // namespace kzcss
