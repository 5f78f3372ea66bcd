// Every field of an export input block that places something, set to 0, to
// a small value, to a huge value and to a value that makes what it places
// end one byte past the block. Each must give BadInput with the block left
// exactly as it was, or a correct export; never a read outside the block
// (the sanitizer build would report one).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hardening/realistic_inputs.h"
#include "kzcss/kzcss.h"
#include "wire/blocks.h"

namespace kzcss::testing {
namespace {

namespace w = wire;

// The layout of the block built by ExportInputFromImport: header, one
// section named "Doc" with an empty body, the style table, the records.
constexpr size_t kSectionNameUnits = 3;
constexpr size_t kSection = w::export_header::kSize;                           // 14
constexpr size_t kTable = kSection + w::section::HeadSize(kSectionNameUnits);  // 30
constexpr size_t kFirstRecord = kTable + w::style_table::kHeadSize;            // 72

enum class Expect { Reject, RejectOrExport };

struct Mutation {
  std::string name;
  size_t offset;
  int width;  // 2 or 4 bytes
  uint32_t value;
  Expect expect;
};

void Store(std::vector<uint8_t>& b, const Mutation& m) {
  if (m.width == 2) {
    w::WriteU16(&b[m.offset], uint16_t(m.value));
  } else {
    w::WriteU32(&b[m.offset], m.value);
  }
}

class MalformedBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    block_ =
        ExportInputFromImport(ImportBytes("p { color: red; margin: 1pt } h1 { font-size: 20pt } "
                                          "em { display: inline; font-style: italic }"));
    ASSERT_GE(block_.size(), kFirstRecord + 3 * 280);
    styleCount_ = w::ReadU16(&block_[kTable + w::style_table::kStyleCount]);
    ASSERT_EQ(styleCount_, 3);
    size_t at = kFirstRecord;
    for (int i = 0; i < styleCount_; ++i) {
      recordAt_.push_back(at);
      at += w::ReadU32(&block_[at + w::record::kRecordSize]);
    }
    lastNameEnd_ = recordAt_.back() + w::record::kName +
                   w::ReadU16(&block_[recordAt_.back() + w::record::kNameLength]);
  }

  // Runs the export of `bytes` and checks the outcome.
  void Check(const std::vector<uint8_t>& bytes, const std::string& what, Expect expect) {
    KzHandle input = static_cast<KzHandle>(NewGlobalBlock(bytes));
    KzHandle result = nullptr;
    uint32_t size = 0xDEADBEEF;
    const uint16_t status = KZ_Export(input, -1, &result, nullptr, &size);
    if (status == KZ_STATUS_OK) {
      EXPECT_EQ(expect, Expect::RejectOrExport) << what << ": accepted";
      const std::vector<uint8_t> text = GlobalBlockBytes(result);
      ASSERT_EQ(text.size(), size_t{size} + 1) << what;
      EXPECT_EQ(text.back(), 0) << what;
      EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(text.data())), size) << what;
      KzGlobalFree(result);
    } else {
      EXPECT_EQ(status, KZ_STATUS_BAD_INPUT) << what;
      EXPECT_EQ(size, 0xDEADBEEFu) << what;
      EXPECT_EQ(GlobalBlockBytes(input), bytes) << what << ": rejected block was changed";
    }
    KzGlobalFree(input);
  }

  std::vector<uint8_t> block_;
  uint16_t styleCount_ = 0;
  std::vector<size_t> recordAt_;
  size_t lastNameEnd_ = 0;
};

TEST_F(MalformedBlock, PlacingFieldsOfTheSectionLayout) {
  const uint32_t size = uint32_t(block_.size());
  const size_t second = recordAt_[1];
  const size_t last = recordAt_[2];
  const std::vector<Mutation> mutations = {
      // Section name length n and body length L.
      {"section n 0", kSection + w::section::kNameUnits, 2, 0, Expect::RejectOrExport},
      {"section n huge", kSection + w::section::kNameUnits, 2, 0xFFFF, Expect::Reject},
      {"section n past the end", kSection + w::section::kNameUnits, 2,
       uint32_t((size - kSection - 10) / 2 + 1), Expect::Reject},
      {"section L small", kSection + w::section::BodyLengthOffset(kSectionNameUnits), 4, 1,
       Expect::RejectOrExport},
      {"section L huge", kSection + w::section::BodyLengthOffset(kSectionNameUnits), 4, 0xFFFFFFFF,
       Expect::Reject},
      {"section L past the end", kSection + w::section::BodyLengthOffset(kSectionNameUnits), 4,
       uint32_t(size - kTable + 1), Expect::Reject},
      {"section count huge", w::export_header::kSectionCount, 2, 0xFFFF, Expect::Reject},
      {"section offset huge", w::export_header::kSectionOffset, 4, 0xFFFFFFF0, Expect::Reject},
      {"section offset past the end", w::export_header::kSectionOffset, 4, size - 9,
       Expect::Reject},
      // The three lengths before the records.
      {"length@8 0", kTable + w::style_table::kLength8, 2, 0, Expect::RejectOrExport},
      {"length@8 huge", kTable + w::style_table::kLength8, 2, 0xFFFF, Expect::Reject},
      {"length@36 huge", kTable + w::style_table::kLength36, 2, 0xFFFF, Expect::Reject},
      {"length@38 huge", kTable + w::style_table::kLength38, 2, 0xFFFF, Expect::Reject},
      {"length@38 first record past the end", kTable + w::style_table::kLength38, 2,
       uint32_t(w::ReadU16(&block_[kTable + w::style_table::kLength38]) + size -
                (kFirstRecord + w::record::kFixedSize) + 1),
       Expect::Reject},
      // The record walk.
      {"styleCount 0", kTable + w::style_table::kStyleCount, 2, 0, Expect::RejectOrExport},
      {"styleCount huge", kTable + w::style_table::kStyleCount, 2, 0xFFFF, Expect::Reject},
      {"styleCount one more", kTable + w::style_table::kStyleCount, 2, uint32_t(styleCount_ + 1),
       Expect::Reject},
      {"recordSize 0", kFirstRecord + w::record::kRecordSize, 4, 0, Expect::RejectOrExport},
      {"recordSize 1", kFirstRecord + w::record::kRecordSize, 4, 1, Expect::RejectOrExport},
      {"recordSize huge", kFirstRecord + w::record::kRecordSize, 4, 0xFFFFFFFF, Expect::Reject},
      {"recordSize places the next past the end", kFirstRecord + w::record::kRecordSize, 4,
       uint32_t(size - kFirstRecord - w::record::kFixedSize + 1), Expect::Reject},
      {"nameLength 0", kFirstRecord + w::record::kNameLength, 2, 0, Expect::RejectOrExport},
      {"nameLength 1", kFirstRecord + w::record::kNameLength, 2, 1, Expect::RejectOrExport},
      {"nameLength huge", kFirstRecord + w::record::kNameLength, 2, 0xFFFF, Expect::Reject},
      {"last nameLength past the end", last + w::record::kNameLength, 2,
       uint32_t(size - last - w::record::kFixedSize + 1), Expect::Reject},
      {"baseStyle 0", kFirstRecord + w::record::kBaseStyle, 2, 0, Expect::RejectOrExport},
      {"baseStyle itself", second + w::record::kBaseStyle, 2, 2, Expect::RejectOrExport},
      {"baseStyle huge", kFirstRecord + w::record::kBaseStyle, 2, 0xFFFF, Expect::RejectOrExport},
      {"baseStyle one past the count", second + w::record::kBaseStyle, 2, uint32_t(styleCount_ + 1),
       Expect::RejectOrExport},
  };
  for (const Mutation& m : mutations) {
    ASSERT_LE(m.offset + m.width, block_.size()) << m.name;
    std::vector<uint8_t> bytes = block_;
    Store(bytes, m);
    Check(bytes, m.name, m.expect);
  }
}

TEST_F(MalformedBlock, TableBodyLengthsOfTheTableLayout) {
  // Put two tables of 36 + 8 bytes where the section was and point the
  // header at them; the style table follows the second.
  // The block is made at its final size: GCC's bounds analysis misreads
  // the growth of a vector whose first size it knows.
  const size_t firstTable = w::export_header::kSize;
  const size_t secondTable = firstTable + w::table::kHeadSize + 8;
  const size_t styleTable = secondTable + w::table::kHeadSize + 8;
  std::vector<uint8_t> base(styleTable + (block_.size() - kTable), 0);
  std::copy(block_.begin(), block_.begin() + firstTable, base.begin());
  w::WriteU32(&base[firstTable + w::table::kBodyLength], 8);
  w::WriteU32(&base[secondTable + w::table::kBodyLength], 8);
  w::WriteU16(&base[w::export_header::kTableCount], 2);
  w::WriteU32(&base[w::export_header::kTableOffset], uint32_t(firstTable));
  std::copy(block_.begin() + kTable, block_.end(), base.begin() + styleTable);
  Check(base, "two tables, intact", Expect::RejectOrExport);

  const uint32_t size = uint32_t(base.size());
  const std::vector<Mutation> mutations = {
      {"table body 0", firstTable + w::table::kBodyLength, 4, 0, Expect::RejectOrExport},
      {"table body small", firstTable + w::table::kBodyLength, 4, 1, Expect::RejectOrExport},
      {"table body huge", firstTable + w::table::kBodyLength, 4, 0xFFFFFFFF, Expect::Reject},
      {"second table body past the end", secondTable + w::table::kBodyLength, 4,
       uint32_t(size - secondTable - w::table::kHeadSize + 1), Expect::Reject},
      {"table count huge", w::export_header::kTableCount, 2, 0xFFFF, Expect::Reject},
      {"table offset past the end", w::export_header::kTableOffset, 4, size - 35, Expect::Reject},
  };
  for (const Mutation& m : mutations) {
    std::vector<uint8_t> bytes = base;
    Store(bytes, m);
    Check(bytes, m.name, m.expect);
  }
}

TEST_F(MalformedBlock, BlockCutShortAnywhereIsRejectedUnchanged) {
  // A cut into any record's fixed part or name places something outside
  // the block; a cut into the last record's extensions does not.
  for (size_t cut = kFirstRecord; cut < block_.size(); cut += 5) {
    std::vector<uint8_t> bytes(block_.begin(), block_.begin() + cut);
    Check(bytes, "cut at " + std::to_string(cut),
          cut < lastNameEnd_ ? Expect::Reject : Expect::RejectOrExport);
  }
}

}  // namespace
}  // namespace kzcss::testing
