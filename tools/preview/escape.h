// Escaping for the preview page. Every text that reaches the page from a
// style sheet (style names, face names, the file name) passes through one of
// these, chosen by where it lands:
//
//   element text and double-quoted attribute values   HtmlEscape
//   a string inside CSS                                 CssString
//   CSS inside a style="..." attribute                  CssString for each
//                                                       string, then
//                                                       HtmlEscape of the whole
//
// Input is UTF-8; each ill-formed subpart comes out as one U+FFFD (the
// library's UTF-8 policy), so the page is well-formed whatever the file
// system or the sheet held.
#pragma once

#include <string>
#include <string_view>

namespace kztool {

// & < > " ' become character references; control characters other than tab,
// line feed and carriage return become U+FFFD.
void AppendHtmlEscaped(std::string_view text, std::string& out);
std::string HtmlEscape(std::string_view text);

// A double-quoted CSS string that reads back as `text`: everything but
// letters, digits, space, '-', '_', '.', ',' and non-ASCII characters is
// written as a hexadecimal escape ("\22 " for a double quote), so between its
// two enclosing quotes the result holds no quote, backslash, angle bracket,
// ampersand or line break of its own, and HtmlEscape changes nothing there.
// NUL becomes U+FFFD, as a CSS reader would make it.
std::string CssString(std::string_view text);

}  // namespace kztool
