/*
 * Turns a JSON style list into an export block through the tool's own parser, record encoder and
 * block builder, and can overwrite one 16-bit value in a copy. Input the tool rejects throws, so a
 * bad fixture ends the test instead of yielding an empty block.
 */
#include "block_fixtures.h"

#include <stdexcept>

#include "host/export_input.h"
#include "record_json.h"

namespace kztool_test {

std::string ExportBlockFromJson(const std::string& json_text) {
  std::vector<kztool::StyleRecord> records;
  std::string error;
  if (!kztool::StyleListFromJson(kztool::Json::parse(json_text), records, error))
    throw std::runtime_error(error);
  std::vector<std::vector<uint8_t>> bytes;
  for (const auto& r : records) bytes.push_back(kztool::EncodeRecord(r));
  std::vector<uint8_t> block;
  if (!kztool::BuildExportInput(bytes, block, error)) throw std::runtime_error(error);
  return std::string(block.begin(), block.end());
}

std::string WithU16(const std::string& block, size_t offset, uint16_t value) {
  std::string bent = block;
  // Low byte first: 0x1234 is stored as 34 12. at() throws if either byte would fall outside the
  // block.
  bent.at(offset) = static_cast<char>(value & 0xFF);
  bent.at(offset + 1) = static_cast<char>(value >> 8);
  return bent;
}

}  // namespace kztool_test
