// The list numbering of an import record: listType, the bullet or number
// fields at 216 to 226, the list indents and their paraValid bits.
#pragma once

#include "import/record_context.h"

namespace kzcss {

// Nothing when "list-style-type" is absent or not a keyword.
void ApplyListAttributes(RecordContext& record);

}  // namespace kzcss
