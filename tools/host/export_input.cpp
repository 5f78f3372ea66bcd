/*
 * Writes style records into the block that export reads, and copies records back out of import
 * results and export inputs. BuildExportInput appends the parts in block order: header, one
 * section without a body, style table head, then the record bytes unchanged. The two readers walk
 * a block by the sizes stored in it and check each step against the end before reading there. They
 * report no error, so a damaged block gives a shorter or empty list.
 */
#include "host/export_input.h"

#include <algorithm>
#include <limits>

#include "kzcss/style_list.h"

namespace kztool {
namespace {

constexpr uint16_t kHostVersion = 1500;
constexpr char16_t kDocName[] = u"Doc";
constexpr size_t kDocUnits = 3;

}  // namespace

bool BuildExportInput(const std::vector<std::vector<uint8_t>>& records, std::vector<uint8_t>& block,
                      std::string& error) {
  // The style count is a 16-bit field: 65536 records would be stored as 0. This return leaves
  // `block` untouched, while the size failure further down leaves the header and section in it.
  if (records.size() > std::numeric_limits<uint16_t>::max()) {
    error = "a style table holds at most 65535 records, not " + std::to_string(records.size());
    return false;
  }
  block.assign(KZ_EXPORT_HEADER_SIZE, 0);
  KzPutU16(block.data() + KZ_EXPORT_HEADER_VERSION, 0, kHostVersion);
  KzPutU16(block.data() + KZ_EXPORT_HEADER_SECTION_COUNT, 0, 1);
  KzPutU32(block.data() + KZ_EXPORT_HEADER_SECTION_OFFSET, 0, KZ_EXPORT_HEADER_SIZE);
  // A table count of 0 is what sends RecordsOfExportInput down its section branch.
  KzPutU16(block.data() + KZ_EXPORT_HEADER_TABLE_COUNT, 0, 0);
  KzPutU32(block.data() + KZ_EXPORT_HEADER_TABLE_OFFSET, 0, 0);

  // Section: units, type, name, zero unit, body length 0, no body.
  std::vector<uint8_t> section(KZ_SECTION_HEAD_SIZE(kDocUnits), 0);
  KzPutU16(section.data() + KZ_SECTION_NAME_UNITS, 0, kDocUnits);
  KzPutU16(section.data() + KZ_SECTION_TYPE, 0, KZ_SECTION_REQUIRED_TYPE);
  // Only the name units are written; the zero unit and the body length come from the vector's zero
  // fill.
  for (size_t u = 0; u < kDocUnits; ++u)
    KzPutU16(section.data() + KZ_SECTION_NAME + 2 * u, 0, kDocName[u]);
  block.insert(block.end(), section.begin(), section.end());

  uint64_t record_bytes = 0;
  for (const auto& r : records) record_bytes += r.size();
  uint64_t table_size = KZ_STYLE_TABLE_HEAD_SIZE + record_bytes;
  // `block` already holds the header and section here, so the limit covers the whole block and the
  // cast of table_size below loses nothing.
  if (block.size() + table_size > std::numeric_limits<uint32_t>::max()) {
    error = "the style records do not fit a 4 GiB block";
    return false;
  }
  // Records start at 8 + the three lengths; they add up to the rest of the
  // 42-byte head.
  std::vector<uint8_t> head(KZ_STYLE_TABLE_HEAD_SIZE, 0);
  KzPutU32(head.data() + KZ_STYLE_TABLE_TABLE_SIZE, 0, static_cast<uint32_t>(table_size));
  // This gives 42 - 8 - 4 = 30. With 2 and 2 from the next two lengths the sum is 34, and 8 + 34 =
  // 42 is where the first record starts.
  KzPutU16(head.data() + KZ_STYLE_TABLE_LENGTH_8, 0,
           KZ_STYLE_TABLE_HEAD_SIZE - KZ_STYLE_TABLE_LENGTHS_START - 4);
  KzPutU16(head.data() + KZ_STYLE_TABLE_LENGTH_36, 0, 2);
  KzPutU16(head.data() + KZ_STYLE_TABLE_LENGTH_38, 0, 2);
  KzPutU16(head.data() + KZ_STYLE_TABLE_STYLE_COUNT, 0, static_cast<uint16_t>(records.size()));
  block.insert(block.end(), head.begin(), head.end());
  // Records are joined without padding or checks. Each one's recordSize must equal its vector's
  // length, because the readers step by that field.
  for (const auto& r : records) block.insert(block.end(), r.begin(), r.end());
  return true;
}

std::vector<std::vector<uint8_t>> RecordsOfStyleList(const std::vector<uint8_t>& block) {
  std::vector<std::vector<uint8_t>> records;
  if (block.size() < KZ_LIST_HEADER_SIZE) return records;
  const uint64_t used =
      std::min<uint64_t>(KzGetU32(block.data() + KZ_LIST_HEADER_BYTES_IN_USE, 0), block.size());
  const uint32_t count = KzGetU32(block.data() + KZ_LIST_HEADER_RECORD_COUNT, 0);
  uint64_t at = KZ_LIST_HEADER_SIZE;
  for (uint32_t i = 0; i < count && at + KZ_RECORD_FIXED_SIZE <= used; ++i) {
    const uint32_t size = KzGetU32(block.data() + at + KZ_RECORD_RECORD_SIZE, 0);
    // A size below the fixed part, 0 included, ends the walk; otherwise `at` could stand still or
    // land inside the same record.
    if (size < KZ_RECORD_FIXED_SIZE || at + size > used) break;
    records.emplace_back(block.begin() + at, block.begin() + at + size);
    at += size;
  }
  return records;
}

std::vector<std::vector<uint8_t>> RecordsOfExportInput(const std::vector<uint8_t>& block) {
  std::vector<std::vector<uint8_t>> records;
  const uint64_t n = block.size();
  if (n <= KZ_EXPORT_HEADER_SIZE) return records;
  const uint8_t* p = block.data();
  // 64-bit positions: no sum of 32-bit lengths below can wrap.
  uint64_t at = 0;
  // Tables take precedence: sections are walked only when the table count is 0.
  if (const uint16_t tables = KzGetU16(p + KZ_EXPORT_HEADER_TABLE_COUNT, 0)) {
    at = KzGetU32(p + KZ_EXPORT_HEADER_TABLE_OFFSET, 0);
    for (uint16_t i = 0; i < tables; ++i) {
      if (at + KZ_TABLE_HEAD_SIZE > n) return records;
      // The new position may lie past the block's end. Nothing is read there, as the next check,
      // in this loop or after it, returns first.
      at += KZ_TABLE_HEAD_SIZE + KzGetU32(p + at + KZ_TABLE_BODY_LENGTH, 0);
    }
  } else {
    at = KzGetU32(p + KZ_EXPORT_HEADER_SECTION_OFFSET, 0);
    const uint16_t sections = KzGetU16(p + KZ_EXPORT_HEADER_SECTION_COUNT, 0);
    for (uint16_t i = 0; i < sections; ++i) {
      if (at + KZ_SECTION_NAME_UNITS + 2 > n) return records;
      // The body length sits behind the name, so its place depends on the unit count just read.
      const uint64_t body_length_at =
          at + KZ_SECTION_BODY_LENGTH(KzGetU16(p + at + KZ_SECTION_NAME_UNITS, 0));
      if (body_length_at + 4 > n) return records;
      at = body_length_at + 4 + KzGetU32(p + body_length_at, 0);
    }
  }
  if (at + KZ_STYLE_TABLE_HEAD_SIZE > n) return records;
  if (KzGetU32(p + at + KZ_STYLE_TABLE_TABLE_SIZE, 0) <= KZ_STYLE_TABLE_EMPTY_SIZE) return records;
  const uint16_t count = KzGetU16(p + at + KZ_STYLE_TABLE_STYLE_COUNT, 0);
  // The start is computed from the stored lengths, not assumed to be 42, so a longer table head is
  // followed too.
  uint64_t record = at + KZ_STYLE_TABLE_LENGTHS_START +
                    KzGetU16(p + at + KZ_STYLE_TABLE_LENGTH_8, 0) +
                    KzGetU16(p + at + KZ_STYLE_TABLE_LENGTH_36, 0) +
                    KzGetU16(p + at + KZ_STYLE_TABLE_LENGTH_38, 0);
  for (uint16_t i = 0; i < count && record + KZ_RECORD_FIXED_SIZE <= n; ++i) {
    const uint32_t size = KzGetU32(p + record + KZ_RECORD_RECORD_SIZE, 0);
    if (size < KZ_RECORD_FIXED_SIZE || record + size > n) break;
    records.emplace_back(block.begin() + record, block.begin() + record + size);
    record += size;
  }
  return records;
}

}  // namespace kztool
