/*
 * Keeps one process-wide override pointer that decides whether callers get the system platform or
 * an installed replacement.
 */
#include "platform/platform.h"

#include <atomic>

namespace kzcss {
namespace {
std::atomic<Platform*> g_override{nullptr};
}  // namespace

Platform& CurrentPlatform() {
  Platform* replacement = g_override.load(std::memory_order_acquire);
  return replacement != nullptr ? *replacement : SystemPlatform();
}

ScopedPlatformOverride::ScopedPlatformOverride(Platform& replacement)
    : previous_(g_override.exchange(&replacement, std::memory_order_acq_rel)) {}

// Nested overrides must end in reverse order, since each puts back only its own predecessor.
ScopedPlatformOverride::~ScopedPlatformOverride() {
  g_override.store(previous_, std::memory_order_release);
}

}  // namespace kzcss
