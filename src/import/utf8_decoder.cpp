#include "import/utf8_decoder.h"

namespace kzcss {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// What a lead byte starts: the bytes of the whole sequence, and the range
// its second byte must lie in. The ranges of the second byte are narrower
// after E0, ED, F0 and F4; they exclude overlong forms, surrogates and code
// points above U+10FFFF. Every later byte lies in 80..BF.
struct Lead {
  int length;  // 0: the byte starts no sequence
  uint8_t secondLow, secondHigh;
};

Lead LeadOf(uint8_t byte) {
  if (byte < 0x80) return {1, 0, 0};
  if (byte < 0xC2) return {0, 0, 0};  // a continuation byte, or overlong C0, C1
  if (byte < 0xE0) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte < 0xF0) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte < 0xF4) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};  // F5..FF
}

}  // namespace

Utf8Step DecodeUtf8(const uint8_t* bytes, size_t length) {
  const uint8_t lead = bytes[0];
  const Lead kind = LeadOf(lead);
  if (kind.length == 1) return {lead, 1, true};
  if (kind.length == 0) return {kReplacement, 1, false};
  // The lead byte and as many following bytes as can continue it. A byte
  // that cannot is not taken: it starts the next character.
  char32_t code = lead & (0x7F >> kind.length);
  size_t taken = 1;
  while (taken < static_cast<size_t>(kind.length) && taken < length) {
    const uint8_t next = bytes[taken];
    const uint8_t low = taken == 1 ? kind.secondLow : 0x80;
    const uint8_t high = taken == 1 ? kind.secondHigh : 0xBF;
    if (next < low || next > high) break;
    code = (code << 6) | (next & 0x3F);
    ++taken;
  }
  if (taken != static_cast<size_t>(kind.length)) return {kReplacement, taken, false};
  return {code, taken, true};
}

bool AppendUtf8AsUtf16(const uint8_t* bytes, size_t length, std::vector<char16_t>& units) {
  bool wellFormed = true;
  for (size_t i = 0; i < length;) {
    const Utf8Step step = DecodeUtf8(bytes + i, length - i);
    wellFormed = wellFormed && step.wellFormed;
    if (step.code < 0x10000) {
      units.push_back(static_cast<char16_t>(step.code));
    } else {
      const char32_t offset = step.code - 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
    i += step.bytes;
  }
  return wellFormed;
}

}  // namespace kzcss
