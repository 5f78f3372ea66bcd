/*
 * Buffers record bytes and passes finished records to the result block when space runs out.
 * BeginRecord marks where the current record starts, and Append and Flush keep that start and its
 * byte count in step.
 */
#include "import/record_staging.h"

#include <cstring>
#include <new>

namespace kzcss {

RecordStaging::RecordStaging(size_t capacity)
    : buffer_(new uint8_t[capacity]), capacity_(capacity) {}

void RecordStaging::BeginRecord() {
  current_start_ = used_;
  current_staged_ = 0;
}

void RecordStaging::Append(const uint8_t* bytes, size_t count, ResultBlock& block) {
  if (count > SIZE_MAX - used_) throw std::bad_alloc();
  // With capacity 100, 60 finished and 30 current bytes, adding 20 flushes the 60, moves the 30 to
  // the front and ends at 50 without growing.
  if (used_ + count > capacity_) {
    if (current_start_ != 0) Flush(false, block);
    if (used_ + count > capacity_) {
      size_t grown_capacity = used_ + count;
      std::unique_ptr<uint8_t[]> grown(new uint8_t[grown_capacity]);
      if (used_ != 0) std::memcpy(grown.get(), buffer_.get(), used_);
      buffer_ = std::move(grown);
      capacity_ = grown_capacity;
    }
  }
  if (count != 0) std::memcpy(buffer_.get() + used_, bytes, count);
  current_staged_ += count;
  used_ += count;
}

void RecordStaging::Flush(bool all, ResultBlock& block) {
  size_t finished = all ? used_ : used_ - current_staged_;
  if (finished == 0) return;
  block.Append(buffer_.get(), finished);
  if (all) {
    current_staged_ = 0;
  } else if (current_staged_ != 0) {
    // The two ranges can overlap, hence memmove.
    std::memmove(buffer_.get(), buffer_.get() + current_start_, current_staged_);
  }
  used_ = current_staged_;
  current_start_ = 0;
}

}  // namespace kzcss
