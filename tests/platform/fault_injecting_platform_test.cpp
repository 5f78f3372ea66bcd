// The fault-injecting decorator: it counts calls, fails exactly the armed
// one, forwards everything else and tracks the blocks it handed out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/portable/portable_platform.h"
#include "support/fault_injecting_platform.h"
#include "support/temp_file.h"

namespace kzcss {
namespace {

// Checks a wrapper that forwards calls to an inner platform and can make a chosen one fail. The
// fixture wraps its own PortablePlatform, so a test can act through either object and compare what
// the two report. Allocation, lock and write faults are armed with a call number counted from one
// since the last Reset, while the truncation fault is a switch and the resolution an override.
// Tables of member function pointers run one sequence over several services, and the file tests
// send real writes and truncations to a temporary file.
class FaultInjectionTest : public ::testing::Test {
 protected:
  portable::PortablePlatform inner_;
  // Must follow inner_, since members are built in declaration order and destroyed in reverse; the
  // inner platform then outlives the wrapper that refers to it.
  FaultInjectingPlatform faults_{inner_};
};

TEST_F(FaultInjectionTest, OnlyTheArmedCallFails) {
  struct Case {
    const char* what;
    void (FaultInjectingPlatform::*arm)(int);
    bool (*call)(FaultInjectingPlatform&, GlobalHandle block);
    int (FaultInjectingPlatform::*count)() const;
  };
  const Case cases[] = {
      {"GlobalAlloc", &FaultInjectingPlatform::FailGlobalAllocAt,
       [](FaultInjectingPlatform& f, GlobalHandle) {
         GlobalHandle h = f.GlobalAlloc(kGlobalMoveable, 4);
         f.GlobalFree(h);
         // The block is already freed here, but only the handle's value is compared, so the result
         // still tells whether the allocation succeeded.
         return h != nullptr;
       },
       &FaultInjectingPlatform::globalAllocCalls},
      {"GlobalReAlloc", &FaultInjectingPlatform::FailGlobalReAllocAt,
       [](FaultInjectingPlatform& f, GlobalHandle block) {
         size_t before = f.GlobalSize(block);
         // Each success grows the block by one byte. With the third call armed the size goes 8, 9,
         // 10, 10, 11.
         bool ok = f.GlobalReAlloc(block, before + 1, kGlobalMoveable) != nullptr;
         // A refused resize leaves the block as it was.
         if (!ok) {
           EXPECT_EQ(f.GlobalSize(block), before);
         }
         return ok;
       },
       &FaultInjectingPlatform::globalReAllocCalls},
      {"GlobalLock", &FaultInjectingPlatform::FailGlobalLockAt,
       [](FaultInjectingPlatform& f, GlobalHandle block) {
         bool ok = f.GlobalLock(block) != nullptr;
         // Releasing only a lock that was obtained keeps the lock count balanced for the next
         // call.
         if (ok) f.GlobalUnlock(block);
         return ok;
       },
       &FaultInjectingPlatform::globalLockCalls},
  };
  for (const Case& c : cases) {
    // Calls are numbered from 1, so 0 arms nothing and all four succeed. With 1 and 3, the calls
    // after the armed one show that the fault does not persist.
    for (int k : {0, 1, 3}) {
      SCOPED_TRACE(::testing::Message() << c.what << " failing at " << k);
      // Allocated from the inner platform so that it does not use up a call number of the wrapper.
      GlobalHandle block = inner_.GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, 8);
      faults_.Reset();
      (faults_.*c.arm)(k);
      for (int call = 1; call <= 4; ++call)
        EXPECT_EQ(c.call(faults_, block), call != k) << "call " << call;
      // The refused call is counted as well, so the total is 4 whichever call was armed.
      EXPECT_EQ((faults_.*c.count)(), 4);
      inner_.GlobalFree(block);
    }
  }
  EXPECT_EQ(inner_.LiveGlobalBlocks(), 0u);
}

TEST_F(FaultInjectionTest, ResetDisarmsAndRestartsCounting) {
  faults_.FailGlobalAllocAt(2);
  faults_.FailTruncate(true);
  faults_.SetScreenPixelsPerInch(120);
  GlobalHandle first = faults_.GlobalAlloc(kGlobalMoveable, 1);
  faults_.Reset();
  EXPECT_EQ(faults_.globalAllocCalls(), 0);
  GlobalHandle second = faults_.GlobalAlloc(kGlobalMoveable, 1);
  EXPECT_NE(second, nullptr);  // would have been the armed second call
  EXPECT_EQ(faults_.ScreenPixelsPerInchX(), 96);
  EXPECT_EQ(faults_.liveBlocks(), 2);  // blocks outlive the reset
  faults_.GlobalFree(first);
  faults_.GlobalFree(second);
  EXPECT_EQ(faults_.liveBlocks(), 0);
}

TEST_F(FaultInjectionTest, LiveBlocksFollowAllocationsThroughTheDecorator) {
  GlobalHandle a = faults_.GlobalAlloc(kGlobalMoveable, 4);
  GlobalHandle b = faults_.GlobalAlloc(kGlobalMoveable, 4);
  GlobalHandle foreign = inner_.GlobalAlloc(kGlobalMoveable, 4);
  EXPECT_EQ(faults_.liveBlocks(), 2);
  ASSERT_EQ(faults_.GlobalReAlloc(a, 400, kGlobalMoveable), a);
  EXPECT_EQ(faults_.liveBlocks(), 2);
  // The free is forwarded, so the foreign block really goes away, but the count covers only blocks
  // allocated through the wrapper.
  faults_.GlobalFree(foreign);  // not one of its blocks
  EXPECT_EQ(faults_.liveBlocks(), 2);
  EXPECT_EQ(faults_.GlobalFree(a), nullptr);
  EXPECT_EQ(faults_.GlobalFree(a), a);  // refused by the inner platform
  EXPECT_EQ(faults_.liveBlocks(), 1);
  // Arming uses an absolute call number, not a distance. Two allocations have gone through the
  // wrapper, so this arms the third.
  faults_.FailGlobalAllocAt(faults_.globalAllocCalls() + 1);  // the next one
  EXPECT_EQ(faults_.GlobalAlloc(kGlobalMoveable, 4), nullptr);
  EXPECT_EQ(faults_.liveBlocks(), 1);
  faults_.GlobalFree(b);
  EXPECT_EQ(faults_.liveBlocks(), 0);
}

class FaultInjectionFileTest : public FaultInjectionTest {
 protected:
  void SetUp() override { ASSERT_GE(fd_, 0); }
  off_t FileSize() { return file_.Size(); }
  testing::TempFile file_;
  // Initialised from file_, so it must stay declared after it.
  const int fd_ = file_.fd();
};

TEST_F(FaultInjectionFileTest, WriteFaults) {
  struct Case {
    const char* what;
    void (FaultInjectingPlatform::*arm)(int);
    uint32_t bytes;
    bool result;
    uint32_t written;
  };
  // A short write passes on half the bytes, rounded down, and still reports success. Only the
  // written count tells the caller that data is missing.
  const Case cases[] = {
      {"failed write writes nothing", &FaultInjectingPlatform::FailWriteAt, 10, false, 0},
      {"short write of 10 is 5", &FaultInjectingPlatform::ShortWriteAt, 10, true, 5},
      {"short write of 3 is 1", &FaultInjectingPlatform::ShortWriteAt, 3, true, 1},
      {"short write of 1 is 0", &FaultInjectingPlatform::ShortWriteAt, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    faults_.Reset();
    (faults_.*c.arm)(2);
    uint32_t written = 0;
    ASSERT_EQ(ftruncate(fd_, 0), 0);
    // ftruncate does not move the file position. Without this seek, the next row's first write
    // would start at the old offset and leave a gap of zeros before it.
    ASSERT_EQ(lseek(fd_, 0, SEEK_SET), 0);
    EXPECT_TRUE(faults_.WriteFile(fd_, "0123456789", c.bytes, &written));
    EXPECT_EQ(written, c.bytes);
    // A value no row expects shows that the faulted call sets the count, even when it fails.
    written = 1234;
    EXPECT_EQ(faults_.WriteFile(fd_, "0123456789", c.bytes, &written), c.result);
    EXPECT_EQ(written, c.written);
    EXPECT_TRUE(faults_.WriteFile(fd_, "0123456789", c.bytes, &written));
    EXPECT_EQ(written, c.bytes);
    EXPECT_EQ(faults_.writeCalls(), 3);
    // Two full writes surround the faulted one: for the short write of 10 that is 10 + 5 + 10 = 25
    // bytes.
    EXPECT_EQ(FileSize(), static_cast<off_t>(2 * c.bytes + c.written));
  }
}

TEST_F(FaultInjectionFileTest, TruncateFaultAndForwarding) {
  ASSERT_EQ(write(fd_, "abcdef", 6), 6);
  ASSERT_EQ(lseek(fd_, 2, SEEK_SET), 2);
  faults_.FailTruncate(true);
  EXPECT_FALSE(faults_.TruncateFile(fd_));
  EXPECT_EQ(FileSize(), 6);
  ASSERT_EQ(lseek(fd_, 2, SEEK_SET), 2);
  faults_.FailTruncate(false);
  EXPECT_TRUE(faults_.TruncateFile(fd_));
  EXPECT_EQ(FileSize(), 2);
}

TEST_F(FaultInjectionTest, ResolutionOverrideAndForwarding) {
  EXPECT_EQ(faults_.ScreenPixelsPerInchX(), 96);
  faults_.SetScreenPixelsPerInch(144);
  EXPECT_EQ(faults_.ScreenPixelsPerInchX(), 144);
  // Zero removes the override, so the inner platform's value shows again.
  faults_.SetScreenPixelsPerInch(0);
  EXPECT_EQ(faults_.ScreenPixelsPerInchX(), 96);
  EXPECT_EQ(faults_.SystemColor(13), inner_.SystemColor(13));
  EXPECT_EQ(faults_.LoadWaitCursor(), inner_.LoadWaitCursor());
  CursorHandle before = faults_.GetCursor();
  EXPECT_EQ(faults_.SetCursor(faults_.LoadWaitCursor()), before);
  // The cursor set through the wrapper is seen by the inner platform, so the call was passed on.
  EXPECT_EQ(inner_.GetCursor(), inner_.LoadWaitCursor());
  faults_.SetCursor(before);
  char out[2] = {};
  EXPECT_EQ(faults_.WideToAnsi(u"\u20AC", 1, out, 2), 1);
  EXPECT_EQ(out[0], '\x80');
  EXPECT_FALSE(faults_.CanRead(nullptr, 1));
  EXPECT_TRUE(faults_.CanReadString("x"));
}

}  // namespace
}  // namespace kzcss
