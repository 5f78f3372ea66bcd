#include "import/units.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "model/text.h"
#include "model/vocabulary.h"

namespace kzcss {
namespace {

bool IsNumberChar(char c) { return IsDigit(static_cast<unsigned char>(c)) || c == '.'; }

// Reads "-", digits and at most one point; a second point ends the number.
double ReadDecimal(std::string_view text) {
  size_t end = 0;
  bool seen_point = false;
  if (end < text.size() && text[end] == '-') ++end;
  for (; end < text.size(); ++end) {
    if (text[end] == '.') {
      if (seen_point) break;
      seen_point = true;
    } else if (!IsDigit(static_cast<unsigned char>(text[end]))) {
      break;
    }
  }
  std::string_view number = text.substr(0, end);
  double result = 0.0;
  auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(),
                                      result, std::chars_format::fixed);
  (void)ptr;
  if (error == std::errc::result_out_of_range) {
    // Too many digits for a double: overflow when the integer part has a
    // non-zero digit, underflow otherwise.
    bool negative = !number.empty() && number[0] == '-';
    bool large = false;
    for (char c : number) {
      if (c == '.') break;
      if (c >= '1' && c <= '9') large = true;
    }
    double magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
  }
  if (error != std::errc()) return 0.0;
  return result;
}

UnitCode UnitFromText(std::string unit) {
  ToLower(unit);
  struct Entry {
    const char* text;
    UnitCode code;
  };
  static constexpr Entry kUnits[] = {
      {"pt", kUnitPoint},      {"px", kUnitPixel},      {"cm", kUnitCentimetre},
      {"mm", kUnitMillimetre}, {"pc", kUnitPica},       {"in", kUnitInch},
      {"em", kUnitEm},         {"%", kUnitPercent},
  };
  for (const Entry& entry : kUnits) {
    if (unit == entry.text) return entry.code;
  }
  return kUnitNone;
}

}  // namespace

ParsedValue ParseValue(std::string_view value) {
  ParsedValue result;
  size_t start = 0;
  while (start < value.size() && !IsNumberChar(value[start])) ++start;

  if (start == value.size()) {
    std::string lower(value);
    ToLower(lower);
    if (IsFontSizeKeyword(lower)) {
      result.unit = kUnitSizeKeyword;
      result.text = std::string(value);
    }
    return result;
  }

  size_t number_begin = (start > 0 && value[start - 1] == '-') ? start - 1 : start;
  size_t number_end = start + 1;
  while (number_end < value.size() && IsNumberChar(value[number_end])) ++number_end;

  result.number = ReadDecimal(value.substr(number_begin, number_end - number_begin));
  result.unit = UnitFromText(std::string(value.substr(number_end)));
  return result;
}

bool IsAbsoluteUnit(UnitCode unit) {
  switch (unit) {
    case kUnitPoint:
    case kUnitPixel:
    case kUnitCentimetre:
    case kUnitMillimetre:
    case kUnitPica:
    case kUnitInch:
      return true;
    default:
      return false;
  }
}

int32_t TruncateToInt32(double value) {
  // Both bounds are exact doubles; NaN fails both comparisons.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return kOutOfRangeInteger;
  return static_cast<int32_t>(value);
}

int32_t ToTwips(double number, UnitCode unit) {
  switch (unit) {
    case kUnitPoint:
      return TruncateToInt32(number * 20.0);
    case kUnitPixel:
      return TruncateToInt32(number * 1440.0 / 96.0);
    case kUnitCentimetre:
      return TruncateToInt32(number * 144000.0 / 254.0);
    case kUnitMillimetre:
      return TruncateToInt32(number * 14400.0 / 254.0);
    case kUnitPica:
      return TruncateToInt32(number * 240.0);
    case kUnitInch:
      return TruncateToInt32(number * 365760.0 / 254.0);
    case kUnitSizeKeyword:
      return TruncateToInt32(std::pow(1.2, number) * -220.0);
    default:
      return 0;
  }
}

}  // namespace kzcss
