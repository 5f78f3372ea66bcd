/*
 * Replaces the global operator new and delete so that a block's size joins a running total on
 * allocation and leaves it on release, while a second counter keeps the highest total reached. To
 * measure a call, reset the peak, run it, then read the peak. Both counters are process-wide
 * atomics, so work on other threads counts too.
 */
#include "heap_stats.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_inUse{0};
std::atomic<size_t> g_peak{0};

void* Track(void* p) {
  if (p == nullptr) return nullptr;
  const size_t now = g_inUse.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  size_t peak = g_peak.load(std::memory_order_relaxed);
  // A failed exchange reloads `peak`, so the loop ends once this total is stored or another thread
  // has stored one at least as high.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void Untrack(void* p) {
  // The size must be read before the free, and as the same usable size that Track added, or the
  // total would drift.
  if (p != nullptr) g_inUse.fetch_sub(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(size_t n) {
  // malloc(0) may return null, which would look like exhaustion and throw, so 0 bytes are
  // requested as 1.
  if (void* p = Track(std::malloc(n == 0 ? 1 : n))) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  return Track(std::malloc(n == 0 ? 1 : n));
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  return Track(std::malloc(n == 0 ? 1 : n));
}
void operator delete(void* p) noexcept { Untrack(p); }
void operator delete[](void* p) noexcept { Untrack(p); }
void operator delete(void* p, size_t) noexcept { Untrack(p); }
void operator delete[](void* p, size_t) noexcept { Untrack(p); }

namespace kzcss::bench {
size_t HeapBytesInUse() { return g_inUse.load(); }
void ResetHeapPeak() { g_peak.store(g_inUse.load()); }
size_t HeapPeakBytes() { return g_peak.load(); }
}  // namespace kzcss::bench
