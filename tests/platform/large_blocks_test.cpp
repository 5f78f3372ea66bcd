// Large blocks of system pages: zeroed, writable, aligned, and refused for
// sizes that cannot be had.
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
