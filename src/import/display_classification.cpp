#include "import/display_classification.h"

#include "model/element_kind.h"
#include "model/vocabulary.h"
#include "wire/blocks.h"

namespace kzcss {
namespace {

// Without a "display", any of these makes a td or th a table cell.
constexpr PropertyId kCellTriggers[] = {
    prop::kBorderTopColor,    prop::kBorderRightColor, prop::kBorderBottomColor,
    prop::kBorderLeftColor,   prop::kBorderTopStyle,   prop::kBorderRightStyle,
    prop::kBorderBottomStyle, prop::kBorderLeftStyle,  prop::kBorderTopWidth,
    prop::kBorderRightWidth,  prop::kBorderBottomWidth, prop::kBorderLeftWidth,
    prop::kPaddingTop,        prop::kPaddingRight,     prop::kPaddingBottom,
    prop::kPaddingLeft,       prop::kVerticalAlign,
};

struct DisplayClass {
  uint16_t style_type;  // 0: not set
  uint32_t code;
  bool table;
  bool goes_on;
};

DisplayClass ClassOf(KeywordId display) {
  switch (display) {
    case kw::kNoKeyword: return {1, 0, false, true};
    case kw::kInline: return {2, 6, false, true};
    case kw::kBlock: return {1, 7, false, true};
    case kw::kListItem: return {1, 23, false, true};
    case kw::kTable: return {1, 11, true, true};
    case kw::kInlineTable: return {1, 12, true, true};
    case kw::kTableRow: return {1, 16, true, true};
    case kw::kTableCell: return {1, 19, true, true};
    case kw::kNone: return {0, 21, false, false};
    case kw::kHidden: return {0, 22, false, false};
    case kw::kRunIn: return {0, 8, false, false};
    case kw::kCompact: return {0, 9, false, false};
    case kw::kMarker: return {0, 10, false, false};
    case kw::kTableRowGroup: return {0, 13, false, false};
    case kw::kTableHeaderGroup: return {0, 14, false, false};
    case kw::kTableFooterGroup: return {0, 15, false, false};
    case kw::kTableColumnGroup: return {0, 17, false, false};
    case kw::kTableColumn: return {0, 18, false, false};
    case kw::kTableCaption: return {0, 20, false, false};
    default: return {0, 0, false, false};
  }
}

bool HasCellTrigger(const RecordContext& record) {
  for (PropertyId id : kCellTriggers) {
    if (!record.PropertyText(id).empty()) return true;
  }
  return false;
}

}  // namespace

bool ClassifyDisplay(RecordContext& record) {
  record.setTableStyle(false);
  if (!record.Resolve()) return false;

  KeywordId display = record.Keyword(prop::kDisplay);
  // Written in lower case, as keywords are compared.
  if (display == kw::kNoKeyword) {
    display = TodaysDisplayKeyword(record.PropertyText(prop::kDisplay));
  }
  // Without a display, the element decides as a browser's defaults do: an
  // inline element is a run of text, and only a td or th is a cell.
  const ElementKind element = SubjectElementKind(record.name());
  if (display == kw::kNoKeyword && element == ElementKind::kInline) display = kw::kInline;
  DisplayClass kind = ClassOf(display);
  if (display == kw::kNoKeyword && element == ElementKind::kTableCell &&
      HasCellTrigger(record)) {
    kind.code = 19;
    kind.table = true;
  }

  if (kind.style_type != 0) record.SetU16(wire::record::kStyleType, kind.style_type);
  record.setTableStyle(kind.table);
  if (kind.code != 0) {
    uint8_t head[wire::extension::kHeadSize] = {};
    wire::WriteU32(head, kind.table ? wire::extension::kTableDisplaySize
                                    : wire::extension::kHeadSize);
    wire::WriteU32(head + 4, wire::extension::kDisplay);
    wire::WriteU32(head + 8, kind.code);
    record.Append(head, sizeof head);
  }
  return kind.goes_on;
}

}  // namespace kzcss
