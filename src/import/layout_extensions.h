// Extension items for the CSS properties that have no field in the fixed
// part: width, height, position and offsets, float, white space and page
// breaks. Each appends one item or nothing.
#pragma once

#include "import/record_context.h"

namespace kzcss {

void AppendWidth(RecordContext& record);
void AppendHeight(RecordContext& record);
void AppendPosition(RecordContext& record);
// Top, right, bottom and left, in that order.
void AppendOffsets(RecordContext& record);
void AppendFloat(RecordContext& record);
void AppendWhiteSpace(RecordContext& record);
// Page break before, then page break after.
void AppendPageBreaks(RecordContext& record);

}  // namespace kzcss
