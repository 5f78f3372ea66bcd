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

void SelectorIndex::Grow() { Rehash(slots_.empty() ? 256 : slots_.size() * 2); }

void SelectorIndex::Rehash(size_t size) {
  std::vector<uint64_t> old;
  old.swap(slots_);
  slots_.assign(size, 0);
  const size_t mask = slots_.size() - 1;
  for (const uint64_t slot : old) {
    if (slot == 0) continue;
    size_t at = static_cast<uint32_t>(slot >> 32) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

void SelectorIndex::Add(std::string_view text, uint32_t rule) {
  AddHashed(text, Hash(text), rule);
}

void SelectorIndex::Reserve(size_t more) {
  const auto grow = [more](auto& list) {
    if (list.capacity() - list.size() >= more) return;
    list.reserve(std::max(list.size() + more, 2 * list.capacity()));
  };
  grow(keys_);
  grow(carriers_);
  // The table is sized once for the most keys the additions can bring,
  // instead of being rebuilt at every doubling on the way there.
  size_t size = slots_.empty() ? 256 : slots_.size();
  while (4 * (keys_.size() + more) > 3 * size) size *= 2;
  if (size != slots_.size()) Rehash(size);
}

void SelectorIndex::AddHashed(std::string_view text, uint32_t hash, uint32_t rule) {
  // Text lengths and the positions of keys and carriers have 32 bits.
  if (text.size() > UINT32_MAX || carriers_.size() >= UINT32_MAX ||
      keys_.size() >= UINT32_MAX - 1) {
    throw std::bad_alloc();
  }
  // Kept at most three quarters full: a probe reads eight bytes a slot and
  // compares texts only on equal hashes, so longer runs cost little.
  if (4 * (keys_.size() + 1) > 3 * slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  const uint32_t added = static_cast<uint32_t>(carriers_.size());
  for (;; at = (at + 1) & mask) {
    const uint64_t slot = slots_[at];
    if (slot == 0) break;
    if (KeyEquals(slot, hash, text)) {
      Key& key = keys_[static_cast<uint32_t>(slot) - 1];
      // The rule is the newest one, so an earlier entry for it is the last.
      if (carriers_[key.last].rule == rule) return;
      // Into the ring after the last carrier, before the first.
      carriers_.push_back(Carrier{rule, carriers_[key.last].next});
      carriers_[key.last].next = added;
      key.last = added;
      return;
    }
  }
  carriers_.push_back(Carrier{rule, added});
  slots_[at] = SlotValue(hash, keys_.size());
  keys_.push_back(Key{text.data(), static_cast<uint32_t>(text.size()), added});
}

namespace {
// Unlike shrink_to_fit, reports a failed allocation.
template <typename T>
void FitExactly(std::vector<T>& list) {
  if (list.capacity() == list.size()) return;
  std::vector<T> fitted;
  fitted.reserve(list.size());
  for (T& element : list) fitted.push_back(std::move(element));
  list.swap(fitted);
}
}  // namespace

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
