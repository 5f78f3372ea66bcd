// The result block: records built in place give the same block however
// the block grows, it is resized rarely, and every global memory or
// ordinary allocation failure leaves nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/import_fixtures.h"
#include "import/result_block.h"
#include "import/style_list_builder.h"
#include "kzcss/kzcss.h"
#include "platform/platform.h"
#include "support/allocation_failure.h"
#include "support/conversion_calls.h"
#include "support/fault_injecting_platform.h"
#include "support/test_platform.h"
#include "wire/blocks.h"
#include "wire/status.h"

namespace kzcss::testing {
namespace {

namespace rec = wire::record;

// Many records of different sizes: long names, table cells, extensions.
std::string ManyRules(int count) {
  std::string css;
  for (int i = 0; i < count; ++i) {
    std::string name = "s" + std::to_string(i) + std::string(static_cast<size_t>(i % 97), 'x');
    switch (i % 3) {
      case 0:
        css += name + " { color: red; width: " + std::to_string(i) + "pt }\n";
        break;
      case 1:
        css += "td." + name + " { padding-left: 1pt; float: left }\n";
        break;
      default:
        css += name + " { font-size: 120%; page-break-before: always }\n";
        break;
    }
  }
  return css;
}

TEST(ResultBlockTest, AnyReservationGivesTheSameBlock) {
  auto sheet = SheetFromText(ManyRules(600));
  std::vector<uint8_t> reference = BuildBlock(*sheet);  // one reservation
  DecodedBlock decoded = DecodeBlock(reference);
  ASSERT_EQ(decoded.recordCount, 600u);
  ASSERT_GT(reference.size(), 3 * 64000u);
  // Without a reservation the block grows from a few bytes, moving while
  // records are half built.
  for (size_t largest : {size_t(0), size_t(1), size_t(300), size_t(4096), size_t(64000)}) {
    auto again = SheetFromText(ManyRules(600));
    EXPECT_EQ(BuildBlock(*again, largest), reference) << "reservations up to " << largest;
  }
}

// The block may have to grow at any byte of a record: in its fixed part,
// its name or any of its extension items.
TEST(ResultBlockTest, TheBlockMayGrowAtAnyByteOfARecord) {
  const std::string css =
      "td.a { padding-left: 1pt; float: left; width: 2pt } "
      "p { font-size: 120%; margin-left: 3pt; page-break-before: always } q { }";
  auto sheet = SheetFromText(css);
  std::vector<uint8_t> reference = BuildBlock(*sheet);
  ASSERT_EQ(DecodeBlock(reference).recordCount, 3u);
  for (size_t largest = 0; largest <= reference.size(); ++largest) {
    EXPECT_EQ(BuildBlock(*sheet, largest), reference) << "reservations up to " << largest;
  }
}

TEST(ResultBlockTest, TheBlockIsResizedRarely) {
  FaultInjectingPlatform platform(SystemPlatform());
  auto sheet = SheetFromText(ManyRules(600));
  // One reservation covers the records: allocated once, shrunk once.
  std::vector<uint8_t> bytes = BuildBlock(*sheet, SIZE_MAX, platform);
  EXPECT_EQ(platform.globalAllocCalls(), 1);
  EXPECT_LE(platform.globalReAllocCalls(), 2);
  EXPECT_EQ(platform.liveBlocks(), 0);

  // Grown by half each time, by 4096 bytes at least.
  platform.Reset();
  std::vector<uint8_t> grown = BuildBlock(*sheet, 0, platform);
  EXPECT_EQ(grown, bytes);
  int resizes = platform.globalReAllocCalls();
  EXPECT_GE(resizes, 2);
  size_t room = 16;
  int expected = 1;  // the final shrink
  while (room < bytes.size()) {
    room = room + room / 2 < 4096 ? 4096 : room + room / 2;
    ++expected;
  }
  EXPECT_LE(resizes, expected);
  EXPECT_EQ(platform.liveBlocks(), 0);
}

TEST(ResultBlockTest, RulesWithoutSelectorsGiveAnEmptyBlock) {
  auto sheet = SheetFromText("{ color: red } { width: 1pt }");
  ASSERT_EQ(sheet->rules().size(), 2u);
  std::vector<uint8_t> expected = Items({{16, 16, 100, 0}});
  EXPECT_EQ(BuildBlock(*sheet), expected);
}

TEST(ResultBlockTest, ARecordWithoutDeclarationsKeepsOnlyItsStart) {
  auto sheet = SheetFromText("p { } q { color: red }");
  DecodedBlock block = DecodeBlock(BuildBlock(*sheet));
  ASSERT_EQ(block.records.size(), 2u);
  std::vector<uint8_t> fixed(rec::kFixedSize, 0);
  wire::WriteU32(fixed.data() + rec::kRecordSize, 278);
  wire::WriteU16(fixed.data() + rec::kNameLength, 4);
  wire::WriteU32(fixed.data() + rec::kTextColor, 0x40000000);
  wire::WriteU32(fixed.data() + rec::kBackColor, 0x50000000);
  EXPECT_EQ(block.records[0].fixed, fixed);
  EXPECT_EQ(block.records[1].U32(rec::kTextColor), 0x000000FFu);
}

// --- Failure injection through the entry point.

struct ImportRun {
  uint16_t status;
  KzHandle handle;
};

ImportRun ImportText(const std::string& css) {
  KzHandle untouched = reinterpret_cast<KzHandle>(0x77);
  ImportRun run{ImportOnTestPlatform(0, 0, css.c_str(), &untouched, 0, 0), untouched};
  return run;
}

class ImportFailureTest : public ::testing::Test {
 protected:
  ImportFailureTest() : platform_(SystemPlatform()), override_(platform_) {}

  // Counts the calls of a successful import of `css_` and frees its block.
  void CountCalls() {
    platform_.Reset();
    ImportRun run = ImportText(css_);
    ASSERT_EQ(run.status, 0);
    platform_.GlobalFree(run.handle);
    allocs_ = platform_.globalAllocCalls();
    reallocs_ = platform_.globalReAllocCalls();
    locks_ = platform_.globalLockCalls();
    platform_.Reset();
  }

  void ExpectFailure(const ImportRun& run, uint16_t status, const std::string& label) {
    EXPECT_EQ(run.status, status) << label;
    EXPECT_EQ(run.handle, reinterpret_cast<KzHandle>(0x77)) << label;
    EXPECT_EQ(platform_.liveBlocks(), 0) << label;
  }

  // Big enough for several resizes of a block grown without a reservation.
  std::string css_ = ManyRules(900);
  FaultInjectingPlatform platform_;
  ScopedTestPlatform override_;
  int allocs_ = 0, reallocs_ = 0, locks_ = 0;
};

TEST_F(ImportFailureTest, EveryGlobalMemoryFailureGivesStatus3AndFreesTheBlock) {
  CountCalls();
  ASSERT_GE(reallocs_, 2);
  struct Kind {
    const char* name;
    int calls;
    void (FaultInjectingPlatform::*arm)(int);
  };
  const std::vector<Kind> kinds = {
      {"GlobalAlloc", allocs_, &FaultInjectingPlatform::FailGlobalAllocAt},
      {"GlobalReAlloc", reallocs_, &FaultInjectingPlatform::FailGlobalReAllocAt},
      {"GlobalLock", locks_, &FaultInjectingPlatform::FailGlobalLockAt},
  };
  for (const Kind& kind : kinds) {
    for (int k = 1; k <= kind.calls; ++k) {
      platform_.Reset();
      (platform_.*kind.arm)(k);
      ExpectFailure(ImportText(css_), 3, std::string(kind.name) + " #" + std::to_string(k));
    }
  }
}

TEST_F(ImportFailureTest, TheEmptyBlockCanFailToo) {
  // The reader makes no rule without selectors, so this goes to the builder.
  auto sheet = SheetFromText("{ color: red }");
  for (void (FaultInjectingPlatform::*arm)(int) :
       {&FaultInjectingPlatform::FailGlobalAllocAt, &FaultInjectingPlatform::FailGlobalLockAt}) {
    platform_.Reset();
    (platform_.*arm)(1);
    FilterStatus status = FilterStatus::Ok;
    {
      ResultBlock block(platform_);
      StyleListBuilder builder(platform_, *sheet, block);
      builder.ConvertSheet();
      try {
        builder.Finish();
      } catch (const StatusError& error) {
        status = error.status();
      }
    }
    EXPECT_EQ(status, FilterStatus::OutOfGlobalMemory);
    EXPECT_EQ(platform_.liveBlocks(), 0);
  }
}

TEST_F(ImportFailureTest, EveryOrdinaryAllocationFailureGivesStatus9) {
  css_ = "h1, h2 { font-family: serif; color: red } td { padding-left: 1pt } p { width: 1in }";
  CountCalls();
  ResetAllocationCount();
  ImportRun ok = ImportText(css_);
  long allocations = AllocationCount();
  ASSERT_EQ(ok.status, 0);
  platform_.GlobalFree(ok.handle);
  ASSERT_GT(allocations, 5);
  for (long k = 1; k <= allocations; ++k) {
    ImportRun run;
    {
      ScopedAllocationFailure failure(k);
      run = ImportText(css_);
    }
    ExpectFailure(run, 9, "allocation #" + std::to_string(k));
  }
}

}  // namespace
}  // namespace kzcss::testing
