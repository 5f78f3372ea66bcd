#include "import/name_set.h"

#include <functional>
#include <new>

namespace kzcss {
namespace {

std::string_view AsText(const uint8_t* bytes, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(bytes), size);
}

uint32_t HashOf(std::string_view form) {
  return static_cast<uint32_t>(std::hash<std::string_view>()(form));
}

// The slots for `count` names, at most three quarters full.
size_t SlotsFor(size_t count) {
  size_t slot_count = 16;
  while (4 * count > 3 * slot_count) slot_count *= 2;
  return slot_count;
}

}  // namespace

bool NameSet::Insert(std::string_view source, const uint8_t* stored, size_t size) {
  // Positions are held in 32 bits.
  if (names_.size() >= UINT32_MAX - 1) throw std::bad_alloc();
  if (4 * (names_.size() + 1) > 3 * slots_.size()) Rehash(SlotsFor(2 * names_.size() + 1));
  const std::string_view form = AsText(stored, size);
  const uint32_t hash = HashOf(form);
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    if (slots_[at] == 0) {
      names_.push_back(Name{source, hash});
      slots_[at] = static_cast<uint32_t>(names_.size());
      return true;
    }
    const Name& held = names_[slots_[at] - 1];
    if (held.hash != hash) continue;
    if (held.source == source) return false;
    stored_form_.Convert(held.source, held_form_);
    if (AsText(held_form_.data(), held_form_.size()) == form) return false;
  }
}

void NameSet::Rehash(size_t slot_count) {
  slots_.assign(slot_count, 0);
  const size_t mask = slot_count - 1;
  for (size_t position = 0; position < names_.size(); ++position) {
    size_t at = names_[position].hash & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = static_cast<uint32_t>(position + 1);
  }
}

}  // namespace kzcss
