// The layouts the library reads and writes (wire/blocks.h) are the ones the
// public header promises hosts (kzcss/style_list.h). The two are written
// separately on purpose, one for the library's code and one for hosts, and
// this unit refuses to compile when they disagree on any number, or when
// the public field table itself overlaps or leaves its structure.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "wire/blocks.h"
#include "kzcss/style_list.h"

namespace kzcss {
namespace wire {
namespace {

// --- Export input header.
static_assert(KZ_EXPORT_HEADER_SIZE == export_header::kSize, "");
// Each line sets a public KZ_ macro against the library's constant for the same number. Only pairs
// written out here are compared, so a field added to both headers needs a line of its own.
static_assert(KZ_EXPORT_HEADER_VERSION == export_header::kVersion, "");
static_assert(KZ_EXPORT_HEADER_SECTION_COUNT == export_header::kSectionCount, "");
static_assert(KZ_EXPORT_HEADER_SECTION_OFFSET == export_header::kSectionOffset, "");
static_assert(KZ_EXPORT_HEADER_TABLE_COUNT == export_header::kTableCount, "");
static_assert(KZ_EXPORT_HEADER_TABLE_OFFSET == export_header::kTableOffset, "");
// tableOffset, a u32, is the last field.
static_assert(KZ_EXPORT_HEADER_TABLE_OFFSET + 4 == KZ_EXPORT_HEADER_SIZE, "");

// --- Named section.
static_assert(KZ_SECTION_NAME_UNITS == section::kNameUnits, "");
static_assert(KZ_SECTION_TYPE == section::kType, "");
static_assert(KZ_SECTION_NAME == section::kName, "");
// Unlike its neighbours this compares a value, the 2 that the type field has to hold, and not an
// offset.
static_assert(KZ_SECTION_REQUIRED_TYPE == section::kRequiredType, "");
// The two lengths depend on the name's size, so there is no single number to compare. The macros
// and the library's functions are evaluated for sample sizes during compilation instead, and the
// first disagreement makes the result false. For n = 3 the body length stands at 6 + 6 = 12 and
// the body starts at 10 + 6 = 16.
constexpr bool SectionLengthsAgree() {
  // The samples include the empty name and 65535, the largest count a u16 can hold. As n is a
  // size_t, the largest head, 10 + 131070 = 131080, is not cut to 16 bits.
  for (size_t n : {0u, 1u, 3u, 255u, 65535u}) {
    if (KZ_SECTION_BODY_LENGTH(n) != section::BodyLengthOffset(n)) return false;
    if (KZ_SECTION_HEAD_SIZE(n) != section::HeadSize(n)) return false;
    // Name, zero unit, the u32 body length, then the body.
    if (KZ_SECTION_BODY_LENGTH(n) != KZ_SECTION_NAME + 2 * n + 2) return false;
    // The body length is a u32, so the body follows four bytes after it: for n = 1, offset 8 and
    // then 12.
    if (KZ_SECTION_HEAD_SIZE(n) != KZ_SECTION_BODY_LENGTH(n) + 4) return false;
  }
  return true;
}
// Using the result in a static_assert forces the loop to run in the compiler; nothing is left to
// do at run time.
static_assert(SectionLengthsAgree(), "");

// --- Table before the style table.
static_assert(KZ_TABLE_HEAD_SIZE == table::kHeadSize, "");
static_assert(KZ_TABLE_BODY_LENGTH == table::kBodyLength, "");
// The u32 at 22 ends at 26, well inside the 36 bytes. It is not the last thing in the head, hence
// "<=" here where the export header asks for equality.
static_assert(KZ_TABLE_BODY_LENGTH + 4 <= KZ_TABLE_HEAD_SIZE, "");

// --- Style table.
static_assert(KZ_STYLE_TABLE_HEAD_SIZE == style_table::kHeadSize, "");
// This is the offset of the field that holds the table's size, not a size itself.
static_assert(KZ_STYLE_TABLE_TABLE_SIZE == style_table::kTableSize, "");
static_assert(KZ_STYLE_TABLE_LENGTH_8 == style_table::kLength8, "");
static_assert(KZ_STYLE_TABLE_LENGTH_36 == style_table::kLength36, "");
static_assert(KZ_STYLE_TABLE_LENGTH_38 == style_table::kLength38, "");
static_assert(KZ_STYLE_TABLE_STYLE_COUNT == style_table::kStyleCount, "");
// The two headers state the same limit from opposite sides: the public one names the largest size
// without records, the library the smallest size with them. With 49 in the library the public
// number has to be 48.
static_assert(KZ_STYLE_TABLE_EMPTY_SIZE + 1 == style_table::kMinSizeWithRecords, "");
// The style count is a u16 at 40 and closes the head at 42.
static_assert(KZ_STYLE_TABLE_STYLE_COUNT + 2 == KZ_STYLE_TABLE_HEAD_SIZE, "");
// The three lengths count from where the first of them stands.
static_assert(KZ_STYLE_TABLE_LENGTHS_START == KZ_STYLE_TABLE_LENGTH_8, "");

// --- Import result header.
static_assert(KZ_LIST_HEADER_SIZE == list_header::kSize, "");
static_assert(KZ_LIST_HEADER_BYTES_IN_USE == list_header::kBytesInUse, "");
// Again an offset: the field at 4 holds the header's size, while the size itself is compared two
// lines above.
static_assert(KZ_LIST_HEADER_HEADER_SIZE == list_header::kHeaderSize, "");
static_assert(KZ_LIST_HEADER_CONSTANT == list_header::kConstant, "");
static_assert(KZ_LIST_HEADER_RECORD_COUNT == list_header::kRecordCount, "");
static_assert(KZ_LIST_HEADER_CONSTANT_VALUE == list_header::kConstantValue, "");
// The record count is a u32 at 12, so it ends exactly at 16, where the first record can begin.
static_assert(KZ_LIST_HEADER_RECORD_COUNT + 4 == KZ_LIST_HEADER_SIZE, "");

// --- Style record: every offset the library uses.
static_assert(KZ_RECORD_FIXED_SIZE == record::kFixedSize, "");
// The name begins where the fixed part ends, so both numbers are 274 and have to move together.
static_assert(KZ_RECORD_NAME == record::kName, "");
// From here to the valid fields mostly offsets are compared. Widths are covered by the field table
// and the width checks further down.
static_assert(KZ_RECORD_RECORD_SIZE == record::kRecordSize, "");
static_assert(KZ_RECORD_STYLE_TYPE == record::kStyleType, "");
static_assert(KZ_RECORD_BASE_STYLE == record::kBaseStyle, "");
static_assert(KZ_RECORD_FONT_HEIGHT == record::kFontHeight, "");
static_assert(KZ_RECORD_FONT_WEIGHT == record::kFontWeight, "");
static_assert(KZ_RECORD_ITALIC == record::kItalic, "");
static_assert(KZ_RECORD_UNDERLINE == record::kUnderline, "");
static_assert(KZ_RECORD_STRIKE_OUT == record::kStrikeOut, "");
static_assert(KZ_RECORD_FACE_NAME == record::kFaceName, "");
static_assert(KZ_RECORD_FACE_NAME_BYTES == record::kFaceNameBytes, "");
static_assert(KZ_RECORD_FACE_NAME_W == record::kFaceNameW, "");
static_assert(KZ_RECORD_FACE_NAME_W_UNITS == record::kFaceNameWUnits, "");
// The public header counts this field in bytes and the library in UTF-16 units: 32 units make 64
// bytes, so the field runs from 76 up to 140.
static_assert(KZ_RECORD_FACE_NAME_W_BYTES == 2 * record::kFaceNameWUnits, "");
static_assert(KZ_RECORD_TEXT_COLOR == record::kTextColor, "");
static_assert(KZ_RECORD_BACK_COLOR == record::kBackColor, "");
static_assert(KZ_RECORD_PARA_FORMAT == record::kParaFormat, "");
static_assert(KZ_RECORD_LEFT_INDENT == record::kLeftIndent, "");
static_assert(KZ_RECORD_RIGHT_INDENT == record::kRightIndent, "");
static_assert(KZ_RECORD_FIRST_INDENT == record::kFirstIndent, "");
static_assert(KZ_RECORD_SPACE_BEFORE == record::kSpaceBefore, "");
static_assert(KZ_RECORD_SPACE_AFTER == record::kSpaceAfter, "");
static_assert(KZ_RECORD_LINE_SPACING == record::kLineSpacing, "");
static_assert(KZ_RECORD_FRAME_FLAGS == record::kFrameFlags, "");
static_assert(KZ_RECORD_FRAME_WIDTH == record::kFrameWidth, "");
static_assert(KZ_RECORD_FRAME_DISTANCE == record::kFrameDistance, "");
static_assert(KZ_RECORD_LIST_TYPE == record::kListType, "");
static_assert(KZ_RECORD_LIST_LEVEL == record::kListLevel, "");
// The single byte at 216 puts the 16-bit fields after it at odd offsets, 217 to 223. The single
// byte at 225 brings the next one back to an even offset, 226. Aligning any of them would break
// the layout.
static_assert(KZ_RECORD_LIST_216 == record::kListField216, "");
static_assert(KZ_RECORD_LIST_217 == record::kListField217, "");
static_assert(KZ_RECORD_LIST_219 == record::kListField219, "");
static_assert(KZ_RECORD_LIST_221 == record::kListField221, "");
static_assert(KZ_RECORD_LIST_223 == record::kListField223, "");
static_assert(KZ_RECORD_BULLET_CHAR == record::kBulletChar, "");
static_assert(KZ_RECORD_LIST_226 == record::kListField226, "");
static_assert(KZ_RECORD_NAME_LENGTH == record::kNameLength, "");
static_assert(KZ_RECORD_CHAR_VALID == record::kCharValid, "");
static_assert(KZ_RECORD_PARA_VALID == record::kParaValid, "");

// The next five lines compare values stored in the fields, not positions.
static_assert(KZ_STYLE_TYPE_PARAGRAPH == record::kParagraphStyle, "");
static_assert(KZ_STYLE_TYPE_CHARACTER == record::kCharacterStyle, "");
static_assert(KZ_NO_TEXT_COLOR == record::kNoTextColor, "");
static_assert(KZ_NO_BACK_COLOR == record::kNoBackColor, "");
static_assert(KZ_NO_BACK_COLOR_CLEARED == record::kNoBackColorCleared, "");

// The public field table: in offset order, without overlap, inside the
// fixed part.
struct Field {
  size_t offset;
  // Zero is not accepted as a width; see the loop below.
  size_t bytes;
};
// The entries have to stay sorted by offset, because the check below compares each one only with
// its predecessor. A new field goes in at its place by offset, not at the end. The table uses
// public macros alone, so it tests the public header against itself; agreement with the library
// comes from the lines above.
constexpr Field kFields[] = {
    {KZ_RECORD_RECORD_SIZE, KZ_RECORD_RECORD_SIZE_BYTES},
    {KZ_RECORD_STYLE_TYPE, KZ_RECORD_STYLE_TYPE_BYTES},
    {KZ_RECORD_BASE_STYLE, KZ_RECORD_BASE_STYLE_BYTES},
    {KZ_RECORD_FONT_HEIGHT, KZ_RECORD_FONT_HEIGHT_BYTES},
    {KZ_RECORD_FONT_WEIGHT, KZ_RECORD_FONT_WEIGHT_BYTES},
    {KZ_RECORD_ITALIC, KZ_RECORD_ITALIC_BYTES},
    {KZ_RECORD_UNDERLINE, KZ_RECORD_UNDERLINE_BYTES},
    {KZ_RECORD_STRIKE_OUT, KZ_RECORD_STRIKE_OUT_BYTES},
    {KZ_RECORD_FACE_NAME, KZ_RECORD_FACE_NAME_BYTES},
    {KZ_RECORD_FACE_NAME_W, KZ_RECORD_FACE_NAME_W_BYTES},
    {KZ_RECORD_TEXT_COLOR, KZ_RECORD_TEXT_COLOR_BYTES},
    {KZ_RECORD_BACK_COLOR, KZ_RECORD_BACK_COLOR_BYTES},
    {KZ_RECORD_PARA_FORMAT, KZ_RECORD_PARA_FORMAT_BYTES},
    {KZ_RECORD_LEFT_INDENT, KZ_RECORD_LEFT_INDENT_BYTES},
    {KZ_RECORD_RIGHT_INDENT, KZ_RECORD_RIGHT_INDENT_BYTES},
    {KZ_RECORD_FIRST_INDENT, KZ_RECORD_FIRST_INDENT_BYTES},
    {KZ_RECORD_SPACE_BEFORE, KZ_RECORD_SPACE_BEFORE_BYTES},
    {KZ_RECORD_SPACE_AFTER, KZ_RECORD_SPACE_AFTER_BYTES},
    {KZ_RECORD_LINE_SPACING, KZ_RECORD_LINE_SPACING_BYTES},
    {KZ_RECORD_FRAME_FLAGS, KZ_RECORD_FRAME_FLAGS_BYTES},
    {KZ_RECORD_FRAME_WIDTH, KZ_RECORD_FRAME_WIDTH_BYTES},
    {KZ_RECORD_FRAME_DISTANCE, KZ_RECORD_FRAME_DISTANCE_BYTES},
    {KZ_RECORD_LIST_TYPE, KZ_RECORD_LIST_TYPE_BYTES},
    {KZ_RECORD_LIST_LEVEL, KZ_RECORD_LIST_LEVEL_BYTES},
    {KZ_RECORD_LIST_216, KZ_RECORD_LIST_216_BYTES},
    {KZ_RECORD_LIST_217, KZ_RECORD_LIST_217_BYTES},
    {KZ_RECORD_LIST_219, KZ_RECORD_LIST_219_BYTES},
    {KZ_RECORD_LIST_221, KZ_RECORD_LIST_221_BYTES},
    {KZ_RECORD_LIST_223, KZ_RECORD_LIST_223_BYTES},
    {KZ_RECORD_BULLET_CHAR, KZ_RECORD_BULLET_CHAR_BYTES},
    {KZ_RECORD_LIST_226, KZ_RECORD_LIST_226_BYTES},
    {KZ_RECORD_NAME_LENGTH, KZ_RECORD_NAME_LENGTH_BYTES},
    {KZ_RECORD_CHAR_VALID, KZ_RECORD_CHAR_VALID_BYTES},
    {KZ_RECORD_PARA_VALID, KZ_RECORD_PARA_VALID_BYTES},
};
// One pass is enough to rule out overlap: `end` is where the previous field stops, and since
// fields may only move forward, a field that clears its predecessor clears all earlier ones too.
// Gaps are allowed. The 64-byte wide face name at 76 sets `end` to 140, so the text colour at 142
// passes, while an offset of 139 would fail.
constexpr bool FieldsInOrderInsideTheFixedPart() {
  size_t end = 0;
  for (const Field& f : kFields) {
    // Touching fields pass, since only an offset below `end` is refused: italic at 20 with one
    // byte gives 21, just where underline starts. A width of zero is refused because it would
    // leave `end` at the field's own offset and let the next field start at the same place.
    if (f.bytes == 0 || f.offset < end) return false;
    end = f.offset + f.bytes;
  }
  // After the loop `end` belongs to the last entry. The paragraph valid bits at 252 take four
  // bytes and end at 256, within the 274.
  return end <= KZ_RECORD_FIXED_SIZE;
}
static_assert(FieldsInOrderInsideTheFixedPart(), "");

// Widths against the library's layout: its 8-bit fields are single bytes
// between their neighbours; the 32-bit ones are read with ReadU32.
static_assert(KZ_RECORD_ITALIC_BYTES == 1 && KZ_RECORD_UNDERLINE_BYTES == 1 &&
                  KZ_RECORD_STRIKE_OUT_BYTES == 1 &&
                  record::kUnderline == record::kItalic + 1 &&
                  record::kStrikeOut == record::kUnderline + 1,
              "");
// The neighbour at 217 leaves room for exactly one byte at 216.
static_assert(KZ_RECORD_LIST_216_BYTES == 1 &&
                  record::kListField217 == record::kListField216 + 1, "");
// The bullet character is held from both sides: the 16-bit field at 223 ends at 225, and the next
// field starts at 226.
static_assert(KZ_RECORD_BULLET_CHAR_BYTES == 1 &&
                  record::kBulletChar == record::kListField223 + 2 &&
                  record::kListField226 == record::kBulletChar + 1, "");
// These widths have to match the accessors the library uses: ReadU16 and WriteU16 for the name
// length, the 32-bit pair for the others. A wider or narrower public field would make hosts and
// library touch different bytes.
static_assert(KZ_RECORD_NAME_LENGTH_BYTES == sizeof(uint16_t) &&
                  KZ_RECORD_CHAR_VALID_BYTES == sizeof(uint32_t) &&
                  KZ_RECORD_PARA_VALID_BYTES == sizeof(uint32_t) &&
                  KZ_RECORD_RECORD_SIZE_BYTES == sizeof(uint32_t) &&
                  KZ_RECORD_TEXT_COLOR_BYTES == sizeof(uint32_t) &&
                  KZ_RECORD_BACK_COLOR_BYTES == sizeof(uint32_t),
              "");

// --- Valid bits.
static_assert(KZ_CHAR_VALID_FACE_NAME == char_valid::kFaceName, "");
// The bits are not consecutive: the library names none for 0x40, between strike-out at 0x20 and
// text colour at 0x80. Do not renumber them to close the gap.
static_assert(KZ_CHAR_VALID_FONT_HEIGHT == char_valid::kFontHeight, "");
static_assert(KZ_CHAR_VALID_FONT_WEIGHT == char_valid::kFontWeight, "");
static_assert(KZ_CHAR_VALID_ITALIC == char_valid::kItalic, "");
static_assert(KZ_CHAR_VALID_UNDERLINE == char_valid::kUnderline, "");
static_assert(KZ_CHAR_VALID_STRIKE_OUT == char_valid::kStrikeOut, "");
static_assert(KZ_CHAR_VALID_TEXT_COLOR == char_valid::kTextColor, "");
static_assert(KZ_CHAR_VALID_BACK_COLOR == char_valid::kBackColor, "");

// Here too there are gaps, after frame width at 0x100 and between list level at 0x1000 and
// pagination at 0x100000.
static_assert(KZ_PARA_VALID_ALIGNMENT == para_valid::kAlignment, "");
static_assert(KZ_PARA_VALID_LEFT_INDENT == para_valid::kLeftIndent, "");
static_assert(KZ_PARA_VALID_RIGHT_INDENT == para_valid::kRightIndent, "");
static_assert(KZ_PARA_VALID_FIRST_INDENT == para_valid::kFirstIndent, "");
static_assert(KZ_PARA_VALID_SPACE_BEFORE == para_valid::kSpaceBefore, "");
static_assert(KZ_PARA_VALID_SPACE_AFTER == para_valid::kSpaceAfter, "");
static_assert(KZ_PARA_VALID_LINE_SPACING == para_valid::kLineSpacing, "");
static_assert(KZ_PARA_VALID_FRAME_FLAGS == para_valid::kFrameFlags, "");
static_assert(KZ_PARA_VALID_FRAME_WIDTH == para_valid::kFrameWidth, "");
static_assert(KZ_PARA_VALID_LIST_TYPE == para_valid::kListType, "");
static_assert(KZ_PARA_VALID_LIST_LEVEL == para_valid::kListLevel, "");
static_assert(KZ_PARA_VALID_PAGINATION == para_valid::kPagination, "");
// Equality works both ways: a bit missing from the combined public mask stops the build, and so
// does one that belongs to none of the three parts. Parts may share bits, as they are joined with
// "or".
static_assert((KZ_PARA_VALID_BULLET_FIELDS | KZ_PARA_VALID_NUMBER_FIELDS |
               KZ_PARA_VALID_LIST_216) == KZ_PARA_VALID_LIST_FIELDS, "");
// The list-field mask may not touch a bit the library names for something else. Those bits
// together are 0x1019FF. They are spelled out by hand, so a new constant in para_valid has to be
// added here as well.
static_assert((KZ_PARA_VALID_LIST_FIELDS &
               (para_valid::kAlignment | para_valid::kLeftIndent |
                para_valid::kRightIndent | para_valid::kFirstIndent |
                para_valid::kSpaceBefore | para_valid::kSpaceAfter |
                para_valid::kLineSpacing | para_valid::kFrameFlags |
                para_valid::kFrameWidth | para_valid::kListType |
                para_valid::kListLevel | para_valid::kPagination)) == 0,
              "");

// --- paraFormat and frameFlags.
static_assert(KZ_PAGINATION_KEEP_TOGETHER == para_format::kKeepTogether, "");
static_assert(KZ_PAGINATION_KEEP_WITH_NEXT == para_format::kKeepWithNext, "");
static_assert(KZ_PAGINATION_PAGE_BREAK_BEFORE == para_format::kPageBreakBefore, "");
static_assert(KZ_PAGINATION_WIDOW_ORPHAN_2 == para_format::kWidowOrphan2, "");
static_assert(KZ_PAGINATION_WIDOW_ORPHAN_3 == para_format::kWidowOrphan3, "");
static_assert(KZ_PAGINATION_WIDOW_ORPHAN_4 == para_format::kWidowOrphan4, "");
// The mask covers bits 0 to 13, and the shift of 14 on the next line places the alignment directly
// above it.
static_assert(KZ_PARA_FORMAT_PAGINATION_MASK == para_format::kPaginationMask, "");
static_assert(KZ_PARA_FORMAT_ALIGNMENT_SHIFT == para_format::kAlignmentShift, "");
// Justify has to fill every bit the pagination mask leaves free. The "and" with 0xFFFF cuts the
// complement to the field's 16 bits: 0xFFFF without 0x3FFF is 0xC000, which is 3 shifted left by
// 14. So the alignment has just two bits, and no value above justify fits.
static_assert((KZ_ALIGN_JUSTIFY << KZ_PARA_FORMAT_ALIGNMENT_SHIFT) ==
                  (0xFFFFu & ~KZ_PARA_FORMAT_PAGINATION_MASK), "");

// The four sides take the low bits and the line styles start at 0x20; 0x10 has no name in the
// library.
static_assert(KZ_FRAME_LEFT == frame::kLeft, "");
static_assert(KZ_FRAME_RIGHT == frame::kRight, "");
static_assert(KZ_FRAME_TOP == frame::kTop, "");
static_assert(KZ_FRAME_BOTTOM == frame::kBottom, "");
static_assert(KZ_FRAME_SINGLE == frame::kSingle, "");
static_assert(KZ_FRAME_DOUBLE == frame::kDouble, "");

// The library has no constant for this, so the public header is checked against itself: the value
// takes all 16 bits except the fixed marker. With the marker in bit 15, that leaves 0x7FFF.
static_assert(KZ_LINE_SPACING_VALUE_MASK == (0xFFFFu & ~KZ_LINE_SPACING_FIXED), "");

// --- Extension items.
static_assert(KZ_EXT_HEAD_SIZE == extension::kHeadSize, "");
static_assert(KZ_EXT_VALUE_ITEM_SIZE == extension::kValueSize, "");
static_assert(KZ_EXT_TABLE_DISPLAY_SIZE == extension::kTableDisplaySize, "");
static_assert(KZ_EXT_VALUE_B == extension::kValueB, "");
static_assert(KZ_EXT_VALUE_TWIPS == extension::kTwips, "");
static_assert(KZ_EXT_VALUE_PLAIN == extension::kPlain, "");
// The library names no offsets inside an item, so the expected ones are written as numbers. Five
// u32 fields at 0, 4, 8, 12 and 16 end at 20, the head size; the optional value starts there and
// ends at 24, the size of a value item.
static_assert(KZ_EXT_SIZE == 0 && KZ_EXT_KIND == 4 && KZ_EXT_A == 8 &&
                  KZ_EXT_B == 12 && KZ_EXT_C == 16 &&
                  KZ_EXT_C + 4 == KZ_EXT_HEAD_SIZE &&
                  KZ_EXT_VALUE == KZ_EXT_HEAD_SIZE &&
                  KZ_EXT_VALUE + 4 == KZ_EXT_VALUE_ITEM_SIZE,
              "");
// A table display item is the plain head with the cell part directly behind it: 20 + 32 = 52.
// Growing the cell part changes this size too.
static_assert(KZ_EXT_TABLE_DISPLAY_SIZE == KZ_EXT_HEAD_SIZE + KZ_TABLE_CELL_SIZE, "");

// Kinds are stored numbers, not positions in a list: the library goes from width at 9 to relative
// text indent at 12. Keep the existing numbers when adding a kind.
static_assert(KZ_EXT_KIND_DISPLAY == extension::kDisplay, "");
static_assert(KZ_EXT_KIND_RELATIVE_FONT_SIZE == extension::kRelativeFontSize, "");
static_assert(KZ_EXT_KIND_UNIFORM_MARGIN == extension::kUniformMargin, "");
static_assert(KZ_EXT_KIND_LEFT_MARGIN == extension::kLeftMargin, "");
static_assert(KZ_EXT_KIND_TOP_MARGIN == extension::kTopMargin, "");
static_assert(KZ_EXT_KIND_RIGHT_MARGIN == extension::kRightMargin, "");
static_assert(KZ_EXT_KIND_BOTTOM_MARGIN == extension::kBottomMargin, "");
static_assert(KZ_EXT_KIND_WHITE_SPACE == extension::kWhiteSpace, "");
static_assert(KZ_EXT_KIND_WIDTH == extension::kWidth, "");
static_assert(KZ_EXT_KIND_RELATIVE_TEXT_INDENT == extension::kRelativeTextIndent, "");
static_assert(KZ_EXT_KIND_POSITION == extension::kPosition, "");
// The position kinds are separate from the margin kinds above: top is 14, top margin is 5.
static_assert(KZ_EXT_KIND_TOP == extension::kTop, "");
static_assert(KZ_EXT_KIND_LEFT == extension::kLeft, "");
static_assert(KZ_EXT_KIND_RIGHT == extension::kRight, "");
static_assert(KZ_EXT_KIND_BOTTOM == extension::kBottom, "");
static_assert(KZ_EXT_KIND_HEIGHT == extension::kHeight, "");
static_assert(KZ_EXT_KIND_FLOAT == extension::kFloat, "");
static_assert(KZ_EXT_KIND_PAGE_BREAK_AFTER == extension::kPageBreakAfter, "");
static_assert(KZ_EXT_KIND_PAGE_BREAK_BEFORE == extension::kPageBreakBefore, "");

// --- Table cell part.
static_assert(KZ_TABLE_CELL_SIZE == table_cell::kSize, "");
// Sides run left, top, right, bottom, for borders and paddings alike. This is not the top, right,
// bottom, left order of CSS shorthands, so values cannot be copied across by index.
static_assert(KZ_TABLE_CELL_BORDER_LEFT == table_cell::kBorderLeft, "");
static_assert(KZ_TABLE_CELL_BORDER_TOP == table_cell::kBorderTop, "");
static_assert(KZ_TABLE_CELL_BORDER_RIGHT == table_cell::kBorderRight, "");
static_assert(KZ_TABLE_CELL_BORDER_BOTTOM == table_cell::kBorderBottom, "");
static_assert(KZ_TABLE_CELL_PADDING_LEFT == table_cell::kPaddingLeft, "");
static_assert(KZ_TABLE_CELL_PADDING_TOP == table_cell::kPaddingTop, "");
static_assert(KZ_TABLE_CELL_PADDING_RIGHT == table_cell::kPaddingRight, "");
static_assert(KZ_TABLE_CELL_PADDING_BOTTOM == table_cell::kPaddingBottom, "");
static_assert(KZ_TABLE_CELL_BACKGROUND == table_cell::kBackground, "");
static_assert(KZ_TABLE_CELL_VERTICAL_ALIGN == table_cell::kVerticalAlign, "");
static_assert(KZ_TABLE_CELL_FLAGS == table_cell::kFlags, "");
// The flags are a u32 at 28 and close the cell part at 32.
static_assert(KZ_TABLE_CELL_FLAGS + 4 == KZ_TABLE_CELL_SIZE, "");
// The eight side flags follow the order of the u16 fields: the field at offset 2i has bit 1 << i.
// The left border at 0 has 0x1, the left padding at 8 has 0x10 and the bottom padding at 14 has
// 0x80.
static_assert(KZ_CELL_FLAG_BORDER_LEFT == table_cell::kFlagBorderLeft, "");
static_assert(KZ_CELL_FLAG_BORDER_TOP == table_cell::kFlagBorderTop, "");
static_assert(KZ_CELL_FLAG_BORDER_RIGHT == table_cell::kFlagBorderRight, "");
static_assert(KZ_CELL_FLAG_BORDER_BOTTOM == table_cell::kFlagBorderBottom, "");
static_assert(KZ_CELL_FLAG_PADDING_LEFT == table_cell::kFlagPaddingLeft, "");
static_assert(KZ_CELL_FLAG_PADDING_TOP == table_cell::kFlagPaddingTop, "");
static_assert(KZ_CELL_FLAG_PADDING_RIGHT == table_cell::kFlagPaddingRight, "");
static_assert(KZ_CELL_FLAG_PADDING_BOTTOM == table_cell::kFlagPaddingBottom, "");
// The last two flags belong to no side and continue after the eight side bits, at 0x100 and 0x200.
static_assert(KZ_CELL_FLAG_NO_BACKGROUND == table_cell::kFlagNoBackground, "");
static_assert(KZ_CELL_FLAG_ALWAYS == table_cell::kFlagAlways, "");

}  // namespace
}  // namespace wire
}  // namespace kzcss
