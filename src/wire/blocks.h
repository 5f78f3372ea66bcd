// The host's binary blocks as the library's code names them: typed,
// namespaced constants, each defined by the public kzcss/style_list.h, which
// is the one statement of the layout. Fields are packed, little-endian and
// some 16-bit ones stand at odd offsets, so every access goes through the
// byte readers and writers below, never through a cast pointer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kzcss/style_list.h"

namespace kzcss {
namespace wire {

// --- Little-endian access at any address: the public header's helpers.
inline uint16_t ReadU16(const uint8_t* p) { return KzGetU16(p, 0); }
// Like its neighbours, reads at the pointer itself (offset 0), so the caller adds the field's
// offset first. The signed return type is what keeps a negative field negative; read with ReadU16,
// -1 would come out as 65535.
inline int16_t ReadI16(const uint8_t* p) { return KzGetI16(p, 0); }
inline uint32_t ReadU32(const uint8_t* p) { return KzGetU32(p, 0); }
inline void WriteU16(uint8_t* p, uint16_t v) { KzPutU16(p, 0, v); }
inline void WriteU32(uint8_t* p, uint32_t v) { KzPutU32(p, 0, v); }
// The conversion to unsigned is modulo 2^32, so a negative value keeps its two's complement bits:
// -1 is written as four bytes of 0xFF.
inline void WriteI32(uint8_t* p, int32_t v) { KzPutU32(p, 0, static_cast<uint32_t>(v)); }

// --- ExportInputHeader: the first 14 bytes of the export input block.
namespace export_header {
// Check that the block holds at least this many bytes before reading any field of the header.
constexpr size_t kSize = KZ_EXPORT_HEADER_SIZE;
constexpr size_t kVersion = KZ_EXPORT_HEADER_VERSION;
constexpr size_t kSectionCount = KZ_EXPORT_HEADER_SECTION_COUNT;
constexpr size_t kSectionOffset = KZ_EXPORT_HEADER_SECTION_OFFSET;
constexpr size_t kTableCount = KZ_EXPORT_HEADER_TABLE_COUNT;
constexpr size_t kTableOffset = KZ_EXPORT_HEADER_TABLE_OFFSET;
}  // namespace export_header

// --- A named section of the export input block.
namespace section {
constexpr size_t kNameUnits = KZ_SECTION_NAME_UNITS;
constexpr size_t kType = KZ_SECTION_TYPE;
// A value to compare with, not a position like its neighbours; its type is the one ReadU16
// returns.
constexpr uint16_t kRequiredType = KZ_SECTION_REQUIRED_TYPE;
constexpr size_t kName = KZ_SECTION_NAME;
// A function because the position moves with n. Like HeadSize it sees only n and not the block, so
// the caller has to check the result against the end of the block before reading there.
constexpr size_t BodyLengthOffset(size_t n) { return KZ_SECTION_BODY_LENGTH(n); }
constexpr size_t HeadSize(size_t n) { return KZ_SECTION_HEAD_SIZE(n); }
}  // namespace section

// --- A table of the export input block.
namespace table {
constexpr size_t kHeadSize = KZ_TABLE_HEAD_SIZE;
constexpr size_t kBodyLength = KZ_TABLE_BODY_LENGTH;
}  // namespace table

// --- The style table of the export input block.
namespace style_table {
constexpr size_t kHeadSize = KZ_STYLE_TABLE_HEAD_SIZE;
constexpr size_t kTableSize = KZ_STYLE_TABLE_TABLE_SIZE;
// One more than the size of an empty table, so "size >= kMinSizeWithRecords" says the same as
// "size > KZ_STYLE_TABLE_EMPTY_SIZE".
constexpr uint32_t kMinSizeWithRecords = KZ_STYLE_TABLE_EMPTY_SIZE + 1;
constexpr size_t kLength8 = KZ_STYLE_TABLE_LENGTH_8;
constexpr size_t kLength36 = KZ_STYLE_TABLE_LENGTH_36;
constexpr size_t kLength38 = KZ_STYLE_TABLE_LENGTH_38;
constexpr size_t kStyleCount = KZ_STYLE_TABLE_STYLE_COUNT;
}  // namespace style_table

// --- StyleListHeader: the first 16 bytes of the import result block.
namespace list_header {
constexpr size_t kSize = KZ_LIST_HEADER_SIZE;
constexpr size_t kBytesInUse = KZ_LIST_HEADER_BYTES_IN_USE;
constexpr size_t kHeaderSize = KZ_LIST_HEADER_HEADER_SIZE;
constexpr size_t kConstant = KZ_LIST_HEADER_CONSTANT;
constexpr size_t kRecordCount = KZ_LIST_HEADER_RECORD_COUNT;
// Goes with kConstant: that one says where, this one says what. Its type is the one WriteU32
// takes.
constexpr uint32_t kConstantValue = KZ_LIST_HEADER_CONSTANT_VALUE;
}  // namespace list_header

// --- StyleRecord: the fixed part, then the UTF-16 name, then extensions.
namespace record {
// Covers the fixed part only. The name after it varies in length, so there is no constant for the
// start of the extensions; it has to be worked out for each record.
constexpr size_t kFixedSize = KZ_RECORD_FIXED_SIZE;
constexpr size_t kRecordSize = KZ_RECORD_RECORD_SIZE;
constexpr size_t kStyleType = KZ_RECORD_STYLE_TYPE;
constexpr size_t kBaseStyle = KZ_RECORD_BASE_STYLE;
constexpr size_t kFontHeight = KZ_RECORD_FONT_HEIGHT;
constexpr size_t kFontWeight = KZ_RECORD_FONT_WEIGHT;
constexpr size_t kItalic = KZ_RECORD_ITALIC;
constexpr size_t kUnderline = KZ_RECORD_UNDERLINE;
constexpr size_t kStrikeOut = KZ_RECORD_STRIKE_OUT;
constexpr size_t kFaceName = KZ_RECORD_FACE_NAME;
// Counted in bytes, while kFaceNameWUnits below counts units. The two are not interchangeable: ten
// 16-bit units fill twenty bytes.
constexpr size_t kFaceNameBytes = KZ_RECORD_FACE_NAME_BYTES;
constexpr size_t kFaceNameW = KZ_RECORD_FACE_NAME_W;
constexpr size_t kFaceNameWUnits = KZ_RECORD_FACE_NAME_W_UNITS;
constexpr size_t kTextColor = KZ_RECORD_TEXT_COLOR;
constexpr size_t kBackColor = KZ_RECORD_BACK_COLOR;
// One field for two things, the pagination bits and the alignment; para_format has the mask and
// the shift that keep them apart.
constexpr size_t kParaFormat = KZ_RECORD_PARA_FORMAT;
constexpr size_t kLeftIndent = KZ_RECORD_LEFT_INDENT;
constexpr size_t kRightIndent = KZ_RECORD_RIGHT_INDENT;
constexpr size_t kFirstIndent = KZ_RECORD_FIRST_INDENT;
constexpr size_t kSpaceBefore = KZ_RECORD_SPACE_BEFORE;
constexpr size_t kSpaceAfter = KZ_RECORD_SPACE_AFTER;
constexpr size_t kLineSpacing = KZ_RECORD_LINE_SPACING;
// Takes the bits of namespace frame.
constexpr size_t kFrameFlags = KZ_RECORD_FRAME_FLAGS;
constexpr size_t kFrameWidth = KZ_RECORD_FRAME_WIDTH;
constexpr size_t kFrameDistance = KZ_RECORD_FRAME_DISTANCE;
constexpr size_t kListType = KZ_RECORD_LIST_TYPE;
constexpr size_t kListLevel = KZ_RECORD_LIST_LEVEL;
// The number in this name and in the similar ones below is the one in the public constant, so a
// search for either finds the other.
constexpr size_t kListField216 = KZ_RECORD_LIST_216;
constexpr size_t kListField217 = KZ_RECORD_LIST_217;
constexpr size_t kListField219 = KZ_RECORD_LIST_219;
constexpr size_t kListField221 = KZ_RECORD_LIST_221;
constexpr size_t kListField223 = KZ_RECORD_LIST_223;
constexpr size_t kBulletChar = KZ_RECORD_BULLET_CHAR;
constexpr size_t kListField226 = KZ_RECORD_LIST_226;
constexpr size_t kNameLength = KZ_RECORD_NAME_LENGTH;
// Takes the bits of char_valid; kParaValid below takes those of para_valid. The two sets belong to
// different fields and must not be mixed.
constexpr size_t kCharValid = KZ_RECORD_CHAR_VALID;
constexpr size_t kParaValid = KZ_RECORD_PARA_VALID;
constexpr size_t kName = KZ_RECORD_NAME;

// Values for the kStyleType field, not offsets.
constexpr uint16_t kParagraphStyle = KZ_STYLE_TYPE_PARAGRAPH;
constexpr uint16_t kCharacterStyle = KZ_STYLE_TYPE_CHARACTER;

// Stand in a colour field in place of a colour. Text has one such value and the background two, so
// code that looks for a missing background has both to consider.
constexpr uint32_t kNoTextColor = KZ_NO_TEXT_COLOR;
constexpr uint32_t kNoBackColor = KZ_NO_BACK_COLOR;
constexpr uint32_t kNoBackColorCleared = KZ_NO_BACK_COLOR_CLEARED;
}  // namespace record

// charValid bits.
namespace char_valid {
// Several of these names exist in record as well, where they are offsets: record::kItalic says
// where the field is, char_valid::kItalic is its bit. Both are plain integers, so the compiler
// does not notice a mix-up; write the namespace out.
constexpr uint32_t kFaceName = KZ_CHAR_VALID_FACE_NAME;
constexpr uint32_t kFontHeight = KZ_CHAR_VALID_FONT_HEIGHT;
constexpr uint32_t kFontWeight = KZ_CHAR_VALID_FONT_WEIGHT;
constexpr uint32_t kItalic = KZ_CHAR_VALID_ITALIC;
constexpr uint32_t kUnderline = KZ_CHAR_VALID_UNDERLINE;
constexpr uint32_t kStrikeOut = KZ_CHAR_VALID_STRIKE_OUT;
constexpr uint32_t kTextColor = KZ_CHAR_VALID_TEXT_COLOR;
constexpr uint32_t kBackColor = KZ_CHAR_VALID_BACK_COLOR;
}  // namespace char_valid

// paraValid bits.
namespace para_valid {
// Alignment and pagination have a bit each although they share the paraFormat field, so setting
// one of them must not set the bit of the other.
constexpr uint32_t kAlignment = KZ_PARA_VALID_ALIGNMENT;
constexpr uint32_t kLeftIndent = KZ_PARA_VALID_LEFT_INDENT;
constexpr uint32_t kRightIndent = KZ_PARA_VALID_RIGHT_INDENT;
constexpr uint32_t kFirstIndent = KZ_PARA_VALID_FIRST_INDENT;
constexpr uint32_t kSpaceBefore = KZ_PARA_VALID_SPACE_BEFORE;
constexpr uint32_t kSpaceAfter = KZ_PARA_VALID_SPACE_AFTER;
constexpr uint32_t kLineSpacing = KZ_PARA_VALID_LINE_SPACING;
constexpr uint32_t kFrameFlags = KZ_PARA_VALID_FRAME_FLAGS;
// The frame distance has a field in record but no bit of its own here.
constexpr uint32_t kFrameWidth = KZ_PARA_VALID_FRAME_WIDTH;
constexpr uint32_t kListType = KZ_PARA_VALID_LIST_TYPE;
constexpr uint32_t kListLevel = KZ_PARA_VALID_LIST_LEVEL;
constexpr uint32_t kPagination = KZ_PARA_VALID_PAGINATION;
}  // namespace para_valid

// paraFormat: pagination bits and the alignment shift.
namespace para_format {
constexpr uint16_t kKeepTogether = KZ_PAGINATION_KEEP_TOGETHER;
constexpr uint16_t kKeepWithNext = KZ_PAGINATION_KEEP_WITH_NEXT;
constexpr uint16_t kPageBreakBefore = KZ_PAGINATION_PAGE_BREAK_BEFORE;
constexpr uint16_t kWidowOrphan2 = KZ_PAGINATION_WIDOW_ORPHAN_2;
constexpr uint16_t kWidowOrphan3 = KZ_PAGINATION_WIDOW_ORPHAN_3;
constexpr uint16_t kWidowOrphan4 = KZ_PAGINATION_WIDOW_ORPHAN_4;
// "format & kPaginationMask" gives the pagination bits alone, and "format & ~kPaginationMask"
// clears them and leaves the alignment. The operands are promoted to int, so the result needs a
// cast back to uint16_t before WriteU16.
constexpr uint16_t kPaginationMask = KZ_PARA_FORMAT_PAGINATION_MASK;
// An int because it is only a shift count: the alignment is shifted left by it to go into the
// field and right by it to come out.
constexpr int kAlignmentShift = KZ_PARA_FORMAT_ALIGNMENT_SHIFT;
}  // namespace para_format

// frameFlags bits.
namespace frame {
// The sides and the kind of line share one field and are combined with "|". No constant ties a
// kind of line to a single side.
constexpr uint16_t kLeft = KZ_FRAME_LEFT;
constexpr uint16_t kRight = KZ_FRAME_RIGHT;
constexpr uint16_t kTop = KZ_FRAME_TOP;
constexpr uint16_t kBottom = KZ_FRAME_BOTTOM;
constexpr uint16_t kSingle = KZ_FRAME_SINGLE;
constexpr uint16_t kDouble = KZ_FRAME_DOUBLE;
}  // namespace frame

// --- StyleExtension items.
namespace extension {
// The sizes in this namespace are uint32_t, unlike the size_t ones above, so a sum with a size_t
// offset takes the wider type.
constexpr uint32_t kHeadSize = KZ_EXT_HEAD_SIZE;
constexpr uint32_t kValueSize = KZ_EXT_VALUE_ITEM_SIZE;
constexpr uint32_t kTableDisplaySize = KZ_EXT_TABLE_DISPLAY_SIZE;
constexpr uint32_t kValueB = KZ_EXT_VALUE_B;
// A twip is a twentieth of a point, so 12pt is 240 twips.
constexpr uint32_t kTwips = KZ_EXT_VALUE_TWIPS;
constexpr uint32_t kPlain = KZ_EXT_VALUE_PLAIN;

// The kinds repeat names used elsewhere with other numbers behind them: kLeft and kTop are also
// frame bits, and kPageBreakBefore is also a pagination bit in para_format.
constexpr uint32_t kDisplay = KZ_EXT_KIND_DISPLAY;
constexpr uint32_t kRelativeFontSize = KZ_EXT_KIND_RELATIVE_FONT_SIZE;
constexpr uint32_t kUniformMargin = KZ_EXT_KIND_UNIFORM_MARGIN;
constexpr uint32_t kLeftMargin = KZ_EXT_KIND_LEFT_MARGIN;
constexpr uint32_t kTopMargin = KZ_EXT_KIND_TOP_MARGIN;
constexpr uint32_t kRightMargin = KZ_EXT_KIND_RIGHT_MARGIN;
constexpr uint32_t kBottomMargin = KZ_EXT_KIND_BOTTOM_MARGIN;
constexpr uint32_t kWhiteSpace = KZ_EXT_KIND_WHITE_SPACE;
constexpr uint32_t kWidth = KZ_EXT_KIND_WIDTH;
constexpr uint32_t kRelativeTextIndent = KZ_EXT_KIND_RELATIVE_TEXT_INDENT;
constexpr uint32_t kPosition = KZ_EXT_KIND_POSITION;
constexpr uint32_t kTop = KZ_EXT_KIND_TOP;
constexpr uint32_t kLeft = KZ_EXT_KIND_LEFT;
constexpr uint32_t kRight = KZ_EXT_KIND_RIGHT;
constexpr uint32_t kBottom = KZ_EXT_KIND_BOTTOM;
constexpr uint32_t kHeight = KZ_EXT_KIND_HEIGHT;
constexpr uint32_t kFloat = KZ_EXT_KIND_FLOAT;
constexpr uint32_t kPageBreakAfter = KZ_EXT_KIND_PAGE_BREAK_AFTER;
constexpr uint32_t kPageBreakBefore = KZ_EXT_KIND_PAGE_BREAK_BEFORE;
}  // namespace extension

// --- TableCellExtension: the part after the head of a table display item.
namespace table_cell {
// Describes only what follows the item's head, so code that starts from the item itself has to
// step over extension::kHeadSize first.
constexpr size_t kSize = KZ_TABLE_CELL_SIZE;
// The sides are listed left, top, right, bottom, while CSS shorthands go top, right, bottom, left.
// Code that carries four sides over must match them by name, not by position.
constexpr size_t kBorderLeft = KZ_TABLE_CELL_BORDER_LEFT, kBorderTop = KZ_TABLE_CELL_BORDER_TOP,
                 kBorderRight = KZ_TABLE_CELL_BORDER_RIGHT,
                 kBorderBottom = KZ_TABLE_CELL_BORDER_BOTTOM;
constexpr size_t kPaddingLeft = KZ_TABLE_CELL_PADDING_LEFT, kPaddingTop = KZ_TABLE_CELL_PADDING_TOP,
                 kPaddingRight = KZ_TABLE_CELL_PADDING_RIGHT,
                 kPaddingBottom = KZ_TABLE_CELL_PADDING_BOTTOM;
constexpr size_t kBackground = KZ_TABLE_CELL_BACKGROUND;
constexpr size_t kVerticalAlign = KZ_TABLE_CELL_VERTICAL_ALIGN;
constexpr size_t kFlags = KZ_TABLE_CELL_FLAGS;
// One bit for each side, and separate ones for border and padding, so each of the eight can be
// marked without the others. They are combined in the kFlags field.
constexpr uint32_t kFlagBorderLeft = KZ_CELL_FLAG_BORDER_LEFT,
                   kFlagBorderTop = KZ_CELL_FLAG_BORDER_TOP,
                   kFlagBorderRight = KZ_CELL_FLAG_BORDER_RIGHT,
                   kFlagBorderBottom = KZ_CELL_FLAG_BORDER_BOTTOM;
constexpr uint32_t kFlagPaddingLeft = KZ_CELL_FLAG_PADDING_LEFT,
                   kFlagPaddingTop = KZ_CELL_FLAG_PADDING_TOP,
                   kFlagPaddingRight = KZ_CELL_FLAG_PADDING_RIGHT,
                   kFlagPaddingBottom = KZ_CELL_FLAG_PADDING_BOTTOM;
// Worded the other way round from the side flags: set, it speaks of a background that is absent.
constexpr uint32_t kFlagNoBackground = KZ_CELL_FLAG_NO_BACKGROUND;
constexpr uint32_t kFlagAlways = KZ_CELL_FLAG_ALWAYS;
}  // namespace table_cell

}  // namespace wire
}  // namespace kzcss
