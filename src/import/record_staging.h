// The staging buffer in which import records are built in place before they
// move, whole and in order, into the result block.
//
// Promises: a record is never split between the buffer and the block;
// finished records move out only when the buffer would overflow, so the
// result block is resized rarely. A record larger than the capacity grows
// the buffer to exactly the size needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "import/result_block.h"

namespace kzcss {

class RecordStaging {
 public:
  static constexpr size_t kDefaultCapacity = 64000;

  explicit RecordStaging(size_t capacity = kDefaultCapacity);

  // The next record starts at the end of the staged bytes.
  void BeginRecord();
  // Appends to the current record, first moving the finished records into
  // `block` when the buffer has no room.
  void Append(const uint8_t* bytes, size_t count, ResultBlock& block);
  // Moves every staged byte (`all`), or those of the finished records, into
  // `block`.
  void Flush(bool all, ResultBlock& block);

  // Start of the current record's staged bytes.
  uint8_t* currentRecord() { return buffer_.get() + current_start_; }
  size_t capacity() const { return capacity_; }

 private:
  std::unique_ptr<uint8_t[]> buffer_;
  size_t capacity_;
  size_t used_ = 0;
  size_t current_start_ = 0;
  size_t current_staged_ = 0;
};

}  // namespace kzcss
