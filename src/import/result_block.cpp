#include "import/result_block.h"

#include <cstring>

#include "filter/status.h"
#include "filter/wire.h"

namespace kzcss {
namespace {

constexpr uint32_t kZeroFilledMovable = kGlobalMoveable | kGlobalZeroInit;

// Locks for its lifetime, so an exception cannot leave the block locked.
class LockedBlock {
 public:
  explicit LockedBlock(GlobalHandle block)
      : block_(block), address_(static_cast<uint8_t*>(CurrentPlatform().GlobalLock(block))) {
    if (address_ == nullptr) Raise(FilterStatus::OutOfGlobalMemory);
  }
  ~LockedBlock() { CurrentPlatform().GlobalUnlock(block_); }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  uint8_t* address() const { return address_; }

 private:
  GlobalHandle block_;
  uint8_t* address_;
};

}  // namespace

ResultBlock::~ResultBlock() {
  if (block_ != nullptr) CurrentPlatform().GlobalFree(block_);
}

void ResultBlock::Append(const uint8_t* bytes, size_t count) {
  if (count == 0) return;
  if (count > UINT32_MAX - bytes_in_use_) Raise(FilterStatus::OutOfGlobalMemory);
  uint32_t new_size = bytes_in_use_ + static_cast<uint32_t>(count);
  Platform& platform = CurrentPlatform();
  if (block_ == nullptr) {
    block_ = platform.GlobalAlloc(kZeroFilledMovable, new_size);
    if (block_ == nullptr) Raise(FilterStatus::OutOfGlobalMemory);
  } else {
    // The grown bytes are all overwritten below, so they need no zero fill.
    GlobalHandle grown = platform.GlobalReAlloc(block_, new_size, kGlobalMoveable);
    if (grown == nullptr) Raise(FilterStatus::OutOfGlobalMemory);
    block_ = grown;
  }
  LockedBlock locked(block_);
  std::memcpy(locked.address() + bytes_in_use_, bytes, count);
  bytes_in_use_ = new_size;
}

GlobalHandle ResultBlock::Finish(uint32_t recordCount) {
  if (block_ == nullptr) {
    block_ = CurrentPlatform().GlobalAlloc(kZeroFilledMovable, wire::list_header::kSize);
    if (block_ == nullptr) Raise(FilterStatus::OutOfGlobalMemory);
  }
  {
    LockedBlock locked(block_);
    uint8_t* header = locked.address();
    wire::WriteU32(header + wire::list_header::kBytesInUse, bytes_in_use_);
    wire::WriteU32(header + wire::list_header::kHeaderSize, wire::list_header::kSize);
    wire::WriteU32(header + wire::list_header::kConstant, wire::list_header::kConstantValue);
    wire::WriteU32(header + wire::list_header::kRecordCount, recordCount);
  }
  GlobalHandle handed_over = block_;
  block_ = nullptr;
  return handed_over;
}

}  // namespace kzcss
