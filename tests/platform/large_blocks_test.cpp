// Large blocks of system pages: zeroed unless asked otherwise, writable,
// aligned, reused once freed, and refused for sizes that cannot be had.
#include "platform/large_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace kzcss {
namespace {

TEST(LargeBlocksTest, BlocksAreZeroedWritableAndPageAligned) {
  const size_t sizes[] = {1, 4095, kLargePageSize - 1, kLargePageSize, kLargePageSize + 1,
                          3 * kLargePageSize + 12345};
  for (const size_t bytes : sizes) {
    auto* block = static_cast<uint8_t*>(AllocateLargeBlock(bytes));
    ASSERT_NE(block, nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 4096, 0u) << bytes;
    for (size_t i = 0; i < bytes; ++i) ASSERT_EQ(block[i], 0) << bytes << " byte " << i;
    std::memset(block, 0xA5, bytes);
    EXPECT_EQ(block[bytes - 1], 0xA5);
    FreeLargeBlock(block, bytes);
  }
}

TEST(LargeBlocksTest, AFreedBlockIsReusedAndZeroedOnlyWhenAsked) {
  // A size that no other test here takes.
  const size_t bytes = 5 * kLargePageSize + 777;
  auto* block = static_cast<uint8_t*>(AllocateLargeBlock(bytes, BlockContent::kAsItComes));
  ASSERT_NE(block, nullptr);
  std::memset(block, 0xA5, bytes);
  FreeLargeBlock(block, bytes);

  auto* again = static_cast<uint8_t*>(AllocateLargeBlock(bytes, BlockContent::kAsItComes));
  EXPECT_EQ(again, block);
  std::memset(again, 0x5A, bytes);
  FreeLargeBlock(again, bytes);

  auto* zeroed = static_cast<uint8_t*>(AllocateLargeBlock(bytes));
  EXPECT_EQ(zeroed, block);
  for (size_t i = 0; i < bytes; ++i) ASSERT_EQ(zeroed[i], 0) << "byte " << i;
  FreeLargeBlock(zeroed, bytes);
}

TEST(LargeBlocksTest, ImpossibleSizesAreRefused) {
  EXPECT_EQ(AllocateLargeBlock(0), nullptr);
  // Sizes whose rounding to whole large pages would wrap around.
  for (const size_t bytes : {SIZE_MAX, SIZE_MAX - kLargePageSize / 2, SIZE_MAX - kLargePageSize}) {
    EXPECT_EQ(AllocateLargeBlock(bytes), nullptr) << bytes;
  }
  FreeLargeBlock(nullptr, 0);  // a null block is ignored
}

}  // namespace
}  // namespace kzcss
