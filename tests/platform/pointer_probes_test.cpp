// Pointer probes: they must tell null, unmapped and read-only memory from
// usable memory without faulting and without changing anything.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/portable/pointer_probes.h"
#include "platform/portable/portable_platform.h"

namespace kzcss {
namespace {

// Three adjacent pages: read-write, read-only, inaccessible; and one more
// that is unmapped after the mapping is made.
class PointerProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* m = mmap(nullptr, 4 * page_, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(m, MAP_FAILED);
    base_ = static_cast<char*>(m);
    std::memset(base_, 'a', 2 * page_);
    ASSERT_EQ(mprotect(ReadOnly(), page_, PROT_READ), 0);
    ASSERT_EQ(mprotect(NoAccess(), page_, PROT_NONE), 0);
    ASSERT_EQ(munmap(Unmapped(), page_), 0);
  }
  void TearDown() override {
    if (base_ != nullptr) munmap(base_, 3 * page_);
  }
  char* ReadWrite() { return base_; }
  char* ReadOnly() { return base_ + page_; }
  char* NoAccess() { return base_ + 2 * page_; }
  char* Unmapped() { return base_ + 3 * page_; }

  Platform& p_ = SystemPlatform();
  size_t page_ = 0;
  char* base_ = nullptr;
};

TEST_F(PointerProbeTest, RangesAreJudgedByEveryPageTheyTouch) {
  struct Case {
    const char* what;
    const void* address;
    size_t bytes;
    bool readable;
    bool writable;
  };
  const Case cases[] = {
      {"null", nullptr, 4, false, false},
      {"null, zero bytes", nullptr, 0, false, false},
      {"read-write page", ReadWrite(), page_, true, true},
      {"zero bytes anywhere else", NoAccess(), 0, true, true},
      {"read-only page", ReadOnly(), 16, true, false},
      {"read-write into read-only", ReadOnly() - 8, 16, true, false},
      {"read-write and read-only whole", ReadWrite(), 2 * page_, true, false},
      {"inaccessible page", NoAccess(), 1, false, false},
      {"read-only into inaccessible", NoAccess() - 1, 2, false, false},
      {"last readable byte", NoAccess() - 1, 1, true, false},
      {"unmapped page", Unmapped(), 4, false, false},
      {"wraps around the address space", ReadWrite(), ~size_t{0}, false, false},
      {"stack variable", &page_, sizeof page_, true, true},
      {"string literal", "literal", 8, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(p_.CanRead(c.address, c.bytes), c.readable);
    EXPECT_EQ(p_.CanWrite(c.address, c.bytes), c.writable);
  }
}

TEST_F(PointerProbeTest, StringsNeedTheirTerminatorInReadableMemory) {
  // A string that ends exactly with the last byte of the read-only page,
  // followed by the inaccessible page.
  char* last = NoAccess() - 1;
  ASSERT_EQ(mprotect(ReadWrite(), 2 * page_, PROT_READ | PROT_WRITE), 0);
  std::memset(ReadWrite(), 'b', 2 * page_);
  *last = '\0';
  ASSERT_EQ(mprotect(ReadOnly(), page_, PROT_READ), 0);

  EXPECT_TRUE(p_.CanReadString(last));               // the empty string
  EXPECT_TRUE(p_.CanReadString(last - 100));         // ends at the boundary
  EXPECT_TRUE(p_.CanReadString(ReadWrite()));        // crosses two mappings
  EXPECT_FALSE(p_.CanReadString(nullptr));
  EXPECT_FALSE(p_.CanReadString(NoAccess()));
  EXPECT_FALSE(p_.CanReadString(Unmapped()));

  // The same string without its terminator runs into the inaccessible page.
  ASSERT_EQ(mprotect(ReadOnly(), page_, PROT_READ | PROT_WRITE), 0);
  *last = 'b';
  ASSERT_EQ(mprotect(ReadOnly(), page_, PROT_READ), 0);
  EXPECT_FALSE(p_.CanReadString(last - 100));
  EXPECT_FALSE(p_.CanReadString(ReadWrite()));
  EXPECT_EQ(*last, 'b');  // the probe changed nothing
}

TEST_F(PointerProbeTest, TerminatorFoundAtEveryAlignmentAndDistance) {
  // The search reads aligned words and blocks of 64 bytes: a terminator must
  // be found whatever the string's start and length, and a missing one
  // never, right up to the inaccessible page.
  ASSERT_EQ(mprotect(ReadWrite(), 2 * page_, PROT_READ | PROT_WRITE), 0);
  char* end = NoAccess();
  constexpr size_t kWindow = 224;
  for (size_t start = 0; start < 16; ++start) {
    for (size_t length = 0; start + length < kWindow; ++length) {
      std::memset(end - kWindow, 'x', kWindow);
      char* text = end - kWindow + start;
      text[length] = '\0';
      EXPECT_TRUE(p_.CanReadString(text)) << start << " " << length;
      text[length] = 'x';
      EXPECT_FALSE(p_.CanReadString(text)) << start << " " << length;
    }
  }
  // A zero byte just before the start does not count.
  std::memset(end - 64, 'x', 64);
  end[-33] = '\0';
  EXPECT_FALSE(p_.CanReadString(end - 32));
}

// A thread keeps the mapping table open between probes; a forked child
// must not be answered from its parent's table.
TEST_F(PointerProbeTest, AForkedChildIsAnsweredAboutItsOwnMemory) {
  ASSERT_TRUE(p_.CanWrite(ReadWrite(), page_));  // the parent's table is open now
  ASSERT_FALSE(p_.CanWrite(ReadOnly(), 1));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only in the child: the read-write page goes, the read-only one
    // becomes writable.
    int failures = 0;
    failures += munmap(ReadWrite(), page_) != 0;
    failures += mprotect(ReadOnly(), page_, PROT_READ | PROT_WRITE) != 0;
    failures += p_.CanWrite(ReadWrite(), 1);
    failures += p_.CanRead(ReadWrite(), 1);
    failures += !p_.CanWrite(ReadOnly(), page_);
    _exit(failures);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "wrong answers in the child";
  // The parent's memory is as it was, and so are its answers.
  EXPECT_TRUE(p_.CanWrite(ReadWrite(), page_));
  EXPECT_FALSE(p_.CanWrite(ReadOnly(), 1));
}

TEST_F(PointerProbeTest, ProbesChangeNothing) {
  std::vector<char> before(ReadWrite(), ReadWrite() + page_);
  p_.CanWrite(ReadWrite(), page_);
  p_.CanRead(ReadWrite(), page_);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), ReadWrite()));
  // Read-only memory stays read-only: the write probe did not unprotect it.
  EXPECT_FALSE(p_.CanWrite(ReadOnly(), 1));
}

// The kernel's answers about single mappings must give what the table
// gives: the same mappings from any address, and the same writability.
TEST_F(PointerProbeTest, AskingTheKernelAgreesWithTheTable) {
  using portable::AdjacentMappings;
  using portable::MappingAccount;
  using portable::MappingSpan;
  if (!portable::KernelAnswersMappingQueries()) {
    GTEST_SKIP() << "this kernel answers no queries about single mappings";
  }
  // Every mapping of the process, as the table lists it (the kernel's gate
  // area at the top of the address space is listed there but is not a
  // mapping one can ask about).
  struct Range {
    uintptr_t begin, end;
  };
  std::vector<Range> all;
  FILE* maps = std::fopen("/proc/self/maps", "r");
  ASSERT_NE(maps, nullptr);
  unsigned long begin = 0, end = 0;
  while (std::fscanf(maps, "%lx-%lx%*[^\n]", &begin, &end) == 2) {
    if (end <= (uintptr_t{1} << 47)) all.push_back(Range{begin, end});
  }
  std::fclose(maps);
  ASSERT_GT(all.size(), 5u);

  for (const Range& m : all) {
    const uintptr_t probes[] = {m.begin, m.begin + (m.end - m.begin) / 2, m.end - 1};
    for (uintptr_t at : probes) {
      SCOPED_TRACE(testing::Message() << std::hex << at);
      MappingSpan asked[8], table[8];
      const size_t n_asked = AdjacentMappings(MappingAccount::kAsked, reinterpret_cast<void*>(at), asked, 8);
      const size_t n_table = AdjacentMappings(MappingAccount::kTable, reinterpret_cast<void*>(at), table, 8);
      ASSERT_EQ(n_asked, n_table);
      for (size_t i = 0; i < n_asked; ++i) {
        EXPECT_EQ(asked[i].begin, table[i].begin);
        EXPECT_EQ(asked[i].end, table[i].end);
        EXPECT_EQ(asked[i].readable, table[i].readable);
        EXPECT_EQ(asked[i].writable, table[i].writable);
      }
      // A range from here to past the end of the mapping, into the next.
      const void* p = reinterpret_cast<void*>(at);
      for (size_t bytes : {size_t{1}, m.end - at, m.end - at + 1, m.end - at + 3 * page_}) {
        EXPECT_EQ(portable::ProbeWritableBy(MappingAccount::kAsked, p, bytes),
                  portable::ProbeWritableBy(MappingAccount::kTable, p, bytes))
            << bytes;
      }
    }
  }
  // The fixture's pages: read-write, read-only, inaccessible, unmapped.
  for (char* at : {ReadWrite(), ReadOnly(), NoAccess(), Unmapped()}) {
    MappingSpan span[4];
    EXPECT_EQ(AdjacentMappings(MappingAccount::kAsked, at, span, 4),
              AdjacentMappings(MappingAccount::kTable, at, span, 4));
  }
  EXPECT_EQ(AdjacentMappings(MappingAccount::kAsked, Unmapped(), nullptr, 0), 0u);
}

TEST(PointerProbeLargeTest, MultiMegabyteString) {
  // Large enough to span many pages and, with malloc, its own mapping.
  std::string text(12u << 20, 'x');
  EXPECT_TRUE(SystemPlatform().CanReadString(text.c_str()));
  EXPECT_TRUE(SystemPlatform().CanRead(text.data(), text.size() + 1));
  EXPECT_TRUE(SystemPlatform().CanWrite(text.data(), text.size()));
}

TEST(PointerProbeLargeTest, GlobalBlocksAreUsableMemory) {
  Platform& p = SystemPlatform();
  GlobalHandle h = p.GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, 64);
  void* data = p.GlobalLock(h);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(p.CanWrite(data, 64));
  EXPECT_TRUE(p.CanReadString(static_cast<char*>(data)));
  p.GlobalUnlock(h);
  p.GlobalFree(h);
}

}  // namespace
}  // namespace kzcss
