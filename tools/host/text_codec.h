// Conversions between the encodings the tool meets: UTF-8 on the terminal
// and in JSON, UTF-16 in style names, the ANSI code page in face names and
// the reader's texts. UTF-8 is decoded by the library's one decoder, and
// the code page is the platform's own conversion, so the tool reads what
// the library wrote. All functions are total: what cannot be represented
// becomes U+FFFD (to UTF-8) or '?' (to the code page), except Utf8ToUtf16,
// which refuses ill-formed input because it builds host data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kztool {

std::string Utf16ToUtf8(const std::u16string& text);
// Empty optional when `text` is not well-formed UTF-8.
std::optional<std::u16string> Utf8ToUtf16(const std::string& text);

std::string AnsiToUtf8(const std::string& bytes);
// Characters without a byte in the code page become '?'.
std::string Utf16ToAnsi(const std::u16string& text);

// "#RRGGBB" (upper-case digits) of a host colour value 0x00BBGGRR; the top
// byte is not looked at.
std::string RgbText(uint32_t colour);

}  // namespace kztool
