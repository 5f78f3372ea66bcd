/*
 * Turns imported records into those a host would hold, editing them in place so that count, order
 * and valid bits stay unchanged.
 */
#include "host/host_records.h"

#include <utility>

#include "kzcss/style_list.h"

namespace kztool {

std::vector<StyleRecord> HostRecordsFromImport(std::vector<StyleRecord> imported) {
  for (StyleRecord& record : imported) {
    if ((record.U32(KZ_RECORD_PARA_VALID) & KZ_PARA_VALID_LIST_TYPE) == 0)
      KzPutU16(record.fixed.data() + KZ_RECORD_LIST_TYPE, 0, kHostListType);
    record.original.clear();
  }
  return imported;
}

}  // namespace kztool
