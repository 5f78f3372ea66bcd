// Builds the block a host passes to KZ_Export from a list of style records:
// the header (version 1500, one named section at offset 14, no tables), one
// empty section of type 2, then a style table whose head places the records
// directly after its 42 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kztool {

// `records` are complete record bytes, each starting with its recordSize.
// Returns false (with `error`) when there are more records than the style
// table can count or the block would exceed 4 GiB.
bool BuildExportInput(const std::vector<std::vector<uint8_t>>& records, std::vector<uint8_t>& block,
                      std::string& error);

// The records of an import result block, as KZ_Import made them, in order.
// Stops at the first record that the block's header or sizes do not place
// wholly inside the block.
std::vector<std::vector<uint8_t>> RecordsOfStyleList(const std::vector<uint8_t>& block);

// The records of an export input block, in the order of its style table
// (the first being style 1), found through its tables or named sections as
// export finds them. Stops at the first record, or the first step towards
// the style table, that the block does not hold wholly.
std::vector<std::vector<uint8_t>> RecordsOfExportInput(const std::vector<uint8_t>& block);

}  // namespace kztool
