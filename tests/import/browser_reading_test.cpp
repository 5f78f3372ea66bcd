// Style sheets as today's frameworks and document themes write them, read
// the way a browser reads them, through the shipped library's C interface:
// a style's kind from the element its name ends in, today's display values,
// rem, a bare zero, unitless line heights, margins in em, colours with alpha
// and hsl(), words that hold parentheses, and the system font stacks.
//
// Each row names a record of the imported block and states its whole fixed
// part: the fields a row lists are written over what every converted record
// carries (its style type, pagination 0x20, list level 1 and the two "no
// colour" markers), every other byte is expected to be 0. So a row also says
// which fields and valid bits must stay clear.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "import/import_fixtures.h"
#include "kzcss/style_list.h"
#include "support/shared_library.h"

namespace kzcss::testing {
namespace {

// One field of the fixed part, at its offset and width from the layout header.
struct Set {
  size_t offset;
  size_t width;
  int64_t value;
};
#define FIELD(field, value) \
  Set { KZ_RECORD_##field, KZ_RECORD_##field##_BYTES, static_cast<int64_t>(value) }

struct Row {
  std::string css;
  std::string name;  // the record looked at
  std::vector<Set> fields;
  uint32_t charValid;
  uint32_t paraValid;
  std::vector<uint8_t> extensions;
  std::string face = "";  // written into both face fields when not empty
  bool converted = true;  // false: the conversion ended before step 2
};

// paraValid of a converted record with nothing else: pagination and level.
constexpr uint32_t kConverted = KZ_PARA_VALID_PAGINATION | KZ_PARA_VALID_LIST_LEVEL;
constexpr uint32_t kFrame = KZ_PARA_VALID_FRAME_FLAGS | KZ_PARA_VALID_FRAME_WIDTH;
constexpr uint32_t kFourMargins = KZ_PARA_VALID_LEFT_INDENT | KZ_PARA_VALID_RIGHT_INDENT |
                                  KZ_PARA_VALID_SPACE_BEFORE | KZ_PARA_VALID_SPACE_AFTER;
constexpr uint32_t kRed = 0x000000FF;
const Set kCharacterStyle = FIELD(STYLE_TYPE, KZ_STYLE_TYPE_CHARACTER);

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<uint8_t> Display(uint32_t code) {
  return Items({{KZ_EXT_HEAD_SIZE, KZ_EXT_KIND_DISPLAY, code, 0, 0}});
}

std::vector<uint8_t> Twips(uint32_t kind, int64_t value) {
  return Items({{KZ_EXT_VALUE_ITEM_SIZE, kind, KZ_EXT_VALUE_TWIPS, KZ_EXT_VALUE_B, 0, value}});
}

std::vector<uint8_t> Plain(uint32_t kind, int64_t value) {
  return Items({{KZ_EXT_VALUE_ITEM_SIZE, kind, KZ_EXT_VALUE_PLAIN, KZ_EXT_VALUE_B, 0, value}});
}

// The display item of a cell and its table cell part.
std::vector<uint8_t> Cell(const CellExtension& cell) {
  return Cat(
      {Items({{KZ_EXT_TABLE_DISPLAY_SIZE, KZ_EXT_KIND_DISPLAY, KZ_DISPLAY_TABLE_CELL, 0, 0}}),
       CellBytes(cell)});
}

// A table style with no margin in the sheet still gets the uniform item, -1.
const std::vector<uint8_t> kNoCellMargin = Twips(KZ_EXT_KIND_UNIFORM_MARGIN, -1);

// A cell part with the given paddings (left, top, right, bottom), each with
// its flag, and no background.
CellExtension Padded(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
  CellExtension cell;
  const uint16_t padding[4] = {left, top, right, bottom};
  for (int i = 0; i < 4; ++i) cell.padding[i] = padding[i];
  cell.flags = KZ_CELL_FLAG_ALWAYS | KZ_CELL_FLAG_NO_BACKGROUND | KZ_CELL_FLAG_PADDING_LEFT |
               KZ_CELL_FLAG_PADDING_TOP | KZ_CELL_FLAG_PADDING_RIGHT | KZ_CELL_FLAG_PADDING_BOTTOM;
  return cell;
}

void Put(std::vector<uint8_t>& fixed, const Set& set) {
  for (size_t i = 0; i < set.width; ++i) {
    fixed[set.offset + i] = static_cast<uint8_t>(static_cast<uint64_t>(set.value) >> (8 * i));
  }
}

// A field's bytes as text: the number (and its hex form) for fields of up to
// four bytes, the bytes in hex for the face names.
std::string Show(const std::vector<uint8_t>& fixed, const NamedField& field) {
  char text[32];
  if (field.width == 1 || field.width == 2 || field.width == 4) {
    uint32_t v = 0;
    for (size_t i = 0; i < field.width; ++i) v |= uint32_t{fixed[field.offset + i]} << (8 * i);
    std::snprintf(text, sizeof text, "%u (0x%X)", v, v);
    return text;
  }
  std::string bytes;
  for (size_t i = 0; i < field.width; ++i) {
    std::snprintf(text, sizeof text, "%02X", fixed[field.offset + i]);
    bytes += text;
  }
  return bytes;
}

class BrowserReadingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(lib_.ok()) << lib_.error; }

  DecodedBlock ImportThroughLibrary(const std::string& css) {
    ImportedBlock imported = ImportThrough(lib_, css.c_str());
    EXPECT_EQ(imported.status, KZ_STATUS_OK);
    if (imported.status != KZ_STATUS_OK) return {};
    return DecodeBlock(imported.bytes);
  }

  void Expect(const Row& row) {
    SCOPED_TRACE(row.css + "  ->  record \"" + row.name + "\"");
    const DecodedBlock block = ImportThroughLibrary(row.css);
    const DecodedRecord* found = nullptr;
    for (const DecodedRecord& record : block.records) {
      if (record.name == Utf16(row.name)) found = &record;
    }
    ASSERT_NE(found, nullptr) << "no such record";
    const DecodedRecord& actual = *found;

    std::vector<uint8_t> fixed(KZ_RECORD_FIXED_SIZE, 0);
    const size_t name_length = 2 * (row.name.size() + 1);
    Put(fixed, FIELD(RECORD_SIZE, KZ_RECORD_FIXED_SIZE + name_length + row.extensions.size()));
    Put(fixed, FIELD(NAME_LENGTH, name_length));
    Put(fixed, FIELD(TEXT_COLOR, KZ_NO_TEXT_COLOR));
    Put(fixed, FIELD(BACK_COLOR, KZ_NO_BACK_COLOR));
    if (row.converted) {
      Put(fixed, FIELD(STYLE_TYPE, KZ_STYLE_TYPE_PARAGRAPH));
      Put(fixed, FIELD(PARA_FORMAT, KZ_PAGINATION_WIDOW_ORPHAN_2));
      Put(fixed, FIELD(LIST_LEVEL, 1));
    }
    for (const Set& set : row.fields) Put(fixed, set);
    for (size_t i = 0; i < row.face.size() && i < KZ_RECORD_FACE_NAME_BYTES; ++i) {
      fixed[KZ_RECORD_FACE_NAME + i] = static_cast<uint8_t>(row.face[i]);
    }
    for (size_t i = 0; i < row.face.size() && i < KZ_RECORD_FACE_NAME_W_UNITS; ++i) {
      KzPutU16(fixed.data(), KZ_RECORD_FACE_NAME_W + 2 * i, static_cast<uint8_t>(row.face[i]));
    }
    Put(fixed, FIELD(CHAR_VALID, row.charValid));
    Put(fixed, FIELD(PARA_VALID, row.paraValid));

    std::vector<bool> named(KZ_RECORD_FIXED_SIZE, false);
    for (const NamedField& field : RecordFields()) {
      EXPECT_EQ(Show(actual.fixed, field), Show(fixed, field)) << field.name;
      for (size_t i = 0; i < field.width; ++i) named[field.offset + i] = true;
    }
    for (size_t i = 0; i < KZ_RECORD_FIXED_SIZE; ++i) {
      if (named[i]) continue;
      EXPECT_EQ(int{actual.fixed[i]}, int{fixed[i]}) << "fixed part byte " << i;
    }
    EXPECT_EQ(actual.extensions, row.extensions) << "extension items";
  }

  void ExpectAll(const std::vector<Row>& rows) {
    for (const Row& row : rows) Expect(row);
  }

  const SharedLibrary& lib_ = LoadedLibrary();
};

// The kind comes from the element the name ends in. Only td and th become
// cells by their padding, borders or vertical alignment; the inline elements
// are character styles; everything else is a paragraph style whose borders
// make its frame.
TEST_F(BrowserReadingTest, KindFromTheSubjectElement) {
  const Set red = FIELD(TEXT_COLOR, kRed);
  const uint32_t c_red = KZ_CHAR_VALID_TEXT_COLOR;
  CellExtension left_padded;  // padding-left: 2pt
  left_padded.padding[0] = 40;
  left_padded.flags = KZ_CELL_FLAG_ALWAYS | KZ_CELL_FLAG_NO_BACKGROUND | KZ_CELL_FLAG_PADDING_LEFT;
  CellExtension bottom_border;  // 1px = 15 twips
  bottom_border.border[3] = 15;
  bottom_border.flags =
      KZ_CELL_FLAG_ALWAYS | KZ_CELL_FLAG_NO_BACKGROUND | KZ_CELL_FLAG_BORDER_BOTTOM;
  CellExtension middle;
  middle.verticalAlign = KZ_VALIGN_MIDDLE;

  ExpectAll({
      // The subject's element is what counts, in any letter case.
      {"a:hover { color: red }",
       "a:hover",
       {kCharacterStyle, red},
       c_red,
       kConverted,
       Display(KZ_DISPLAY_INLINE)},
      {"A { color: red }",
       "A",
       {kCharacterStyle, red},
       c_red,
       kConverted,
       Display(KZ_DISPLAY_INLINE)},
      {"B { font-weight: bold }",
       "B",
       {kCharacterStyle, FIELD(FONT_WEIGHT, KZ_FONT_WEIGHT_BOLD)},
       KZ_CHAR_VALID_FONT_WEIGHT,
       kConverted,
       Display(KZ_DISPLAY_INLINE)},
      {"ul li.x:hover { color: red }", "ul li.x:hover", {red}, c_red, kConverted, {}},
      {"p > code.x { color: red }",
       "p>code.x",
       {kCharacterStyle, red},
       c_red,
       kConverted,
       Display(KZ_DISPLAY_INLINE)},
      {"h2 + em { color: red }",
       "h2+em",
       {kCharacterStyle, red},
       c_red,
       kConverted,
       Display(KZ_DISPLAY_INLINE)},
      {"h1 ~ small { color: red }",
       "h1 ~ small",
       {kCharacterStyle, red},
       c_red,
       kConverted,
       Display(KZ_DISPLAY_INLINE)},
      // A space inside brackets or parentheses does not start the subject.
      {"a[title='x y'] { color: red }",
       "a[title='x y']",
       {kCharacterStyle, red},
       c_red,
       kConverted,
       Display(KZ_DISPLAY_INLINE)},
      // "code_*" is how export writes "code *": no element.
      {"code_* { color: red }", "code_*", {red}, c_red, kConverted, {}},
      {"code * { color: red }", "code *", {red}, c_red, kConverted, {}},
      {"p { color: red }", "p", {red}, c_red, kConverted, {}},
      // An inline element with padding is still a character style.
      {"label { padding: 2pt; color: red }",
       "label",
       {kCharacterStyle, red},
       c_red,
       kConverted,
       Display(KZ_DISPLAY_INLINE)},
      // An explicit display wins over the element.
      {"label { display: block; color: red }",
       "label",
       {red},
       c_red,
       kConverted,
       Display(KZ_DISPLAY_BLOCK)},
      // td and th: cells by a trigger, paragraph styles without one.
      {"td { padding-left: 2pt }",
       "td",
       {},
       0,
       kConverted,
       Cat({Cell(left_padded), kNoCellMargin})},
      {"td { color: red }", "td", {red}, c_red, kConverted, {}},
      {"th.num { border-bottom: 1px solid }",
       "th.num",
       {},
       0,
       kConverted,
       Cat({Cell(bottom_border), kNoCellMargin})},
      {"tr>td { vertical-align: middle }",
       "tr>td",
       {},
       0,
       kConverted,
       Cat({Cell(middle), kNoCellMargin})},
      // The space inside :not( ) is not a combinator: the subject is td.
      {"table td:not(.a b) { padding: 0 }",
       "table td:not(.a b)",
       {},
       0,
       kConverted,
       Cat({Cell(Padded(0, 0, 0, 0)), kNoCellMargin})},
      // Brackets and parentheses hide spaces and combinators; the element
      // name ends at "#", ":" or "[" and is lower-cased.
      {"td[title='a b'] { padding: 1pt }",
       "td[title='a b']",
       {},
       0,
       kConverted,
       Cat({Cell(Padded(20, 20, 20, 20)), kNoCellMargin})},
      {"td:nth-child(2n+1) { padding: 1pt }",
       "td:nth-child(2n+1)",
       {},
       0,
       kConverted,
       Cat({Cell(Padded(20, 20, 20, 20)), kNoCellMargin})},
      {"td#total { padding: 1pt }",
       "td#total",
       {},
       0,
       kConverted,
       Cat({Cell(Padded(20, 20, 20, 20)), kNoCellMargin})},
      {"TD { padding: 1pt }",
       "TD",
       {},
       0,
       kConverted,
       Cat({Cell(Padded(20, 20, 20, 20)), kNoCellMargin})},
      {"td, .x { padding: 1pt }",
       "td",
       {},
       0,
       kConverted,
       Cat({Cell(Padded(20, 20, 20, 20)), kNoCellMargin})},
      {"td, .x { padding: 1pt }", ".x", {}, 0, kConverted, {}},
      // Everything else that used to qualify is a paragraph style; borders
      // make the frame, margins are read once (no uniform margin item).
      {"ul > li.x { padding: 2pt; border-left: 2pt double }",
       "ul>li.x",
       {FIELD(FRAME_FLAGS, KZ_FRAME_LEFT | KZ_FRAME_DOUBLE), FIELD(FRAME_WIDTH, 40)},
       0,
       kConverted | kFrame,
       {}},
      {".markdown-body h1 { padding-bottom: .3em; border-bottom: 1px solid #eaecef }",
       ".markdown-body h1",
       {FIELD(FRAME_FLAGS, KZ_FRAME_BOTTOM | KZ_FRAME_SINGLE), FIELD(FRAME_WIDTH, 15)},
       0,
       kConverted | kFrame,
       {}},
      {"div.btn { padding: .375rem .75rem; margin: 2pt; border: 1px solid transparent }",
       "div.btn",
       {FIELD(FRAME_FLAGS, 0xF | KZ_FRAME_SINGLE), FIELD(FRAME_WIDTH, 15), FIELD(LEFT_INDENT, 40),
        FIELD(RIGHT_INDENT, 40), FIELD(SPACE_BEFORE, 40), FIELD(SPACE_AFTER, 40)},
       0,
       kConverted | kFrame | kFourMargins,
       {}},
      // #f6f8fa: red f6, green f8, blue fa.
      {"pre { padding: 16px; background-color: #f6f8fa }",
       "pre",
       {FIELD(BACK_COLOR, 0x00FAF8F6)},
       KZ_CHAR_VALID_BACK_COLOR,
       kConverted,
       {}},
      {"::selection { padding: 1pt; color: red }", "::selection", {red}, c_red, kConverted, {}},
      {"[type=button] { vertical-align: middle; color: red }",
       "[type=button]",
       {red},
       c_red,
       kConverted,
       {}},
  });
}

// Exactly these element names are inline; names that merely start
// like one, and inline-looking elements outside the list, are not.
TEST_F(BrowserReadingTest, InlineElementNames) {
  const Set red = FIELD(TEXT_COLOR, kRed);
  const uint32_t c_red = KZ_CHAR_VALID_TEXT_COLOR;
  std::vector<Row> rows;
  for (const char* name :
       {"a",     "abbr", "acronym", "b",      "bdi", "bdo", "big",   "cite", "code", "data", "del",
        "dfn",   "em",   "font",    "i",      "ins", "kbd", "label", "mark", "q",    "s",    "samp",
        "small", "span", "strike",  "strong", "sub", "sup", "time",  "tt",   "u",    "var"}) {
    rows.push_back({std::string(name) + " { color: red }",
                    name,
                    {kCharacterStyle, red},
                    c_red,
                    kConverted,
                    Display(KZ_DISPLAY_INLINE)});
  }
  for (const char* name : {"ab", "bb", "codes", "strongx", "spa", "img", "br", "button", "input",
                           "select", "td", "th", "div", "h1"}) {
    rows.push_back({std::string(name) + " { color: red }", name, {red}, c_red, kConverted, {}});
  }
  ExpectAll(rows);
}

// Today's display values; keywords still compare exactly.
TEST_F(BrowserReadingTest, DisplayValuesOfTodaysSheets) {
  const Set red = FIELD(TEXT_COLOR, kRed);
  const uint32_t c_red = KZ_CHAR_VALID_TEXT_COLOR;
  std::vector<Row> rows;
  for (const char* inline_value : {"inline-block", "inline-flex", "inline-grid"}) {
    rows.push_back({std::string("x { display: ") + inline_value + "; color: red }",
                    "x",
                    {kCharacterStyle, red},
                    c_red,
                    kConverted,
                    Display(KZ_DISPLAY_INLINE)});
  }
  for (const char* block_value : {"flex", "grid", "flow-root"}) {
    rows.push_back({std::string("x { display: ") + block_value + "; color: red }",
                    "x",
                    {red},
                    c_red,
                    kConverted,
                    Display(KZ_DISPLAY_BLOCK)});
  }
  const std::vector<Row> more = {
      // Accepted (the record converts), but no keyword: as "Block".
      {"x { display: Inline-Block }", "x", {}, 0, kConverted, {}},
      {"x { display: FLEX; color: red }", "x", {red}, c_red, kConverted, {}},
      // ... so an inline element stays inline.
      {"code { display: Inline-Block }",
       "code",
       {kCharacterStyle},
       0,
       kConverted,
       Display(KZ_DISPLAY_INLINE)},
      // A display of block kind wins over the element and over the triggers.
      {"span { display: grid; color: red }",
       "span",
       {red},
       c_red,
       kConverted,
       Display(KZ_DISPLAY_BLOCK)},
      {"td { display: flex; padding: 1pt }", "td", {}, 0, kConverted, Display(KZ_DISPLAY_BLOCK)},
      {"a { display: inline-flex }",
       "a",
       {kCharacterStyle},
       0,
       kConverted,
       Display(KZ_DISPLAY_INLINE)},
      // Values outside the list are still refused.
      {"x { display: inline-blocks; color: red }", "x", {red}, c_red, kConverted, {}},
      {"x { display: -webkit-box; color: red }", "x", {red}, c_red, kConverted, {}},
  };
  rows.insert(rows.end(), more.begin(), more.end());
  ExpectAll(rows);
}

// 1rem is the initial font size, 240 twips, wherever an absolute
// length is read.
TEST_F(BrowserReadingTest, RemIsTwelvePoints) {
  CellExtension bordered;  // .0625rem = 15 twips
  bordered.border[0] = 15;
  bordered.flags = KZ_CELL_FLAG_ALWAYS | KZ_CELL_FLAG_NO_BACKGROUND | KZ_CELL_FLAG_BORDER_LEFT;
  ExpectAll({
      {"p { font-size: 1.25rem }",
       "p",
       {FIELD(FONT_HEIGHT, -300)},
       KZ_CHAR_VALID_FONT_HEIGHT,
       kConverted,
       {}},
      {"p { margin-bottom: 1rem }",
       "p",
       {FIELD(SPACE_AFTER, 240)},
       0,
       kConverted | KZ_PARA_VALID_SPACE_AFTER,
       Twips(KZ_EXT_KIND_BOTTOM_MARGIN, 240)},
      {"p { margin: 1rem }",
       "p",
       {FIELD(LEFT_INDENT, 240), FIELD(RIGHT_INDENT, 240), FIELD(SPACE_BEFORE, 240),
        FIELD(SPACE_AFTER, 240)},
       0,
       kConverted | kFourMargins,
       {}},
      // Units are lower-cased before they are compared.
      {"p { margin-left: 1REM }",
       "p",
       {FIELD(LEFT_INDENT, 240)},
       0,
       kConverted | KZ_PARA_VALID_LEFT_INDENT,
       Twips(KZ_EXT_KIND_LEFT_MARGIN, 240)},
      // Inside the font shorthand, with a unitless line height after it.
      {"p { font: 1rem/1.5 Georgia }",
       "p",
       {FIELD(FONT_HEIGHT, -240), FIELD(LINE_SPACING, 150)},
       KZ_CHAR_VALID_FACE_NAME | KZ_CHAR_VALID_FONT_HEIGHT,
       kConverted | KZ_PARA_VALID_LINE_SPACING,
       {},
       "Georgia"},
      // .875 x 240 = 210
      {"p { font: bold .875rem Arial }",
       "p",
       {FIELD(FONT_HEIGHT, -210), FIELD(FONT_WEIGHT, KZ_FONT_WEIGHT_BOLD)},
       KZ_CHAR_VALID_FACE_NAME | KZ_CHAR_VALID_FONT_HEIGHT | KZ_CHAR_VALID_FONT_WEIGHT,
       kConverted,
       {},
       "Arial"},
      {"p { border-top: .125rem solid }",
       "p",
       {FIELD(FRAME_FLAGS, KZ_FRAME_TOP | KZ_FRAME_SINGLE), FIELD(FRAME_WIDTH, 30)},
       0,
       kConverted | kFrame,
       {}},
      // 1.5rem = 360 twips, a fixed height.
      {"p { text-indent: 2rem; line-height: 1.5rem }",
       "p",
       {FIELD(FIRST_INDENT, 480), FIELD(LINE_SPACING, KZ_LINE_SPACING_FIXED | 360)},
       0,
       kConverted | KZ_PARA_VALID_FIRST_INDENT | KZ_PARA_VALID_LINE_SPACING,
       {}},
      {"p { width: 10rem; height: 2rem; left: 1rem }",
       "p",
       {},
       0,
       kConverted,
       Cat({Twips(KZ_EXT_KIND_WIDTH, 2400), Twips(KZ_EXT_KIND_HEIGHT, 480),
            Twips(KZ_EXT_KIND_LEFT, 240)})},
      // padding: .5rem 1rem: top and bottom 120, right and left 240.
      {"td { padding: .5rem 1rem }",
       "td",
       {},
       0,
       kConverted,
       Cat({Cell(Padded(240, 120, 240, 120)), kNoCellMargin})},
      {"td { border-left: .0625rem solid }",
       "td",
       {},
       0,
       kConverted,
       Cat({Cell(bordered), kNoCellMargin})},
      // "re" without "m" is no unit, so the declaration is refused.
      {"p { color: red; font-size: 1re }",
       "p",
       {FIELD(TEXT_COLOR, kRed)},
       KZ_CHAR_VALID_TEXT_COLOR,
       kConverted,
       {}},
      // The test looks at "rem" only, so 1remx is stored, but its unit text
      // is no unit and it sets nothing.
      {"p { font-size: 1remx }", "p", {}, 0, kConverted, {}},
  });
}

// A number whose digits are all 0 is a length of 0 pt.
TEST_F(BrowserReadingTest, BareZeroIsALength) {
  const Set red = FIELD(TEXT_COLOR, kRed);
  const uint32_t c_red = KZ_CHAR_VALID_TEXT_COLOR;
  std::vector<Row> rows = {
      // Four equal sides: stored, and no item for a paragraph style.
      {"p { margin: 0 }", "p", {}, 0, kConverted | kFourMargins, {}},
      {"p { margin: 0 auto }",
       "p",
       {},
       0,
       kConverted | KZ_PARA_VALID_SPACE_BEFORE | KZ_PARA_VALID_SPACE_AFTER,
       Cat({Twips(KZ_EXT_KIND_TOP_MARGIN, 0), Twips(KZ_EXT_KIND_BOTTOM_MARGIN, 0)})},
      // 5px = 75 twips; 0 and 5px differ, so each side has its item.
      {"p { margin: 0 5px }",
       "p",
       {FIELD(LEFT_INDENT, 75), FIELD(RIGHT_INDENT, 75)},
       0,
       kConverted | kFourMargins,
       Cat({Twips(KZ_EXT_KIND_LEFT_MARGIN, 75), Twips(KZ_EXT_KIND_TOP_MARGIN, 0),
            Twips(KZ_EXT_KIND_RIGHT_MARGIN, 75), Twips(KZ_EXT_KIND_BOTTOM_MARGIN, 0)})},
      {"p { left: 0 }", "p", {}, 0, kConverted, Twips(KZ_EXT_KIND_LEFT, 0)},
      {"p { width: 0; height: 00 }",
       "p",
       {},
       0,
       kConverted,
       Cat({Twips(KZ_EXT_KIND_WIDTH, 0), Twips(KZ_EXT_KIND_HEIGHT, 0)})},
      // Width 0 on every side: a frame width of 0, found, and no sides.
      {"p { border: 0 }", "p", {}, 0, kConverted | KZ_PARA_VALID_FRAME_WIDTH, {}},
      {"p { line-height: 0 }",
       "p",
       {FIELD(LINE_SPACING, KZ_LINE_SPACING_FIXED)},
       0,
       kConverted | KZ_PARA_VALID_LINE_SPACING,
       {}},
      {"td { padding: 0 }",
       "td",
       {},
       0,
       kConverted,
       Cat({Cell(Padded(0, 0, 0, 0)), kNoCellMargin})},
      // A zero height sets no font size, as 0pt does.
      {"p { font-size: 0 }", "p", {}, 0, kConverted, {}},
      // Numbers that are not zero are still no length.
      {"p { color: red; margin-top: 5 }", "p", {red}, c_red, kConverted, {}},
      {"p { color: red; margin-top: 0.5 }", "p", {red}, c_red, kConverted, {}},
      {"p { color: red; text-indent: . }", "p", {red}, c_red, kConverted, {}},
      {"p { color: red; text-indent: - }", "p", {red}, c_red, kConverted, {}},
  };
  for (const char* zero : {"0", "-0", "0.0", ".0", "00"}) {
    rows.push_back({std::string("p { text-indent: ") + zero + " }",
                    "p",
                    {},
                    0,
                    kConverted | KZ_PARA_VALID_FIRST_INDENT,
                    {}});
  }
  ExpectAll(rows);
}

// A line height without a unit is a multiple of the font size.
TEST_F(BrowserReadingTest, UnitlessLineHeight) {
  const Set red = FIELD(TEXT_COLOR, kRed);
  const uint32_t c_red = KZ_CHAR_VALID_TEXT_COLOR;
  auto spacing = [](const char* value, int64_t percent) {
    return Row{
        std::string("p { line-height: ") + value + " }", "p", {FIELD(LINE_SPACING, percent)}, 0,
        kConverted | KZ_PARA_VALID_LINE_SPACING,         {}};
  };
  ExpectAll({
      spacing("1.5", 150),
      spacing("1", 100),
      spacing("1.25", 125),
      spacing(".8", 80),
      spacing("15", 1500),
      // Through the font shorthand's "/".
      {"p { font: 12pt/1.5 Arial }",
       "p",
       {FIELD(FONT_HEIGHT, -240), FIELD(LINE_SPACING, 150)},
       KZ_CHAR_VALID_FACE_NAME | KZ_CHAR_VALID_FONT_HEIGHT,
       kConverted | KZ_PARA_VALID_LINE_SPACING,
       {},
       "Arial"},
      // A zero is a length: a fixed height of 0.
      {"p { font: 12pt/0 Arial }",
       "p",
       {FIELD(FONT_HEIGHT, -240), FIELD(LINE_SPACING, KZ_LINE_SPACING_FIXED)},
       KZ_CHAR_VALID_FACE_NAME | KZ_CHAR_VALID_FONT_HEIGHT,
       kConverted | KZ_PARA_VALID_LINE_SPACING,
       {},
       "Arial"},
      // Table styles take their line spacing too.
      {"td { padding: 1pt; line-height: 1.25 }",
       "td",
       {FIELD(LINE_SPACING, 125)},
       0,
       kConverted | KZ_PARA_VALID_LINE_SPACING,
       Cat({Cell(Padded(20, 20, 20, 20)), kNoCellMargin})},
      // Digits with at most one point and nothing else.
      {"p { color: red; line-height: 1.5.2 }", "p", {red}, c_red, kConverted, {}},
      {"p { color: red; line-height: 1,5 }", "p", {red}, c_red, kConverted, {}},
      {"p { color: red; line-height: -1.5 }", "p", {red}, c_red, kConverted, {}},
      {"p { color: red; line-height: 1.5x }", "p", {red}, c_red, kConverted, {}},
  });
}

// A margin in em is a multiple of the record's own font size, 12pt
// when it has none.
TEST_F(BrowserReadingTest, MarginsInEm) {
  auto top = [](const std::string& css, std::vector<Set> fields, uint32_t charValid, int64_t twips,
                std::vector<uint8_t> after = {}) {
    fields.push_back(FIELD(SPACE_BEFORE, twips));
    return Row{css,
               "p",
               fields,
               charValid,
               kConverted | KZ_PARA_VALID_SPACE_BEFORE,
               Cat({Twips(KZ_EXT_KIND_TOP_MARGIN, twips), after})};
  };
  const uint32_t c_size = KZ_CHAR_VALID_FONT_HEIGHT;
  ExpectAll({
      // 2em of 240 = 480; .67 x 480 = 321.6, truncated.
      {"h1 { font-size: 2em; margin: .67em 0 }",
       "h1",
       {FIELD(SPACE_BEFORE, 321), FIELD(SPACE_AFTER, 321)},
       0,
       kConverted | kFourMargins,
       Cat({Twips(KZ_EXT_KIND_LEFT_MARGIN, 0), Twips(KZ_EXT_KIND_TOP_MARGIN, 321),
            Twips(KZ_EXT_KIND_RIGHT_MARGIN, 0), Twips(KZ_EXT_KIND_BOTTOM_MARGIN, 321),
            Plain(KZ_EXT_KIND_RELATIVE_FONT_SIZE, 200)})},
      top("p { margin-top: 1em }", {}, 0, 240),
      {"p { font-size: 12pt; margin-bottom: 1.5em }",
       "p",
       {FIELD(FONT_HEIGHT, -240), FIELD(SPACE_AFTER, 360)},
       c_size,
       kConverted | KZ_PARA_VALID_SPACE_AFTER,
       Twips(KZ_EXT_KIND_BOTTOM_MARGIN, 360)},
      // 20px = 300 twips
      top("p { font-size: 20px; margin-top: .5em }", {FIELD(FONT_HEIGHT, -300)}, c_size, 150),
      top("p { font-size: 2rem; margin-top: 1em }", {FIELD(FONT_HEIGHT, -480)}, c_size, 480),
      // Size keywords: the size the keyword gives the font.
      top("p { font-size: large; margin-top: 1em }", {FIELD(FONT_HEIGHT, -264)}, c_size, 264),
      top("p { font-size: xx-small; margin-top: 1em }", {FIELD(FONT_HEIGHT, -127)}, c_size, 127),
      top("p { font-size: 1.5em; margin-top: 1em }", {}, 0, 360,
          Plain(KZ_EXT_KIND_RELATIVE_FONT_SIZE, 150)),
      // 150% of 240 = 360
      top("p { font-size: 150%; margin-top: 1em }", {}, 0, 360,
          Plain(KZ_EXT_KIND_RELATIVE_FONT_SIZE, 150)),
      // No usable size: 240.
      top("p { font-size: 0pt; margin-top: 1em }", {}, 0, 240),
      top("p { font-size: 12; margin-top: 1em }", {}, 0, 240),
      // The winning font size counts.
      top("p { font-size: 2em; font-size: 10pt; margin-top: 1em }", {FIELD(FONT_HEIGHT, -200)},
          c_size, 200),
      {"p { font: 2rem/1 Georgia; margin-top: .5em }",
       "p",
       {FIELD(FONT_HEIGHT, -480), FIELD(LINE_SPACING, 100), FIELD(SPACE_BEFORE, 240)},
       KZ_CHAR_VALID_FACE_NAME | c_size,
       kConverted | KZ_PARA_VALID_LINE_SPACING | KZ_PARA_VALID_SPACE_BEFORE,
       Twips(KZ_EXT_KIND_TOP_MARGIN, 240),
       "Georgia"},
      // Four equal sides in em are uniform.
      {"p { font-size: 2em; margin: 1em }",
       "p",
       {FIELD(LEFT_INDENT, 480), FIELD(RIGHT_INDENT, 480), FIELD(SPACE_BEFORE, 480),
        FIELD(SPACE_AFTER, 480)},
       0,
       kConverted | kFourMargins,
       Plain(KZ_EXT_KIND_RELATIVE_FONT_SIZE, 200)},
      {"td { padding: 1pt; font-size: 2em; margin: .5em }",
       "td",
       {FIELD(LEFT_INDENT, 240), FIELD(RIGHT_INDENT, 240), FIELD(SPACE_BEFORE, 240),
        FIELD(SPACE_AFTER, 240)},
       0,
       kConverted | kFourMargins,
       Cat({Cell(Padded(20, 20, 20, 20)), Twips(KZ_EXT_KIND_UNIFORM_MARGIN, 240),
            Plain(KZ_EXT_KIND_RELATIVE_FONT_SIZE, 200)})},
      // Negative margins are still not stored.
      {"p { margin-top: -1em }", "p", {}, 0, kConverted, {}},
      // Only margins: a text indent in em stays relative.
      {"p { font-size: 16px; margin-left: 1.5em; text-indent: 1em }",
       "p",
       {FIELD(FONT_HEIGHT, -240), FIELD(LEFT_INDENT, 360)},
       c_size,
       kConverted | KZ_PARA_VALID_LEFT_INDENT,
       Cat({Plain(KZ_EXT_KIND_RELATIVE_TEXT_INDENT, 100), Twips(KZ_EXT_KIND_LEFT_MARGIN, 360)})},
  });
}

// Colours with alpha are blended over the white page,
// floor(c x a + 255 x (1 - a) + 0.5) per channel; hsl() and #rgba forms.
TEST_F(BrowserReadingTest, ColoursWithAlphaAndHsl) {
  constexpr int64_t kNone = -1;
  struct Colour {
    const char* text;
    int64_t value;  // 0x00BBGGRR, or kNone
  };
  const Colour colours[] = {
      // Ant Design's body text: 255 x 0.15 + 0.5 = 38.75, so 38 (0x26).
      {"rgba(0,0,0,.85)", 0x00262626},
      {"rgba(255,0,0,0)", kNone},
      // Red over white at a half: 255 and floor(127.5 + 0.5) = 128.
      {"rgba(255,0,0,0.5)", 0x008080FF},
      {"rgba(255, 0, 0, 50%)", 0x008080FF},
      {"rgba(255,0,0,1.5)", kRed},  // clamped to 1
      {"rgba(255,0,0,150%)", kRed},
      {"rgba(255,0,0,1)", kRed},
      {"rgba(100%,0%,0%,0.5)", 0x008080FF},
      // floor(191.25 + 0.5) = 191 (0xBF) for red and green.
      {"rgba(0,0,255,.25)", 0x00FFBFBF},
      // 51 x 0.8 + 255 x 0.2 + 0.5 = 92.3: 92 (0x5C).
      {"rgba(51, 51, 51, 0.8)", 0x005C5C5C},
      // 0.5% is 0.005: 255 x 0.995 + 0.5 = 254.225: 254 (0xFE).
      {"rgba(0,0,0,.5%)", 0x00FEFEFE},
      {"rgba(0,0,0,0%)", kNone},
      {"rgba(0,0,0,-.5)", kNone},
      {"rgba(255,0,0,.)", kNone},  // an alpha needs a digit
      // rgb() takes an alpha as well.
      {"rgb(255,0,0,0.5)", 0x008080FF},
      {"rgb(255,0,0 , .5)", 0x008080FF},
      {"rgb(255,0,0,)", kNone},
      {"rgb(255,0,0,x)", kNone},
      // No "," after the third component: opaque, as before.
      {"rgb(255,0,0 0.5)", kRed},
      {"rgb(255,0,0)", kRed},
      {"rgb(0 0 0 / .5)", kNone},
      {"rgba(0 0 0 / .5)", kNone},
      // #rgba and #rrggbbaa.
      {"#0000", kNone},
      {"#00000000", kNone},
      // #ff000088: a = 136/255; green and blue 255 x 119/255 = 119 (0x77).
      {"#f008", 0x007777FF},
      // a = 120/255: 18 x a + 135 = 143.47 (0x8F), 52 x a + 135 = 159.47
      // (0x9F), 86 x a + 135 = 175.47 (0xAF).
      {"#12345678", 0x00AF9F8F},
      {"#ff0000ff", kRed},
      // a = 128/255: green and blue 127 (0x7F).
      {"#FF000080", 0x007F7FFF},
      // #aabbccdd: a = 221/255, 255 x (1 - a) = 34: 147.33 + 34 = 181 (0xB5),
      // 162.07 + 34 = 196 (0xC4), 176.8 + 34 + 0.5 = 211.3: 211 (0xD3).
      {"#abcd", 0x00D3C4B5},
      {"#12345g78", kNone},
      {"#1234567", kNone},
      // hsl(): k = (n + h/30) mod 12, v = l - s min(l, 1-l) max(-1, min(k-3, 9-k, 1)).
      {"hsl(0, 100%, 50%)", kRed},
      // -30 is 330, h/30 = 11: red k 11 gives v 1; green k 7 gives 0; blue
      // k 3 gives 0.5, so 128 (0x80).
      {"hsl(-30, 100%, 50%)", 0x008000FF},
      {"hsl(-390, 100%, 50%)", 0x008000FF},
      // 390 is 30, h/30 = 1: red k 1: 255; green k 9: 128; blue k 5: 0.
      {"hsl(390, 100%, 50%)", 0x000080FF},
      {"hsl(720, 100%, 50%)", kRed},
      // Green at l = 0.25: k 12 mod 12 = 0 gives v 0.5: 128.
      {"hsl(120deg, 100%, 25%)", 0x00008000},
      {"hsl(120DEG,100%,25%)", 0x00008000},
      // Blue at half alpha: red and green 128, blue 255.
      {"hsla(240, 100%, 50%, 0.5)", 0x00FF8080},
      {"hsl(0,100%,50%,50%)", 0x008080FF},
      {"hsla(0, 100%, 50%)", kRed},
      {"hsl(0, 0%, 50%)", 0x00808080},
      // Yellow, h/30 = 2: red k 2 and green k 10 give v 1, blue k 6 gives 0.
      {"hsl(60, 100%, 50%)", 0x0000FFFF},
      {"hsl( 0 , 100% , 50% )", kRed},
      {"hsl(0, 150%, 120%)", 0x00FFFFFF},  // s and l clamped to 100%
      // #336699: h/30 = 7, s x min(l, 1-l) = 0.2: red k 7: 0.2 (51); green
      // k 3: 0.4 (102); blue k 11: 0.6 (153).
      {"hsl(210, 50%, 40%)", 0x00996633},
      {"hsl(210.0, 50.0%, 40.0%)", 0x00996633},
      {"hsl(0 100% 50%)", kNone},
      {"hsl(0, 100, 50%)", kNone},
      {"hsl(0, 100%, 50%, 0)", kNone},
      {"hsl(x)", kNone},
      {"hslx(0, 100%, 50%)", kNone},
  };
  std::vector<Row> rows;
  const Set bold = FIELD(FONT_WEIGHT, KZ_FONT_WEIGHT_BOLD);
  for (const Colour& c : colours) {
    // The weight keeps the record converted when the colour is refused.
    const std::string start = "p { font-weight: bold; ";
    const bool is_colour = c.value != kNone;
    Row text{start + "color: " + c.text + " }", "p",        {bold},
             KZ_CHAR_VALID_FONT_WEIGHT,         kConverted, {}};
    Row back{start + "background-color: " + c.text + " }",
             "p",
             {bold},
             KZ_CHAR_VALID_FONT_WEIGHT,
             kConverted,
             {}};
    if (is_colour) {
      text.fields.push_back(FIELD(TEXT_COLOR, c.value));
      text.charValid |= KZ_CHAR_VALID_TEXT_COLOR;
      back.fields.push_back(FIELD(BACK_COLOR, c.value));
      back.charValid |= KZ_CHAR_VALID_BACK_COLOR;
    }
    rows.push_back(text);
    rows.push_back(back);
  }
  ExpectAll(rows);
}

// "transparent" is a colour that gives no colour, so a later one
// overrides an earlier colour.
TEST_F(BrowserReadingTest, TransparentOverridesAnEarlierColour) {
  CellExtension half_red = Padded(20, 20, 20, 20);
  half_red.background = 0x008080FF;
  half_red.flags &= ~KZ_CELL_FLAG_NO_BACKGROUND;
  ExpectAll({
      {"p { color: red; color: transparent }", "p", {}, 0, kConverted, {}},
      {"p { color: red; color: TRANSPARENT }", "p", {}, 0, kConverted, {}},
      {"p { background-color: #fff; background: transparent }", "p", {}, 0, kConverted, {}},
      {"td { padding: 1pt; background-color: red; background-color: transparent }",
       "td",
       {},
       0,
       kConverted,
       Cat({Cell(Padded(20, 20, 20, 20)), kNoCellMargin})},
      // The cell's background is blended as the record's is.
      {"td { padding: 1pt; background-color: rgba(255,0,0,.5) }",
       "td",
       {FIELD(BACK_COLOR, 0x008080FF)},
       KZ_CHAR_VALID_BACK_COLOR,
       kConverted,
       Cat({Cell(half_red), kNoCellMargin})},
  });
}

// A space inside parentheses does not end a word, in the
// shorthands and in the font shorthand's own cut.
TEST_F(BrowserReadingTest, WordsKeepTheirParentheses) {
  ExpectAll({
      // One colour word, not "rgba(0," and three more.
      {"p { background: rgba(0, 0, 0, .5) url(x.png) }",
       "p",
       {FIELD(BACK_COLOR, 0x00808080)},
       KZ_CHAR_VALID_BACK_COLOR,
       kConverted,
       {}},
      {"p { border: 1px solid rgba(0, 0, 0, .1) }",
       "p",
       {FIELD(FRAME_FLAGS, 0xF | KZ_FRAME_SINGLE), FIELD(FRAME_WIDTH, 15)},
       0,
       kConverted | kFrame,
       {}},
      // Two words: top and bottom max(...) (refused), right and left 3px (45).
      {"p { border-style: solid; border-width: max(1px, 2px) 3px }",
       "p",
       {FIELD(FRAME_FLAGS, KZ_FRAME_LEFT | KZ_FRAME_RIGHT | KZ_FRAME_SINGLE),
        FIELD(FRAME_WIDTH, 45)},
       0,
       kConverted | kFrame,
       {}},
      // Two words: calc(...) for top and bottom (refused), 3pt for the sides.
      {"p { margin: calc(1px + 2px) 3pt }",
       "p",
       {FIELD(LEFT_INDENT, 60), FIELD(RIGHT_INDENT, 60)},
       0,
       kConverted | KZ_PARA_VALID_LEFT_INDENT | KZ_PARA_VALID_RIGHT_INDENT,
       Cat({Twips(KZ_EXT_KIND_LEFT_MARGIN, 60), Twips(KZ_EXT_KIND_RIGHT_MARGIN, 60)})},
      // After an unclosed "(" the rest is one word: top and bottom 2pt.
      {"p { margin: 2pt (3pt 4pt }",
       "p",
       {FIELD(SPACE_BEFORE, 40), FIELD(SPACE_AFTER, 40)},
       0,
       kConverted | KZ_PARA_VALID_SPACE_BEFORE | KZ_PARA_VALID_SPACE_AFTER,
       Cat({Twips(KZ_EXT_KIND_TOP_MARGIN, 40), Twips(KZ_EXT_KIND_BOTTOM_MARGIN, 40)})},
      {"p { background: url(x #fff; color: red }",
       "p",
       {FIELD(TEXT_COLOR, kRed)},
       KZ_CHAR_VALID_TEXT_COLOR,
       kConverted,
       {}},
      // ")" never takes the level below 0: three words, "1pt)" (no unit),
      // 2pt for the sides, "(3pt 4pt)" (refused).
      {"p { margin: 1pt) 2pt (3pt 4pt) }",
       "p",
       {FIELD(LEFT_INDENT, 40), FIELD(RIGHT_INDENT, 40)},
       0,
       kConverted | KZ_PARA_VALID_LEFT_INDENT | KZ_PARA_VALID_RIGHT_INDENT,
       Cat({Twips(KZ_EXT_KIND_LEFT_MARGIN, 40), Twips(KZ_EXT_KIND_RIGHT_MARGIN, 40)})},
      // The font shorthand: "+" is no family; the line height is refused.
      {"p { font: 12px/calc(1em + 2px) Georgia }",
       "p",
       {FIELD(FONT_HEIGHT, -180)},
       KZ_CHAR_VALID_FACE_NAME | KZ_CHAR_VALID_FONT_HEIGHT,
       kConverted,
       {},
       "Georgia"},
  });
}

// The system font stacks name the faces a browser picks for them.
TEST_F(BrowserReadingTest, SystemFontStacks) {
  auto face = [](const std::string& family, const std::string& face) {
    return Row{"p { font-family: " + family + " }",
               "p",
               {},
               KZ_CHAR_VALID_FACE_NAME,
               kConverted,
               {},
               face};
  };
  ExpectAll({
      face("system-ui, -apple-system, 'Segoe UI', Roboto", "Segoe UI"),
      face("-apple-system, BlinkMacSystemFont, sans-serif", "Segoe UI"),
      face("BlinkMacSystemFont", "Segoe UI"),
      face("ui-sans-serif, system-ui", "Arial"),
      face("ui-rounded", "Arial"),
      face("ui-serif, Georgia", "Times New Roman"),
      face("ui-monospace, SFMono-Regular, Menlo", "Courier New"),
      face("serif", "Times New Roman"),
      // Keys compare exactly.
      face("System-UI", "System-UI"),
      face("blinkmacsystemfont", "blinkmacsystemfont"),
      // 14px = 210 twips.
      {"p { font: 14px/1.5 -apple-system, sans-serif }",
       "p",
       {FIELD(FONT_HEIGHT, -210), FIELD(LINE_SPACING, 150)},
       KZ_CHAR_VALID_FACE_NAME | KZ_CHAR_VALID_FONT_HEIGHT,
       kConverted | KZ_PARA_VALID_LINE_SPACING,
       {},
       "Segoe UI"},
  });
}

}  // namespace
}  // namespace kzcss::testing
