#include "host/export_input.h"

#include <algorithm>
#include <limits>

#include "host/record_layout.h"

namespace kztool {
namespace {

constexpr uint16_t kHostVersion = 1500;
constexpr char16_t kDocName[] = u"Doc";
constexpr size_t kDocUnits = 3;

}  // namespace

bool BuildExportInput(const std::vector<std::vector<uint8_t>>& records,
                      std::vector<uint8_t>& block, std::string& error) {
  using namespace export_block;
  if (records.size() > std::numeric_limits<uint16_t>::max()) {
    error = "a style table holds at most 65535 records, not " +
            std::to_string(records.size());
    return false;
  }
  block.assign(kHeaderSize, 0);
  PutU16(block.data() + kVersion, kHostVersion);
  PutU16(block.data() + kSectionCount, 1);
  PutU32(block.data() + kSectionOffset, kHeaderSize);
  PutU16(block.data() + kTableCount, 0);
  PutU32(block.data() + kTableOffset, 0);

  // Section: units, type, name, zero unit, body length 0, no body.
  std::vector<uint8_t> section(SectionHeadSize(kDocUnits), 0);
  PutU16(section.data() + kSectionNameUnits, kDocUnits);
  PutU16(section.data() + kSectionTypeField, kSectionType);
  for (size_t u = 0; u < kDocUnits; ++u)
    PutU16(section.data() + kSectionName + 2 * u, kDocName[u]);
  block.insert(block.end(), section.begin(), section.end());

  uint64_t record_bytes = 0;
  for (const auto& r : records) record_bytes += r.size();
  uint64_t table_size = kStyleTableHead + record_bytes;
  if (block.size() + table_size > std::numeric_limits<uint32_t>::max()) {
    error = "the style records do not fit a 4 GiB block";
    return false;
  }
  // Records start at 8 + the three lengths; they add up to the rest of the
  // 42-byte head.
  std::vector<uint8_t> head(kStyleTableHead, 0);
  PutU32(head.data() + kTableSizeField, static_cast<uint32_t>(table_size));
  PutU16(head.data() + kLength8, kStyleTableHead - kLengthsStart - 4);
  PutU16(head.data() + kLength36, 2);
  PutU16(head.data() + kLength38, 2);
  PutU16(head.data() + kStyleCount, static_cast<uint16_t>(records.size()));
  block.insert(block.end(), head.begin(), head.end());
  for (const auto& r : records) block.insert(block.end(), r.begin(), r.end());
  return true;
}

std::vector<std::vector<uint8_t>> RecordsOfStyleList(const std::vector<uint8_t>& block) {
  std::vector<std::vector<uint8_t>> records;
  if (block.size() < list_header::kSize) return records;
  const uint64_t used = std::min<uint64_t>(GetU32(block.data() + list_header::kBytesInUse),
                                           block.size());
  const uint32_t count = GetU32(block.data() + list_header::kRecordCount);
  uint64_t at = list_header::kSize;
  for (uint32_t i = 0; i < count && at + rec::kFixedSize <= used; ++i) {
    const uint32_t size = GetU32(block.data() + at + rec::kRecordSize);
    if (size < rec::kFixedSize || at + size > used) break;
    records.emplace_back(block.begin() + at, block.begin() + at + size);
    at += size;
  }
  return records;
}

std::vector<std::vector<uint8_t>> RecordsOfExportInput(const std::vector<uint8_t>& block) {
  using namespace export_block;
  std::vector<std::vector<uint8_t>> records;
  const uint64_t n = block.size();
  if (n <= kHeaderSize) return records;
  const uint8_t* p = block.data();
  // 64-bit positions: no sum of 32-bit lengths below can wrap.
  uint64_t at = 0;
  if (const uint16_t tables = GetU16(p + kTableCount)) {
    at = GetU32(p + kTableOffset);
    for (uint16_t i = 0; i < tables; ++i) {
      if (at + kTableHeadSize > n) return records;
      at += kTableHeadSize + GetU32(p + at + kTableBodyLength);
    }
  } else {
    at = GetU32(p + kSectionOffset);
    const uint16_t sections = GetU16(p + kSectionCount);
    for (uint16_t i = 0; i < sections; ++i) {
      if (at + kSectionNameUnits + 2 > n) return records;
      const uint64_t body_length_at = at + SectionBodyLength(GetU16(p + at + kSectionNameUnits));
      if (body_length_at + 4 > n) return records;
      at = body_length_at + 4 + GetU32(p + body_length_at);
    }
  }
  if (at + kStyleTableHead > n) return records;
  if (GetU32(p + at + kTableSizeField) <= kEmptyStyleTableSize) return records;
  const uint16_t count = GetU16(p + at + kStyleCount);
  uint64_t record = at + kLengthsStart + GetU16(p + at + kLength8) + GetU16(p + at + kLength36) +
                    GetU16(p + at + kLength38);
  for (uint16_t i = 0; i < count && record + rec::kFixedSize <= n; ++i) {
    const uint32_t size = GetU32(p + record + rec::kRecordSize);
    if (size < rec::kFixedSize || record + size > n) break;
    records.emplace_back(block.begin() + record, block.begin() + record + size);
    record += size;
  }
  return records;
}

}  // namespace kztool
