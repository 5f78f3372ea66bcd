// KZ_Export through the shipped library's C interface, the way a host calls
// it: blocks from the library's own KzGlobal functions, a real descriptor.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "export/export_block.h"
#include "support/shared_library.h"

namespace kzcss::testing {
namespace {

// Expected text for Heading1Block, spelled out in full rather than built with RuleText, so the
// library's bytes are compared with a fixed string, CRLF line ends included.
const char kHeading1[] =
    "Heading_1 {\r\n\ttext-align: center;\r\n\tmargin: 0pt 0pt 0pt 0pt;\r\n\t"
    "line-height: 100%;\r\n\tfont-family: 'Arial';\r\n\tfont-size: 12pt;\r\n\t"
    "font-weight: bold;\r\n\tfont-style: normal;\r\n\tcolor: #FF0000;\r\n}\r\n";

std::vector<uint8_t> Heading1Block() {
  RecordLayout r = Heading1Record();
  // The low byte is red: 0x000000FF has to come out as #FF0000 in kHeading1, and swapped channels
  // would give #0000FF.
  r.textColor = 0x000000FF;
  BlockLayout layout;
  RecordLayout normal;
  normal.name = u"[Normal]";
  // The [Normal] record comes first and gets no rule, which is why kHeading1 holds the second
  // record's rule alone.
  layout.records = {normal, r};
  return BuildBlock(layout).bytes;
}

class SharedLibraryExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lib_.ok()) << lib_.error;
    const std::vector<uint8_t> bytes = Heading1Block();
    input_ = lib_.KzGlobalAlloc(KZ_GMEM_MOVEABLE, bytes.size());
    ASSERT_NE(input_, nullptr);
    void* at = lib_.KzGlobalLock(input_);
    std::memcpy(at, bytes.data(), bytes.size());
    // The lock is given back before any export, because MemoryOutput later expects its own lock to
    // be the only one.
    lib_.KzGlobalUnlock(input_);
  }
  void TearDown() override {
    // gtest runs TearDown even when an assertion in SetUp has failed, so the handle may still be
    // null here.
    if (input_ != nullptr) lib_.KzGlobalFree(input_);
  }

  const SharedLibrary& lib_ = LoadedLibrary();
  KzHandle input_ = nullptr;
};

TEST_F(SharedLibraryExport, MemoryOutput) {
  KzHandle result = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(lib_.KZ_Export(input_, -1, &result, nullptr, &size), KZ_STATUS_OK);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(size, std::strlen(kHeading1));
  // The block is one byte longer than the reported size: a zero byte ends the text but is not
  // counted. The comparison below takes in size + 1 bytes to cover it.
  ASSERT_EQ(lib_.KzGlobalSize(result), size + 1);
  const char* text = static_cast<const char*>(lib_.KzGlobalLock(result));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text, size + 1), std::string(kHeading1, size + 1));
  lib_.KzGlobalUnlock(result);
  EXPECT_EQ(lib_.KzGlobalFree(result), nullptr);
  // The input block is the host's again: a lock of ours is its only one.
  ASSERT_NE(lib_.KzGlobalLock(input_), nullptr);
  EXPECT_EQ(lib_.KzGlobalUnlock(input_), 0);
}

TEST_F(SharedLibraryExport, FileOutput) {
  char path[] = "/tmp/kzcss_abi_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  uint32_t size = 0;
  EXPECT_EQ(lib_.KZ_Export(input_, fd, nullptr, nullptr, &size), KZ_STATUS_OK);
  std::string text(4096, '\0');
  const ssize_t n = pread(fd, text.data(), text.size(), 0);
  // The file is closed and unlinked before the result of pread is asserted, so a failed read
  // leaves nothing behind in /tmp.
  close(fd);
  unlink(path);
  ASSERT_GE(n, 0);
  text.resize(static_cast<size_t>(n));
  EXPECT_EQ(text, kHeading1);
  EXPECT_EQ(size, text.size());
}

TEST_F(SharedLibraryExport, FailuresReturnTheirStatus) {
  // 42 is a marker: none of the three failing calls may write a size, which the last line checks.
  uint32_t size = 42;
  EXPECT_EQ(lib_.KZ_Export(input_, -1, nullptr, nullptr, &size), KZ_STATUS_WRITE_FAILED);
  EXPECT_EQ(lib_.KZ_Export(nullptr, -1, nullptr, nullptr, &size), KZ_STATUS_BAD_INPUT);
  // A descriptor that is not open cannot be cut off.
  EXPECT_EQ(lib_.KZ_Export(input_, 1000000, nullptr, nullptr, &size), KZ_STATUS_WRITE_FAILED);
  EXPECT_EQ(size, 42u);
}

}  // namespace
}  // namespace kzcss::testing
