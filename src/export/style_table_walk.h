// Finds the style records of an export input block and checks, before
// anything is read through them, that every piece of the walk lies inside
// the block: each section or table head and body, the 42-byte head of the
// style table, and each record's 274-byte fixed part and name.
//
// Promises: raises status 1 (BadInput) for a section whose type is not 2
// and for any piece that does not lie wholly inside the block; all offset
// sums are 64-bit, so nothing wraps; reads only, never writes.
// The caller must ensure: `block` holds `blockSize` readable bytes, at
// least the 14-byte header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kzcss {

// Offsets from the start of the block of the style records in table order
// (position 1 first). Empty when the style table holds no records (its size
// is 48 or less, or its styleCount is 0).
std::vector<size_t> LocateStyleRecords(const uint8_t* block, size_t blockSize);

}  // namespace kzcss
