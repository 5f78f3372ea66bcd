// var() resolved from the sheet's own custom properties, through the shipped
// library's C interface: a block's own custom properties wherever they stand,
// then those of the top-level rules for :root, html, body and *, then the
// fallback; no cascade between rules; at most 16 nested substitutions, a
// result of at most 8192 bytes, and a bound on the work one declaration may
// cost.
//
// Most rows pair a sheet that uses variables with the plain sheet a reader
// would write by hand after replacing them: both must give byte-identical
// result blocks. A declaration that must be dropped is simply missing from
// the plain sheet, and every such block keeps another declaration, so a
// block that lost more than the one declaration fails too. Custom property
// items store nothing, so the plain sheet keeps their rule with an empty
// item (";"), which gives the same rule with no declaration. A few anchors
// state the fields themselves, so that the pairing cannot hide a reading
// that fails on both sides.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "import/import_fixtures.h"
#include "kzcss/style_list.h"
#include "support/shared_library.h"

namespace kzcss::testing {
namespace {

struct Same {
  std::string css;    // a sheet that uses var()
  std::string plain;  // the same sheet with its variables replaced by hand
};

std::string Repeat(const std::string& text, size_t times) {
  std::string all;
  all.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) all += text;
  return all;
}

// A font-family value of exactly `length` bytes: "Georgia," and "serif"
// with a run of spaces between them, which the value keeps as written.
std::string LongFamily(size_t length) {
  return "Georgia," + std::string(length - 13, ' ') + "serif";
}

// "--v1: var(--v2); ... --vn: <last>; ": a chain of n custom properties.
std::string Chain(int n, const std::string& last) {
  std::string items;
  for (int i = 1; i < n; ++i) {
    items += "--v" + std::to_string(i) + ": var(--v" + std::to_string(i + 1) + "); ";
  }
  return items + "--v" + std::to_string(n) + ": " + last + "; ";
}

// var(--n1, var(--n2, ... var(--nn, red)...)): n nested fallbacks, none
// of the names defined.
std::string NestedFallbacks(int n) {
  std::string text = "red";
  for (int i = n; i >= 1; --i) text = "var(--n" + std::to_string(i) + ", " + text + ")";
  return text;
}

uint64_t FieldValue(const DecodedRecord& record, size_t offset, size_t width) {
  uint64_t v = 0;
  for (size_t i = 0; i < width && i < 8; ++i) v |= uint64_t{record.fixed.at(offset + i)} << (8 * i);
  return v;
}

std::string Ascii(const std::u16string& name) {
  std::string text;
  for (char16_t c : name) text += c < 128 ? static_cast<char>(c) : '?';
  return text;
}

// The block as lines of text, one field or item run per line, so that a
// failed comparison shows where two blocks part.
std::string Dump(const DecodedBlock& block) {
  char line[96];
  std::string text;
  std::snprintf(line, sizeof line, "%u bytes, %u records\n", block.bytesInUse, block.recordCount);
  text += line;
  for (const DecodedRecord& record : block.records) {
    text += "record \"" + Ascii(record.name) + "\"\n";
    for (const NamedField& field : RecordFields()) {
      if (field.width <= 4) {
        const auto v = static_cast<unsigned>(FieldValue(record, field.offset, field.width));
        std::snprintf(line, sizeof line, "  %s %u (0x%X)\n", field.name, v, v);
        text += line;
      } else {
        text += std::string("  ") + field.name + " \"";
        for (size_t i = 0; i < field.width && record.fixed[field.offset + i] != 0; ++i) {
          text += static_cast<char>(record.fixed[field.offset + i]);
        }
        text += "\"\n";
      }
    }
    text += "  extensions";
    for (uint8_t byte : record.extensions) {
      std::snprintf(line, sizeof line, " %02X", byte);
      text += line;
    }
    text += "\n";
  }
  return text;
}

// Long sheets are shown by their start and their end.
std::string Shown(const std::string& css) {
  if (css.size() <= 240) return css;
  return css.substr(0, 150) + " [... " + std::to_string(css.size() - 230) + " bytes ...] " +
         css.substr(css.size() - 80);
}

class VariablesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(lib_.ok()) << lib_.error; }

  // The bytes of the result block the library gives for `css`.
  std::vector<uint8_t> Import(const std::string& css) {
    ImportedBlock imported = ImportThrough(lib_, css.c_str());
    EXPECT_EQ(imported.status, KZ_STATUS_OK);
    return std::move(imported.bytes);
  }

  void ExpectSame(const std::vector<Same>& rows) {
    for (const Same& row : rows) {
      SCOPED_TRACE("with var(): " + Shown(row.css) + "\n      plain: " + Shown(row.plain));
      const std::vector<uint8_t> with_var = Import(row.css);
      const std::vector<uint8_t> plain = Import(row.plain);
      ASSERT_FALSE(plain.empty());
      EXPECT_EQ(Dump(DecodeBlock(with_var)), Dump(DecodeBlock(plain)));
      EXPECT_TRUE(with_var == plain) << "the blocks differ in their bytes";
    }
  }

  // The record named `name` of the block `css` gives.
  DecodedRecord Record(const std::string& css, const std::string& name) {
    const DecodedBlock block = DecodeBlock(Import(css));
    for (const DecodedRecord& record : block.records) {
      if (record.name == Utf16(name)) return record;
    }
    ADD_FAILURE() << "no record \"" << name << "\" from " << Shown(css);
    DecodedRecord none;
    none.fixed.assign(KZ_RECORD_FIXED_SIZE, 0);
    return none;
  }

  const SharedLibrary& lib_ = LoadedLibrary();
};

// The fields themselves, for the readings most rows below lean on.
TEST_F(VariablesTest, AnchorsStateTheFields) {
  struct Anchor {
    std::string css;
    std::string name;
    uint32_t textColor;
    std::string face;  // the 8-bit face name, empty for none
    uint32_t charValid;
  };
  const uint32_t kColourAndBold = KZ_CHAR_VALID_TEXT_COLOR | KZ_CHAR_VALID_FONT_WEIGHT;
  const uint32_t kFaceAndBold = KZ_CHAR_VALID_FACE_NAME | KZ_CHAR_VALID_FONT_WEIGHT;
  const std::vector<Anchor> anchors = {
      // #212529: red 21, green 25, blue 29.
      {":root { --bs-body-color: #212529 } body { color: var(--bs-body-color) }", "body",
       0x00292521, "", KZ_CHAR_VALID_TEXT_COLOR},
      // rgba(0, 0, 0, 1): opaque black.
      {".text-black { --tw-text-opacity: 1; color: rgba(0, 0, 0, var(--tw-text-opacity)) }",
       ".text-black", 0x00000000, "", KZ_CHAR_VALID_TEXT_COLOR},
      {"p { font-weight: bold; color: var(--c); --c: red }", "p", 0x000000FF, "", kColourAndBold},
      // Undefined: no colour, the weight stays.
      {"p { font-weight: bold; color: var(--x) }", "p", KZ_NO_TEXT_COLOR, "",
       KZ_CHAR_VALID_FONT_WEIGHT},
      {"p { font-weight: bold; color: var(--x, var(--y, red)) }", "p", 0x000000FF, "",
       kColourAndBold},
      {":root { --f: Georgia } p { font-weight: bold; font-family: var(--f) }", "p",
       KZ_NO_TEXT_COLOR, "Georgia", kFaceAndBold},
      // A result of exactly 8192 bytes keeps its face, one of 8193 does not.
      {"p { --p: " + LongFamily(8192) + "; font-family: var(--p); font-weight: bold }", "p",
       KZ_NO_TEXT_COLOR, "Georgia", kFaceAndBold},
      {"p { --p: " + LongFamily(8193) + "; font-family: var(--p); font-weight: bold }", "p",
       KZ_NO_TEXT_COLOR, "", KZ_CHAR_VALID_FONT_WEIGHT},
  };
  for (const Anchor& anchor : anchors) {
    SCOPED_TRACE(Shown(anchor.css));
    const DecodedRecord record = Record(anchor.css, anchor.name);
    EXPECT_EQ(record.U32(KZ_RECORD_TEXT_COLOR), anchor.textColor);
    std::string face;
    for (size_t i = 0; i < KZ_RECORD_FACE_NAME_BYTES; ++i) {
      const uint8_t byte = record.U8(KZ_RECORD_FACE_NAME + i);
      if (byte == 0) break;
      face += static_cast<char>(byte);
    }
    EXPECT_EQ(face, anchor.face);
    EXPECT_EQ(record.U32(KZ_RECORD_CHAR_VALID), anchor.charValid);
  }
}

// The block's own custom properties count wherever they stand, and before
// the root ones.
TEST_F(VariablesTest, TheBlocksOwnVariables) {
  ExpectSame({
      {"p { color: var(--c); --c: red }", "p { color: red }"},
      {"p { --c: red; color: var(--c) }", "p { color: red }"},
      {":root { --c: blue } p { --c: red; color: var(--c) }", ":root {;} p { color: red }"},
      {":root { --c: blue } p { color: var(--c); --c: red }", ":root {;} p { color: red }"},
      // A root rule's own block uses its own variables like any block.
      {":root { --c: red; color: var(--c) }", ":root { color: red }"},
      // The rest of the block is read as before; the records of a selector
      // still join.
      {"p { --c: red; color: var(--c) } p { font-weight: bold }",
       "p { color: red } p { font-weight: bold }"},
      {"h1, h2 { --c: red; color: var(--c); font-style: italic }",
       "h1, h2 { color: red; font-style: italic }"},
      // A name longer than any property name is fine.
      {"p { --a-custom-property-name-longer-than-thirty-two: red; "
       "color: var(--a-custom-property-name-longer-than-thirty-two) }",
       "p { color: red }"},
      // The name is the first argument trimmed; the value is read as every
      // value: cut at "!", trailing spaces removed.
      {"p { --c: red !important; color: var(  --c  ) }", "p { color: red }"},
      // Bytes a name or a value drops ("_") are dropped from both alike.
      {"p { --my_c: red; color: var(--my_c) }", "p { color: red }"},
  });
}

// The top-level rules for :root, html, body and * lend their variables to
// every rule; rules inside an at-rule do not.
TEST_F(VariablesTest, RootRules) {
  std::vector<Same> rows;
  for (const char* root : {":root", "html", "body", "*", ":ROOT", "HTML", "Body"}) {
    const std::string r = root;
    rows.push_back({r + " { --c: red } p { color: var(--c) }", r + " {;} p { color: red }"});
  }
  const std::vector<Same> more = {
      // Any item of the selector list, trimmed, control bytes removed.
      {":root, [data-theme=light] { --c: red } p { color: var(--c) }",
       ":root, [data-theme=light] {;} p { color: red }"},
      {"[data-theme=light], :root { --c: red } p { color: var(--c) }",
       "[data-theme=light], :root {;} p { color: red }"},
      {"*, ::before, ::after { --o: .5 } p { background-color: rgba(255, 0, 0, var(--o)) }",
       "*, ::before, ::after {;} p { background-color: rgba(255, 0, 0, .5) }"},
      {"h1,\n\t:root\n{ --c: red } p { color: var(--c) }", "h1,\n\t:root\n{;} p { color: red }"},
      // Rules that merely mention a root element are not root rules.
      {"html.dark { --c: red } p { color: var(--c); font-weight: bold }",
       "html.dark {;} p { font-weight: bold }"},
      {"body p { --c: red } p { color: var(--c); font-weight: bold }",
       "body p {;} p { font-weight: bold }"},
      {":root:not(.x) { --c: red } p { color: var(--c); font-weight: bold }",
       ":root:not(.x) {;} p { font-weight: bold }"},
      {"* html { --c: red } p { color: var(--c); font-weight: bold }",
       "* html {;} p { font-weight: bold }"},
      // A :root inside @media does not count, neither alone nor over a
      // top-level one.
      {"@media (prefers-color-scheme: dark) { :root { --c: red } }\n"
       "p { color: var(--c); font-weight: bold }",
       "@media (prefers-color-scheme: dark) { :root {;} }\np { font-weight: bold }"},
      {":root { --c: red } @media print { :root { --c: blue } } p { color: var(--c) }",
       ":root {;} @media print { :root {;} } p { color: red }"},
      // A root rule counts wherever it stands in the sheet.
      {"p { color: var(--c) } :root { --c: red }", "p { color: red } :root {;}"},
      // A root variable's value is expanded where it is used: the using
      // block's own variables come first there too.
      {":root { --a: var(--b); --b: blue } p { --b: red; color: var(--a) }",
       ":root {;} p { color: red }"},
      {":root { --a: var(--b) } html { --b: red } p { color: var(--a) }",
       ":root {;} html {;} p { color: red }"},
  };
  rows.insert(rows.end(), more.begin(), more.end());
  ExpectSame(rows);
}

// The later of two equal names wins: in a block, and across the root rules
// in document order.
TEST_F(VariablesTest, TheLaterEqualNameWins) {
  ExpectSame({
      {"p { --c: red; --c: blue; color: var(--c) }", "p { color: blue }"},
      {"p { --c: red; color: var(--c); --c: blue }", "p { color: blue }"},
      {":root { --c: blue } html { --c: red } p { color: var(--c) }",
       ":root {;} html {;} p { color: red }"},
      {":root { --c: red } p { color: var(--c) } :root { --c: blue }",
       ":root {;} p { color: blue } :root {;}"},
      {":root { --c: red; --c: blue } p { color: var(--c) }", ":root {;} p { color: blue }"},
  });
}

// A custom property with an empty value is not kept: it hides nothing, so
// an earlier value, a root value or the fallback applies.
TEST_F(VariablesTest, AnEmptyCustomPropertyIsNotKept) {
  ExpectSame({
      {"p { --c: ; color: var(--c, red) }", "p { color: red }"},
      {"p { --c:; color: var(--c, red) }", "p { color: red }"},
      {"p { --c: !important; color: var(--c, red) }", "p { color: red }"},
      {"p { --c:    ; color: var(--c, red) }", "p { color: red }"},
      {":root { --c: blue } p { --c: ; color: var(--c) }", ":root {;} p { color: blue }"},
      {"p { --c: red; --c: ; color: var(--c) }", "p { color: red }"},
      {":root { --c: red } :root { --c: } p { color: var(--c) }",
       ":root {;} :root {;} p { color: red }"},
      {"p { --c: ; color: var(--c); font-weight: bold }", "p { font-weight: bold }"},
  });
}

// Custom properties of other rules, even with the same selector, are not
// consulted.
TEST_F(VariablesTest, NoCascadeBetweenRules) {
  ExpectSame({
      {"p { --c: red } p { color: var(--c); font-weight: bold }", "p {;} p { font-weight: bold }"},
      {"p { color: var(--c); font-weight: bold } p { --c: red }", "p { font-weight: bold } p {;}"},
      {"p { --c: red } p { color: var(--c, blue) }", "p {;} p { color: blue }"},
      {".a, p { --c: red } p { color: var(--c); font-weight: bold }",
       ".a, p {;} p { font-weight: bold }"},
      {"p { --c: red } :root { --c: blue } p { color: var(--c) }",
       "p {;} :root {;} p { color: blue }"},
  });
}

// Names are case-sensitive; "var(" is found in any case, also inside a
// longer word.
TEST_F(VariablesTest, LetterCase) {
  ExpectSame({
      {"p { --C: red; --c: blue; color: var(--C) }", "p { color: red }"},
      {"p { --C: red; --c: blue; color: var(--c) }", "p { color: blue }"},
      {"p { --Main: red; color: var(--main); font-weight: bold }", "p { font-weight: bold }"},
      {":root { --main: red } p { color: var(--MAIN); font-weight: bold }",
       ":root {;} p { font-weight: bold }"},
      {":root { --c: red } p { color: VAR(--c) }", ":root {;} p { color: red }"},
      {":root { --c: red } p { color: Var(--c) }", ":root {;} p { color: red }"},
      {":root { --a: VAR(--b); --b: red } p { color: vAr(--a) }", ":root {;} p { color: red }"},
      {"p { color: VAR(--x, RED) }", "p { color: RED }"},
      {":root { --c: red } p { COLOR: var(--c) }", ":root {;} p { COLOR: red }"},
      {":root { --f: Arial } p { font-family: xvar(--f) }", ":root {;} p { font-family: xArial }"},
  });
}

// The fallback: the text after the first "," outside parentheses, trimmed,
// expanded like a property's value.
TEST_F(VariablesTest, Fallbacks) {
  ExpectSame({
      {"p { color: var(--a, var(--b, red)) }", "p { color: red }"},
      {":root { --b: blue } p { color: var(--a, var(--b, red)) }", ":root {;} p { color: blue }"},
      {":root { --a: green; --b: blue } p { color: var(--a, var(--b, red)) }",
       ":root {;} p { color: green }"},
      {"p { font-family: var(--f, Georgia, serif) }", "p { font-family: Georgia, serif }"},
      {"p { color: var(--c, rgb(0, 0, 255)) }", "p { color: rgb(0, 0, 255) }"},
      {"p { color: var( --c ,   red   ) }", "p { color: red }"},
      {"p { --c: red; color: var(--c, blue) }", "p { color: red }"},
      // An empty fallback leaves nothing here: an empty result is dropped.
      {"p { color: var(--c,); font-weight: bold }", "p { font-weight: bold }"},
      {"p { color: var(--c, ) var(--d,); font-weight: bold }", "p { font-weight: bold }"},
      // ...but it may stand beside other text, which is trimmed.
      {"p { font-family: var(--u,) Georgia var(--v,) }", "p { font-family: Georgia }"},
  });
}

// A reference with neither a property nor a fallback drops its
// declaration, and only that one.
TEST_F(VariablesTest, AnUndefinedNameDropsTheDeclaration) {
  ExpectSame({
      {"p { font-weight: bold; color: var(--x); font-style: italic }",
       "p { font-weight: bold; font-style: italic }"},
      {"p { color: red; color: var(--x) }", "p { color: red }"},
      {"p { font-weight: bold; margin: var(--x) 2pt; margin-left: 3pt }",
       "p { font-weight: bold; margin-left: 3pt }"},
      {"p { font-weight: bold; color: rgba(0, 0, 0, var(--x)) }", "p { font-weight: bold }"},
      {"p { font-weight: bold; color: var(--a, var(--b)) }", "p { font-weight: bold }"},
      {":root { --a: var(--gone) } p { font-weight: bold; color: var(--a) }",
       ":root {;} p { font-weight: bold }"},
  });
}

// The CSS-wide keywords still store nothing when a variable gives them.
TEST_F(VariablesTest, KeywordsFromVariables) {
  std::vector<Same> rows;
  for (const char* keyword : {"inherit", "initial", "unset", "revert", "revert-layer", "INHERIT"}) {
    const std::string k = keyword;
    rows.push_back({"p { --k: " + k + "; font-family: var(--k); font-weight: bold }",
                    "p { font-weight: bold }"});
    rows.push_back({"p { --k: " + k + "; font-family: Arial; font-family: var(--k) }",
                    "p { font-family: Arial; font-family: " + k + " }"});
  }
  const std::vector<Same> more = {
      {":root { --k: inherit } p { font-family: var(--k); font-weight: bold }",
       ":root {;} p { font-weight: bold }"},
      {"p { font-family: var(--u, inherit); font-weight: bold }", "p { font-weight: bold }"},
      // Trimmed first, then tested.
      {"p { font-family: var(--u,) inherit; font-weight: bold }", "p { font-weight: bold }"},
      // A keyword among other words is no keyword.
      {"p { --k: inherit; font-family: var(--k), serif }", "p { font-family: inherit, serif }"},
  };
  rows.insert(rows.end(), more.begin(), more.end());
  ExpectSame(rows);
}

// Variables inside functions, shorthands and font families, as the
// frameworks write them.
TEST_F(VariablesTest, InsideValues) {
  ExpectSame({
      {".text-black { --tw-text-opacity: 1; color: rgba(0, 0, 0, var(--tw-text-opacity)) }",
       ".text-black { color: rgba(0, 0, 0, 1) }"},
      {":root { --o: .5 } p { background-color: rgba(255, 0, 0, var(--o)) }",
       ":root {;} p { background-color: rgba(255, 0, 0, .5) }"},
      {":root { --r: 255; --g: 0 } p { color: rgb(var(--r), var(--g), var(--g)) }",
       ":root {;} p { color: rgb(255, 0, 0) }"},
      {"p { --line: #ccc; border: 1px solid var(--line) }", "p { border: 1px solid #ccc }"},
      {"p { --a: 1px solid; --b: red; border-bottom: var(--a) var(--b) }",
       "p { border-bottom: 1px solid red }"},
      {":root { --font: 12pt/1.5 Georgia, serif } p { font: var(--font) }",
       ":root {;} p { font: 12pt/1.5 Georgia, serif }"},
      {"p { --w: 2pt; margin: var(--w) 0 }", "p { margin: 2pt 0 }"},
      {"p { --c: #f00; background: url(x.png) var(--c) no-repeat }",
       "p { background: url(x.png) #f00 no-repeat }"},
      {"p { --d: underline; text-decoration: var(--d) line-through }",
       "p { text-decoration: underline line-through }"},
      // Replacement is textual: it joins the text around it.
      {"p { --n: 12; font-size: var(--n)pt }", "p { font-size: 12pt }"},
      {":root {\n  --bs-body-font-family: system-ui, -apple-system, \"Segoe UI\", Roboto;\n"
       "  --bs-body-color: #212529;\n}\n"
       "body { font-family: var(--bs-body-font-family); color: var(--bs-body-color) }",
       ":root {;}\n"
       "body { font-family: system-ui, -apple-system, \"Segoe UI\", Roboto; color: #212529 }"},
      {"p { --f: 'Times New Roman'; font-family: var(--f), serif }",
       "p { font-family: 'Times New Roman', serif }"},
      // Many references side by side are not nested.
      {"p { --f: Arial; font-family: " + Repeat("var(--f), ", 40) + "serif }",
       "p { font-family: " + Repeat("Arial, ", 40) + "serif }"},
  });
}

// A var( without its ")" runs to the end of the value; after a ")" the
// value goes on.
TEST_F(VariablesTest, UnclosedAndFollowedReferences) {
  ExpectSame({
      {":root { --c: red } p { font-weight: bold; color: var(--c }",
       ":root {;} p { font-weight: bold; color: red }"},
      {"p { color: var(--x, red }", "p { color: red }"},
      {":root { --c: red } p { color: var(--c; font-weight: bold }",
       ":root {;} p { color: red; font-weight: bold }"},
      {"p { color: var(--x, rgb(255, 0, 0 }", "p { color: rgb(255, 0, 0 }"},
      {"p { --w: 2pt; margin: var(--w) 3pt }", "p { margin: 2pt 3pt }"},
      {"p { --w: 2pt; margin: var(--w)) 3pt }", "p { margin: 2pt) 3pt }"},
      {"p { --a: var(--b; --b: red; color: var(--a) }", "p { color: red }"},
  });
}

// Up to 16 nested substitutions resolve; a 17th, as in every loop, drops
// the declaration.
TEST_F(VariablesTest, NestingAndLoops) {
  ExpectSame({
      {"p { " + Chain(16, "red") + "color: var(--v1); font-weight: bold }",
       "p { color: red; font-weight: bold }"},
      {"p { " + Chain(17, "red") + "color: var(--v1); font-weight: bold }",
       "p { font-weight: bold }"},
      {":root { " + Chain(16, "red") + "} p { color: var(--v1) }", ":root {;} p { color: red }"},
      {":root { " + Chain(17, "red") + "} p { color: var(--v1); font-weight: bold }",
       ":root {;} p { font-weight: bold }"},
      // A fallback is expanded one level deeper, like a value.
      {"p { color: " + NestedFallbacks(16) + "; font-weight: bold }",
       "p { color: red; font-weight: bold }"},
      {"p { color: " + NestedFallbacks(17) + "; font-weight: bold }", "p { font-weight: bold }"},
      {"p { " + Chain(15, "var(--u, red)") + "color: var(--v1) }", "p { color: red }"},
      {"p { " + Chain(16, "var(--u, red)") + "color: var(--v1); font-weight: bold }",
       "p { font-weight: bold }"},
      // Loops.
      {"p { --a: var(--a); color: var(--a); font-weight: bold }", "p { font-weight: bold }"},
      {"p { --a: var(--b); --b: var(--a); color: var(--a); font-weight: bold }",
       "p { font-weight: bold }"},
      {"p { --a: var(--a, red); color: var(--a); font-weight: bold }", "p { font-weight: bold }"},
      {":root { --a: var(--b) } p { --b: var(--a); color: var(--a, red); font-weight: bold }",
       ":root {;} p { font-weight: bold }"},
      // A loop nobody uses costs nothing.
      {"p { --a: var(--a); color: red }", "p { color: red }"},
  });
}

// A result of more than 8192 bytes, counted before it is trimmed, and an
// empty one are dropped.
TEST_F(VariablesTest, TheLengthOfTheResult) {
  const std::string bold = "; font-weight: bold }";
  ExpectSame({
      {"p { --p: " + LongFamily(8192) + "; font-family: var(--p)" + bold,
       "p { font-family: " + LongFamily(8192) + bold},
      {"p { --p: " + LongFamily(8193) + "; font-family: var(--p)" + bold,
       "p { font-weight: bold }"},
      {":root { --p: " + LongFamily(8193) + " } p { font-family: var(--p)" + bold,
       ":root {;} p { font-weight: bold }"},
      // Two parts and the space between: 4096 + 1 + 4095 and 4096 + 1 + 4096.
      {"p { --h: " + LongFamily(4096) + "; --g: " + LongFamily(4095) +
           "; font-family: var(--h) var(--g)" + bold,
       "p { font-family: " + LongFamily(4096) + " " + LongFamily(4095) + bold},
      {"p { --h: " + LongFamily(4096) + "; font-family: var(--h) var(--h)" + bold,
       "p { font-weight: bold }"},
      // Before trimming: an empty fallback and a space in front of 8191
      // bytes make 8192; in front of 8192 bytes they make 8193.
      {"p { --p: " + LongFamily(8191) + "; font-family: var(--u,) var(--p)" + bold,
       "p { font-family: " + LongFamily(8191) + bold},
      {"p { --p: " + LongFamily(8192) + "; font-family: var(--u,) var(--p)" + bold,
       "p { font-weight: bold }"},
      {"p { --p: " + LongFamily(8192) + "; font-family: var(--p) var(--u,)" + bold,
       "p { font-weight: bold }"},
      // The written value is whole too: the space before "}" is part of it.
      {"p { font-weight: bold; --p: " + LongFamily(8191) + "; font-family: var(--p) }",
       "p { font-weight: bold; font-family: " + LongFamily(8191) + " }"},
      {"p { font-weight: bold; --p: " + LongFamily(8192) + "; font-family: var(--p) }",
       "p { font-weight: bold }"},
      // Empty results.
      {"p { font-family: var(--u,)" + bold, "p { font-weight: bold }"},
      {"p { --e: var(--u,); font-family: var(--e) var(--e)" + bold, "p { font-weight: bold }"},
  });
}

// The texts one declaration's substitutions use are summed, each property
// value or fallback each time it is used; more than 65536 bytes drop the
// declaration even when the result is short.
TEST_F(VariablesTest, TheWorkBound) {
  // 8192 bytes that expand to "xy": 910 references to an undefined name
  // with an empty fallback.
  const std::string w = "x" + Repeat("var(--e,)", 910) + "y";
  ASSERT_EQ(w.size(), 8192u);
  const std::string bold = "; font-weight: bold }";
  ExpectSame({
      // 8 x 8192 = 65536 (the fallbacks are empty).
      {"p { --w: " + w + "; font-family: " + Repeat("var(--w)", 8) + bold,
       "p { font-family: " + Repeat("xy", 8) + bold},
      // One byte more.
      {"p { --w: " + w + "; --z: z; font-family: " + Repeat("var(--w)", 8) + "var(--z)" + bold,
       "p { font-weight: bold }"},
      {":root { --w: " + w + " } p { font-family: " + Repeat("var(--w)", 9) + bold,
       ":root {;} p { font-weight: bold }"},
  });
}

// Inputs whose substitution would take exponential time: sixteen references
// per level, twelve levels deep. With empty leaves the result never grows,
// so only the work bound ends it; with "x" leaves the length ends it too.
// Each block uses it in many declarations and keeps its other ones.
TEST_F(VariablesTest, HostileInputFinishesFastAndIsDropped) {
  for (const char* leaf : {"var(--e,)", "x"}) {
    std::string css = ":root { --l0: " + std::string(leaf) + "; ";
    for (int level = 1; level <= 12; ++level) {
      css += "--l" + std::to_string(level) + ": " +
             Repeat("var(--l" + std::to_string(level - 1) + ")", 16) + "; ";
    }
    css += "}\np { font-weight: bold; " + Repeat("color: var(--l12); ", 64) +
           "font-style: italic }\n" + "h1 { font-family: var(--l12); color: red }\n";
    const std::string plain =
        ":root {;}\np { font-weight: bold; font-style: italic }\n"
        "h1 { color: red }\n";
    SCOPED_TRACE(std::string("leaves ") + leaf);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<uint8_t> with_var = Import(css);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(Dump(DecodeBlock(with_var)), Dump(DecodeBlock(Import(plain))));
  }
}

// A sheet without var() reads as before: its custom properties store
// nothing, as an unknown property stores nothing, and a "var(" that no
// value holds changes nothing either.
TEST_F(VariablesTest, SheetsWithoutVarAreUnchanged) {
  ExpectSame({
      {":root { --c: red; color: blue } p { --x: 1px; margin: 2pt }",
       ":root { zz: red; color: blue } p { zz: 1px; margin: 2pt }"},
      {"p { --var: x; font-family: var, variable; --c: var }",
       "p { zz: x; font-family: var, variable; zz: var }"},
      {"p { --c:red }", "p { zz:red }"},
      // "var(" in a comment, in an at-rule and in an unused custom property.
      {"/* var(--c) */ :root { --c: red } p { color: blue }",
       "/* x */ :root {;} p { color: blue }"},
      {"@media print { p { color: var(--c) } } h1 { color: blue }",
       "@media print { p { color: red } } h1 { color: blue }"},
      {":root { --c: var(--d) } p { color: blue }", ":root {;} p { color: blue }"},
  });
}

}  // namespace
}  // namespace kzcss::testing
