// The set of record names one import has emitted, as the bytes of their
// stored form.
//
// Promises: a lookup allocates nothing; an insertion copies the name once
// into storage that never moves, and the slot table doubles, so filling the
// set costs time in proportion to the bytes inserted. Allocation failures
// throw std::bad_alloc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kzcss {

class NameSet {
 public:
  // Adds the name; false (and nothing added) when an equal one is present.
  bool Insert(const uint8_t* bytes, size_t size);
  bool Contains(const uint8_t* bytes, size_t size) const;
  size_t size() const { return used_; }

 private:
  // 16 bytes, so that a probe touches one cache line.
  struct Slot {
    const uint8_t* key = nullptr;  // null marks an empty slot
    uint32_t hash = 0;
    uint32_t size = 0;
  };

  static uint32_t Hash(const uint8_t* bytes, size_t size);
  // The slot holding the name, or the empty slot where it would go.
  size_t Probe(const uint8_t* bytes, size_t size, uint32_t hash) const;
  void Grow();
  const uint8_t* Store(const uint8_t* bytes, size_t size);

  std::vector<Slot> slots_;  // size 0 or a power of two, at most half full
  size_t used_ = 0;
  std::vector<std::unique_ptr<uint8_t[]>> chunks_;
  uint8_t* chunk_next_ = nullptr;  // the free end of the last chunk
  size_t chunk_free_ = 0;
};

}  // namespace kzcss
