// Where export text goes: the host's file, or a growing movable global
// memory block that is handed to the host at the end.
//
// Text is collected in a buffer of 8000 bytes and written out whenever the
// caller asks (the writer asks once 6000 bytes are pending). A piece longer
// than the space left grows the buffer instead of overrunning it, so the
// bytes and the points at which they are written out do not depend on the
// buffer's size.
//
// Promises: the memory block always ends with one zero byte after the text;
// nothing is stored through the result or size address before Finish();
// a memory block that Finish() did not hand over is freed on destruction.
// The caller must ensure: the addresses stay valid while the sink lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace kzcss {

class OutputSink {
 public:
  static constexpr size_t kBufferSize = 8000;
  static constexpr uint32_t kFlushThreshold = 6000;

  // `output` is a file, or kInvalidFile for memory output. `platform`
  // writes the file or holds the block, and must outlive the sink.
  OutputSink(Platform& platform, FileHandle output, void* resultAddress, void* sizeAddress);
  ~OutputSink();
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;

  // Memory output: status 5 without a writable result address, 3 when the
  // 1-byte block cannot be allocated. File output: truncates the file at its
  // current position, status 5 on failure.
  void Open();

  void Append(std::string_view text) { buffer_.append(text); }
  uint32_t pending() const { return static_cast<uint32_t>(buffer_.size()); }
  uint32_t total() const { return total_; }

  // Writes the pending bytes out; status 3 (memory) or 5 (file) on failure.
  void Flush();

  // Memory output: hands the block to the host. Stores the total through
  // the size address when it is given and writable.
  void Finish();

 private:
  bool memory_output() const { return output_ == kInvalidFile; }
  void FlushToMemory();
  void FlushToFile();

  Platform& platform_;
  FileHandle output_;
  void* result_address_;
  void* size_address_;
  GlobalHandle block_ = nullptr;  // owned until Finish()
  uint32_t total_ = 0;
  std::string buffer_;
};

}  // namespace kzcss
