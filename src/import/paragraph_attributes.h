// The paragraph fields of an import record and the extensions that go with
// them: the table cell extension, margins, alignment and pagination, line
// spacing, first-line indent and frame. Each field set also sets its
// paraValid bit; values that cannot be converted leave field and bit alone.
#pragma once

#include "import/record_context.h"

namespace kzcss {

// Table styles only: appends the 32-byte cell extension that completes the
// display item (borders, padding, background, vertical alignment).
void AppendTableCellExtension(RecordContext& record);

// The four margins into the indent and spacing fields, with margin items:
// one uniform item for table styles, one per given side when the sides
// differ.
void ApplyMargins(RecordContext& record);

// Alignment (paraFormat bits 14-15) and pagination (bits 0-13).
void ApplyAlignmentAndPagination(RecordContext& record);

void ApplyLineSpacing(RecordContext& record);

// firstIndent, or the relative indent item for em and percent.
void ApplyTextIndent(RecordContext& record);

// frameWidth and frameFlags from the borders.
void ApplyFrame(RecordContext& record);

}  // namespace kzcss
