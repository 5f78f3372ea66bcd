#include "import/style_conversion.h"

#include "import/character_attributes.h"
#include "import/display_classification.h"
#include "import/layout_extensions.h"
#include "import/list_attributes.h"
#include "import/paragraph_attributes.h"
#include "wire/blocks.h"

namespace kzcss {

namespace {

// The box's size and place, in the order both kinds of style append them.
void AppendBoxLayout(RecordContext& record) {
  AppendWidth(record);
  AppendHeight(record);
  AppendPosition(record);
  AppendOffsets(record);
}

}  // namespace

bool ConvertStyle(RecordContext& record) {
  if (!ClassifyDisplay(record)) return false;

  bool table = record.tableStyle();
  if (table) {
    AppendTableCellExtension(record);
    ApplyMargins(record);
    AppendBoxLayout(record);
    AppendFloat(record);
  }

  ApplyAlignmentAndPagination(record);
  ApplyLineSpacing(record);
  if (!table) {
    ApplyTextIndent(record);
    ApplyFrame(record);
    ApplyMargins(record);
    AppendBoxLayout(record);
  }

  // A table style carries the float item a second time, here.
  AppendFloat(record);
  AppendWhiteSpace(record);
  ApplyListAttributes(record);
  ApplyCharacterAttributes(record);
  AppendPageBreaks(record);

  if (record.GetU16(wire::record::kListLevel) == 0) {
    record.SetU16(wire::record::kListLevel, 1);
    record.AddParaValid(wire::para_valid::kListLevel);
  }
  return true;
}

}  // namespace kzcss
