/*
 * Writes a buffer to a POSIX descriptor and cuts a file off at its current position, reporting
 * failure by return value. The write loop runs under a SigpipeGuard and tells it about EPIPE, so
 * that the guard's destructor knows whether there is a signal to remove.
 */
#include "platform/portable/file_output.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

namespace kzcss {
namespace portable {
namespace {

bool ToDescriptor(intptr_t file, int* fd) {
  // A value above INT_MAX would be narrowed to some other descriptor number.
  if (file < 0 || file > INT_MAX) return false;
  *fd = static_cast<int>(file);
  return true;
}

// Blocks SIGPIPE on this thread for its lifetime and swallows a SIGPIPE that
// the guarded writes raised (but not one that was pending before).
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    blocked_ = pthread_sigmask(SIG_BLOCK, &pipe_, &previous_) == 0;
  }
  ~SigpipeGuard() {
    if (!blocked_) return;
    // The signal has to be taken while still blocked, since restoring the mask would deliver it.
    // An earlier pending SIGPIPE merges with ours, so it is left alone.
    if (raised_ && !was_pending_) {
      struct timespec zero = {0, 0};
      while (sigtimedwait(&pipe_, nullptr, &zero) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  void NoteBrokenPipe() { raised_ = true; }

 private:
  sigset_t pipe_;
  sigset_t previous_;
  bool blocked_ = false;
  bool was_pending_ = false;
  bool raised_ = false;
};

}  // namespace

bool WriteToFile(intptr_t file, const void* data, uint32_t bytes, uint32_t* written) {
  if (written != nullptr) *written = 0;
  int fd;
  if (!ToDescriptor(file, &fd)) return false;
  if (bytes == 0) return true;
  if (data == nullptr) return false;

  int saved_errno = errno;
  SigpipeGuard guard;
  const char* p = static_cast<const char*>(data);
  uint32_t done = 0;
  bool ok = true;
  while (done < bytes) {
    ssize_t n = ::write(fd, p + done, bytes - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EPIPE) guard.NoteBrokenPipe();
      ok = false;
      break;
    }
    if (n == 0) break;  // nothing more accepted: a short write, not an error
    done += static_cast<uint32_t>(n);
    // Kept current after every partial write: if 6 of 10 bytes go out before an error, the caller
    // gets false and 6.
    if (written != nullptr) *written = done;
  }
  errno = saved_errno;
  return ok;
}

bool TruncateAtPosition(intptr_t file) {
  int fd;
  if (!ToDescriptor(file, &fd)) return false;
  // Moving by 0 only reads the position; it fails on a pipe, which has none.
  off_t position = ::lseek(fd, 0, SEEK_CUR);
  if (position < 0) return false;
  int rc;
  do {
    rc = ::ftruncate(fd, position);
  } while (rc < 0 && errno == EINTR);
  return rc == 0;
}

}  // namespace portable
}  // namespace kzcss
