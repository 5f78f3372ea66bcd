// Fills one import record from the style sheet: display classification,
// then paragraph, layout, list and character attributes and page breaks.
// The order of the steps fixes the order of the extension items.
#pragma once

#include "import/record_context.h"

namespace kzcss {

// False when the conversion ended at the display classification: no
// declaration names the style, or its display value stops it.
bool ConvertStyle(RecordContext& record);

}  // namespace kzcss
