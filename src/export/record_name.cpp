#include "export/record_name.h"

#include "filter/status.h"
#include "filter/wire.h"
#include "platform/platform.h"

namespace kzcss {

std::u16string ReadRecordName(const uint8_t* record) {
  const size_t units = wire::ReadU16(record + wire::record::kNameLength) / 2;
  const uint8_t* name = record + wire::record::kName;
  std::u16string text;
  for (size_t i = 0; i < units; ++i) {
    const char16_t unit = static_cast<char16_t>(wire::ReadU16(name + 2 * i));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

std::string RecordNameToAnsi(const uint8_t* record) {
  const std::u16string wide = ReadRecordName(record);
  if (wide.empty()) return std::string();
  Platform& platform = CurrentPlatform();
  const int units = static_cast<int>(wide.size());
  const int needed = platform.WideToAnsi(wide.data(), units, nullptr, 0);
  if (needed <= 0) Raise(FilterStatus::Failed);
  std::string text(static_cast<size_t>(needed), '\0');
  const int written = platform.WideToAnsi(wide.data(), units, text.data(), needed);
  if (written <= 0) Raise(FilterStatus::Failed);
  text.resize(static_cast<size_t>(written));
  return text;
}

}  // namespace kzcss
