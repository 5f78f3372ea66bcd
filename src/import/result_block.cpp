#include "import/result_block.h"

#include "wire/blocks.h"
#include "wire/status.h"

namespace kzcss {
namespace {

// Small blocks start with this much room, so that the first records do not
// resize the block one by one.
constexpr size_t kFirstRoom = 4096;
// bytesInUse and the record sizes are 32-bit fields.
constexpr size_t kLargestBlock = UINT32_MAX;

}  // namespace

ResultBlock::~ResultBlock() {
  if (block_ == nullptr) return;
  if (address_ != nullptr) platform_.GlobalUnlock(block_);
  platform_.GlobalFree(block_);
}

void ResultBlock::Reserve(size_t count) {
  if (count > largest_reservation_) count = largest_reservation_;
  if (count > kLargestBlock - bytes_in_use_) count = kLargestBlock - bytes_in_use_;
  size_t wanted = bytes_in_use_ + count;
  if (wanted > room_) Resize(wanted);
}

void ResultBlock::Grow(size_t count) {
  if (count > kLargestBlock - bytes_in_use_) Raise(FilterStatus::OutOfGlobalMemory);
  size_t needed = bytes_in_use_ + count;
  size_t room = block_ == nullptr ? kFirstRoom : room_ + room_ / 2;
  if (room < kFirstRoom) room = kFirstRoom;
  if (room > kLargestBlock) room = kLargestBlock;
  if (room < needed) room = needed;
  Resize(room);
}

void ResultBlock::Resize(size_t room) {
  if (block_ == nullptr) {
    block_ = platform_.GlobalAlloc(kGlobalMoveable, room);
    if (block_ == nullptr) Raise(FilterStatus::OutOfGlobalMemory);
  } else {
    // Unlocked first, so that the block may move on any platform.
    if (address_ != nullptr) {
      platform_.GlobalUnlock(block_);
      address_ = nullptr;
    }
    GlobalHandle resized = platform_.GlobalReAlloc(block_, room, kGlobalMoveable);
    if (resized == nullptr) Raise(FilterStatus::OutOfGlobalMemory);
    block_ = resized;
  }
  room_ = room;
  address_ = static_cast<uint8_t*>(platform_.GlobalLock(block_));
  if (address_ == nullptr) Raise(FilterStatus::OutOfGlobalMemory);
}

GlobalHandle ResultBlock::Finish(uint32_t recordCount) {
  if (block_ == nullptr) Resize(wire::list_header::kSize);
  uint8_t* header = address_;
  wire::WriteU32(header + wire::list_header::kBytesInUse, bytes_in_use_);
  wire::WriteU32(header + wire::list_header::kHeaderSize, wire::list_header::kSize);
  wire::WriteU32(header + wire::list_header::kConstant, wire::list_header::kConstantValue);
  wire::WriteU32(header + wire::list_header::kRecordCount, recordCount);

  platform_.GlobalUnlock(block_);
  address_ = nullptr;
  if (room_ != bytes_in_use_) {
    // The host sees the block's size, so the spare room goes.
    GlobalHandle shrunk = platform_.GlobalReAlloc(block_, bytes_in_use_, kGlobalMoveable);
    if (shrunk == nullptr) Raise(FilterStatus::OutOfGlobalMemory);
    block_ = shrunk;
    room_ = bytes_in_use_;
  }
  GlobalHandle handed_over = block_;
  block_ = nullptr;
  return handed_over;
}

}  // namespace kzcss
