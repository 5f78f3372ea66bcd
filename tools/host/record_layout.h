// The host's style list as the tool sees it from outside the library: byte
// offsets of the style list header, the style record and its extension
// items, plus little-endian access that never assumes alignment.
//
// The tool is a host: it takes the layout from the public
// kzcss/style_list.h, as any host would, and never from the library's
// internal headers. The names below only give those numbers the tool's
// spelling. Callers must check that every offset they read lies inside
// their buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kzcss/style_list.h"

namespace kztool {

inline uint16_t GetU16(const uint8_t* p) { return KzGetU16(p, 0); }
inline int16_t GetI16(const uint8_t* p) { return KzGetI16(p, 0); }
inline uint32_t GetU32(const uint8_t* p) { return KzGetU32(p, 0); }
inline void PutU16(uint8_t* p, uint16_t v) { KzPutU16(p, 0, v); }
inline void PutU32(uint8_t* p, uint32_t v) { KzPutU32(p, 0, v); }

// Import result block: a 16-byte header, then records back to back.
namespace list_header {
constexpr size_t kSize = KZ_LIST_HEADER_SIZE;
constexpr size_t kBytesInUse = KZ_LIST_HEADER_BYTES_IN_USE;
constexpr size_t kHeaderSize = KZ_LIST_HEADER_HEADER_SIZE;
constexpr size_t kConstant = KZ_LIST_HEADER_CONSTANT;
constexpr size_t kRecordCount = KZ_LIST_HEADER_RECORD_COUNT;
constexpr uint32_t kConstantValue = KZ_LIST_HEADER_CONSTANT_VALUE;
}  // namespace list_header

// One style record: fixed part, UTF-16 name, extension items.
namespace rec {
constexpr size_t kFixedSize = KZ_RECORD_FIXED_SIZE;
constexpr size_t kRecordSize = KZ_RECORD_RECORD_SIZE,
                 kStyleType = KZ_RECORD_STYLE_TYPE,
                 kBaseStyle = KZ_RECORD_BASE_STYLE,
                 kFontHeight = KZ_RECORD_FONT_HEIGHT,
                 kFontWeight = KZ_RECORD_FONT_WEIGHT,
                 kItalic = KZ_RECORD_ITALIC,
                 kUnderline = KZ_RECORD_UNDERLINE,
                 kStrikeOut = KZ_RECORD_STRIKE_OUT,
                 kFaceName = KZ_RECORD_FACE_NAME,
                 kFaceNameW = KZ_RECORD_FACE_NAME_W,
                 kTextColor = KZ_RECORD_TEXT_COLOR,
                 kBackColor = KZ_RECORD_BACK_COLOR,
                 kParaFormat = KZ_RECORD_PARA_FORMAT,
                 kLeftIndent = KZ_RECORD_LEFT_INDENT,
                 kRightIndent = KZ_RECORD_RIGHT_INDENT,
                 kFirstIndent = KZ_RECORD_FIRST_INDENT,
                 kSpaceBefore = KZ_RECORD_SPACE_BEFORE,
                 kSpaceAfter = KZ_RECORD_SPACE_AFTER,
                 kLineSpacing = KZ_RECORD_LINE_SPACING,
                 kFrameFlags = KZ_RECORD_FRAME_FLAGS,
                 kFrameWidth = KZ_RECORD_FRAME_WIDTH,
                 kFrameDistance = KZ_RECORD_FRAME_DISTANCE,
                 kListType = KZ_RECORD_LIST_TYPE,
                 kListLevel = KZ_RECORD_LIST_LEVEL,
                 kList216 = KZ_RECORD_LIST_216, kList217 = KZ_RECORD_LIST_217,
                 kList219 = KZ_RECORD_LIST_219, kList221 = KZ_RECORD_LIST_221,
                 kList223 = KZ_RECORD_LIST_223,
                 kBulletChar = KZ_RECORD_BULLET_CHAR,
                 kList226 = KZ_RECORD_LIST_226,
                 kNameLength = KZ_RECORD_NAME_LENGTH,
                 kCharValid = KZ_RECORD_CHAR_VALID,
                 kParaValid = KZ_RECORD_PARA_VALID, kName = KZ_RECORD_NAME;
constexpr size_t kFaceNameBytes = KZ_RECORD_FACE_NAME_BYTES;
constexpr size_t kFaceNameWUnits = KZ_RECORD_FACE_NAME_W_UNITS;

constexpr uint32_t kNoTextColor = KZ_NO_TEXT_COLOR;
constexpr uint32_t kNoBackColor = KZ_NO_BACK_COLOR;
constexpr uint32_t kNoBackColorCleared = KZ_NO_BACK_COLOR_CLEARED;
}  // namespace rec

namespace char_bit {
constexpr uint32_t kFaceName = KZ_CHAR_VALID_FACE_NAME,
                   kFontHeight = KZ_CHAR_VALID_FONT_HEIGHT,
                   kFontWeight = KZ_CHAR_VALID_FONT_WEIGHT,
                   kItalic = KZ_CHAR_VALID_ITALIC,
                   kUnderline = KZ_CHAR_VALID_UNDERLINE,
                   kStrikeOut = KZ_CHAR_VALID_STRIKE_OUT,
                   kTextColor = KZ_CHAR_VALID_TEXT_COLOR,
                   kBackColor = KZ_CHAR_VALID_BACK_COLOR;
}
namespace para_bit {
constexpr uint32_t kAlignment = KZ_PARA_VALID_ALIGNMENT,
                   kLeftIndent = KZ_PARA_VALID_LEFT_INDENT,
                   kRightIndent = KZ_PARA_VALID_RIGHT_INDENT,
                   kFirstIndent = KZ_PARA_VALID_FIRST_INDENT,
                   kSpaceBefore = KZ_PARA_VALID_SPACE_BEFORE,
                   kSpaceAfter = KZ_PARA_VALID_SPACE_AFTER,
                   kLineSpacing = KZ_PARA_VALID_LINE_SPACING,
                   kFrameFlags = KZ_PARA_VALID_FRAME_FLAGS,
                   kFrameWidth = KZ_PARA_VALID_FRAME_WIDTH,
                   kListType = KZ_PARA_VALID_LIST_TYPE,
                   kListLevel = KZ_PARA_VALID_LIST_LEVEL,
                   kListFields = KZ_PARA_VALID_LIST_FIELDS,
                   kPagination = KZ_PARA_VALID_PAGINATION;
}

// Extension items: size, kind, a, b, c (u32 each); size 24 adds a value;
// a display item of size 52 carries a 32-byte table cell part.
namespace ext {
constexpr size_t kSize = KZ_EXT_SIZE, kKind = KZ_EXT_KIND, kA = KZ_EXT_A,
                 kB = KZ_EXT_B, kC = KZ_EXT_C;
constexpr uint32_t kHeadSize = KZ_EXT_HEAD_SIZE;
constexpr uint32_t kValueSize = KZ_EXT_VALUE_ITEM_SIZE;
constexpr uint32_t kTableDisplaySize = KZ_EXT_TABLE_DISPLAY_SIZE;
constexpr uint32_t kDisplayKind = KZ_EXT_KIND_DISPLAY;
}  // namespace ext

namespace cell {
constexpr size_t kSize = KZ_TABLE_CELL_SIZE;
constexpr size_t kBorderLeft = KZ_TABLE_CELL_BORDER_LEFT,
                 kBorderTop = KZ_TABLE_CELL_BORDER_TOP,
                 kBorderRight = KZ_TABLE_CELL_BORDER_RIGHT,
                 kBorderBottom = KZ_TABLE_CELL_BORDER_BOTTOM,
                 kPaddingLeft = KZ_TABLE_CELL_PADDING_LEFT,
                 kPaddingTop = KZ_TABLE_CELL_PADDING_TOP,
                 kPaddingRight = KZ_TABLE_CELL_PADDING_RIGHT,
                 kPaddingBottom = KZ_TABLE_CELL_PADDING_BOTTOM,
                 kBackground = KZ_TABLE_CELL_BACKGROUND,
                 kVerticalAlign = KZ_TABLE_CELL_VERTICAL_ALIGN,
                 kFlags = KZ_TABLE_CELL_FLAGS;
}  // namespace cell

// Export input block: header, named sections or tables, style table.
namespace export_block {
constexpr size_t kHeaderSize = KZ_EXPORT_HEADER_SIZE;
constexpr size_t kVersion = KZ_EXPORT_HEADER_VERSION,
                 kSectionCount = KZ_EXPORT_HEADER_SECTION_COUNT,
                 kSectionOffset = KZ_EXPORT_HEADER_SECTION_OFFSET,
                 kTableCount = KZ_EXPORT_HEADER_TABLE_COUNT,
                 kTableOffset = KZ_EXPORT_HEADER_TABLE_OFFSET;
constexpr uint16_t kSectionType = KZ_SECTION_REQUIRED_TYPE;
constexpr size_t kStyleTableHead = KZ_STYLE_TABLE_HEAD_SIZE;
constexpr size_t kTableSizeField = KZ_STYLE_TABLE_TABLE_SIZE,
                 kLength8 = KZ_STYLE_TABLE_LENGTH_8,
                 kLength36 = KZ_STYLE_TABLE_LENGTH_36,
                 kLength38 = KZ_STYLE_TABLE_LENGTH_38,
                 kStyleCount = KZ_STYLE_TABLE_STYLE_COUNT,
                 kLengthsStart = KZ_STYLE_TABLE_LENGTHS_START;
// A style table holds records only when its size is greater than this.
constexpr uint32_t kEmptyStyleTableSize = KZ_STYLE_TABLE_EMPTY_SIZE;
// A table before the style table: a 36-byte head whose body length is the
// 32-bit value at 22. A named section of n name units: the units, type and
// name, then the body length at SectionBodyLength(n) and the body at
// SectionHeadSize(n).
constexpr size_t kTableHeadSize = KZ_TABLE_HEAD_SIZE,
                 kTableBodyLength = KZ_TABLE_BODY_LENGTH;
constexpr size_t kSectionNameUnits = KZ_SECTION_NAME_UNITS,
                 kSectionTypeField = KZ_SECTION_TYPE,
                 kSectionName = KZ_SECTION_NAME;
constexpr uint64_t SectionBodyLength(uint64_t n) { return KZ_SECTION_BODY_LENGTH(n); }
constexpr uint64_t SectionHeadSize(uint64_t n) { return KZ_SECTION_HEAD_SIZE(n); }
}  // namespace export_block

}  // namespace kztool
