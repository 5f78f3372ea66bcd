// Colours: the colour-name table and the conversions between CSS colour
// text and 0x00BBGGRR colour values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kzcss {

// A colour value 0x00BBGGRR; ParseColorText gives -1 for "no colour".
using ColorValue = int32_t;
constexpr ColorValue kNoColor = -1;

// The "#rrggbb" text (lower-case digits) of a lower-case colour name, or
// null. The 26 system colour names reflect the system colours read when the
// library was loaded.
const char* LookupColorName(std::string_view lowerName);

// Colour text to value: "#rrggbb", "#rgb", "#rrggbbaa", "#rgba", a colour
// name (any case), "rgb(r, g, b)" with numbers or percentages, "hsl(h, s%,
// l%)", each function also with an "a" and a fourth, alpha argument. The
// host keeps no alpha, so a partly transparent colour becomes the colour it
// shows on a white page, and a fully transparent one no colour. Trailing
// white space is ignored, leading white space is not. -1 for null or
// anything else.
ColorValue ParseColorText(const char* text);
ColorValue ParseColorText(std::string_view text);

// "#RRGGBB" with upper-case digits.
std::string FormatColorText(uint32_t color);

}  // namespace kzcss
