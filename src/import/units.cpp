#include "import/units.h"

#include <cmath>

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
  return ReadFixedDecimal(text.substr(0, end));
}

// The unit text compared as a whole, ignoring ASCII case; no unit is longer
// than three characters, so nothing is copied.
UnitCode UnitFromText(std::string_view unit) {
  if (unit.size() == 1) return unit[0] == '%' ? kUnitPercent : kUnitNone;
  if (unit.size() == 3) return EqualsIgnoreCase(unit, "rem") ? kUnitRem : kUnitNone;
  if (unit.size() != 2) return kUnitNone;
  const char first = ToLowerChar(unit[0]);
  const char second = ToLowerChar(unit[1]);
  struct Entry {
    char first;
    char second;
    UnitCode code;
  };
  static constexpr Entry kUnits[] = {
      {'p', 't', kUnitPoint},      {'p', 'x', kUnitPixel}, {'c', 'm', kUnitCentimetre},
      {'m', 'm', kUnitMillimetre}, {'p', 'c', kUnitPica},  {'i', 'n', kUnitInch},
      {'e', 'm', kUnitEm},
  };
  for (const Entry& entry : kUnits) {
    if (first == entry.first && second == entry.second) return entry.code;
  }
  return kUnitNone;
}

// The font-size keywords are compared in lower case; all are far shorter
// than this (the longest has 8 characters), so a longer value is none.
constexpr size_t kLongestSizeKeyword = 16;

bool IsSizeKeywordIgnoringCase(std::string_view value) {
  if (value.size() > kLongestSizeKeyword) return false;
  char lower[kLongestSizeKeyword];
  for (size_t i = 0; i < value.size(); ++i) lower[i] = ToLowerChar(value[i]);
  return IsFontSizeKeyword(std::string_view(lower, value.size()));
}

}  // namespace

ParsedValue ParseValue(std::string_view value) {
  ParsedValue result;
  size_t start = 0;
  while (start < value.size() && !IsNumberChar(value[start])) ++start;

  if (start == value.size()) {
    if (IsSizeKeywordIgnoringCase(value)) {
      result.unit = kUnitSizeKeyword;
      result.text = std::string(value);
    }
    return result;
  }

  size_t number_begin = (start > 0 && value[start - 1] == '-') ? start - 1 : start;
  size_t number_end = start + 1;
  while (number_end < value.size() && IsNumberChar(value[number_end])) ++number_end;

  result.number = ReadDecimal(value.substr(number_begin, number_end - number_begin));
  const std::string_view unit = value.substr(number_end);
  // A zero is the same length in every unit; any one will do.
  const bool has_digit =
      value.substr(start, number_end - start).find_first_not_of('.') != std::string_view::npos;
  if (unit.empty() && has_digit && result.number == 0.0) {
    result.unit = kUnitPoint;
  } else {
    result.unit = UnitFromText(unit);
  }
  return result;
}

int32_t TruncateToInt32(double value) {
  // Both bounds are exact doubles; NaN fails both comparisons.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return kOutOfRangeInteger;
  return static_cast<int32_t>(value);
}

int32_t SizeKeywordHeight(std::string_view keyword) {
  return TruncateToInt32(std::pow(1.2, FontSizeStep(keyword)) * -220.0);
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
    case kUnitRem:
      return TruncateToInt32(number * 240.0);
    case kUnitSizeKeyword:
      return TruncateToInt32(std::pow(1.2, number) * -220.0);
    default:
      return 0;
  }
}

}  // namespace kzcss
