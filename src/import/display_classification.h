// The first decision about an import record: its "display" value makes it a
// paragraph or a character style, maybe a table style, decides its display
// item and whether the rest of the record is converted at all.
#pragma once

#include "import/record_context.h"

namespace kzcss {

// Resolves the record's name, sets styleType and the table-style flag and
// appends the 20-byte display item head (its size says 52 for a table
// style, whose cell extension the caller appends next). False when the
// conversion of this record ends here.
bool ClassifyDisplay(RecordContext& record);

}  // namespace kzcss
