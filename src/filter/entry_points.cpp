// The three exported functions. The conversions run on the current
// platform (filter/conversions.h); nothing escapes to the host.
#include <cstring>

#include "filter/conversions.h"
#include "kzcss/kzcss.h"
#include "platform/platform.h"

namespace kzcss {
namespace {

void FillFilterInfo(void* info) {
  Platform& platform = SystemPlatform();
  // The first four bytes hold the caller's record size, so they must be readable before anything
  // else is decided.
  if (info == nullptr || !platform.CanRead(info, 4)) return;
  uint32_t n;
  std::memcpy(&n, info, 4);
  // A larger size is cut to the full record and a smaller one gets a prefix: 100 writes 56 bytes,
  // 20 writes only the first 20.
  if (n >= KZ_FILTER_INFO_SIZE) n = KZ_FILTER_INFO_SIZE;
  if (n < 4) return;
  if (!platform.CanWrite(info, n)) return;

  // Built in a local copy first, so that a short record can be filled by copying its leading n
  // bytes; size then reports the n bytes really written.
  FilterInfo record;
  std::memset(&record, 0, sizeof record);
  record.size = n;
  record.minVersion = KZ_MIN_VERSION;
  record.maxVersion = KZ_MAX_VERSION;
  record.hostValue12 = 1;
  record.hostValue22 = 47;
  std::memcpy(info, &record, n);
}

}  // namespace
}  // namespace kzcss

// FillFilterInfo copies raw bytes of this struct, so any padding would shift the fields the host
// reads.
static_assert(sizeof(FilterInfo) == KZ_FILTER_INFO_SIZE, "FilterInfo must be packed to 56 bytes");

extern "C" KZ_API void KZ_CALL GetFilterInfo(void* info) {
  // A C++ exception must not cross the C interface into the host.
  try {
    kzcss::FillFilterInfo(info);
  } catch (...) {
    // Nothing to report: an unusable record is left unchanged.
  }
}

extern "C" KZ_API uint16_t KZ_CALL KZ_Import(uint32_t hostValue1, uint32_t hostValue2,
                                             const void* text, KzHandle* result,
                                             uint32_t hostValue5, uint32_t hostValue6) {
  return kzcss::RunImport(kzcss::SystemPlatform(), hostValue1, hostValue2, text,
                          static_cast<void*>(result), hostValue5, hostValue6);
}

extern "C" KZ_API uint16_t KZ_CALL KZ_Export(KzHandle input, intptr_t output, KzHandle* result,
                                             const void* hostRecord, uint32_t* size) {
  return kzcss::RunExport(kzcss::SystemPlatform(), static_cast<kzcss::GlobalHandle>(input),
                          static_cast<kzcss::FileHandle>(output), static_cast<void*>(result),
                          hostRecord, static_cast<void*>(size));
}
