// Arrays that grow with a sheet: below a large page they come from the heap,
// from a large page on from large blocks, and an array that moves between
// the two on growing or fitting keeps its elements.
#include "platform/large_block_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "support/allocation_failure.h"

namespace kzcss {
namespace {

using Word = uint64_t;
constexpr size_t kWordsInLargeArray = LargeBlockAllocator<Word>::kLargeArray / sizeof(Word);

TEST(LargeBlockAllocatorTest, OnlyArraysBelowALargePageUseTheHeap) {
  LargeBlockAllocator<Word> allocator;
  for (const size_t count : {size_t{1}, kWordsInLargeArray - 1, kWordsInLargeArray,
                             3 * kWordsInLargeArray + 5}) {
    testing::ResetAllocationCount();
    Word* array = allocator.allocate(count);
    const long heap_calls = testing::AllocationCount();
    EXPECT_EQ(heap_calls, count < kWordsInLargeArray ? 1 : 0) << count;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(array) % alignof(Word), 0u) << count;
    for (size_t i = 0; i < count; ++i) array[i] = i;
    EXPECT_EQ(array[count - 1], count - 1);
    allocator.deallocate(array, count);
  }
}

TEST(LargeBlockAllocatorTest, ArraysKeepTheirElementsAcrossTheLargePage) {
  const auto value = [](size_t i) { return static_cast<uint32_t>(i * 2654435761u); };
  const size_t count = 3 * LargeBlockAllocator<uint32_t>::kLargeArray / sizeof(uint32_t) / 2;
  LargeArray<uint32_t> array;
  // Grown one at a time: from the heap into a large block.
  for (size_t i = 0; i < count; ++i) array.push_back(value(i));
  // Fitted by a copy, large block to large block.
  LargeArray<uint32_t> fitted(array.begin(), array.end());
  array.clear();
  array.shrink_to_fit();
  ASSERT_EQ(fitted.size(), count);
  for (size_t i = 0; i < count; ++i) ASSERT_EQ(fitted[i], value(i)) << i;
  // Cut back below a large page: back onto the heap.
  fitted.resize(1000);
  fitted.shrink_to_fit();
  for (size_t i = 0; i < fitted.size(); ++i) ASSERT_EQ(fitted[i], value(i)) << i;
}

TEST(LargeBlockAllocatorTest, CountsThatCannotBeHadThrow) {
  LargeBlockAllocator<Word> allocator;
  // One too many for size_t, and the most size_t can count.
  EXPECT_THROW(allocator.allocate(SIZE_MAX / sizeof(Word) + 1), std::bad_alloc);
  EXPECT_THROW(allocator.allocate(SIZE_MAX / sizeof(Word)), std::bad_alloc);
}

}  // namespace
}  // namespace kzcss
