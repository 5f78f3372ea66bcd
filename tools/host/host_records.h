// The records a host keeps from an import, for every command that shows or
// exports imported styles the way a host would have them.
//
// Import sets a field of a record only together with the field's valid bit
// in charValid or paraValid; a field whose bit is clear is left to the host,
// which puts its own default there before it uses the record or hands it
// back to export. The tool plays that part here, once, so that all its
// commands see the same host records.
//
// The host default that changes what export writes is the list type: export
// writes a list for every paragraph style whose listType is not 1, and an
// import record that left its list type alone (paraValid bit 0x800 clear)
// holds 0 there, which export would write as a bulleted list. The host's
// default is 1, no list. Every other field keeps what import gave it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/style_list.h"

namespace kztool {

// The list type a host gives a record whose list type import did not set.
constexpr uint16_t kHostListType = KZ_LIST_NONE;

// `imported` as the host keeps it: every record whose paraValid bit 0x800 is
// clear gets listType 1. The records stay in the import's order, so their
// positions (the numbers base styles refer to) are unchanged. Their
// `original` bytes are cleared, as they no longer describe the records:
// EncodeRecord gives the bytes to hand on.
std::vector<StyleRecord> HostRecordsFromImport(std::vector<StyleRecord> imported);

}  // namespace kztool
