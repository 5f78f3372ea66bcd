// Character fields and the relative font-size item, as CSS text and the
// exact fixed part they give.
#include <gtest/gtest.h>

#include "import/import_fixtures.h"
#include "wire/blocks.h"

namespace kzcss::testing {
namespace {

namespace rec = wire::record;

// Both face fields for `bytes` (8-bit) whose UTF-16 form is `units`; each
// field is cut at 32 and holds a terminator only when there is room.
std::vector<Field> FaceFields(const std::string& bytes, const std::u16string& units) {
  // The two loops are bounded separately because the 8-bit and UTF-16 forms of one name can differ
  // in length. No entry is added for a terminator, so a 31-character name gives 31 entries per
  // field and a 40-character name gives 32.
  std::vector<Field> fields;
  for (size_t i = 0; i < bytes.size() && i < 32; ++i) {
    // The cast keeps bytes from 0x80 up positive: where char is signed, 0xE9 would otherwise
    // become -23 instead of 233.
    fields.push_back({rec::kFaceName + i, 1, static_cast<unsigned char>(bytes[i])});
  }
  for (size_t i = 0; i < units.size() && i < 32; ++i) {
    // The index counts 16-bit units while offsets count bytes, hence the doubling: unit 3 sits 6
    // bytes into the field.
    fields.push_back({rec::kFaceNameW + 2 * i, 2, units[i]});
  }
  return fields;
}

// The five lower-case generic names are replaced by a concrete face, but the match is exact, so
// "Serif" is kept as a face name. From a comma list only the first name is used, and an unquoted
// name of two words stays whole.
TEST(CharacterAttributesTest, FaceNames) {
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  // At 31 characters one place remains in each field for the terminator, the longest name for
  // which that holds.
  const std::string thirty_one = forty.substr(0, 31);
  const std::vector<RecordCase> cases = {
      {"p { font-family: serif }",
       FaceFields("Times New Roman", u"Times New Roman"),
       0x1,
       kDefaultParaValid,
       {}},
      {"p { font-family: sans-serif }", FaceFields("Arial", u"Arial"), 0x1, kDefaultParaValid, {}},
      {"p { font-family: cursive }",
       FaceFields("Comic Sans MS", u"Comic Sans MS"),
       0x1,
       kDefaultParaValid,
       {}},
      {"p { font-family: fantasy }", FaceFields("Impact", u"Impact"), 0x1, kDefaultParaValid, {}},
      {"p { font-family: monospace }",
       FaceFields("Courier New", u"Courier New"),
       0x1,
       kDefaultParaValid,
       {}},
      {"p { font-family: Serif }", FaceFields("Serif", u"Serif"), 0x1, kDefaultParaValid, {}},
      {"p { font-family: Arial Black }",
       FaceFields("Arial Black", u"Arial Black"),
       0x1,
       kDefaultParaValid,
       {}},
      {"p { font-family: Verdana,serif }",
       FaceFields("Verdana", u"Verdana"),
       0x1,
       kDefaultParaValid,
       {}},
      // 40 characters: both fields full, no terminator.
      {"p { font-family: " + forty + " }",
       FaceFields(forty, Utf16(forty)),
       0x1,
       kDefaultParaValid,
       {}},
      {"p { font-family: " + thirty_one + " }",
       FaceFields(thirty_one, Utf16(thirty_one)),
       0x1,
       kDefaultParaValid,
       {}},
      // 8-bit text is in the ANSI code page: 0xE9 is U+00E9, 0x80 is U+20AC.
      {"p { font-family: Caf\xE9\x80 }",
       FaceFields("Caf\xE9\x80", u"Caf\u00E9\u20AC"),
       0x1,
       kDefaultParaValid,
       {}},
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

TEST(CharacterAttributesTest, FontSizes) {
  // The expected value is the stored 16-bit number, with the sign opposite to the CSS size. A
  // point is 20 twips, so 12pt gives -240 and -10pt gives 200.
  auto height = [](const std::string& size, int64_t twips) {
    return RecordCase{"p { font-size: " + size + " }",
                      {{rec::kFontHeight, 2, twips}},
                      0x2,
                      kDefaultParaValid,
                      {}};
  };
  // These sizes set neither the height nor its mask bit 0x2. Non-zero percentages and em sizes go
  // to an extension item as a percentage instead, so 1.2em is carried as 120.
  auto unset = [](const std::string& size, std::vector<uint8_t> extensions) {
    return RecordCase{
        "p { font-size: " + size + " }", {}, 0, kDefaultParaValid, std::move(extensions)};
  };
  // The keyword heights fit steps of 1.2 around medium with the fraction dropped: 220 * 1.2 = 264,
  // and 264 * 1.2 = 316.8 gives 316. 0.01pt is 0.2 twips, which comes to no height, just like 0pt.
  // 5000pt is -100000 twips, or 0xFFFE7960 in 32 bits, so the stored 0x7960 reads as a positive
  // height.
  const std::vector<RecordCase> cases = {
      height("12pt", -240),
      height("16px", -240),
      height("1in", -1440),
      height("xx-small", -127),
      height("x-small", -152),
      height("small", -183),
      height("medium", -220),
      height("large", -264),
      height("x-large", -316),
      height("xx-large", -380),
      height("LARGE", -220),  // recognised as a size, but its step compares exactly
      height("-10pt", 200),
      // -100000 twips keeps its low 16 bits.
      height("5000pt", 0x7960),
      unset("0pt", {}),
      unset("0.01pt", {}),
      unset("12", {}),
      unset("smaller", {}),
      unset("150%", Items({{24, 2, 5, 3, 0, 150}})),
      unset("1.2em", Items({{24, 2, 5, 3, 0, 120}})),
      unset("0em", {}),
      unset("0%", {}),
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

TEST(CharacterAttributesTest, WeightStyleAndDecoration) {
  // Bit 0x4 is expected even for 400, which separates a stated normal weight from a value that is
  // not recognised, such as "Bold" or 550, where the mask stays 0.
  auto weight = [](const std::string& value, int64_t result) {
    return RecordCase{"p { font-weight: " + value + " }",
                      {{rec::kFontWeight, 2, result}},
                      0x4,
                      kDefaultParaValid,
                      {}};
  };
  // Underline has mask bit 0x10 and strike-out 0x20. In text-decoration the words act in order:
  // "none" marks both as stated and clears what came before, so "underline none" leaves 0x30 with
  // neither set, while "none underline" leaves 0x30 with underline on.
  const std::vector<RecordCase> cases = {
      weight("normal", 400),
      weight("lighter", 400),
      weight("light", 400),
      weight("100", 400),
      weight("500", 400),
      weight("600", 700),
      weight("bold", 700),
      weight("bolder", 700),
      weight("900", 700),
      {"p { font-weight: Bold }", {}, 0, kDefaultParaValid, {}},
      {"p { font-weight: 550 }", {}, 0, kDefaultParaValid, {}},
      {"p { font-style: italic }", {{rec::kItalic, 1, 1}}, 0x8, kDefaultParaValid, {}},
      {"p { font-style: normal }", {}, 0x8, kDefaultParaValid, {}},
      {"p { font-style: oblique }", {}, 0, kDefaultParaValid, {}},
      {"p { text-decoration: underline line-through }",
       {{rec::kUnderline, 1, 1}, {rec::kStrikeOut, 1, 1}},
       0x30,
       kDefaultParaValid,
       {}},
      {"p { text-decoration: underline  none }", {}, 0x30, kDefaultParaValid, {}},
      {"p { text-decoration: none underline }",
       {{rec::kUnderline, 1, 1}},
       0x30,
       kDefaultParaValid,
       {}},
      {"p { text-decoration: line-through }",
       {{rec::kStrikeOut, 1, 1}},
       0x20,
       kDefaultParaValid,
       {}},
      {"p { text-decoration: overline }", {}, 0, kDefaultParaValid, {}},
      {"p { text-decoration: Underline }", {}, 0, kDefaultParaValid, {}},
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

TEST(CharacterAttributesTest, Colours) {
  // Red is stored in the lowest byte, so #0000FF becomes 0x00FF0000. Text colour has mask bit 0x80
  // and background 0x100; a malformed or unknown colour sets neither. In the span row black is
  // stored as 0, so the mask 0x84 (0x4 for weight plus 0x80) is what shows that a colour was
  // given.
  const std::vector<RecordCase> cases = {
      {"p { color: #ff0000 }", {{rec::kTextColor, 4, 0x000000FF}}, 0x80, kDefaultParaValid, {}},
      {"p { color: #0000FF }", {{rec::kTextColor, 4, 0x00FF0000}}, 0x80, kDefaultParaValid, {}},
      {"p { color: #12345 }", {}, 0, kDefaultParaValid, {}},
      {"p { color: nosuchcolour }", {}, 0, kDefaultParaValid, {}},
      {"p { background-color: #00ff00 }",
       {{rec::kBackColor, 4, 0x0000FF00}},
       0x100,
       kDefaultParaValid,
       {}},
      {"span { display: inline; font-weight: bold; color: #000000 }",
       {{rec::kStyleType, 2, 2}, {rec::kFontWeight, 2, 700}, {rec::kTextColor, 4, 0}},
       0x84,
       kDefaultParaValid,
       Items({{20, 1, 6, 0, 0}})},
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

}  // namespace
}  // namespace kzcss::testing
