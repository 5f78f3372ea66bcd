// The public layout header read against what the entry points do: blocks
// built and read only through kzcss/style_list.h, as a host would, must
// give the records, markers, valid bits and extension codes it names.
// The library's own offsets are defined by this header (wire/blocks.h);
// this ties its values to the library's behaviour.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kzcss/kzcss.h"
#include "kzcss/style_list.h"
#include "support/shared_library.h"

namespace kzcss {
namespace {

using Bytes = std::vector<uint8_t>;

// The import result block of `css`; empty when the import failed.
Bytes Import(const char* css) {
  // Uses the entry points linked into this program. Only the bytes are kept, so callers notice a
  // failed import by the empty block, which Records turns into an empty list.
  return testing::ImportThrough(testing::LinkedEntryPoints(), css).bytes;
}

// The records of an import result block, walked by the header's rules.
std::vector<Bytes> Records(const Bytes& block) {
  std::vector<Bytes> records;
  if (block.size() < KZ_LIST_HEADER_SIZE) return records;
  // The walk is bounded by the bytes in use, not by the size of the vector. Its start comes from
  // the header size stored in the block, so it follows the block's own account of itself.
  const uint32_t used = KzGetU32(block.data(), KZ_LIST_HEADER_BYTES_IN_USE);
  size_t at = KzGetU32(block.data(), KZ_LIST_HEADER_HEADER_SIZE);
  for (uint32_t i = 0; i < KzGetU32(block.data(), KZ_LIST_HEADER_RECORD_COUNT); ++i) {
    // Has to come before the size is read. It also proves that at is below used, so used - at in
    // the next check cannot wrap around.
    if (at + KZ_RECORD_FIXED_SIZE > used) return {};
    const uint32_t size = KzGetU32(block.data(), at + KZ_RECORD_RECORD_SIZE);
    // A record that is too short or runs past the used bytes discards the whole walk; callers
    // never see a partial list.
    if (size < KZ_RECORD_FIXED_SIZE || size > used - at) return {};
    records.emplace_back(block.begin() + at, block.begin() + at + size);
    at += size;
  }
  return records;
}

// The one record `css` imports as, or an empty one.
Bytes OnlyRecord(const char* css) {
  std::vector<Bytes> records = Records(Import(css));
  // No record, several records and a failed import all end as an empty vector, so one
  // ASSERT_FALSE(r.empty()) in a test covers all three.
  return records.size() == 1 ? records[0] : Bytes();
}

// The head of one extension item, copied out of the record. The offset is kept because some items
// carry data behind the head, which tests read from the record at item.at plus a field offset.
struct Item {
  uint32_t size, kind, a, b, c;
  size_t at;  // offset in the record
};

// The extension items after the name, stepped over by their sizes.
std::vector<Item> Extensions(const Bytes& r) {
  std::vector<Item> items;
  // The name length counts bytes and includes the zero unit, so "p" has length 4 and its first
  // item would start at KZ_RECORD_NAME + 4.
  size_t at = KZ_RECORD_NAME + KzGetU16(r.data(), KZ_RECORD_NAME_LENGTH);
  while (at + KZ_EXT_HEAD_SIZE <= r.size()) {
    const uint8_t* p = r.data() + at;
    Item item{KzGetU32(p, KZ_EXT_SIZE), KzGetU32(p, KZ_EXT_KIND), KzGetU32(p, KZ_EXT_A),
              KzGetU32(p, KZ_EXT_B),    KzGetU32(p, KZ_EXT_C),    at};
    // A size below the head could keep the loop from advancing, and one beyond the record would
    // lead outside it. Either ends the list without an error, which is why
    // ExtensionItemsAndTheirCodes also adds up the sizes.
    if (item.size < KZ_EXT_HEAD_SIZE || item.size > r.size() - at) break;
    items.push_back(item);
    at += item.size;
  }
  return items;
}

// Returns the first match as a pointer into the vector. The caller therefore keeps the list in a
// named variable for as long as it uses the item.
const Item* Find(const std::vector<Item>& items, uint32_t kind) {
  for (const Item& item : items)
    if (item.kind == kind) return &item;
  return nullptr;
}

TEST(StyleListHeaderTest, OneRuleGivesTheHeaderAndRecordTheHeaderDescribes) {
  const Bytes block = Import("p { color: red }");
  // The header must be complete before its fields are read; a failed import stops the test here.
  ASSERT_GE(block.size(), size_t{KZ_LIST_HEADER_SIZE});
  EXPECT_EQ(KzGetU32(block.data(), KZ_LIST_HEADER_HEADER_SIZE), uint32_t{KZ_LIST_HEADER_SIZE});
  EXPECT_EQ(KzGetU32(block.data(), KZ_LIST_HEADER_CONSTANT), KZ_LIST_HEADER_CONSTANT_VALUE);
  EXPECT_EQ(KzGetU32(block.data(), KZ_LIST_HEADER_RECORD_COUNT), 1u);
  // "p" and its zero unit: 4 name bytes, no extension.
  EXPECT_EQ(KzGetU32(block.data(), KZ_LIST_HEADER_BYTES_IN_USE),
            uint32_t{KZ_LIST_HEADER_SIZE + KZ_RECORD_FIXED_SIZE + 4});
  const std::vector<Bytes> records = Records(block);
  ASSERT_EQ(records.size(), 1u);
  const uint8_t* r = records[0].data();
  EXPECT_EQ(KzGetU16(r, KZ_RECORD_STYLE_TYPE), KZ_STYLE_TYPE_PARAGRAPH);
  EXPECT_EQ(KzGetU16(r, KZ_RECORD_NAME_LENGTH), 4);
  // Names are stored as 16-bit units, so the closing zero unit sits two bytes further on.
  EXPECT_EQ(KzGetU16(r, KZ_RECORD_NAME), 'p');
  EXPECT_EQ(KzGetU16(r, KZ_RECORD_NAME + 2), 0);
  // Colors keep red in the lowest byte: CSS red, #FF0000, is stored as 0x0000FF.
  EXPECT_EQ(KzGetU32(r, KZ_RECORD_TEXT_COLOR), 0x0000FFu);
  // Compared as a whole, so the text color must be the only character field marked as given.
  EXPECT_EQ(KzGetU32(r, KZ_RECORD_CHAR_VALID), KZ_CHAR_VALID_TEXT_COLOR);
  // No background was given: the import's starting marker stays.
  EXPECT_EQ(KzGetU32(r, KZ_RECORD_BACK_COLOR), KZ_NO_BACK_COLOR);
}

TEST(StyleListHeaderTest, CharacterFieldsAndTheirBits) {
  const Bytes r = OnlyRecord(
      "span { display: inline; font: italic bold 12pt Arial; "
      "text-decoration: underline line-through; background-color: #0000FF }");
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(KzGetU16(r.data(), KZ_RECORD_STYLE_TYPE), KZ_STYLE_TYPE_CHARACTER);
  // Font heights are negative and in twips, 20 to the point: 12pt gives -(12 * 20) = -240.
  EXPECT_EQ(KzGetI16(r.data(), KZ_RECORD_FONT_HEIGHT), -240);
  EXPECT_EQ(KzGetU16(r.data(), KZ_RECORD_FONT_WEIGHT), KZ_FONT_WEIGHT_BOLD);
  EXPECT_NE(r[KZ_RECORD_ITALIC], 0);
  EXPECT_NE(r[KZ_RECORD_UNDERLINE], 0);
  EXPECT_NE(r[KZ_RECORD_STRIKE_OUT], 0);
  // The face name is stored twice, once as bytes and once as 16-bit units. "Arial" has five
  // letters, so the wide copy must have its zero unit at byte offset 2 * 5.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[KZ_RECORD_FACE_NAME])), "Arial");
  EXPECT_EQ(KzGetU16(r.data(), KZ_RECORD_FACE_NAME_W), 'A');
  EXPECT_EQ(KzGetU16(r.data(), KZ_RECORD_FACE_NAME_W + 2 * 5), 0);
  // #0000FF is pure blue, which lands in the third byte: 0xFF0000.
  EXPECT_EQ(KzGetU32(r.data(), KZ_RECORD_BACK_COLOR), 0xFF0000u);
  // The rule sets no text color, so the field holds its marker and the valid bits below lack
  // KZ_CHAR_VALID_TEXT_COLOR.
  EXPECT_EQ(KzGetU32(r.data(), KZ_RECORD_TEXT_COLOR), KZ_NO_TEXT_COLOR);
  EXPECT_EQ(KzGetU32(r.data(), KZ_RECORD_CHAR_VALID),
            KZ_CHAR_VALID_FACE_NAME | KZ_CHAR_VALID_FONT_HEIGHT | KZ_CHAR_VALID_FONT_WEIGHT |
                KZ_CHAR_VALID_ITALIC | KZ_CHAR_VALID_UNDERLINE | KZ_CHAR_VALID_STRIKE_OUT |
                KZ_CHAR_VALID_BACK_COLOR);
  // Kept in a variable because display points into it.
  const std::vector<Item> items = Extensions(r);
  const Item* display = Find(items, KZ_EXT_KIND_DISPLAY);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->size, KZ_EXT_HEAD_SIZE);
  EXPECT_EQ(display->a, KZ_DISPLAY_INLINE);
}

TEST(StyleListHeaderTest, ParagraphFieldsAndTheirBits) {
  const Bytes r = OnlyRecord(
      // A display value keeps the border sides from making it a table cell.
      "h { display: block; text-align: center; line-height: 14pt; margin-left: 1in; "
      "widows: 3; border-top: 1pt double; border-bottom: 2pt double }");
  ASSERT_FALSE(r.empty());
  // One 16-bit field packs two values: the alignment sits above the shift and the pagination code
  // is cut out by the mask.
  const uint16_t format = KzGetU16(r.data(), KZ_RECORD_PARA_FORMAT);
  EXPECT_EQ(format >> KZ_PARA_FORMAT_ALIGNMENT_SHIFT, KZ_ALIGN_CENTER);
  EXPECT_EQ(format & KZ_PARA_FORMAT_PAGINATION_MASK, KZ_PAGINATION_WIDOW_ORPHAN_3);
  // 14pt is 14 * 20 = 280 twips, combined with the flag for fixed spacing in the same field.
  EXPECT_EQ(KzGetU16(r.data(), KZ_RECORD_LINE_SPACING), KZ_LINE_SPACING_FIXED | 280);
  // One inch is 1440 twips.
  EXPECT_EQ(KzGetI16(r.data(), KZ_RECORD_LEFT_INDENT), 1440);
  EXPECT_EQ(KzGetU16(r.data(), KZ_RECORD_FRAME_FLAGS),
            KZ_FRAME_TOP | KZ_FRAME_BOTTOM | KZ_FRAME_DOUBLE);
  // The two borders share one width field. The top border's 1pt is 20 twips and the bottom's 2pt
  // would be 40; the record carries 20.
  EXPECT_EQ(KzGetU16(r.data(), KZ_RECORD_FRAME_WIDTH), 20);
  const uint32_t pv = KzGetU32(r.data(), KZ_RECORD_PARA_VALID);
  // Each expected bit is tested on its own, so further bits may be set without failing the loop.
  for (uint32_t bit :
       {KZ_PARA_VALID_ALIGNMENT, KZ_PARA_VALID_PAGINATION, KZ_PARA_VALID_LINE_SPACING,
        KZ_PARA_VALID_LEFT_INDENT, KZ_PARA_VALID_FRAME_FLAGS, KZ_PARA_VALID_FRAME_WIDTH}) {
    EXPECT_NE(pv & bit, 0u) << std::hex << bit;
  }
  // No list property was given, so neither the list type nor the list fields may be marked valid.
  EXPECT_EQ(pv & (KZ_PARA_VALID_LIST_TYPE | KZ_PARA_VALID_LIST_FIELDS), 0u);
}

TEST(StyleListHeaderTest, ListTypesBulletsAndListBits) {
  const Bytes bullets = OnlyRecord("ul { list-style-type: square }");
  ASSERT_FALSE(bullets.empty());
  const uint8_t* b = bullets.data();
  EXPECT_EQ(KzGetU16(b, KZ_RECORD_LIST_TYPE), KZ_LIST_BULLETS);
  EXPECT_EQ(b[KZ_RECORD_BULLET_CHAR], KZ_BULLET_SQUARE);
  EXPECT_EQ(b[KZ_RECORD_LIST_216], 32);
  EXPECT_EQ(KzGetI16(b, KZ_RECORD_LIST_226), -1);
  // Every converted record gets list level 1 when nothing set one.
  EXPECT_EQ(KzGetU16(b, KZ_RECORD_LIST_LEVEL), 1);
  // The pagination bit is masked out, so this comparison holds whether or not it is set. Both
  // indent bits appear although the rule names no indent: the list type alone brings them in.
  EXPECT_EQ(KzGetU32(b, KZ_RECORD_PARA_VALID) & ~KZ_PARA_VALID_PAGINATION,
            KZ_PARA_VALID_LIST_TYPE | KZ_PARA_VALID_LEFT_INDENT | KZ_PARA_VALID_FIRST_INDENT |
                KZ_PARA_VALID_LIST_LEVEL | KZ_PARA_VALID_BULLET_FIELDS | KZ_PARA_VALID_LIST_216);

  const Bytes numbers = OnlyRecord("ol { list-style-type: upper-roman }");
  ASSERT_FALSE(numbers.empty());
  const uint8_t* n = numbers.data();
  EXPECT_EQ(KzGetU16(n, KZ_RECORD_LIST_TYPE), KZ_LIST_UPPER_ROMAN);
  EXPECT_EQ(KzGetU16(n, KZ_RECORD_LIST_LEVEL), 1);
  EXPECT_EQ(KzGetU16(n, KZ_RECORD_LIST_219), 1);
  EXPECT_EQ(KzGetU16(n, KZ_RECORD_LIST_223), 32);
  // The same set as for bullets, except that KZ_PARA_VALID_NUMBER_FIELDS takes the place of
  // KZ_PARA_VALID_BULLET_FIELDS.
  EXPECT_EQ(KzGetU32(n, KZ_RECORD_PARA_VALID) & ~KZ_PARA_VALID_PAGINATION,
            KZ_PARA_VALID_LIST_TYPE | KZ_PARA_VALID_LEFT_INDENT | KZ_PARA_VALID_FIRST_INDENT |
                KZ_PARA_VALID_LIST_LEVEL | KZ_PARA_VALID_NUMBER_FIELDS | KZ_PARA_VALID_LIST_216);

  // The selector is neither ul nor ol, so the type must follow from the property value alone. The
  // three bullet shapes share KZ_LIST_BULLETS and differ only in the bullet character; the other
  // kinds leave that character 0.
  const struct {
    const char* css;
    unsigned type;
    unsigned bullet;
  } kinds[] = {{"a { list-style-type: none }", KZ_LIST_NONE, 0},
               {"a { list-style-type: disc }", KZ_LIST_BULLETS, KZ_BULLET_DISC},
               {"a { list-style-type: circle }", KZ_LIST_BULLETS, KZ_BULLET_CIRCLE},
               {"a { list-style-type: decimal }", KZ_LIST_DECIMAL, 0},
               {"a { list-style-type: lower-alpha }", KZ_LIST_LOWER_ALPHA, 0},
               {"a { list-style-type: upper-alpha }", KZ_LIST_UPPER_ALPHA, 0},
               {"a { list-style-type: lower-roman }", KZ_LIST_LOWER_ROMAN, 0}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.css);
    const Bytes r = OnlyRecord(kind.css);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(KzGetU16(r.data(), KZ_RECORD_LIST_TYPE), kind.type);
    EXPECT_EQ(r[KZ_RECORD_BULLET_CHAR], kind.bullet);
  }
}

TEST(StyleListHeaderTest, ExtensionItemsAndTheirCodes) {
  const Bytes r = OnlyRecord(
      "x { font-size: 150%; position: absolute; top: 1in; width: 50%; float: left; "
      "white-space: nowrap; page-break-after: avoid; page-break-before: always }");
  ASSERT_FALSE(r.empty());
  const std::vector<Item> items = Extensions(r);
  // The items fill the record after the name exactly.
  size_t end = KZ_RECORD_NAME + KzGetU16(r.data(), KZ_RECORD_NAME_LENGTH);
  // Extensions stops quietly at a broken item, so the sum would then fall short of the record
  // size. Equality proves that every byte after the name belongs to a well-formed item.
  for (const Item& item : items) end += item.size;
  EXPECT_EQ(end, r.size());

  struct Value {
    uint32_t kind, a;
    int32_t value;
  };
  // For measured values, field a tells the unit: lengths are converted to twips, so 1in is 1440,
  // while percentages keep their plain number, 150 and 50.
  for (const Value& v : {Value{KZ_EXT_KIND_RELATIVE_FONT_SIZE, KZ_EXT_VALUE_PLAIN, 150},
                         Value{KZ_EXT_KIND_TOP, KZ_EXT_VALUE_TWIPS, 1440},
                         Value{KZ_EXT_KIND_WIDTH, KZ_EXT_VALUE_PLAIN, 50}}) {
    SCOPED_TRACE(v.kind);
    const Item* item = Find(items, v.kind);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->size, KZ_EXT_VALUE_ITEM_SIZE);
    EXPECT_EQ(item->a, v.a);
    EXPECT_EQ(item->b, KZ_EXT_VALUE_B);
    EXPECT_EQ(item->c, 0u);
    // The number lies behind the item head, so it is read from the record at the item's own
    // offset; Item does not hold it.
    EXPECT_EQ(KzGetI32(r.data(), item->at + KZ_EXT_VALUE), v.value);
  }
  struct Code {
    uint32_t kind, code;
  };
  // Keyword values need no data behind the head: the code itself is in field a. The two page
  // breaks use different keywords, so mixing up their kinds would show.
  for (const Code& c :
       {Code{KZ_EXT_KIND_POSITION, KZ_POSITION_ABSOLUTE}, Code{KZ_EXT_KIND_FLOAT, KZ_FLOAT_LEFT},
        Code{KZ_EXT_KIND_WHITE_SPACE, KZ_WHITE_SPACE_NOWRAP},
        Code{KZ_EXT_KIND_PAGE_BREAK_AFTER, KZ_PAGE_BREAK_AVOID},
        Code{KZ_EXT_KIND_PAGE_BREAK_BEFORE, KZ_PAGE_BREAK_ALWAYS}}) {
    SCOPED_TRACE(c.kind);
    const Item* item = Find(items, c.kind);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->size, KZ_EXT_HEAD_SIZE);
    EXPECT_EQ(item->a, c.code);
    EXPECT_EQ(item->b, 0u);
  }
}

TEST(StyleListHeaderTest, DisplayCodes) {
  const struct {
    const char* css;
    uint32_t code;
  } cases[] = {{"a { display: block }", KZ_DISPLAY_BLOCK},
               {"a { display: list-item }", KZ_DISPLAY_LIST_ITEM},
               {"a { display: none }", KZ_DISPLAY_NONE},
               {"a { display: run-in }", KZ_DISPLAY_RUN_IN},
               {"a { display: table-row-group }", KZ_DISPLAY_TABLE_ROW_GROUP},
               {"a { display: table-header-group }", KZ_DISPLAY_TABLE_HEADER_GROUP},
               {"a { display: table-footer-group }", KZ_DISPLAY_TABLE_FOOTER_GROUP},
               {"a { display: table-column-group }", KZ_DISPLAY_TABLE_COLUMN_GROUP},
               {"a { display: table-column }", KZ_DISPLAY_TABLE_COLUMN},
               {"a { display: table-caption }", KZ_DISPLAY_TABLE_CAPTION},
               {"a { display: table }", KZ_DISPLAY_TABLE},
               {"a { display: inline-table }", KZ_DISPLAY_INLINE_TABLE},
               {"a { display: table-row }", KZ_DISPLAY_TABLE_ROW},
               {"a { display: table-cell }", KZ_DISPLAY_TABLE_CELL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.css);
    const Bytes r = OnlyRecord(c.css);
    ASSERT_FALSE(r.empty());
    const std::vector<Item> items = Extensions(r);
    const Item* display = Find(items, KZ_EXT_KIND_DISPLAY);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->a, c.code);
    // These four kinds have a longer display item, with the table cell fields following the head.
    const bool table = c.code == KZ_DISPLAY_TABLE || c.code == KZ_DISPLAY_INLINE_TABLE ||
                       c.code == KZ_DISPLAY_TABLE_ROW || c.code == KZ_DISPLAY_TABLE_CELL;
    EXPECT_EQ(display->size, table ? KZ_EXT_TABLE_DISPLAY_SIZE : KZ_EXT_HEAD_SIZE);
    // Values that end the conversion leave the style type unset.
    const bool ends = !table && c.code != KZ_DISPLAY_BLOCK && c.code != KZ_DISPLAY_LIST_ITEM;
    EXPECT_EQ(KzGetU16(r.data(), KZ_RECORD_STYLE_TYPE),
              ends ? KZ_STYLE_TYPE_NONE : KZ_STYLE_TYPE_PARAGRAPH);
  }
}

// The rule has no display property, yet the record must carry a table cell display item, with the
// padding, border and vertical alignment stored in its cell part.
TEST(StyleListHeaderTest, TableCellPart) {
  const Bytes r =
      OnlyRecord("td { padding-top: 3pt; vertical-align: middle; border-left: 2pt solid }");
  ASSERT_FALSE(r.empty());
  const std::vector<Item> items = Extensions(r);
  const Item* display = Find(items, KZ_EXT_KIND_DISPLAY);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->a, KZ_DISPLAY_TABLE_CELL);
  ASSERT_EQ(display->size, KZ_EXT_TABLE_DISPLAY_SIZE);
  // The KZ_TABLE_CELL offsets count from the end of the item head, not from the start of the item
  // or the record.
  const uint8_t* cell = r.data() + display->at + KZ_EXT_HEAD_SIZE;
  // Widths in the cell part are twips too: the 2pt border is 40 and the 3pt padding below is 60.
  EXPECT_EQ(KzGetU16(cell, KZ_TABLE_CELL_BORDER_LEFT), 40);
  EXPECT_EQ(KzGetU16(cell, KZ_TABLE_CELL_PADDING_TOP), 60);
  // The default padding, without its flag.
  EXPECT_EQ(KzGetU16(cell, KZ_TABLE_CELL_PADDING_LEFT), 30);
  EXPECT_EQ(KzGetU16(cell, KZ_TABLE_CELL_PADDING_RIGHT), 30);
  // The missing background shows twice, as this marker and as KZ_CELL_FLAG_NO_BACKGROUND in the
  // flags.
  EXPECT_EQ(KzGetU32(cell, KZ_TABLE_CELL_BACKGROUND), KZ_NO_BACK_COLOR);
  EXPECT_EQ(cell[KZ_TABLE_CELL_VERTICAL_ALIGN], KZ_VALIGN_MIDDLE);
  // Compared as a whole: only the one border and the one padding that the rule names may have
  // their flags set.
  EXPECT_EQ(KzGetU32(cell, KZ_TABLE_CELL_FLAGS), KZ_CELL_FLAG_ALWAYS | KZ_CELL_FLAG_NO_BACKGROUND |
                                                     KZ_CELL_FLAG_BORDER_LEFT |
                                                     KZ_CELL_FLAG_PADDING_TOP);
}

// --- Export input blocks, built from the header alone.

Bytes Record(const char* name, uint16_t type, uint16_t base, uint32_t backColor) {
  // Counts the closing zero unit, which is never written because the zero fill of the record
  // already provides it. "note" gives 5 units and a name length of 10 bytes.
  const size_t units = std::strlen(name) + 1;
  Bytes r(KZ_RECORD_FIXED_SIZE + 2 * units, 0);
  KzPutU32(r.data(), KZ_RECORD_RECORD_SIZE, static_cast<uint32_t>(r.size()));
  KzPutU16(r.data(), KZ_RECORD_STYLE_TYPE, type);
  // A base is given as a record position counted from 1, so 0 names no record.
  KzPutU16(r.data(), KZ_RECORD_BASE_STYLE, base);
  KzPutU32(r.data(), KZ_RECORD_TEXT_COLOR, KZ_NO_TEXT_COLOR);
  KzPutU32(r.data(), KZ_RECORD_BACK_COLOR, backColor);
  // Marks the background as the only character field given; the text color holds its marker and
  // has no bit.
  KzPutU32(r.data(), KZ_RECORD_CHAR_VALID, KZ_CHAR_VALID_BACK_COLOR);
  KzPutU16(r.data(), KZ_RECORD_LIST_TYPE, KZ_LIST_NONE);
  KzPutU16(r.data(), KZ_RECORD_NAME_LENGTH, static_cast<uint16_t>(2 * units));
  for (size_t i = 0; name[i] != 0; ++i)
    KzPutU16(r.data(), KZ_RECORD_NAME + 2 * i, static_cast<uint8_t>(name[i]));
  return r;
}

// An export input block: with `tables`, two tables (bodies of 5 and 0
// bytes) before the style table; otherwise one named section "Styles" with
// a 3-byte body. The style table leaves `gap` host bytes before the
// records.
Bytes ExportBlock(const std::vector<Bytes>& records, bool tables, uint32_t tableSize = 0,
                  uint16_t gap = 6) {
  // The block grows by resize and insert, which may move its storage. Positions are therefore kept
  // as offsets, and b.data() is fetched anew for every write.
  Bytes b(KZ_EXPORT_HEADER_SIZE, 0);
  KzPutU16(b.data(), KZ_EXPORT_HEADER_VERSION, KZ_MAX_VERSION);
  // Set for both layouts, since a header with a section count of 0 is refused even if it lists
  // tables.
  KzPutU16(b.data(), KZ_EXPORT_HEADER_SECTION_COUNT, 1);
  KzPutU32(b.data(), KZ_EXPORT_HEADER_SECTION_OFFSET, KZ_EXPORT_HEADER_SIZE);
  if (tables) {
    KzPutU16(b.data(), KZ_EXPORT_HEADER_TABLE_COUNT, 2);
    KzPutU32(b.data(), KZ_EXPORT_HEADER_TABLE_OFFSET, KZ_EXPORT_HEADER_SIZE);
    // The empty second body checks that a table consisting of its head alone is stepped over
    // correctly.
    for (uint32_t body : {5u, 0u}) {
      const size_t at = b.size();
      // The resize fills head and body with 'T' and the next line clears the head again, so this
      // order matters. The body stays non-zero, and a reader that stops inside it would not find a
      // plausible zero field.
      b.resize(at + KZ_TABLE_HEAD_SIZE + body, 'T');
      std::memset(&b[at], 0, KZ_TABLE_HEAD_SIZE);
      KzPutU32(b.data(), at + KZ_TABLE_BODY_LENGTH, body);
    }
  } else {
    const char16_t name[] = u"Styles";
    const size_t n = 6, at = b.size();
    b.resize(at + KZ_SECTION_HEAD_SIZE(n) + 3, 'S');
    KzPutU16(b.data(), at + KZ_SECTION_NAME_UNITS, n);
    KzPutU16(b.data(), at + KZ_SECTION_TYPE, KZ_SECTION_REQUIRED_TYPE);
    // Runs up to and including n, so the zero unit after the name replaces the 'S' filler; n
    // itself does not count that unit.
    for (size_t i = 0; i <= n; ++i) KzPutU16(b.data(), at + KZ_SECTION_NAME + 2 * i, name[i]);
    KzPutU32(b.data(), at + KZ_SECTION_BODY_LENGTH(n), 3);
  }
  const size_t table = b.size();
  // Distance from the start of the style table to its first record.
  const size_t first = KZ_STYLE_TABLE_HEAD_SIZE + gap;
  b.resize(table + first, 0);
  // Spread the host bytes over the three lengths.
  KzPutU16(b.data(), table + KZ_STYLE_TABLE_LENGTH_8,
           static_cast<uint16_t>(first - KZ_STYLE_TABLE_LENGTHS_START - 3));
  // The three lengths add up to first - KZ_STYLE_TABLE_LENGTHS_START: the 3 subtracted from the
  // first length returns here as 1 and 2. A reader that ignores one of them misses the first
  // record.
  KzPutU16(b.data(), table + KZ_STYLE_TABLE_LENGTH_36, 1);
  KzPutU16(b.data(), table + KZ_STYLE_TABLE_LENGTH_38, 2);
  KzPutU16(b.data(), table + KZ_STYLE_TABLE_STYLE_COUNT, static_cast<uint16_t>(records.size()));
  for (const Bytes& r : records) b.insert(b.end(), r.begin(), r.end());
  // Written last because the real size is known only once the records are appended. A non-zero
  // tableSize replaces just this field and leaves the bytes of the table unchanged.
  KzPutU32(b.data(), table + KZ_STYLE_TABLE_TABLE_SIZE,
           tableSize != 0 ? tableSize : static_cast<uint32_t>(b.size() - table));
  return b;
}

// The outcome of one export. The start value of status differs from the codes the tests expect,
// and css stays empty unless the export succeeded.
struct Exported {
  uint16_t status = 0xFFFF;
  std::string css;
  Bytes after;  // the input block after the call
};

Exported Export(const Bytes& input) {
  Exported out;
  // No zero fill is requested, because the copy below overwrites all the bytes asked for.
  KzHandle block = KzGlobalAlloc(KZ_GMEM_MOVEABLE, input.size());
  std::memcpy(KzGlobalLock(block), input.data(), input.size());
  KzGlobalUnlock(block);
  KzHandle result = nullptr;
  uint32_t size = 0;
  out.status = KZ_Export(block, -1, &result, nullptr, &size);
  if (out.status == KZ_STATUS_OK) {
    // The length comes from the size variable that the call filled, not from the size of the
    // result block.
    out.css.assign(static_cast<const char*>(KzGlobalLock(result)), size);
    KzGlobalUnlock(result);
    KzGlobalFree(result);
  }
  // Read back before the block is freed, and for refused calls as well, so tests can see what
  // export changed in the host's data.
  const uint8_t* p = static_cast<const uint8_t*>(KzGlobalLock(block));
  out.after.assign(p, p + input.size());
  KzGlobalUnlock(block);
  KzGlobalFree(block);
  return out;
}

TEST(StyleListHeaderTest, ExportFindsTheStyleTableThroughSectionsOrTables) {
  // Background 0x0000FF has only its red byte set, so the CSS must show #FF0000.
  const std::vector<Bytes> records = {Record("note", KZ_STYLE_TYPE_CHARACTER, 0, 0x0000FF)};
  for (bool tables : {false, true}) {
    SCOPED_TRACE(tables ? "tables" : "section");
    const Exported e = Export(ExportBlock(records, tables));
    ASSERT_EQ(e.status, KZ_STATUS_OK);
    EXPECT_NE(e.css.find("note {"), std::string::npos) << e.css;
    EXPECT_NE(e.css.find("background-color: #FF0000;"), std::string::npos) << e.css;
  }
}

TEST(StyleListHeaderTest, AStyleTableOfTheEmptySizeHoldsNoRecords) {
  const std::vector<Bytes> records = {Record("note", KZ_STYLE_TYPE_CHARACTER, 0, 0x0000FF)};
  // Both exports contain the same record bytes and differ only in the size field. One above the
  // empty size is enough for the record to appear in the CSS, though the field does not state the
  // table's real length.
  const Exported more = Export(ExportBlock(records, false, KZ_STYLE_TABLE_EMPTY_SIZE + 1));
  ASSERT_EQ(more.status, KZ_STATUS_OK);
  EXPECT_NE(more.css.find("note {"), std::string::npos) << more.css;
  const Exported empty = Export(ExportBlock(records, false, KZ_STYLE_TABLE_EMPTY_SIZE));
  EXPECT_EQ(empty.css.find("note"), std::string::npos) << empty.css;
}

TEST(StyleListHeaderTest, RefusedHeadersAndSections) {
  const std::vector<Bytes> records = {Record("note", KZ_STYLE_TYPE_CHARACTER, 0, 0x0000FF)};
  // Each case begins with a fresh valid block and spoils a single field, so the status can have
  // only that one cause.
  Bytes tooNew = ExportBlock(records, false);
  KzPutU16(tooNew.data(), KZ_EXPORT_HEADER_VERSION, KZ_MAX_VERSION + 1);
  EXPECT_EQ(Export(tooNew).status, KZ_STATUS_VERSION_TOO_NEW);
  Bytes tooOld = ExportBlock(records, false);
  KzPutU16(tooOld.data(), KZ_EXPORT_HEADER_VERSION, KZ_MIN_VERSION - 1);
  EXPECT_EQ(Export(tooOld).status, KZ_STATUS_BAD_INPUT);
  Bytes noSection = ExportBlock(records, false);
  KzPutU16(noSection.data(), KZ_EXPORT_HEADER_SECTION_COUNT, 0);
  EXPECT_EQ(Export(noSection).status, KZ_STATUS_BAD_INPUT);
  Bytes wrongType = ExportBlock(records, false);
  // The only section starts directly after the header, so its type field is addressed from
  // KZ_EXPORT_HEADER_SIZE.
  KzPutU16(wrongType.data(), KZ_EXPORT_HEADER_SIZE + KZ_SECTION_TYPE, KZ_SECTION_REQUIRED_TYPE + 1);
  const Exported refused = Export(wrongType);
  EXPECT_EQ(refused.status, KZ_STATUS_BAD_INPUT);
  // A refused export must leave every byte of the host's block alone, unlike a successful one,
  // which may clear fields in it.
  EXPECT_EQ(refused.after, wrongType);
}

TEST(StyleListHeaderTest, ABackgroundEqualToTheBaseStylesIsClearedToItsMarker) {
  // Record 3 is based on record 2 (positions count from 1) and has its
  // background; export clears it in the host's block.
  const std::vector<Bytes> records = {Record("a", KZ_STYLE_TYPE_CHARACTER, 0, 0x00FF00),
                                      Record("b", KZ_STYLE_TYPE_CHARACTER, 0, 0x0000FF),
                                      Record("c", KZ_STYLE_TYPE_CHARACTER, 2, 0x0000FF)};
  const Bytes input = ExportBlock(records, true);
  const Exported e = Export(input);
  ASSERT_EQ(e.status, KZ_STATUS_OK);
  // The records are the last thing in the block, so their positions are found by counting back
  // from its end, whatever comes before them.
  const size_t third = input.size() - records[2].size();
  // A background that export cleared gets a marker of its own, and its valid bit is dropped with
  // it.
  EXPECT_EQ(KzGetU32(e.after.data(), third + KZ_RECORD_BACK_COLOR), KZ_NO_BACK_COLOR_CLEARED);
  EXPECT_EQ(KzGetU32(e.after.data(), third + KZ_RECORD_CHAR_VALID) & KZ_CHAR_VALID_BACK_COLOR, 0u);
  const size_t second = third - records[1].size();
  // The base record keeps its color; only the record that repeats it is changed. Record "a" has a
  // different color, so a base lookup landing there would find no match and clear nothing.
  EXPECT_EQ(KzGetU32(e.after.data(), second + KZ_RECORD_BACK_COLOR), 0x0000FFu);
}

TEST(StyleListHeaderTest, ReadersAreLittleEndianAtAnyOffset) {
  // The values start at odd offsets, so the readers must not rely on alignment. From offset 1 the
  // bytes 34 12 give 0x1234; from offset 3, FE FF is 0xFFFE, or -2 as a signed value.
  const uint8_t bytes[] = {0x00, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12};
  EXPECT_EQ(KzGetU16(bytes, 1), 0x1234);
  EXPECT_EQ(KzGetI16(bytes, 3), -2);
  EXPECT_EQ(KzGetI16(bytes, 1), 0x1234);
  EXPECT_EQ(KzGetU32(bytes, 5), 0x12345678u);
  EXPECT_EQ(KzGetI32(bytes, 5), 0x12345678);
  // The second group is 0x80000000, the lowest 32-bit value, which checks that the sign bit
  // survives the conversion.
  const uint8_t minus[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};
  EXPECT_EQ(KzGetI32(minus, 0), -1);
  EXPECT_EQ(KzGetI32(minus, 4), INT32_MIN);
  // The writes begin at offset 1, so byte 0 must still be 0 afterwards. 0xBEEF is stored as EF BE,
  // and 0xCAFEF00D as 0D F0 FE CA right behind it.
  uint8_t out[7] = {};
  KzPutU16(out, 1, 0xBEEF);
  KzPutU32(out, 3, 0xCAFEF00Du);
  const uint8_t want[] = {0x00, 0xEF, 0xBE, 0x0D, 0xF0, 0xFE, 0xCA};
  EXPECT_EQ(std::memcmp(out, want, sizeof want), 0);
}

}  // namespace
}  // namespace kzcss
