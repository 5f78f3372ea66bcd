// Eight bytes at a time: tests over a 64-bit word of text that tell whether
// any of its bytes is a given byte or lies below a bound. The answer "some
// byte matches" is exact; which bytes are marked above the lowest true match
// may not be, so callers only trust the lowest mark or the yes/no answer.
#pragma once

#include <cstdint>
#include <cstring>

namespace kzcss {

constexpr uint64_t kEveryByte = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The eight bytes at `at`, which must all be readable.
inline uint64_t Load8(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// High bit set in each byte below `bound` (up to 128), nothing for 128..255.
inline uint64_t BytesBelow(uint64_t word, unsigned char bound) {
  return (word - kEveryByte * bound) & ~word & kHighBits;
}

// High bit set in each byte equal to `c`.
inline uint64_t BytesEqual(uint64_t word, unsigned char c) {
  return BytesBelow(word ^ (kEveryByte * c), 1);
}

}  // namespace kzcss
