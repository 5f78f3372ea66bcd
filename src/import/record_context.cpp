/*
 * Looks up a record's winning declarations and writes values into its fixed part and extension
 * items. Resolve fills the shared declaration tables that Keyword then reads through PropertyText.
 * The setters write through fixed_, which Append refreshes because the record may move.
 */
#include "import/record_context.h"

#include "model/vocabulary.h"
#include "wire/blocks.h"

namespace kzcss {

bool RecordContext::Resolve() {
  if (text_number_ != kUnnumbered) {
    declarations_.GatherOfText(sheet_, text_number_);
  } else {
    declarations_.Gather(sheet_, name_);
  }
  // The style stays named by its rules when a property is left out.
  const bool named = !declarations_.empty();
  if (left_out_ != prop::kNone) declarations_.Remove(left_out_);
  // Set even when nothing names the style; until then PropertyText answers with empty text.
  resolved_ = true;
  return named;
}

KeywordId RecordContext::Keyword(PropertyId id) const {
  std::string_view text = PropertyText(id);
  return text.empty() ? kw::kNoKeyword : FindKeywordId(text);
}

// Keeps the low 8 bits, so 256 is stored as 0.
void RecordContext::SetU8(size_t offset, uint32_t value) {
  fixed_[offset] = static_cast<uint8_t>(value);
}

// Negative values wrap to two's complement: -1 is stored as 0xFFFF, and 65536 as 0.
void RecordContext::SetU16(size_t offset, int64_t value) {
  wire::WriteU16(fixed_ + offset, static_cast<uint16_t>(static_cast<uint64_t>(value)));
}

void RecordContext::SetU32(size_t offset, uint32_t value) {
  wire::WriteU32(fixed_ + offset, value);
}

uint16_t RecordContext::GetU16(size_t offset) const { return wire::ReadU16(fixed_ + offset); }

// ORs into the field, so bits set by earlier converters survive.
void RecordContext::AddCharValid(uint32_t bits) {
  uint8_t* field = fixed_ + wire::record::kCharValid;
  wire::WriteU32(field, wire::ReadU32(field) | bits);
}

void RecordContext::AddParaValid(uint32_t bits) {
  uint8_t* field = fixed_ + wire::record::kParaValid;
  wire::WriteU32(field, wire::ReadU32(field) | bits);
}

void RecordContext::AppendCodeItem(uint32_t kind, uint32_t code) {
  uint8_t item[wire::extension::kHeadSize] = {};
  wire::WriteU32(item, wire::extension::kHeadSize);
  wire::WriteU32(item + 4, kind);
  wire::WriteU32(item + 8, code);
  Append(item, sizeof item);
}

void RecordContext::AppendValueItem(uint32_t kind, uint32_t a, int32_t value) {
  // Zeroed first, because bytes 16 to 19 are not written below.
  uint8_t item[wire::extension::kValueSize] = {};
  wire::WriteU32(item, wire::extension::kValueSize);
  wire::WriteU32(item + 4, kind);
  wire::WriteU32(item + 8, a);
  wire::WriteU32(item + 12, wire::extension::kValueB);
  wire::WriteI32(item + 20, value);
  Append(item, sizeof item);
}

}  // namespace kzcss
