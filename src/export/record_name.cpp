#include "export/record_name.h"

#include <memory>

#include "platform/platform.h"
#include "wire/blocks.h"
#include "wire/status.h"

namespace kzcss {

std::string RecordNameToAnsi(Platform& platform, const uint8_t* record) {
  std::string text;
  RecordNameToAnsi(platform, record, text);
  return text;
}

void RecordNameToAnsi(Platform& platform, const uint8_t* record, std::string& out) {
  out.clear();
  const size_t limit = wire::ReadU16(record + wire::record::kNameLength) / 2;
  const uint8_t* name = record + wire::record::kName;
  size_t units = 0;
  while (units < limit && wire::ReadU16(name + 2 * units) != 0) ++units;
  // An empty name must leave here, because a conversion result of 0 counts as failure below.
  if (units == 0) return;

  // Most names fit on the stack; nameLength bounds the rest.
  constexpr size_t kStackUnits = 128;
  char16_t stack_units[kStackUnits];
  std::unique_ptr<char16_t[]> heap_units;
  char16_t* wide = stack_units;
  if (units > kStackUnits) {
    heap_units.reset(new char16_t[units]);
    wide = heap_units.get();
  }
  for (size_t i = 0; i < units; ++i) {
    wide[i] = static_cast<char16_t>(wire::ReadU16(name + 2 * i));
  }

  const int count = static_cast<int>(units);
  // Three bytes per unit hold the form of every code page (UTF-8 is the
  // widest), so one call usually converts; a refusal takes the sized path.
  out.resize(3 * units);
  int written = platform.WideToAnsi(wide, count, &out[0], static_cast<int>(out.size()));
  if (written <= 0) {
    // A null target of size 0 asks only for the length needed.
    const int needed = platform.WideToAnsi(wide, count, nullptr, 0);
    if (needed <= 0) Raise(FilterStatus::Failed);
    out.assign(static_cast<size_t>(needed), '\0');
    written = platform.WideToAnsi(wide, count, &out[0], needed);
    if (written <= 0) Raise(FilterStatus::Failed);
  }
  // The count passed in covers no terminator, so the result is text alone: 5 ASCII units get 15
  // bytes of room and are cut to 5.
  out.resize(static_cast<size_t>(written));
}

}  // namespace kzcss
