#include "model/colors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "model/color_name_table.h"
#include "model/text.h"

namespace kzcss {
namespace {

ColorValue MakeColor(uint32_t red, uint32_t green, uint32_t blue) {
  return static_cast<ColorValue>(red | green << 8 | blue << 16);
}

// The host keeps no alpha: a colour shows as itself mixed with the white
// page, and a fully transparent one is none at all. `alpha` is in [0, 1].
ColorValue BlendOverWhite(uint32_t red, uint32_t green, uint32_t blue, double alpha) {
  if (alpha == 0.0) return kNoColor;
  if (alpha == 1.0) return MakeColor(red, green, blue);
  const auto blend = [alpha](uint32_t channel) {
    return static_cast<uint32_t>(std::floor(channel * alpha + 255.0 * (1.0 - alpha) + 0.5));
  };
  return MakeColor(blend(red), blend(green), blend(blue));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The leading hexadecimal digits of `digits` as one number, so "12zzzz" is
// 0x12 and "zzzzzz" is 0.
uint32_t LeadingHex(std::string_view digits) {
  uint32_t n = 0;
  for (char c : digits) {
    const int digit = HexValue(c);
    if (digit < 0) break;
    n = n * 16 + static_cast<uint32_t>(digit);
  }
  return n;
}

// "#rrggbb", and "#rrggbbaa", whose last two characters are the alpha byte.
ColorValue ParseHash(std::string_view text) {
  const uint32_t n = LeadingHex(text.substr(1, 6));
  const uint32_t red = (n >> 16) & 0xFF, green = (n >> 8) & 0xFF, blue = n & 0xFF;
  if (text.size() == 7) return MakeColor(red, green, blue);
  return BlendOverWhite(red, green, blue, LeadingHex(text.substr(7, 2)) / 255.0);
}

// Reads the arguments of a colour function, the caller having consumed its
// name and "(", with every access bounds-checked. The closing ")" is never
// required: nothing after the last argument is examined.
class ColorFunctionReader {
 public:
  ColorFunctionReader(std::string_view text, size_t start) : text_(text), pos_(start) {}

  // rgb() and rgba(): three components, numbers or percentages as the first
  // one decides, then an optional alpha.
  ColorValue ReadRgb() {
    uint32_t channels[3] = {0, 0, 0};
    bool percentage = false;
    for (int component = 0; component < 3; ++component) {
      SkipSpace();
      if (!AtDigit()) return kNoColor;
      uint64_t value = 0;
      uint64_t divisor = 100;
      ReadDigits(value, nullptr);
      if (At('.')) {
        if (component == 0) {
          percentage = true;
        } else if (!percentage) {
          return kNoColor;
        }
        ++pos_;
        if (!AtDigit()) return kNoColor;
        ReadDigits(value, &divisor);
      }
      if (At('%')) {
        if (component == 0) {
          percentage = true;
        } else if (!percentage) {
          return kNoColor;
        }
        ++pos_;
      }
      if (percentage) value = (value * 255 + divisor / 2) / divisor;
      channels[component] = static_cast<uint32_t>(value > 255 ? 255 : value);
      if (component == 2) break;
      SkipSpace();
      if (!At(',')) return kNoColor;
      ++pos_;
    }
    return WithAlpha(channels[0], channels[1], channels[2]);
  }

  // hsl() and hsla(): hue (degrees, "deg" optional), saturation and
  // lightness in percent, then an optional alpha.
  ColorValue ReadHsl() {
    SkipSpace();
    const size_t hue_begin = pos_;
    if (At('-')) ++pos_;
    if (!ReadNumberText()) return kNoColor;
    double hue = ReadFixedDecimal(text_.substr(hue_begin, pos_ - hue_begin));
    if (pos_ + 3 <= text_.size() && EqualsIgnoreCase(text_.substr(pos_, 3), "deg")) pos_ += 3;
    double saturation = 0.0;
    double lightness = 0.0;
    if (!ReadSeparator() || !ReadPercent(saturation) || !ReadSeparator() ||
        !ReadPercent(lightness)) {
      return kNoColor;
    }
    // A hue too large for a double has no angle.
    if (!std::isfinite(hue)) return kNoColor;
    hue = std::fmod(hue, 360.0);
    if (hue < 0) hue += 360.0;
    saturation = Clamp(saturation, 0.0, 100.0) / 100.0;
    lightness = Clamp(lightness, 0.0, 100.0) / 100.0;
    uint32_t channels[3];
    const double kN[3] = {0.0, 8.0, 4.0};  // red, green, blue
    for (int i = 0; i < 3; ++i) {
      const double k = std::fmod(kN[i] + hue / 30.0, 12.0);
      const double v = lightness - saturation * std::min(lightness, 1.0 - lightness) *
                                       std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
      channels[i] = static_cast<uint32_t>(Clamp(std::floor(v * 255.0 + 0.5), 0.0, 255.0));
    }
    return WithAlpha(channels[0], channels[1], channels[2]);
  }

 private:
  // Large enough that any value at the cap is far above 255 whatever the
  // divisor, small enough that value * 255 cannot overflow.
  static constexpr uint64_t kCap = 1000000000000ULL;  // 10^12

  static double Clamp(double value, double low, double high) {
    return value < low ? low : (value > high ? high : value);
  }

  bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool AtDigit() const {
    return pos_ < text_.size() && IsDigit(static_cast<unsigned char>(text_[pos_]));
  }
  void SkipSpace() {
    while (pos_ < text_.size() && IsSpace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  void SkipDigits() {
    while (AtDigit()) ++pos_;
  }

  // Integer digits when `divisor` is null; fraction digits otherwise, each of
  // which also multiplies the divisor by 10. Once either number reaches the
  // cap, further fraction digits are dropped (they cannot change the result
  // in any way that matters) and integer digits saturate.
  void ReadDigits(uint64_t& value, uint64_t* divisor) {
    while (AtDigit()) {
      uint64_t digit = static_cast<uint64_t>(text_[pos_] - '0');
      ++pos_;
      if (divisor == nullptr) {
        value = value >= kCap ? kCap : value * 10 + digit;
      } else if (value < kCap && *divisor < kCap) {
        value = value * 10 + digit;
        *divisor *= 10;
      }
    }
  }

  // Digits, then optionally "." and digits; false without a leading digit.
  bool ReadNumberText() {
    if (!AtDigit()) return false;
    SkipDigits();
    if (At('.') && pos_ + 1 < text_.size() &&
        IsDigit(static_cast<unsigned char>(text_[pos_ + 1]))) {
      ++pos_;
      SkipDigits();
    }
    return true;
  }

  // A number followed by a required "%".
  bool ReadPercent(double& percent) {
    const size_t begin = pos_;
    if (!ReadNumberText() || !At('%')) return false;
    percent = ReadFixedDecimal(text_.substr(begin, pos_ - begin));
    ++pos_;
    return true;
  }

  // "," with optional white space around it.
  bool ReadSeparator() {
    SkipSpace();
    if (!At(',')) return false;
    ++pos_;
    SkipSpace();
    return true;
  }

  // After the last channel: without a "," the colour is opaque. An alpha is
  // digits with an optional fraction (one digit at least), then an
  // optional "%". Transparent is no colour; a partial alpha gives the
  // colour as it shows on the white page.
  ColorValue WithAlpha(uint32_t red, uint32_t green, uint32_t blue) {
    SkipSpace();
    if (!At(',')) return MakeColor(red, green, blue);
    ++pos_;
    SkipSpace();
    const size_t begin = pos_;
    SkipDigits();
    if (At('.')) {
      ++pos_;
      SkipDigits();
    }
    std::string_view number = text_.substr(begin, pos_ - begin);
    if (number.find_first_not_of('.') == std::string_view::npos) return kNoColor;
    double alpha = ReadFixedDecimal(number);
    if (At('%')) {
      alpha /= 100.0;
      ++pos_;
    }
    return BlendOverWhite(red, green, blue, Clamp(alpha, 0.0, 1.0));
  }

  std::string_view text_;
  size_t pos_;
};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Longest name in the colour table; longer texts need no lookup.
constexpr size_t kLongestColorName = 20;  // "lightgoldenrodyellow"

}  // namespace

const char* LookupColorName(std::string_view lowerName) {
  return LoadedColorNames().Find(lowerName);
}

ColorValue ParseColorText(const char* text) {
  if (text == nullptr) return kNoColor;
  return ParseColorText(std::string_view(text));
}

ColorValue ParseColorText(std::string_view text) {
  // Trailing white space is dropped, leading white space is not.
  while (!text.empty() && IsSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);

  if (!text.empty() && text.front() == '#') {
    if (text.size() == 7 || text.size() == 9) return ParseHash(text);
    if (text.size() == 4 || text.size() == 5) {
      // "#rgb" and "#rgba" stand for "#rrggbb" and "#rrggbbaa".
      const size_t digits = text.size() - 1;
      char expanded[9] = {'#'};
      for (size_t i = 0; i < digits && i < 4; ++i) {
        expanded[2 * i + 1] = text[i + 1];
        expanded[2 * i + 2] = text[i + 1];
      }
      return ParseHash(std::string_view(expanded, 2 * digits + 1));
    }
    return kNoColor;
  }

  if (text.size() <= kLongestColorName) {
    char lower[kLongestColorName];
    for (size_t i = 0; i < text.size(); ++i) lower[i] = ToLowerChar(text[i]);
    if (const char* named = LookupColorName(std::string_view(lower, text.size())))
      return ParseColorText(std::string_view(named));
  }

  if (StartsWithIgnoringCase(text, "rgb(")) return ColorFunctionReader(text, 4).ReadRgb();
  if (StartsWithIgnoringCase(text, "rgba(")) return ColorFunctionReader(text, 5).ReadRgb();
  if (StartsWithIgnoringCase(text, "hsl(")) return ColorFunctionReader(text, 4).ReadHsl();
  if (StartsWithIgnoringCase(text, "hsla(")) return ColorFunctionReader(text, 5).ReadHsl();
  return kNoColor;
}

std::string FormatColorText(uint32_t color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(7, '#');
  const uint8_t channels[3] = {static_cast<uint8_t>(color & 0xFF),
                               static_cast<uint8_t>((color >> 8) & 0xFF),
                               static_cast<uint8_t>((color >> 16) & 0xFF)};
  for (int i = 0; i < 3; ++i) {
    text[1 + 2 * i] = kDigits[channels[i] >> 4];
    text[2 + 2 * i] = kDigits[channels[i] & 0xF];
  }
  return text;
}

}  // namespace kzcss
