#include "platform/thread_slot.h"

#include "platform/win32/windows_api.h"

namespace kzcss {
namespace {

// The slot is taken when the DLL is loaded and given back when it is
// unloaded; a process has at least 64 of them for all its modules.
class SlotIndex {
 public:
  SlotIndex() : index_(TlsAlloc()) {}
  ~SlotIndex() {
    if (usable()) TlsFree(index_);
  }
  SlotIndex(const SlotIndex&) = delete;
  SlotIndex& operator=(const SlotIndex&) = delete;

  bool usable() const { return index_ != TLS_OUT_OF_INDEXES; }
  DWORD get() const { return index_; }

 private:
  const DWORD index_;
};

const SlotIndex g_slot;

}  // namespace

void* ThreadSlot() noexcept {
  // TlsGetValue returns null for a slot the thread has not set.
  return g_slot.usable() ? TlsGetValue(g_slot.get()) : nullptr;
}

void SetThreadSlot(void* value) noexcept {
  if (g_slot.usable()) TlsSetValue(g_slot.get(), value);
}

}  // namespace kzcss
