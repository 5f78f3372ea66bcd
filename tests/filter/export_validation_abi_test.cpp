// KZ_Export's check of its input block, through the shipped library: the
// handle, the block size and the header decide the status before anything
// else happens.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "support/shared_library.h"

namespace kzcss {
namespace {

using testing::LoadedLibrary;
using testing::SharedLibrary;

// Calls KZ_Export through the loaded shared library with small blocks that hold at most a header,
// and checks the returned status. MakeBlock writes the header fields into a global block allocated
// by the same library, and the test frees it there. Every refused call must also leave the result
// handle, the size variable and the input block as they were, so these start with recognizable
// values.
struct Header {
  uint16_t version;
  uint16_t sectionCount;
  uint32_t sectionOffset;
};

// A zero-filled block of `bytes` that starts with the header fields.
KzHandle MakeBlock(const SharedLibrary& lib, size_t bytes, Header h) {
  KzHandle block = lib.KzGlobalAlloc(KZ_GMEM_MOVEABLE | KZ_GMEM_ZEROINIT, bytes);
  if (block == nullptr) return nullptr;
  uint8_t* p = static_cast<uint8_t*>(lib.KzGlobalLock(block));
  if (p == nullptr) return block;
  // The fields are stored low byte first: version 1501 is 0x05DD and becomes DD 05.
  uint8_t header[14] = {};
  header[0] = static_cast<uint8_t>(h.version);
  header[1] = static_cast<uint8_t>(h.version >> 8);
  header[2] = static_cast<uint8_t>(h.sectionCount);
  header[3] = static_cast<uint8_t>(h.sectionCount >> 8);
  for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<uint8_t>(h.sectionOffset >> (8 * i));
  // The copy stops at the end of a block shorter than the header.
  std::memcpy(p, header, bytes < 14 ? bytes : 14);
  lib.KzGlobalUnlock(block);
  return block;
}

struct HeaderCase {
  const char* what;
  Header header;
  uint16_t status;
};

TEST(ExportValidationAbiTest, HeaderFieldsDecideTheStatus) {
  const SharedLibrary& lib = LoadedLibrary();
  ASSERT_TRUE(lib.ok()) << lib.error;
  // 899 and 1501 lie directly outside the accepted range, and offset 13 is one short of the
  // 14-byte header. Rows with two errors fix the order of the checks: a too new version is
  // reported first.
  const HeaderCase cases[] = {
      {"version below the range", {899, 1, 14}, KZ_STATUS_BAD_INPUT},
      {"version above the range", {1501, 1, 14}, KZ_STATUS_VERSION_TOO_NEW},
      {"no sections", {1500, 0, 14}, KZ_STATUS_BAD_INPUT},
      {"too new wins over no sections", {1501, 0, 14}, KZ_STATUS_VERSION_TOO_NEW},
      {"too new wins over a low offset", {0xFFFF, 0, 0}, KZ_STATUS_VERSION_TOO_NEW},
      {"section offset inside the header", {1000, 1, 13}, KZ_STATUS_BAD_INPUT},
      {"version 0", {0, 1, 14}, KZ_STATUS_BAD_INPUT},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // 64 bytes are more than a bare header, so the size check cannot be what refuses these blocks.
    KzHandle block = MakeBlock(lib, 64, c.header);
    ASSERT_NE(block, nullptr);
    KzHandle result = reinterpret_cast<KzHandle>(uintptr_t{0x1234});
    uint32_t size = 0xDEADBEEF;
    EXPECT_EQ(lib.KZ_Export(block, -1, &result, nullptr, &size), c.status);
    EXPECT_EQ(result, reinterpret_cast<KzHandle>(uintptr_t{0x1234}));
    EXPECT_EQ(size, 0xDEADBEEFu);
    // The block was unlocked again and is still the caller's.
    EXPECT_EQ(lib.KzGlobalUnlock(block), 0);
    // An unchanged size and a successful free, which returns null, show that the call did not
    // release or replace the block.
    EXPECT_EQ(lib.KzGlobalSize(block), 64u);
    EXPECT_EQ(lib.KzGlobalFree(block), nullptr);
  }
}

TEST(ExportValidationAbiTest, UnusableBlocksAreBadInput) {
  const SharedLibrary& lib = LoadedLibrary();
  ASSERT_TRUE(lib.ok()) << lib.error;
  const Header valid{1000, 1, 14};
  // The block held a valid header before it was freed, so the refusal has to come from the handle.
  KzHandle freed = MakeBlock(lib, 64, valid);
  ASSERT_NE(freed, nullptr);
  ASSERT_EQ(lib.KzGlobalFree(freed), nullptr);
  // The whole valid header fits; 14 bytes are refused because nothing follows it.
  KzHandle fourteen = MakeBlock(lib, 14, valid);
  ASSERT_NE(fourteen, nullptr);
  // A readable address that no global allocation returned.
  uint8_t not_a_block[64] = {};

  struct Case {
    const char* what;
    KzHandle input;
  };
  const Case cases[] = {
      {"null handle", nullptr},
      {"block of 14 bytes", fourteen},
      {"freed handle", freed},
      {"garbage handle", reinterpret_cast<KzHandle>(uintptr_t{0x5A5A5A5A5A})},
      {"address instead of a handle", reinterpret_cast<KzHandle>(not_a_block)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KzHandle result = nullptr;
    uint32_t size = 7;
    EXPECT_EQ(lib.KZ_Export(c.input, -1, &result, nullptr, &size), KZ_STATUS_BAD_INPUT);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(size, 7u);
  }
  // The refused call has not consumed this block, so it is still there to be freed.
  EXPECT_EQ(lib.KzGlobalSize(fourteen), 14u);
  EXPECT_EQ(lib.KzGlobalFree(fourteen), nullptr);
}

}  // namespace
}  // namespace kzcss
