// Conversions between the encodings the tool meets: UTF-8 on the terminal
// and in JSON, UTF-16 in style names, Windows-1252 (the portable build's
// ANSI code page) in face names. All functions are total: what cannot be
// represented becomes U+FFFD (to UTF-8) or '?' (to Windows-1252), except
// Utf8ToUtf16, which refuses malformed input because it builds host data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kztool {

std::string Utf16ToUtf8(const std::u16string& text);
// Empty optional when `text` is not well-formed UTF-8.
std::optional<std::u16string> Utf8ToUtf16(const std::string& text);

std::string Cp1252ToUtf8(const std::string& bytes);
// Characters without a Windows-1252 byte become '?'.
std::string Utf16ToCp1252(const std::u16string& text);

// "#RRGGBB" (upper-case digits) of a host colour value 0x00BBGGRR; the top
// byte is not looked at.
std::string RgbText(uint32_t colour);

}  // namespace kztool
