#include "import/style_list_builder.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "import/style_conversion.h"
#include "import/unused_declarations.h"
#include "platform/platform.h"
#include "wire/status.h"

namespace kzcss {

namespace rec = wire::record;

void StyleListBuilder::ConvertSheet() {
  // Every distinct text gives at most one name.
  emitted_.Reserve(sheet_.SelectorTextCount());
  // A record is its fixed part, its name (at most one unit per byte and the
  // terminator) and its extensions, which in the real style sheets we
  // measured came to at most an eighth of the rest; reserving that much at
  // once spares the block its resizing and the copies that come with it.
  uint64_t room = 0;
  sheet_.ForEachSelectorText(
      [&room](std::string_view name) { room += rec::kFixedSize + 2 * (name.size() + 1); });
  room += room / 8;
  block_.Reserve(room > SIZE_MAX ? SIZE_MAX : static_cast<size_t>(room));
  // Equal source texts have equal stored forms, so a repeated selector would
  // find its name emitted already; walking the distinct texts in the order
  // of their first occurrence emits the same records without those lookups,
  // and the texts' numbers spare the lookups of their rules.
  sheet_.ForEachNumberedSelectorText(
      [this](std::string_view name, size_t number) { ConvertName(name, number); });
}

StyleListBuilder::StoredName StyleListBuilder::ToStoredForm(std::string_view name,
                                                            std::vector<char16_t>& wide,
                                                            std::vector<uint8_t>& ordered) {
  int source_bytes = static_cast<int>(name.size() + 1);
  // A code page never needs more UTF-16 units than bytes, so one call with
  // that room usually converts; a platform that refuses it is asked for the
  // size first.
  if (wide.size() < static_cast<size_t>(source_bytes)) {
    wide.resize(static_cast<size_t>(source_bytes));
  }
  int units = platform_.AnsiToWide(name.data(), source_bytes, wide.data(), source_bytes);
  if (units <= 0) {
    units = platform_.AnsiToWide(name.data(), source_bytes, nullptr, 0);
    if (units <= 0) Raise(FilterStatus::Failed);
    wide.assign(static_cast<size_t>(units), u'\0');
    if (platform_.AnsiToWide(name.data(), source_bytes, wide.data(), units) != units) {
      Raise(FilterStatus::Failed);
    }
  }
  const size_t size = static_cast<size_t>(units) * 2;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // The host's own unit order is the stored one.
  (void)ordered;
  return StoredName{reinterpret_cast<const uint8_t*>(wide.data()), size};
#else
  ordered.resize(size);
  for (int i = 0; i < units; ++i) {
    wire::WriteU16(ordered.data() + 2 * i, static_cast<uint16_t>(wide[i]));
  }
  return StoredName{ordered.data(), size};
#endif
}

void StyleListBuilder::Convert(std::string_view source, std::vector<uint8_t>& stored) {
  StoredName form = ToStoredForm(source, held_wide_, held_ordered_);
  stored.assign(form.bytes, form.bytes + form.size);
}

void StyleListBuilder::ConvertName(std::string_view name, size_t number) {
  StoredName stored = ToStoredForm(name, wide_name_, ordered_name_);
  // nameLength is a 16-bit field: a longer name cannot be described, and a
  // wrapped length would make the host misread the record and the rest of
  // the block, so such a selector gives no record.
  if (stored.size > UINT16_MAX) return;
  // Distinct texts may still be equal names: two code page bytes can stand
  // for the same character.
  if (!emitted_.InsertDistinct(name, stored.bytes, stored.size)) return;
  BeginRecord(stored);
  if (listener_ != nullptr) {
    const uint8_t* start = block_.At(record_start_);
    const std::vector<uint8_t> begun(start, start + block_.bytesInUse() - record_start_);
    ReportUnusedDeclarations(platform_, lead_, sheet_, name, number, begun, declarations_,
                             *listener_);
  }
  RecordContext record(platform_, lead_, sheet_, name, declarations_, *this, number);
  ConvertStyle(record);
}

void StyleListBuilder::BeginRecord(StoredName stored) {
  // recordSize is a 32-bit field; a record it cannot describe is refused.
  if (stored.size > UINT32_MAX - rec::kFixedSize) Raise(FilterStatus::Failed);
  const size_t start_size = rec::kFixedSize + stored.size;
  record_start_ = block_.bytesInUse();
  uint8_t* start = block_.Extend(start_size);
  ++record_count_;
  // The fixed part starts as zeros (the name is copied over the rest).
  std::memset(start, 0, start_size);
  wire::WriteU32(start + rec::kRecordSize, static_cast<uint32_t>(start_size));
  wire::WriteU16(start + rec::kNameLength, static_cast<uint16_t>(stored.size));
  wire::WriteU32(start + rec::kTextColor, rec::kNoTextColor);
  wire::WriteU32(start + rec::kBackColor, rec::kNoBackColor);
  std::memcpy(start + rec::kFixedSize, stored.bytes, stored.size);
}

void StyleListBuilder::AppendBytes(const uint8_t* bytes, size_t count) {
  uint8_t* size_field = block_.At(record_start_) + rec::kRecordSize;
  uint64_t record_size = static_cast<uint64_t>(wire::ReadU32(size_field)) + count;
  // recordSize is a 32-bit field; a record it cannot describe is refused.
  if (record_size > UINT32_MAX) Raise(FilterStatus::Failed);
  wire::WriteU32(size_field, static_cast<uint32_t>(record_size));
  block_.Append(bytes, count);
}

GlobalHandle StyleListBuilder::Finish() { return block_.Finish(record_count_); }

}  // namespace kzcss
