/*
 * Reads whole inputs and writes outputs through plain descriptors, retrying calls that a signal
 * interrupts. An AtomicFile goes through Open, then writes by Write or through its descriptor,
 * then Commit; its two members fd_ and temporary_ record what the destructor still has to clean
 * up.
 */
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kztool {
namespace {

// Reads errno, so it has to be called before anything else, such as close, can change it.
std::string Reason() { return std::strerror(errno); }

bool ReadAll(int fd, std::vector<uint8_t>& bytes) {
  uint8_t buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
}

bool WriteAll(int fd, const uint8_t* p, size_t size) {
  while (size > 0) {
    // A write may take only part of the bytes; the loop goes on with the rest.
    ssize_t n = write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool ReadInput(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  if (path == "-") {
    if (!ReadAll(STDIN_FILENO, bytes)) {
      error = "cannot read standard input: " + Reason();
      return false;
    }
    return true;
  }
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + path + ": " + Reason();
    return false;
  }
  struct stat info;
  // Opening a directory for reading succeeds, so it is caught here for a clearer message.
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    error = "cannot read " + path + ": it is a directory";
    return false;
  }
  bool ok = ReadAll(fd, bytes);
  if (!ok) error = "cannot read " + path + ": " + Reason();
  close(fd);
  return ok;
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool AtomicFile::Open(const std::string& target, std::string& error) {
  target_ = target;
  std::string pattern = target + ".kzcss-XXXXXX";
  // mkstemp writes the chosen name over the X characters, so it needs a writable, zero-terminated
  // buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = mkstemp(name.data());
  if (fd_ < 0) {
    error = "cannot create " + target + ": " + Reason();
    return false;
  }
  temporary_ = name.data();
  // mkstemp makes the file private; give it the mode a plain create would.
  mode_t mask = umask(0);
  // The mask can be read only by setting another, so it is put back at once. A mask of 022 gives
  // mode 0644.
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
  return true;
}

bool AtomicFile::Write(const void* data, size_t size, std::string& error) {
  if (!WriteAll(fd_, static_cast<const uint8_t*>(data), size)) {
    error = "cannot write " + target_ + ": " + Reason();
    return false;
  }
  return true;
}

bool AtomicFile::Commit(std::string& error) {
  // EINVAL means that the file does not support syncing, which is not a write error.
  if (fsync(fd_) != 0 && errno != EINVAL) {
    error = "cannot write " + target_ + ": " + Reason();
    return false;
  }
  int fd = fd_;
  // Cleared before close, so the destructor cannot close the same number again even if close
  // fails.
  fd_ = -1;
  if (close(fd) != 0) {
    error = "cannot write " + target_ + ": " + Reason();
    return false;
  }
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = "cannot replace " + target_ + ": " + Reason();
    return false;
  }
  // Cleared only after the rename; until then the destructor still removes the temporary file.
  temporary_.clear();
  return true;
}

bool WriteStdout(const std::string& bytes) {
  // The write below bypasses the stdio buffer, so anything waiting there must go out first to keep
  // the order.
  std::fflush(stdout);
  return WriteAll(STDOUT_FILENO, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace kztool
