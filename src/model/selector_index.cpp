#include "model/selector_index.h"

#include <cstring>

namespace kzcss {

uint32_t SelectorIndex::Hash(std::string_view text) {
  // FNV-1a over eight bytes at a time, then mixed: selector texts are short
  // and many share long prefixes, so every byte has to count.
  uint64_t h = 14695981039346656037ull ^ text.size();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    h = (h ^ word) * 1099511628211ull;
    h ^= h >> 29;
  }
  for (; i < text.size(); ++i) {
    h = (h ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
  }
  h ^= h >> 32;
  h *= 0x9E3779B97F4A7C15ull;
  return static_cast<uint32_t>(h >> 32);
}

const SelectorIndex::Slot* SelectorIndex::Find(std::string_view text,
                                               uint32_t hash) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.first == kEnd) return nullptr;
    if (slot.hash == hash && slot.length == text.size() &&
        std::memcmp(slot.key, text.data(), text.size()) == 0) {
      return &slot;
    }
  }
}

void SelectorIndex::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.first == kEnd) continue;
    size_t at = slot.hash & mask;
    while (slots_[at].first != kEnd) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

void SelectorIndex::Add(std::string_view text, const Rule* rule) {
  // Kept at most half full.
  if (2 * (used_ + 1) > slots_.size()) Grow();
  const uint32_t hash = Hash(text);
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  for (;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.first == kEnd) break;
    if (slot.hash == hash && slot.length == text.size() &&
        std::memcmp(slot.key, text.data(), text.size()) == 0) {
      // The rule is the newest one, so an earlier entry for it is the last.
      if (carriers_[slot.last].rule == rule) return;
      const uint32_t added = static_cast<uint32_t>(carriers_.size());
      carriers_.push_back(Carrier{rule, kEnd});
      carriers_[slot.last].next = added;
      slot.last = added;
      return;
    }
  }
  const uint32_t added = static_cast<uint32_t>(carriers_.size());
  carriers_.push_back(Carrier{rule, kEnd});
  slots_[at] = Slot{text.data(), static_cast<uint32_t>(text.size()), hash, added, added};
  ++used_;
}

void SelectorIndex::Clear() {
  slots_.clear();
  carriers_.clear();
  used_ = 0;
}

}  // namespace kzcss
