// The name of a style record in the ANSI code page.
//
// Promises: reads at most `nameLength` bytes of UTF-16 name at offset 274,
// stopping at the first zero unit; a nameLength of 2 or less gives the empty
// name.
// The caller must ensure: the record's fixed part and its nameLength bytes
// of name are readable (LocateStyleRecords checked them).
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace kzcss {

// The name in the ANSI code page of `platform`, with its default character
// for characters the code page lacks. Raises Failed when the platform cannot
// convert it at all.
std::string RecordNameToAnsi(Platform& platform, const uint8_t* record);
// The same into `out`, reusing its room.
void RecordNameToAnsi(Platform& platform, const uint8_t* record, std::string& out);

}  // namespace kzcss
