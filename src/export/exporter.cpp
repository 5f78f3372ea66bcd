#include "export/exporter.h"

#include <cstring>

#include "filter/status.h"

namespace kzcss {

namespace {
constexpr uint16_t kMinVersion = 900;
constexpr uint16_t kMaxVersion = 1500;
}  // namespace

Exporter::Exporter(GlobalHandle input, FileHandle output, void* resultAddress,
                   const void* hostRecord, void* sizeAddress)
    : input_(input),
      output_(output),
      result_address_(resultAddress),
      host_record_(hostRecord),
      size_address_(sizeAddress),
      screen_pixels_per_inch_(CurrentPlatform().ScreenPixelsPerInchX()),
      sink_(output, resultAddress, sizeAddress) {}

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

void Exporter::WriteStylesheet() {}

}  // namespace kzcss
