/*
 * Converts a record's box and paragraph properties: the table cell block, margins, alignment and
 * pagination, line spacing, first-line indent and frame. A value that goes into a fixed field also
 * gets its paraValid bit; values relative to the font or the container go into extension items
 * where the field cannot hold them. Alignment and pagination share the paraFormat field, so each
 * write keeps the other's bits. AppendTableCellExtension completes the item whose head
 * ClassifyDisplay appended, so nothing may be appended between the two.
 */
#include "import/paragraph_attributes.h"

#include <array>
#include <limits>

#include "import/box_sides.h"
#include "import/units.h"
#include "model/colors.h"
#include "model/text.h"
#include "reader/value_validation.h"
#include "wire/blocks.h"

namespace kzcss {
namespace {

namespace rec = wire::record;
namespace cell = wire::table_cell;

// These three tables run left, top, right, bottom, in step with the side index that MarginSide
// returns. Reordering one alone would send a side's value to another side's item, field or bit.
constexpr uint32_t kMarginKind[4] = {wire::extension::kLeftMargin, wire::extension::kTopMargin,
                                     wire::extension::kRightMargin, wire::extension::kBottomMargin};
constexpr size_t kMarginField[4] = {rec::kLeftIndent, rec::kSpaceBefore, rec::kRightIndent,
                                    rec::kSpaceAfter};
constexpr uint32_t kMarginBit[4] = {wire::para_valid::kLeftIndent, wire::para_valid::kSpaceBefore,
                                    wire::para_valid::kRightIndent, wire::para_valid::kSpaceAfter};

// The result -1 tells ApplyMargins to pass over a declaration that is not a margin.
int MarginSide(PropertyId id) {
  switch (id) {
    case prop::kMarginLeft:
      return kSideLeft;
    case prop::kMarginTop:
      return kSideTop;
    case prop::kMarginRight:
      return kSideRight;
    case prop::kMarginBottom:
      return kSideBottom;
    default:
      return -1;
  }
}

// Leading white space and a sign, then digits up to the first other
// character; 0 without a digit. Saturates instead of overflowing.
int64_t ReadLineCount(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
  int64_t count = 0;
  for (; i < text.size() && IsDigit(static_cast<unsigned char>(text[i])); ++i) {
    count = count * 10 + (text[i] - '0');
    // Clamping after each digit keeps the next multiplication far inside 64 bits: "99999999999"
    // gives 2147483647.
    if (count > kLimit) count = kLimit;
  }
  return negative ? -count : count;
}

// An absent property counts as 2, the initial value of widows and orphans in CSS. A text without a
// digit is not absent and gives 0.
int64_t LineCountOr2(std::string_view text) { return text.empty() ? 2 : ReadLineCount(text); }

// What one em of the record's own font is, in twips: its font size when
// that can be told from its own text, else the initial 12 pt.
double EmBaseTwips(const RecordContext& record) {
  // 12 pt at 20 twips to the point.
  constexpr double kInitialSize = 240.0;
  const std::string_view text = record.PropertyText(prop::kFontSize);
  if (text.empty()) return kInitialSize;
  const ParsedValue size = ParseValue(text);
  double base = 0.0;
  if (IsAbsoluteUnit(size.unit)) {
    base = ToTwips(size.number, size.unit);
  } else if (size.unit == kUnitSizeKeyword) {
    // The sign is turned because only a positive base is accepted below.
    base = -static_cast<double>(SizeKeywordHeight(size.text));
  } else if (size.unit == kUnitEm) {
    // The parent's size is not consulted, so a relative size is taken against the initial one:
    // 1.5em gives 360 twips, and so does 150%.
    base = size.number * kInitialSize;
  } else if (size.unit == kUnitPercent) {
    base = size.number * kInitialSize / 100.0;
  }
  // Zero, negative sizes and units not handled above fall back to 240, so an em margin never
  // collapses to nothing because of the font size.
  return base > 0.0 ? base : kInitialSize;
}

// A margin side in twips: absolute lengths converted, em against the
// record's own font size; -1 for any other unit.
int32_t MarginTwips(const ParsedValue& side, const RecordContext& record) {
  if (IsAbsoluteUnit(side.unit)) return ToTwips(side.number, side.unit);
  // With "font-size: 10pt" the base is 200 twips, so a margin of 2em gives 400.
  if (side.unit == kUnitEm) return TruncateToInt32(side.number * EmBaseTwips(record));
  // ApplyMargins takes any negative result as a side not given.
  return -1;
}

}  // namespace

void AppendTableCellExtension(RecordContext& record) {
  uint8_t item[cell::kSize] = {};
  uint32_t flags = 0;
  // Default left and right padding, written without a padding flag. A padding from the style
  // replaces it below and sets the flag.
  wire::WriteU16(item + cell::kPaddingLeft, 30);
  wire::WriteU16(item + cell::kPaddingRight, 30);

  static constexpr size_t kBorderOffset[4] = {cell::kBorderLeft, cell::kBorderTop,
                                              cell::kBorderRight, cell::kBorderBottom};
  static constexpr uint32_t kBorderFlag[4] = {cell::kFlagBorderLeft, cell::kFlagBorderTop,
                                              cell::kFlagBorderRight, cell::kFlagBorderBottom};
  BorderSides borders = ReadBorderSides(record);
  if (borders.found) {
    for (int side = kSideLeft; side <= kSideBottom; ++side) {
      // A side without a positive width keeps its zero bytes and gets no flag.
      if (borders.width[side] <= 0) continue;
      wire::WriteU16(item + kBorderOffset[side], static_cast<uint16_t>(borders.width[side]));
      flags |= kBorderFlag[side];
    }
  }

  ColorValue background = ParseColorText(record.PropertyText(prop::kBackgroundColor));
  if (background != kNoColor) {
    wire::WriteU32(item + cell::kBackground, static_cast<uint32_t>(background));
  } else {
    // A missing colour is told twice, by the special value and by the flag.
    wire::WriteU32(item + cell::kBackground, rec::kNoBackColor);
    flags |= cell::kFlagNoBackground;
  }
  flags |= cell::kFlagAlways;

  switch (record.Keyword(prop::kVerticalAlign)) {
    case kw::kMiddle:
      item[cell::kVerticalAlign] = 1;
      break;
    case kw::kBottom:
      item[cell::kVerticalAlign] = 2;
      break;
    // An absent property, "top" and "baseline" all end here.
    default:
      item[cell::kVerticalAlign] = 0;
      break;
  }

  static constexpr size_t kPaddingOffset[4] = {cell::kPaddingLeft, cell::kPaddingTop,
                                               cell::kPaddingRight, cell::kPaddingBottom};
  static constexpr uint32_t kPaddingFlag[4] = {cell::kFlagPaddingLeft, cell::kFlagPaddingTop,
                                               cell::kFlagPaddingRight, cell::kFlagPaddingBottom};
  std::array<int32_t, 4> padding = ReadPaddingSides(record);
  for (int side = kSideLeft; side <= kSideBottom; ++side) {
    // Unlike a border width, a padding of 0 counts: it replaces the default 30 and sets its flag.
    if (padding[side] < 0) continue;
    wire::WriteU16(item + kPaddingOffset[side], static_cast<uint16_t>(padding[side]));
    flags |= kPaddingFlag[side];
  }

  // Written last, because the borders, the background and the padding all add to the flags.
  wire::WriteU32(item + cell::kFlags, flags);
  record.Append(item, sizeof item);
}

void ApplyMargins(RecordContext& record) {
  const DeclarationRefs& declarations = record.Declarations();
  if (declarations.empty()) return;

  std::array<ParsedValue, 4> side;
  // Marks a side as not given. It stays negative through MarginTwips, while a given 0 stays 0.
  for (ParsedValue& value : side) value.number = -1.0;
  for (const Declaration* declaration : declarations) {
    if (declaration == nullptr) continue;
    int index = MarginSide(declaration->GetId());
    // A later declaration of the same side replaces an earlier one.
    if (index >= 0) side[index] = ParseValue(declaration->GetValue());
  }

  // Number and unit are compared as written, not as twips: 1in and 72pt are the same length but do
  // not count as uniform. With no margin given the four marks are equal, so that case is uniform
  // too.
  bool uniform = true;
  for (int i = 1; i < 4; ++i) {
    if (side[i].number != side[0].number || side[i].unit != side[0].unit) uniform = false;
  }
  std::array<int32_t, 4> twips;
  for (int i = 0; i < 4; ++i) {
    twips[i] = MarginTwips(side[i], record);
  }

  if (uniform) {
    twips.fill(twips[kSideLeft]);
    // Table styles always carry the uniform margin, even the "not given" -1.
    if (record.tableStyle()) {
      record.AppendValueItem(wire::extension::kUniformMargin, wire::extension::kTwips,
                             twips[kSideLeft]);
    }
  } else {
    // Sides that differ get one item each, and a side not given gets none. A uniform margin
    // outside a table style has no item, only the fields below.
    for (int i = 0; i < 4; ++i) {
      if (twips[i] >= 0) {
        record.AppendValueItem(kMarginKind[i], wire::extension::kTwips, twips[i]);
      }
    }
  }

  // Both cases reach the fixed fields. A negative side leaves its field and valid bit as they
  // were, so an indent set by ApplyListAttributes can remain.
  for (int i = 0; i < 4; ++i) {
    if (twips[i] < 0) continue;
    record.SetU16(kMarginField[i], twips[i]);
    record.AddParaValid(kMarginBit[i]);
  }
}

void ApplyAlignmentAndPagination(RecordContext& record) {
  uint16_t alignment = 0;
  switch (record.Keyword(prop::kTextAlign)) {
    case kw::kRight:
      alignment = 1;
      break;
    case kw::kCenter:
      alignment = 2;
      break;
    case kw::kJustify:
      alignment = 3;
      break;
    // "left" and an absent property keep 0, which leaves paraFormat and its valid bit untouched
    // below.
    default:
      break;
  }

  uint16_t pagination = 0;
  if (record.Keyword(prop::kPageBreakInside) == kw::kAvoid) {
    pagination = wire::para_format::kKeepTogether;
  }
  if (record.Keyword(prop::kPageBreakAfter) == kw::kAvoid) {
    pagination |= wire::para_format::kKeepWithNext;
  }
  if (record.Keyword(prop::kPageBreakBefore) == kw::kAlways) {
    pagination |= wire::para_format::kPageBreakBefore;
  }
  int64_t widows = LineCountOr2(record.PropertyText(prop::kWidows));
  int64_t orphans = LineCountOr2(record.PropertyText(prop::kOrphans));
  // The field has one setting for both properties, so the larger count decides. "widows: 1" alone
  // still gives 2, because the absent orphans count as 2; both must be below 2 for no setting at
  // all. Counts above 4 are stored as 4.
  int64_t lines = widows > orphans ? widows : orphans;
  if (lines == 2) {
    pagination |= wire::para_format::kWidowOrphan2;
  } else if (lines == 3) {
    pagination |= wire::para_format::kWidowOrphan3;
  } else if (lines >= 4) {
    pagination |= wire::para_format::kWidowOrphan4;
  }

  constexpr uint16_t kAlignmentMask = static_cast<uint16_t>(~wire::para_format::kPaginationMask);
  if (alignment != 0) {
    // The field is read back so that pagination bits already in it survive; the write below does
    // the same for the alignment.
    uint16_t format = record.GetU16(rec::kParaFormat);
    record.SetU16(rec::kParaFormat, (format & wire::para_format::kPaginationMask) |
                                        (alignment << wire::para_format::kAlignmentShift));
    record.AddParaValid(wire::para_valid::kAlignment);
  }
  if (pagination != 0) {
    uint16_t format = record.GetU16(rec::kParaFormat);
    record.SetU16(rec::kParaFormat, (format & kAlignmentMask) | pagination);
    record.AddParaValid(wire::para_valid::kPagination);
  }
}

// Without bit 15 the field is a percentage of the font size: "normal" gives 100, 120% gives 120,
// and both 1.5em and a plain 1.5 give 150. A fixed 12pt gives 240 with bit 15 set, 33008. Other
// units leave the field and its valid bit alone.
void ApplyLineSpacing(RecordContext& record) {
  std::string_view text = record.PropertyText(prop::kLineHeight);
  if (text.empty()) return;
  int64_t spacing;
  if (EqualsIgnoreCase(text, "normal")) {
    spacing = 100;
  } else {
    ParsedValue value = ParseValue(text);
    if (IsAbsoluteUnit(value.unit)) {
      // Bit 15 marks a fixed height in twips.
      spacing = static_cast<uint32_t>(ToTwips(value.number, value.unit)) | 0x8000u;
    } else if (value.unit == kUnitEm) {
      spacing = TruncateToInt32(value.number * 100.0);
    } else if (value.unit == kUnitPercent) {
      spacing = TruncateToInt32(value.number);
    } else if (IsPlainNumber(text)) {
      // A multiple of the font size, as em is.
      spacing = TruncateToInt32(value.number * 100.0);
    } else {
      return;
    }
  }
  record.SetU16(rec::kLineSpacing, spacing);
  record.AddParaValid(wire::para_valid::kLineSpacing);
}

// An absolute length goes into the fixed field in twips, without a test of the sign, so a negative
// first-line indent is passed on. em and percent become one item on a scale of hundredths: 2em
// gives 200 and 10% gives 10.
void ApplyTextIndent(RecordContext& record) {
  std::string_view text = record.PropertyText(prop::kTextIndent);
  if (text.empty()) return;
  ParsedValue value = ParseValue(text);
  if (IsAbsoluteUnit(value.unit)) {
    record.SetU16(rec::kFirstIndent, ToTwips(value.number, value.unit));
    record.AddParaValid(wire::para_valid::kFirstIndent);
  } else if (value.unit == kUnitEm) {
    record.AppendValueItem(wire::extension::kRelativeTextIndent, wire::extension::kPlain,
                           TruncateToInt32(value.number * 100.0));
  } else if (value.unit == kUnitPercent) {
    record.AppendValueItem(wire::extension::kRelativeTextIndent, wire::extension::kPlain,
                           TruncateToInt32(value.number));
  }
}

void ApplyFrame(RecordContext& record) {
  BorderSides borders = ReadBorderSides(record);
  if (!borders.found) return;
  record.SetU16(rec::kFrameWidth, borders.frameWidth);
  // A frame width of 0 is marked valid too, which tells a border given as zero from no border at
  // all. The frame bits are only stored for a width other than 0.
  record.AddParaValid(wire::para_valid::kFrameWidth);
  if (borders.frameWidth != 0) {
    record.SetU16(rec::kFrameFlags, borders.frameBits);
    record.AddParaValid(wire::para_valid::kFrameFlags);
  }
}

}  // namespace kzcss
