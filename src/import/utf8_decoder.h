// UTF-8 to UTF-16, for CSS text that arrives with a UTF-8 byte-order mark.
//
// Promises:
// - Well-formed UTF-8 gives its code points; those above U+FFFF become a
//   surrogate pair, as UTF-16 text would carry them.
// - Ill-formed input never fails: each maximal subpart of an ill-formed
//   sequence becomes one U+FFFD, the practice the Unicode Standard
//   recommends, so "E1 80 41" gives U+FFFD "A", the overlong "C0 AF" two
//   U+FFFD, an encoded surrogate "ED A0 80" three, and a sequence cut off by
//   the end of the input one.
// - Exactly `length` bytes are read; a zero byte is decoded like any other.
// The decoding is our own rather than the system's, so the Windows and the
// portable builds replace exactly the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kzcss {

// Appends the UTF-16 form of the `length` bytes at `bytes` to `units`.
void AppendUtf8AsUtf16(const uint8_t* bytes, size_t length, std::vector<char16_t>& units);

}  // namespace kzcss
