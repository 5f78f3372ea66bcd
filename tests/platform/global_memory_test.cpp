// Movable global memory of the portable platform: handles, sizes, content,
// lock counting, refusal of unusable handles and use from several threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/portable/portable_platform.h"

namespace kzcss {
namespace {

using portable::PortablePlatform;

class GlobalMemoryTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(platform_.LiveGlobalBlocks(), 0u); }

  uint8_t* LockBytes(GlobalHandle h) { return static_cast<uint8_t*>(platform_.GlobalLock(h)); }
  PortablePlatform platform_;
};

TEST_F(GlobalMemoryTest, ZeroInitAllocationIsZeroAndSized) {
  for (size_t bytes : {size_t{1}, size_t{14}, size_t{4096}, size_t{1} << 20}) {
    GlobalHandle h = platform_.GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, bytes);
    ASSERT_NE(h, nullptr) << bytes;
    EXPECT_EQ(platform_.GlobalSize(h), bytes);
    uint8_t* p = LockBytes(h);
    ASSERT_NE(p, nullptr);
    std::vector<uint8_t> zeros(bytes, 0);
    EXPECT_EQ(std::memcmp(p, zeros.data(), bytes), 0) << bytes;
    platform_.GlobalUnlock(h);
    EXPECT_EQ(platform_.GlobalFree(h), nullptr);
  }
}

TEST_F(GlobalMemoryTest, ResizeKeepsContentAndZeroFillsGrowth) {
  GlobalHandle h = platform_.GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, 8);
  ASSERT_NE(h, nullptr);
  std::memcpy(LockBytes(h), "ABCDEFGH", 8);
  platform_.GlobalUnlock(h);

  // Shrink (the tail becomes spare capacity), write garbage is impossible
  // from outside, then grow again: the regrown bytes must read as zero,
  // not as the old "EFGH".
  ASSERT_EQ(platform_.GlobalReAlloc(h, 4, kGlobalMoveable), h);
  EXPECT_EQ(platform_.GlobalSize(h), 4u);
  ASSERT_EQ(platform_.GlobalReAlloc(h, 4000, kGlobalMoveable | kGlobalZeroInit), h);
  EXPECT_EQ(platform_.GlobalSize(h), 4000u);
  uint8_t* p = LockBytes(h);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, "ABCD", 4), 0);
  for (size_t i = 4; i < 4000; ++i) ASSERT_EQ(p[i], 0) << "byte " << i;
  platform_.GlobalUnlock(h);
  EXPECT_EQ(platform_.GlobalFree(h), nullptr);
}

TEST_F(GlobalMemoryTest, GrowingByOneByteKeepsEveryByte) {
  // Growth in small steps, as the memory output sink does; content written
  // at each step must survive every later step.
  GlobalHandle h = platform_.GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, 1);
  ASSERT_NE(h, nullptr);
  for (size_t size = 2; size <= 3000; ++size) {
    ASSERT_EQ(platform_.GlobalReAlloc(h, size, kGlobalMoveable | kGlobalZeroInit), h);
    uint8_t* p = LockBytes(h);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p[size - 1], 0);
    p[size - 2] = static_cast<uint8_t>(size - 2);
    platform_.GlobalUnlock(h);
  }
  uint8_t* p = LockBytes(h);
  for (size_t i = 0; i + 1 < 3000; ++i) ASSERT_EQ(p[i], static_cast<uint8_t>(i)) << "byte " << i;
  platform_.GlobalUnlock(h);
  platform_.GlobalFree(h);
}

// A block that grows from a few bytes to megabytes (which the C heap maps
// on their own), shrinks and grows again keeps its content and zeroes its
// growth at every step, and is freed.
TEST_F(GlobalMemoryTest, BlocksGrownShrunkAndGrownAgainKeepContentAndZeroGrowth) {
  constexpr size_t kMegabyte = size_t{1} << 20;
  const auto pattern = [](size_t i) { return static_cast<uint8_t>(i * 7 + i / 4093); };
  for (const size_t start : {size_t{1000}, size_t{200 * 1024 + 1}, 3 * kMegabyte}) {
    GlobalHandle h = platform_.GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, start);
    ASSERT_NE(h, nullptr) << start;
    uint8_t* p = LockBytes(h);
    ASSERT_NE(p, nullptr);
    for (size_t i = 0; i < start; ++i) ASSERT_EQ(p[i], 0) << start << " byte " << i;
    for (size_t i = 0; i < start; ++i) p[i] = pattern(i);
    platform_.GlobalUnlock(h);

    // Up (past twice the start, so the block moves), down, and up again.
    const size_t sizes[] = {5 * kMegabyte + 4096 + 3, 600, 11 * kMegabyte + 1};
    size_t kept = start;
    for (const size_t size : sizes) {
      ASSERT_EQ(platform_.GlobalReAlloc(h, size, kGlobalMoveable | kGlobalZeroInit), h);
      EXPECT_EQ(platform_.GlobalSize(h), size);
      p = LockBytes(h);
      ASSERT_NE(p, nullptr);
      const size_t old = kept < size ? kept : size;
      for (size_t i = 0; i < old; ++i) ASSERT_EQ(p[i], pattern(i)) << start << " byte " << i;
      for (size_t i = old; i < size; ++i) ASSERT_EQ(p[i], 0) << start << " byte " << i;
      for (size_t i = old; i < size; ++i) p[i] = pattern(i);
      platform_.GlobalUnlock(h);
      kept = size;
    }
    EXPECT_EQ(platform_.GlobalFree(h), nullptr);
  }
}

TEST_F(GlobalMemoryTest, LocksAreCounted) {
  GlobalHandle h = platform_.GlobalAlloc(kGlobalMoveable, 16);
  ASSERT_NE(h, nullptr);
  void* a = platform_.GlobalLock(h);
  void* b = platform_.GlobalLock(h);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(platform_.GlobalUnlock(h));   // one lock left
  EXPECT_FALSE(platform_.GlobalUnlock(h));  // now unlocked
  EXPECT_FALSE(platform_.GlobalUnlock(h));  // was not locked
  EXPECT_EQ(platform_.GlobalLock(h), a);    // still usable after that
  EXPECT_FALSE(platform_.GlobalUnlock(h));
  platform_.GlobalFree(h);
}

TEST_F(GlobalMemoryTest, LockedBlockMovesOnlyWhenMoveableIsAsked) {
  GlobalHandle h = platform_.GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, 16);
  ASSERT_NE(h, nullptr);
  uint8_t* p = LockBytes(h);
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "locked", 6);
  // Without kGlobalMoveable a locked block that must move is refused and
  // left as it was.
  EXPECT_EQ(platform_.GlobalReAlloc(h, 1 << 20, kGlobalZeroInit), nullptr);
  EXPECT_EQ(platform_.GlobalSize(h), 16u);
  EXPECT_EQ(std::memcmp(p, "locked", 6), 0);
  // Shrinking in place is fine.
  EXPECT_EQ(platform_.GlobalReAlloc(h, 8, 0), h);
  // With it, the handle stays and so does the lock count.
  EXPECT_EQ(platform_.GlobalReAlloc(h, 1 << 20, kGlobalMoveable | kGlobalZeroInit), h);
  EXPECT_EQ(platform_.GlobalSize(h), size_t{1} << 20);
  uint8_t* q = LockBytes(h);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(std::memcmp(q, "locked", 6), 0);
  EXPECT_TRUE(platform_.GlobalUnlock(h));
  EXPECT_FALSE(platform_.GlobalUnlock(h));
  platform_.GlobalFree(h);
}

TEST_F(GlobalMemoryTest, EmptyBlockHasNoAddress) {
  GlobalHandle h = platform_.GlobalAlloc(kGlobalMoveable, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(platform_.GlobalSize(h), 0u);
  EXPECT_EQ(platform_.GlobalLock(h), nullptr);
  ASSERT_EQ(platform_.GlobalReAlloc(h, 3, kGlobalMoveable | kGlobalZeroInit), h);
  uint8_t* p = LockBytes(h);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0] | p[1] | p[2], 0);
  platform_.GlobalUnlock(h);
  EXPECT_EQ(platform_.GlobalFree(h), nullptr);
}

TEST_F(GlobalMemoryTest, FreeReleasesALockedBlock) {
  GlobalHandle h = platform_.GlobalAlloc(kGlobalMoveable, 32);
  ASSERT_NE(platform_.GlobalLock(h), nullptr);
  EXPECT_EQ(platform_.GlobalFree(h), nullptr);
  EXPECT_EQ(platform_.LiveGlobalBlocks(), 0u);
}

// Every operation on an unusable handle gives the failure value and changes
// nothing else.
struct Unusable {
  GlobalHandle bad;
  GlobalHandle cleanup = nullptr;  // a block the case made, freed afterwards
};
struct UnusableHandle {
  const char* what;
  Unusable (*make)(PortablePlatform&, GlobalHandle live);
};

GlobalHandle Offset(GlobalHandle h, uintptr_t delta) {
  return reinterpret_cast<GlobalHandle>(reinterpret_cast<uintptr_t>(h) + delta);
}

const UnusableHandle kUnusable[] = {
    {"null", [](PortablePlatform&, GlobalHandle) { return Unusable{nullptr}; }},
    {"freed",
     [](PortablePlatform& p, GlobalHandle) {
       GlobalHandle h = p.GlobalAlloc(kGlobalMoveable, 8);
       p.GlobalFree(h);
       return Unusable{h};
     }},
    {"stale after its slot was reused",
     [](PortablePlatform& p, GlobalHandle) {
       GlobalHandle old = p.GlobalAlloc(kGlobalMoveable, 8);
       p.GlobalFree(old);
       GlobalHandle reused = p.GlobalAlloc(kGlobalMoveable, 8);
       return Unusable{old, reused};
     }},
    {"small integer",
     [](PortablePlatform&, GlobalHandle) {
       return Unusable{reinterpret_cast<GlobalHandle>(uintptr_t{1})};
     }},
    {"all bits set",
     [](PortablePlatform&, GlobalHandle) {
       return Unusable{reinterpret_cast<GlobalHandle>(~uintptr_t{0})};
     }},
    {"address of the data",
     [](PortablePlatform& p, GlobalHandle live) {
       GlobalHandle address = static_cast<GlobalHandle>(p.GlobalLock(live));
       p.GlobalUnlock(live);
       return Unusable{address};
     }},
    {"neighbour of a live handle",
     [](PortablePlatform&, GlobalHandle live) { return Unusable{Offset(live, 1)}; }},
    {"live slot, other generation",
     [](PortablePlatform&, GlobalHandle live) {
       return Unusable{Offset(live, uintptr_t{2} << (sizeof(void*) * 4))};
     }},
};

TEST_F(GlobalMemoryTest, UnusableHandlesAreRefused) {
  for (const UnusableHandle& c : kUnusable) {
    SCOPED_TRACE(c.what);
    GlobalHandle live = platform_.GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, 24);
    ASSERT_NE(live, nullptr);
    Unusable u = c.make(platform_, live);
    size_t blocks = platform_.LiveGlobalBlocks();

    EXPECT_EQ(platform_.GlobalSize(u.bad), 0u);
    EXPECT_EQ(platform_.GlobalLock(u.bad), nullptr);
    EXPECT_FALSE(platform_.GlobalUnlock(u.bad));
    EXPECT_EQ(platform_.GlobalReAlloc(u.bad, 64, kGlobalMoveable), nullptr);
    EXPECT_EQ(platform_.GlobalFree(u.bad), u.bad);
    EXPECT_EQ(platform_.LiveGlobalBlocks(), blocks);
    // The live blocks are untouched and still unlocked.
    EXPECT_EQ(platform_.GlobalSize(live), 24u);
    EXPECT_FALSE(platform_.GlobalUnlock(live));
    if (u.cleanup != nullptr) {
      EXPECT_EQ(platform_.GlobalSize(u.cleanup), 8u);
      EXPECT_EQ(platform_.GlobalFree(u.cleanup), nullptr);
    }
    EXPECT_EQ(platform_.GlobalFree(live), nullptr);
  }
}

TEST_F(GlobalMemoryTest, HandleFreedTwiceIsRefusedTheSecondTime) {
  GlobalHandle h = platform_.GlobalAlloc(kGlobalMoveable, 8);
  EXPECT_EQ(platform_.GlobalFree(h), nullptr);
  EXPECT_EQ(platform_.GlobalFree(h), h);
}

TEST_F(GlobalMemoryTest, SeveralThreadsAtOnce) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 400;
  std::vector<std::thread> threads;
  std::vector<int> faults(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t, &faults] {
      std::vector<GlobalHandle> mine;
      for (int i = 0; i < kRounds; ++i) {
        GlobalHandle h = platform_.GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, 8);
        uint8_t* p = static_cast<uint8_t*>(platform_.GlobalLock(h));
        if (p == nullptr) {
          ++faults[t];
          continue;
        }
        std::memset(p, t + 1, 8);
        platform_.GlobalUnlock(h);
        if (platform_.GlobalReAlloc(h, 64, kGlobalMoveable | kGlobalZeroInit) != h) ++faults[t];
        mine.push_back(h);
        if (i % 3 == 0) {
          platform_.GlobalFree(mine.front());
          mine.erase(mine.begin());
        }
      }
      for (GlobalHandle h : mine) {
        const uint8_t* p = static_cast<const uint8_t*>(platform_.GlobalLock(h));
        if (p == nullptr || platform_.GlobalSize(h) != 64) {
          ++faults[t];
          continue;
        }
        for (int i = 0; i < 8; ++i)
          if (p[i] != t + 1) ++faults[t];
        for (int i = 8; i < 64; ++i)
          if (p[i] != 0) ++faults[t];
        platform_.GlobalUnlock(h);
        if (platform_.GlobalFree(h) != nullptr) ++faults[t];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(faults[t], 0) << "thread " << t;
}

#if defined(__SANITIZE_ADDRESS__)
// Spare capacity behind the reported size is poisoned, so a caller that
// writes past the size of a block is caught even though malloc owns the
// bytes.
TEST(GlobalMemorySanitizerTest, WritingPastTheSizeIsReported) {
  PortablePlatform platform;
  GlobalHandle h = platform.GlobalAlloc(kGlobalMoveable, 16);
  ASSERT_EQ(platform.GlobalReAlloc(h, 17, kGlobalMoveable), h);  // spare behind
  volatile uint8_t* p = static_cast<uint8_t*>(platform.GlobalLock(h));
  ASSERT_NE(p, nullptr);
  p[16] = 1;  // the last byte of the block is fine
  EXPECT_DEATH(p[20] = 1, "use-after-poison");
  platform.GlobalUnlock(h);
  platform.GlobalFree(h);
}
#endif

TEST(SystemPlatformTest, IsOneInstance) { EXPECT_EQ(&SystemPlatform(), &SystemPlatform()); }

}  // namespace
}  // namespace kzcss
