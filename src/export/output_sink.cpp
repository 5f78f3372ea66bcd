/*
 * Moves collected text out of a buffer into a file or a growing memory block. Open comes first,
 * because it truncates the file or makes the block that Flush extends. Finish comes last and
 * writes out no pending text, so a Flush has to precede it. total_ ties the steps together: it is
 * the offset of the next memory write and the size reported at the end.
 */
#include "export/output_sink.h"

#include <cstring>
#include <limits>

#include "wire/status.h"

namespace kzcss {

namespace {
constexpr uint32_t kBlockFlags = kGlobalMoveable | kGlobalZeroInit;
}  // namespace

OutputSink::OutputSink(Platform& platform, FileHandle output, void* resultAddress,
                       void* sizeAddress)
    : platform_(platform),
      output_(output),
      result_address_(resultAddress),
      size_address_(sizeAddress) {
  buffer_.reserve(kBufferSize);
}

OutputSink::~OutputSink() {
  // The block is only locked inside FlushToMemory, so it is unlocked here.
  if (block_ != nullptr) platform_.GlobalFree(block_);
}

void OutputSink::Open() {
  if (memory_output()) {
    if (result_address_ == nullptr || !platform_.CanWrite(result_address_, sizeof(GlobalHandle))) {
      Raise(FilterStatus::WriteFailed);
    }
    block_ = platform_.GlobalAlloc(kBlockFlags, 1);
    if (block_ == nullptr) Raise(FilterStatus::OutOfGlobalMemory);
  } else if (!platform_.TruncateFile(output_)) {
    Raise(FilterStatus::WriteFailed);
  }
}

void OutputSink::Flush() {
  if (buffer_.empty()) return;
  // The count crosses the interface as 32 bits; refuse rather than wrap.
  const uint64_t after = uint64_t{total_} + buffer_.size();
  // The added 1 is the terminating zero byte, so text plus terminator must also fit in 32 bits.
  if (after + 1 > std::numeric_limits<uint32_t>::max()) {
    Raise(memory_output() ? FilterStatus::OutOfGlobalMemory : FilterStatus::WriteFailed);
  }
  if (memory_output()) {
    FlushToMemory();
  } else {
    FlushToFile();
  }
  // Advanced only after the write succeeded, since FlushToMemory uses the old total_ as its
  // offset.
  total_ = static_cast<uint32_t>(after);
  buffer_.clear();
}

void OutputSink::FlushToMemory() {
  const size_t pendingBytes = buffer_.size();
  // With 6000 bytes written and 500 pending this asks for 6501; the copy fills 6000 to 6499 and
  // the zero-initialised byte 6500 ends the text.
  GlobalHandle grown =
      platform_.GlobalReAlloc(block_, size_t{total_} + pendingBytes + 1, kBlockFlags);
  if (grown == nullptr) Raise(FilterStatus::OutOfGlobalMemory);
  // Assigned only after the null check, so after a failed resize block_ still names the old block
  // and the destructor frees it.
  block_ = grown;
  void* address = platform_.GlobalLock(block_);
  if (address == nullptr) Raise(FilterStatus::OutOfGlobalMemory);
  std::memcpy(static_cast<char*>(address) + total_, buffer_.data(), pendingBytes);
  platform_.GlobalUnlock(block_);
}

void OutputSink::FlushToFile() {
  uint32_t written = 0;
  const uint32_t bytes = static_cast<uint32_t>(buffer_.size());
  if (!platform_.WriteFile(output_, buffer_.data(), bytes, &written) || written != bytes) {
    Raise(FilterStatus::WriteFailed);
  }
}

void OutputSink::Finish() {
  if (memory_output()) {
    GlobalHandle handed = block_;
    std::memcpy(result_address_, &handed, sizeof handed);
    // Ownership has passed to the host; without this the destructor would free the block the host
    // now holds.
    block_ = nullptr;
  }
  if (size_address_ != nullptr && platform_.CanWrite(size_address_, sizeof total_)) {
    std::memcpy(size_address_, &total_, sizeof total_);
  }
}

}  // namespace kzcss
