// Builds the binary blocks a host hands to KZ_Export, and reads the import
// result block, through the public layouts of kzcss/style_list.h, as any
// host of the DLL would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kzcss::win32test {

using Bytes = std::vector<uint8_t>;

// A paragraph or character style record with an ASCII name (or the UTF-16
// `wideName` when that is not empty) and no extensions; fields not set here
// are zero.
struct RecordLayout {
  std::string name;
  std::u16string wideName;
  uint16_t styleType = 1;
  uint16_t fontWeight = 0;
  uint32_t textColor = 0x40000000;
  uint32_t backColor = 0x50000000;
  uint32_t charValid = 0;
};
Bytes MakeRecord(const RecordLayout& layout);

// An export input block: the 14-byte header (`version`, one named section
// "Doc" of type 2 with an empty body, no tables), then a style table holding
// `records` back to back.
Bytes MakeExportInput(uint16_t version, const std::vector<Bytes>& records);

// The records of an import result block, each as its own byte string;
// empty when the block's header does not describe whole records.
std::vector<Bytes> RecordsOfImportResult(const Bytes& block);

// The UTF-16 name of a record, as code units without the terminator.
std::u16string RecordName(const Bytes& record);

}  // namespace kzcss::win32test
