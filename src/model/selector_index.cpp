#include "model/selector_index.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "model/short_loads.h"

namespace kzcss {

uint32_t SelectorIndex::Hash(std::string_view text) {
  // FNV-1a over eight bytes at a time, then mixed: selector texts are short
  // and many share long prefixes, so every byte has to count.
  uint64_t h = 14695981039346656037ull ^ text.size();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    h = (h ^ LoadWord(text.data() + i)) * 1099511628211ull;
    h ^= h >> 29;
  }
  if (i < text.size()) {
    h = (h ^ LoadShort(text.data() + i, text.size() - i)) * 1099511628211ull;
    h ^= h >> 29;
  }
  h ^= h >> 32;
  h *= 0x9E3779B97F4A7C15ull;
  return static_cast<uint32_t>(h >> 32);
}

bool SelectorIndex::KeyEquals(uint64_t slot, uint32_t hash,
                              std::string_view text) const {
  if (static_cast<uint32_t>(slot >> 32) != hash) return false;
  const Key& key = keys_[static_cast<uint32_t>(slot) - 1];
  return key.length == text.size() && std::memcmp(key.text, text.data(), text.size()) == 0;
}

const SelectorIndex::Key* SelectorIndex::Find(std::string_view text,
                                              uint32_t hash) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const uint64_t slot = slots_[at];
    if (slot == 0) return nullptr;
    if (KeyEquals(slot, hash, text)) return &keys_[static_cast<uint32_t>(slot) - 1];
  }
}

void SelectorIndex::Rehash(size_t size) {
  LargeArray<uint64_t> old;
  old.swap(slots_);
  slots_.resize(size);
  const size_t mask = slots_.size() - 1;
  for (const uint64_t slot : old) {
    if (slot == 0) continue;
    size_t at = static_cast<uint32_t>(slot >> 32) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

void SelectorIndex::Add(std::string_view text, uint32_t rule) {
  bool given = false;
  AddAll(1, [&](std::string_view& next_text, uint32_t& next_rule) {
    if (given) return false;
    given = true;
    next_text = text;
    next_rule = rule;
    return true;
  });
}

SelectorIndex::Room SelectorIndex::MakeRoom(size_t pairs) {
  // Key and carrier positions have 32 bits, and a key's position + 1 must
  // fit the low half of its slot.
  if (pairs >= UINT32_MAX - 1 - carriers_.size()) throw std::bad_alloc();
  const Room room{pairs, keys_.size(), carriers_.size()};
  // The table is sized once for the most keys the pairs can bring, kept at
  // most three quarters full: a probe reads eight bytes a slot and compares
  // texts only on equal hashes, so longer runs cost little.
  size_t size = slots_.empty() ? 256 : slots_.size();
  while (4 * (keys_.size() + pairs) > 3 * size) size *= 2;
  const auto lengthen = [pairs](auto& list) {
    // Grown geometrically, so that rooms of a pair or two add up to
    // amortised constant time.
    if (list.capacity() - list.size() < pairs) {
      list.reserve(std::max(list.size() + pairs, 2 * list.capacity()));
    }
    list.resize(list.size() + pairs);
  };
  try {
    if (size != slots_.size()) Rehash(size);
    lengthen(keys_);
    lengthen(carriers_);
  } catch (...) {
    keys_.resize(room.keys);
    carriers_.resize(room.carriers);
    throw;
  }
  return room;
}

void SelectorIndex::CloseRoom(const Room& room) noexcept {
  keys_.resize(room.keys);
  carriers_.resize(room.carriers);
}

void SelectorIndex::Insert(Room& room, const Pending& pair) noexcept {
  --room.left;
  Key* const keys = keys_.data();
  Carrier* const carriers = carriers_.data();
  const uint32_t added = static_cast<uint32_t>(room.carriers);
  const size_t mask = slots_.size() - 1;
  for (size_t at = pair.hash & mask;; at = (at + 1) & mask) {
    const uint64_t slot = slots_[at];
    if (slot == 0) {
      carriers[added] = Carrier{pair.rule, added};
      slots_[at] = SlotValue(pair.hash, room.keys);
      keys[room.keys++] = Key{pair.text.data(), static_cast<uint32_t>(pair.text.size()), added};
      ++room.carriers;
      return;
    }
    if (KeyEquals(slot, pair.hash, pair.text)) {
      Key& key = keys[static_cast<uint32_t>(slot) - 1];
      // The rule is the newest one, so an earlier entry for it is the last.
      if (carriers[key.last].rule == pair.rule) return;
      // Into the ring after the last carrier, before the first.
      carriers[added] = Carrier{pair.rule, carriers[key.last].next};
      carriers[key.last].next = added;
      key.last = added;
      ++room.carriers;
      return;
    }
  }
}

void SelectorIndex::ShrinkToFit() {
  FitExactly(keys_);
  FitExactly(carriers_);
}

void SelectorIndex::Clear() {
  slots_.clear();
  keys_.clear();
  carriers_.clear();
}

}  // namespace kzcss
