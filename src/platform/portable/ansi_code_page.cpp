#include "platform/portable/ansi_code_page.h"

#include <cstddef>
#include <cstdint>

namespace kzcss {
namespace portable {
namespace {

// Code points of the bytes 0x80 to 0x9F. The undefined bytes map to the C1
// control with the same number.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kDefaultChar = '?';

char16_t ByteToUnit(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

// The byte of a unit, or -1 when it has none.
int UnitToByte(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return unit;
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == unit) return 0x80 + i;
  return -1;
}

}  // namespace

int WideToWindows1252(const char16_t* src, int srcUnits, char* dst, int dstBytes) {
  long units = SourceLength(src, srcUnits);
  if (units == 0 || dstBytes < 0) return 0;

  // First pass counts, so a too-small destination is left untouched.
  long needed = 0;
  for (long i = 0; i < units; ++i, ++needed) {
    if (IsHighSurrogate(src[i]) && i + 1 < units && IsLowSurrogate(src[i + 1])) ++i;
  }
  if (needed > INT32_MAX) return 0;
  if (dst == nullptr || dstBytes == 0) return static_cast<int>(needed);
  if (needed > dstBytes) return 0;

  long out = 0;
  for (long i = 0; i < units; ++i) {
    char16_t unit = src[i];
    if (IsHighSurrogate(unit) && i + 1 < units && IsLowSurrogate(src[i + 1])) {
      ++i;
      dst[out++] = kDefaultChar;
      continue;
    }
    int byte = UnitToByte(unit);
    dst[out++] = byte < 0 ? kDefaultChar : static_cast<char>(byte);
  }
  return static_cast<int>(out);
}

int Windows1252ToWide(const char* src, int srcBytes, char16_t* dst, int dstUnits) {
  long bytes = SourceLength(src, srcBytes);
  if (bytes == 0 || dstUnits < 0 || bytes > INT32_MAX) return 0;
  if (dst == nullptr || dstUnits == 0) return static_cast<int>(bytes);
  if (bytes > dstUnits) return 0;
  // Widened as ASCII and Latin-1 first, in a loop the compiler vectorizes;
  // then the bytes 0x80 to 0x9F, which are rare, get their own units.
  unsigned char high = 0;
  for (long i = 0; i < bytes; ++i) {
    const unsigned char byte = static_cast<unsigned char>(src[i]);
    dst[i] = byte;
    high |= byte & 0x80;
  }
  if (high == 0) return static_cast<int>(bytes);
  for (long i = 0; i < bytes; ++i) dst[i] = ByteToUnit(static_cast<unsigned char>(src[i]));
  return static_cast<int>(bytes);
}

}  // namespace portable
}  // namespace kzcss
