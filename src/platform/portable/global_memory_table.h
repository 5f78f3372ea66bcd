// Movable global memory for the portable build: the stand-in for the
// kernel's Global* functions.
//
// Promises:
// - A handle is an index into a mutex-protected slot table combined with the
//   slot's generation, never a raw pointer. A null, garbage, stale (freed and
//   possibly reused slot) or foreign handle is refused with the Windows
//   failure value (null, 0, false) and never dereferenced.
// - Every operation is safe to call from several threads at once.
// - Behind the size it reports, a block keeps spare capacity that grows
//   geometrically, so growing a block by small steps is not quadratic.
// - No operation uses the C++ free store (operator new): the table and the
//   blocks live in the C heap, so injected allocation failures of ordinary
//   memory never reach it.
//
// Semantics, following Windows where sensible:
// - Alloc with kGlobalZeroInit gives zero bytes; without it the content is
//   whatever the C heap gives.
// - ReAlloc keeps the handle and the content up to the smaller size; with
//   kGlobalZeroInit the grown bytes are zero. A locked block may move only
//   when kGlobalMoveable is passed (addresses obtained by earlier locks are
//   then stale, the lock count is kept); without it, a locked block that
//   would have to move is refused and stays as it was.
// - Lock counts; Unlock returns true while locks remain and false once the
//   count reaches 0 (or when the block was not locked).
// - A block of 0 bytes exists but has no address: Lock returns null, like a
//   discarded movable block.
// - Free releases a block even while it is locked.
//
// The caller must ensure: a locked address is used only while the block is
// locked and not resized or freed by another thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace kzcss {
namespace portable {

class GlobalMemoryTable {
 public:
  GlobalMemoryTable() = default;
  ~GlobalMemoryTable();
  GlobalMemoryTable(const GlobalMemoryTable&) = delete;
  GlobalMemoryTable& operator=(const GlobalMemoryTable&) = delete;

  void* Alloc(uint32_t flags, size_t bytes);
  void* ReAlloc(void* handle, size_t bytes, uint32_t flags);
  void* Lock(void* handle);
  bool Unlock(void* handle);
  size_t Size(void* handle);
  // Null on success, `handle` when it was refused.
  void* Free(void* handle);

  // Blocks currently allocated (for tests and leak checks).
  size_t LiveBlocks();

 private:
  struct Slot {
    uint8_t* data;
    size_t size;
    size_t capacity;
    uint32_t generation;  // odd while in use, even while free
    uint32_t locks;
    uint32_t next_free;  // free-list link while free
  };

  // The live slot a handle names, or null. Needs mutex_ held.
  Slot* Find(void* handle);
  bool GrowTable();

  std::mutex mutex_;
  Slot* slots_ = nullptr;
  uint32_t slot_count_ = 0;
  uint32_t slot_capacity_ = 0;
  uint32_t free_head_ = kNoSlot;
  size_t live_ = 0;

  static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
};

}  // namespace portable
}  // namespace kzcss
