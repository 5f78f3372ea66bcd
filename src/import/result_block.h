// The import result block: a movable, zero-filled global memory block that
// grows by whole records and gets its StyleListHeader written last, into
// the 16 bytes left free at its front.
//
// Promises: every global memory failure raises OutOfGlobalMemory; the block
// is never left locked; until Release() the block is owned here and freed on
// destruction.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace kzcss {

class ResultBlock {
 public:
  ResultBlock() = default;
  ~ResultBlock();
  ResultBlock(const ResultBlock&) = delete;
  ResultBlock& operator=(const ResultBlock&) = delete;

  // Bytes in use, the header included.
  uint32_t bytesInUse() const { return bytes_in_use_; }

  // Grows the block (allocating it on first use) and copies `count` bytes
  // to its end.
  void Append(const uint8_t* bytes, size_t count);

  // Allocates the 16-byte block when nothing was appended, writes the
  // header and hands the block over: the caller owns it from now on.
  GlobalHandle Finish(uint32_t recordCount);

 private:
  GlobalHandle block_ = nullptr;
  uint32_t bytes_in_use_ = 16;
};

}  // namespace kzcss
