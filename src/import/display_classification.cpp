/*
 * Maps a record's "display" to a style type, a display item code, a table flag and the answer
 * whether conversion goes on. ClassifyDisplay finds a keyword, first from the record, then from
 * TodaysDisplayKeyword, then from the kind of element, and looks it up in ClassOf. A td or th
 * without a display is corrected afterwards by HasCellTrigger. The record's name has to be
 * resolved before the element kind is asked for, because that kind is told from the name.
 */
#include "import/display_classification.h"

#include "kzcss/style_list.h"
#include "model/element_kind.h"
#include "model/vocabulary.h"
#include "wire/blocks.h"

namespace kzcss {
namespace {

// Without a "display", any of these makes a td or th a table cell.
constexpr PropertyId kCellTriggers[] = {
    prop::kBorderTopColor,    prop::kBorderRightColor,  prop::kBorderBottomColor,
    prop::kBorderLeftColor,   prop::kBorderTopStyle,    prop::kBorderRightStyle,
    prop::kBorderBottomStyle, prop::kBorderLeftStyle,   prop::kBorderTopWidth,
    prop::kBorderRightWidth,  prop::kBorderBottomWidth, prop::kBorderLeftWidth,
    prop::kPaddingTop,        prop::kPaddingRight,      prop::kPaddingBottom,
    prop::kPaddingLeft,       prop::kVerticalAlign,
};

// A code of 0 means that no display item is appended. `table` sets the record's table-style flag
// and the larger item size; `goes_on` becomes the result of ClassifyDisplay.
struct DisplayClass {
  uint16_t style_type;  // 0: not set
  uint32_t code;
  bool table;
  bool goes_on;
};

// No keyword and an unlisted keyword are different cases: the first gives a paragraph without a
// code that is converted on, the second leaves the style type alone, has no code and ends the
// record.
DisplayClass ClassOf(KeywordId display) {
  constexpr uint16_t kParagraph = KZ_STYLE_TYPE_PARAGRAPH;
  constexpr uint16_t kNotSet = KZ_STYLE_TYPE_NONE;
  switch (display) {
    case kw::kNoKeyword:
      return {kParagraph, 0, false, true};
    case kw::kInline:
      return {KZ_STYLE_TYPE_CHARACTER, KZ_DISPLAY_INLINE, false, true};
    case kw::kBlock:
      return {kParagraph, KZ_DISPLAY_BLOCK, false, true};
    case kw::kListItem:
      return {kParagraph, KZ_DISPLAY_LIST_ITEM, false, true};
    case kw::kTable:
      return {kParagraph, KZ_DISPLAY_TABLE, true, true};
    case kw::kInlineTable:
      return {kParagraph, KZ_DISPLAY_INLINE_TABLE, true, true};
    case kw::kTableRow:
      return {kParagraph, KZ_DISPLAY_TABLE_ROW, true, true};
    case kw::kTableCell:
      return {kParagraph, KZ_DISPLAY_TABLE_CELL, true, true};
    case kw::kNone:
      return {kNotSet, KZ_DISPLAY_NONE, false, false};
    case kw::kHidden:
      return {kNotSet, KZ_DISPLAY_HIDDEN, false, false};
    case kw::kRunIn:
      return {kNotSet, KZ_DISPLAY_RUN_IN, false, false};
    case kw::kCompact:
      return {kNotSet, KZ_DISPLAY_COMPACT, false, false};
    case kw::kMarker:
      return {kNotSet, KZ_DISPLAY_MARKER, false, false};
    case kw::kTableRowGroup:
      return {kNotSet, KZ_DISPLAY_TABLE_ROW_GROUP, false, false};
    case kw::kTableHeaderGroup:
      return {kNotSet, KZ_DISPLAY_TABLE_HEADER_GROUP, false, false};
    case kw::kTableFooterGroup:
      return {kNotSet, KZ_DISPLAY_TABLE_FOOTER_GROUP, false, false};
    case kw::kTableColumnGroup:
      return {kNotSet, KZ_DISPLAY_TABLE_COLUMN_GROUP, false, false};
    case kw::kTableColumn:
      return {kNotSet, KZ_DISPLAY_TABLE_COLUMN, false, false};
    case kw::kTableCaption:
      return {kNotSet, KZ_DISPLAY_TABLE_CAPTION, false, false};
    default:
      return {kNotSet, 0, false, false};
  }
}

// Only the presence of a text counts, not its value, so "padding-left: 0" is a trigger too.
bool HasCellTrigger(const RecordContext& record) {
  for (PropertyId id : kCellTriggers) {
    if (!record.PropertyText(id).empty()) return true;
  }
  return false;
}

}  // namespace

bool ClassifyDisplay(RecordContext& record) {
  // Cleared before Resolve can fail, so a record that ends there is not left marked as a table
  // style.
  record.setTableStyle(false);
  if (!record.Resolve()) return false;

  KeywordId display = record.Keyword(prop::kDisplay);
  // Written in lower case, as keywords are compared.
  if (display == kw::kNoKeyword) {
    display = TodaysDisplayKeyword(record.PropertyText(prop::kDisplay));
  }
  // Without a display, the element decides as a browser's defaults do: an
  // inline element is a run of text, and only a td or th is a cell.
  const ElementKind element = SubjectElementKind(record.name(), record.lead_bytes());
  if (display == kw::kNoKeyword && element == ElementKind::kInline) display = kw::kInline;
  DisplayClass kind = ClassOf(display);
  // ClassOf has already answered paragraph and go on for the missing keyword, so only the code and
  // the flag change. A td with a display of its own keeps the class of that display.
  if (display == kw::kNoKeyword && element == ElementKind::kTableCell && HasCellTrigger(record)) {
    kind.code = KZ_DISPLAY_TABLE_CELL;
    kind.table = true;
  }

  if (kind.style_type != 0) record.SetU16(wire::record::kStyleType, kind.style_type);
  record.setTableStyle(kind.table);
  if (kind.code != 0) {
    uint8_t head[wire::extension::kHeadSize] = {};
    // The size counts bytes that are not written yet: of a table style's 52 only the 20 of the
    // head are appended here, so the next 32 appended must be the cell extension.
    wire::WriteU32(head,
                   kind.table ? wire::extension::kTableDisplaySize : wire::extension::kHeadSize);
    wire::WriteU32(head + 4, wire::extension::kDisplay);
    wire::WriteU32(head + 8, kind.code);
    record.Append(head, sizeof head);
  }
  // The item is already in the record when this is false; only the failed Resolve above returns
  // before anything is appended here.
  return kind.goes_on;
}

}  // namespace kzcss
