// The public block layout is self-consistent: the record's fields stand in
// offset order without overlap inside the fixed part, the section and
// header sizes add up from their fields, and the bit groups do not collide.
// A host reads these numbers as they are, so a slip here is a slip in every
// host.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "kzcss/style_list.h"

namespace {

// One row of the table below: where a record field starts, how wide it is, and the name that the
// trace prints when a check on it fails.
struct Field {
  const char* name;
  size_t offset;
  size_t bytes;
};

// The argument is both quoted and pasted, so KZ_FIELD(ITALIC) becomes { "ITALIC",
// KZ_RECORD_ITALIC, KZ_RECORD_ITALIC_BYTES }. A field needs both its offset and its width macro to
// be listed.
#define KZ_FIELD(x) \
  { #x, KZ_RECORD_##x, KZ_RECORD_##x##_BYTES }
// The rows must stay in offset order, because the test compares each one only with the row before
// it. A new field goes in at its place, not at the end.
constexpr Field kRecordFields[] = {
    KZ_FIELD(RECORD_SIZE),    KZ_FIELD(STYLE_TYPE),   KZ_FIELD(BASE_STYLE),
    KZ_FIELD(FONT_HEIGHT),    KZ_FIELD(FONT_WEIGHT),  KZ_FIELD(ITALIC),
    KZ_FIELD(UNDERLINE),      KZ_FIELD(STRIKE_OUT),   KZ_FIELD(FACE_NAME),
    KZ_FIELD(FACE_NAME_W),    KZ_FIELD(TEXT_COLOR),   KZ_FIELD(BACK_COLOR),
    KZ_FIELD(PARA_FORMAT),    KZ_FIELD(LEFT_INDENT),  KZ_FIELD(RIGHT_INDENT),
    KZ_FIELD(FIRST_INDENT),   KZ_FIELD(SPACE_BEFORE), KZ_FIELD(SPACE_AFTER),
    KZ_FIELD(LINE_SPACING),   KZ_FIELD(FRAME_FLAGS),  KZ_FIELD(FRAME_WIDTH),
    KZ_FIELD(FRAME_DISTANCE), KZ_FIELD(LIST_TYPE),    KZ_FIELD(LIST_LEVEL),
    KZ_FIELD(LIST_216),       KZ_FIELD(LIST_217),     KZ_FIELD(LIST_219),
    KZ_FIELD(LIST_221),       KZ_FIELD(LIST_223),     KZ_FIELD(BULLET_CHAR),
    KZ_FIELD(LIST_226),       KZ_FIELD(NAME_LENGTH),  KZ_FIELD(CHAR_VALID),
    KZ_FIELD(PARA_VALID),
};
#undef KZ_FIELD

TEST(StyleListLayout, RecordFieldsInOrderWithoutOverlapInsideTheFixedPart) {
  size_t end = 0;
  for (const Field& field : kRecordFields) {
    SCOPED_TRACE(field.name);
    EXPECT_GT(field.bytes, 0u);
    // A gap between fields passes, an overlap does not: a field at offset 4 with 2 bytes sets end
    // to 6, so the next may start at 6 or 8 but not at 5.
    EXPECT_GE(field.offset, end) << "overlaps the field before it";
    end = field.offset + field.bytes;
  }
  EXPECT_LE(end, size_t{KZ_RECORD_FIXED_SIZE});
  // The name follows the fixed part directly, so growing the fixed part moves the name as well.
  EXPECT_EQ(KZ_RECORD_NAME, KZ_RECORD_FIXED_SIZE);
  EXPECT_EQ(KZ_RECORD_FACE_NAME_W_BYTES, 2 * KZ_RECORD_FACE_NAME_W_UNITS);
}

TEST(StyleListLayout, HeadersEndWithTheirLastField) {
  EXPECT_EQ(KZ_EXPORT_HEADER_TABLE_OFFSET + 4, KZ_EXPORT_HEADER_SIZE);
  EXPECT_EQ(KZ_LIST_HEADER_RECORD_COUNT + 4, KZ_LIST_HEADER_SIZE);
  EXPECT_EQ(KZ_STYLE_TABLE_STYLE_COUNT + 2, KZ_STYLE_TABLE_HEAD_SIZE);
  EXPECT_EQ(KZ_STYLE_TABLE_LENGTHS_START, KZ_STYLE_TABLE_LENGTH_8);
  // Unlike its neighbours this is an upper bound: the table head may continue after the body
  // length.
  EXPECT_LE(KZ_TABLE_BODY_LENGTH + 4, KZ_TABLE_HEAD_SIZE);
  EXPECT_EQ(KZ_TABLE_CELL_FLAGS + 4, KZ_TABLE_CELL_SIZE);
  EXPECT_EQ(KZ_EXT_TABLE_DISPLAY_SIZE, KZ_EXT_HEAD_SIZE + KZ_TABLE_CELL_SIZE);
  EXPECT_EQ(KZ_EXT_C + 4, KZ_EXT_HEAD_SIZE);
  EXPECT_EQ(KZ_EXT_VALUE + 4, KZ_EXT_VALUE_ITEM_SIZE);
}

TEST(StyleListLayout, SectionHeadIsNameZeroUnitAndBodyLength) {
  // The length counts 16-bit units. For n = 3 the name takes 6 bytes and its zero unit 2, so the
  // body length stands at KZ_SECTION_NAME + 8 and the head ends 4 bytes later.
  for (size_t n : {0u, 1u, 3u, 255u, 65535u}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(KZ_SECTION_BODY_LENGTH(n), KZ_SECTION_NAME + 2 * n + 2);
    EXPECT_EQ(KZ_SECTION_HEAD_SIZE(n), KZ_SECTION_BODY_LENGTH(n) + 4);
  }
}

TEST(StyleListLayout, BitGroupsDoNotCollide) {
  EXPECT_EQ(KZ_PARA_VALID_BULLET_FIELDS | KZ_PARA_VALID_NUMBER_FIELDS | KZ_PARA_VALID_LIST_216,
            KZ_PARA_VALID_LIST_FIELDS);
  const uint32_t ownParagraphBits =
      KZ_PARA_VALID_ALIGNMENT | KZ_PARA_VALID_LEFT_INDENT | KZ_PARA_VALID_RIGHT_INDENT |
      KZ_PARA_VALID_FIRST_INDENT | KZ_PARA_VALID_SPACE_BEFORE | KZ_PARA_VALID_SPACE_AFTER |
      KZ_PARA_VALID_LINE_SPACING | KZ_PARA_VALID_FRAME_FLAGS | KZ_PARA_VALID_FRAME_WIDTH |
      KZ_PARA_VALID_LIST_TYPE | KZ_PARA_VALID_LIST_LEVEL | KZ_PARA_VALID_PAGINATION;
  EXPECT_EQ(KZ_PARA_VALID_LIST_FIELDS & ownParagraphBits, 0u);
  // The shifted justify value must fill exactly those of the low 16 bits that the pagination mask
  // leaves free.
  EXPECT_EQ(KZ_ALIGN_JUSTIFY << KZ_PARA_FORMAT_ALIGNMENT_SHIFT,
            0xFFFFu & ~KZ_PARA_FORMAT_PAGINATION_MASK);
  EXPECT_EQ(KZ_LINE_SPACING_VALUE_MASK, 0xFFFFu & ~KZ_LINE_SPACING_FIXED);
}

}  // namespace
