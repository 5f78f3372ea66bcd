/*
 * Turns the font and color properties of a record into the character fields of its fixed part.
 * Each step reads its property, writes the field and then sets the matching valid bit; a property
 * that is missing or not understood leaves both alone, so the bits tell a given value from an
 * untouched one. Relative font sizes are the exception: they go into an appended extension item
 * and set no bit here.
 */
#include "import/character_attributes.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "import/units.h"
#include "model/colors.h"
#include "model/vocabulary.h"
#include "platform/platform.h"
#include "wire/blocks.h"
#include "wire/status.h"

namespace kzcss {
namespace {

namespace rec = wire::record;
namespace cv = wire::char_valid;

// A 16-bit field keeps the low 16 bits; the negation is done in 64 bits so
// the out-of-range value cannot overflow.
void SetFontHeight(RecordContext& record, int64_t height) {
  // A height of 0 counts as not given: neither the field nor its bit changes.
  if (height == 0) return;
  record.SetU16(rec::kFontHeight, height);
  record.AddCharValid(cv::kFontHeight);
}

void ApplyFace(RecordContext& record) {
  std::string_view family = record.PropertyText(prop::kFontFamily);
  if (family.empty()) return;
  // Only the first name of the list is used, so "Arial, serif" gives Arial; without a comma the
  // whole text is taken.
  std::string_view name = family.substr(0, family.find(','));
  if (const char* face = GenericFamilyFace(name)) name = face;
  SetFaceName(record, name);
}

void ApplySize(RecordContext& record) {
  std::string_view text = record.PropertyText(prop::kFontSize);
  if (text.empty()) return;
  ParsedValue value = ParseValue(text);
  if (IsAbsoluteUnit(value.unit)) {
    // Absolute sizes are stored negated: 12pt is 240 twips, so the height is -240, which the
    // 16-bit field holds as 65296.
    SetFontHeight(record, -static_cast<int64_t>(ToTwips(value.number, value.unit)));
  } else if (value.unit == kUnitSizeKeyword) {
    SetFontHeight(record, SizeKeywordHeight(value.text));
  } else if (value.unit == kUnitEm) {
    if (value.number != 0.0) {
      // An em value is scaled to a percentage, so 1.5em and 150% append the same number, 150.
      record.AppendValueItem(wire::extension::kRelativeFontSize, wire::extension::kPlain,
                             TruncateToInt32(value.number * 100.0));
    }
  } else if (value.unit == kUnitPercent) {
    if (value.number != 0.0) {
      record.AppendValueItem(wire::extension::kRelativeFontSize, wire::extension::kPlain,
                             TruncateToInt32(value.number));
    }
  }
}

// Weights collapse to two values, with the split between 500 and 600: 500 becomes 400 and 600
// becomes 700. The relative words lighter and bolder are mapped outright, without looking at any
// inherited weight.
void ApplyWeight(RecordContext& record) {
  uint16_t weight = 0;
  switch (record.Keyword(prop::kFontWeight)) {
    case kw::kNormal:
    case kw::kLighter:
    case kw::kLight:
    case kw::k100:
    case kw::k200:
    case kw::k300:
    case kw::k400:
    case kw::k500:
      weight = 400;
      break;
    case kw::kBold:
    case kw::kBolder:
    case kw::k600:
    case kw::k700:
    case kw::k800:
    case kw::k900:
      weight = 700;
      break;
    default:
      return;
  }
  record.SetU16(rec::kFontWeight, weight);
  record.AddCharValid(cv::kFontWeight);
}

void ApplyStyle(RecordContext& record) {
  switch (record.Keyword(prop::kFontStyle)) {
    case kw::kItalic:
      record.SetU8(rec::kItalic, 1);
      break;
    case kw::kNormal:
      // An explicit normal still sets the valid bit below, which keeps it distinct from a style
      // that was never given.
      record.SetU8(rec::kItalic, 0);
      break;
    default:
      return;
  }
  record.AddCharValid(cv::kItalic);
}

// Words act from left to right on the same two fields, so "underline line-through" sets both,
// while "underline none" ends with both cleared. Unknown words change nothing.
void ApplyDecoration(RecordContext& record) {
  std::string_view text = record.PropertyText(prop::kTextDecoration);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(pos, end - pos);
    pos = end + 1;
    // Two spaces in a row yield an empty word, which is skipped.
    if (word.empty()) continue;
    switch (FindKeywordId(word)) {
      case kw::kNone:
        record.SetU8(rec::kUnderline, 0);
        record.SetU8(rec::kStrikeOut, 0);
        record.AddCharValid(cv::kUnderline | cv::kStrikeOut);
        break;
      case kw::kLineThrough:
        record.SetU8(rec::kStrikeOut, 1);
        record.AddCharValid(cv::kStrikeOut);
        break;
      case kw::kUnderline:
        record.SetU8(rec::kUnderline, 1);
        record.AddCharValid(cv::kUnderline);
        break;
      default:
        break;
    }
  }
}

// field and bit must belong together, since the bit is what marks this field as given.
void ApplyColor(RecordContext& record, PropertyId id, size_t field, uint32_t bit) {
  std::string_view text = record.PropertyText(id);
  if (text.empty()) return;
  ColorValue color = ParseColorText(text);
  // Text that gives no color leaves the field and its valid bit as they were.
  if (color == kNoColor) return;
  record.SetU32(field, static_cast<uint32_t>(color));
  record.AddCharValid(bit);
}

}  // namespace

const char* GenericFamilyFace(std::string_view family) {
  struct Entry {
    const char* family;
    const char* face;
  };
  // Fixed data, only read. The system interface faces are the ones a
  // browser on the host's platform picks for today's font stacks.
  static constexpr Entry kFamilies[] = {
      {"cursive", "Comic Sans MS"},    {"fantasy", "Impact"},
      {"monospace", "Courier New"},    {"sans-serif", "Arial"},
      {"serif", "Times New Roman"},    {"system-ui", "Segoe UI"},
      {"-apple-system", "Segoe UI"},   {"BlinkMacSystemFont", "Segoe UI"},
      {"ui-sans-serif", "Arial"},      {"ui-rounded", "Arial"},
      {"ui-serif", "Times New Roman"}, {"ui-monospace", "Courier New"},
  };
  for (const Entry& entry : kFamilies) {
    // The comparison is exact, including case: "serif" is replaced, but "Serif" returns null and
    // ApplyFace keeps it as a literal face name.
    if (family == entry.family) return entry.face;
  }
  return nullptr;
}

void SetFaceName(RecordContext& record, std::string_view name) {
  uint8_t* fixed = record.fixedPart();
  // Both name fields are cleared first, so a shorter name leaves no tail of an earlier one behind.
  std::memset(fixed + rec::kFaceName, 0, rec::kFaceNameBytes);
  std::memset(fixed + rec::kFaceNameW, 0, rec::kFaceNameWUnits * 2);
  std::memcpy(fixed + rec::kFaceName, name.data(),
              name.size() < rec::kFaceNameBytes ? name.size() : rec::kFaceNameBytes);

  // The terminator is converted too, so it lands in faceNameW when it fits.
  std::string terminated(name);
  Platform& platform = record.platform();
  int source_bytes = static_cast<int>(terminated.size() + 1);
  // The first call only asks for the number of units, terminator included; the second one converts
  // into a buffer of that size.
  int units = platform.AnsiToWide(terminated.c_str(), source_bytes, nullptr, 0);
  if (units > 0) {
    std::vector<char16_t> wide(static_cast<size_t>(units));
    units = platform.AnsiToWide(terminated.c_str(), source_bytes, wide.data(), units);
    // The count is limited to the range from 0 to the size of faceNameW, so a long name is cut and
    // a failed second conversion copies nothing.
    size_t copied = units < static_cast<int>(rec::kFaceNameWUnits)
                        ? static_cast<size_t>(units < 0 ? 0 : units)
                        : rec::kFaceNameWUnits;
    for (size_t i = 0; i < copied; ++i) {
      wire::WriteU16(fixed + rec::kFaceNameW + 2 * i, static_cast<uint16_t>(wide[i]));
    }
  }
  // Set even when the wide conversion yielded nothing; faceNameW is then all zero and only the
  // byte name carries the face.
  record.AddCharValid(cv::kFaceName);
}

void ApplyCharacterAttributes(RecordContext& record) {
  ApplyFace(record);
  ApplySize(record);
  ApplyWeight(record);
  ApplyStyle(record);
  ApplyDecoration(record);
  ApplyColor(record, prop::kColor, rec::kTextColor, cv::kTextColor);
  ApplyColor(record, prop::kBackgroundColor, rec::kBackColor, cv::kBackColor);
}

}  // namespace kzcss
