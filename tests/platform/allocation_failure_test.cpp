// The allocation-failure hooks: the armed allocation fails in the form its
// operator promises, only on the arming thread, and only once.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "support/allocation_failure.h"

namespace kzcss {
namespace {

using testing::AllocationCount;
using testing::FailAllocationAt;
using testing::ResetAllocationCount;
using testing::ScopedAllocationFailure;

struct alignas(64) OverAligned {
  char bytes[64];
};

// The compiler may drop a new/delete pair whose pointer does not escape;
// passing it through here keeps every allocation real.
void* volatile g_escape;
template <typename T>
T* Escape(T* p) {
  g_escape = p;
  return p;
}

// Each form, returning whether it produced memory (releasing it again).
struct Form {
  const char* what;
  bool (*allocate)();
};
const Form kForms[] = {
    {"new",
     [] {
       delete Escape(new int(1));
       return true;
     }},
    {"new[]",
     [] {
       delete[] Escape(new int[4]);
       return true;
     }},
    {"aligned new",
     [] {
       delete Escape(new OverAligned);
       return true;
     }},
    {"aligned new[]",
     [] {
       delete[] Escape(new OverAligned[2]);
       return true;
     }},
    {"nothrow new",
     [] {
       int* p = Escape(new (std::nothrow) int(1));
       delete p;
       return p != nullptr;
     }},
    {"nothrow new[]",
     [] {
       int* p = Escape(new (std::nothrow) int[4]);
       delete[] p;
       return p != nullptr;
     }},
    {"nothrow aligned new",
     [] {
       OverAligned* p = Escape(new (std::nothrow) OverAligned);
       delete p;
       return p != nullptr;
     }},
};

TEST(AllocationFailureTest, TheArmedAllocationFailsInEveryForm) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.what);
    bool threw = false;
    bool produced = true;
    {
      ScopedAllocationFailure fail(2);
      form.allocate();  // the first allocation succeeds
      try {
        produced = form.allocate();
      } catch (const std::bad_alloc&) {
        threw = true;
      }
    }
    bool nothrow_form = std::string(form.what).rfind("nothrow", 0) == 0;
    EXPECT_EQ(threw, !nothrow_form);
    EXPECT_EQ(produced, threw);  // a nothrow form reports null instead
    // Disarmed after firing: the next allocation works.
    EXPECT_TRUE(form.allocate());
  }
}

TEST(AllocationFailureTest, CountsAllocationsOfThisThread) {
  ResetAllocationCount();
  std::unique_ptr<int> a(Escape(new int(1)));
  std::unique_ptr<int[]> b(Escape(new int[3]));
  long mine = AllocationCount();
  EXPECT_EQ(mine, 2);
  std::thread other([] {
    std::vector<std::unique_ptr<int>> many;
    for (int i = 0; i < 10; ++i) many.emplace_back(Escape(new int(i)));
  });
  other.join();
  // std::thread itself allocates its state on this thread; the other
  // thread's ten allocations are not counted here.
  EXPECT_LT(AllocationCount() - mine, 10);
  FailAllocationAt(0);
  EXPECT_EQ(AllocationCount(), 0);
}

TEST(AllocationFailureTest, OnlyTheArmingThreadFails) {
  ScopedAllocationFailure fail(1000000);  // far away on this thread
  bool other_failed = false;
  std::thread other([&] {
    FailAllocationAt(1);
    try {
      std::unique_ptr<int> p(Escape(new int(1)));
    } catch (const std::bad_alloc&) {
      other_failed = true;
    }
  });
  other.join();
  EXPECT_TRUE(other_failed);
  std::unique_ptr<int> mine(Escape(new int(2)));  // this thread is not disturbed
  EXPECT_EQ(*mine, 2);
}

TEST(AllocationFailureTest, LibraryContainersSeeTheFailure) {
  std::vector<int> values;
  bool threw = false;
  {
    ScopedAllocationFailure fail(1);
    try {
      values.reserve(100);
    } catch (const std::bad_alloc&) {
      threw = true;
    }
  }
  EXPECT_TRUE(threw);
  EXPECT_EQ(values.capacity(), 0u);
}

}  // namespace
}  // namespace kzcss

namespace kzcss {
namespace {

// The platform stands in for the kernel: an injected failure of ordinary
// memory must never make one of its services fail.
TEST(AllocationFailureTest, PlatformServicesNeverUseTheFreeStore) {
  Platform& p = SystemPlatform();
  char text[] = "abc";
  char16_t wide[4];
  testing::ResetAllocationCount();
  GlobalHandle h = p.GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, 100);
  bool grown = p.GlobalReAlloc(h, 100000, kGlobalMoveable | kGlobalZeroInit) == h;
  bool locked = p.GlobalLock(h) != nullptr;
  p.GlobalUnlock(h);
  bool readable = p.CanRead(text, 4) && p.CanWrite(text, 4) && p.CanReadString(text);
  int converted = p.AnsiToWide(text, 4, wide, 4);
  CursorHandle previous = p.SetCursor(p.LoadWaitCursor());
  p.SetCursor(previous);
  bool freed = p.GlobalFree(h) == nullptr;
  long count = testing::AllocationCount();

  EXPECT_EQ(count, 0);
  EXPECT_TRUE(grown && locked && readable && freed);
  EXPECT_EQ(converted, 4);
}

}  // namespace
}  // namespace kzcss
