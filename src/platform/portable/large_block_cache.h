// Freed large blocks, kept for the next large blocks of the process to
// reuse.
//
// The system zeroes every page it maps afresh, and a big import takes
// hundreds of megabytes of large blocks (its objects, its arrays, its result
// block) and gives them all back when it ends: without a store, the next
// big import pays for zeroing all of them again, while the C heap keeps the
// memory of smaller calls warm. A held block's pages are handed to the
// system as discardable (Linux's MADV_FREE), so the system takes them back
// whenever it needs memory, and a reused page whose contents it kept needs
// no fault and no zeroing.
//
// Promises: Take gives a block of exactly the size asked for: the smallest
// held block large enough, the newest of equal ones (the rest of a larger
// one stays held), or else a fresh one from the source. When the source
// refuses, everything held goes back to the system and the source is asked
// once more. A block given back is joined to the held blocks beside it. At
// most `limit` bytes (and kMaxHeld blocks) are held; the oldest go first to
// make room. A call that finds another thread inside the store passes the
// block straight to the source or back to it, so no thread waits for
// another, and a child process forked while a thread was inside does not
// hang on the lock that it inherits.
// The caller must ensure: sizes are not 0 and are whole pages of the source
// (the large-block layer asks for whole large pages); Give gets a block that
// Take gave, with its size, once; the source outlives the store.
#pragma once

#include <cstddef>
#include <mutex>

namespace kzcss {
namespace portable {

// Where the store's blocks come from and go back to.
class PageSource {
 public:
  // Zeroed, writable memory aligned to a large page, or null.
  virtual void* Map(size_t bytes) noexcept = 0;
  // Gives the pages of a block (or of a part of one) back to the system.
  virtual void Unmap(void* block, size_t bytes) noexcept = 0;
  // Lets the system take the pages back while they are held; their
  // contents then read as zeros. Keeps the addresses mapped.
  virtual void Discard(void* block, size_t bytes) noexcept = 0;

 protected:
  ~PageSource() = default;
};

class LargeBlockCache {
 public:
  static constexpr size_t kMaxHeld = 128;

  struct Block {
    void* data = nullptr;
    bool zeroed = false;  // fresh from the source, so all zeros
  };

  LargeBlockCache(PageSource& source, size_t limit) noexcept
      : source_(source), limit_(limit) {}
  ~LargeBlockCache() { Release(); }
  LargeBlockCache(const LargeBlockCache&) = delete;
  LargeBlockCache& operator=(const LargeBlockCache&) = delete;

  // A block of `bytes`; data is null when the system has none to give.
  Block Take(size_t bytes) noexcept;
  // Holds the block, or gives it back when it (joined to its held
  // neighbours) is larger than the limit.
  void Give(void* block, size_t bytes) noexcept;
  // Gives back every held block.
  void Release() noexcept;

  size_t held_bytes() noexcept;

 private:
  struct Held {
    char* data;
    size_t bytes;
  };

  // With mutex_ held: removes the held block at `index`, keeping the
  // others in the order they were given.
  void Remove(size_t index) noexcept;
  // Gives held memory (no longer in the list) back to the source.
  void Unmap(char* data, size_t bytes) noexcept;
  // With mutex_ held: gives back the oldest blocks until `bytes` more fit.
  void MakeRoom(size_t bytes) noexcept;
  // With mutex_ held.
  void ReleaseHeld() noexcept;

  PageSource& source_;
  const size_t limit_;
  std::mutex mutex_;
  Held held_[kMaxHeld] = {};  // oldest first
  size_t count_ = 0;
  size_t held_bytes_ = 0;
};

}  // namespace portable
}  // namespace kzcss
