// A test double: decorates another Platform, counts calls and makes chosen
// ones fail, so tests can reach the failure paths of the filter.
//
// Counting starts at construction or at Reset(). k is 1-based; 0 disables.
// Every armed fault fires once, on exactly the k-th call of its kind, and the
// failing call is counted. All other calls forward to the inner platform
// (ForwardingPlatform).
//
// Promises: safe to use from several threads; the bookkeeping never uses the
// C++ free store, so it coexists with injected allocation failures.
// The caller must ensure: the inner platform outlives the decorator.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

#include "support/forwarding_platform.h"

namespace kzcss {

class FaultInjectingPlatform : public ForwardingPlatform {
 public:
  explicit FaultInjectingPlatform(Platform& inner);
  ~FaultInjectingPlatform() override;
  FaultInjectingPlatform(const FaultInjectingPlatform&) = delete;
  FaultInjectingPlatform& operator=(const FaultInjectingPlatform&) = delete;

  // Counters to 0, no faults armed, the resolution override removed. Blocks
  // allocated earlier still count as live until they are freed.
  void Reset();
  void FailGlobalAllocAt(int k);    // the k-th GlobalAlloc returns null
  void FailGlobalReAllocAt(int k);  // the k-th GlobalReAlloc returns null (block unchanged)
  void FailGlobalLockAt(int k);     // the k-th GlobalLock returns null
  void FailWriteAt(int k);          // the k-th WriteFile returns false, writing nothing
  // The k-th WriteFile writes half (at least 1 byte less) and returns true.
  void ShortWriteAt(int k);
  void FailTruncate(bool fail);          // TruncateFile returns false
  void SetScreenPixelsPerInch(int dpi);  // override the resolution (0 = inner's)

  int globalAllocCalls() const;
  int globalReAllocCalls() const;
  int globalLockCalls() const;
  int writeCalls() const;
  // Blocks allocated through this decorator and not yet freed through it.
  int liveBlocks() const;

  GlobalHandle GlobalAlloc(uint32_t flags, size_t bytes) override;
  GlobalHandle GlobalReAlloc(GlobalHandle block, size_t bytes, uint32_t flags) override;
  void* GlobalLock(GlobalHandle block) override;
  GlobalHandle GlobalFree(GlobalHandle block) override;

  bool WriteFile(FileHandle file, const void* data, uint32_t bytes, uint32_t* written) override;
  bool TruncateFile(FileHandle file) override;

  int ScreenPixelsPerInchX() override;

 private:
  // Counts a call and tells whether it is the armed one.
  static bool CountAndCheck(std::atomic<int>& calls, const std::atomic<int>& failAt);
  void Track(GlobalHandle block);
  // Forgets `block`; false when it was not allocated through this decorator.
  bool Untrack(GlobalHandle block);

  std::atomic<int> alloc_calls_{0}, realloc_calls_{0}, lock_calls_{0}, write_calls_{0};
  std::atomic<int> fail_alloc_at_{0}, fail_realloc_at_{0}, fail_lock_at_{0}, fail_write_at_{0},
      short_write_at_{0};
  std::atomic<bool> fail_truncate_{false};
  std::atomic<int> dpi_override_{0};

  // Handles allocated here and not yet freed, in a C-heap array.
  mutable std::mutex live_mutex_;
  GlobalHandle* live_ = nullptr;
  size_t live_count_ = 0;
  size_t live_capacity_ = 0;
};

}  // namespace kzcss
