#include "model/colors.h"

#include <cstddef>
#include <cstdint>

#include "model/color_name_table.h"
#include "model/text.h"

namespace kzcss {
namespace {

ColorValue MakeColor(uint32_t red, uint32_t green, uint32_t blue) {
  return static_cast<ColorValue>(red | green << 8 | blue << 16);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#" and six characters: the leading hexadecimal digits form one number, so
// "#12zzzz" is 0x12 and "#zzzzzz" is 0.
ColorValue ParseHash7(std::string_view text) {
  uint32_t n = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    int digit = HexValue(text[i]);
    if (digit < 0) break;
    n = n * 16 + static_cast<uint32_t>(digit);
  }
  return MakeColor((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
}

// Reads the three components of "rgb(" ... with every access bounds-checked;
// the caller has already consumed "rgb(". Values are held in 64 bits and
// saturate, so overlong digit runs give the limited value instead of
// overflowing.
class RgbReader {
 public:
  explicit RgbReader(std::string_view text, size_t start)
      : text_(text), pos_(start) {}

  ColorValue Read() {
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
      if (component == 2) break;  // nothing after the third is examined
      SkipSpace();
      if (!At(',')) return kNoColor;
      ++pos_;
    }
    return MakeColor(channels[0], channels[1], channels[2]);
  }

 private:
  // Large enough that any value at the cap is far above 255 whatever the
  // divisor, small enough that value * 255 cannot overflow.
  static constexpr uint64_t kCap = 1000000000000ULL;  // 10^12

  bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool AtDigit() const {
    return pos_ < text_.size() && IsDigit(static_cast<unsigned char>(text_[pos_]));
  }
  void SkipSpace() {
    while (pos_ < text_.size() && IsSpace(static_cast<unsigned char>(text_[pos_])))
      ++pos_;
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

  std::string_view text_;
  size_t pos_;
};

bool StartsWithRgbParen(std::string_view text) {
  return text.size() >= 4 && EqualsIgnoreCase(text.substr(0, 4), "rgb(");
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
  while (!text.empty() && IsSpace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);

  if (!text.empty() && text.front() == '#') {
    if (text.size() == 7) return ParseHash7(text);
    if (text.size() == 4) {
      const char expanded[7] = {'#',     text[1], text[1], text[2],
                                text[2], text[3], text[3]};
      return ParseHash7(std::string_view(expanded, sizeof(expanded)));
    }
    return kNoColor;
  }

  if (text.size() <= kLongestColorName) {
    char lower[kLongestColorName];
    for (size_t i = 0; i < text.size(); ++i) lower[i] = ToLowerChar(text[i]);
    if (const char* named = LookupColorName(std::string_view(lower, text.size())))
      return ParseColorText(std::string_view(named));
  }

  if (StartsWithRgbParen(text)) return RgbReader(text, 4).Read();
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
