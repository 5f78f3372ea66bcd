/*
 * Counts allocation, reallocation, lock and write calls and disturbs the one whose number was
 * armed, passing the rest to the inner platform. Arming sets a position that is compared with the
 * running counter, so a test normally calls Reset(), arms a fault and then runs the conversion.
 * Handles follow a second path: GlobalAlloc lists a new block, GlobalReAlloc swaps the entry when
 * the block moves, and GlobalFree takes it out, which leaves the number that liveBlocks() reports.
 * Counters and positions are atomics, while the handle list is guarded by a mutex.
 */
#include "support/fault_injecting_platform.h"

#include <cstdlib>

namespace kzcss {

FaultInjectingPlatform::FaultInjectingPlatform(Platform& inner) : ForwardingPlatform(inner) {}

// Frees the handle array alone. Blocks still listed in it are not released here.
FaultInjectingPlatform::~FaultInjectingPlatform() { std::free(live_); }

void FaultInjectingPlatform::Reset() {
  // Counters and positions are cleared together because a position counts from the last reset:
  // with 3 locks already counted, arming the 2nd would never match.
  alloc_calls_ = realloc_calls_ = lock_calls_ = write_calls_ = 0;
  fail_alloc_at_ = fail_realloc_at_ = fail_lock_at_ = fail_write_at_ = short_write_at_ = 0;
  fail_truncate_ = false;
  dpi_override_ = 0;
}

void FaultInjectingPlatform::FailGlobalAllocAt(int k) { fail_alloc_at_ = k; }
void FaultInjectingPlatform::FailGlobalReAllocAt(int k) { fail_realloc_at_ = k; }
void FaultInjectingPlatform::FailGlobalLockAt(int k) { fail_lock_at_ = k; }
void FaultInjectingPlatform::FailWriteAt(int k) { fail_write_at_ = k; }
void FaultInjectingPlatform::ShortWriteAt(int k) { short_write_at_ = k; }
void FaultInjectingPlatform::FailTruncate(bool fail) { fail_truncate_ = fail; }
void FaultInjectingPlatform::SetScreenPixelsPerInch(int dpi) { dpi_override_ = dpi; }

int FaultInjectingPlatform::globalAllocCalls() const { return alloc_calls_; }
int FaultInjectingPlatform::globalReAllocCalls() const { return realloc_calls_; }
int FaultInjectingPlatform::globalLockCalls() const { return lock_calls_; }
int FaultInjectingPlatform::writeCalls() const { return write_calls_; }

int FaultInjectingPlatform::liveBlocks() const {
  std::lock_guard<std::mutex> guard(live_mutex_);
  return static_cast<int>(live_count_);
}

bool FaultInjectingPlatform::CountAndCheck(std::atomic<int>& calls,
                                           const std::atomic<int>& failAt) {
  // fetch_add returns the old count, so adding 1 gives this call's own number, and two threads
  // cannot both match k. With k = 3, calls 1 and 2 pass, 3 fails and 4 passes again.
  int call = calls.fetch_add(1) + 1;
  int k = failAt.load();
  return k > 0 && call == k;
}

void FaultInjectingPlatform::Track(GlobalHandle block) {
  std::lock_guard<std::mutex> guard(live_mutex_);
  if (live_count_ == live_capacity_) {
    // Capacity runs 64, 128, 256 and so on. The first realloc gets a null pointer and so acts as
    // malloc.
    size_t capacity = live_capacity_ == 0 ? 64 : live_capacity_ * 2;
    void* grown = std::realloc(live_, capacity * sizeof(GlobalHandle));
    if (grown == nullptr) std::abort();  // a test double out of C heap
    live_ = static_cast<GlobalHandle*>(grown);
    live_capacity_ = capacity;
  }
  live_[live_count_++] = block;
}

bool FaultInjectingPlatform::Untrack(GlobalHandle block) {
  std::lock_guard<std::mutex> guard(live_mutex_);
  for (size_t i = 0; i < live_count_; ++i) {
    if (live_[i] == block) {
      // The last handle fills the gap, so order is not kept: removing A from A, B, C leaves C, B.
      live_[i] = live_[--live_count_];
      return true;
    }
  }
  return false;
}

GlobalHandle FaultInjectingPlatform::GlobalAlloc(uint32_t flags, size_t bytes) {
  if (CountAndCheck(alloc_calls_, fail_alloc_at_)) return nullptr;
  GlobalHandle block = inner().GlobalAlloc(flags, bytes);
  if (block != nullptr) Track(block);
  return block;
}

GlobalHandle FaultInjectingPlatform::GlobalReAlloc(GlobalHandle block, size_t bytes,
                                                   uint32_t flags) {
  if (CountAndCheck(realloc_calls_, fail_realloc_at_)) return nullptr;
  GlobalHandle moved = inner().GlobalReAlloc(block, bytes, flags);
  // A failed call keeps the old entry, since the old block is still allocated. An unmoved block
  // keeps its entry too, and a block that was not listed stays unlisted after a move.
  if (moved != nullptr && moved != block && Untrack(block)) Track(moved);
  return moved;
}

void* FaultInjectingPlatform::GlobalLock(GlobalHandle block) {
  if (CountAndCheck(lock_calls_, fail_lock_at_)) return nullptr;
  return inner().GlobalLock(block);
}

GlobalHandle FaultInjectingPlatform::GlobalFree(GlobalHandle block) {
  GlobalHandle refused = inner().GlobalFree(block);
  // Null means the block was freed. A refused block stays in the list and still counts as live.
  if (refused == nullptr && block != nullptr) Untrack(block);
  return refused;
}

bool FaultInjectingPlatform::WriteFile(FileHandle file, const void* data, uint32_t bytes,
                                       uint32_t* written) {
  // Two positions are checked against one number, so CountAndCheck, which counts on each use, does
  // not fit here. If both name the same call, the outright failure wins.
  int call = write_calls_.fetch_add(1) + 1;
  int fail_at = fail_write_at_.load();
  int short_at = short_write_at_.load();
  if (fail_at > 0 && call == fail_at) {
    if (written != nullptr) *written = 0;
    return false;
  }
  if (short_at > 0 && call == short_at) {
    // A 5-byte write becomes 2 bytes; a 1-byte write becomes 0 and is answered without calling the
    // inner platform.
    uint32_t half = bytes / 2;  // at least 1 byte less whenever bytes > 0
    if (half == 0) {
      if (written != nullptr) *written = 0;
      return true;
    }
    return inner().WriteFile(file, data, half, written);
  }
  return inner().WriteFile(file, data, bytes, written);
}

bool FaultInjectingPlatform::TruncateFile(FileHandle file) {
  if (fail_truncate_) return false;
  return inner().TruncateFile(file);
}

int FaultInjectingPlatform::ScreenPixelsPerInchX() {
  // Loaded once, so the value tested is the value returned even if another thread changes the
  // override in between.
  int dpi = dpi_override_.load();
  return dpi != 0 ? dpi : inner().ScreenPixelsPerInchX();
}

}  // namespace kzcss
