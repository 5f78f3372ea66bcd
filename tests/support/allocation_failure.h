// Injected failure of ordinary memory allocation, for tests.
//
// The test support library replaces the global operator new and operator
// new[] (every throwing form fails by throwing std::bad_alloc, every nothrow
// form by returning null) with versions on malloc and free that count the
// allocations of the calling thread. Counting is always on and costs one
// thread-local increment; a failure fires only when armed.
//
// Works under AddressSanitizer: a replacement operator new in the executable
// takes precedence over the sanitizer's, and malloc and free are still
// checked by it.
#pragma once

namespace kzcss::testing {

// The k-th (1-based) ordinary allocation from now on (on the calling thread)
// throws std::bad_alloc (or returns null for a nothrow form); 0 disables.
// Resets the count. The failure fires once.
void FailAllocationAt(long k);
// Allocations counted on this thread since the last FailAllocationAt or
// ResetAllocationCount.
long AllocationCount();
void ResetAllocationCount();

// Arms FailAllocationAt(k) for its lifetime and disarms it on destruction.
class ScopedAllocationFailure {
 public:
  explicit ScopedAllocationFailure(long k);
  ~ScopedAllocationFailure();
  ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
  ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;
};

}  // namespace kzcss::testing
