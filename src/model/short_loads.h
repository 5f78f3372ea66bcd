// Reading and copying short texts a word at a time without touching bytes
// past their end, for the hashes and comparisons of the model's lookup
// tables and the model's text copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kzcss {

// The eight bytes at `at`, which must all be readable.
inline uint64_t LoadWord(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// The `count` (below 8) bytes at `at` in the low bytes of a word, in at
// most three loads and never past them. The same bytes always give the same
// word, whatever the byte order, and different bytes of one count differ.
inline uint64_t LoadShort(const char* at, size_t count) {
  uint64_t word = 0;
  size_t done = 0;
  if (count >= 4) {
    uint32_t four;
    std::memcpy(&four, at, 4);
    word = four;
    done = 4;
  }
  if (count - done >= 2) {
    uint16_t two;
    std::memcpy(&two, at + done, 2);
    word |= uint64_t{two} << (8 * done);
    done += 2;
  }
  if (count > done) word |= uint64_t{static_cast<unsigned char>(at[done])} << (8 * done);
  return word;
}

// Copies `count` bytes from `from` to `to` (which do not overlap), reading
// and writing none outside them. Texts of the model are mostly a few bytes
// long, where two overlapping moves beat a call to memcpy.
inline void CopyShort(char* to, const char* from, size_t count) {
  if (count >= 8 && count <= 16) {
    const uint64_t head = LoadWord(from);
    const uint64_t tail = LoadWord(from + count - 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + count - 8, &tail, 8);
  } else if (count >= 4 && count < 8) {
    uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + count - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + count - 4, &tail, 4);
  } else if (count < 4) {
    for (size_t i = 0; i < count; ++i) to[i] = from[i];
  } else {
    std::memcpy(to, from, count);
  }
}

}  // namespace kzcss
