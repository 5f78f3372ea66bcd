#include "support/double_byte_platform.h"

#include <utility>

#include "platform/portable/ansi_code_page.h"

namespace kzcss {
namespace {

constexpr char kDefaultChar = '?';

// The portable conversion's own rules for lengths and surrogate pairs.
using portable::IsHighSurrogate;
using portable::IsLowSurrogate;
using portable::SourceLength;

}  // namespace

DoubleBytePlatform::DoubleBytePlatform(Platform& inner, std::vector<Range> leads,
                                       std::vector<Character> table)
    : ForwardingPlatform(inner), table_(std::move(table)) {
  for (const Range& range : leads) lead_.AddRange(range.first, range.last);
}

DoubleBytePlatform DoubleBytePlatform::Like932(Platform& inner) {
  return DoubleBytePlatform(inner, {{0x81, 0x9F}, {0xE0, 0xFC}},
                            {
                                {u'\u30BD', 0x83, 0x5C},  // ソ
                                {u'\u30D5', 0x83, 0x74},  // フ
                                {u'\u30C8', 0x83, 0x67},  // ト
                                {u'\u8868', 0x95, 0x5C},  // 表
                                {u'\u30DC', 0x83, 0x7B},  // ボ
                                {u'\u30BF', 0x83, 0x5E},  // タ
                                {u'\u30F3', 0x83, 0x93},  // ン
                                {u'\u30DE', 0x83, 0x7D},  // マ
                                {u'\u30FC', 0x81, 0x5B},  // ー
                                {u'\u30AF', 0x83, 0x4E},  // ク
                                {u'\u30B9', 0x83, 0x58},  // ス
                                {u'\u30DD', 0x83, 0x7C},  // ポ
                                {u'\u00D7', 0x81, 0x7E},  // ×
                                {u'\u898B', 0x8C, 0xA9},  // 見
                                {u'\u51FA', 0x8F, 0x6F},  // 出
                                {u'\u3057', 0x82, 0xB5},  // し
                            });
}

const DoubleBytePlatform::Character* DoubleBytePlatform::Find(char16_t unit) const {
  for (const Character& c : table_) {
    if (c.unit == unit) return &c;
  }
  return nullptr;
}

char16_t DoubleBytePlatform::UnitOf(uint8_t lead, uint8_t second) const {
  for (const Character& c : table_) {
    if (c.lead == lead && c.second == second) return c.unit;
  }
  return kDefaultChar;
}

int DoubleBytePlatform::WideToAnsi(const char16_t* src, int srcUnits, char* dst, int dstBytes) {
  const long units = SourceLength(src, srcUnits);
  if (units == 0 || dstBytes < 0) return 0;
  // Counted first, so that a destination too small is left untouched.
  std::vector<char> out;
  for (long i = 0; i < units; ++i) {
    const char16_t unit = src[i];
    if (unit < 0x80) {
      out.push_back(static_cast<char>(unit));
    } else if (const Character* c = Find(unit)) {
      out.push_back(static_cast<char>(c->lead));
      out.push_back(static_cast<char>(c->second));
    } else {
      if (IsHighSurrogate(unit) && i + 1 < units && IsLowSurrogate(src[i + 1])) ++i;
      out.push_back(kDefaultChar);
    }
  }
  const int needed = static_cast<int>(out.size());
  if (dst == nullptr || dstBytes == 0) return needed;
  if (needed > dstBytes) return 0;
  for (int i = 0; i < needed; ++i) dst[i] = out[static_cast<size_t>(i)];
  return needed;
}

int DoubleBytePlatform::AnsiToWide(const char* src, int srcBytes, char16_t* dst, int dstUnits) {
  const long bytes = SourceLength(src, srcBytes);
  if (bytes == 0 || dstUnits < 0) return 0;
  std::vector<char16_t> out;
  for (long i = 0; i < bytes; ++i) {
    const uint8_t byte = static_cast<uint8_t>(src[i]);
    if (byte < 0x80) {
      out.push_back(byte);
    } else if (lead_.Contains(byte) && i + 1 < bytes) {
      out.push_back(UnitOf(byte, static_cast<uint8_t>(src[i + 1])));
      ++i;
    } else {
      out.push_back(kDefaultChar);
    }
  }
  const int needed = static_cast<int>(out.size());
  if (dst == nullptr || dstUnits == 0) return needed;
  if (needed > dstUnits) return 0;
  for (int i = 0; i < needed; ++i) dst[i] = out[static_cast<size_t>(i)];
  return needed;
}

}  // namespace kzcss
