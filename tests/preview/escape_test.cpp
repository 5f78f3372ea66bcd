// The preview page's escaping, per context: element text and attribute
// values (HtmlEscape), strings inside CSS (CssString), and CSS strings inside
// a style attribute (both). Besides tables of hostile texts, every ASCII
// character is read back through small decoders written here from the HTML
// and CSS rules, so an escape that reads back as something else fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "preview/escape.h"

namespace kztool {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

// --- Decoders, as a browser reads the two contexts.

// Character references as HtmlEscape writes them: &amp; &lt; &gt; &quot;
// and decimal &#N;.
std::string DecodeHtml(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    size_t end = text.find(';', i);
    if (end == std::string::npos) return "<unterminated reference>";
    std::string name = text.substr(i + 1, end - i - 1);
    if (name == "amp")
      out += '&';
    else if (name == "lt")
      out += '<';
    else if (name == "gt")
      out += '>';
    else if (name == "quot")
      out += '"';
    else if (name.size() > 1 && name[0] == '#')
      out += static_cast<char>(std::stoi(name.substr(1)));
    else
      return "<unknown reference " + name + ">";
    i = end + 1;
  }
  return out;
}

void AppendUtf8(uint32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A CSS string token: the quotes, then escapes of one to six hexadecimal
// digits with one optional white space after them, or a backslash before any
// other character. Fails on what would end the token early or change it: an
// unescaped quote of either kind, a line break.
bool DecodeCssString(const std::string& token, std::string& out) {
  out.clear();
  if (token.size() < 2 || token.front() != '"' || token.back() != '"') return false;
  for (size_t i = 1; i + 1 < token.size();) {
    char c = token[i];
    if (c == '"' || c == '\'' || c == '\n' || c == '\r' || c == '\f') return false;
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    ++i;
    if (i + 1 >= token.size()) return false;
    if (!IsHex(token[i])) {
      out += token[i++];
      continue;
    }
    uint32_t value = 0;
    for (int n = 0; n < 6 && i + 1 < token.size() && IsHex(token[i]); ++n, ++i)
      value = value * 16 + static_cast<uint32_t>(std::stoi(std::string(1, token[i]), nullptr, 16));
    if (token[i] == ' ' || token[i] == '\t' || token[i] == '\n') ++i;
    AppendUtf8(value == 0 ? 0xFFFD : value, out);
  }
  return true;
}

// --- HtmlEscape: element text and double-quoted attribute values.

struct HtmlCase {
  const char* label;
  std::string input;
  std::string expected;
};
void PrintTo(const HtmlCase& c, std::ostream* os) { *os << c.label; }

class HtmlEscapeTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlEscapeTest, WritesCharacterReferences) {
  EXPECT_EQ(HtmlEscape(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, HtmlEscapeTest,
    ::testing::Values(
        HtmlCase{"tag", "<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        HtmlCase{"end of style", "</style><script>alert(1)</script>",
                 "&lt;/style&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
        HtmlCase{"attribute break-out", "\"onmouseover=\"alert(1)",
                 "&quot;onmouseover=&quot;alert(1)"},
        HtmlCase{"single-quoted break-out", "' autofocus onfocus='x",
                 "&#39; autofocus onfocus=&#39;x"},
        HtmlCase{"references stay text", "&amp; &lt &#60;", "&amp;amp; &amp;lt &amp;#60;"},
        HtmlCase{"comment and CDATA", "<!-- ]]> -->", "&lt;!-- ]]&gt; --&gt;"},
        HtmlCase{"controls", std::string("a\0b\x01\x7F", 5) + "\t\n\r",
                 "a" + kFffd + "b" + kFffd + kFffd + "\t\n\r"},
        HtmlCase{"UTF-8 kept", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E",
                 "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E"},
        HtmlCase{"cut-off sequence", "a\xC3", "a" + kFffd},
        HtmlCase{"stray continuation", "\x80z", kFffd + "z"},
        // One replacement for the cut-off prefix, as the import decodes it.
        HtmlCase{"cut-off prefix before ASCII",
                 "\xE1\x80"
                 "A",
                 kFffd + "A"},
        HtmlCase{"overlong slash", "\xC0\xAF", kFffd + kFffd},
        HtmlCase{"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
        HtmlCase{"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        HtmlCase{"plain", "Times New Roman", "Times New Roman"}),
    [](const ::testing::TestParamInfo<HtmlCase>& info) {
      std::string name;
      for (const char* p = info.param.label; *p; ++p)
        name += (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') ? *p : '_';
      return name;
    });

TEST(HtmlEscape, EveryAsciiCharacterReadsBackAndNoneCanEndItsContext) {
  for (int c = 1; c < 128; ++c) {
    std::string input = std::string("a") + static_cast<char>(c) + "z";
    std::string escaped = HtmlEscape(input);
    bool control = (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
    EXPECT_EQ(DecodeHtml(escaped), control ? "a" + kFffd + "z" : input) << "character " << c;
    EXPECT_EQ(escaped.find_first_of("<>\"'"), std::string::npos) << "character " << c;
  }
}

// --- CssString: a string inside CSS.

struct CssCase {
  const char* label;
  std::string input;
  std::string expected;
};
void PrintTo(const CssCase& c, std::ostream* os) { *os << c.label; }

class CssStringTest : public ::testing::TestWithParam<CssCase> {};

TEST_P(CssStringTest, WritesHexadecimalEscapes) {
  EXPECT_EQ(CssString(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, CssStringTest,
    ::testing::Values(CssCase{"face", "Times New Roman", "\"Times New Roman\""},
                      CssCase{"double quote", "a\"b", "\"a\\22 b\""},
                      CssCase{"single quote", "it's", "\"it\\27 s\""},
                      CssCase{"backslash", "a\\b", "\"a\\5C b\""},
                      CssCase{"end of style", "</style>", "\"\\3C \\2F style\\3E \""},
                      CssCase{"declaration break-out", "x\"); color: red; x: (\"",
                              "\"x\\22 \\29 \\3B  color\\3A  red\\3B  x\\3A  \\28 \\22 \""},
                      CssCase{"ampersand", "a&b", "\"a\\26 b\""},
                      CssCase{"line break", "a\nb", "\"a\\A b\""},
                      CssCase{"nul", std::string("a\0b", 3), "\"a\\FFFD b\""},
                      CssCase{"hex digit after an escape", "\"1", "\"\\22 1\""},
                      CssCase{"UTF-8 kept", "Z\xC3\xBCrich", "\"Z\xC3\xBCrich\""},
                      CssCase{"not UTF-8", "a\xFF", "\"a" + kFffd + "\""},
                      CssCase{"empty", "", "\"\""}),
    [](const ::testing::TestParamInfo<CssCase>& info) {
      std::string name;
      for (const char* p = info.param.label; *p; ++p)
        name += (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') ? *p : '_';
      return name;
    });

TEST(CssString, EveryAsciiCharacterReadsBack) {
  for (int c = 1; c < 128; ++c) {
    std::string input = std::string("a") + static_cast<char>(c) + "0";  // a digit follows
    std::string decoded;
    ASSERT_TRUE(DecodeCssString(CssString(input), decoded)) << "character " << c;
    EXPECT_EQ(decoded, input) << "character " << c;
  }
}

// --- CSS inside a style attribute: CssString, then HtmlEscape of the whole.

TEST(StyleAttribute, AFaceNameSurvivesBothLayersAndCannotLeaveEither) {
  const std::string faces[] = {"Q\"uote \\ back\\\\slash </style><script>alert(1)</script>",
                               "\"onmouseover=\"alert(1)",
                               "'); background: url(http://127.0.0.1:9/y.png); x: ('",
                               "&quot;&#34;&lt;", std::string("nul\0after", 9)};
  for (const std::string& face : faces) {
    std::string css = CssString(face);
    // Inside the string nothing is left for the attribute escaping; only
    // the two enclosing quotes become references.
    EXPECT_EQ(HtmlEscape(css), "&quot;" + css.substr(1, css.size() - 2) + "&quot;") << face;
    std::string attribute = HtmlEscape("font-family:" + css + ", serif");
    EXPECT_EQ(attribute.find_first_of("<>\"'"), std::string::npos) << face;
    // Read back as the browser does: the attribute first, then the string.
    std::string declaration = DecodeHtml(attribute);
    ASSERT_EQ(declaration.rfind("font-family:", 0), 0u) << face;
    std::string token = declaration.substr(12, declaration.size() - 12 - 7);
    ASSERT_EQ(declaration.substr(declaration.size() - 7), ", serif") << face;
    std::string decoded;
    ASSERT_TRUE(DecodeCssString(token, decoded)) << face;
    std::string expected = face;
    for (size_t at; (at = expected.find('\0')) != std::string::npos;)
      expected.replace(at, 1, kFffd);
    EXPECT_EQ(decoded, expected);
  }
}

}  // namespace
}  // namespace kztool
