#include "import/input_text.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "import/utf8_decoder.h"
#include "platform/platform.h"
#include "wire/blocks.h"
#include "wire/status.h"

namespace kzcss {
namespace {

constexpr uint16_t kByteOrderMark = 0xFEFF;
constexpr uint16_t kSwappedByteOrderMark = 0xFFFE;
constexpr uint8_t kUtf8ByteOrderMark[3] = {0xEF, 0xBB, 0xBF};
// Probing goes page by page; a smaller guess than the real page size only
// probes more often.
constexpr uintptr_t kProbePage = 4096;

// Units before the terminating zero unit, found without touching memory
// that the platform does not report readable.
size_t CountUnits(const uint8_t* text, Platform& platform) {
  const uintptr_t start = reinterpret_cast<uintptr_t>(text);
  uintptr_t readable_end = start;
  for (size_t units = 0;; ++units) {
    uintptr_t unit = start + 2 * units;
    if (unit + 2 > readable_end) {
      uintptr_t page_end = (unit + 2 + kProbePage - 1) & ~(kProbePage - 1);
      // The range covers only pages the unit touches, so a refusal means the
      // unit itself is not readable.
      if (!platform.CanRead(text + 2 * units, page_end - unit)) Raise(FilterStatus::BadInput);
      readable_end = page_end;
    }
    if (text[2 * units] == 0 && text[2 * units + 1] == 0) return units;
    if (units >= static_cast<size_t>(INT_MAX) - 1) Raise(FilterStatus::BadInput);
  }
}

// The ANSI form of `count` UTF-16 units, the last of them the terminating
// zero unit, in a buffer of the size the conversion asks for: a double-byte
// code page may need two bytes for one unit. Characters the code page lacks
// get the platform's default character.
const char* ConvertToAnsi(const char16_t* units, size_t count, Platform& platform,
                          std::unique_ptr<char[]>& converted) {
  if (count == 0 || count > static_cast<size_t>(INT_MAX)) Raise(FilterStatus::BadInput);
  const int source = static_cast<int>(count);
  const int needed = platform.WideToAnsi(units, source, nullptr, 0);
  if (needed <= 0) Raise(FilterStatus::BadInput);
  converted.reset(new char[static_cast<size_t>(needed)]);
  const int written = platform.WideToAnsi(units, source, converted.get(), needed);
  if (written <= 0 || written > needed) {
    converted.reset();
    Raise(FilterStatus::BadInput);
  }
  // The converted terminator is the last byte written.
  converted[static_cast<size_t>(written) - 1] = '\0';
  return converted.get();
}

const char* DecodeUtf16(const uint8_t* text, bool swapped, Platform& platform,
                        std::unique_ptr<char[]>& converted) {
  size_t n = CountUnits(text, platform);  // the mark included
  if (n == 0) Raise(FilterStatus::BadInput);

  // An aligned copy in host order of the n + 1 units, terminator included.
  std::vector<char16_t> units(n + 1);
  for (size_t i = 0; i <= n; ++i) {
    uint16_t unit = wire::ReadU16(text + 2 * i);
    if (swapped) unit = static_cast<uint16_t>((unit >> 8) | (unit << 8));
    units[i] = static_cast<char16_t>(unit);
  }

  // The n units after the mark are the text and its terminator.
  return ConvertToAnsi(units.data() + 1, n, platform, converted);
}

// `text` is a readable zero-terminated string that starts with the mark.
// Its UTF-16 form goes the way of UTF-16 input, so the two encodings of one
// text give the same ANSI text; a text of only the mark gives an empty one.
const char* DecodeUtf8(const char* text, Platform& platform, std::unique_ptr<char[]>& converted) {
  const size_t length = std::strlen(text) - sizeof kUtf8ByteOrderMark;
  std::vector<char16_t> units;
  units.reserve(length + 1);
  AppendUtf8AsUtf16(reinterpret_cast<const uint8_t*>(text) + sizeof kUtf8ByteOrderMark, length,
                    units);
  units.push_back(0);
  return ConvertToAnsi(units.data(), units.size(), platform, converted);
}

bool StartsWithUtf8ByteOrderMark(const uint8_t* text) {
  // Each byte is tested before the next is read: a byte that is not the
  // mark's may be the terminator, and nothing after it need be readable.
  for (size_t i = 0; i < sizeof kUtf8ByteOrderMark; ++i) {
    if (text[i] != kUtf8ByteOrderMark[i]) return false;
  }
  return true;
}

}  // namespace

void CheckResultAddress(Platform& platform, const void* resultAddress) {
  if (resultAddress == nullptr || !platform.CanRead(resultAddress, sizeof(GlobalHandle)) ||
      !platform.CanWrite(resultAddress, sizeof(GlobalHandle))) {
    Raise(FilterStatus::Failed);
  }
}

const char* DecodeCssText(Platform& platform, const void* text,
                          std::unique_ptr<char[]>& converted) {
  const uint8_t* bytes = static_cast<const uint8_t*>(text);
  // Every usable text has two readable bytes: a mark, or a first byte and
  // at least its terminator. So one probe of two bytes answers for the
  // empty text and the mark, and where it fails no kind of text is there.
  if (bytes == nullptr || !platform.CanRead(bytes, 2) || bytes[0] == 0) {
    Raise(FilterStatus::BadInput);
  }
  const uint16_t first = wire::ReadU16(bytes);
  if (first == kByteOrderMark) return DecodeUtf16(bytes, false, platform, converted);
  if (first == kSwappedByteOrderMark) return DecodeUtf16(bytes, true, platform, converted);
  const char* ansi = reinterpret_cast<const char*>(bytes);
  if (!platform.CanReadString(ansi)) Raise(FilterStatus::BadInput);
  if (StartsWithUtf8ByteOrderMark(bytes)) return DecodeUtf8(ansi, platform, converted);
  return ansi;
}

}  // namespace kzcss
