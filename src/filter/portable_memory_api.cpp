// The host's side of movable global memory on the portable build. A Linux
// host has no kernel global memory, so the library that allocates the blocks
// it hands over also lets the host lock, resize and free them. These always
// use the system platform, never a test override: they stand in for the
// kernel, not for the filter.
#include "kzcss/kzcss.h"
#include "platform/platform.h"

using kzcss::GlobalHandle;
using kzcss::SystemPlatform;

namespace {
GlobalHandle ToInternal(KzHandle h) { return static_cast<GlobalHandle>(h); }
KzHandle ToPublic(GlobalHandle h) { return static_cast<KzHandle>(h); }
}  // namespace

extern "C" KZ_API KzHandle KzGlobalAlloc(uint32_t flags, size_t bytes) {
  return ToPublic(SystemPlatform().GlobalAlloc(flags, bytes));
}
extern "C" KZ_API KzHandle KzGlobalReAlloc(KzHandle block, size_t bytes, uint32_t flags) {
  return ToPublic(SystemPlatform().GlobalReAlloc(ToInternal(block), bytes, flags));
}
extern "C" KZ_API void* KzGlobalLock(KzHandle block) {
  return SystemPlatform().GlobalLock(ToInternal(block));
}
extern "C" KZ_API int KzGlobalUnlock(KzHandle block) {
  return SystemPlatform().GlobalUnlock(ToInternal(block)) ? 1 : 0;
}
extern "C" KZ_API size_t KzGlobalSize(KzHandle block) {
  return SystemPlatform().GlobalSize(ToInternal(block));
}
extern "C" KZ_API KzHandle KzGlobalFree(KzHandle block) {
  return ToPublic(SystemPlatform().GlobalFree(ToInternal(block)));
}
