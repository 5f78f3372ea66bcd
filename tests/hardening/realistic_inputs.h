// Inputs shaped like what hosts really exchange: a document style sheet and
// the export input block that its import gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kzcss::testing {

// A document style sheet of a few kilobytes touching every converter; the
// `variant` changes its selectors and numbers, so each variant gives a
// different result.
std::string RealisticStyleSheet(int variant = 0);

// The bytes of the block that KZ_Import gives for `css`; fails the test
// (and returns empty) when the import fails.
std::vector<uint8_t> ImportBytes(const std::string& css);

// An export input block holding the records of an import result block:
// the header, one empty section named "Doc", a 42-byte style table head
// whose lengths at 8, 36 and 38 are 30, 2 and 2, then the records.
std::vector<uint8_t> ExportInputFromImport(const std::vector<uint8_t>& block);

// A new movable global block holding `bytes` (host side).
void* NewGlobalBlock(const std::vector<uint8_t>& bytes);
// The bytes of a global block (host side).
std::vector<uint8_t> GlobalBlockBytes(void* block);

}  // namespace kzcss::testing
