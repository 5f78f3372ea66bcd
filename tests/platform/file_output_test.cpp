// File output on POSIX descriptors: writes report their byte counts, and a
// truncation cuts the file at the current position.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/portable/portable_platform.h"
#include "support/temp_file.h"

namespace kzcss {
namespace {

using ::kzcss::testing::TempFile;

// Checks writing and truncating on real POSIX descriptors, with temporary files for content and
// position and pipes for descriptors that cannot seek. WriteFile returns success and stores the
// byte count separately, setting it to 0 on failure. TruncateFile takes the descriptor's current
// position as the new length, so the position is set with lseek first.
TEST(FileOutputTest, WriteReportsBytesWritten) {
  TempFile file;
  ASSERT_GE(file.fd(), 0);
  Platform& p = SystemPlatform();
  uint32_t written = 77;
  ASSERT_TRUE(p.WriteFile(file.fd(), "hello ", 6, &written));
  EXPECT_EQ(written, 6u);
  ASSERT_TRUE(p.WriteFile(file.fd(), "world", 5, &written));
  EXPECT_EQ(written, 5u);
  // An empty write succeeds and still replaces the earlier count of 5.
  ASSERT_TRUE(p.WriteFile(file.fd(), "ignored", 0, &written));
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(file.Contents(), "hello world");
}

TEST(FileOutputTest, TruncateCutsAtTheCurrentPosition) {
  TempFile file;
  ASSERT_GE(file.fd(), 0);
  ASSERT_EQ(write(file.fd(), "0123456789", 10), 10);
  ASSERT_EQ(lseek(file.fd(), 4, SEEK_SET), 4);
  Platform& p = SystemPlatform();
  ASSERT_TRUE(p.TruncateFile(file.fd()));
  EXPECT_EQ(file.Contents(), "0123");
  EXPECT_EQ(lseek(file.fd(), 0, SEEK_CUR), 4);  // the position is kept
  uint32_t written = 0;
  ASSERT_TRUE(p.WriteFile(file.fd(), "ab", 2, &written));
  EXPECT_EQ(file.Contents(), "0123ab");
}

TEST(FileOutputTest, UnusableDescriptorsAreRefused) {
  Platform& p = SystemPlatform();
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  // Duplicating and then closing yields a number that was valid a moment ago. Nothing below opens
  // another descriptor that could take it over.
  int closed = dup(pipe_fds[1]);
  ASSERT_GE(closed, 0);
  close(closed);

  struct Case {
    const char* what;
    FileHandle file;
    bool writes;
    bool truncates;
  };
  // The handle type is wider than int: 1 << 40 cut down to 32 bits would be 0, a different
  // descriptor, so it has to be refused before narrowing.
  const Case cases[] = {
      {"invalid handle value", kInvalidFile, false, false},
      {"closed descriptor", closed, false, false},
      {"descriptor beyond int", FileHandle{1} << 40, false, false},
      {"read end of a pipe", pipe_fds[0], false, false},
      {"write end of a pipe has no position", pipe_fds[1], true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint32_t written = 99;
    EXPECT_EQ(p.WriteFile(c.file, "abc", 3, &written), c.writes);
    EXPECT_EQ(written, c.writes ? 3u : 0u);
    EXPECT_EQ(p.TruncateFile(c.file), c.truncates);
  }
  char back[4] = {};
  // Only the row for the write end put data into the pipe, so exactly these three bytes are
  // waiting.
  ASSERT_EQ(read(pipe_fds[0], back, 3), 3);
  EXPECT_STREQ(back, "abc");
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

TEST(FileOutputTest, BrokenPipeFailsWithoutEndingTheProcess) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  // With no reader left, a write raises SIGPIPE, whose default action ends the process. Reaching
  // the checks below is therefore part of the test.
  close(pipe_fds[0]);
  uint32_t written = 99;
  EXPECT_FALSE(SystemPlatform().WriteFile(pipe_fds[1], "abc", 3, &written));
  EXPECT_EQ(written, 0u);
  // No SIGPIPE is left pending for the thread.
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
  close(pipe_fds[1]);
}

}  // namespace
}  // namespace kzcss
