#include "export/base_style_difference.h"

#include <cstring>
#include <string>

#include "export/record_name.h"
#include "model/text.h"
#include "wire/blocks.h"

namespace kzcss {

namespace {

namespace r = wire::record;
namespace cv = wire::char_valid;

// One record and its base, compared field by field.
class Difference {
 public:
  Difference(uint8_t* record, const uint8_t* base) : record_(record), base_(base) {}

  void ClearCharValid(uint32_t bit) {
    uint8_t* field = record_ + r::kCharValid;
    wire::WriteU32(field, wire::ReadU32(field) & ~bit);
  }

  // Returns true when the field was equal (and so was replaced).
  bool Byte(size_t at, uint8_t cleared) {
    if (record_[at] != base_[at]) return false;
    record_[at] = cleared;
    return true;
  }
  bool U16(size_t at, uint16_t cleared) {
    if (wire::ReadU16(record_ + at) != wire::ReadU16(base_ + at)) return false;
    wire::WriteU16(record_ + at, cleared);
    return true;
  }
  bool U32(size_t at, uint32_t cleared) {
    if (wire::ReadU32(record_ + at) != wire::ReadU32(base_ + at)) return false;
    wire::WriteU32(record_ + at, cleared);
    return true;
  }

  // The ANSI face names, each up to its first zero byte within 32 bytes.
  bool SameFaceName() const { return FaceName(record_) == FaceName(base_); }
  void ClearFaceName() {
    std::memset(record_ + r::kFaceName, 0, r::kFaceNameBytes);
    std::memset(record_ + r::kFaceNameW, 0, 2 * r::kFaceNameWUnits);
  }

  uint16_t ReadU16(size_t at) const { return wire::ReadU16(record_ + at); }
  void WriteU16(size_t at, uint16_t v) { wire::WriteU16(record_ + at, v); }

 private:
  static std::string FaceName(const uint8_t* record) {
    const char* text = reinterpret_cast<const char*>(record + r::kFaceName);
    const void* zero = std::memchr(text, 0, r::kFaceNameBytes);
    const size_t length = zero != nullptr
                              ? static_cast<size_t>(static_cast<const char*>(zero) - text)
                              : r::kFaceNameBytes;
    return std::string(text, length);
  }

  uint8_t* record_;
  const uint8_t* base_;
};

constexpr uint16_t kSingleSpacing = 100;
constexpr uint16_t kNoList = 1;

}  // namespace

void ApplyBaseStyleDifference(Platform& platform, uint8_t* block, size_t record,
                              const std::vector<size_t>& records) {
  uint8_t* self = block + record;
  const uint16_t position = wire::ReadU16(self + r::kBaseStyle);
  // Position 1 is the document's root style; a base beyond the table is no
  // base at all.
  if (position < 2 || position > records.size()) return;
  const uint8_t* base = block + records[position - 1];
  if (EqualsIgnoreCase(RecordNameToAnsi(platform, base), "body")) return;

  // A paragraph style's rule states its alignment, margins, list position
  // and slant whatever their values, so clearing them would not leave them
  // to the base: it would export left alignment, zero margins and an
  // upright face instead of the shared values.
  const bool paragraph = wire::ReadU16(self + r::kStyleType) == r::kParagraphStyle;

  Difference d(self, base);
  if (d.U16(r::kFontHeight, 0)) d.ClearCharValid(cv::kFontHeight);
  if (d.SameFaceName()) {
    d.ClearFaceName();
    d.ClearCharValid(cv::kFaceName);
  }
  if (d.U16(r::kFontWeight, 0)) d.ClearCharValid(cv::kFontWeight);
  if (!paragraph && d.Byte(r::kItalic, 0)) d.ClearCharValid(cv::kItalic);
  if (d.Byte(r::kUnderline, 0)) d.ClearCharValid(cv::kUnderline);
  if (d.Byte(r::kStrikeOut, 0)) d.ClearCharValid(cv::kStrikeOut);
  // "No text colour", not 0: 0 is black and would be exported as a colour.
  if (d.U32(r::kTextColor, r::kNoTextColor)) d.ClearCharValid(cv::kTextColor);
  if (d.U32(r::kBackColor, r::kNoBackColorCleared)) {
    d.ClearCharValid(cv::kBackColor);
  }
  if (paragraph) {
    // Of an equal paraFormat only the pagination bits can be left out.
    d.U16(r::kParaFormat, d.ReadU16(r::kParaFormat) & ~wire::para_format::kPaginationMask);
  } else {
    for (size_t at : {r::kParaFormat, r::kLeftIndent, r::kRightIndent, r::kFirstIndent,
                      r::kSpaceBefore, r::kSpaceAfter}) {
      d.U16(at, 0);
    }
  }
  d.U16(r::kLineSpacing, 0);
  // Single spacing is the host's default and is not exported either.
  if (d.ReadU16(r::kLineSpacing) == kSingleSpacing) d.WriteU16(r::kLineSpacing, 0);
  for (size_t at : {r::kFrameFlags, r::kFrameWidth, r::kFrameDistance}) {
    d.U16(at, 0);
  }
  d.U16(r::kListType, kNoList);
  for (size_t at : {r::kListLevel, r::kListField217, r::kListField221, r::kListField223}) {
    d.U16(at, 0);
  }
  d.Byte(r::kBulletChar, 0);
  d.U16(r::kListField226, 0);
}

}  // namespace kzcss
