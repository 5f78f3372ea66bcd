// The output sink: memory and file output carry the same bytes, written in
// pieces of at least 6000 bytes, and every failure is reported with nothing
// handed to the host.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "export/export_block.h"
#include "kzcss/kzcss.h"
#include "platform/platform.h"
#include "support/allocation_failure.h"
#include "support/conversion_calls.h"
#include "support/fault_injecting_platform.h"
#include "support/temp_file.h"
#include "support/test_platform.h"

namespace kzcss::testing {
namespace {

// Records the size of every write and every resize it passes on.
class RecordingPlatform : public FaultInjectingPlatform {
 public:
  using FaultInjectingPlatform::FaultInjectingPlatform;
  // The size is noted before the call is passed on, so a write that fails or falls short is listed
  // too.
  bool WriteFile(FileHandle file, const void* data, uint32_t bytes, uint32_t* written) override {
    writes.push_back(bytes);
    return FaultInjectingPlatform::WriteFile(file, data, bytes, written);
  }
  GlobalHandle GlobalReAlloc(GlobalHandle block, size_t bytes, uint32_t flags) override {
    resizes.push_back(bytes);
    return FaultInjectingPlatform::GlobalReAlloc(block, bytes, flags);
  }
  std::vector<uint32_t> writes;
  std::vector<size_t> resizes;
};

// A character style with only bit 0x8 valid, exported as two declarations, "font-style: normal"
// and "display: inline". Its rule is the name plus 48 bytes. The name is widened byte by byte, so
// it must be ASCII.
RecordLayout Named(std::string name) {
  RecordLayout r;
  r.styleType = 2;
  r.charValid = 0x8;
  r.name.assign(name.begin(), name.end());
  return r;
}

// Holds one input block at a time. Export overwrites input_ without freeing what it held, so a
// test that exports again frees the old block first; the destructor frees the last one.
class OutputTest : public ::testing::Test {
 protected:
  OutputTest() : platform_(SystemPlatform()), use_(platform_) {}

  // Runs KZ_Export on `layout` to `output`, after the input block is made and
  // the counters are reset.
  uint16_t Export(const BlockLayout& layout, intptr_t output, KzHandle* result, uint32_t* size) {
    input_ = MakeGlobalBlock(BuildBlock(layout).bytes);
    // Reset only now, so the allocation and lock made for the input block are not counted with the
    // export's own.
    platform_.Reset();
    platform_.writes.clear();
    platform_.resizes.clear();
    return ExportOnTestPlatform(static_cast<KzHandle>(input_), output, result, nullptr, size);
  }
  // This body runs before the members are destroyed, so the block is freed while platform_ is
  // still the platform in use.
  ~OutputTest() override { FreeGlobalBlock(input_); }

  std::string MemoryText(KzHandle result) {
    std::vector<uint8_t> block = ReadGlobalBlock(result);
    return std::string(block.begin(), block.end());
  }

  // Must stand before use_, which is given it on construction and has to be destroyed first.
  RecordingPlatform platform_;
  ScopedTestPlatform use_;
  GlobalHandle input_ = nullptr;
};

// About 22 KB of rules of different lengths, written in four pieces.
BlockLayout LargeSheet() {
  // A rule takes its name plus 48 bytes: number 38 is "style38x", 8 + 48 = 56. All 300 come to
  // 22024 bytes, three pieces of just over 6000 and a shorter last one.
  BlockLayout layout;
  for (int i = 0; i < 300; ++i) {
    layout.records.push_back(
        Named("style" + std::to_string(i) + std::string(static_cast<size_t>(i % 37), 'x')));
  }
  return layout;
}

// The rules written, each ending in "}\r\n".
std::vector<std::string> SplitRules(const std::string& css) {
  // Text behind the last terminator is dropped; ExpectPieces then meets a piece its rules can't
  // add up to.
  std::vector<std::string> rules;
  size_t start = 0;
  for (size_t end; (end = css.find("}\r\n", start)) != std::string::npos; start = end + 3) {
    rules.push_back(css.substr(start, end + 3 - start));
  }
  return rules;
}

// Pieces end at a rule end, reach 6000 bytes with their last rule and not
// before it; only the last piece may be shorter.
void ExpectPieces(const std::string& css, const std::vector<uint32_t>& pieces) {
  std::vector<std::string> rules = SplitRules(css);
  size_t rule = 0;
  size_t at = 0;
  for (size_t p = 0; p < pieces.size(); ++p) {
    size_t bytes = 0;
    while (bytes < pieces[p] && rule < rules.size()) bytes += rules[rule++].size();
    // Whole rules were added until the piece size was reached, so a sum that overshoots means the
    // piece was cut inside a rule. A failure leaves only this function, not the calling test.
    ASSERT_EQ(bytes, pieces[p]) << "piece " << p << " does not end at a rule";
    const size_t lastRule = rules[rule - 1].size();
    // Without its last rule the piece must be under 6000, or it should have gone out sooner: for
    // rules of 4999 and 9048 bytes, 14047 - 9048 = 4999.
    EXPECT_LT(bytes - lastRule, 6000u) << "piece " << p << " flushed late";
    if (p + 1 < pieces.size()) {
      EXPECT_GE(bytes, 6000u) << "piece " << p;
    }
    at += bytes;
  }
  EXPECT_EQ(at, css.size());
  EXPECT_EQ(rule, rules.size());
}

TEST_F(OutputTest, FileAndMemoryCarryTheSameBytesInTheSamePieces) {
  KzHandle result = nullptr;
  uint32_t memorySize = 0;
  ASSERT_EQ(Export(LargeSheet(), -1, &result, &memorySize), 0);
  const std::string memory = MemoryText(result);
  // Copied, because the next Export clears the list.
  const std::vector<size_t> resizes = platform_.resizes;
  FreeGlobalBlock(result);
  FreeGlobalBlock(input_);
  input_ = nullptr;

  TempFile file;
  uint32_t fileSize = 0;
  ASSERT_EQ(Export(LargeSheet(), file.fd(), nullptr, &fileSize), 0);
  const std::string text = file.Contents();

  ASSERT_GT(text.size(), 20000u);
  EXPECT_EQ(fileSize, text.size());
  EXPECT_EQ(memorySize, text.size());
  // The block is the text and one zero byte: total + 1.
  ASSERT_EQ(memory.size(), text.size() + 1);
  EXPECT_EQ(memory.substr(0, text.size()), text);
  EXPECT_EQ(memory.back(), '\0');
  ExpectPieces(text, platform_.writes);
  // The block grows once per piece, to the bytes so far plus the zero.
  ASSERT_EQ(resizes.size(), platform_.writes.size());
  size_t total = 0;
  for (size_t i = 0; i < resizes.size(); ++i) {
    total += platform_.writes[i];
    EXPECT_EQ(resizes[i], total + 1) << i;
  }
}

TEST_F(OutputTest, RulesLongerThanTheBufferAreWrittenWhole) {
  // A 5000-byte rule, then one longer than the whole buffer, then one that
  // arrives with 5000 bytes already pending.
  BlockLayout layout;
  // Rule sizes are name plus 48: 4999, 9048, 4999, 4999 and 49. The first two go out together as
  // 14047 bytes, the next two as 9998, and the last 49 as the short final piece, which makes the
  // three writes checked below.
  layout.records = {Named(std::string(4951, 'a')), Named(std::string(9000, 'b')),
                    Named(std::string(4951, 'c')), Named(std::string(4951, 'd')), Named("e")};
  TempFile file;
  uint32_t size = 0;
  ASSERT_EQ(Export(layout, file.fd(), nullptr, &size), 0);
  const std::string text = file.Contents();
  std::string expected;
  for (const RecordLayout& r : layout.records) {
    expected += RuleText(std::string(r.name.begin(), r.name.end()),
                         {"font-style: normal", "display: inline"});
  }
  EXPECT_EQ(text, expected);
  EXPECT_EQ(size, expected.size());
  ExpectPieces(text, platform_.writes);
  EXPECT_EQ(platform_.writes.size(), 3u);
}

// The new rule is 1 + 48 = 49 bytes, far shorter than the 500 it replaces, so leftover "z" would
// show if the file were not cut. size counts only these 49 bytes, not the four skipped.
TEST_F(OutputTest, FileOutputStartsAtTheCurrentPositionAndCutsTheRest) {
  TempFile file;
  const std::string old = "KEEP" + std::string(500, 'z');
  ASSERT_EQ(write(file.fd(), old.data(), old.size()), static_cast<ssize_t>(old.size()));
  ASSERT_EQ(lseek(file.fd(), 4, SEEK_SET), 4);
  BlockLayout layout;
  layout.records = {Named("p")};
  uint32_t size = 0;
  ASSERT_EQ(Export(layout, file.fd(), nullptr, &size), 0);
  const std::string rule = RuleText("p", {"font-style: normal", "display: inline"});
  EXPECT_EQ(file.Contents(), "KEEP" + rule);
  EXPECT_EQ(size, rule.size());
}

// An export without styles succeeds and still stores its size, replacing 99 with 0.
TEST_F(OutputTest, EmptyFileOutputWritesNothing) {
  TempFile file;
  BlockLayout layout;
  uint32_t size = 99;
  ASSERT_EQ(Export(layout, file.fd(), nullptr, &size), 0);
  EXPECT_EQ(size, 0u);
  EXPECT_TRUE(platform_.writes.empty());
  EXPECT_EQ(file.Contents(), "");
}

struct FileFault {
  const char* label;
  void (*arm)(FaultInjectingPlatform&);
  size_t piecesKept;  // whole pieces left in the file
};

TEST_F(OutputTest, FileFailuresAreWriteFailed) {
  const std::vector<FileFault> faults = {
      {"truncate fails", [](FaultInjectingPlatform& p) { p.FailTruncate(true); }, 0},
      {"first write fails", [](FaultInjectingPlatform& p) { p.FailWriteAt(1); }, 0},
      {"first write short", [](FaultInjectingPlatform& p) { p.ShortWriteAt(1); }, 0},
      {"second write short", [](FaultInjectingPlatform& p) { p.ShortWriteAt(2); }, 1},
      {"last write fails", [](FaultInjectingPlatform& p) { p.FailWriteAt(4); }, 3},
  };
  // The pieces of the sheet, from a run without faults.
  std::vector<uint32_t> pieces;
  std::string whole;
  {
    TempFile file;
    ASSERT_EQ(Export(LargeSheet(), file.fd(), nullptr, nullptr), 0);
    pieces = platform_.writes;
    whole = file.Contents();
    FreeGlobalBlock(input_);
    input_ = nullptr;
  }
  ASSERT_EQ(pieces.size(), 4u) << "the sheet should take four pieces";
  for (const FileFault& f : faults) {
    TempFile file;
    // Written out instead of calling Export, since the fault has to be armed between the reset and
    // the call; the numbered faults then count from the export's own first write.
    input_ = MakeGlobalBlock(BuildBlock(LargeSheet()).bytes);
    platform_.Reset();
    f.arm(platform_);
    uint32_t size = 12345;
    EXPECT_EQ(
        ExportOnTestPlatform(static_cast<KzHandle>(input_), file.fd(), nullptr, nullptr, &size), 5)
        << f.label;
    EXPECT_EQ(size, 12345u) << f.label;
    size_t kept = 0;
    for (size_t i = 0; i < f.piecesKept; ++i) kept += pieces[i];
    const std::string text = file.Contents();
    // Bytes already written stay; a short write may add part of a piece.
    ASSERT_GE(text.size(), kept) << f.label;
    // Whatever landed must be a prefix of the full text, so a piece written after the failed one
    // would show.
    EXPECT_EQ(text, whole.substr(0, text.size())) << f.label;
    FreeGlobalBlock(input_);
    input_ = nullptr;
  }
  platform_.FailTruncate(false);
}

struct MemoryFault {
  const char* label;
  void (*arm)(FaultInjectingPlatform&);
  uint16_t status;
};

// With four pieces the export locks the input once and the output once per piece, so lock 2
// belongs to the first piece and lock 5 to the last. The third resize fails when two pieces are
// already in the block.
TEST_F(OutputTest, MemoryFailuresLeaveResultAndSizeAlone) {
  const std::vector<MemoryFault> faults = {
      {"first block", [](FaultInjectingPlatform& p) { p.FailGlobalAllocAt(1); }, 3},
      {"first resize", [](FaultInjectingPlatform& p) { p.FailGlobalReAllocAt(1); }, 3},
      {"third resize", [](FaultInjectingPlatform& p) { p.FailGlobalReAllocAt(3); }, 3},
      // Lock 1 is the input block's.
      {"first output lock", [](FaultInjectingPlatform& p) { p.FailGlobalLockAt(2); }, 3},
      {"last output lock", [](FaultInjectingPlatform& p) { p.FailGlobalLockAt(5); }, 3},
  };
  for (const MemoryFault& f : faults) {
    input_ = MakeGlobalBlock(BuildBlock(LargeSheet()).bytes);
    platform_.Reset();
    f.arm(platform_);
    // Neither a real handle nor null, so storing either one in result would show.
    KzHandle sentinel = reinterpret_cast<KzHandle>(0x1234);
    KzHandle result = sentinel;
    uint32_t size = 777;
    EXPECT_EQ(ExportOnTestPlatform(static_cast<KzHandle>(input_), -1, &result, nullptr, &size),
              f.status)
        << f.label;
    EXPECT_EQ(result, sentinel) << f.label;
    EXPECT_EQ(size, 777u) << f.label;
    FreeGlobalBlock(input_);
    input_ = nullptr;
    // The input is already freed, so a block still live here is the output.
    EXPECT_EQ(platform_.liveBlocks(), 0) << f.label << ": the output block leaked";
  }
}

// Null and a read-only page are both refused with 5 before an output block is allocated. The
// allocation count starts over in Export after the input block is made, so zero speaks for the
// export alone.
TEST_F(OutputTest, MemoryOutputNeedsAWritableResultAddress) {
  BlockLayout layout;
  layout.records = {Named("p")};
  uint32_t size = 5;
  EXPECT_EQ(Export(layout, -1, nullptr, &size), 5);
  EXPECT_EQ(platform_.globalAllocCalls(), 0);
  EXPECT_EQ(size, 5u);

  void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(page, MAP_FAILED);
  FreeGlobalBlock(input_);
  EXPECT_EQ(Export(layout, -1, static_cast<KzHandle*>(page), &size), 5);
  EXPECT_EQ(platform_.globalAllocCalls(), 0);
  munmap(page, 4096);
}

TEST_F(OutputTest, SizeIsOptional) {
  BlockLayout layout;
  layout.records = {Named("p")};
  KzHandle result = nullptr;
  ASSERT_EQ(Export(layout, -1, &result, nullptr), 0);
  EXPECT_EQ(MemoryText(result), RuleText("p", {"font-style: normal", "display: inline"}) + '\0');
  FreeGlobalBlock(result);

  // An unwritable size address is skipped, not a failure.
  void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(page, MAP_FAILED);
  FreeGlobalBlock(input_);
  result = nullptr;
  EXPECT_EQ(Export(layout, -1, &result, static_cast<uint32_t*>(page)), 0);
  EXPECT_NE(result, nullptr);
  FreeGlobalBlock(result);
  munmap(page, 4096);
}

// Ordinary memory running out anywhere ends the export with 9, never with a
// handle, and leaves no block behind.
TEST_F(OutputTest, AllocationFailureAnywhereIsReportedAndCleansUp) {
  BlockLayout layout = LargeSheet();
  // Forty rules come to 2859 bytes, so the text goes out as one final piece.
  layout.records.resize(40);
  bool succeeded = false;
  // Each round fails the k-th allocation of the export; once k is past the last one, the export
  // succeeds and the loop ends.
  for (long k = 1; k < 20000 && !succeeded; ++k) {
    input_ = MakeGlobalBlock(BuildBlock(layout).bytes);
    platform_.Reset();
    KzHandle result = nullptr;
    uint32_t size = 1;
    uint16_t status;
    {
      // The scope covers the export alone: the checks and frees behind it may allocate too and
      // must not hit the fault.
      ScopedAllocationFailure fail(k);
      status = ExportOnTestPlatform(static_cast<KzHandle>(input_), -1, &result, nullptr, &size);
    }
    if (status == 0) {
      succeeded = true;
      FreeGlobalBlock(result);
    } else {
      EXPECT_EQ(status, 9) << k;
      EXPECT_EQ(result, nullptr) << k;
      EXPECT_EQ(size, 1u) << k;
    }
    FreeGlobalBlock(input_);
    input_ = nullptr;
    ASSERT_EQ(platform_.liveBlocks(), 0) << k;
  }
  // False would mean the limit of 20000 ran out first, with allocations left untested.
  EXPECT_TRUE(succeeded);
}

}  // namespace
}  // namespace kzcss::testing
