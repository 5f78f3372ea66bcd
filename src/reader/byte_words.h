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

#if defined(__GNUC__) && defined(__BYTE_ORDER__) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define KZCSS_BYTE_WORDS_IN_ORDER 1
// The `left` (1 to 7) bytes before `end` in the low bytes of a word, the
// bytes above them zero. The text is readable from `start`: when it holds a
// whole word, the word before `end` is loaded and shifted down.
inline uint64_t LoadTail(const char* start, const char* end, size_t left) {
  if (end - start >= 8) return LoadWord(end - 8) >> (8 * (8 - left));
  return LoadShort(end - left, left);
}

// The byte that the lowest of `marks` stands for, among the `left` bytes
// from `from`, or end when no mark lies among them.
inline const char* FirstMarked(uint64_t marks, const char* from, size_t left,
                               const char* end) {
  if (marks == 0) return end;
  // The lowest mark is exact, and it is the first byte in memory.
  const size_t first = static_cast<size_t>(__builtin_ctzll(marks)) / 8;
  return first < left ? from + first : end;
}
#endif

// The first byte in [from, end) below `bound` (up to 128) or equal to 127,
// or end; eight bytes a step, the last few in one step too.
inline const char* FindByteBelowOrDelete(const char* from, const char* end,
                                         unsigned char bound) {
#if defined(KZCSS_BYTE_WORDS_IN_ORDER)
  const char* const start = from;
  for (; end - from >= 8; from += 8) {
    const uint64_t word = LoadWord(from);
    const uint64_t marks = BytesBelow(word, bound) | BytesEqual(word, 127);
    if (marks != 0) return FirstMarked(marks, from, 8, end);
  }
  const size_t left = static_cast<size_t>(end - from);
  if (left == 0) return end;
  // The zero bytes above the tail may be marked; FirstMarked skips them.
  const uint64_t word = LoadTail(start, end, left);
  return FirstMarked(BytesBelow(word, bound) | BytesEqual(word, 127), from, left, end);
#else
  for (; from < end; ++from) {
    const unsigned char c = static_cast<unsigned char>(*from);
    if (c < bound || c == 127) return from;
  }
  return end;
#endif
}

// The first byte in [from, end) equal to `c`, or end; eight bytes a step.
// For the short texts of selectors, where a call to memchr costs more than
// the search.
inline const char* FindByte(const char* from, const char* end, char c) {
#if defined(KZCSS_BYTE_WORDS_IN_ORDER)
  const char* const start = from;
  const auto sought = static_cast<unsigned char>(c);
  for (; end - from >= 8; from += 8) {
    const uint64_t marks = BytesEqual(LoadWord(from), sought);
    if (marks != 0) return FirstMarked(marks, from, 8, end);
  }
  const size_t left = static_cast<size_t>(end - from);
  if (left == 0) return end;
  return FirstMarked(BytesEqual(LoadTail(start, end, left), sought), from, left, end);
#else
  for (; from < end; ++from) {
    if (*from == c) return from;
  }
  return end;
#endif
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
