// A temporary file for tests of file output (POSIX only): created empty and
// open for reading and writing, removed when the object goes.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace kzcss::testing {

class TempFile {
 public:
  TempFile() {
    char path[] = "/tmp/kzcss-test-XXXXXX";
    fd_ = mkstemp(path);
    path_ = path;
  }
  ~TempFile() {
    if (fd_ >= 0) close(fd_);
    unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  // The whole file, read without moving the descriptor's position.
  std::string Contents() const {
    std::string text;
    char chunk[4096];
    ssize_t n;
    off_t at = 0;
    while ((n = pread(fd_, chunk, sizeof chunk, at)) > 0) {
      text.append(chunk, static_cast<size_t>(n));
      at += n;
    }
    return text;
  }
  off_t Size() const { return lseek(fd_, 0, SEEK_END); }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace kzcss::testing
