// 8-bit texts that look like the start of a UTF-8 byte-order mark and end
// right before unreadable memory: telling them from the mark must not read
// past their terminator. (POSIX pages; the Windows suite leaves this out.)
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "kzcss/kzcss.h"
#include "platform/platform.h"

namespace kzcss::testing {
namespace {

TEST(InputTextPageEdgeTest, PartOfTheMarkBeforeAnUnreadablePage) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  auto* base = static_cast<uint8_t*>(
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(base, MAP_FAILED);
  ASSERT_EQ(mprotect(base + page, page, PROT_NONE), 0);
  struct Case {
    std::vector<uint8_t> bytes;  // placed so that the last one ends the page
    uint16_t status;
  };
  const std::vector<Case> cases = {
      {{0xEF, 0}, 9},              // 8-bit text "ï": no rule
      {{0xEF, 0xBB, 0}, 9},        // "ï»": no rule
      {{0xEF, 0xBB, 0xBF, 0}, 9},  // the whole mark and nothing after it
      {{0xEF, 0xBB, 0xBF}, 1},     // the mark without a terminator
      {{0xEF, 0xBB}, 1},
  };
  for (const Case& c : cases) {
    uint8_t* text = base + page - c.bytes.size();
    std::memcpy(text, c.bytes.data(), c.bytes.size());
    KzHandle handle = nullptr;
    EXPECT_EQ(KZ_Import(0, 0, text, &handle, 0, 0), c.status) << c.bytes.size() << " bytes";
    EXPECT_EQ(handle, nullptr);
  }
  munmap(base, 2 * page);
}

}  // namespace
}  // namespace kzcss::testing
