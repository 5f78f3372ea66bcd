// The import result block: a movable global memory block in which the
// records are built in place, one after the other, behind the 16 bytes
// left free at its front for the StyleListHeader, which is written last.
//
// The block keeps room beyond the bytes in use: a reservation from the
// caller's estimate, and otherwise growth by half of the room each time, so
// that a block of n bytes is resized O(log n) times and the records are
// never copied from a buffer. While records are being built the block stays
// locked; Finish shrinks it to the bytes in use before handing it over.
//
// Promises: every global memory failure raises OutOfGlobalMemory; every
// byte in use has been written by the caller or by Finish (the room is not
// zero-filled, so the caller must write what it extends by); no address is
// kept locked once the block is handed over or freed; until Finish the
// block is owned here and freed on destruction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace kzcss {

class ResultBlock {
 public:
  // The block is allocated from `platform`, which must outlive this
  // object. `largestReservation` caps what Reserve asks for at once (tests
  // use a small cap so that the block grows often).
  explicit ResultBlock(Platform& platform, size_t largestReservation = SIZE_MAX)
      : platform_(platform), largest_reservation_(largestReservation) {}
  ~ResultBlock();
  ResultBlock(const ResultBlock&) = delete;
  ResultBlock& operator=(const ResultBlock&) = delete;

  // Bytes in use, the header included.
  uint32_t bytesInUse() const { return bytes_in_use_; }

  // Makes room for `count` more bytes (at most the largest reservation),
  // allocating the block unless that is no room at all. A hint: an estimate
  // that would not fit in 32 bits asks for what fits.
  void Reserve(size_t count);

  // Adds `count` bytes at the end and returns their address, which stays
  // valid until the next Reserve, Extend or Finish. The bytes are not
  // initialised.
  uint8_t* Extend(size_t count) {
    if (address_ == nullptr || count > room_ - bytes_in_use_) Grow(count);
    uint8_t* at = address_ + bytes_in_use_;
    bytes_in_use_ += static_cast<uint32_t>(count);
    return at;
  }

  // Copies `count` bytes to the end.
  void Append(const uint8_t* bytes, size_t count) {
    if (count != 0) std::memcpy(Extend(count), bytes, count);
  }

  // The address of the byte at `offset` (below bytesInUse()), valid like an
  // address from Extend.
  uint8_t* At(uint32_t offset) { return address_ + offset; }

  // Allocates the 16-byte block when nothing was added, writes the header,
  // shrinks the block to the bytes in use and hands it over: the caller
  // owns it from now on.
  GlobalHandle Finish(uint32_t recordCount);

 private:
  // Resizes (or allocates) to room for `count` more bytes than in use.
  void Grow(size_t count);
  // Gives the block exactly `room` bytes and locks it again.
  void Resize(size_t room);

  Platform& platform_;
  size_t largest_reservation_;
  GlobalHandle block_ = nullptr;
  uint8_t* address_ = nullptr;  // while the block is locked
  size_t room_ = 16;            // the block's size once allocated
  uint32_t bytes_in_use_ = 16;
};

}  // namespace kzcss
