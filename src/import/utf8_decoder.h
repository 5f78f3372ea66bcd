// UTF-8 decoding, one policy for every caller: the import of CSS text that
// arrives with a UTF-8 byte-order mark, and the tool's texts.
//
// Promises:
// - Well-formed UTF-8 gives its code points.
// - Each maximal subpart of an ill-formed sequence is one replacement
//   (U+FFFD), the practice the Unicode Standard recommends: "E1 80 41" gives
//   U+FFFD "A", the overlong "C0 AF" two U+FFFD, an encoded surrogate
//   "ED A0 80" three, and a sequence cut off by the end of the input one.
//   The step says it replaced, so a caller that must refuse bad input can.
// - Exactly `length` bytes are read; a zero byte is decoded like any other.
// The decoding is our own rather than the system's, so the Windows and the
// portable builds replace exactly the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kzcss {

struct Utf8Step {
  char32_t code;    // the code point, or U+FFFD
  size_t bytes;     // bytes taken, at least 1
  bool wellFormed;  // false: `code` replaces an ill-formed subpart
};

// The character that starts at `bytes`; `length` must be at least 1.
Utf8Step DecodeUtf8(const uint8_t* bytes, size_t length);

// Appends the UTF-16 form of the `length` bytes at `bytes` to `units`: code
// points above U+FFFF become a surrogate pair, as UTF-16 text carries them.
// True when no byte was replaced.
bool AppendUtf8AsUtf16(const uint8_t* bytes, size_t length, std::vector<char16_t>& units);

}  // namespace kzcss
