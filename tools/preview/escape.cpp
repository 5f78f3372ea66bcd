#include "preview/escape.h"

#include <cstdint>

#include "import/utf8_decoder.h"

namespace kztool {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool IsControl(uint8_t b) { return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F; }

bool CssPlain(uint8_t b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == ' ' ||
         b == '-' || b == '_' || b == '.' || b == ',';
}

// Appends the well-formed UTF-8 character at `at` (whose first byte is from
// 0x80 up), or one replacement for an ill-formed subpart; the bytes it took.
size_t AppendMultiByte(std::string_view text, size_t at, std::string& out) {
  const kzcss::Utf8Step step =
      kzcss::DecodeUtf8(reinterpret_cast<const uint8_t*>(text.data()) + at, text.size() - at);
  if (step.wellFormed) {
    out.append(text.data() + at, step.bytes);
  } else {
    out += kReplacement;
  }
  return step.bytes;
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
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        if (IsControl(b))
          out += kReplacement;
        else
          out += static_cast<char>(b);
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
