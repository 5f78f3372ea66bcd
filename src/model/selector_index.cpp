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
  // Built apart, so that a failed allocation leaves the table as it was.
  LargeArray<uint64_t> table(size);
  const size_t mask = size - 1;
  for (const uint64_t slot : slots_) {
    if (slot == 0) continue;
    size_t at = static_cast<uint32_t>(slot >> 32) & mask;
    while (table[at] != 0) at = (at + 1) & mask;
    table[at] = slot;
  }
  slots_.swap(table);
}

void SelectorIndex::Add(std::string_view text, uint32_t rule) {
  const size_t staged = staged_;
  Stage(text, rule);
  try {
    AddStaged();
  } catch (...) {
    UnstageFrom(staged);
    throw;
  }
}

void SelectorIndex::UnstageFrom(size_t count) noexcept {
  if (count >= staged_) return;
  keys_.resize(keys_.size() - (staged_ - count));
  staged_ = count;
}

SelectorIndex::Room SelectorIndex::MakeRoom() {
  const size_t first = KeyCount();
  // Key and carrier positions have 32 bits, and a key's position + 1 must
  // fit the low half of its slot.
  if (staged_ >= UINT32_MAX - 1 - carriers_.size()) throw std::bad_alloc();
  // The table is sized once for the most keys the pairs can bring, kept at
  // most three quarters full: a probe reads eight bytes a slot and compares
  // texts only on equal hashes, so longer runs cost little.
  size_t size = slots_.empty() ? 256 : slots_.size();
  while (4 * (first + staged_) > 3 * size) size *= 2;
  const Room room{first, carriers_.size()};
  // Grown geometrically, so that pairs added one or two at a time add up
  // to amortised constant time.
  if (carriers_.capacity() - carriers_.size() < staged_) {
    carriers_.reserve(std::max(carriers_.size() + staged_, 2 * carriers_.capacity()));
  }
  if (size != slots_.size()) Rehash(size);
  carriers_.resize(carriers_.size() + staged_);
  return room;
}

void SelectorIndex::AddStaged() {
  if (staged_ == 0) return;
  Room room = MakeRoom();
  // A pair is read into the ring before the one kAhead places ahead of it
  // is inserted, and an insertion writes its key no further than its own
  // staged position: the pairs are packed into keys in place, none
  // overwritten before it is read.
  constexpr size_t kAhead = 8;
  Pending ring[kAhead];
  const size_t end = keys_.size();
  size_t next = room.keys;
  size_t filled = 0;
  while (filled < kAhead && next < end) ring[filled++] = Hashed(next++);
  for (size_t head = 0; filled > 0; head = (head + 1) % kAhead) {
    const Pending item = ring[head];
#if defined(__GNUC__)
    // The texts were made long before in a large sheet; hashing one must
    // not wait for it.
    if (next + kAhead < end) __builtin_prefetch(keys_[next + kAhead].text);
#endif
    if (next < end) {
      ring[head] = Hashed(next++);
    } else {
      --filled;
    }
    Insert(room, item);
  }
  keys_.resize(room.keys);
  carriers_.resize(room.carriers);
  staged_ = 0;
}

void SelectorIndex::Insert(Room& room, const Pending& pair) noexcept {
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
  staged_ = 0;
  slots_.clear();
  keys_.clear();
  carriers_.clear();
}

}  // namespace kzcss
