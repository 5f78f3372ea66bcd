#include "export/exporter.h"

#include <cstring>
#include <string>
#include <vector>

#include "export/base_style_difference.h"
#include "export/css_writer.h"
#include "export/export_builder.h"
#include "export/record_name.h"
#include "export/style_table_walk.h"
#include "kzcss/kzcss.h"
#include "kzcss/style_list.h"
#include "model/text.h"
#include "wire/status.h"

namespace kzcss {

Exporter::Exporter(Platform& platform, GlobalHandle input, FileHandle output, void* resultAddress,
                   const void* hostRecord, void* sizeAddress)
    : platform_(platform),
      input_(input),
      screen_pixels_per_inch_(platform_.ScreenPixelsPerInchX()),
      lead_bytes_(platform_.AnsiLeadBytes()),
      sink_(platform, output, resultAddress, sizeAddress) {
  (void)hostRecord;
}

Exporter::~Exporter() {
  if (input_base_ != nullptr) platform_.GlobalUnlock(input_);
  // The sink frees a memory block that never reached the host.
}

void Exporter::Run() {
  ValidateInput();
  // Every check that can refuse the block runs before the output is opened
  // (which cuts a file) and before any record is changed, so a refused
  // export leaves the host's block and file as they were.
  SelectRecords();
  sink_.Open();
  WriteStylesheet();
  sink_.Flush();
  sink_.Finish();
}

void Exporter::ValidateInput() {
  if (input_ == nullptr) Raise(FilterStatus::BadInput);
  const size_t size = platform_.GlobalSize(input_);
  if (size <= wire::export_header::kSize) Raise(FilterStatus::BadInput);
  void* base = platform_.GlobalLock(input_);
  if (base == nullptr) Raise(FilterStatus::BadInput);
  input_base_ = static_cast<uint8_t*>(base);
  input_size_ = size;
  std::memcpy(header_, input_base_, sizeof header_);

  namespace h = wire::export_header;
  const uint16_t version = wire::ReadU16(header_ + h::kVersion);
  const uint16_t sectionCount = wire::ReadU16(header_ + h::kSectionCount);
  const uint32_t sectionOffset = wire::ReadU32(header_ + h::kSectionOffset);
  // A version above the range wins over every other fault of the header.
  if (version > KZ_MAX_VERSION) Raise(FilterStatus::VersionTooNew);
  if (version < KZ_MIN_VERSION || sectionCount == 0 || sectionOffset < h::kSize) {
    Raise(FilterStatus::BadInput);
  }
}

void Exporter::SelectRecords() {
  namespace r = wire::record;
  records_ = LocateStyleRecords(input_base_, input_size_);
  chosen_.reserve(records_.size());
  bool normalSkipped = false;
  std::string name;
  for (size_t at : records_) {
    const uint8_t* record = input_base_ + at;
    const uint16_t nameLength = wire::ReadU16(record + r::kNameLength);
    if (nameLength <= KZ_EXPORT_EMPTY_NAME_LENGTH) continue;
    const uint16_t type = wire::ReadU16(record + r::kStyleType);
    if (type != r::kParagraphStyle && type != r::kCharacterStyle) continue;
    RecordNameToAnsi(platform_, record, name);
    if (!normalSkipped && nameLength >= KZ_NORMAL_STYLE_MIN_NAME_LENGTH &&
        KzIsNormalStyleName(name.data(), name.size())) {
      normalSkipped = true;
      continue;
    }
    // The builder only turns spaces into "_", which the check does not
    // look at, so the name checked here stands for the rule's selector.
    CheckStyleName(name, &lead_bytes_);
    chosen_.push_back(Chosen{at, names_.size(), name.size()});
    names_ += name;
  }
}

void Exporter::WriteStylesheet() {
  std::string name;
  for (const Chosen& c : chosen_) {
    // Changes fields of the fixed part only, never the name.
    ApplyBaseStyleDifference(platform_, input_base_, c.record, records_);
    name.assign(names_, c.nameBegin, c.nameLength);
    BuildRule(input_base_ + c.record, name, &lead_bytes_, screen_pixels_per_inch_, stylesheet_);
  }
  WriteRules(stylesheet_, sink_);
}

}  // namespace kzcss
