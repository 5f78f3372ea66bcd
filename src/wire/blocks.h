// The binary layouts exchanged with the host: packed, little-endian, with
// 16-bit fields at odd offsets. Everything here reads and writes through
// byte copies, so no access assumes alignment or host byte order.
//
// Hosts get the same layouts from the public kzcss/style_list.h;
// wire/style_list_checks.cpp stops the build when a number here and
// there disagree, so change both together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kzcss {
namespace wire {

// --- Little-endian access at any address.
inline uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline int16_t ReadI16(const uint8_t* p) {
  return static_cast<int16_t>(ReadU16(p));
}
inline uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t ReadI32(const uint8_t* p) {
  return static_cast<int32_t>(ReadU32(p));
}
inline void WriteU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void WriteI16(uint8_t* p, int16_t v) {
  WriteU16(p, static_cast<uint16_t>(v));
}
inline void WriteU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline void WriteI32(uint8_t* p, int32_t v) {
  WriteU32(p, static_cast<uint32_t>(v));
}

// --- ExportInputHeader: the first 14 bytes of the export input block.
namespace export_header {
constexpr size_t kSize = 14;
constexpr size_t kVersion = 0;        // u16, 900..1500
constexpr size_t kSectionCount = 2;   // u16, not 0
constexpr size_t kSectionOffset = 4;  // u32, at least 14
constexpr size_t kTableCount = 8;     // u16
constexpr size_t kTableOffset = 10;   // u32
}  // namespace export_header

// --- A named section: u16 n, u16 type (2), 2n bytes of UTF-16 name, a zero
// unit, u32 body length L, then L bytes. The next starts 10 + 2n + L later.
namespace section {
constexpr size_t kNameUnits = 0;  // u16
constexpr size_t kType = 2;       // u16
constexpr uint16_t kRequiredType = 2;
constexpr size_t kName = 4;
// Offset of the body length for a name of n units, and the fixed overhead.
constexpr size_t BodyLengthOffset(size_t n) { return 6 + 2 * n; }
constexpr size_t HeadSize(size_t n) { return 10 + 2 * n; }
}  // namespace section

// --- A table: a 36-byte head with the body length at 22, then the body.
namespace table {
constexpr size_t kHeadSize = 36;
constexpr size_t kBodyLength = 22;  // u32
}  // namespace table

// --- StyleTable: records start at 8 + u16@8 + u16@36 + u16@38.
namespace style_table {
constexpr size_t kHeadSize = 42;
constexpr size_t kTableSize = 4;  // u32; records only when greater than 48
constexpr uint32_t kMinSizeWithRecords = 49;
constexpr size_t kLength8 = 8;    // u16
constexpr size_t kLength36 = 36;  // u16
constexpr size_t kLength38 = 38;  // u16
constexpr size_t kStyleCount = 40;  // u16
}  // namespace style_table

// --- StyleListHeader: the first 16 bytes of the import result block.
namespace list_header {
constexpr size_t kSize = 16;
constexpr size_t kBytesInUse = 0;   // u32: 16 + sum of recordSize
constexpr size_t kHeaderSize = 4;   // u32: 16
constexpr size_t kConstant = 8;     // u32: 100
constexpr size_t kRecordCount = 12; // u32
constexpr uint32_t kConstantValue = 100;
}  // namespace list_header

// --- StyleRecord: 274-byte fixed part, UTF-16 name, extensions.
namespace record {
constexpr size_t kFixedSize = 274;
constexpr size_t kRecordSize = 0;    // u32
constexpr size_t kStyleType = 4;     // u16: 1 paragraph, 2 character
constexpr size_t kBaseStyle = 8;     // u16: 1-based position, 0 none
constexpr size_t kFontHeight = 10;   // i16: negative twips
constexpr size_t kFontWeight = 18;   // u16
constexpr size_t kItalic = 20;       // u8
constexpr size_t kUnderline = 21;    // u8
constexpr size_t kStrikeOut = 22;    // u8
constexpr size_t kFaceName = 28;     // 32 bytes, ANSI, maybe unterminated
constexpr size_t kFaceNameBytes = 32;
constexpr size_t kFaceNameW = 76;    // 32 UTF-16 units
constexpr size_t kFaceNameWUnits = 32;
constexpr size_t kTextColor = 142;   // u32
constexpr size_t kBackColor = 146;   // u32
constexpr size_t kParaFormat = 150;  // u16: bits 14-15 alignment, 0-13 pagination
constexpr size_t kLeftIndent = 152;  // i16
constexpr size_t kRightIndent = 154; // i16
constexpr size_t kFirstIndent = 156; // i16
constexpr size_t kSpaceBefore = 158; // i16
constexpr size_t kSpaceAfter = 160;  // i16
constexpr size_t kLineSpacing = 162; // u16: bit 15 fixed twips, else percent
constexpr size_t kFrameFlags = 164;  // u16
constexpr size_t kFrameWidth = 166;  // u16
constexpr size_t kFrameDistance = 168;  // u16
constexpr size_t kListType = 212;    // u16
constexpr size_t kListLevel = 214;   // u16
constexpr size_t kListField216 = 216;  // u8
constexpr size_t kListField217 = 217;  // u16
constexpr size_t kListField219 = 219;  // u16
constexpr size_t kListField221 = 221;  // u16
constexpr size_t kListField223 = 223;  // u16
constexpr size_t kBulletChar = 225;  // u8
constexpr size_t kListField226 = 226;  // u16
constexpr size_t kNameLength = 246;  // u16: bytes of the name, terminator included
constexpr size_t kCharValid = 248;   // u32
constexpr size_t kParaValid = 252;   // u32
constexpr size_t kName = 274;

constexpr uint16_t kParagraphStyle = 1;
constexpr uint16_t kCharacterStyle = 2;

constexpr uint32_t kNoTextColor = 0x40000000;
constexpr uint32_t kNoBackColor = 0x50000000;
constexpr uint32_t kNoBackColorCleared = 0x80000000;
}  // namespace record

// charValid bits.
namespace char_valid {
constexpr uint32_t kFaceName = 0x1;
constexpr uint32_t kFontHeight = 0x2;
constexpr uint32_t kFontWeight = 0x4;
constexpr uint32_t kItalic = 0x8;
constexpr uint32_t kUnderline = 0x10;
constexpr uint32_t kStrikeOut = 0x20;
constexpr uint32_t kTextColor = 0x80;
constexpr uint32_t kBackColor = 0x100;
}  // namespace char_valid

// paraValid bits.
namespace para_valid {
constexpr uint32_t kAlignment = 0x1;
constexpr uint32_t kLeftIndent = 0x2;
constexpr uint32_t kRightIndent = 0x4;
constexpr uint32_t kFirstIndent = 0x8;
constexpr uint32_t kSpaceBefore = 0x10;
constexpr uint32_t kSpaceAfter = 0x20;
constexpr uint32_t kLineSpacing = 0x40;
constexpr uint32_t kFrameFlags = 0x80;
constexpr uint32_t kFrameWidth = 0x100;
constexpr uint32_t kListType = 0x800;
constexpr uint32_t kListLevel = 0x1000;
constexpr uint32_t kPagination = 0x100000;
}  // namespace para_valid

// paraFormat pagination bits (bits 0-13) and the alignment shift.
namespace para_format {
constexpr uint16_t kKeepTogether = 0x01;
constexpr uint16_t kKeepWithNext = 0x08;
constexpr uint16_t kPageBreakBefore = 0x10;
constexpr uint16_t kWidowOrphan2 = 0x20;
constexpr uint16_t kWidowOrphan3 = 0x40;
constexpr uint16_t kWidowOrphan4 = 0x80;
constexpr uint16_t kPaginationMask = 0x3FFF;
constexpr int kAlignmentShift = 14;
}  // namespace para_format

// frameFlags bits.
namespace frame {
constexpr uint16_t kLeft = 0x1;
constexpr uint16_t kRight = 0x2;
constexpr uint16_t kTop = 0x4;
constexpr uint16_t kBottom = 0x8;
constexpr uint16_t kSingle = 0x20;
constexpr uint16_t kDouble = 0x40;
}  // namespace frame

// --- StyleExtension: five u32 (size, kind, a, b, c), plus a u32 value for
// items of size 24.
namespace extension {
constexpr uint32_t kHeadSize = 20;
constexpr uint32_t kValueSize = 24;
constexpr uint32_t kTableDisplaySize = 52;  // display head + TableCellExtension
constexpr uint32_t kValueB = 3;
constexpr uint32_t kTwips = 4;     // a of a value item: value in twips
constexpr uint32_t kPlain = 5;     // a of a value item: plain number

constexpr uint32_t kDisplay = 1;
constexpr uint32_t kRelativeFontSize = 2;
constexpr uint32_t kUniformMargin = 3;
constexpr uint32_t kLeftMargin = 4;
constexpr uint32_t kTopMargin = 5;
constexpr uint32_t kRightMargin = 6;
constexpr uint32_t kBottomMargin = 7;
constexpr uint32_t kWhiteSpace = 8;
constexpr uint32_t kWidth = 9;
constexpr uint32_t kRelativeTextIndent = 12;
constexpr uint32_t kPosition = 13;
constexpr uint32_t kTop = 14;
constexpr uint32_t kLeft = 15;
constexpr uint32_t kRight = 16;
constexpr uint32_t kBottom = 17;
constexpr uint32_t kHeight = 18;
constexpr uint32_t kFloat = 19;
constexpr uint32_t kPageBreakAfter = 20;
constexpr uint32_t kPageBreakBefore = 21;
}  // namespace extension

// --- TableCellExtension: 32 bytes after a display head of size 52.
namespace table_cell {
constexpr size_t kSize = 32;
constexpr size_t kBorderLeft = 0, kBorderTop = 2, kBorderRight = 4,
                 kBorderBottom = 6;  // u16 twips
constexpr size_t kPaddingLeft = 8, kPaddingTop = 10, kPaddingRight = 12,
                 kPaddingBottom = 14;  // u16 twips
constexpr size_t kBackground = 16;     // u32 colour or 0x50000000
constexpr size_t kVerticalAlign = 20;  // u8: 0 top, 1 middle, 2 bottom
constexpr size_t kFlags = 28;          // u32
constexpr uint32_t kFlagBorderLeft = 0x1, kFlagBorderTop = 0x2,
                   kFlagBorderRight = 0x4, kFlagBorderBottom = 0x8;
constexpr uint32_t kFlagPaddingLeft = 0x10, kFlagPaddingTop = 0x20,
                   kFlagPaddingRight = 0x40, kFlagPaddingBottom = 0x80;
constexpr uint32_t kFlagNoBackground = 0x100;
constexpr uint32_t kFlagAlways = 0x200;
}  // namespace table_cell

}  // namespace wire
}  // namespace kzcss
