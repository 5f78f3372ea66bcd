/*
 * Keeps C-heap blocks behind handles that are checked against a slot table before use. Alloc takes
 * a slot from the free list or the end of the table; the calls that are given a handle look it up
 * with Find under the same mutex, and Free puts the slot back on the list. A slot's generation
 * rises when it is taken and again when it is freed, so its parity tells live from free and its
 * value tells one owner from the next. Slot pointers hold only while the mutex is held, since
 * growing the table may move it.
 */
#include "platform/portable/global_memory_table.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

#if defined(__SANITIZE_ADDRESS__)
#define KZCSS_ADDRESS_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KZCSS_ADDRESS_POISONING 1
#endif
#endif
#if defined(KZCSS_ADDRESS_POISONING)
#include <sanitizer/asan_interface.h>
#endif

namespace kzcss {
namespace portable {
namespace {

// A handle packs (slot index + 1) into the low half and the slot's
// generation, mixed with a fixed pattern, into the high half. Small integers
// and ordinary addresses therefore never name a live slot.
constexpr int kIndexBits = sizeof(uintptr_t) >= 8 ? 32 : 16;
constexpr uintptr_t kIndexMask = (uintptr_t{1} << kIndexBits) - 1;
constexpr uintptr_t kGenerationMask = kIndexMask;
constexpr uintptr_t kGenerationPattern = 0x4B5Au & kGenerationMask;
// The low half stores index + 1 and 0 names no slot, so the count stays below the mask: with 16
// index bits the last index is 0xFFFD, stored as 0xFFFE.
constexpr uint32_t kMaxSlots = static_cast<uint32_t>(kIndexMask - 1);

// Slot 0 in its first use has generation 1: the high half is 1 ^ 0x4B5A = 0x4B5B, which makes the
// 64-bit handle 0x4B5B00000001.
void* MakeHandle(uint32_t index, uint32_t generation) {
  uintptr_t high = (generation ^ kGenerationPattern) & kGenerationMask;
  uintptr_t value = (high << kIndexBits) | (uintptr_t{index} + 1);
  return reinterpret_cast<void*>(value);
}

// The bytes between the reported size and the capacity must not be touched
// by callers; under AddressSanitizer they are poisoned so that a caller who
// writes past the size is reported. Without the sanitizer both do nothing.
void HideSpare(uint8_t* data, size_t size, size_t capacity) {
#if defined(KZCSS_ADDRESS_POISONING)
  if (data != nullptr && capacity > size) ASAN_POISON_MEMORY_REGION(data + size, capacity - size);
#else
  (void)data, (void)size, (void)capacity;
#endif
}

void ExposeAll(uint8_t* data, size_t capacity) {
#if defined(KZCSS_ADDRESS_POISONING)
  if (data != nullptr) ASAN_UNPOISON_MEMORY_REGION(data, capacity);
#else
  (void)data, (void)capacity;
#endif
}

}  // namespace

// Takes no lock, so no other thread may still be inside the table. Blocks their owners never freed
// are released here.
GlobalMemoryTable::~GlobalMemoryTable() {
  for (uint32_t i = 0; i < slot_count_; ++i) {
    if (slots_[i].generation & 1) {
      ExposeAll(slots_[i].data, slots_[i].capacity);
      std::free(slots_[i].data);
    }
  }
  std::free(slots_);
}

GlobalMemoryTable::Slot* GlobalMemoryTable::Find(void* handle) {
  uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  uintptr_t index_plus_one = value & kIndexMask;
  if (index_plus_one == 0 || index_plus_one > slot_count_) return nullptr;
  Slot& slot = slots_[index_plus_one - 1];
  if ((slot.generation & 1) == 0) return nullptr;
  // Rebuilding the handle checks the high half too: one made at generation 1 is refused once the
  // slot has been reused at generation 3.
  if (MakeHandle(static_cast<uint32_t>(index_plus_one - 1), slot.generation) != handle)
    return nullptr;
  return &slot;
}

bool GlobalMemoryTable::GrowTable() {
  if (slot_capacity_ >= kMaxSlots) return false;
  uint32_t wanted = slot_capacity_ == 0 ? 64 : slot_capacity_ * 2;
  // Doubling can pass the limit or wrap around in 32 bits; either way the table gets kMaxSlots.
  // With 16 index bits, 32768 slots grow to 65534, not 65536.
  if (wanted > kMaxSlots || wanted < slot_capacity_) wanted = kMaxSlots;
  void* grown = std::realloc(slots_, sizeof(Slot) * wanted);
  if (grown == nullptr) return false;
  slots_ = static_cast<Slot*>(grown);
  slot_capacity_ = wanted;
  return true;
}

void* GlobalMemoryTable::Alloc(uint32_t flags, size_t bytes) {
  uint8_t* data = nullptr;
  if (bytes > 0) {
    data = static_cast<uint8_t*>((flags & kGlobalZeroInit) != 0 ? std::calloc(bytes, 1)
                                                                : std::malloc(bytes));
    if (data == nullptr) return nullptr;
  }
  // The block was allocated before locking, so other threads do not wait for the heap call or the
  // zeroing.
  std::lock_guard<std::mutex> guard(mutex_);
  uint32_t index;
  if (free_head_ != kNoSlot) {
    index = free_head_;
    free_head_ = slots_[index].next_free;
  } else {
    if (slot_count_ == slot_capacity_ && !GrowTable()) {
      std::free(data);
      return nullptr;
    }
    index = slot_count_++;
    // realloc leaves new slots uninitialised; an even start is what makes the increment below mark
    // the slot as in use.
    slots_[index].generation = 0;
  }
  Slot& slot = slots_[index];
  slot.generation += 1;  // even (free) -> odd (in use)
  slot.data = data;
  slot.size = bytes;
  slot.capacity = bytes;
  slot.locks = 0;
  slot.next_free = kNoSlot;
  ++live_;
  return MakeHandle(index, slot.generation);
}

void* GlobalMemoryTable::ReAlloc(void* handle, size_t bytes, uint32_t flags) {
  std::lock_guard<std::mutex> guard(mutex_);
  Slot* slot = Find(handle);
  if (slot == nullptr) return nullptr;

  if (bytes > slot->capacity) {
    // Refused even if realloc could have grown the block in place, since that cannot be known
    // beforehand.
    if (slot->locks > 0 && !(flags & kGlobalMoveable)) return nullptr;
    size_t doubled = slot->capacity * 2;
    // Doubling is used only when it exceeds the request and did not overflow: from a capacity of
    // 100, a request for 150 gets 200 and one for 300 gets exactly 300.
    size_t capacity = doubled > bytes && doubled / 2 == slot->capacity ? doubled : bytes;
    ExposeAll(slot->data, slot->capacity);
    auto* moved = static_cast<uint8_t*>(std::realloc(slot->data, capacity));
    // A failed realloc leaves the old block intact, so the exact size can still be tried.
    if (moved == nullptr && capacity != bytes) {
      capacity = bytes;
      moved = static_cast<uint8_t*>(std::realloc(slot->data, capacity));
    }
    if (moved == nullptr) {
      HideSpare(slot->data, slot->size, slot->capacity);
      return nullptr;
    }
    slot->data = moved;
    slot->capacity = capacity;
  } else {
    ExposeAll(slot->data, slot->capacity);
  }
  // Spare bytes may hold old content: a block shrunk from 100 to 40 and grown to 80 needs bytes 40
  // to 79 cleared, although nothing was reallocated.
  if ((flags & kGlobalZeroInit) && bytes > slot->size)
    std::memset(slot->data + slot->size, 0, bytes - slot->size);
  slot->size = bytes;
  HideSpare(slot->data, slot->size, slot->capacity);
  return handle;
}

void* GlobalMemoryTable::Lock(void* handle) {
  std::lock_guard<std::mutex> guard(mutex_);
  Slot* slot = Find(handle);
  if (slot == nullptr || slot->size == 0) return nullptr;
  // One more lock would wrap the count to 0 and make the block look unlocked.
  if (slot->locks == UINT32_MAX) return nullptr;
  ++slot->locks;
  return slot->data;
}

bool GlobalMemoryTable::Unlock(void* handle) {
  std::lock_guard<std::mutex> guard(mutex_);
  Slot* slot = Find(handle);
  if (slot == nullptr || slot->locks == 0) return false;
  --slot->locks;
  return slot->locks > 0;
}

size_t GlobalMemoryTable::Size(void* handle) {
  std::lock_guard<std::mutex> guard(mutex_);
  Slot* slot = Find(handle);
  return slot == nullptr ? 0 : slot->size;
}

void* GlobalMemoryTable::Free(void* handle) {
  if (handle == nullptr) return nullptr;
  uint8_t* data;
  size_t capacity;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    Slot* slot = Find(handle);
    if (slot == nullptr) return handle;
    data = slot->data;
    capacity = slot->capacity;
    slot->data = nullptr;
    slot->size = slot->capacity = 0;
    slot->locks = 0;
    slot->generation += 1;  // odd (in use) -> even (free)
    uint32_t index = static_cast<uint32_t>(slot - slots_);
    slot->next_free = free_head_;
    free_head_ = index;
    --live_;
  }
  // The slot is already free and its handle stale, so no other call can reach the data and the
  // heap work needs no mutex.
  ExposeAll(data, capacity);
  std::free(data);
  return nullptr;
}

size_t GlobalMemoryTable::LiveBlocks() {
  std::lock_guard<std::mutex> guard(mutex_);
  return live_;
}

}  // namespace portable
}  // namespace kzcss
