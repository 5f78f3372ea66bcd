#include "import/name_set.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace kzcss {
namespace {

constexpr size_t kFirstSlots = 256;

}  // namespace

uint32_t NameSet::Hash(const uint8_t* bytes, size_t size) {
  // Eight bytes per step: names are hashed once per selector, so a byte
  // loop would be a visible share of the import.
  uint64_t hash = 0x9E3779B97F4A7C15ull ^ size;
  size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
  }
  if (at < size) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + at, size - at);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
  }
  hash *= 0xC4CEB9FE1A85EC53ull;
  return static_cast<uint32_t>(hash >> 32);
}

bool NameSet::SameName(std::string_view held, std::string_view source,
                       const std::vector<uint8_t>& stored) {
  if (held == source) return true;
  stored_form_.Convert(held, held_form_);
  return held_form_ == stored;
}

bool NameSet::Insert(std::string_view source, const std::vector<uint8_t>& stored) {
  // Lengths are held in 32 bits.
  if (source.size() > UINT32_MAX) throw std::bad_alloc();
  if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
  const uint32_t hash = Hash(stored.data(), stored.size());
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  for (; slots_[at].source != nullptr; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.hash == hash &&
        SameName(std::string_view(slot.source, slot.length), source, stored)) {
      return false;
    }
  }
  // An empty view may have no address; null marks the empty slot.
  const char* text = source.data() != nullptr ? source.data() : "";
  slots_[at] = Slot{text, static_cast<uint32_t>(source.size()), hash};
  ++count_;
  return true;
}

void NameSet::Reserve(size_t count) {
  if (count > SIZE_MAX / 8) throw std::bad_alloc();
  size_t slot_count = kFirstSlots;
  while (count * 4 > slot_count * 3) slot_count *= 2;
  if (slot_count > slots_.size()) Rehash(slot_count);
}

void NameSet::Grow() { Rehash(slots_.empty() ? kFirstSlots : slots_.size() * 2); }

void NameSet::Rehash(size_t slot_count) {
  std::vector<Slot> old(slot_count);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.source == nullptr) continue;
    size_t at = slot.hash & mask;
    while (slots_[at].source != nullptr) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace kzcss
