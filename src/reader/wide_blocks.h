// Thirty-two bytes at a time: the any-of-these-bytes mask of byte_blocks.h
// over twice the width, for the scanner's long runs of ordinary bytes, on
// processors that have the instructions (AVX2). Elsewhere, and where this
// build cannot use them, WideBlocksInUse() is false and the scanner keeps
// to sixteen bytes a step; both give the same results.
//
// The caller must ensure that thirty-two bytes can be read at the position,
// and calls AnyByteMask32 only from a function compiled for AVX2
// (KZCSS_WIDE_TARGET) while WideBlocksInUse() is true.
#pragma once

#include <cstdint>

// Only for 64-bit x86 outside Windows: there the compiler keeps the stack
// aligned for the 32-byte registers.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
#define KZCSS_WIDE_BLOCKS 1
#define KZCSS_WIDE_TARGET __attribute__((target("avx2")))
#include <immintrin.h>
#else
#define KZCSS_WIDE_BLOCKS 0
#define KZCSS_WIDE_TARGET
#endif

namespace kzcss {

// True when the scanner takes thirty-two bytes a step: the processor has
// AVX2 and no test has turned the wide steps off.
bool WideBlocksInUse();

// For tests, so that they cover both widths on one processor: off keeps the
// scanner to sixteen bytes a step; on restores what the processor allows.
// Not to be called while another thread parses.
void SetWideBlocksForTesting(bool on);

#if KZCSS_WIDE_BLOCKS
// The bytes of the thirty-two at `at` equal to any of `chars`, one bit
// each, lowest bit first.
template <typename... Chars>
KZCSS_WIDE_TARGET inline uint32_t AnyByteMask32(const char* at, Chars... chars) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  __m256i hits = _mm256_setzero_si256();
  ((hits = _mm256_or_si256(hits, _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(chars)))), ...);
  return static_cast<uint32_t>(_mm256_movemask_epi8(hits));
}
#endif

}  // namespace kzcss
