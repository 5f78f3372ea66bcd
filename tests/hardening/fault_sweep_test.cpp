// Fails, one at a time, every global allocation, resize and lock, every file
// write and every ordinary allocation that an import of a realistic sheet
// and an export of a realistic block make, until the call succeeds. Each
// failed call must return its documented status, store nothing, free every
// block it allocated and leave the cursor as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "hardening/realistic_inputs.h"
#include "kzcss/kzcss.h"
#include "platform/platform.h"
#include "support/allocation_failure.h"
#include "support/conversion_calls.h"
#include "support/fault_injecting_platform.h"
#include "support/test_platform.h"

namespace kzcss::testing {
namespace {

const KzHandle kUntouched = reinterpret_cast<KzHandle>(uintptr_t{0x5EED});
constexpr uint32_t kSizeUntouched = 0xDEADBEEF;

enum class Fault { GlobalAlloc, GlobalReAlloc, GlobalLock, Write, ShortWrite, Allocation };

const char* Name(Fault f) {
  switch (f) {
    case Fault::GlobalAlloc:
      return "GlobalAlloc";
    case Fault::GlobalReAlloc:
      return "GlobalReAlloc";
    case Fault::GlobalLock:
      return "GlobalLock";
    case Fault::Write:
      return "WriteFile";
    case Fault::ShortWrite:
      return "short WriteFile";
    case Fault::Allocation:
      return "operator new";
  }
  return "?";
}

// Calls of the faulted kind the call made, so the sweep knows when the
// armed fault was never reached.
int CallsOf(Fault f, const FaultInjectingPlatform& p) {
  switch (f) {
    case Fault::GlobalAlloc:
      return p.globalAllocCalls();
    case Fault::GlobalReAlloc:
      return p.globalReAllocCalls();
    case Fault::GlobalLock:
      return p.globalLockCalls();
    case Fault::Write:
    case Fault::ShortWrite:
      return p.writeCalls();
    case Fault::Allocation:
      return 0;
  }
  return 0;
}

struct Outcome {
  uint16_t status;
  bool faultReached;
};

// Runs `call` with fault `f` armed at the k-th call, checking what must hold
// after a failure.
Outcome RunWithFault(Fault f, int k, const std::function<void()>& prepare,
                     const std::function<uint16_t()>& call) {
  prepare();
  FaultInjectingPlatform platform(SystemPlatform());
  ScopedTestPlatform override(platform);
  switch (f) {
    case Fault::GlobalAlloc:
      platform.FailGlobalAllocAt(k);
      break;
    case Fault::GlobalReAlloc:
      platform.FailGlobalReAllocAt(k);
      break;
    case Fault::GlobalLock:
      platform.FailGlobalLockAt(k);
      break;
    case Fault::Write:
      platform.FailWriteAt(k);
      break;
    case Fault::ShortWrite:
      platform.ShortWriteAt(k);
      break;
    case Fault::Allocation:
      break;
  }
  const CursorHandle before = SystemPlatform().GetCursor();
  uint16_t status;
  long allocations = 0;
  if (f == Fault::Allocation) {
    ResetAllocationCount();
    FailAllocationAt(k);
    status = call();
    allocations = AllocationCount();
    FailAllocationAt(0);
  } else {
    status = call();
  }
  EXPECT_EQ(SystemPlatform().GetCursor(), before) << Name(f) << " #" << k;
  if (status != KZ_STATUS_OK) {
    EXPECT_EQ(platform.liveBlocks(), 0) << Name(f) << " #" << k << " leaked a block";
  }
  const bool reached = f == Fault::Allocation ? allocations >= k : CallsOf(f, platform) >= k;
  return {status, reached};
}

// Sweeps k = 1, 2, ... until the fault is no longer reached, and returns
// how many calls failed. `prepare` runs before the fault is armed, `check`
// judges a failure at k.
int Sweep(Fault f, const std::function<void()>& prepare, const std::function<uint16_t()>& call,
          const std::function<void(uint16_t status, int k)>& check,
          const std::function<void()>& cleanUp) {
  for (int k = 1; k < 100000; ++k) {
    const Outcome outcome = RunWithFault(f, k, prepare, call);
    if (!outcome.faultReached) {
      EXPECT_EQ(outcome.status, KZ_STATUS_OK) << Name(f) << " sweep ended at " << k;
      cleanUp();
      return k - 1;
    }
    check(outcome.status, k);
    cleanUp();
    if (::testing::Test::HasFailure()) return k;
  }
  ADD_FAILURE() << "sweep did not end";
  return 0;
}

// Enough distinct selectors to pass the 64000 staged bytes, so the result
// block is grown as well as allocated.
std::string ManyRecordsStyleSheet() {
  std::string css;
  for (int i = 0; i < 400; ++i)
    css += ".c" + std::to_string(i) + " { color: red; margin-left: " + std::to_string(i) + "pt }\n";
  return css;
}

class ImportSweep : public ::testing::TestWithParam<Fault> {};

TEST_P(ImportSweep, EveryFailureIsReportedAndLeavesNothingBehind) {
  const Fault fault = GetParam();
  const std::string css =
      fault == Fault::GlobalReAlloc ? ManyRecordsStyleSheet() : RealisticStyleSheet();
  KzHandle result = kUntouched;
  const int failures = Sweep(
      fault, [&] { result = kUntouched; },
      [&] { return ImportOnTestPlatform(0, 0, css.c_str(), &result, 0, 0); },
      [&](uint16_t status, int k) {
        // A global-memory failure is 3; ordinary memory exhaustion is 9,
        // or 3 when it hits inside the global-memory service.
        if (fault == Fault::Allocation) {
          EXPECT_TRUE(status == KZ_STATUS_FAILED || status == KZ_STATUS_OUT_OF_GLOBAL_MEMORY)
              << "allocation #" << k << " gave " << status;
        } else {
          EXPECT_EQ(status, KZ_STATUS_OUT_OF_GLOBAL_MEMORY) << Name(fault) << " #" << k;
        }
        EXPECT_EQ(result, kUntouched) << Name(fault) << " #" << k;
      },
      [&] {
        if (result != kUntouched && result != nullptr) KzGlobalFree(result);
      });
  EXPECT_GT(failures, 0) << "no " << Name(fault) << " was ever made";
}

INSTANTIATE_TEST_SUITE_P(AllGlobalAndOrdinaryFaults, ImportSweep,
                         ::testing::Values(Fault::GlobalAlloc, Fault::GlobalReAlloc,
                                           Fault::GlobalLock, Fault::Allocation),
                         [](const auto& info) {
                           std::string n = Name(info.param);
                           for (char& c : n)
                             if (c == ' ') c = '_';
                           return n == "operator_new" ? std::string("OperatorNew") : n;
                         });

struct ExportCase {
  Fault fault;
  bool toFile;
};

class ExportSweep : public ::testing::TestWithParam<ExportCase> {
 protected:
  void SetUp() override {
    block_ = ExportInputFromImport(ImportBytes(RealisticStyleSheet()));
    ASSERT_FALSE(block_.empty());
  }
  std::vector<uint8_t> block_;
};

TEST_P(ExportSweep, EveryFailureIsReportedAndLeavesNothingBehind) {
  const ExportCase c = GetParam();
  KzHandle input = nullptr;
  KzHandle result = kUntouched;
  uint32_t size = kSizeUntouched;
  FILE* file = c.toFile ? std::tmpfile() : nullptr;
  if (c.toFile) {
    ASSERT_NE(file, nullptr);
  }
  const int failures = Sweep(
      c.fault,
      [&] {
        // Export changes the records in place: a fresh block every time.
        input = static_cast<KzHandle>(NewGlobalBlock(block_));
        result = kUntouched;
        size = kSizeUntouched;
        if (file != nullptr) lseek(fileno(file), 0, SEEK_SET);
      },
      [&] {
        return ExportOnTestPlatform(input, file != nullptr ? fileno(file) : -1, &result, nullptr,
                                    &size);
      },
      [&](uint16_t status, int k) {
        uint16_t expected = KZ_STATUS_OUT_OF_GLOBAL_MEMORY;
        // The first lock is of the host's input block: unusable input.
        if (c.fault == Fault::GlobalLock && k == 1) expected = KZ_STATUS_BAD_INPUT;
        if (c.fault == Fault::Write || c.fault == Fault::ShortWrite)
          expected = KZ_STATUS_WRITE_FAILED;
        if (c.fault == Fault::Allocation) {
          EXPECT_TRUE(status == KZ_STATUS_FAILED || status == KZ_STATUS_OUT_OF_GLOBAL_MEMORY)
              << "allocation #" << k << " gave " << status;
        } else {
          EXPECT_EQ(status, expected) << Name(c.fault) << " #" << k;
        }
        EXPECT_EQ(result, kUntouched) << Name(c.fault) << " #" << k;
        EXPECT_EQ(size, kSizeUntouched) << Name(c.fault) << " #" << k;
      },
      [&] {
        if (result != kUntouched && result != nullptr) KzGlobalFree(result);
        KzGlobalFree(input);
      });
  if (file != nullptr) std::fclose(file);
  EXPECT_GT(failures, 0) << "no " << Name(c.fault) << " was ever made";
}

INSTANTIATE_TEST_SUITE_P(
    MemoryAndFileOutput, ExportSweep,
    ::testing::Values(ExportCase{Fault::GlobalAlloc, false},
                      ExportCase{Fault::GlobalReAlloc, false}, ExportCase{Fault::GlobalLock, false},
                      ExportCase{Fault::Allocation, false}, ExportCase{Fault::GlobalLock, true},
                      ExportCase{Fault::Write, true}, ExportCase{Fault::ShortWrite, true},
                      ExportCase{Fault::Allocation, true}),
    [](const auto& info) {
      std::string n = Name(info.param.fault);
      std::string out;
      for (char ch : n)
        if (ch != ' ') out += ch;
      if (out == "operatornew") out = "OperatorNew";
      return out + (info.param.toFile ? "ToFile" : "ToMemory");
    });

}  // namespace
}  // namespace kzcss::testing
