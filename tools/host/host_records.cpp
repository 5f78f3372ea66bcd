#include "host/host_records.h"

#include <utility>

#include "host/record_layout.h"

namespace kztool {

std::vector<StyleRecord> HostRecordsFromImport(std::vector<StyleRecord> imported) {
  for (StyleRecord& record : imported) {
    if ((record.U32(rec::kParaValid) & para_bit::kListType) == 0)
      PutU16(record.fixed.data() + rec::kListType, kHostListType);
    record.original.clear();
  }
  return imported;
}

}  // namespace kztool
