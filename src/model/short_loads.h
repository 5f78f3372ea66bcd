// Reading short texts a word at a time without reading past their end, for
// the hashes and comparisons of the model's lookup tables.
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

}  // namespace kzcss
