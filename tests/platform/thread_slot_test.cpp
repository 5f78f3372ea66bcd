// The per-thread slot that holds a parse's active arena: a value is seen by
// the thread that stored it and by no other.
#include "platform/thread_slot.h"

#include <gtest/gtest.h>

#include <thread>

namespace kzcss {
namespace {

TEST(ThreadSlotTest, EachThreadSeesOnlyWhatItStored) {
  int here = 0;
  int there = 0;
  SetThreadSlot(&here);
  void* other_at_start = &here;  // overwritten by the other thread
  void* other_after_store = nullptr;
  std::thread other([&] {
    other_at_start = ThreadSlot();
    SetThreadSlot(&there);
    other_after_store = ThreadSlot();
  });
  other.join();
  EXPECT_EQ(other_at_start, nullptr);
  EXPECT_EQ(other_after_store, &there);
  EXPECT_EQ(ThreadSlot(), &here);
  SetThreadSlot(nullptr);
  EXPECT_EQ(ThreadSlot(), nullptr);
}

}  // namespace
}  // namespace kzcss
