// The checks of the input handle, block and header that run before any
// output is prepared.
#include <gtest/gtest.h>

#include <cstring>

#include "export/export_block.h"
#include "kzcss/kzcss.h"
#include "platform/platform.h"
#include "support/conversion_calls.h"
#include "support/fault_injecting_platform.h"
#include "support/test_platform.h"
#include "wire/blocks.h"

namespace kzcss::testing {
namespace {

struct HeaderCase {
  const char* label;
  uint16_t version;
  uint16_t sectionCount;
  uint32_t sectionOffset;
  uint16_t expected;
};

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTest, StatusFollowsTheHeaderRules) {
  const HeaderCase& c = GetParam();
  BlockLayout layout;
  layout.version = c.version;
  layout.sectionCount = c.sectionCount;
  layout.sectionOffset = c.sectionOffset < 14 ? 14 : c.sectionOffset;
  std::vector<uint8_t> bytes = BuildBlock(layout).bytes;
  // A small offset is written by hand: the fixture lays sections out from 14.
  wire::WriteU32(bytes.data() + wire::export_header::kSectionOffset, c.sectionOffset);
  ExportResult r = ExportToMemory(bytes);
  EXPECT_EQ(r.status, c.expected) << c.label;
  if (c.expected != 0) {
    EXPECT_TRUE(r.block.empty()) << c.label;
    EXPECT_EQ(r.size, 0xDEADBEEFu) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Export, HeaderTest,
    ::testing::Values(
        HeaderCase{"lowest version", 900, 1, 14, 0}, HeaderCase{"highest version", 1500, 1, 14, 0},
        HeaderCase{"below the range", 899, 1, 14, 1}, HeaderCase{"version 0", 0, 1, 14, 1},
        HeaderCase{"above the range", 1501, 1, 14, 10}, HeaderCase{"no sections", 1500, 0, 14, 1},
        HeaderCase{"above the range wins over no sections", 1501, 0, 14, 10},
        HeaderCase{"above the range wins over a small offset", 0xFFFF, 1, 3, 10},
        HeaderCase{"section offset inside the header", 1000, 1, 13, 1},
        HeaderCase{"section offset 0", 1000, 1, 0, 1},
        HeaderCase{"too old and no sections", 899, 0, 14, 1}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) {
      std::string name;
      for (const char* p = info.param.label; *p; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      }
      return name;
    });

TEST(ExportInputBlock, NullHandleIsBadInput) {
  KzHandle result = nullptr;
  uint32_t size = 77;
  EXPECT_EQ(ExportOnTestPlatform(nullptr, -1, &result, nullptr, &size), 1);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(size, 77u);
}

TEST(ExportInputBlock, BlocksOf14BytesOrFewerAreBadInput) {
  // A header alone is valid in itself; only the size makes it unusable.
  std::vector<uint8_t> header = BuildBlock(BlockLayout{}).bytes;
  for (size_t size : {size_t{1}, size_t{13}, size_t{14}}) {
    std::vector<uint8_t> bytes(header.begin(), header.begin() + size);
    EXPECT_EQ(ExportToMemory(bytes).status, 1) << size;
  }
}

TEST(ExportInputBlock, UnlockableBlockIsBadInputAndNothingLeaks) {
  FaultInjectingPlatform faults(SystemPlatform());
  ScopedTestPlatform use(faults);
  GlobalHandle input = MakeGlobalBlock(BuildBlock(BlockLayout{}).bytes);
  faults.Reset();
  faults.FailGlobalLockAt(1);
  KzHandle result = nullptr;
  EXPECT_EQ(ExportOnTestPlatform(static_cast<KzHandle>(input), -1, &result, nullptr, nullptr), 1);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(faults.globalAllocCalls(), 0);
  FreeGlobalBlock(input);
  EXPECT_EQ(faults.liveBlocks(), 0);
}

// The input block stays the host's and is unlocked after every call: a
// block still locked by a failed export could not be freed or moved.
TEST(ExportInputBlock, InputIsUnlockedOnSuccessAndFailure) {
  for (uint16_t version : {uint16_t{1000}, uint16_t{899}, uint16_t{1501}}) {
    BlockLayout layout;
    layout.version = version;
    GlobalHandle input = MakeGlobalBlock(BuildBlock(layout).bytes);
    KzHandle result = nullptr;
    ExportOnTestPlatform(static_cast<KzHandle>(input), -1, &result, nullptr, nullptr);
    Platform& platform = TestPlatform();
    ASSERT_NE(platform.GlobalLock(input), nullptr);
    // One unlock of our own lock leaves no lock behind.
    EXPECT_FALSE(platform.GlobalUnlock(input)) << version;
    FreeGlobalBlock(result);
    FreeGlobalBlock(input);
  }
}

}  // namespace
}  // namespace kzcss::testing
