// Export input blocks for the tool's tests, made with the tool's own block
// builder and then bent where a test needs a fault.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kztool_test {

// The block the tool builds for the JSON style list `json_text`.
std::string ExportBlockFromJson(const std::string& json_text);

// `block` with the 16-bit value at `offset` replaced.
std::string WithU16(const std::string& block, size_t offset, uint16_t value);

}  // namespace kztool_test
