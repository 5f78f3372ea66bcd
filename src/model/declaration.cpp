#include "model/declaration.h"

#include "model/text.h"

namespace kzcss {

bool Declaration::Equals(const Declaration& other) const {
  return other.id_ == id_ && other.GetValue() == GetValue();
}

bool Declaration::ValueEquals(std::string_view text) const {
  return EqualsIgnoreCase(GetValue(), text);
}

void Declaration::Set(PropertyId id, std::string_view value) {
  // Copied before the old text goes, since `value` may be a view of it.
  bool on_heap = false;
  const char* copy = CopyText(value, on_heap);
  ReleaseText(value_, on_heap_);
  value_ = copy;
  on_heap_ = on_heap;
  length_ = static_cast<uint32_t>(value.size());
  id_ = id;
}

}  // namespace kzcss
