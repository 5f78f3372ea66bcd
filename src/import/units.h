// Value texts to numbers: ParseValue splits a declaration's value text into
// a number and a unit code; ToTwips turns a number in an absolute unit into
// whole twips (1/1440 inch). Both are pure and keep no state.
//
// Promises: no input, however long or odd, gives undefined behaviour. A
// result that does not fit in 32 bits becomes kOutOfRangeInteger, as the x86
// conversion gives; so does NaN.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kzcss {

// The numbering is fixed: converters compare codes by number.
enum UnitCode : int32_t {
  kUnitNone = 0,         // no unit, an unknown unit, or a keyword
  kUnitPoint = 1,        // "pt"
  kUnitPixel = 2,        // "px"
  kUnitEm = 3,           // "em"
  kUnitCentimetre = 4,   // "cm"
  kUnitMillimetre = 5,   // "mm"
  kUnitPica = 6,         // "pc"
  kUnitInch = 7,         // "in"
  kUnitPercent = 8,      // "%"
  kUnitSizeKeyword = 9,  // one of the seven font-size keywords
  kUnitRem = 10,         // "rem": the initial font size, 16 px
};

struct ParsedValue {
  double number = 0.0;
  UnitCode unit = kUnitNone;
  // The unchanged value text for kUnitSizeKeyword; empty otherwise.
  std::string text;
};

// The number is the first run of digits and points (with a minus sign right
// before it), read as a correctly rounded decimal up to a second point; the
// unit is the rest of the text, compared as a whole ignoring ASCII case. A
// zero without a unit ("0", "-0.0") is 0 pt: a zero is one in every unit.
ParsedValue ParseValue(std::string_view value);

// True for the units ToTwips converts from a length: pt, px, cm, mm, pc,
// in, and rem, whose root size is fixed. Inline: the converters ask it of
// every side and length they read.
constexpr bool IsAbsoluteUnit(UnitCode unit) {
  switch (unit) {
    case kUnitPoint:
    case kUnitPixel:
    case kUnitCentimetre:
    case kUnitMillimetre:
    case kUnitPica:
    case kUnitInch:
    case kUnitRem:
      return true;
    default:
      return false;
  }
}

// Twips for pt, px (at 96 per inch), cm, mm, pc, in and rem (16 px, the
// initial font size); 1.2^n * -220 for a size keyword; 0 for every other
// unit. Computed in double precision, multiplication before division,
// truncated toward zero.
int32_t ToTwips(double number, UnitCode unit);

// The font height of a size keyword as the host keeps it, negative twips:
// 1.2^step * -220, truncated, where "medium" is step 0. The keyword is
// compared exactly, so "LARGE" is step 0.
int32_t SizeKeywordHeight(std::string_view keyword);

constexpr int32_t kOutOfRangeInteger = INT32_MIN;

// Truncation toward zero to 32 bits; kOutOfRangeInteger when the result
// does not fit or `value` is NaN.
int32_t TruncateToInt32(double value);

}  // namespace kzcss
