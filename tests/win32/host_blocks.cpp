#include "win32/host_blocks.h"

#include "filter/wire.h"

namespace kzcss::win32test {

namespace w = kzcss::wire;

Bytes MakeRecord(const RecordLayout& layout) {
  const size_t nameLength = 2 * (layout.name.size() + 1);
  Bytes record(w::record::kFixedSize + nameLength, 0);
  uint8_t* r = record.data();
  w::WriteU32(r + w::record::kRecordSize, static_cast<uint32_t>(record.size()));
  w::WriteU16(r + w::record::kStyleType, layout.styleType);
  w::WriteU16(r + w::record::kFontWeight, layout.fontWeight);
  w::WriteU32(r + w::record::kTextColor, layout.textColor);
  w::WriteU32(r + w::record::kBackColor, layout.backColor);
  w::WriteU16(r + w::record::kListType, 1);
  w::WriteU16(r + w::record::kNameLength, static_cast<uint16_t>(nameLength));
  w::WriteU32(r + w::record::kCharValid, layout.charValid);
  for (size_t i = 0; i < layout.name.size(); ++i) {
    w::WriteU16(r + w::record::kName + 2 * i,
                static_cast<uint8_t>(layout.name[i]));
  }
  return record;
}

Bytes MakeExportInput(uint16_t version, const std::vector<Bytes>& records) {
  Bytes block(w::export_header::kSize, 0);
  w::WriteU16(&block[w::export_header::kVersion], version);
  w::WriteU16(&block[w::export_header::kSectionCount], 1);
  w::WriteU32(&block[w::export_header::kSectionOffset],
              static_cast<uint32_t>(w::export_header::kSize));

  const std::u16string sectionName = u"Doc";
  Bytes section(w::section::HeadSize(sectionName.size()), 0);
  w::WriteU16(&section[w::section::kNameUnits],
              static_cast<uint16_t>(sectionName.size()));
  w::WriteU16(&section[w::section::kType], w::section::kRequiredType);
  for (size_t i = 0; i < sectionName.size(); ++i) {
    w::WriteU16(&section[w::section::kName + 2 * i], sectionName[i]);
  }
  block.insert(block.end(), section.begin(), section.end());

  size_t recordBytes = 0;
  for (const Bytes& r : records) recordBytes += r.size();
  Bytes table(w::style_table::kHeadSize, 0);
  // The records follow the table head directly: 8 + 34 = 42.
  w::WriteU32(&table[w::style_table::kTableSize],
              static_cast<uint32_t>(w::style_table::kHeadSize + recordBytes));
  w::WriteU16(&table[w::style_table::kLength8],
              static_cast<uint16_t>(w::style_table::kHeadSize - 8));
  w::WriteU16(&table[w::style_table::kStyleCount],
              static_cast<uint16_t>(records.size()));
  block.insert(block.end(), table.begin(), table.end());
  for (const Bytes& r : records) block.insert(block.end(), r.begin(), r.end());
  return block;
}

std::vector<Bytes> RecordsOfImportResult(const Bytes& block) {
  std::vector<Bytes> records;
  if (block.size() < w::list_header::kSize) return records;
  const uint32_t inUse = w::ReadU32(&block[w::list_header::kBytesInUse]);
  const uint32_t count = w::ReadU32(&block[w::list_header::kRecordCount]);
  if (inUse > block.size()) return records;
  size_t at = w::ReadU32(&block[w::list_header::kHeaderSize]);
  for (uint32_t i = 0; i < count; ++i) {
    if (at + 4 > inUse) return {};
    const uint32_t size = w::ReadU32(&block[at]);
    if (size < w::record::kFixedSize || size > inUse - at) return {};
    records.emplace_back(block.begin() + at, block.begin() + at + size);
    at += size;
  }
  return records;
}

std::u16string RecordName(const Bytes& record) {
  std::u16string name;
  if (record.size() < w::record::kFixedSize) return name;
  const size_t bytes = w::ReadU16(&record[w::record::kNameLength]);
  for (size_t i = 0; i + 1 < bytes && w::record::kName + i + 1 < record.size();
       i += 2) {
    const char16_t unit = w::ReadU16(&record[w::record::kName + i]);
    if (unit == 0) break;
    name.push_back(unit);
  }
  return name;
}

}  // namespace kzcss::win32test
