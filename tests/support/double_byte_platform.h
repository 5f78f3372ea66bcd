// A test double: a platform whose ANSI code page is a double-byte one, so
// that the reading of pairs is tested on every system, not only under Wine
// with a Japanese locale. It declares lead-byte ranges and converts between
// UTF-16 and its code page with a small table of two-byte characters; every
// other service forwards to the inner platform (ForwardingPlatform).
//
// The conversions follow the Windows functions as the Platform interface
// states them: ASCII is itself; a character of the table is its two bytes;
// any other unit becomes "?", as a surrogate pair does. Back to UTF-16, a
// lead byte and the byte after it are one character: the table's, or "?";
// a lead byte at the very end, or a byte 0x80..0xFF that leads nothing,
// is "?" too.
//
// The caller must ensure: the inner platform outlives the double.
#pragma once

#include <cstdint>
#include <vector>

#include "support/forwarding_platform.h"

namespace kzcss {

class DoubleBytePlatform : public ForwardingPlatform {
 public:
  struct Range {
    uint8_t first;
    uint8_t last;
  };
  struct Character {
    char16_t unit;
    uint8_t lead;
    uint8_t second;
  };

  DoubleBytePlatform(Platform& inner, std::vector<Range> leads, std::vector<Character> table);

  // Code page 932's lead bytes (81..9F, E0..FC) and its bytes for the
  // characters the tests use: ソ 83 5C, 表 95 5C, ボ 83 7B, マ 83 7D, ー 81 5B,
  // ポ 83 7C, × 81 7E among them, whose second bytes are \ { } [ | ~.
  static DoubleBytePlatform Like932(Platform& inner);

  int WideToAnsi(const char16_t* src, int srcUnits, char* dst, int dstBytes) override;
  int AnsiToWide(const char* src, int srcBytes, char16_t* dst, int dstUnits) override;
  LeadBytes AnsiLeadBytes() override { return lead_; }

 private:
  // The table's character for the pair, or "?".
  char16_t UnitOf(uint8_t lead, uint8_t second) const;
  // The table's entry for the unit, or null.
  const Character* Find(char16_t unit) const;

  LeadBytes lead_;
  std::vector<Character> table_;
};

}  // namespace kzcss
