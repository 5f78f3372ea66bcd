#include "export/style_table_walk.h"

#include "wire/blocks.h"
#include "wire/status.h"

namespace kzcss {

namespace {

// A cursor over the block that refuses every read outside it.
class BoundedBlock {
 public:
  BoundedBlock(const uint8_t* base, size_t size) : base_(base), size_(size) {}

  // Raises BadInput unless [at, at + bytes) lies inside the block.
  void Require(uint64_t at, uint64_t bytes) const {
    if (at > size_ || bytes > size_ - at) Raise(FilterStatus::BadInput);
  }
  uint16_t U16(uint64_t at) const {
    Require(at, 2);
    return wire::ReadU16(base_ + at);
  }
  uint32_t U32(uint64_t at) const {
    Require(at, 4);
    return wire::ReadU32(base_ + at);
  }

 private:
  const uint8_t* base_;
  uint64_t size_;
};

// The style table directly follows the last of `count` tables.
uint64_t SkipTables(const BoundedBlock& block, uint64_t at, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    block.Require(at, wire::table::kHeadSize);
    const uint64_t body = block.U32(at + wire::table::kBodyLength);
    block.Require(at + wire::table::kHeadSize, body);
    at += wire::table::kHeadSize + body;
  }
  return at;
}

// Or the last of `count` named sections, each of which must be of type 2.
uint64_t SkipSections(const BoundedBlock& block, uint64_t at, uint16_t count) {
  namespace s = wire::section;
  for (uint16_t i = 0; i < count; ++i) {
    const uint64_t units = block.U16(at + s::kNameUnits);
    if (block.U16(at + s::kType) != s::kRequiredType) {
      Raise(FilterStatus::BadInput);
    }
    block.Require(at, s::HeadSize(units));
    const uint64_t body = block.U32(at + s::BodyLengthOffset(units));
    block.Require(at + s::HeadSize(units), body);
    at += s::HeadSize(units) + body;
  }
  return at;
}

}  // namespace

std::vector<size_t> LocateStyleRecords(const uint8_t* base, size_t blockSize) {
  namespace h = wire::export_header;
  namespace t = wire::style_table;
  namespace r = wire::record;
  const BoundedBlock block(base, blockSize);

  const uint16_t tableCount = block.U16(h::kTableCount);
  const uint64_t table = tableCount != 0 ? SkipTables(block, block.U32(h::kTableOffset), tableCount)
                                         : SkipSections(block, block.U32(h::kSectionOffset),
                                                        block.U16(h::kSectionCount));

  block.Require(table, t::kHeadSize);
  std::vector<size_t> records;
  const uint16_t styleCount = block.U16(table + t::kStyleCount);
  if (block.U32(table + t::kTableSize) < t::kMinSizeWithRecords || styleCount == 0) {
    return records;
  }

  uint64_t at = table + t::kLength8 + block.U16(table + t::kLength8) +
                block.U16(table + t::kLength36) + block.U16(table + t::kLength38);
  records.reserve(styleCount);
  for (uint16_t i = 0; i < styleCount; ++i) {
    block.Require(at, r::kFixedSize);
    block.Require(at + r::kName, block.U16(at + r::kNameLength));
    records.push_back(static_cast<size_t>(at));
    // A recordSize of 0 repeats the same record; the count still ends it.
    at += block.U32(at + r::kRecordSize);
  }
  return records;
}

}  // namespace kzcss
