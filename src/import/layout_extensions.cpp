/*
 * Turns single CSS properties into extension items at the end of a record. Lengths go through
 * AppendLength, which chooses between twips and a plain number; the other functions map a keyword
 * to a fixed code. The functions share nothing but the record, and the order of the calls is the
 * order of the items. A value without a mapping appends nothing, as if the property were absent.
 */
#include "import/layout_extensions.h"

#include "import/units.h"
#include "wire/blocks.h"

namespace kzcss {
namespace {

namespace ext = wire::extension;

// Width and offsets take em as a plain number; height does not.
void AppendLength(RecordContext& record, PropertyId id, uint32_t kind, bool emAllowed) {
  std::string_view text = record.PropertyText(id);
  if (text.empty()) return;
  ParsedValue value = ParseValue(text);
  uint32_t a;
  int32_t number;
  if (IsAbsoluteUnit(value.unit)) {
    a = ext::kTwips;
    number = ToTwips(value.number, value.unit);
  } else if (value.unit == kUnitPercent || (emAllowed && value.unit == kUnitEm)) {
    a = ext::kPlain;
    // The fraction is dropped: 62.5% is stored as 62.
    number = TruncateToInt32(value.number);
  } else {
    return;
  }
  // Zero is a given value and gets its item; a negative length, such as "left: -5pt", gets none.
  if (number >= 0) record.AppendValueItem(kind, a, number);
}

// The result 0 stands for no item, and AppendPageBreaks tests for it. The codes of right and left
// are the ones AppendFloat writes.
uint32_t PageBreakCode(KeywordId keyword) {
  switch (keyword) {
    case kw::kRight:
      return 33;
    case kw::kLeft:
      return 34;
    case kw::kAlways:
      return 35;
    case kw::kAvoid:
      return 36;
    case kw::kAuto:
      return 37;
    default:
      return 0;
  }
}

}  // namespace

void AppendWidth(RecordContext& record) { AppendLength(record, prop::kWidth, ext::kWidth, true); }

void AppendHeight(RecordContext& record) {
  AppendLength(record, prop::kHeight, ext::kHeight, false);
}

void AppendPosition(RecordContext& record) {
  if (record.PropertyText(prop::kPosition).empty()) return;
  uint32_t code;
  switch (record.Keyword(prop::kPosition)) {
    case kw::kStatic:
      code = 28;
      break;
    case kw::kRelative:
      code = 29;
      break;
    case kw::kAbsolute:
      code = 30;
      break;
    case kw::kFixed:
      code = 31;
      break;
    default:
      // Leaving here keeps `code` from being read without a value.
      return;
  }
  record.AppendCodeItem(ext::kPosition, code);
}

void AppendOffsets(RecordContext& record) {
  AppendLength(record, prop::kTop, ext::kTop, true);
  AppendLength(record, prop::kRight, ext::kRight, true);
  AppendLength(record, prop::kBottom, ext::kBottom, true);
  AppendLength(record, prop::kLeft, ext::kLeft, true);
}

void AppendFloat(RecordContext& record) {
  switch (record.Keyword(prop::kFloat)) {
    case kw::kLeft:
      record.AppendCodeItem(ext::kFloat, 34);
      break;
    case kw::kRight:
      record.AppendCodeItem(ext::kFloat, 33);
      break;
    // "none" ends here like an absent property, so the record does not tell the two apart.
    default:
      break;
  }
}

void AppendWhiteSpace(RecordContext& record) {
  switch (record.Keyword(prop::kWhiteSpace)) {
    case kw::kNormal:
      record.AppendCodeItem(ext::kWhiteSpace, 25);
      break;
    case kw::kPre:
      record.AppendCodeItem(ext::kWhiteSpace, 26);
      break;
    case kw::kNowrap:
      record.AppendCodeItem(ext::kWhiteSpace, 27);
      break;
    default:
      break;
  }
}

// The two properties are independent: "always" before and "avoid" after give an item with 35, then
// one with 36. ApplyAlignmentAndPagination reads both properties as well, for the paraFormat bits.
void AppendPageBreaks(RecordContext& record) {
  uint32_t before = PageBreakCode(record.Keyword(prop::kPageBreakBefore));
  if (before != 0) record.AppendCodeItem(ext::kPageBreakBefore, before);
  uint32_t after = PageBreakCode(record.Keyword(prop::kPageBreakAfter));
  if (after != 0) record.AppendCodeItem(ext::kPageBreakAfter, after);
}

}  // namespace kzcss
