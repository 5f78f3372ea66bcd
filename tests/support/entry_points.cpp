#include "support/entry_points.h"

#include "kzcss/style_list.h"

namespace kzcss::testing {

ImportedBlock ImportAndCopy(const EntryPoints& api, const void* text) {
  ImportedBlock imported;
  KzHandle handle = nullptr;
  imported.status = api.KZ_Import(0, 0, text, &handle, 0, 0);
  if (imported.status != KZ_STATUS_OK) {
    if (handle != nullptr) imported.fault = "a failed import stored a handle";
    return imported;
  }
  if (handle == nullptr) {
    imported.fault = "a successful import stored no handle";
    return imported;
  }
  const auto* address = static_cast<const uint8_t*>(api.KzGlobalLock(handle));
  if (address != nullptr) {
    // The system may round the block up; the list ends at bytesInUse.
    const size_t in_use = KzGetU32(address, KZ_LIST_HEADER_BYTES_IN_USE);
    if (in_use > api.KzGlobalSize(handle)) {
      imported.fault = "the list claims more bytes than its block has";
    } else {
      imported.bytes.assign(address, address + in_use);
    }
  }
  api.KzGlobalUnlock(handle);
  if (api.KzGlobalFree(handle) != nullptr) imported.fault = "the block could not be freed";
  return imported;
}

}  // namespace kzcss::testing
