// A record turned into a card: which CSS the sample gets for each field and
// valid bit, the cell of a table style, the labels, the card's markup, and
// that hostile names and faces stay text.
#include "preview/card.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/style_list.h"
#include "kzcss/style_list.h"

namespace kztool {
namespace {

// Builds style records in memory by writing single fields, valid bits and extensions, then checks
// the CSS, labels and card markup derived from them. Most field tests start from Paragraph(), a
// valid bit is switched on through Char or Para, and the value is written separately, so a case
// can hold a value without its bit or a bit without its value. SampleTest runs the table of such
// cases through SampleDeclarations; later tests cover the cell of a table style, the labels, and
// whole cards as text. Lengths are stored in twips, 20 to the point, and expected in points,
// except border widths, which come out as whole pixels.
void Set16(StyleRecord& r, size_t offset, uint16_t value) {
  KzPutU16(r.fixed.data() + offset, 0, value);
}
void Set32(StyleRecord& r, size_t offset, uint32_t value) {
  KzPutU32(r.fixed.data() + offset, 0, value);
}
// The bits are ORed into what the record already has, so repeated calls add up and none clears an
// earlier bit.
void Char(StyleRecord& r, uint32_t bits) {
  Set32(r, KZ_RECORD_CHAR_VALID, r.U32(KZ_RECORD_CHAR_VALID) | bits);
}
void Para(StyleRecord& r, uint32_t bits) {
  Set32(r, KZ_RECORD_PARA_VALID, r.U32(KZ_RECORD_PARA_VALID) | bits);
}

// Writes one 16-bit unit per character and no terminator, so the rest of the field must already be
// zero for the name to end where it should. The length is not checked here: the face has to fit
// the field.
void SetWideFace(StyleRecord& r, const std::u16string& face) {
  for (size_t i = 0; i < face.size(); ++i) Set16(r, KZ_RECORD_FACE_NAME_W + 2 * i, face[i]);
}
void SetAnsiFace(StyleRecord& r, const std::string& face) {
  for (size_t i = 0; i < face.size(); ++i)
    r.fixed[KZ_RECORD_FACE_NAME + i] = static_cast<uint8_t>(face[i]);
}

// Adds an extension that carries a number. The cases below show `a` choosing the unit: 4 is twips,
// so 2880 becomes 144pt, and 5 is a plain number, which font size reads as per cent. The value
// goes into the four payload bytes as its two's complement bits, so negative numbers keep their
// pattern.
void AddValue(StyleRecord& r, uint32_t kind, uint32_t a, int32_t value) {
  Extension item;
  item.size = KZ_EXT_VALUE_ITEM_SIZE;
  item.kind = kind;
  item.a = a;
  item.b = 3;
  item.payload.assign(4, 0);
  KzPutU32(item.payload.data(), 0, static_cast<uint32_t>(value));
  r.extensions.push_back(item);
}
// Adds an extension that is a keyword: the code sits in `a`, and there is no payload.
void AddCode(StyleRecord& r, uint32_t kind, uint32_t code) {
  Extension item;
  item.size = KZ_EXT_HEAD_SIZE;
  item.kind = kind;
  item.a = code;
  r.extensions.push_back(item);
}

struct Cell {
  uint16_t borders[4] = {0, 0, 0, 0};  // left, top, right, bottom
  // Left and right start at 30 twips, which a card shows as 1.5pt; top and bottom start at 0.
  uint16_t padding[4] = {30, 0, 30, 0};
  uint32_t background = KZ_NO_BACK_COLOR;
  uint8_t align = 0;
  // A border is drawn only if its flag is set as well as its width, so a default cell has none
  // whatever is put in `borders`. Padding needs no flag to be drawn.
  uint32_t flags = 0x300;
};
// The style type written is the paragraph's 1; what makes the record a table cell is the display
// extension with its cell payload. Call it once per record, since each call appends another
// display extension.
void AddTableCell(StyleRecord& r, const Cell& c, uint32_t display = 19) {
  Set16(r, KZ_RECORD_STYLE_TYPE, 1);
  Extension item;
  item.size = KZ_EXT_TABLE_DISPLAY_SIZE;
  item.kind = KZ_EXT_KIND_DISPLAY;
  item.a = display;
  item.payload.assign(KZ_TABLE_CELL_SIZE, 0);
  // Borders and paddings are each four consecutive 16-bit values in the order left, top, right,
  // bottom, so one index serves both arrays.
  for (int i = 0; i < 4; ++i) {
    KzPutU16(item.payload.data() + KZ_TABLE_CELL_BORDER_LEFT + 2 * i, 0, c.borders[i]);
    KzPutU16(item.payload.data() + KZ_TABLE_CELL_PADDING_LEFT + 2 * i, 0, c.padding[i]);
  }
  KzPutU32(item.payload.data() + KZ_TABLE_CELL_BACKGROUND, 0, c.background);
  item.payload[KZ_TABLE_CELL_VERTICAL_ALIGN] = c.align;
  KzPutU32(item.payload.data() + KZ_TABLE_CELL_FLAGS, 0, c.flags);
  r.extensions.push_back(item);
}

StyleRecord Paragraph() {
  StyleRecord r = EmptyRecord();
  Set16(r, KZ_RECORD_STYLE_TYPE, 1);
  r.name = std::u16string(u"p");
  return r;
}

// A property that is listed twice yields its last value, the one that would win in a browser. The
// marker for a missing property keeps it distinct from one with an empty value.
std::string ValueOf(const CssDeclarations& declarations, const std::string& property) {
  std::string value = "<absent>";
  for (const auto& d : declarations)
    if (d.first == property) value = d.second;
  return value;
}

// --- The sample's CSS, field by field.

struct SampleCase {
  // Also becomes the test's name, so it must be unique and made of letters, digits and underscores
  // only.
  const char* label;
  std::function<void(StyleRecord&)> setup;
  CssDeclarations present;          // property and the value it must have
  std::vector<std::string> absent;  // properties the sample must not get
};
// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.label; }

class SampleTest : public ::testing::TestWithParam<SampleCase> {};

// Properties named in neither list are not checked, so a case that must rule something out has to
// name it in `absent`.
TEST_P(SampleTest, DrawsWhatTheRecordHolds) {
  StyleRecord r = Paragraph();
  GetParam().setup(r);
  CssDeclarations css = SampleDeclarations(r);
  for (const auto& want : GetParam().present)
    EXPECT_EQ(ValueOf(css, want.first), want.second) << want.first;
  for (const std::string& property : GetParam().absent)
    EXPECT_EQ(ValueOf(css, property), "<absent>") << property;
}

const SampleCase kSampleCases[] = {
    {"face_with_generic_fallback",
     [](StyleRecord& r) {
       Char(r, KZ_CHAR_VALID_FACE_NAME);
       SetWideFace(r, u"Courier New");
     },
     {{"font-family", "\"Courier New\", monospace"}},
     {}},
    {"ansi_face_when_no_wide_face",
     [](StyleRecord& r) {
       Char(r, KZ_CHAR_VALID_FACE_NAME);
       // The wide name is left empty, which is what makes the sample fall back to this one.
       SetAnsiFace(r, "Arial");
     },
     {{"font-family", "\"Arial\", sans-serif"}},
     {}},
    {"face_without_its_bit", [](StyleRecord& r) { SetWideFace(r, u"Arial"); }, {}, {"font-family"}},
    {"size_from_negative_twips",
     [](StyleRecord& r) {
       Char(r, KZ_CHAR_VALID_FONT_HEIGHT);
       // The sign of the height is dropped: -210 twips is 210 / 20 = 10.5pt.
       Set16(r, KZ_RECORD_FONT_HEIGHT, static_cast<uint16_t>(-210));
     },
     {{"font-size", "10.5pt"}},
     {}},
    {"size_without_its_bit",
     [](StyleRecord& r) { Set16(r, KZ_RECORD_FONT_HEIGHT, static_cast<uint16_t>(-240)); },
     {},
     {"font-size"}},
    {"relative_size_extension",
     [](StyleRecord& r) { AddValue(r, 2, 5, 150); },
     {{"font-size", "150%"}},
     {}},
    {"weight",
     [](StyleRecord& r) {
       Char(r, KZ_CHAR_VALID_FONT_WEIGHT);
       Set16(r, KZ_RECORD_FONT_WEIGHT, 700);
     },
     {{"font-weight", "700"}},
     {}},
    {"weight_zero_draws_nothing",
     [](StyleRecord& r) { Char(r, KZ_CHAR_VALID_FONT_WEIGHT); },
     {},
     {"font-weight"}},
    {"upright",
     [](StyleRecord& r) { Char(r, KZ_CHAR_VALID_ITALIC); },
     {{"font-style", "normal"}},
     {}},
    {"italic",
     [](StyleRecord& r) {
       Char(r, KZ_CHAR_VALID_ITALIC);
       r.fixed[KZ_RECORD_ITALIC] = 1;
     },
     {{"font-style", "italic"}},
     {}},
    {"both_decorations",
     [](StyleRecord& r) {
       Char(r, KZ_CHAR_VALID_UNDERLINE | KZ_CHAR_VALID_STRIKE_OUT);
       r.fixed[KZ_RECORD_UNDERLINE] = r.fixed[KZ_RECORD_STRIKE_OUT] = 1;
     },
     {{"text-decoration-line", "underline line-through"}},
     {}},
    {"decorations_set_off",
     [](StyleRecord& r) { Char(r, KZ_CHAR_VALID_UNDERLINE | KZ_CHAR_VALID_STRIKE_OUT); },
     {{"text-decoration-line", "none"}},
     {}},
    {"strike_out_without_its_bit",
     [](StyleRecord& r) {
       Char(r, KZ_CHAR_VALID_UNDERLINE);
       // Both bytes are set but only underline has its valid bit, so line-through must not appear.
       r.fixed[KZ_RECORD_UNDERLINE] = r.fixed[KZ_RECORD_STRIKE_OUT] = 1;
     },
     {{"text-decoration-line", "underline"}},
     {}},
    {"colours_are_bbggrr",
     [](StyleRecord& r) {
       Char(r, KZ_CHAR_VALID_TEXT_COLOR | KZ_CHAR_VALID_BACK_COLOR);
       // Red is the lowest byte, the reverse of CSS order: 0x000000FF is #FF0000, and 0x00FF8000
       // has blue FF, green 80 and red 00, giving #0080FF.
       Set32(r, KZ_RECORD_TEXT_COLOR, 0x000000FF);
       Set32(r, KZ_RECORD_BACK_COLOR, 0x00FF8000);
     },
     {{"color", "#FF0000"}, {"background-color", "#0080FF"}},
     {}},
    {"no_colour_markers_draw_nothing",
     [](StyleRecord& r) { Char(r, KZ_CHAR_VALID_TEXT_COLOR | KZ_CHAR_VALID_BACK_COLOR); },
     {},
     {"color", "background-color"}},
    {"other_no_background_marker",
     [](StyleRecord& r) {
       Char(r, KZ_CHAR_VALID_BACK_COLOR);
       // A second value that means no background, besides the one a fresh record holds. Read as a
       // colour it would come out as black.
       Set32(r, KZ_RECORD_BACK_COLOR, 0x80000000);
     },
     {},
     {"background-color"}},
    {"alignment_keeps_apart_from_pagination",
     [](StyleRecord& r) {
       Para(r, KZ_PARA_VALID_ALIGNMENT);
       // Alignment shares this word with the pagination bits. The top two bits alone select
       // justify; 0x20 is a pagination bit and must not disturb the result.
       Set16(r, KZ_RECORD_PARA_FORMAT, 0xC000 | 0x20);
     },
     {{"text-align", "justify"}},
     {}},
    {"indents_and_spacing_in_points",
     [](StyleRecord& r) {
       // Five bits for the five fields set below. Negative indents keep their sign, unlike the
       // font height: -360 / 20 is -18pt. The spacing of 1 twip checks that fractions survive, as
       // 0.05pt.
       Para(r, 0x3E);
       Set16(r, KZ_RECORD_LEFT_INDENT, 720);
       Set16(r, KZ_RECORD_RIGHT_INDENT, static_cast<uint16_t>(-360));
       Set16(r, KZ_RECORD_FIRST_INDENT, static_cast<uint16_t>(-180));
       Set16(r, KZ_RECORD_SPACE_BEFORE, 240);
       Set16(r, KZ_RECORD_SPACE_AFTER, 1);
     },
     {{"margin-left", "36pt"},
      {"margin-right", "-18pt"},
      {"text-indent", "-9pt"},
      {"margin-top", "12pt"},
      {"margin-bottom", "0.05pt"}},
     {"text-align"}},
    {"indents_without_their_bits",
     [](StyleRecord& r) {
       Set16(r, KZ_RECORD_LEFT_INDENT, 720);
       Set16(r, KZ_RECORD_SPACE_AFTER, 120);
     },
     {},
     {"margin-left", "margin-bottom"}},
    {"fixed_line_height",
     [](StyleRecord& r) {
       Para(r, KZ_PARA_VALID_LINE_SPACING);
       // The top bit marks a fixed height in twips: 280 / 20 = 14pt. Without it the number is a
       // percentage, as in the next case.
       Set16(r, KZ_RECORD_LINE_SPACING, 0x8000 | 280);
     },
     {{"line-height", "14pt"}},
     {}},
    {"line_height_in_percent",
     [](StyleRecord& r) {
       Para(r, KZ_PARA_VALID_LINE_SPACING);
       Set16(r, KZ_RECORD_LINE_SPACING, 150);
     },
     {{"line-height", "150%"}},
     {}},
    {"frame_on_one_side",
     [](StyleRecord& r) {
       Para(r, KZ_PARA_VALID_FRAME_FLAGS | KZ_PARA_VALID_FRAME_WIDTH);
       // 0x04 picks the top side and 0x20 a solid line. The width of 30 twips is 2 pixels at 15
       // twips each, and with no distance set there is no padding.
       Set16(r, KZ_RECORD_FRAME_FLAGS, 0x24);
       Set16(r, KZ_RECORD_FRAME_WIDTH, 30);
     },
     {{"border-top", "2px solid #000"}},
     {"border-left", "border-right", "border-bottom", "padding-top"}},
    {"double_frame_with_distance_rounds_width",
     [](StyleRecord& r) {
       Para(r, KZ_PARA_VALID_FRAME_FLAGS | KZ_PARA_VALID_FRAME_WIDTH);
       // 0x0F is all four sides and 0x40 a double line. The width of 22 twips is 1.47 pixels and
       // rounds to 1, while the distance stays exact: 30 / 20 = 1.5pt.
       Set16(r, KZ_RECORD_FRAME_FLAGS, 0x4F);
       Set16(r, KZ_RECORD_FRAME_WIDTH, 22);
       Set16(r, KZ_RECORD_FRAME_DISTANCE, 30);
     },
     {{"border-left", "1px double #000"},
      {"border-bottom", "1px double #000"},
      {"padding-left", "1.5pt"},
      {"padding-bottom", "1.5pt"}},
     {}},
    {"frame_without_its_bit",
     [](StyleRecord& r) {
       Set16(r, KZ_RECORD_FRAME_FLAGS, 0x2F);
       Set16(r, KZ_RECORD_FRAME_WIDTH, 30);
     },
     {},
     {"border-left", "border-top"}},
    {"bullets",
     [](StyleRecord& r) {
       Para(r, 0x80A | 0x38000);
       Set16(r, KZ_RECORD_LIST_TYPE, 2);
       // This character selects the square marker. The first indent of -360 cancels the left
       // indent of 360, so the marker, placed inside, starts at the left edge.
       r.fixed[KZ_RECORD_BULLET_CHAR] = 0x7F;
       Set16(r, KZ_RECORD_LEFT_INDENT, 360);
       Set16(r, KZ_RECORD_FIRST_INDENT, static_cast<uint16_t>(-360));
     },
     {{"display", "list-item"},
      {"list-style-type", "square"},
      {"list-style-position", "inside"},
      {"margin-left", "18pt"},
      {"text-indent", "-18pt"}},
     {}},
    {"numbers",
     [](StyleRecord& r) {
       Para(r, KZ_PARA_VALID_LIST_TYPE);
       Set16(r, KZ_RECORD_LIST_TYPE, 6);
     },
     {{"list-style-type", "upper-roman"}},
     {}},
    {"list_type_without_its_bit",
     [](StyleRecord& r) { Set16(r, KZ_RECORD_LIST_TYPE, 3); },
     {},
     {"display", "list-style-type"}},
    {"no_list",
     [](StyleRecord& r) {
       Para(r, KZ_PARA_VALID_LIST_TYPE);
       // Type 1 is valid but means no list, so even with its bit set the sample must not become a
       // list item.
       Set16(r, KZ_RECORD_LIST_TYPE, 1);
     },
     {},
     {"display", "list-style-type"}},
    {"character_style_takes_character_attributes_only",
     [](StyleRecord& r) {
       // Overrides the paragraph type set by Paragraph(). The paragraph values below have their
       // valid bits, and the width is a length that would otherwise be drawn, so only the style
       // type can keep them out.
       Set16(r, KZ_RECORD_STYLE_TYPE, 2);
       Char(r, KZ_CHAR_VALID_FONT_WEIGHT);
       Set16(r, KZ_RECORD_FONT_WEIGHT, 700);
       Para(r, 0x7F | KZ_PARA_VALID_LIST_TYPE);
       Set16(r, KZ_RECORD_PARA_FORMAT, 0x8000);
       Set16(r, KZ_RECORD_LEFT_INDENT, 720);
       Set16(r, KZ_RECORD_LIST_TYPE, 2);
       AddValue(r, 9, 4, 2880);
     },
     {{"font-weight", "700"}},
     {"text-align", "margin-left", "display", "width"}},
    {"layout_extensions",
     [](StyleRecord& r) {
       // With unit 4 the lengths are twips: 2880 is 144pt wide and 1440 is 72pt high. Kinds 19 and
       // 8 are keywords, float and white-space here.
       AddValue(r, 9, 4, 2880);
       AddValue(r, 18, 4, 1440);
       AddCode(r, 19, 33);
       AddCode(r, 8, 27);
     },
     {{"width", "144pt"}, {"min-height", "72pt"}, {"float", "right"}, {"white-space", "nowrap"}},
     {}},
    {"plain_number_lengths_are_not_drawn",
     [](StyleRecord& r) {
       // Unit 5 does not tell per cent from em for a length, so nothing is drawn; CardLabels
       // reports the number instead.
       AddValue(r, 9, 5, 50);
       AddValue(r, 18, 5, 25);
     },
     {},
     {"width", "min-height"}},
};

INSTANTIATE_TEST_SUITE_P(Fields, SampleTest, ::testing::ValuesIn(kSampleCases),
                         [](const ::testing::TestParamInfo<SampleCase>& info) {
                           return std::string(info.param.label);
                         });

TEST(ScreenPixels, RoundToTheNearestPixelOfA96DpiScreen) {
  // A pixel is 1440 / 96 = 15 twips. The pairs sit on both sides of the halfway point: 7 is 0.47
  // and gives 0, 8 is 0.53 and gives 1; likewise 22 and 23. The largest 16-bit width, 65535, is
  // exactly 4369.
  const std::pair<unsigned, unsigned> kCases[] = {
      {0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2}, {30, 2}, {1440, 96}, {65535, 4369}};
  for (const auto& c : kCases) EXPECT_EQ(TwipsToScreenPixels(c.first), c.second) << c.first;
}

// --- A table style's cell.

TEST(CellDeclarations, BordersAndPaddingFromTheCellPartTheBackgroundUnlessMarkedNone) {
  StyleRecord r = Paragraph();
  Cell part;
  part.borders[0] = 30;  // left, from the sheet
  part.borders[3] = 10;  // bottom, but without its bit
  part.padding[1] = 40;  // top
  part.align = 1;
  // 0x1 enables the left border and 0x20 goes with the top padding. The bottom border's flag is
  // left out although its width is 10.
  part.flags = 0x1 | 0x20 | 0x100 | 0x200;
  AddTableCell(r, part);
  CssDeclarations css = CellDeclarations(r);
  EXPECT_EQ(ValueOf(css, "border-left"), "2px solid #000");
  EXPECT_EQ(ValueOf(css, "border-bottom"), "<absent>");
  EXPECT_EQ(ValueOf(css, "padding-left"), "1.5pt");  // the host's default, 30 twips
  EXPECT_EQ(ValueOf(css, "padding-top"), "2pt");
  // No flag was set for this side, yet a zero padding is still written out.
  EXPECT_EQ(ValueOf(css, "padding-bottom"), "0pt");
  EXPECT_EQ(ValueOf(css, "background-color"), "<absent>");
  EXPECT_EQ(ValueOf(css, "vertical-align"), "middle");

  // The left width of 30 is still in `part`; clearing 0x1 alone must remove the border.
  part.flags = 0x200;
  part.background = 0x00DDCCBB;
  part.align = 2;
  // A new record is needed because `r` already has a display extension.
  StyleRecord coloured = Paragraph();
  AddTableCell(coloured, part);
  css = CellDeclarations(coloured);
  EXPECT_EQ(ValueOf(css, "background-color"), "#BBCCDD");
  EXPECT_EQ(ValueOf(css, "vertical-align"), "bottom");
  EXPECT_EQ(ValueOf(css, "border-left"), "<absent>");

  // Without a cell part there is nothing to declare, not even defaults.
  EXPECT_TRUE(CellDeclarations(Paragraph()).empty());
  EXPECT_EQ(KindOfRecord(coloured), CardKind::TableCell);
}

// --- Labels.

std::vector<std::string> Texts(const std::vector<CardLabel>& labels, bool pagination) {
  // Splits the labels by kind and keeps their order, so the comparisons below check the order too.
  std::vector<std::string> out;
  for (const CardLabel& label : labels)
    if (label.pagination == pagination) out.push_back(label.text);
  return out;
}

TEST(CardLabels, PaginationBitsAndBreaksThenLayoutNotDrawnOtherwise) {
  StyleRecord r = Paragraph();
  Para(r, KZ_PARA_VALID_PAGINATION);
  // 0x39 is the four named bits 0x20, 0x10, 0x08 and 0x01. The alignment in 0x8000 gets no label,
  // and the unnamed 0x100 must be reported by its number.
  Set16(r, KZ_RECORD_PARA_FORMAT, 0x8000 | 0x39 | 0x100);  // centred; bit 0x100 has no name
  AddCode(r, 21, 35);                                      // before: always, as bit 0x10 says
  AddCode(r, 20, 36);                                      // after: avoid, as bit 0x08 says
  // No pagination bit says this one, so it is the only break extension that adds a label of its
  // own.
  AddCode(r, 20, 35);
  AddCode(r, 13, 30);
  AddValue(r, 14, 4, 720);
  AddValue(r, 9, 5, 50);
  AddCode(r, 19, 33);
  AddCode(r, 19, 33);  // a table style carries its float twice
  // A kind without a name is labelled by number, so nothing in the record goes unmentioned.
  AddValue(r, 99, 4, 1);
  std::vector<CardLabel> labels = CardLabels(r);
  EXPECT_EQ(Texts(labels, true),
            (std::vector<std::string>{"keep lines together", "keep with next", "page break before",
                                      "widows and orphans: 2 lines", "pagination bits 0x0100",
                                      "page break after: always"}));
  EXPECT_EQ(Texts(labels, false),
            (std::vector<std::string>{"position: absolute", "top 36pt", "width 50 (per cent or em)",
                                      "float: right", "extension kind 99"}));

  // Pagination belongs to paragraphs, so a character style loses those labels while the layout
  // labels stay the same.
  StyleRecord character = r;
  Set16(character, KZ_RECORD_STYLE_TYPE, 2);
  EXPECT_TRUE(Texts(CardLabels(character), true).empty());
  EXPECT_EQ(Texts(CardLabels(character), false), Texts(labels, false));

  StyleRecord unset = Paragraph();
  Set16(unset, KZ_RECORD_PARA_FORMAT, 0x20);  // pagination bits without their valid bit
  EXPECT_TRUE(CardLabels(unset).empty());

  StyleRecord list = Paragraph();
  Para(list, KZ_PARA_VALID_LIST_TYPE | KZ_PARA_VALID_FIRST_INDENT);
  Set16(list, KZ_RECORD_LIST_TYPE, 3);
  // A negative first indent is what the label calls hanging.
  Set16(list, KZ_RECORD_FIRST_INDENT, static_cast<uint16_t>(-360));
  EXPECT_EQ(Texts(CardLabels(list), false),
            (std::vector<std::string>{"list: decimal, marker hanging in the indent"}));
}

// --- The card.

std::string Card(const StyleRecord& r, size_t position = 1) {
  // AppendCard adds to the string it is given. The position shows up in the card's id and in the
  // heading of its raw values.
  std::string out;
  AppendCard(r, position, out);
  return out;
}

// The value of the first style="..." attribute after `from`.
std::string StyleAttributeAfter(const std::string& html, const std::string& from) {
  size_t at = html.find(from);
  if (at == std::string::npos) return "<no " + from + ">";
  // Searches on from the match, so if that tag has no style, the attribute of a later tag is
  // returned.
  at = html.find(" style=\"", at);
  if (at == std::string::npos) return "<no style>";
  at += 8;
  // Ending at the next quote works because quotes inside the value are written as references. The
  // result is still HTML-escaped.
  return html.substr(at, html.find('"', at) - at);
}

TEST(AppendCard, EachKindHasItsSample) {
  StyleRecord paragraph = Paragraph();
  Char(paragraph, KZ_CHAR_VALID_FONT_WEIGHT);
  Set16(paragraph, KZ_RECORD_FONT_WEIGHT, 700);
  std::string html = Card(paragraph, 7);
  EXPECT_NE(html.find("<section class=\"card k-p\" id=\"s7\">"), std::string::npos) << html;
  EXPECT_EQ(StyleAttributeAfter(html, "<p class=\"s\""), "font-weight:700");
  EXPECT_NE(html.find("<details><summary>Record values</summary><pre>record 7: p\n"),
            std::string::npos)
      << html;

  StyleRecord character = paragraph;
  Set16(character, KZ_RECORD_STYLE_TYPE, 2);
  html = Card(character);
  EXPECT_NE(html.find("class=\"card k-c\""), std::string::npos);
  EXPECT_EQ(StyleAttributeAfter(html, "<p class=\"n\"><span class=\"s\""), "font-weight:700");

  StyleRecord table = paragraph;
  // The copied record keeps its weight of 700. Character attributes go to the text's div and cell
  // attributes to the td, so the two style strings must stay separate.
  AddTableCell(table, Cell{}, 16);
  html = Card(table);
  EXPECT_NE(html.find("class=\"card k-t\""), std::string::npos);
  EXPECT_NE(html.find("table cell \xC2\xB7 table-row"), std::string::npos) << html;
  EXPECT_EQ(StyleAttributeAfter(html, "<div class=\"s\""), "font-weight:700");
  EXPECT_EQ(StyleAttributeAfter(html, "<td class=\"cell\""),
            "padding-left:1.5pt;padding-top:0pt;padding-right:1.5pt;padding-bottom:0pt;"
            "vertical-align:top");

  // The style type is left unset here, unlike in Paragraph(), and this gives the conversion-ended
  // card. The display extension supplies the reason and the sample stays empty.
  StyleRecord ended = EmptyRecord();
  ended.name = std::u16string(u".hidden");
  AddCode(ended, 1, 21);
  html = Card(ended);
  EXPECT_NE(html.find("class=\"card k-x\""), std::string::npos);
  EXPECT_NE(html.find("<p class=\"reason\">Conversion ended at its display: none (21)."),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<p class=\"s\"></p>"), std::string::npos) << html;

  StyleRecord nothing = EmptyRecord();
  EXPECT_NE(Card(nothing).find("No attribute converted"), std::string::npos);
}

TEST(AppendCard, HostileNameAndFaceStayText) {
  StyleRecord r = Paragraph();
  r.name = std::u16string(u"</h2><script>alert(1)</script>\"onmouseover=\"x");
  Char(r, KZ_CHAR_VALID_FACE_NAME);
  SetWideFace(r, u"a\"b\\</style>'");
  // Both names are hostile because the raw values list them as well as the sample.
  SetAnsiFace(r, "a\"b\\</style>'");
  std::string html = Card(r);
  EXPECT_EQ(html.find("<script"), std::string::npos) << html;
  EXPECT_EQ(html.find("</style"), std::string::npos) << html;
  EXPECT_EQ(html.find("\"onmouseover"), std::string::npos) << html;
  EXPECT_NE(
      html.find(
          "<h2>&lt;/h2&gt;&lt;script&gt;alert(1)&lt;/script&gt;&quot;onmouseover=&quot;x</h2>"),
      std::string::npos)
      << html;
  // Two layers show here. Inside the CSS string each special character is a hexadecimal escape
  // ending in a space, so a quote is \22 and a backslash \5C; the two enclosing quotes then become
  // &quot; for the attribute. The face suggests no other generic family, so serif follows.
  EXPECT_EQ(StyleAttributeAfter(html, "<p class=\"s\""),
            "font-family:&quot;a\\22 b\\5C \\3C \\2F style\\3E \\27 &quot;, serif");
  // The raw values name them too, escaped the same way.
  EXPECT_NE(html.find("<pre>record 1: &lt;/h2&gt;&lt;script&gt;"), std::string::npos) << html;
}

}  // namespace
}  // namespace kztool
