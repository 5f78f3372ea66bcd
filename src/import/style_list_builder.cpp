#include "import/style_list_builder.h"

#include <cstring>
#include <vector>

#include "filter/status.h"
#include "import/style_conversion.h"
#include "platform/platform.h"

namespace kzcss {

namespace rec = wire::record;

void StyleListBuilder::ConvertSheet() {
  // Every distinct text gives at most one name.
  emitted_.Reserve(sheet_.SelectorTextCount());
  // Equal source texts have equal stored forms, so a repeated selector would
  // find its name emitted already; walking the distinct texts in the order
  // of their first occurrence emits the same records without those lookups.
  sheet_.ForEachSelectorText([this](std::string_view name) { ConvertName(name); });
}

void StyleListBuilder::ToStoredForm(std::string_view name, std::vector<char16_t>& wide,
                                    std::vector<uint8_t>& stored) {
  Platform& platform = CurrentPlatform();
  int source_bytes = static_cast<int>(name.size() + 1);
  // A code page never needs more UTF-16 units than bytes, so one call with
  // that room usually converts; a platform that refuses it is asked for the
  // size first.
  wide.resize(static_cast<size_t>(source_bytes));
  int units = platform.AnsiToWide(name.data(), source_bytes, wide.data(), source_bytes);
  if (units <= 0) {
    units = platform.AnsiToWide(name.data(), source_bytes, nullptr, 0);
    if (units <= 0) Raise(FilterStatus::Failed);
    wide.assign(static_cast<size_t>(units), u'\0');
    if (platform.AnsiToWide(name.data(), source_bytes, wide.data(), units) != units) {
      Raise(FilterStatus::Failed);
    }
  }
  wide.resize(static_cast<size_t>(units));
  stored.resize(wide.size() * 2);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // The host's own unit order is the stored one.
  std::memcpy(stored.data(), wide.data(), stored.size());
#else
  for (size_t i = 0; i < wide.size(); ++i) {
    wire::WriteU16(stored.data() + 2 * i, static_cast<uint16_t>(wide[i]));
  }
#endif
}

void StyleListBuilder::Convert(std::string_view source, std::vector<uint8_t>& stored) {
  ToStoredForm(source, wide_name_, stored);
}

void StyleListBuilder::ConvertSelector(const Selector* selector) {
  if (selector != nullptr) ConvertName(selector->GetText());
}

void StyleListBuilder::ConvertName(std::string_view name) {
  ToStoredForm(name, wide_name_, stored_name_);
  if (!emitted_.Insert(name, stored_name_)) return;
  BeginRecord();
  RecordContext record(sheet_, name, declarations_, fixed_.data(), *this);
  ConvertStyle(record);
  // The staged fixed part gets every field the converters set, and the final
  // recordSize.
  std::memcpy(staging_.currentRecord(), fixed_.data(), fixed_.size());
}

void StyleListBuilder::BeginRecord() {
  ++record_count_;
  staging_.BeginRecord();
  fixed_.fill(0);
  wire::WriteU16(fixed_.data() + rec::kNameLength, static_cast<uint16_t>(stored_name_.size()));
  wire::WriteU32(fixed_.data() + rec::kTextColor, rec::kNoTextColor);
  wire::WriteU32(fixed_.data() + rec::kBackColor, rec::kNoBackColor);
  AppendBytes(fixed_.data(), fixed_.size());
  AppendBytes(stored_name_.data(), stored_name_.size());
}

void StyleListBuilder::AppendBytes(const uint8_t* bytes, size_t count) {
  uint8_t* size_field = fixed_.data() + rec::kRecordSize;
  uint64_t record_size = static_cast<uint64_t>(wire::ReadU32(size_field)) + count;
  // recordSize is a 32-bit field; a record it cannot describe is refused.
  if (record_size > UINT32_MAX) Raise(FilterStatus::Failed);
  // Counted before the copy, so the staged fixed part already holds 274.
  wire::WriteU32(size_field, static_cast<uint32_t>(record_size));
  staging_.Append(bytes, count, block_);
}

GlobalHandle StyleListBuilder::Finish() {
  if (record_count_ != 0) staging_.Flush(true, block_);
  return block_.Finish(record_count_);
}

}  // namespace kzcss
