#include "import/name_set.h"

#include <cstring>
#include <new>

namespace kzcss {
namespace {

// Big enough that a typical sheet needs a few chunks, small enough not to
// matter for a tiny one.
constexpr size_t kChunkBytes = 32 * 1024;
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

size_t NameSet::Probe(const uint8_t* bytes, size_t size, uint32_t hash) const {
  size_t mask = slots_.size() - 1;
  for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.key == nullptr) return at;
    if (slot.hash == hash && slot.size == size &&
        (size == 0 || std::memcmp(slot.key, bytes, size) == 0)) {
      return at;
    }
  }
}

bool NameSet::Contains(const uint8_t* bytes, size_t size) const {
  if (slots_.empty()) return false;
  return slots_[Probe(bytes, size, Hash(bytes, size))].key != nullptr;
}

bool NameSet::Insert(const uint8_t* bytes, size_t size) {
  // A slot keeps a 32-bit size; a longer name could not be stored at all.
  if (size > UINT32_MAX) throw std::bad_alloc();
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  uint32_t hash = Hash(bytes, size);
  size_t at = Probe(bytes, size, hash);
  if (slots_[at].key != nullptr) return false;
  slots_[at] = Slot{Store(bytes, size), hash, static_cast<uint32_t>(size)};
  ++used_;
  return true;
}

void NameSet::Grow() {
  std::vector<Slot> old(slots_.empty() ? kFirstSlots : slots_.size() * 2);
  old.swap(slots_);
  size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.key == nullptr) continue;
    size_t at = static_cast<size_t>(slot.hash) & mask;
    while (slots_[at].key != nullptr) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

const uint8_t* NameSet::Store(const uint8_t* bytes, size_t size) {
  // Every key gets at least one byte, so an empty name still has an address.
  size_t needed = size == 0 ? 1 : size;
  if (needed > chunk_free_) {
    size_t chunk = needed > kChunkBytes ? needed : kChunkBytes;
    chunks_.emplace_back(new uint8_t[chunk]);
    chunk_next_ = chunks_.back().get();
    chunk_free_ = chunk;
  }
  uint8_t* key = chunk_next_;
  if (size != 0) std::memcpy(key, bytes, size);
  chunk_next_ += needed;
  chunk_free_ -= needed;
  return key;
}

}  // namespace kzcss
