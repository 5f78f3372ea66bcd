// Values a style shares with its base style are cleared in the host's block
// before the style is built. The rules that come of it are data:
// tests/data/export/base_style_*.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export/export_block.h"
#include "wire/blocks.h"

namespace kzcss::testing {
namespace {

namespace r = wire::record;

// The union of the charValid bits these tests judge: 0x1 for the face name and the charBit values
// of the FieldCases rows, 0x2 to 0x100. Bit 0x40 belongs to no row and stays out. A new row with
// another bit needs it added here, or the bit could never be seen to survive.
constexpr uint32_t kAllCharBits = 0x1BF;
constexpr uint32_t kParaBits = 0x1FFFFF;

// Positions 1, 2, 3: a root style, the base, and the style derived from it.
BlockLayout Family(uint16_t baseStyle = 2, std::u16string baseName = u"base") {
  // A baseStyle counts from 1 while `records` and `recordOffsets` count from 0, so position 2 is
  // index 1. The derived style starts with its validity bits set, so that a bit the export takes
  // away shows.
  BlockLayout layout;
  RecordLayout root;
  root.name = u"root";
  RecordLayout base;
  base.name = std::move(baseName);
  RecordLayout derived;
  derived.name = u"derived";
  derived.baseStyle = baseStyle;
  derived.charValid = kAllCharBits;
  derived.paraValid = kParaBits;
  layout.records = {root, base, derived};
  return layout;
}

// Widens a field of 1, 2 or 4 bytes to 32 bits, so that one table can hold values of differing
// widths. A width other than 1 or 2 is read as 4, and nothing checks that `at` plus the width
// stays inside the block.
uint32_t Read(const std::vector<uint8_t>& b, size_t at, int width) {
  switch (width) {
    case 1:
      return b[at];
    case 2:
      return wire::ReadU16(b.data() + at);
    default:
      return wire::ReadU32(b.data() + at);
  }
}
// Counterpart of Read. The narrow widths keep just the low bits of `v`, so a table value must fit
// its field or it will not read back equal.
void Write(std::vector<uint8_t>& b, size_t at, int width, uint32_t v) {
  switch (width) {
    case 1:
      b[at] = static_cast<uint8_t>(v);
      break;
    case 2:
      wire::WriteU16(b.data() + at, static_cast<uint16_t>(v));
      break;
    default:
      wire::WriteU32(b.data() + at, v);
      break;
  }
}

struct FieldCase {
  const char* label;
  // Counted from the start of a record; the tests add it to an entry of recordOffsets.
  size_t offset;
  // In bytes, as Read and Write take it.
  int width;
  uint32_t value;    // written into base and derived
  uint32_t cleared;  // the derived field afterwards
  uint32_t charBit;  // cleared in the derived charValid, 0 for none
  // The derived field afterwards when the derived style is a paragraph
  // style: its rule states alignment, margins, list position and slant
  // whatever their values, so those are not cleared. A field that is kept
  // keeps its charValid bit.
  uint32_t inParagraph;
};

// The table is built on the first call and shared by the tests. Cleared does not always mean zero:
// the two colours become 0x40000000 and 0x80000000, and listType becomes 1. The black row shows
// that a colour of 0 is a real value, which is cleared like another.
const std::vector<FieldCase>& FieldCases() {
  static const std::vector<FieldCase> cases = {
      {"fontHeight", r::kFontHeight, 2, 0xFF10, 0, 0x2, 0},
      {"fontWeight", r::kFontWeight, 2, 700, 0, 0x4, 0},
      {"italic", r::kItalic, 1, 1, 0, 0x8, 1},
      {"underline", r::kUnderline, 1, 1, 0, 0x10, 0},
      {"strikeOut", r::kStrikeOut, 1, 1, 0, 0x20, 0},
      {"textColor", r::kTextColor, 4, 0x000000FF, 0x40000000, 0x80, 0x40000000},
      {"black textColor", r::kTextColor, 4, 0, 0x40000000, 0x80, 0x40000000},
      {"backColor", r::kBackColor, 4, 0x00FF0000, 0x80000000, 0x100, 0x80000000},
      // Alignment (bits 14 and 15) stays, the pagination bits go.
      {"paraFormat", r::kParaFormat, 2, 0x8019, 0, 0, 0x8000},
      {"paraFormat, pagination only", r::kParaFormat, 2, 0x0019, 0, 0, 0},
      {"leftIndent", r::kLeftIndent, 2, 720, 0, 0, 720},
      {"rightIndent", r::kRightIndent, 2, 0xFE00, 0, 0, 0xFE00},
      {"firstIndent", r::kFirstIndent, 2, 0xFFFF, 0, 0, 0xFFFF},
      {"spaceBefore", r::kSpaceBefore, 2, 120, 0, 0, 120},
      {"spaceAfter", r::kSpaceAfter, 2, 240, 0, 0, 240},
      {"lineSpacing", r::kLineSpacing, 2, 0x8000 + 240, 0, 0, 0},
      {"frameFlags", r::kFrameFlags, 2, 0x4F, 0, 0, 0},
      {"frameWidth", r::kFrameWidth, 2, 15, 0, 0, 0},
      {"frameDistance", r::kFrameDistance, 2, 30, 0, 0, 0},
      {"listType", r::kListType, 2, 3, 1, 0, 1},
      {"listLevel", r::kListLevel, 2, 2, 0, 0, 0},
      {"list field 217", r::kListField217, 2, 0x1234, 0, 0, 0},
      {"list field 221", r::kListField221, 2, 0x1234, 0, 0, 0},
      {"list field 223", r::kListField223, 2, 32, 0, 0, 0},
      {"bulletChar", r::kBulletChar, 1, 0xB7, 0, 0, 0},
      {"list field 226", r::kListField226, 2, 0xFFFF, 0, 0, 0},
      // Not compared: they keep their values.
      {"list field 216", r::kListField216, 1, 32, 32, 0, 32},
      {"list field 219", r::kListField219, 2, 1, 1, 0, 1},
      {"paraValid", r::kParaValid, 4, kParaBits, kParaBits, 0, kParaBits},
  };
  return cases;
}

constexpr uint16_t kStyleTypes[] = {2, 1};  // character, paragraph

// The derived field after the export, by the derived style's type.
uint32_t Expected(const FieldCase& c, uint16_t styleType) {
  // Type 1 alone takes the paragraph column. An equal leftIndent of 720 is thus expected as 0 in a
  // character style and still as 720 in a paragraph style.
  return styleType == 1 ? c.inParagraph : c.cleared;
}

// The family's block, its derived style (the third record) of `type`.
BuiltBlock FamilyWithDerivedType(uint16_t type) {
  // The type has to be set before BuildBlock turns the layout into bytes; field values are written
  // into those bytes afterwards.
  BlockLayout layout = Family();
  layout.records[2].styleType = type;
  return BuildBlock(layout);
}

// The validity bit has to follow the field. Italic, value 1 in both styles, ends as 0 without bit
// 0x8 in a character style, but stays 1 with the bit in a paragraph style. Rows whose charBit is 0
// pass that check trivially.
TEST(BaseStyleDifference, EqualFieldsAreClearedInTheHostBlock) {
  for (uint16_t type : kStyleTypes) {
    for (const FieldCase& c : FieldCases()) {
      BuiltBlock built = FamilyWithDerivedType(type);
      const size_t base = built.recordOffsets[1];
      const size_t derived = built.recordOffsets[2];
      Write(built.bytes, base + c.offset, c.width, c.value);
      Write(built.bytes, derived + c.offset, c.width, c.value);
      ExportResult out = ExportToMemory(built.bytes);
      ASSERT_EQ(out.status, 0) << c.label << ", type " << type;
      // The export clears fields in place and moves no record, so offsets taken before the call
      // still hold in the block it leaves.
      const uint32_t after = Read(out.input, derived + c.offset, c.width);
      EXPECT_EQ(after, Expected(c, type)) << c.label << ", type " << type;
      // Every other field is equal too (both hold defaults), so only the bit
      // of this field is judged here; the next test shows it is this field's.
      EXPECT_EQ(Read(out.input, derived + r::kCharValid, 4) & c.charBit,
                after == c.value ? c.charBit : 0u)
          << c.label << ", type " << type;
      // The base keeps its value.
      EXPECT_EQ(Read(out.input, base + c.offset, c.width), c.value) << c.label;
    }
  }
}

// A difference of one bit keeps the whole field, whatever the style type, so the Expected columns
// play no part. For paraFormat, 0x8019 against 0x801D, even the pagination bits stay.
TEST(BaseStyleDifference, DifferentFieldsAreKept) {
  for (uint16_t type : kStyleTypes) {
    for (const FieldCase& c : FieldCases()) {
      BuiltBlock built = FamilyWithDerivedType(type);
      const size_t base = built.recordOffsets[1];
      const size_t derived = built.recordOffsets[2];
      // One bit apart; the values 100 and 101 of lineSpacing are covered below.
      Write(built.bytes, base + c.offset, c.width, c.value ^ 0x4);
      // The base got the value with bit 2 flipped, which differs at each width: 700 becomes 696,
      // and a black text colour becomes 4.
      Write(built.bytes, derived + c.offset, c.width, c.value);
      ExportResult out = ExportToMemory(built.bytes);
      ASSERT_EQ(out.status, 0) << c.label << ", type " << type;
      EXPECT_EQ(Read(out.input, derived + c.offset, c.width), c.value)
          << c.label << ", type " << type;
      EXPECT_EQ(Read(out.input, derived + r::kCharValid, 4) & c.charBit, c.charBit)
          << c.label << ", type " << type;
    }
  }
}

// A derived spacing of 100 is cleared even when the base holds another value, provided the base is
// compared at all. The rule is one-sided: 120 over a base of 100 stays.
TEST(BaseStyleDifference, SingleLineSpacingIsClearedWheneverTheBaseIsCompared) {
  struct Case {
    const char* label;
    uint16_t baseStyle;
    // In order: the base's value, the derived value before the export, and the derived value after
    // it.
    uint16_t baseSpacing, spacing, after;
  };
  // The labels name the derived spacing first, then the base's.
  const std::vector<Case> cases = {
      {"100 against 120", 2, 120, 100, 0},
      {"120 against 100", 2, 100, 120, 120},
      {"100 against 100", 2, 100, 100, 0},
      {"100 without a base", 0, 120, 100, 100},
      {"100 based on the first style", 1, 120, 100, 100},
  };
  for (const Case& c : cases) {
    BuiltBlock built = BuildBlock(Family(c.baseStyle));
    // This goes to the record at position 2 even in the rows whose baseStyle is 0 or 1, where the
    // derived style does not refer to it.
    wire::WriteU16(built.bytes.data() + built.recordOffsets[1] + r::kLineSpacing, c.baseSpacing);
    wire::WriteU16(built.bytes.data() + built.recordOffsets[2] + r::kLineSpacing, c.spacing);
    ExportResult out = ExportToMemory(built.bytes);
    ASSERT_EQ(out.status, 0) << c.label;
    EXPECT_EQ(wire::ReadU16(out.input.data() + built.recordOffsets[2] + r::kLineSpacing), c.after)
        << c.label;
  }
}

// A name ends at its first zero byte, or after 32 bytes when there is none. Equal names clear the
// narrow name, the wide name and charValid bit 0x1 together; names that differ leave both
// untouched.
TEST(BaseStyleDifference, FaceNamesAreComparedAsTexts) {
  struct Case {
    const char* label;
    std::string base, derived;  // 32 bytes each
    bool cleared;
  };
  // Puts the tail behind the terminating zero and pads to 32 bytes: "Arial" with "junk" gives 5 +
  // 1 + 4 bytes and 22 zeros. The memcpy calls below read exactly 32 bytes, so a shorter string
  // would be overrun.
  auto field = [](std::string text, std::string tail = "") {
    text.push_back('\0');
    text += tail;
    text.resize(32, '\0');
    return text;
  };
  const std::vector<Case> cases = {
      {"same text, different bytes after the zero", field("Arial", "junk"), field("Arial", "other"),
       true},
      {"same 32 bytes without terminator", std::string(32, 'Q'), std::string(32, 'Q'), true},
      {"prefix", field("Arial"), field("Arial Black"), false},
      {"case matters", field("arial"), field("Arial"), false},
      {"both empty", field(""), field(""), true},
  };
  for (const Case& c : cases) {
    BuiltBlock built = BuildBlock(Family());
    uint8_t* base = built.bytes.data() + built.recordOffsets[1];
    uint8_t* derived = built.bytes.data() + built.recordOffsets[2];
    std::memcpy(base + r::kFaceName, c.base.data(), 32);
    std::memcpy(derived + r::kFaceName, c.derived.data(), 32);
    // A nonzero wide name makes its clearing visible. This matters most in the "both empty" row,
    // whose narrow name is zero before and after.
    std::memset(derived + r::kFaceNameW, 0x41, 64);
    const std::vector<uint8_t> before = built.bytes;
    ExportResult out = ExportToMemory(built.bytes);
    ASSERT_EQ(out.status, 0) << c.label;
    const uint8_t* after = out.input.data() + built.recordOffsets[2];
    if (c.cleared) {
      EXPECT_EQ(std::vector<uint8_t>(after + r::kFaceName, after + r::kFaceName + 32),
                std::vector<uint8_t>(32, 0))
          << c.label;
      EXPECT_EQ(std::vector<uint8_t>(after + r::kFaceNameW, after + r::kFaceNameW + 64),
                std::vector<uint8_t>(64, 0))
          << c.label;
      EXPECT_EQ(wire::ReadU32(after + r::kCharValid) & 0x1u, 0u) << c.label;
    } else {
      // One comparison over 112 bytes from the start of the narrow name, against the copy taken
      // before the export.
      EXPECT_EQ(0, std::memcmp(after + r::kFaceName,
                               before.data() + built.recordOffsets[2] + r::kFaceName, 32 + 16 + 64))
          << c.label;
    }
  }
}

// Whether the base is compared at all.
TEST(BaseStyleDifference, OnlyARealBaseNotNamedBodyIsCompared) {
  struct Case {
    const char* label;
    uint16_t baseStyle;
    std::u16string baseName;
    // Whether the derived weight of 700 is expected to become 0.
    bool changed;
  };
  // With three records, positions 2 and 3 count as a base, while 0, 1 and anything from 4 up do
  // not. The name Body is matched whole and without regard to case, so "Bodies" and "bod" are
  // compared as usual.
  const std::vector<Case> cases = {
      {"no base", 0, u"base", false},
      {"the first style", 1, u"base", false},
      {"position 2", 2, u"base", true},
      {"base named Body", 2, u"Body", false},
      {"base named BODY", 2, u"BODY", false},
      {"base named body", 2, u"body", false},
      {"base named Bodies", 2, u"Bodies", true},
      {"base named bod", 2, u"bod", true},
      {"its own base", 3, u"base", true},
      {"beyond the table", 4, u"base", false},
      {"far beyond the table", 0xFFFF, u"base", false},
  };
  for (const Case& c : cases) {
    BuiltBlock built = BuildBlock(Family(c.baseStyle, c.baseName));
    const size_t base = built.recordOffsets[1];
    const size_t derived = built.recordOffsets[2];
    // Font weight serves as the probe because it is cleared in character and paragraph styles
    // alike, so the outcome depends on the base alone.
    wire::WriteU16(built.bytes.data() + base + r::kFontWeight, 700);
    wire::WriteU16(built.bytes.data() + derived + r::kFontWeight, 700);
    ExportResult out = ExportToMemory(built.bytes);
    // A position beyond the table is no error: the export succeeds and merely skips the
    // comparison.
    ASSERT_EQ(out.status, 0) << c.label;
    EXPECT_EQ(wire::ReadU16(out.input.data() + derived + r::kFontWeight), c.changed ? 0 : 700)
        << c.label;
  }
}

// Position 3 is the derived style itself, so its fields are compared with themselves and found
// equal. One export has to clear them together, which also shows that clearing one field does not
// upset the comparison of the next.
TEST(BaseStyleDifference, OwnBaseClearsEveryComparedField) {
  for (uint16_t type : kStyleTypes) {
    BlockLayout layout = Family(3);
    layout.records[2].styleType = type;
    BuiltBlock built = BuildBlock(layout);
    for (const FieldCase& c : FieldCases()) {
      // The two paraFormat rows share a field; the first one's value stands.
      if (c.offset == r::kParaFormat && c.value != 0x8019) continue;
      // The two textColor rows share a field as well, and the later value, 0, stands. They need no
      // skip because both expect 0x40000000.
      Write(built.bytes, built.recordOffsets[2] + c.offset, c.width, c.value);
    }
    ExportResult out = ExportToMemory(built.bytes);
    ASSERT_EQ(out.status, 0);
    for (const FieldCase& c : FieldCases()) {
      // Must match the skip in the writing loop. Otherwise the 0x0019 row would expect 0 in a
      // paragraph style, where the alignment of 0x8019 leaves 0x8000.
      if (c.offset == r::kParaFormat && c.value != 0x8019) continue;
      EXPECT_EQ(Read(out.input, built.recordOffsets[2] + c.offset, c.width), Expected(c, type))
          << c.label << ", type " << type;
    }
  }
}

}  // namespace
}  // namespace kzcss::testing
