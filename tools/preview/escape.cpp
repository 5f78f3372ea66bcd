#include "preview/escape.h"

#include <cstdint>

namespace kztool {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The length of the well-formed UTF-8 sequence of two to four bytes that
// starts at text[at], or 0 when there is none (a stray continuation byte, an
// overlong form, a surrogate, a value past U+10FFFF, a cut-off sequence).
size_t MultiByteLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
  uint8_t lead = byte(0);
  size_t length;
  uint32_t low, high;  // the range the decoded value must fall in
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, low = 0x80, high = 0x7FF;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, low = 0x800, high = 0xFFFF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, low = 0x10000, high = 0x10FFFF;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  uint32_t value = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if (value < low || value > high || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(uint8_t b) { return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F; }

bool CssPlain(uint8_t b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
         b == ' ' || b == '-' || b == '_' || b == '.' || b == ',';
}

// Appends the well-formed UTF-8 sequence at `at` (whose first byte is from
// 0x80 up), or a replacement for a broken one; the bytes it took.
size_t AppendMultiByte(std::string_view text, size_t at, std::string& out) {
  const size_t n = MultiByteLength(text, at);
  if (n == 0) {
    out += kReplacement;
    return 1;
  }
  out.append(text.data() + at, n);
  return n;
}

}  // namespace

void AppendHtmlEscaped(std::string_view text, std::string& out) {
  out.reserve(out.size() + text.size());
  for (size_t at = 0; at < text.size();) {
    uint8_t b = static_cast<uint8_t>(text[at]);
    if (b >= 0x80) {
      at += AppendMultiByte(text, at, out);
      continue;
    }
    switch (b) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        if (IsControl(b)) out += kReplacement;
        else out += static_cast<char>(b);
    }
    ++at;
  }
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  AppendHtmlEscaped(text, out);
  return out;
}

std::string CssString(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (size_t at = 0; at < text.size();) {
    uint8_t b = static_cast<uint8_t>(text[at]);
    if (b >= 0x80) {
      at += AppendMultiByte(text, at, out);
      continue;
    }
    if (CssPlain(b)) {
      out += static_cast<char>(b);
    } else if (b == 0) {
      out += "\\FFFD ";
    } else {
      // The space ends the escape, so a following hex digit is not read
      // into it.
      out += '\\';
      if (b >= 0x10) out += kHex[b >> 4];
      out += kHex[b & 0xF];
      out += ' ';
    }
    ++at;
  }
  out += '"';
  return out;
}

}  // namespace kztool
