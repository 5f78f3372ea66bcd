// The ANSI code page of the portable build: Windows-1252 in both
// directions, with the same contract as the Windows conversion functions.
//
// Promises:
// - Bytes 0x00-0x7F and 0xA0-0xFF map to the same code point; 0x80-0x9F map
//   as Windows-1252 does. The five bytes it leaves undefined (0x81, 0x8D,
//   0x8F, 0x90, 0x9D) map to U+0081, U+008D, U+008F, U+0090, U+009D and
//   back, so every byte round-trips.
// - A UTF-16 unit without a byte, a lone surrogate, or a valid surrogate pair
//   becomes one "?" (the pair as a whole, not one per unit).
// - A source length of -1 means "zero-terminated": the terminator is
//   converted and counted. 0 or below -1, or a null source, is refused (0).
// - With a null destination or a capacity of 0 the result is the size needed.
//   Otherwise it is the size written, or 0 when the capacity is too small;
//   then the destination is left unchanged. A negative capacity gives 0.
#pragma once

namespace kzcss {
namespace portable {

inline bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The units a conversion reads: `length`, or for -1 the units up to and
// including the terminator; 0 for a null source, 0 or below -1.
template <typename Unit>
long SourceLength(const Unit* src, int length) {
  if (src == nullptr || length == 0 || length < -1) return 0;
  if (length > 0) return length;
  long n = 0;
  while (src[n] != 0) ++n;
  return n + 1;
}

int WideToWindows1252(const char16_t* src, int srcUnits, char* dst, int dstBytes);
int Windows1252ToWide(const char* src, int srcBytes, char16_t* dst, int dstUnits);

}  // namespace portable
}  // namespace kzcss
