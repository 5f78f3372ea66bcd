// The host's style list as the tool sees it from outside the library: byte
// offsets of the style list header, the style record and its extension
// items, plus little-endian access that never assumes alignment.
//
// The tool is a host; it deliberately does not include the library's own
// internal headers, so these offsets are restated here from the host side.
// Callers must check that every offset they read lies inside their buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kztool {

inline uint16_t GetU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline int16_t GetI16(const uint8_t* p) {
  return static_cast<int16_t>(GetU16(p));
}
inline uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Import result block: a 16-byte header, then records back to back.
namespace list_header {
constexpr size_t kSize = 16;
constexpr size_t kBytesInUse = 0;
constexpr size_t kHeaderSize = 4;
constexpr size_t kConstant = 8;
constexpr size_t kRecordCount = 12;
constexpr uint32_t kConstantValue = 100;
}  // namespace list_header

// One style record: fixed part, UTF-16 name, extension items.
namespace rec {
constexpr size_t kFixedSize = 274;
constexpr size_t kRecordSize = 0, kStyleType = 4, kBaseStyle = 8,
                 kFontHeight = 10, kFontWeight = 18, kItalic = 20,
                 kUnderline = 21, kStrikeOut = 22, kFaceName = 28,
                 kFaceNameW = 76, kTextColor = 142, kBackColor = 146,
                 kParaFormat = 150, kLeftIndent = 152, kRightIndent = 154,
                 kFirstIndent = 156, kSpaceBefore = 158, kSpaceAfter = 160,
                 kLineSpacing = 162, kFrameFlags = 164, kFrameWidth = 166,
                 kFrameDistance = 168, kListType = 212, kListLevel = 214,
                 kList216 = 216, kList217 = 217, kList219 = 219,
                 kList221 = 221, kList223 = 223, kBulletChar = 225,
                 kList226 = 226, kNameLength = 246, kCharValid = 248,
                 kParaValid = 252, kName = 274;
constexpr size_t kFaceNameBytes = 32;
constexpr size_t kFaceNameWUnits = 32;

constexpr uint32_t kNoTextColor = 0x40000000;
constexpr uint32_t kNoBackColor = 0x50000000;
}  // namespace rec

namespace char_bit {
constexpr uint32_t kFaceName = 0x1, kFontHeight = 0x2, kFontWeight = 0x4,
                   kItalic = 0x8, kUnderline = 0x10, kStrikeOut = 0x20,
                   kTextColor = 0x80, kBackColor = 0x100;
}
namespace para_bit {
constexpr uint32_t kAlignment = 0x1, kLeftIndent = 0x2, kRightIndent = 0x4,
                   kFirstIndent = 0x8, kSpaceBefore = 0x10, kSpaceAfter = 0x20,
                   kLineSpacing = 0x40, kFrameFlags = 0x80, kFrameWidth = 0x100,
                   kListType = 0x800, kListLevel = 0x1000,
                   kListFields = 0x8000 | 0x10000 | 0x20000 | 0x40000 | 0x80000,
                   kPagination = 0x100000;
}

// Extension items: size, kind, a, b, c (u32 each); size 24 adds a value;
// a display item of size 52 carries a 32-byte table cell part.
namespace ext {
constexpr uint32_t kHeadSize = 20;
constexpr uint32_t kValueSize = 24;
constexpr uint32_t kTableDisplaySize = 52;
constexpr uint32_t kDisplayKind = 1;
}  // namespace ext

namespace cell {
constexpr size_t kSize = 32;
constexpr size_t kBorderLeft = 0, kBorderTop = 2, kBorderRight = 4,
                 kBorderBottom = 6, kPaddingLeft = 8, kPaddingTop = 10,
                 kPaddingRight = 12, kPaddingBottom = 14, kBackground = 16,
                 kVerticalAlign = 20, kFlags = 28;
}  // namespace cell

// Export input block: header, named sections or tables, style table.
namespace export_block {
constexpr size_t kHeaderSize = 14;
constexpr size_t kVersion = 0, kSectionCount = 2, kSectionOffset = 4,
                 kTableCount = 8, kTableOffset = 10;
constexpr uint16_t kSectionType = 2;
constexpr size_t kStyleTableHead = 42;
constexpr size_t kTableSizeField = 4, kLength8 = 8, kLength36 = 36,
                 kLength38 = 38, kStyleCount = 40;
// A style table holds records only when its size is greater than this.
constexpr uint32_t kEmptyStyleTableSize = 48;
// A table before the style table: a 36-byte head whose body length is the
// 32-bit value at 22. A named section: 10 bytes besides its UTF-16 name.
constexpr size_t kTableHeadSize = 36, kTableBodyLength = 22;
constexpr size_t kSectionFixedBytes = 10;
}  // namespace export_block

}  // namespace kztool
