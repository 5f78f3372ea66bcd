/*
 * Serializes style records and export input into flat byte vectors at the offsets from
 * style_list.h, and parses an import result back into separate records. MakeRecord's output feeds
 * MakeExportInput, which appends header, section and style table in that order.
 * RecordsOfImportResult cuts a result block at each record's own size field, and RecordName
 * decodes the name of one such record. The builders start from zero-filled buffers, so fields they
 * do not set stay zero.
 */
#include "win32/host_blocks.h"

#include "kzcss/style_list.h"

namespace kzcss::win32test {

Bytes MakeRecord(const RecordLayout& layout) {
  std::u16string name = layout.wideName;
  if (name.empty()) {
    // The cast stops a signed char from sign-extending: byte 0xE9 becomes unit 0x00E9, not 0xFFE9.
    for (char c : layout.name) name.push_back(static_cast<uint8_t>(c));
  }
  // Counted in bytes with the terminator, so a two-letter name takes 2 * (2 + 1) = 6. The
  // terminator is not written later; the zero-filled record supplies it.
  const size_t nameLength = 2 * (name.size() + 1);
  Bytes record(KZ_RECORD_FIXED_SIZE + nameLength, 0);
  uint8_t* r = record.data();
  KzPutU32(r, KZ_RECORD_RECORD_SIZE, static_cast<uint32_t>(record.size()));
  KzPutU16(r, KZ_RECORD_STYLE_TYPE, layout.styleType);
  KzPutU16(r, KZ_RECORD_FONT_WEIGHT, layout.fontWeight);
  KzPutU32(r, KZ_RECORD_TEXT_COLOR, layout.textColor);
  KzPutU32(r, KZ_RECORD_BACK_COLOR, layout.backColor);
  KzPutU16(r, KZ_RECORD_LIST_TYPE, KZ_LIST_NONE);
  KzPutU16(r, KZ_RECORD_NAME_LENGTH, static_cast<uint16_t>(nameLength));
  KzPutU32(r, KZ_RECORD_CHAR_VALID, layout.charValid);
  for (size_t i = 0; i < name.size(); ++i) KzPutU16(r, KZ_RECORD_NAME + 2 * i, name[i]);
  return record;
}

Bytes MakeExportInput(uint16_t version, const std::vector<Bytes>& records) {
  Bytes block(KZ_EXPORT_HEADER_SIZE, 0);
  KzPutU16(block.data(), KZ_EXPORT_HEADER_VERSION, version);
  KzPutU16(block.data(), KZ_EXPORT_HEADER_SECTION_COUNT, 1);
  KzPutU32(block.data(), KZ_EXPORT_HEADER_SECTION_OFFSET, KZ_EXPORT_HEADER_SIZE);

  const std::u16string sectionName = u"Doc";
  Bytes section(KZ_SECTION_HEAD_SIZE(sectionName.size()), 0);
  KzPutU16(section.data(), KZ_SECTION_NAME_UNITS, static_cast<uint16_t>(sectionName.size()));
  KzPutU16(section.data(), KZ_SECTION_TYPE, KZ_SECTION_REQUIRED_TYPE);
  for (size_t i = 0; i < sectionName.size(); ++i) {
    KzPutU16(section.data(), KZ_SECTION_NAME + 2 * i, sectionName[i]);
  }
  block.insert(block.end(), section.begin(), section.end());

  size_t recordBytes = 0;
  for (const Bytes& r : records) recordBytes += r.size();
  Bytes table(KZ_STYLE_TABLE_HEAD_SIZE, 0);
  // The records follow the table head directly: 8 + 34 = 42.
  KzPutU32(table.data(), KZ_STYLE_TABLE_TABLE_SIZE,
           static_cast<uint32_t>(KZ_STYLE_TABLE_HEAD_SIZE + recordBytes));
  // Counts only the head bytes from KZ_STYLE_TABLE_LENGTHS_START on, while the table size above
  // covers the whole head and the records.
  KzPutU16(table.data(), KZ_STYLE_TABLE_LENGTH_8,
           KZ_STYLE_TABLE_HEAD_SIZE - KZ_STYLE_TABLE_LENGTHS_START);
  KzPutU16(table.data(), KZ_STYLE_TABLE_STYLE_COUNT, static_cast<uint16_t>(records.size()));
  block.insert(block.end(), table.begin(), table.end());
  for (const Bytes& r : records) block.insert(block.end(), r.begin(), r.end());
  return block;
}

std::vector<Bytes> RecordsOfImportResult(const Bytes& block) {
  std::vector<Bytes> records;
  if (block.size() < KZ_LIST_HEADER_SIZE) return records;
  const uint32_t inUse = KzGetU32(block.data(), KZ_LIST_HEADER_BYTES_IN_USE);
  const uint32_t count = KzGetU32(block.data(), KZ_LIST_HEADER_RECORD_COUNT);
  // Fewer bytes in use than the block holds is normal, because a global block can be larger than
  // requested; the rest is ignored.
  if (inUse > block.size()) return records;
  size_t at = KzGetU32(block.data(), KZ_LIST_HEADER_HEADER_SIZE);
  for (uint32_t i = 0; i < count; ++i) {
    // The size field itself must lie inside the used bytes before it is read. This also proves at
    // <= inUse, so the subtraction below cannot wrap. A failure drops the records already
    // collected.
    if (at + KZ_RECORD_RECORD_SIZE_BYTES > inUse) return {};
    const uint32_t size = KzGetU32(block.data(), at + KZ_RECORD_RECORD_SIZE);
    // The minimum size also guarantees that `at` moves forward on each pass.
    if (size < KZ_RECORD_FIXED_SIZE || size > inUse - at) return {};
    records.emplace_back(block.begin() + at, block.begin() + at + size);
    at += size;
  }
  return records;
}

std::u16string RecordName(const Bytes& record) {
  std::u16string name;
  if (record.size() < KZ_RECORD_FIXED_SIZE) return name;
  const size_t bytes = KzGetU16(record.data(), KZ_RECORD_NAME_LENGTH);
  // Stops at the stored length or the end of the record, whichever comes first, and reads only
  // whole units.
  for (size_t i = 0; i + 1 < bytes && KZ_RECORD_NAME + i + 1 < record.size(); i += 2) {
    const char16_t unit = KzGetU16(record.data(), KZ_RECORD_NAME + i);
    if (unit == 0) break;
    name.push_back(unit);
  }
  return name;
}

}  // namespace kzcss::win32test
