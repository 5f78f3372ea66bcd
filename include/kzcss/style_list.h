/*
 * kzcss/style_list.h: the binary blocks a host exchanges with kzcss.
 *
 * KZ_Import hands the host an import result block: a StyleListHeader and
 * the style records. KZ_Export reads the host's export input block: a
 * header, named sections or tables, and a style table holding the style
 * records. Both directions use the same style record.
 *
 * This header states that format and nothing else; it needs no library
 * call and may be included without kzcss.h. What a host may rely on:
 *
 *   - Every integer is little-endian.
 *   - Structures are packed: there is no padding, and several 16-bit fields
 *     stand at odd offsets (217, 219, 221, 223). Read and write fields byte
 *     by byte, for example with KzGetU16 and KzPutU16 at the end of this
 *     file, never through a cast pointer or a struct overlaid on the bytes.
 *   - An offset is in bytes from the start of the structure its group
 *     names. A fixed-part record field KZ_RECORD_x has its width in
 *     KZ_RECORD_x_BYTES; for other fields the comment gives the width
 *     (u8, u16, i16, u32: unsigned or signed, 8, 16 or 32 bits).
 *   - Lengths are in twips (1/1440 inch) unless a field says otherwise.
 *   - A colour is a 32-bit 0x00BBGGRR value; a value whose top byte is not
 *     zero is a marker (KZ_NO_TEXT_COLOR and the others), not a colour.
 *   - Names are UTF-16 in little-endian order.
 *
 * The numbers are plain macro constants: they work in C and C++, in #if
 * and in constant expressions. The library defines its own offsets by
 * them, so they are the layout it uses.
 */
#ifndef KZCSS_STYLE_LIST_H_
#define KZCSS_STYLE_LIST_H_

#include <stddef.h>
#include <stdint.h>

/* ------------------------------------------------------------------------
 * Export input block: what the host hands to KZ_Export. It is longer than
 * KZ_EXPORT_HEADER_SIZE bytes and starts with this header. A header with a
 * version outside 900 to 1500 (KZ_MIN_VERSION, KZ_MAX_VERSION of kzcss.h),
 * no section, or a section offset below 14 is refused: status
 * KZ_STATUS_VERSION_TOO_NEW for a version above 1500, KZ_STATUS_BAD_INPUT
 * otherwise. A refused block is left as it was.
 *
 * The style table follows directly after what the header points to:
 *   - tableCount not 0: after the last of tableCount tables that start at
 *     tableOffset (sectionCount is then not used to find it);
 *   - tableCount 0: after the last of sectionCount named sections that
 *     start at sectionOffset.
 * The filter reads nothing of sections and tables but their lengths and the
 * section type; their contents are the host's.
 * ---------------------------------------------------------------------- */
#define KZ_EXPORT_HEADER_SIZE 14
#define KZ_EXPORT_HEADER_VERSION 0        /* u16 */
#define KZ_EXPORT_HEADER_SECTION_COUNT 2  /* u16, not 0 */
#define KZ_EXPORT_HEADER_SECTION_OFFSET 4 /* u32, from the block's start; >= 14 */
#define KZ_EXPORT_HEADER_TABLE_COUNT 8    /* u16 */
#define KZ_EXPORT_HEADER_TABLE_OFFSET 10  /* u32, from the block's start */

/* A named section: u16 n, u16 type, n UTF-16 units of name and one zero
 * unit, u32 body length L, L bytes of body. The next section starts
 * KZ_SECTION_HEAD_SIZE(n) + L bytes after this one. A section whose type is
 * not KZ_SECTION_REQUIRED_TYPE makes the export fail with
 * KZ_STATUS_BAD_INPUT. */
#define KZ_SECTION_NAME_UNITS 0 /* u16: n, the name's length in UTF-16 units */
#define KZ_SECTION_TYPE 2       /* u16 */
#define KZ_SECTION_NAME 4       /* n UTF-16 units, then a zero unit */
#define KZ_SECTION_REQUIRED_TYPE 2
/* Where the u32 body length stands, and where the body starts, for a name of
 * n units. */
#define KZ_SECTION_BODY_LENGTH(n) (6 + 2 * (n))
#define KZ_SECTION_HEAD_SIZE(n) (10 + 2 * (n))

/* A table: a KZ_TABLE_HEAD_SIZE-byte head, then its body. The next table
 * starts KZ_TABLE_HEAD_SIZE + body length bytes after this one. */
#define KZ_TABLE_HEAD_SIZE 36
#define KZ_TABLE_BODY_LENGTH 22 /* u32: length of the body */

/* The style table. It holds style records only when its size is greater
 * than KZ_STYLE_TABLE_EMPTY_SIZE; then styleCount records follow one
 * another from the offset
 *   KZ_STYLE_TABLE_LENGTHS_START + (u16 at KZ_STYLE_TABLE_LENGTH_8)
 *     + (u16 at KZ_STYLE_TABLE_LENGTH_36) + (u16 at KZ_STYLE_TABLE_LENGTH_38),
 * each the next at the current one plus its recordSize. The three lengths
 * measure the host's data between offset 8 and the records, so records that
 * follow the head directly have lengths adding up to 34. A record's position
 * in this sequence, the first being 1, is the number by which other records
 * name it as their base style. The filter reads KZ_STYLE_TABLE_HEAD_SIZE
 * bytes of the table head; the bytes at 0 and at 10 to 35 are the host's. */
#define KZ_STYLE_TABLE_HEAD_SIZE 42
#define KZ_STYLE_TABLE_TABLE_SIZE 4    /* u32: size of the style table */
#define KZ_STYLE_TABLE_LENGTH_8 8      /* u16, a length in bytes */
#define KZ_STYLE_TABLE_LENGTH_36 36    /* u16, a length in bytes */
#define KZ_STYLE_TABLE_LENGTH_38 38    /* u16, a length in bytes */
#define KZ_STYLE_TABLE_STYLE_COUNT 40  /* u16: number of style records */
#define KZ_STYLE_TABLE_LENGTHS_START 8 /* the offset the three lengths add to */
#define KZ_STYLE_TABLE_EMPTY_SIZE 48u  /* this size or less: no records */

/* Which records export writes: the paragraph and character styles whose
 * nameLength is above KZ_EXPORT_EMPTY_NAME_LENGTH, except the first whose
 * name is KZ_NORMAL_STYLE_NAME (ASCII letters in any case; nameLength at
 * least KZ_NORMAL_STYLE_MIN_NAME_LENGTH), the host's normal style. A name
 * that holds one of KZ_EXPORT_REFUSED_NAME_CHARACTERS in the ANSI code
 * page ends the export with KZ_STATUS_BAD_STYLE_NAME: each would end or
 * change the meaning of a CSS selector. */
#define KZ_EXPORT_EMPTY_NAME_LENGTH 2
#define KZ_NORMAL_STYLE_NAME "[NORMAL]"
#define KZ_NORMAL_STYLE_MIN_NAME_LENGTH 9
#define KZ_EXPORT_REFUSED_NAME_CHARACTERS "#{}/@\\"

/* ------------------------------------------------------------------------
 * Import result block (style list): a new movable block that KZ_Import
 * gives the host on success. The StyleListHeader, then the records back to
 * back from KZ_LIST_HEADER_SIZE, each the next at the current one plus its
 * recordSize. bytesInUse is at most the block's size (which the system may
 * round up); nothing past it belongs to the list. A list without records
 * is the 16 bytes 16, 16, 100, 0.
 * ---------------------------------------------------------------------- */
#define KZ_LIST_HEADER_SIZE 16
#define KZ_LIST_HEADER_BYTES_IN_USE 0  /* u32: 16 + the sum of every recordSize */
#define KZ_LIST_HEADER_HEADER_SIZE 4   /* u32: 16, also the first record's offset */
#define KZ_LIST_HEADER_CONSTANT 8      /* u32: KZ_LIST_HEADER_CONSTANT_VALUE */
#define KZ_LIST_HEADER_RECORD_COUNT 12 /* u32: number of records */
#define KZ_LIST_HEADER_CONSTANT_VALUE 100u

/* ------------------------------------------------------------------------
 * Style record: one paragraph or character style, the same in both blocks.
 * A fixed part of KZ_RECORD_FIXED_SIZE bytes, the UTF-16 name with one zero
 * unit at KZ_RECORD_NAME (nameLength bytes, the zero unit included: "p" has
 * 4, "body" 10), then, in import records, StyleExtension items (below).
 * recordSize = KZ_RECORD_FIXED_SIZE + nameLength + all extension bytes.
 * Export reads the fixed part and the name and steps over the rest by
 * recordSize; a nameLength of 2 or less is an empty name.
 *
 * Fixed-part bytes not named here are zero in import records and ignored
 * by export. A field with a valid bit (charValid, paraValid below) counts
 * only where its bit is set; a clear bit leaves the attribute to the host,
 * which puts its own default there. Export reads charValid only for
 * character styles and does not read paraValid.
 * Bytes 10 to 59 have the layout of a 16-bit Windows logical-font record,
 * of which only the fields named here are used.
 * ---------------------------------------------------------------------- */
#define KZ_RECORD_FIXED_SIZE 274
#define KZ_RECORD_NAME 274            /* UTF-16 name, nameLength bytes */
#define KZ_RECORD_EMPTY_NAME_LENGTH 2 /* this nameLength or less: no name */

#define KZ_RECORD_RECORD_SIZE 0 /* u32: bytes of the whole record */
#define KZ_RECORD_RECORD_SIZE_BYTES 4
#define KZ_RECORD_STYLE_TYPE 4 /* u16: KZ_STYLE_TYPE_* */
#define KZ_RECORD_STYLE_TYPE_BYTES 2
/* u16, export input only: position of the base style in the style table,
 * the first record being 1; 0 for none. Only a base at position 2 or
 * later is compared with. */
#define KZ_RECORD_BASE_STYLE 8
#define KZ_RECORD_BASE_STYLE_BYTES 2
/* i16: font size as a negative number of twips (-240 is 12 points); 0 when
 * unset. */
#define KZ_RECORD_FONT_HEIGHT 10
#define KZ_RECORD_FONT_HEIGHT_BYTES 2
#define KZ_RECORD_FONT_WEIGHT 18 /* u16: KZ_FONT_WEIGHT_*, 0 when unset */
#define KZ_RECORD_FONT_WEIGHT_BYTES 2
#define KZ_RECORD_ITALIC 20 /* u8: not 0 for italic */
#define KZ_RECORD_ITALIC_BYTES 1
#define KZ_RECORD_UNDERLINE 21 /* u8: not 0 for underlined */
#define KZ_RECORD_UNDERLINE_BYTES 1
#define KZ_RECORD_STRIKE_OUT 22 /* u8: not 0 for struck out */
#define KZ_RECORD_STRIKE_OUT_BYTES 1
/* The face name in the ANSI code page, zero-filled; when it fills all 32
 * bytes it has no terminator, so never read past byte 59 for it. */
#define KZ_RECORD_FACE_NAME 28
#define KZ_RECORD_FACE_NAME_BYTES 32
/* The same face name as 32 UTF-16 units, zero-filled. */
#define KZ_RECORD_FACE_NAME_W 76
#define KZ_RECORD_FACE_NAME_W_BYTES 64
#define KZ_RECORD_FACE_NAME_W_UNITS 32
#define KZ_RECORD_TEXT_COLOR 142 /* u32: colour, or KZ_NO_TEXT_COLOR */
#define KZ_RECORD_TEXT_COLOR_BYTES 4
/* u32: colour, or KZ_NO_BACK_COLOR or KZ_NO_BACK_COLOR_CLEARED */
#define KZ_RECORD_BACK_COLOR 146
#define KZ_RECORD_BACK_COLOR_BYTES 4
/* u16: alignment in bits 14 and 15 (KZ_ALIGN_*), pagination bits in bits 0
 * to 13 (KZ_PAGINATION_*). */
#define KZ_RECORD_PARA_FORMAT 150
#define KZ_RECORD_PARA_FORMAT_BYTES 2
#define KZ_RECORD_LEFT_INDENT 152 /* i16 */
#define KZ_RECORD_LEFT_INDENT_BYTES 2
#define KZ_RECORD_RIGHT_INDENT 154 /* i16 */
#define KZ_RECORD_RIGHT_INDENT_BYTES 2
#define KZ_RECORD_FIRST_INDENT 156 /* i16: negative for a hanging indent */
#define KZ_RECORD_FIRST_INDENT_BYTES 2
#define KZ_RECORD_SPACE_BEFORE 158 /* i16 */
#define KZ_RECORD_SPACE_BEFORE_BYTES 2
#define KZ_RECORD_SPACE_AFTER 160 /* i16 */
#define KZ_RECORD_SPACE_AFTER_BYTES 2
/* u16: with KZ_LINE_SPACING_FIXED set, bits 0 to 14 are a fixed line
 * height in twips; without it, the line height in percent (100 is single
 * spacing); 0 when unset. */
#define KZ_RECORD_LINE_SPACING 162
#define KZ_RECORD_LINE_SPACING_BYTES 2
#define KZ_RECORD_FRAME_FLAGS 164 /* u16: KZ_FRAME_* */
#define KZ_RECORD_FRAME_FLAGS_BYTES 2
#define KZ_RECORD_FRAME_WIDTH 166 /* u16: width of the frame line */
#define KZ_RECORD_FRAME_WIDTH_BYTES 2
#define KZ_RECORD_FRAME_DISTANCE 168 /* u16: frame line to text */
#define KZ_RECORD_FRAME_DISTANCE_BYTES 2
#define KZ_RECORD_LIST_TYPE 212 /* u16: KZ_LIST_* */
#define KZ_RECORD_LIST_TYPE_BYTES 2
#define KZ_RECORD_LIST_LEVEL 214 /* u16 */
#define KZ_RECORD_LIST_LEVEL_BYTES 2
/* List fields whose meaning is the host's. Import writes 216 = 32 for list
 * types 2 to 7; 219 = 1 and 223 = 32 for numbered lists; 223 = 0 and
 * 226 = -1 for bullets. 217 and 221 are only compared and cleared by
 * export. */
#define KZ_RECORD_LIST_216 216 /* u8 */
#define KZ_RECORD_LIST_216_BYTES 1
#define KZ_RECORD_LIST_217 217 /* u16 */
#define KZ_RECORD_LIST_217_BYTES 2
#define KZ_RECORD_LIST_219 219 /* u16 */
#define KZ_RECORD_LIST_219_BYTES 2
#define KZ_RECORD_LIST_221 221 /* u16 */
#define KZ_RECORD_LIST_221_BYTES 2
#define KZ_RECORD_LIST_223 223 /* u16 */
#define KZ_RECORD_LIST_223_BYTES 2
#define KZ_RECORD_BULLET_CHAR 225 /* u8: KZ_BULLET_* */
#define KZ_RECORD_BULLET_CHAR_BYTES 1
#define KZ_RECORD_LIST_226 226 /* i16 */
#define KZ_RECORD_LIST_226_BYTES 2
/* u16: bytes of the name at KZ_RECORD_NAME, its zero unit included */
#define KZ_RECORD_NAME_LENGTH 246
#define KZ_RECORD_NAME_LENGTH_BYTES 2
#define KZ_RECORD_CHAR_VALID 248 /* u32: KZ_CHAR_VALID_* */
#define KZ_RECORD_CHAR_VALID_BYTES 4
#define KZ_RECORD_PARA_VALID 252 /* u32: KZ_PARA_VALID_* */
#define KZ_RECORD_PARA_VALID_BYTES 4

/* styleType. KZ_STYLE_TYPE_NONE only in import records whose conversion
 * ended early (a display value such as "none", or no accepted
 * declaration); export writes no rule for it. */
#define KZ_STYLE_TYPE_NONE 0
#define KZ_STYLE_TYPE_PARAGRAPH 1
#define KZ_STYLE_TYPE_CHARACTER 2

#define KZ_FONT_WEIGHT_NORMAL 400
#define KZ_FONT_WEIGHT_BOLD 700

/* Colour markers. Import starts every record with KZ_NO_TEXT_COLOR and
 * KZ_NO_BACK_COLOR; export writes KZ_NO_BACK_COLOR_CLEARED where it clears
 * a background equal to the base style's, and reads either as no
 * background. */
#define KZ_NO_TEXT_COLOR 0x40000000u
#define KZ_NO_BACK_COLOR 0x50000000u
#define KZ_NO_BACK_COLOR_CLEARED 0x80000000u

/* paraFormat: alignment in bits 14 and 15, pagination in bits 0 to 13. */
#define KZ_PARA_FORMAT_ALIGNMENT_SHIFT 14
#define KZ_PARA_FORMAT_PAGINATION_MASK 0x3FFFu
#define KZ_ALIGN_LEFT 0
#define KZ_ALIGN_RIGHT 1
#define KZ_ALIGN_CENTER 2
#define KZ_ALIGN_JUSTIFY 3
#define KZ_PAGINATION_KEEP_TOGETHER 0x01u  /* the paragraph's lines */
#define KZ_PAGINATION_KEEP_WITH_NEXT 0x08u /* with the next paragraph */
#define KZ_PAGINATION_PAGE_BREAK_BEFORE 0x10u
#define KZ_PAGINATION_WIDOW_ORPHAN_2 0x20u /* control for 2 lines */
#define KZ_PAGINATION_WIDOW_ORPHAN_3 0x40u /* for 3 lines */
#define KZ_PAGINATION_WIDOW_ORPHAN_4 0x80u /* for 4 or more lines */

/* lineSpacing */
#define KZ_LINE_SPACING_FIXED 0x8000u
#define KZ_LINE_SPACING_VALUE_MASK 0x7FFFu
#define KZ_LINE_SPACING_SINGLE 100

/* frameFlags: the sides, and the kind of line. */
#define KZ_FRAME_LEFT 0x1u
#define KZ_FRAME_RIGHT 0x2u
#define KZ_FRAME_TOP 0x4u
#define KZ_FRAME_BOTTOM 0x8u
#define KZ_FRAME_SINGLE 0x20u
#define KZ_FRAME_DOUBLE 0x40u

/* listType, and bulletChar for bullets. */
#define KZ_LIST_NONE 1
#define KZ_LIST_BULLETS 2
#define KZ_LIST_DECIMAL 3
#define KZ_LIST_LOWER_ALPHA 4
#define KZ_LIST_UPPER_ALPHA 5
#define KZ_LIST_UPPER_ROMAN 6
#define KZ_LIST_LOWER_ROMAN 7
#define KZ_BULLET_DISC 0xB7u
#define KZ_BULLET_CIRCLE 0x6Fu
#define KZ_BULLET_SQUARE 0x7Fu

/* charValid: which character fields are set. */
#define KZ_CHAR_VALID_FACE_NAME 0x1u /* faceName and faceNameW */
#define KZ_CHAR_VALID_FONT_HEIGHT 0x2u
#define KZ_CHAR_VALID_FONT_WEIGHT 0x4u
#define KZ_CHAR_VALID_ITALIC 0x8u
#define KZ_CHAR_VALID_UNDERLINE 0x10u
#define KZ_CHAR_VALID_STRIKE_OUT 0x20u
#define KZ_CHAR_VALID_TEXT_COLOR 0x80u
#define KZ_CHAR_VALID_BACK_COLOR 0x100u

/* paraValid: which paragraph fields are set. The further list fields have
 * five bits of the host's: import sets KZ_PARA_VALID_BULLET_FIELDS for
 * bullets, KZ_PARA_VALID_NUMBER_FIELDS (with KZ_PARA_VALID_LIST_LEVEL) for
 * numbered lists and KZ_PARA_VALID_LIST_216 for both. */
#define KZ_PARA_VALID_ALIGNMENT 0x1u
#define KZ_PARA_VALID_LEFT_INDENT 0x2u
#define KZ_PARA_VALID_RIGHT_INDENT 0x4u
#define KZ_PARA_VALID_FIRST_INDENT 0x8u
#define KZ_PARA_VALID_SPACE_BEFORE 0x10u
#define KZ_PARA_VALID_SPACE_AFTER 0x20u
#define KZ_PARA_VALID_LINE_SPACING 0x40u
#define KZ_PARA_VALID_FRAME_FLAGS 0x80u
#define KZ_PARA_VALID_FRAME_WIDTH 0x100u
#define KZ_PARA_VALID_LIST_TYPE 0x800u
#define KZ_PARA_VALID_LIST_LEVEL 0x1000u
#define KZ_PARA_VALID_BULLET_FIELDS 0x38000u /* bits 0x8000 0x10000 0x20000 */
#define KZ_PARA_VALID_LIST_216 0x40000u
#define KZ_PARA_VALID_NUMBER_FIELDS 0x88000u /* bits 0x8000 0x80000 */
#define KZ_PARA_VALID_LIST_FIELDS 0xF8000u   /* all five */
#define KZ_PARA_VALID_PAGINATION 0x100000u   /* paraFormat bits 0 to 13 */

/* ------------------------------------------------------------------------
 * StyleExtension: the items after the name of an import record, back to
 * back and counted in recordSize. Each starts with five u32: size, kind,
 * a, b, c (c is always 0). An item of KZ_EXT_VALUE_ITEM_SIZE bytes adds a
 * u32 value; then b is KZ_EXT_VALUE_B and a says what the value is:
 * KZ_EXT_VALUE_TWIPS, or KZ_EXT_VALUE_PLAIN for a plain number (a
 * percentage for the relative font size and first-line indent). An item
 * of KZ_EXT_HEAD_SIZE bytes carries a code in a and 0 in b. Step from item
 * to item by their sizes.
 * ---------------------------------------------------------------------- */
#define KZ_EXT_SIZE 0   /* u32: bytes of the item */
#define KZ_EXT_KIND 4   /* u32: KZ_EXT_KIND_* */
#define KZ_EXT_A 8      /* u32 */
#define KZ_EXT_B 12     /* u32 */
#define KZ_EXT_C 16     /* u32, 0 */
#define KZ_EXT_VALUE 20 /* i32, items of KZ_EXT_VALUE_ITEM_SIZE bytes */
#define KZ_EXT_HEAD_SIZE 20u
#define KZ_EXT_VALUE_ITEM_SIZE 24u
/* The display item of a table style: its head, then the table cell part
 * (KZ_TABLE_CELL_SIZE bytes, below), counted in its size. */
#define KZ_EXT_TABLE_DISPLAY_SIZE 52u
#define KZ_EXT_VALUE_B 3u
#define KZ_EXT_VALUE_TWIPS 4u
#define KZ_EXT_VALUE_PLAIN 5u

/* Kinds, with their size and what a holds. */
#define KZ_EXT_KIND_DISPLAY 1u               /* 20 or 52: KZ_DISPLAY_* */
#define KZ_EXT_KIND_RELATIVE_FONT_SIZE 2u    /* 24: percent */
#define KZ_EXT_KIND_UNIFORM_MARGIN 3u        /* 24: table styles, all sides */
#define KZ_EXT_KIND_LEFT_MARGIN 4u           /* 24 */
#define KZ_EXT_KIND_TOP_MARGIN 5u            /* 24 */
#define KZ_EXT_KIND_RIGHT_MARGIN 6u          /* 24 */
#define KZ_EXT_KIND_BOTTOM_MARGIN 7u         /* 24 */
#define KZ_EXT_KIND_WHITE_SPACE 8u           /* 20: KZ_WHITE_SPACE_* */
#define KZ_EXT_KIND_WIDTH 9u                 /* 24 */
#define KZ_EXT_KIND_RELATIVE_TEXT_INDENT 12u /* 24: percent */
#define KZ_EXT_KIND_POSITION 13u             /* 20: KZ_POSITION_* */
#define KZ_EXT_KIND_TOP 14u                  /* 24 */
#define KZ_EXT_KIND_LEFT 15u                 /* 24 */
#define KZ_EXT_KIND_RIGHT 16u                /* 24 */
#define KZ_EXT_KIND_BOTTOM 17u               /* 24 */
#define KZ_EXT_KIND_HEIGHT 18u               /* 24 */
#define KZ_EXT_KIND_FLOAT 19u                /* 20: KZ_FLOAT_* */
#define KZ_EXT_KIND_PAGE_BREAK_AFTER 20u     /* 20: KZ_PAGE_BREAK_* */
#define KZ_EXT_KIND_PAGE_BREAK_BEFORE 21u    /* 20: KZ_PAGE_BREAK_* */

/* Codes in a. Display codes: the CSS display value of the style. A table
 * style (KZ_DISPLAY_TABLE, _INLINE_TABLE, _TABLE_ROW, _TABLE_CELL, or a
 * style with cell properties and no display) has the 52-byte item. The
 * reader accepts no display value that gives KZ_DISPLAY_COMPACT,
 * KZ_DISPLAY_MARKER or KZ_DISPLAY_HIDDEN; they complete the code range. */
#define KZ_DISPLAY_INLINE 6u
#define KZ_DISPLAY_BLOCK 7u
#define KZ_DISPLAY_RUN_IN 8u
#define KZ_DISPLAY_COMPACT 9u
#define KZ_DISPLAY_MARKER 10u
#define KZ_DISPLAY_TABLE 11u
#define KZ_DISPLAY_INLINE_TABLE 12u
#define KZ_DISPLAY_TABLE_ROW_GROUP 13u
#define KZ_DISPLAY_TABLE_HEADER_GROUP 14u
#define KZ_DISPLAY_TABLE_FOOTER_GROUP 15u
#define KZ_DISPLAY_TABLE_ROW 16u
#define KZ_DISPLAY_TABLE_COLUMN_GROUP 17u
#define KZ_DISPLAY_TABLE_COLUMN 18u
#define KZ_DISPLAY_TABLE_CELL 19u
#define KZ_DISPLAY_TABLE_CAPTION 20u
#define KZ_DISPLAY_NONE 21u
#define KZ_DISPLAY_HIDDEN 22u
#define KZ_DISPLAY_LIST_ITEM 23u
#define KZ_WHITE_SPACE_NORMAL 25u
#define KZ_WHITE_SPACE_PRE 26u
#define KZ_WHITE_SPACE_NOWRAP 27u
#define KZ_POSITION_STATIC 28u
#define KZ_POSITION_RELATIVE 29u
#define KZ_POSITION_ABSOLUTE 30u
#define KZ_POSITION_FIXED 31u
#define KZ_FLOAT_RIGHT 33u
#define KZ_FLOAT_LEFT 34u
#define KZ_PAGE_BREAK_RIGHT 33u
#define KZ_PAGE_BREAK_LEFT 34u
#define KZ_PAGE_BREAK_ALWAYS 35u
#define KZ_PAGE_BREAK_AVOID 36u
#define KZ_PAGE_BREAK_AUTO 37u

/* TableCellExtension: the 32 bytes after the head of a 52-byte display
 * item. The border and padding flags mark values taken from the style
 * sheet, so the default padding (30 left and right) has no flag;
 * KZ_CELL_FLAG_NO_BACKGROUND marks a missing background instead. */
#define KZ_TABLE_CELL_SIZE 32
#define KZ_TABLE_CELL_BORDER_LEFT 0     /* u16, border widths */
#define KZ_TABLE_CELL_BORDER_TOP 2      /* u16 */
#define KZ_TABLE_CELL_BORDER_RIGHT 4    /* u16 */
#define KZ_TABLE_CELL_BORDER_BOTTOM 6   /* u16 */
#define KZ_TABLE_CELL_PADDING_LEFT 8    /* u16 */
#define KZ_TABLE_CELL_PADDING_TOP 10    /* u16 */
#define KZ_TABLE_CELL_PADDING_RIGHT 12  /* u16 */
#define KZ_TABLE_CELL_PADDING_BOTTOM 14 /* u16 */
#define KZ_TABLE_CELL_BACKGROUND 16     /* u32: colour, or KZ_NO_BACK_COLOR */
#define KZ_TABLE_CELL_VERTICAL_ALIGN 20 /* u8: KZ_VALIGN_*; 21 to 27 are 0 */
#define KZ_TABLE_CELL_FLAGS 28          /* u32: KZ_CELL_FLAG_* */
#define KZ_VALIGN_TOP 0
#define KZ_VALIGN_MIDDLE 1
#define KZ_VALIGN_BOTTOM 2
#define KZ_CELL_FLAG_BORDER_LEFT 0x1u
#define KZ_CELL_FLAG_BORDER_TOP 0x2u
#define KZ_CELL_FLAG_BORDER_RIGHT 0x4u
#define KZ_CELL_FLAG_BORDER_BOTTOM 0x8u
#define KZ_CELL_FLAG_PADDING_LEFT 0x10u
#define KZ_CELL_FLAG_PADDING_TOP 0x20u
#define KZ_CELL_FLAG_PADDING_RIGHT 0x40u
#define KZ_CELL_FLAG_PADDING_BOTTOM 0x80u
#define KZ_CELL_FLAG_NO_BACKGROUND 0x100u
#define KZ_CELL_FLAG_ALWAYS 0x200u /* set in every table cell part */

/* ------------------------------------------------------------------------
 * Little-endian access at any address, aligned or not, in any host byte
 * order: the value at `offset` bytes from `base`. The caller checks that
 * the field lies inside its buffer.
 * ---------------------------------------------------------------------- */
#if defined(__cplusplus) || (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L)
#define KZ_STYLE_LIST_INLINE static inline
#else
#define KZ_STYLE_LIST_INLINE static __inline
#endif

KZ_STYLE_LIST_INLINE uint16_t KzGetU16(const void* base, size_t offset) {
  const uint8_t* p = (const uint8_t*)base + offset;
  return (uint16_t)(p[0] | (p[1] << 8));
}

KZ_STYLE_LIST_INLINE int16_t KzGetI16(const void* base, size_t offset) {
  const uint16_t v = KzGetU16(base, offset);
  return (int16_t)(v < 0x8000u ? (int32_t)v : (int32_t)v - 0x10000);
}

KZ_STYLE_LIST_INLINE uint32_t KzGetU32(const void* base, size_t offset) {
  const uint8_t* p = (const uint8_t*)base + offset;
  return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

KZ_STYLE_LIST_INLINE int32_t KzGetI32(const void* base, size_t offset) {
  const uint32_t v = KzGetU32(base, offset);
  return v < 0x80000000u ? (int32_t)v : -(int32_t)(~v) - 1;
}

KZ_STYLE_LIST_INLINE void KzPutU16(void* base, size_t offset, uint16_t value) {
  uint8_t* p = (uint8_t*)base + offset;
  p[0] = (uint8_t)value;
  p[1] = (uint8_t)(value >> 8);
}

KZ_STYLE_LIST_INLINE void KzPutU32(void* base, size_t offset, uint32_t value) {
  uint8_t* p = (uint8_t*)base + offset;
  p[0] = (uint8_t)value;
  p[1] = (uint8_t)(value >> 8);
  p[2] = (uint8_t)(value >> 16);
  p[3] = (uint8_t)(value >> 24);
}

/* 1 when the `length` bytes at `name` (a name in the ANSI code page) are
 * KZ_NORMAL_STYLE_NAME with its ASCII letters in any case, else 0. */
KZ_STYLE_LIST_INLINE int KzIsNormalStyleName(const char* name, size_t length) {
  static const char normal[] = KZ_NORMAL_STYLE_NAME;
  size_t i;
  if (length != sizeof normal - 1) return 0;
  for (i = 0; i < length; ++i) {
    char c = name[i];
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    if (c != normal[i]) return 0;
  }
  return 1;
}

#endif /* KZCSS_STYLE_LIST_H_ */
