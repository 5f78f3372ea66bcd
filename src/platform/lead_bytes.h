// The lead bytes of the ANSI code page: the bytes that begin a two-byte
// character where the code page is a double-byte one (932, 936, 949, 950).
// There a lead byte and the byte after it are one character, whatever that
// second byte is. A single-byte code page has no lead byte.
//
// Promises: only the bytes 0x80..0xFF ever lead (no ANSI code page has an
// ASCII lead byte), so an ASCII byte is either a character of its own or
// the second byte of a pair. A plain value, cheap to copy; no allocation.
#pragma once

#include <cstdint>

namespace kzcss {

class LeadBytes {
 public:
  // No lead byte: a single-byte code page.
  LeadBytes() = default;

  // Marks `low`..`high` as lead bytes; the bytes below 0x80 among them are
  // left out.
  void AddRange(uint8_t low, uint8_t high) {
    for (unsigned byte = low < 0x80 ? 0x80 : low; byte <= high; ++byte) {
      lead_[byte] = true;
      any_ = true;
    }
  }

  bool empty() const { return !any_; }
  bool Contains(unsigned char byte) const { return lead_[byte]; }
  // One entry per byte value, for the lookups of the reader's loops.
  const bool* table() const { return lead_; }

 private:
  bool lead_[256] = {};
  bool any_ = false;
};

}  // namespace kzcss
