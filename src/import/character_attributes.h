// The character fields of an import record: face, size, weight, italic,
// underline, strike-out, text and background colour, each with its
// charValid bit; a relative font size becomes an extension item.
#pragma once

#include <string_view>

#include "import/record_context.h"

namespace kzcss {

void ApplyCharacterAttributes(RecordContext& record);

// Writes both face fields from an 8-bit name: faceName gets at most 32
// bytes (no terminator when full), faceNameW at most 32 UTF-16 units.
void SetFaceName(RecordContext& record, std::string_view name);

// The face a generic family stands for ("serif" -> "Times New Roman"),
// exact comparison; null when `family` is not a generic family.
const char* GenericFamilyFace(std::string_view family);

}  // namespace kzcss
