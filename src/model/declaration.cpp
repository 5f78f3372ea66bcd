#include "model/declaration.h"

#include "model/text.h"

namespace kzcss {

bool Declaration::Equals(const Declaration& other) const {
  return other.id_ == id_ && other.value_ == value_;
}

bool Declaration::ValueEquals(std::string_view text) const {
  return EqualsIgnoreCase(value_, text);
}

}  // namespace kzcss
