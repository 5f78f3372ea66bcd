// GetFilterInfo through the shipped library: exactly the bytes the caller
// asked for are filled, and an unusable record is left alone.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/shared_library.h"

namespace kzcss {
namespace {

using testing::LoadedLibrary;

constexpr uint8_t kUntouched = 0xAB;

// The full 56-byte record that a size of 56 or more receives.
std::vector<uint8_t> FullRecord(uint32_t size) {
  std::vector<uint8_t> r(56, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) r[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, size);
  put32(4, 900);
  put32(8, 1500);
  put32(12, 1);
  r[22] = 47;
  r[23] = 0;
  return r;
}

TEST(FilterInfoAbiTest, FillsTheSmallerOfTheCallersSizeAnd56) {
  const auto& lib = LoadedLibrary();
  ASSERT_TRUE(lib.ok()) << lib.error;
  struct Case {
    uint32_t size;
    size_t filled;
  };
  const Case cases[] = {{8, 8}, {100, 56}, {56, 56}, {4, 4}, {23, 23}, {0xFFFFFFFFu, 56}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size);
    std::vector<uint8_t> record(120, kUntouched);
    std::memcpy(record.data(), &c.size, 4);
    lib.GetFilterInfo(record.data());

    std::vector<uint8_t> expected(120, kUntouched);
    std::vector<uint8_t> full = FullRecord(static_cast<uint32_t>(c.filled));
    std::memcpy(expected.data(), full.data(), c.filled);
    EXPECT_EQ(record, expected);
  }
}

TEST(FilterInfoAbiTest, SizeBelowFourWritesNothing) {
  const auto& lib = LoadedLibrary();
  ASSERT_TRUE(lib.ok()) << lib.error;
  for (uint32_t size : {0u, 1u, 3u}) {
    std::vector<uint8_t> record(64, kUntouched);
    std::memcpy(record.data(), &size, 4);
    std::vector<uint8_t> before = record;
    lib.GetFilterInfo(record.data());
    EXPECT_EQ(record, before) << "size " << size;
  }
}

TEST(FilterInfoAbiTest, UnusableAddressesAreLeftAlone) {
  const auto& lib = LoadedLibrary();
  ASSERT_TRUE(lib.ok()) << lib.error;
  size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  void* m = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(m, MAP_FAILED);
  uint8_t* base = static_cast<uint8_t*>(m);
  std::memset(base, kUntouched, 2 * page);
  uint32_t size = 56;
  // A record whose first 8 bytes are writable and whose rest runs into an
  // inaccessible page; and a read-only record.
  uint8_t* straddling = base + page - 8;
  std::memcpy(straddling, &size, 4);
  std::memcpy(base, &size, 4);
  ASSERT_EQ(mprotect(base + page, page, PROT_NONE), 0);

  lib.GetFilterInfo(nullptr);
  lib.GetFilterInfo(base + page);  // unreadable
  lib.GetFilterInfo(straddling);   // readable size, not 56 writable bytes
  ASSERT_EQ(mprotect(base, page, PROT_READ), 0);
  lib.GetFilterInfo(base);  // read-only

  ASSERT_EQ(mprotect(base, 2 * page, PROT_READ), 0);
  EXPECT_EQ(std::memcmp(straddling, &size, 4), 0);
  for (size_t i = 4; i < 8; ++i) EXPECT_EQ(straddling[i], kUntouched) << i;
  EXPECT_EQ(std::memcmp(base, &size, 4), 0);
  for (size_t i = 4; i < 56; ++i) EXPECT_EQ(base[i], kUntouched) << i;
  munmap(m, 2 * page);
}

}  // namespace
}  // namespace kzcss
