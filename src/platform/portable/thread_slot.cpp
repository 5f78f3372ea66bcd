/*
 * Keeps one pointer per thread, null until that thread sets it.
 */
#include "platform/thread_slot.h"

namespace kzcss {
namespace {

thread_local void* t_slot = nullptr;

}  // namespace

void* ThreadSlot() noexcept { return t_slot; }

void SetThreadSlot(void* value) noexcept { t_slot = value; }

}  // namespace kzcss
