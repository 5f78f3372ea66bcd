// A style keeps its kind through export and import, through the shipped
// library's C interface. Import takes a style named after an inline element
// ("code", "a", "label", ...) for a character style unless its rule says
// otherwise, so export has to write "display: block" for a paragraph style
// of such a name: after the list declarations when no frame is written, and
// only once (the one before "border-color") when one is. A character style
// still ends with "display: inline", and a name that only looks like an
// element ("code *" is written "code_*") gets no display at all.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export/export_block.h"
#include "kzcss/style_list.h"
#include "support/shared_library.h"

namespace kzcss::testing {
namespace {

// One record read back from an import result block.
struct ReadBack {
  std::string name;  // ASCII names only
  uint16_t styleType = 0xFFFF;
  uint16_t frameFlags = 0;
  uint16_t frameWidth = 0;
  // The display code of a display item that comes first, 0 when none does.
  uint32_t displayCode = 0;
};

class KindRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(lib_.ok()) << lib_.error; }

  // KZ_Export with memory output of a block holding `record` alone.
  std::string Export(const RecordLayout& record) {
    BlockLayout layout;
    layout.records = {record};
    const std::vector<uint8_t> bytes = BuildBlock(layout).bytes;
    KzHandle input = lib_.KzGlobalAlloc(KZ_GMEM_MOVEABLE, bytes.size());
    EXPECT_NE(input, nullptr);
    if (input == nullptr) return {};
    std::memcpy(lib_.KzGlobalLock(input), bytes.data(), bytes.size());
    lib_.KzGlobalUnlock(input);
    KzHandle result = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(lib_.KZ_Export(input, -1, &result, nullptr, &size), KZ_STATUS_OK);
    lib_.KzGlobalFree(input);
    std::string css;
    if (result != nullptr) {
      css.assign(static_cast<const char*>(lib_.KzGlobalLock(result)), size);
      lib_.KzGlobalUnlock(result);
      lib_.KzGlobalFree(result);
    }
    return css;
  }

  // KZ_Import of `css`, every record decoded far enough to see its kind.
  std::vector<ReadBack> Import(const std::string& css) {
    const ImportedBlock imported = ImportThrough(lib_, css.c_str());
    EXPECT_EQ(imported.status, KZ_STATUS_OK) << css;
    std::vector<ReadBack> records;
    if (imported.bytes.size() < KZ_LIST_HEADER_SIZE) return records;
    const uint8_t* block = imported.bytes.data();
    const size_t in_use = imported.bytes.size();
    const uint32_t count = KzGetU32(block, KZ_LIST_HEADER_RECORD_COUNT);
    size_t at = KZ_LIST_HEADER_SIZE;
    for (uint32_t i = 0; i < count && at + KZ_RECORD_FIXED_SIZE <= in_use; ++i) {
      const uint8_t* record = block + at;
      const uint32_t size = KzGetU32(record, KZ_RECORD_RECORD_SIZE);
      const uint16_t name_bytes = KzGetU16(record, KZ_RECORD_NAME_LENGTH);
      ReadBack r;
      for (size_t u = 0; u + 2 < name_bytes; u += 2) {
        r.name.push_back(static_cast<char>(KzGetU16(record, KZ_RECORD_NAME + u)));
      }
      r.styleType = KzGetU16(record, KZ_RECORD_STYLE_TYPE);
      r.frameFlags = KzGetU16(record, KZ_RECORD_FRAME_FLAGS);
      r.frameWidth = KzGetU16(record, KZ_RECORD_FRAME_WIDTH);
      const size_t items = KZ_RECORD_NAME + name_bytes;
      if (items + KZ_EXT_HEAD_SIZE <= size &&
          KzGetU32(record + items, KZ_EXT_KIND) == KZ_EXT_KIND_DISPLAY) {
        r.displayCode = KzGetU32(record + items, KZ_EXT_A);
      }
      records.push_back(r);
      if (size == 0) break;
      at += size;
    }
    return records;
  }

  const SharedLibrary& lib_ = LoadedLibrary();
};

RecordLayout Paragraph(const std::u16string& name) {
  RecordLayout r;
  r.name = name;
  return r;
}

// A paragraph style with a single frame line of 15 twips on every side: one
// pixel at any screen resolution from 48 to 143 pixels per inch.
RecordLayout Framed(const std::u16string& name) {
  RecordLayout r = Paragraph(name);
  r.frameFlags = KZ_FRAME_LEFT | KZ_FRAME_RIGHT | KZ_FRAME_TOP | KZ_FRAME_BOTTOM | KZ_FRAME_SINGLE;
  r.frameWidth = 15;
  return r;
}

struct KindCase {
  const char* what;
  RecordLayout record;
  std::string selector;            // as export writes it
  std::vector<std::string> lines;  // the rule's declarations, in order
  uint32_t displayBack;            // display code import gives back; 0: none
};

std::vector<KindCase> KindCases() {
  const std::string kLeft = "text-align: left";
  const std::string kNoMargin = "margin: 0pt 0pt 0pt 0pt";
  const std::string kUpright = "font-style: normal";
  const std::string kBlock = "display: block";
  const std::vector<std::string> kFrame = {"border-color: black", "border-style: solid",
                                           "border-width: 1px", "padding: 0pt"};

  RecordLayout label = Paragraph(u"label");
  label.lineSpacing = KZ_LINE_SPACING_SINGLE;
  label.listType = KZ_LIST_DECIMAL;  // firstIndent 0: "inside"

  RecordLayout framed_list = Framed(u"code");
  framed_list.listType = KZ_LIST_BULLETS;
  framed_list.bulletChar = KZ_BULLET_DISC;
  framed_list.leftIndent = 360;
  framed_list.firstIndent = -360;

  RecordLayout strong;
  strong.name = u"strong";
  strong.styleType = KZ_STYLE_TYPE_CHARACTER;
  strong.fontWeight = KZ_FONT_WEIGHT_BOLD;
  strong.charValid = KZ_CHAR_VALID_FONT_WEIGHT;

  RecordLayout italic_p;
  italic_p.name = u"p";
  italic_p.styleType = KZ_STYLE_TYPE_CHARACTER;
  italic_p.italic = 1;
  italic_p.charValid = KZ_CHAR_VALID_ITALIC;

  auto frame_lines = [&](std::vector<std::string> lines) {
    // The frame follows the margin; "display: block" leads it.
    lines.insert(lines.begin() + 2, kBlock);
    lines.insert(lines.begin() + 3, kFrame.begin(), kFrame.end());
    return lines;
  };

  return {
      {"inline element",
       Paragraph(u"code"),
       "code",
       {kLeft, kNoMargin, kBlock, kUpright},
       KZ_DISPLAY_BLOCK},
      // The element name is compared in lower case; the selector keeps its case.
      {"upper-case name",
       Paragraph(u"A"),
       "A",
       {kLeft, kNoMargin, kBlock, kUpright},
       KZ_DISPLAY_BLOCK},
      // After the list declarations, before the character attributes.
      {"after line height and list",
       label,
       "label",
       {kLeft, kNoMargin, "line-height: 100%", "list-style-type: decimal",
        "list-style-position: inside", kBlock, kUpright},
       KZ_DISPLAY_BLOCK},
      {"class and pseudo-class on the subject",
       Paragraph(u"SPAN.note"),
       "SPAN.note",
       {kLeft, kNoMargin, kBlock, kUpright},
       KZ_DISPLAY_BLOCK},
      {"subject after a combinator",
       Paragraph(u"p>em"),
       "p>em",
       {kLeft, kNoMargin, kBlock, kUpright},
       KZ_DISPLAY_BLOCK},
      {"pseudo-class",
       Paragraph(u"a:hover"),
       "a:hover",
       {kLeft, kNoMargin, kBlock, kUpright},
       KZ_DISPLAY_BLOCK},
      // "code *" is written "code_*", which names no element.
      {"space written as underscore",
       Paragraph(u"code *"),
       "code_*",
       {kLeft, kNoMargin, kUpright},
       0},
      {"descendant written as one word",
       Paragraph(u"p strong"),
       "p_strong",
       {kLeft, kNoMargin, kUpright},
       0},
      {"block element", Paragraph(u"p"), "p", {kLeft, kNoMargin, kUpright}, 0},
      {"class only", Paragraph(u".code"), ".code", {kLeft, kNoMargin, kUpright}, 0},
      // With a frame the display stands once, before "border-color".
      {"framed", Framed(u"code"), "code", frame_lines({kLeft, kNoMargin, kUpright}),
       KZ_DISPLAY_BLOCK},
      {"framed with a list", framed_list, "code",
       frame_lines({kLeft, "margin: 0pt 0pt 0pt 18pt", "list-style-type: disc",
                    "list-style-position: outside", kUpright}),
       KZ_DISPLAY_BLOCK},
      {"framed block element", Framed(u"p"), "p", frame_lines({kLeft, kNoMargin, kUpright}),
       KZ_DISPLAY_BLOCK},
      // Character styles end with "display: inline", whatever their name.
      {"character style",
       strong,
       "strong",
       {"font-weight: bold", "display: inline"},
       KZ_DISPLAY_INLINE},
      {"character style of a block name",
       italic_p,
       "p",
       {"font-style: italic", "display: inline"},
       KZ_DISPLAY_INLINE},
  };
}

TEST_F(KindRoundTripTest, ExportWritesTheDisplayThatKeepsTheKind) {
  for (const KindCase& c : KindCases()) {
    SCOPED_TRACE(c.what);
    const std::string css = Export(c.record);
    EXPECT_EQ(css, RuleText(c.selector, c.lines));
    // However the lines are laid out, one display declaration at most.
    size_t displays = 0;
    for (size_t at = css.find("display:"); at != std::string::npos;
         at = css.find("display:", at + 1)) {
      ++displays;
    }
    EXPECT_LE(displays, 1u) << css;
  }
}

TEST_F(KindRoundTripTest, ImportReadsTheExportedRuleBackAsTheSameKind) {
  for (const KindCase& c : KindCases()) {
    SCOPED_TRACE(c.what);
    const std::string css = Export(c.record);
    const std::vector<ReadBack> back = Import(css);
    ASSERT_EQ(back.size(), 1u) << css;
    EXPECT_EQ(back[0].name, c.selector);
    EXPECT_EQ(back[0].styleType, c.record.styleType) << css;
    EXPECT_EQ(back[0].displayCode, c.displayBack) << css;
    // A frame comes back as the paragraph frame it was, not as a table cell.
    EXPECT_EQ(back[0].frameFlags, c.record.frameFlags) << css;
    EXPECT_EQ(back[0].frameWidth, c.record.frameWidth) << css;
  }
}

}  // namespace
}  // namespace kzcss::testing
