// Pointer probes: they must tell null, unmapped and read-only memory from
// usable memory without faulting and without changing anything.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/portable/pointer_probes.h"
#include "platform/portable/portable_platform.h"

namespace kzcss {
namespace {

// Makes the kernel refuse the PROCMAP_QUERY request for the rest of the
// calling process, as kernels before 6.11 do, so that the probes fall back
// to the table's lines. False when it cannot be arranged.
bool RefuseMappingQueries() {
  constexpr uint32_t kQueryMapping = 0xC0686611;  // _IOWR('f', 17, 104 bytes)
  // The request is the low half of the second argument.
  constexpr uint32_t kRequest =
      offsetof(seccomp_data, args[1]) + (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0);
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_ioctl, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kRequest),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kQueryMapping, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOTTY),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    return false;
  }
  // The request must now be refused, or the table would go untested.
  const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  unsigned char query[104] = {104};
  const bool refused = fd >= 0 && ioctl(fd, kQueryMapping, query) != 0 && errno == ENOTTY;
  if (fd >= 0) close(fd);
  return refused;
}

// Three adjacent pages: read-write, read-only, inaccessible; and one more
// that is unmapped after the mapping is made.
class PointerProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* m = mmap(nullptr, 4 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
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

  // Calls wrong(case, probe) for each wrong answer about ranges.
  template <typename Wrong>
  void CheckRanges(Wrong wrong) {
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
      if (p_.CanRead(c.address, c.bytes) != c.readable) wrong(c.what, "CanRead");
      if (p_.CanWrite(c.address, c.bytes) != c.writable) wrong(c.what, "CanWrite");
    }
  }

  // The same for strings, which end with the last byte of the read-only
  // page, followed by the inaccessible page, and then without terminator.
  template <typename Wrong>
  void CheckStrings(Wrong wrong) {
    char* last = NoAccess() - 1;
    mprotect(ReadWrite(), 2 * page_, PROT_READ | PROT_WRITE);
    std::memset(ReadWrite(), 'b', 2 * page_);
    *last = '\0';
    mprotect(ReadOnly(), page_, PROT_READ);
    struct Case {
      const char* what;
      const char* address;
      bool readable;
    };
    const Case terminated[] = {
        {"the empty string", last, true},
        {"ends at the boundary", last - 100, true},
        {"crosses two mappings", ReadWrite(), true},
        {"null", nullptr, false},
        {"inaccessible page", NoAccess(), false},
        {"unmapped page", Unmapped(), false},
    };
    for (const Case& c : terminated) {
      if (p_.CanReadString(c.address) != c.readable) wrong(c.what, "CanReadString");
    }
    mprotect(ReadOnly(), page_, PROT_READ | PROT_WRITE);
    *last = 'b';
    mprotect(ReadOnly(), page_, PROT_READ);
    const Case unterminated[] = {
        {"runs into the inaccessible page", last - 100, false},
        {"crosses two mappings into the inaccessible page", ReadWrite(), false},
    };
    for (const Case& c : unterminated) {
      if (p_.CanReadString(c.address) != c.readable) wrong(c.what, "CanReadString");
    }
    if (*last != 'b') wrong("the probes changed memory", "CanReadString");
  }

  Platform& p_ = SystemPlatform();
  size_t page_ = 0;
  char* base_ = nullptr;
};

void ReportWrong(const char* what, const char* probe) { ADD_FAILURE() << probe << ": " << what; }

TEST_F(PointerProbeTest, RangesAreJudgedByEveryPageTheyTouch) { CheckRanges(ReportWrong); }

TEST_F(PointerProbeTest, StringsNeedTheirTerminatorInReadableMemory) { CheckStrings(ReportWrong); }

// Where the kernel answers no queries about single mappings, the table's
// lines give the same answers.
TEST_F(PointerProbeTest, TheTableAnswersWhereTheKernelIsNotAsked) {
  constexpr int kNotArranged = 100;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!RefuseMappingQueries()) _exit(kNotArranged);
    int wrong = 0;
    const auto count = [&wrong](const char*, const char*) { ++wrong; };
    CheckRanges(count);
    CheckStrings(count);
    _exit(wrong < kNotArranged ? wrong : kNotArranged - 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNotArranged) {
    GTEST_SKIP() << "the kernel's mapping queries cannot be refused here";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0) << "wrong answers from the table";
}

TEST_F(PointerProbeTest, TerminatorFoundAtEveryAlignmentAndDistance) {
  // The search reads aligned words: a terminator must be found whatever the
  // string's start and length, and a missing one never, right up to the
  // inaccessible page.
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

// A forked child must be answered about its own memory, not its parent's.
TEST_F(PointerProbeTest, AForkedChildIsAnsweredAboutItsOwnMemory) {
  ASSERT_TRUE(p_.CanWrite(ReadWrite(), page_));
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
