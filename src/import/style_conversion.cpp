#include "import/style_conversion.h"

#include "filter/wire.h"
#include "import/character_attributes.h"
#include "import/display_classification.h"
#include "import/layout_extensions.h"
#include "import/list_attributes.h"
#include "import/paragraph_attributes.h"

namespace kzcss {

void ConvertStyle(RecordContext& record) {
  if (!ClassifyDisplay(record)) return;

  bool table = record.tableStyle();
  if (table) {
    AppendTableCellExtension(record);
    ApplyMargins(record);
    AppendWidth(record);
    AppendHeight(record);
    AppendPosition(record);
    AppendOffsets(record);
    AppendFloat(record);
  }

  ApplyAlignmentAndPagination(record);
  ApplyLineSpacing(record);
  if (!table) {
    ApplyTextIndent(record);
    ApplyFrame(record);
    ApplyMargins(record);
    AppendWidth(record);
    AppendHeight(record);
    AppendPosition(record);
    AppendOffsets(record);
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
}

}  // namespace kzcss
