// Reading an input file (or standard input for "-") and writing an output
// file so that it appears only complete: the bytes go to a temporary file in
// the same directory, which replaces the target only on Commit. A writer
// that is destroyed without Commit removes its temporary file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kztool {

// False with `error` ("cannot read FILE: reason") when the file cannot be
// opened or read.
bool ReadInput(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file next to `target`.
  bool Open(const std::string& target, std::string& error);
  // The temporary file's descriptor, open for writing at offset 0.
  int descriptor() const { return fd_; }
  bool Write(const void* data, size_t size, std::string& error);
  // Flushes, closes and renames the temporary file over the target.
  bool Commit(std::string& error);

 private:
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
};

// Writes all of `bytes` to standard output; false on a write error.
bool WriteStdout(const std::string& bytes);

}  // namespace kztool
