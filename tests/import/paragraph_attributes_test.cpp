// Paragraph fields, frame, margins, lists and the table cell extension, as
// CSS text and the exact fixed part and extension bytes they give.
#include <gtest/gtest.h>

#include "import/import_fixtures.h"
#include "wire/blocks.h"

namespace kzcss::testing {
namespace {

namespace rec = wire::record;

// Checks the paragraph side of a record: alignment, pagination, line spacing, indents, margins,
// frame, lists and table cells. Each row gives CSS text, the fixed fields with their width in
// bytes and value, the character and paragraph valid bits, and the extension bytes; ExpectRecord
// takes the rows one at a time. Absolute lengths are in twips, 20 to a point, 15 to a pixel and
// 240 to a rem. A value that cannot be used leaves both its field and its valid bit as they were,
// so the valid bits matter as much as the values. The helpers below put together extension bytes
// that many rows share.
constexpr int64_t kBlockItem[] = {20, 1, 7, 0, 0};
// Gives the item that `display: block` adds. The frame rows all need that declaration, so they all
// expect this item even where no frame comes out.
std::vector<uint8_t> BlockItem() {
  return Items({std::vector<int64_t>(std::begin(kBlockItem), std::end(kBlockItem))});
}
// `a` is taken by value, so appending to it leaves the caller's vector unchanged. The order of the
// arguments is the order of the bytes in the record.
std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ParagraphFormatTest, AlignmentAndPagination) {
  // The low bits of the format hold the line control: 0x20 by default, 0x40 for 3 lines, 0x80 for
  // 4 or more and 0 when neither count is above 1. In that last case the valid bits are 0x1000
  // instead of kDefaultParaValid. With widows 4 and orphans 3 the 4 decides. A number is read as
  // far as its digits go, so 3lines counts as 3, and abc gives no lines. Alignment is added on
  // top: center is 0x8000 | 0x20 = 0x8020.
  const std::vector<RecordCase> cases = {
      {"p { text-align: center }", {{rec::kParaFormat, 2, 0x8020}}, 0, kDefaultParaValid | 0x1, {}},
      {"p { text-align: right }", {{rec::kParaFormat, 2, 0x4020}}, 0, kDefaultParaValid | 0x1, {}},
      {"p { text-align: justify }",
       {{rec::kParaFormat, 2, 0xC020}},
       0,
       kDefaultParaValid | 0x1,
       {}},
      {"p { text-align: left }", {}, 0, kDefaultParaValid, {}},
      {"p { text-align: Center }", {}, 0, kDefaultParaValid, {}},
      {"p { widows: 5 }", {{rec::kParaFormat, 2, 0x80}}, 0, kDefaultParaValid, {}},
      {"p { orphans: 3 }", {{rec::kParaFormat, 2, 0x40}}, 0, kDefaultParaValid, {}},
      {"p { widows: 4; orphans: 3 }", {{rec::kParaFormat, 2, 0x80}}, 0, kDefaultParaValid, {}},
      {"p { widows: 1; orphans: 0 }", {{rec::kParaFormat, 2, 0}}, 0, 0x1000, {}},
      {"p { widows: -7; orphans: 1 }", {{rec::kParaFormat, 2, 0}}, 0, 0x1000, {}},
      {"p { widows: abc; orphans: 1 }", {{rec::kParaFormat, 2, 0}}, 0, 0x1000, {}},
      {"p { widows: 3lines; orphans: 1 }", {{rec::kParaFormat, 2, 0x40}}, 0, kDefaultParaValid, {}},
      {"p { widows: +3; orphans: 1 }", {{rec::kParaFormat, 2, 0x40}}, 0, kDefaultParaValid, {}},
      // Too large for 32 bits: saturates, so it means 4 or more lines.
      {"p { widows: 99999999999999999999; orphans: 1 }",
       {{rec::kParaFormat, 2, 0x80}},
       0,
       kDefaultParaValid,
       {}},
      {"p { widows: 1; orphans: 1; text-align: right }",
       {{rec::kParaFormat, 2, 0x4000}},
       0,
       0x1001,
       {}},
      {"p { page-break-before: always; page-break-inside: avoid }",
       {{rec::kParaFormat, 2, 0x31}},
       0,
       kDefaultParaValid,
       Items({{20, 21, 35, 0, 0}})},
      {"p { page-break-after: avoid }",
       {{rec::kParaFormat, 2, 0x28}},
       0,
       kDefaultParaValid,
       Items({{20, 20, 36, 0, 0}})},
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

TEST(ParagraphFormatTest, LineSpacing) {
  // Bit 0x8000 tells a fixed height from a relative one. 14pt is 280 twips with the bit set, and
  // 1.25rem is 1.25 x 240 = 300 with the bit set; 150%, 1.5em and a plain 1.5 all become 150
  // without it. Valid bit 0x40 goes with both kinds. The unknown unit in 1.5x leaves field and
  // valid bit alone.
  const std::vector<RecordCase> cases = {
      {"p { line-height: 14pt }",
       {{rec::kLineSpacing, 2, 280 | 0x8000}},
       0,
       kDefaultParaValid | 0x40,
       {}},
      {"p { line-height: 150% }", {{rec::kLineSpacing, 2, 150}}, 0, kDefaultParaValid | 0x40, {}},
      {"p { line-height: 1.5em }", {{rec::kLineSpacing, 2, 150}}, 0, kDefaultParaValid | 0x40, {}},
      {"p { line-height: 2em }", {{rec::kLineSpacing, 2, 200}}, 0, kDefaultParaValid | 0x40, {}},
      {"p { line-height: Normal }", {{rec::kLineSpacing, 2, 100}}, 0, kDefaultParaValid | 0x40, {}},
      // A plain number is a multiple of the font size, as em is.
      {"p { line-height: 1.5 }", {{rec::kLineSpacing, 2, 150}}, 0, kDefaultParaValid | 0x40, {}},
      {"p { line-height: .85 }", {{rec::kLineSpacing, 2, 85}}, 0, kDefaultParaValid | 0x40, {}},
      {"p { line-height: 2 }", {{rec::kLineSpacing, 2, 200}}, 0, kDefaultParaValid | 0x40, {}},
      // A zero is a length: a fixed height of 0.
      {"p { line-height: 0 }", {{rec::kLineSpacing, 2, 0x8000}}, 0, kDefaultParaValid | 0x40, {}},
      {"p { line-height: 1.25rem }",
       {{rec::kLineSpacing, 2, 300 | 0x8000}},
       0,
       kDefaultParaValid | 0x40,
       {}},
      {"p { line-height: 1.5x }", {}, 0, kDefaultParaValid, {}},
      // 100000 twips (0x186A0): the low 16 bits of (100000 OR 0x8000).
      {"p { line-height: 5000pt }",
       {{rec::kLineSpacing, 2, 0x86A0}},
       0,
       kDefaultParaValid | 0x40,
       {}},
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

TEST(ParagraphFormatTest, FirstLineIndent) {
  // An absolute indent goes into the field, negative values included, and sets valid bit 0x8. A
  // relative one goes into item 12 only and leaves the field out. Ems are stored as hundredths
  // here, so 1.5em gives 150, unlike the width items of the layout tests, where 2.5em gives 2.
  const std::vector<RecordCase> cases = {
      {"p { text-indent: 1in }", {{rec::kFirstIndent, 2, 1440}}, 0, kDefaultParaValid | 0x8, {}},
      {"p { text-indent: -10pt }", {{rec::kFirstIndent, 2, -200}}, 0, kDefaultParaValid | 0x8, {}},
      {"p { text-indent: 50% }", {}, 0, kDefaultParaValid, Items({{24, 12, 5, 3, 0, 50}})},
      {"p { text-indent: 1.5em }", {}, 0, kDefaultParaValid, Items({{24, 12, 5, 3, 0, 150}})},
      {"p { text-indent: -2em }", {}, 0, kDefaultParaValid, Items({{24, 12, 5, 3, 0, -200}})},
      {"p { text-indent: auto }", {}, 0, kDefaultParaValid, {}},
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

TEST(MarginsTest, UniformAndSingleSides) {
  // Each side has its own valid bit: left 0x2, right 0x4, before 0x10 and after 0x20, together
  // 0x36. Four equal sides, zeros included, need no items. Once the sides differ or some are not
  // given, each given side also adds its own item, 4 to 7 in the order left, top, right, bottom. A
  // negative margin gives neither field nor item. 5mm is 283.5 twips, cut to 283.
  const std::vector<RecordCase> cases = {
      {"p { margin-left: 1in }",
       {{rec::kLeftIndent, 2, 1440}},
       0,
       kDefaultParaValid | 0x2,
       Items({{24, 4, 4, 3, 0, 1440}})},
      {"p { margin-left: 10pt; margin-top: 10pt; margin-right: 10pt; margin-bottom: 10pt }",
       {{rec::kLeftIndent, 2, 200},
        {rec::kRightIndent, 2, 200},
        {rec::kSpaceBefore, 2, 200},
        {rec::kSpaceAfter, 2, 200}},
       0,
       kDefaultParaValid | 0x36,
       {}},
      {"p { margin-left: -5pt }", {}, 0, kDefaultParaValid, {}},
      // A bare zero is 0 pt.
      {"p { margin-left: 10pt; margin-top: 20pt; margin-right: 0; margin-bottom: 5mm }",
       {{rec::kLeftIndent, 2, 200},
        {rec::kSpaceBefore, 2, 400},
        {rec::kRightIndent, 2, 0},
        {rec::kSpaceAfter, 2, 283}},
       0,
       kDefaultParaValid | 0x36,
       Items({{24, 4, 4, 3, 0, 200},
              {24, 5, 4, 3, 0, 400},
              {24, 6, 4, 3, 0, 0},
              {24, 7, 4, 3, 0, 283}})},
      {"p { margin-left: 0; margin-top: -0; margin-right: 0.0; margin-bottom: .0 }",
       {{rec::kLeftIndent, 2, 0},
        {rec::kRightIndent, 2, 0},
        {rec::kSpaceBefore, 2, 0},
        {rec::kSpaceAfter, 2, 0}},
       0,
       kDefaultParaValid | 0x36,
       {}},
      {"p { margin-left: 1rem; margin-top: 1rem; margin-right: 1rem; margin-bottom: 1rem }",
       {{rec::kLeftIndent, 2, 240},
        {rec::kRightIndent, 2, 240},
        {rec::kSpaceBefore, 2, 240},
        {rec::kSpaceAfter, 2, 240}},
       0,
       kDefaultParaValid | 0x36,
       {}},
      // The later declaration of a side wins.
      {"p { margin-right: 1pt; margin-right: 2pt }",
       {{rec::kRightIndent, 2, 40}},
       0,
       kDefaultParaValid | 0x4,
       Items({{24, 6, 4, 3, 0, 40}})},
      {"p { margin-right: 1pt } p { margin-right: 3pt }",
       {{rec::kRightIndent, 2, 60}},
       0,
       kDefaultParaValid | 0x4,
       Items({{24, 6, 4, 3, 0, 60}})},
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

// An em of margin is the record's own font size, or 12 pt when that cannot
// be told from its own text.
TEST(MarginsTest, EmAgainstTheRecordsOwnFontSize) {
  // "p { font-size: <size>; margin-top: <em>; margin-bottom: <em> }" gives
  // `twips` before and after; the size itself gives the font height
  // `height` (0: none) or the relative size items `font_items`.
  const auto vertical = [](const char* size, const char* em, int64_t twips, int64_t height,
                           std::vector<uint8_t> font_items = {}) {
    // Only the top and bottom margins are set, so the sides are not uniform and items 5 and 7 are
    // expected. The font items follow them because the margin items come first in the record. The
    // valid bits 0x30 are those of the two sides.
    RecordCase c{std::string("p { font-size: ") + size + "; margin-top: " + em +
                     "; margin-bottom: " + em + " }",
                 {{rec::kSpaceBefore, 2, twips}, {rec::kSpaceAfter, 2, twips}},
                 0,
                 kDefaultParaValid | 0x30,
                 Concat(Items({{24, 5, 4, 3, 0, twips}, {24, 7, 4, 3, 0, twips}}), font_items)};
    // A relative or unreadable size leaves the font height out of the record, and its character
    // valid bit 0x2 with it. The two have to be set together or the row would describe a record
    // that the import does not make.
    if (height != 0) {
      c.fields.push_back({rec::kFontHeight, 2, height});
      c.charValid = 0x2;
    }
    return c;
  };
  // A font size given in twips is stored negated, so 10pt is -200 and 1.5em of it is 300. A
  // relative size has no height to store and is taken against 12 pt for the margin: 150% of 240 is
  // 360. 20px is 300 twips, and half of that is 150.
  const std::vector<RecordCase> cases = {
      {"p { margin-top: 1em }",
       {{rec::kSpaceBefore, 2, 240}},
       0,
       kDefaultParaValid | 0x10,
       Items({{24, 5, 4, 3, 0, 240}})},
      {"p { margin-top: -1em }", {}, 0, kDefaultParaValid, {}},
      // 2em of 12 pt is 480 twips; .67 of that is 321.6.
      vertical("2em", ".67em", 321, 0, Items({{24, 2, 5, 3, 0, 200}})),
      vertical("150%", "1em", 360, 0, Items({{24, 2, 5, 3, 0, 150}})),
      vertical("10pt", "1.5em", 300, -200),
      vertical("1.25rem", "1em", 300, -300),
      vertical("20px", ".5em", 150, -300),
      // "large" is 1.2 x 220 = 264 twips; "LARGE" is no keyword, so medium.
      vertical("large", "1em", 264, -264),
      vertical("LARGE", "1em", 220, -220),
      // No size that can be told: 12 pt.
      vertical("12", "1em", 240, 0),
      vertical("0pt", "1em", 240, 0),
      vertical("-2pt", "1em", 240, 40),
      vertical("0em", "1em", 240, 0),
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

TEST(FrameTest, BordersOfBlockStyles) {
  // In the flags, left is 0x1, right 0x2, top 0x4 and bottom 0x8, with 0x40 when the styles are
  // double and 0x20 otherwise: top solid and bottom double give 0x20 | 0x8 | 0x4 = 0x2C. The frame
  // has a single width, so 2px and 1px come out as 15 twips. A width without a visible style gives
  // width 0 with valid bit 0x100 alone, and a style without a width gives nothing. The last row
  // takes its style from the first rule and its width from the second.
  const std::vector<RecordCase> cases = {
      {"p { display: block; border-top-width: 2px; border-top-style: solid }",
       {{rec::kFrameWidth, 2, 30}, {rec::kFrameFlags, 2, 0x24}},
       0,
       kDefaultParaValid | 0x180,
       BlockItem()},
      {"p { display: block; border-top-width: 2px; border-top-style: solid; "
       "border-bottom-width: 1px; border-bottom-style: double }",
       {{rec::kFrameWidth, 2, 15}, {rec::kFrameFlags, 2, 0x2C}},
       0,
       kDefaultParaValid | 0x180,
       BlockItem()},
      {"p { display: block; border-top-width: 2px; border-top-style: double; "
       "border-bottom-width: 1px; border-bottom-style: double }",
       {{rec::kFrameWidth, 2, 15}, {rec::kFrameFlags, 2, 0x4C}},
       0,
       kDefaultParaValid | 0x180,
       BlockItem()},
      {"p { display: block; border-left-width: 3pt; border-left-style: ridge; "
       "border-right-width: 1pt; border-right-style: groove }",
       {{rec::kFrameWidth, 2, 20}, {rec::kFrameFlags, 2, 0x23}},
       0,
       kDefaultParaValid | 0x180,
       BlockItem()},
      {"p { display: block; border-left-style: solid }", {}, 0, kDefaultParaValid, BlockItem()},
      {"p { display: block; border-left-width: 3pt }",
       {{rec::kFrameWidth, 2, 0}},
       0,
       kDefaultParaValid | 0x100,
       BlockItem()},
      {"p { display: block; border-left-width: 3pt; border-left-style: hidden }",
       {{rec::kFrameWidth, 2, 0}},
       0,
       kDefaultParaValid | 0x100,
       BlockItem()},
      {"p { display: block; border-left-width: thick; border-left-style: dashed }",
       {{rec::kFrameWidth, 2, 2}, {rec::kFrameFlags, 2, 0x21}},
       0,
       kDefaultParaValid | 0x180,
       BlockItem()},
      {"p { display: block; border-left-width: thin; border-left-style: solid }",
       {{rec::kFrameWidth, 2, 1}, {rec::kFrameFlags, 2, 0x21}},
       0,
       kDefaultParaValid | 0x180,
       BlockItem()},
      // "medium" is a font-size keyword: -220 twips, which counts as never given.
      {"p { display: block; border-left-width: medium; border-left-style: solid }",
       {},
       0,
       kDefaultParaValid,
       BlockItem()},
      {"p { display: block; border-left-width: 1em; border-left-style: solid }",
       {{rec::kFrameWidth, 2, 0}},
       0,
       kDefaultParaValid | 0x100,
       BlockItem()},
      // The later width of a side wins, in document order.
      {"p { display: block; border-left-width: 1pt; border-left-style: solid } "
       "p { border-left-width: 4pt }",
       {{rec::kFrameWidth, 2, 80}, {rec::kFrameFlags, 2, 0x21}},
       0,
       kDefaultParaValid | 0x180,
       BlockItem()},
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

TEST(ListAttributesTest, TypesBulletsAndIndents) {
  // What the bullet rows have in common: a left indent of 360 twips with a first line pulled back
  // by the same amount, so the bullet hangs in front of the text. Only the bullet character
  // differs from type to type.
  const std::vector<Field> kBulletFields = {{rec::kListType, 2, 2},
                                            {rec::kLeftIndent, 2, 360},
                                            {rec::kFirstIndent, 2, -360},
                                            {rec::kListField216, 1, 32},
                                            {rec::kListField226, 2, 0xFFFF}};
  auto bullets = [&](const std::string& type, int64_t bullet) {
    // Each row works on its own copy; adding the bullet character to the shared list would carry
    // it into the rows built after it.
    std::vector<Field> fields = kBulletFields;
    fields.push_back({rec::kBulletChar, 1, bullet});
    return RecordCase{"li { list-style-type: " + type + " }",
                      fields,
                      0,
                      kDefaultParaValid | 0x80a | 0x38000 | 0x40000,
                      {}};
  };
  // Numbered types share the hanging indent but use other list fields and valid bits than bullets,
  // so only the list type varies. Types without a number format of their own, such as hebrew, are
  // expected as 3, the same as decimal.
  auto numbered = [](const std::string& type, int64_t listType) {
    return RecordCase{"li { list-style-type: " + type + " }",
                      {{rec::kListType, 2, listType},
                       {rec::kLeftIndent, 2, 360},
                       {rec::kFirstIndent, 2, -360},
                       {rec::kListField216, 1, 32},
                       {rec::kListField219, 2, 1},
                       {rec::kListField223, 2, 32}},
                      0,
                      kDefaultParaValid | 0x80a | 0x89000 | 0x40000,
                      {}};
  };
  // In 0x80a the bits 0x2 and 0x8 are those of the left and first-line indents. With
  // list-style-position: inside both indents are missing from the fields, but their valid bits are
  // still set. Where a margin is given as well, the field holds the 360 of the list while the
  // margin item keeps its own 1440. Keywords match by exact case, so Disc makes no list at all.
  const std::vector<RecordCase> cases = {
      bullets("disc", 0xB7),
      bullets("circle", 0x6F),
      bullets("square", 0x7F),
      numbered("decimal", 3),
      numbered("lower-alpha", 4),
      numbered("lower-latin", 4),
      numbered("upper-alpha", 5),
      numbered("upper-latin", 5),
      numbered("upper-roman", 6),
      numbered("lower-roman", 7),
      numbered("hebrew", 3),
      numbered("decimal-leading-zero", 3),
      numbered("bold", 3),  // any keyword at all numbers
      {"li { list-style-type: none }",
       {{rec::kListType, 2, 1}, {rec::kLeftIndent, 2, 360}, {rec::kFirstIndent, 2, -360}},
       0,
       kDefaultParaValid | 0x80a,
       {}},
      {"li { list-style-type: Disc }", {}, 0, kDefaultParaValid, {}},
      {"li { list-style-type: square; list-style-position: inside }",
       {{rec::kListType, 2, 2},
        {rec::kListField216, 1, 32},
        {rec::kListField226, 2, 0xFFFF},
        {rec::kBulletChar, 1, 0x7F}},
       0,
       kDefaultParaValid | 0x80a | 0x38000 | 0x40000,
       {}},
      // The list indents replace the margin.
      {"li { margin-left: 1in; list-style-type: none }",
       {{rec::kListType, 2, 1}, {rec::kLeftIndent, 2, 360}, {rec::kFirstIndent, 2, -360}},
       0,
       kDefaultParaValid | 0x80a,
       Items({{24, 4, 4, 3, 0, 1440}})},
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

// A table row of the test. `cell` holds the expected extension as a struct, turned into bytes
// later, and `after` holds the items behind it. `charValid` is last and defaults to 0 so that a
// row can leave it out; only the row with a background needs it.
struct CellCase {
  std::string css;
  CellExtension cell;
  std::vector<uint8_t> after;  // the extensions that follow the cell
  std::vector<Field> fields;
  uint32_t paraValid;
  uint32_t charValid = 0;
};

TEST(TableCellTest, CellExtensionMarginsAndIgnoredParagraphParts) {
  // Item 3 carries the margin when it is the same on all four sides, and -1 when no margin is
  // given. A table with a single margin has that side's item in its place.
  const std::vector<uint8_t> kNoMargin = Items({{24, 3, 4, 3, 0, -1}});
  // Padding is indexed left, top, right, bottom. 3pt on the left is 60 twips at index 0, marked by
  // 0x10 in the flags.
  CellExtension padded;
  padded.padding[0] = 60;
  padded.flags = 0x310;
  // 2pt is 40 twips on the left border, and 5px is 75 twips of padding on the right, with flag
  // bits 0x1 and 0x40. The top border has a width but no style and the top padding is in em, so
  // both stay at their defaults. The background appears here and again in the record's own back
  // colour field.
  CellExtension bordered;
  bordered.border[0] = 40;
  bordered.padding[2] = 75;
  bordered.background = 0x0000FF00;
  bordered.verticalAlign = 1;
  bordered.flags = 0x241;
  CellExtension bottom;
  bottom.verticalAlign = 2;
  // A zero has to be set by hand, because a padding of 0 is a given value and differs from one
  // that was not given. Compared with `padded`, the flags gain 0x80 for the bottom side. The right
  // side stays unset, since 2em replaces the earlier 2pt.
  CellExtension zero_padding;
  zero_padding.padding[0] = 0;
  zero_padding.padding[3] = 0;
  zero_padding.flags = 0x390;
  const std::vector<CellCase> cases = {
      {"td { padding-left: 3pt }", padded, kNoMargin, {}, kDefaultParaValid},
      {"td { display: table-cell; border-left-width: 2pt; border-left-style: solid; "
       "border-top-width: 1pt; background-color: #00ff00; vertical-align: middle; "
       "padding-top: 1em; padding-right: 5px }",
       bordered,
       kNoMargin,
       {{rec::kBackColor, 4, 0x0000FF00}},
       kDefaultParaValid,
       0x100},
      {"td { vertical-align: bottom }", bottom, kNoMargin, {}, kDefaultParaValid},
      // A later -1 (not an absolute length) overrides an earlier padding.
      {"td { padding-left: 0pt; padding-bottom: 0px; padding-right: 2pt; padding-right: 2em }",
       zero_padding,
       kNoMargin,
       {},
       kDefaultParaValid},
      // Text indent and frame are not converted for table styles.
      {"td { display: table-cell; text-indent: 50%; border-left-width: 1pt }",
       [] {
         CellExtension c;
         return c;
       }(),
       kNoMargin,
       {},
       kDefaultParaValid},
      {"t { display: table; margin-left: 1in; margin-top: 1in; margin-right: 1in; "
       "margin-bottom: 1in }",
       CellExtension{},
       Items({{24, 3, 4, 3, 0, 1440}}),
       {{rec::kLeftIndent, 2, 1440},
        {rec::kRightIndent, 2, 1440},
        {rec::kSpaceBefore, 2, 1440},
        {rec::kSpaceAfter, 2, 1440}},
       kDefaultParaValid | 0x36},
      {"t { display: table; margin-left: 1in }",
       CellExtension{},
       Items({{24, 4, 4, 3, 0, 1440}}),
       {{rec::kLeftIndent, 2, 1440}},
       kDefaultParaValid | 0x2},
      // Float twice: once with the table extensions, once with white space.
      {"t { display: table; float: right; white-space: pre }",
       CellExtension{},
       Items({{24, 3, 4, 3, 0, -1}, {20, 19, 33, 0, 0}, {20, 19, 33, 0, 0}, {20, 8, 26, 0, 0}}),
       {},
       kDefaultParaValid},
      {"t { display: table-row; width: 50%; height: 1in; position: relative; top: 1pt }",
       CellExtension{},
       Items({{24, 3, 4, 3, 0, -1},
              {24, 9, 5, 3, 0, 50},
              {24, 18, 4, 3, 0, 1440},
              {20, 13, 29, 0, 0},
              {24, 14, 4, 3, 0, 20}}),
       {},
       kDefaultParaValid},
  };
  for (const CellCase& c : cases) {
    // The display code is found by searching the CSS text. "display: table;" must be written in a
    // row with exactly that space and semicolon: the semicolon keeps it from matching table-cell
    // and table-row, and a row spelled differently would fall through to 19, the code for a cell.
    // The td rows without a display declaration use 19 as well.
    int64_t code = c.css.find("table-row") != std::string::npos         ? 16
                   : c.css.find("display: table;") != std::string::npos ? 11
                                                                        : 19;
    // The bytes must be joined in this order: the display item, the cell extension, then the
    // margin and other items.
    std::vector<uint8_t> extensions =
        Concat(Concat(Items({{52, 1, code, 0, 0}}), CellBytes(c.cell)), c.after);
    // RecordCase takes the character valid bits before the paragraph ones, the reverse of
    // CellCase, so the two members are named here in swapped order.
    ExpectRecord({c.css, c.fields, c.charValid, c.paraValid, extensions});
  }
}

}  // namespace
}  // namespace kzcss::testing
