#include "support/allocation_failure.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kzcss::testing {
namespace {

// Plain thread-locals with constant initialisers: usable from the first
// allocation of every thread, before any constructor has run.
thread_local long t_count = 0;
thread_local long t_fail_at = 0;

// Counts an allocation; true when it is the one that must fail.
bool CountAndCheck() {
  long n = ++t_count;
  if (t_fail_at != 0 && n == t_fail_at) {
    t_fail_at = 0;
    return true;
  }
  return false;
}

void* Allocate(std::size_t size, std::size_t alignment) {
  if (size == 0) size = 1;
  for (;;) {
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
      p = std::malloc(size);
    } else if (posix_memalign(&p, alignment, size) != 0) {
      p = nullptr;
    }
    if (p != nullptr) return p;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) return nullptr;
    handler();
  }
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  if (CountAndCheck()) throw std::bad_alloc();
  void* p = Allocate(size, alignment);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept {
  if (CountAndCheck()) return nullptr;
  try {
    return Allocate(size, alignment);
  } catch (...) {  // a new handler may throw
    return nullptr;
  }
}

constexpr std::size_t kDefault = alignof(std::max_align_t);
std::size_t Align(std::align_val_t a) { return static_cast<std::size_t>(a); }

}  // namespace

void FailAllocationAt(long k) {
  t_count = 0;
  t_fail_at = k > 0 ? k : 0;
}

long AllocationCount() { return t_count; }

void ResetAllocationCount() { t_count = 0; }

ScopedAllocationFailure::ScopedAllocationFailure(long k) { FailAllocationAt(k); }
ScopedAllocationFailure::~ScopedAllocationFailure() { FailAllocationAt(0); }

}  // namespace kzcss::testing

using kzcss::testing::AllocateOrNull;
using kzcss::testing::AllocateOrThrow;

void* operator new(std::size_t size) { return AllocateOrThrow(size, kzcss::testing::kDefault); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kzcss::testing::kDefault); }
void* operator new(std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, kzcss::testing::Align(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, kzcss::testing::Align(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, kzcss::testing::kDefault);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, kzcss::testing::kDefault);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, kzcss::testing::Align(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, kzcss::testing::Align(a));
}

// Every form releases with free, matching the allocations above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
