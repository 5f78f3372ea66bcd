// Marks memory that nobody may touch for AddressSanitizer, so that a stray
// access to it is reported; without the sanitizer both calls do nothing.
//
// Promises: Poison and Unpoison never fail and change no byte.
// The caller must ensure: the range is memory the process owns, and it is
// unpoisoned again before it is handed to anyone or given back to the
// system.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KZCSS_ADDRESS_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KZCSS_ADDRESS_POISONING 1
#endif
#endif
#if defined(KZCSS_ADDRESS_POISONING)
#include <sanitizer/asan_interface.h>
#endif

namespace kzcss {
namespace portable {

inline void Poison(const void* begin, size_t bytes) {
#if defined(KZCSS_ADDRESS_POISONING)
  ASAN_POISON_MEMORY_REGION(begin, bytes);
#else
  (void)begin, (void)bytes;
#endif
}

inline void Unpoison(const void* begin, size_t bytes) {
#if defined(KZCSS_ADDRESS_POISONING)
  ASAN_UNPOISON_MEMORY_REGION(begin, bytes);
#else
  (void)begin, (void)bytes;
#endif
}

}  // namespace portable
}  // namespace kzcss
