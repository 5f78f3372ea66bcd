#include "platform/portable/large_block_cache.h"

#include "platform/portable/address_poisoning.h"

namespace kzcss {
namespace portable {

LargeBlockCache::Block LargeBlockCache::Take(size_t bytes) noexcept {
  std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return Block{source_.Map(bytes), true};
  size_t best = count_;
  for (size_t i = 0; i < count_; ++i) {
    // Of equal sizes the newest, whose pages are likelier still cached.
    if (held_[i].bytes >= bytes && (best == count_ || held_[i].bytes <= held_[best].bytes)) {
      best = i;
    }
  }
  if (best < count_) {
    char* const data = held_[best].data;
    if (held_[best].bytes == bytes) {
      Remove(best);
    } else {
      // The rest stays where it is in the order, as old as the block was.
      held_[best].data += bytes;
      held_[best].bytes -= bytes;
      held_bytes_ -= bytes;
    }
    Unpoison(data, bytes);
    return Block{data, false};
  }
  void* fresh = source_.Map(bytes);
  if (fresh == nullptr && count_ > 0) {
    // Held blocks may be what keeps the system from finding the room.
    ReleaseHeld();
    fresh = source_.Map(bytes);
  }
  return Block{fresh, true};
}

void LargeBlockCache::Give(void* block, size_t bytes) noexcept {
  if (block == nullptr) return;
  std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock() || bytes > limit_) {
    source_.Unmap(block, bytes);
    return;
  }
  // A held neighbour is joined to the block, so that a block cut for a
  // smaller one is whole again once that is freed. Held blocks never touch
  // each other, so there is at most one on each side.
  char* start = static_cast<char*>(block);
  size_t size = bytes;
  for (size_t i = 0; i < count_;) {
    if (held_[i].data + held_[i].bytes == start) {
      start = held_[i].data;
    } else if (start + size != held_[i].data) {
      ++i;
      continue;
    }
    size += held_[i].bytes;
    Remove(i);
  }
  if (size > limit_) {
    Unmap(start, size);
    return;
  }
  // Only the new part: the neighbours were discarded when they came back.
  source_.Discard(block, bytes);
  // A held block is nobody's: a use after it was freed is reported rather
  // than read from the next owner's memory.
  Poison(block, bytes);
  MakeRoom(size);
  held_[count_++] = Held{start, size};
  held_bytes_ += size;
}

void LargeBlockCache::Release() noexcept {
  std::lock_guard<std::mutex> lock(mutex_);
  ReleaseHeld();
}

size_t LargeBlockCache::held_bytes() noexcept {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_bytes_;
}

void LargeBlockCache::Unmap(char* data, size_t bytes) noexcept {
  // The system may map the addresses again for anyone.
  Unpoison(data, bytes);
  source_.Unmap(data, bytes);
}

void LargeBlockCache::Remove(size_t index) noexcept {
  held_bytes_ -= held_[index].bytes;
  for (size_t i = index + 1; i < count_; ++i) held_[i - 1] = held_[i];
  --count_;
}

void LargeBlockCache::MakeRoom(size_t bytes) noexcept {
  while (count_ > 0 && (count_ == kMaxHeld || held_bytes_ + bytes > limit_)) {
    const Held oldest = held_[0];
    Remove(0);
    Unmap(oldest.data, oldest.bytes);
  }
}

void LargeBlockCache::ReleaseHeld() noexcept {
  while (count_ > 0) {
    const Held last = held_[count_ - 1];
    Remove(count_ - 1);
    Unmap(last.data, last.bytes);
  }
}

}  // namespace portable
}  // namespace kzcss
