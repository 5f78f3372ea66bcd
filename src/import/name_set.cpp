#include "import/name_set.h"

#include <cstring>

namespace kzcss {
namespace {

// Big enough that a typical sheet needs a few chunks, small enough not to
// matter for a tiny one.
constexpr size_t kChunkBytes = 32 * 1024;
constexpr size_t kFirstSlots = 256;

}  // namespace

uint64_t NameSet::Hash(const uint8_t* bytes, size_t size) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

size_t NameSet::Probe(const uint8_t* bytes, size_t size, uint64_t hash) const {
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
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  uint64_t hash = Hash(bytes, size);
  size_t at = Probe(bytes, size, hash);
  if (slots_[at].key != nullptr) return false;
  slots_[at] = Slot{Store(bytes, size), size, hash};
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
