/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page, and prints colour values as hex
 * text. UTF-16 is joined into code points one by one, and a private encoder writes each as UTF-8.
 * ANSI bytes are first widened by the platform and then take that same path. Decoding UTF-8 is
 * left to the library, and its refusal becomes an empty optional.
 */
#include "host/text_codec.h"

#include <cstdio>

#include "import/utf8_decoder.h"
#include "platform/platform.h"

namespace kztool {
namespace {

// Does no range check: the caller must pass a code point, not a surrogate. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // The increment consumes the low surrogate too, so it is not seen again as an unpaired one.
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      char32_t low = text[++i];
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);  // an unpaired surrogate
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::optional<std::u16string> Utf8ToUtf16(const std::string& text) {
  std::vector<char16_t> units;
  if (!kzcss::AppendUtf8AsUtf16(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                units)) {
    return std::nullopt;
  }
  return std::u16string(units.begin(), units.end());
}

std::string AnsiToUtf8(const std::string& bytes) {
  if (bytes.empty()) return {};
  kzcss::Platform& platform = kzcss::SystemPlatform();
  const int size = static_cast<int>(bytes.size());
  // The count from the call without a buffer sizes the string; the second call fills it.
  std::u16string wide(static_cast<size_t>(platform.AnsiToWide(bytes.data(), size, nullptr, 0)),
                      u'\0');
  wide.resize(static_cast<size_t>(
      platform.AnsiToWide(bytes.data(), size, wide.data(), static_cast<int>(wide.size()))));
  return Utf16ToUtf8(wide);
}

std::string Utf16ToAnsi(const std::u16string& text) {
  if (text.empty()) return {};
  kzcss::Platform& platform = kzcss::SystemPlatform();
  const int units = static_cast<int>(text.size());
  std::string ansi(static_cast<size_t>(platform.WideToAnsi(text.data(), units, nullptr, 0)), '\0');
  ansi.resize(static_cast<size_t>(
      platform.WideToAnsi(text.data(), units, ansi.data(), static_cast<int>(ansi.size()))));
  return ansi;
}

std::string RgbText(uint32_t colour) {
  char buffer[8];
  // Red is the lowest byte, so 0x000080FF prints as #FF8000.
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                (colour >> 16) & 0xFF);
  return buffer;
}

}  // namespace kztool
