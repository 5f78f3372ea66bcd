// Removes from a style record the values it shares with its base style, in
// the host's block itself, so that only what the style adds is exported.
//
// Promises: a record whose baseStyle is below 2, beyond the table, or names
// a style called "body" (any letter case) is left as it is. Otherwise each
// field is compared with the base's and cleared before the next field is
// compared, so a record that is its own base ends fully cleared, except
// what a paragraph style's rule always states: its alignment (of an equal
// paraFormat only the pagination bits are cleared), indents, spacing before
// and after, and italic with its charValid bit. paraValid is never changed.
// The caller must ensure: `records` are the checked offsets of
// LocateStyleRecords for `block`, and `record` is one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace kzcss {

// `platform` converts the base's name, to be compared with "body".
void ApplyBaseStyleDifference(Platform& platform, uint8_t* block, size_t record,
                              const std::vector<size_t>& records);

}  // namespace kzcss
