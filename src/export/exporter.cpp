#include "export/exporter.h"

#include <cstring>
#include <string>
#include <vector>

#include "export/base_style_difference.h"
#include "export/css_writer.h"
#include "export/export_builder.h"
#include "export/record_name.h"
#include "export/style_table_walk.h"
#include "filter/status.h"
#include "model/object_arena.h"
#include "model/text.h"

namespace kzcss {

namespace {
constexpr uint16_t kMinVersion = 900;
constexpr uint16_t kMaxVersion = 1500;
}  // namespace

Exporter::Exporter(GlobalHandle input, FileHandle output, void* resultAddress,
                   const void* hostRecord, void* sizeAddress)
    : input_(input),
      screen_pixels_per_inch_(CurrentPlatform().ScreenPixelsPerInchX()),
      sink_(output, resultAddress, sizeAddress) {
  (void)hostRecord;
}

Exporter::~Exporter() {
  if (input_base_ != nullptr) CurrentPlatform().GlobalUnlock(input_);
  // The sink frees a memory block that never reached the host.
}

void Exporter::Run() {
  ValidateInput();
  sink_.Open();
  WriteStylesheet();
  sink_.Flush();
  sink_.Finish();
}

void Exporter::ValidateInput() {
  Platform& platform = CurrentPlatform();
  if (input_ == nullptr) Raise(FilterStatus::BadInput);
  const size_t size = platform.GlobalSize(input_);
  if (size <= wire::export_header::kSize) Raise(FilterStatus::BadInput);
  void* base = platform.GlobalLock(input_);
  if (base == nullptr) Raise(FilterStatus::BadInput);
  input_base_ = static_cast<uint8_t*>(base);
  input_size_ = size;
  std::memcpy(header_, input_base_, sizeof header_);

  namespace h = wire::export_header;
  const uint16_t version = wire::ReadU16(header_ + h::kVersion);
  const uint16_t sectionCount = wire::ReadU16(header_ + h::kSectionCount);
  const uint32_t sectionOffset = wire::ReadU32(header_ + h::kSectionOffset);
  // A version above the range wins over every other fault of the header.
  if (version > kMaxVersion) Raise(FilterStatus::VersionTooNew);
  if (version < kMinVersion || sectionCount == 0 ||
      sectionOffset < h::kSize) {
    Raise(FilterStatus::BadInput);
  }
}

}  // namespace kzcss

namespace kzcss {

namespace {

// The host's normal style, skipped once; ASCII letters in any case.
bool IsNormalStyleName(const std::string& name) {
  static constexpr char kNormal[] = "[NORMAL]";
  if (name.size() != sizeof kNormal - 1) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (ToUpperChar(name[i]) != kNormal[i]) return false;
  }
  return true;
}

constexpr uint16_t kMinNameLengthForNormal = 9;
constexpr uint16_t kMaxEmptyNameLength = 2;

}  // namespace

void Exporter::WriteStylesheet() {
  namespace r = wire::record;
  // Every offset is checked before any record is changed.
  const std::vector<size_t> records =
      LocateStyleRecords(input_base_, input_size_);
  bool normalSkipped = false;
  std::string name;
  // The rules belong to the sheet, so their objects come from its arena.
  ArenaScope scope(stylesheet_.arena());
  for (size_t at : records) {
    uint8_t* record = input_base_ + at;
    if (wire::ReadU16(record + r::kNameLength) <= kMaxEmptyNameLength) continue;
    const uint16_t type = wire::ReadU16(record + r::kStyleType);
    if (type != r::kParagraphStyle && type != r::kCharacterStyle) continue;
    // The name is converted where it is first needed, so a name that cannot
    // be converted fails the call at the same point of the walk.
    bool haveName = false;
    if (!normalSkipped &&
        wire::ReadU16(record + r::kNameLength) >= kMinNameLengthForNormal) {
      RecordNameToAnsi(record, name);
      haveName = true;
      if (IsNormalStyleName(name)) {
        normalSkipped = true;
        continue;
      }
    }
    // Changes fields of the fixed part only, never the name.
    ApplyBaseStyleDifference(input_base_, at, records);
    if (!haveName) RecordNameToAnsi(record, name);
    BuildRule(record, name, screen_pixels_per_inch_, stylesheet_);
  }
  WriteRules(stylesheet_, sink_);
}

}  // namespace kzcss
