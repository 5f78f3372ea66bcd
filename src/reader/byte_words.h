// Eight bytes at a time: tests over a 64-bit word of text that tell whether
// any of its bytes is a given byte or lies below a bound. The answer "some
// byte matches" is exact; which bytes are marked above the lowest true match
// may not be, so callers only trust the lowest mark or the yes/no answer.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/short_loads.h"
#include "model/text.h"

namespace kzcss {

constexpr uint64_t kEveryByte = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// High bit set in each byte below `bound` (up to 128), nothing for 128..255.
inline uint64_t BytesBelow(uint64_t word, unsigned char bound) {
  return (word - kEveryByte * bound) & ~word & kHighBits;
}

// High bit set in each byte equal to `c`.
inline uint64_t BytesEqual(uint64_t word, unsigned char c) {
  return BytesBelow(word ^ (kEveryByte * c), 1);
}

// The first byte in [from, end) below `bound` (up to 128) or equal to 127,
// or end; eight bytes a step.
inline const char* FindByteBelowOrDelete(const char* from, const char* end,
                                         unsigned char bound) {
  for (; end - from >= 8; from += 8) {
    const uint64_t word = LoadWord(from);
    const uint64_t marks = BytesBelow(word, bound) | BytesEqual(word, 127);
    if (marks == 0) continue;
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The lowest mark is exact, and it is the first byte in memory.
    return from + __builtin_ctzll(marks) / 8;
#else
    break;
#endif
  }
  for (; from < end; ++from) {
    const unsigned char c = static_cast<unsigned char>(*from);
    if (c < bound || c == 127) return from;
  }
  return end;
}

// The first byte in [from, end) equal to `c`, or end; eight bytes a step.
// For the short texts of selectors, where a call to memchr costs more than
// the search.
inline const char* FindByte(const char* from, const char* end, char c) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  for (; end - from >= 8; from += 8) {
    const uint64_t marks = BytesEqual(LoadWord(from), static_cast<unsigned char>(c));
    // The lowest mark is exact, and it is the first byte in memory.
    if (marks != 0) return from + __builtin_ctzll(marks) / 8;
  }
#endif
  for (; from < end; ++from) {
    if (*from == c) return from;
  }
  return end;
}

// True when `text` holds a byte below `bound` (up to 128) or 127.
inline bool HasByteBelowOrDelete(std::string_view text, unsigned char bound) {
  const char* end = text.data() + text.size();
  return FindByteBelowOrDelete(text.data(), end, bound) != end;
}

// True when `text` holds a control byte (0..31 or 127).
inline bool HasControlBytes(std::string_view text) {
  return HasByteBelowOrDelete(text, 32);
}

}  // namespace kzcss
