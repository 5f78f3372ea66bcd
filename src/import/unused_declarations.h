// What the import leaves unused of a style's declarations. A declaration
// that a later one of its property overrides is never seen by the
// converters. The last of a property is not used when converting the style
// without that property changes no byte of the record; the converters need
// no bookkeeping for it, so an import without a listener pays nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "import/record_declarations.h"
#include "model/stylesheet.h"
#include "platform/platform.h"
#include "reader/left_out.h"

namespace kzcss {

// The style `name` (its sheet's text numbered `textNumber`, or
// RecordContext::kUnnumbered) whose record starts as `start` (the fixed
// part and the name, as the builder begins it). Reports the style's
// display value when it ended the conversion, else every declaration that
// changes nothing, with why. `declarations` is scratch; `lead` (null:
// none) holds the lead bytes of the name's code page.
void ReportUnusedDeclarations(Platform& platform, const LeadBytes* lead, const Stylesheet& sheet,
                              std::string_view name, size_t textNumber,
                              const std::vector<uint8_t>& start, RecordDeclarations& declarations,
                              LeftOutListener& listener);

}  // namespace kzcss
