// What the import leaves unused of a style's declarations, told to
// diagnostics after the style's conversion.
//
// The caller must ensure: `record` was built with `diagnostics`, so that it
// knows which properties the converters read, and its conversion is done.
#pragma once

#include "import/record_context.h"
#include "reader/diagnostics.h"

namespace kzcss {

// The style's display value ended its conversion: nothing after it was
// converted.
void ReportDisplayEnded(const RecordContext& record, Diagnostics& diagnostics);

// Each declaration of the style that no converter read for this kind of
// style, or that a later declaration of its property overrides.
void ReportUnusedDeclarations(const RecordContext& record, Diagnostics& diagnostics);

}  // namespace kzcss
