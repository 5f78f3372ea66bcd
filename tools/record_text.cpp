/*
 * Turns parsed style records into indented plain text. DescribeStyleList writes a heading and then
 * calls DescribeRecord for each record, which reads fields at fixed offsets and prints most of
 * them only when the matching bit in the character or paragraph valid mask is set. The helpers in
 * the unnamed namespace turn one raw code, flag word or extension item into words, and fall back
 * to the number when a code has no word. Lengths go through TwipsAsPoints and colours through
 * ColourText, so both look the same in record fields, table cells and extensions. Nothing here
 * changes a record or keeps state between calls.
 */
#include "record_text.h"

#include <cstdio>
#include <sstream>

#include "host/text_codec.h"

namespace kztool {
namespace {

// The digit count is a minimum width, so a larger value is not cut: 6 with 4 digits gives
// "0x0006". The buffer holds the prefix, the eight digits a 32-bit value can need and the
// terminator.
std::string Hex(uint32_t value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
  return buffer;
}

// An empty name means the code has no word, and the result is then "code 9" instead of "name (9)".
// Callers pass "" on purpose to get that form.
std::string Named(const std::string& name, uint32_t code) {
  if (name.empty()) return "code " + std::to_string(code);
  return name + " (" + std::to_string(code) + ")";
}

bool HasDisplayItem(const StyleRecord& r) {
  for (const Extension& item : r.extensions)
    if (item.kind == KZ_EXT_KIND_DISPLAY) return true;
  return false;
}

std::string StyleTypeText(const StyleRecord& r) {
  uint16_t type = r.U16(KZ_RECORD_STYLE_TYPE);
  switch (type) {
    case KZ_STYLE_TYPE_PARAGRAPH:
      return "paragraph style (1)";
    case KZ_STYLE_TYPE_CHARACTER:
      return "character style (2)";
    case KZ_STYLE_TYPE_NONE:
      // Import leaves the type 0 when a record's conversion ends early. A
      // display value that ends it leaves its display item behind. Without
      // one the record holds its name alone, and nothing in it tells a style
      // without an accepted declaration from one whose display keyword has
      // no display code, so the text names both.
      if (HasDisplayItem(r)) return "none (0): conversion ended at its display value";
      return "none (0): no attribute converted (no declaration of the style was "
             "accepted, or its display value has no display code)";
    default:
      return "unknown (" + std::to_string(type) + ")";
  }
}

// The shifted value is the array index with no range check, so the shift must leave just the top
// two bits of the 16-bit word, giving 0 to 3.
std::string AlignmentText(uint16_t para_format) {
  static const char* const kWords[] = {"left", "right", "centre", "justified"};
  return kWords[para_format >> KZ_PARA_FORMAT_ALIGNMENT_SHIFT];
}

std::string PaginationText(uint16_t para_format) {
  struct Bit {
    uint16_t mask;
    const char* words;
  };
  static const Bit kBits[] = {
      {KZ_PAGINATION_KEEP_TOGETHER, "keep lines together"},
      {KZ_PAGINATION_KEEP_WITH_NEXT, "keep with next"},
      {KZ_PAGINATION_PAGE_BREAK_BEFORE, "page break before"},
      {KZ_PAGINATION_WIDOW_ORPHAN_2, "widow and orphan control (2 lines)"},
      {KZ_PAGINATION_WIDOW_ORPHAN_3, "widow and orphan control (3 lines)"},
      {KZ_PAGINATION_WIDOW_ORPHAN_4, "widow and orphan control (4 or more lines)"}};
  std::string out;
  // Collects the masks in the table, so that the step after the loop can tell which pagination
  // bits have no words. A new table row is thereby taken out of "other bits" without further
  // change.
  uint16_t known = 0;
  for (const Bit& bit : kBits) {
    known |= bit.mask;
    if (para_format & bit.mask) out += (out.empty() ? "" : ", ") + std::string(bit.words);
  }
  // The pagination mask keeps the alignment bits, which share this word, from being reported as
  // unknown pagination bits.
  uint16_t other = para_format & KZ_PARA_FORMAT_PAGINATION_MASK & ~known;
  if (other) out += (out.empty() ? "" : ", ") + std::string("other bits ") + Hex(other, 4);
  return out.empty() ? "none" : out;
}

std::string ListTypeText(uint16_t type) {
  static const char* const kWords[] = {"no list",
                                       "bullets",
                                       "decimal numbers",
                                       "lower-case letters",
                                       "upper-case letters",
                                       "upper-case roman numerals",
                                       "lower-case roman numerals"};
  // The words are indexed by distance from KZ_LIST_NONE, so their order must follow the list
  // constants, which must be consecutive. A type outside the range prints as "code N".
  if (type >= KZ_LIST_NONE && type <= KZ_LIST_LOWER_ROMAN)
    return Named(kWords[type - KZ_LIST_NONE], type);
  return Named("", type);
}

std::string BulletText(uint8_t bullet) {
  switch (bullet) {
    case KZ_BULLET_DISC:
      return "disc (0xB7)";
    case KZ_BULLET_CIRCLE:
      return "circle (0x6F)";
    case KZ_BULLET_SQUARE:
      return "square (0x7F)";
    default:
      return Hex(bullet, 2);
  }
}

// One flag bit selects the unit. With it set, the masked remainder is twips, so 240 gives "12pt
// fixed"; without it the whole value is a percentage, so 150 gives "150%".
std::string LineSpacingText(uint16_t value) {
  if (value & KZ_LINE_SPACING_FIXED)
    return TwipsAsPoints(value & KZ_LINE_SPACING_VALUE_MASK) + " fixed";
  return std::to_string(value) + "%";
}

std::string FrameText(uint16_t flags) {
  std::string out;
  const std::pair<uint16_t, const char*> kSides[] = {{KZ_FRAME_LEFT, "left"},
                                                     {KZ_FRAME_RIGHT, "right"},
                                                     {KZ_FRAME_TOP, "top"},
                                                     {KZ_FRAME_BOTTOM, "bottom"}};
  for (const auto& side : kSides)
    if (flags & side.first) out += (out.empty() ? "" : " ") + std::string(side.second);
  if (out.empty()) out = "no sides";
  // The double flag is tested first and wins when both line flags are set. With neither set, only
  // the sides are printed.
  if (flags & KZ_FRAME_DOUBLE)
    out += ", double line";
  else if (flags & KZ_FRAME_SINGLE)
    out += ", single line";
  return out;
}

std::string FontWeightText(uint16_t weight) {
  if (weight == KZ_FONT_WEIGHT_NORMAL) return "400 (normal)";
  if (weight == KZ_FONT_WEIGHT_BOLD) return "700 (bold)";
  return std::to_string(weight);
}

std::string OnOff(uint8_t value) { return value ? "yes" : "no"; }

// Reads at fixed offsets without looking at the size of the part, so the caller must first make
// sure that it holds a whole table cell. ExtensionText does so by asking HasTableCell(). Borders
// and paddings appear only when their flag is set, while background, vertical align and flags are
// always written.
std::string TableCellText(const std::vector<uint8_t>& part) {
  const uint8_t* p = part.data();
  uint32_t flags = KzGetU32(p + KZ_TABLE_CELL_FLAGS, 0);
  std::ostringstream out;
  const char* const kSides[] = {"left", "top", "right", "bottom"};
  // Left, top, right, bottom: 16-bit values two bytes apart, flags a bit apart.
  for (int i = 0; i < 4; ++i)
    if (flags & (KZ_CELL_FLAG_BORDER_LEFT << i))
      out << "\n      border " << kSides[i] << ": "
          << TwipsAsPoints(KzGetU16(p + KZ_TABLE_CELL_BORDER_LEFT + 2 * i, 0));
  for (int i = 0; i < 4; ++i)
    if (flags & (KZ_CELL_FLAG_PADDING_LEFT << i))
      out << "\n      padding " << kSides[i] << ": "
          << TwipsAsPoints(KzGetU16(p + KZ_TABLE_CELL_PADDING_LEFT + 2 * i, 0));
  // The no-background flag takes precedence over whatever colour value is stored in the part.
  out << "\n      background: "
      << ((flags & KZ_CELL_FLAG_NO_BACKGROUND)
              ? std::string("none")
              : ColourText(KzGetU32(p + KZ_TABLE_CELL_BACKGROUND, 0)));
  static const char* const kAlign[] = {"top", "middle", "bottom"};
  uint8_t align = p[KZ_TABLE_CELL_VERTICAL_ALIGN];
  out << "\n      vertical align: " << (align < 3 ? Named(kAlign[align], align) : Named("", align));
  out << "\n      flags: " << Hex(flags, 8);
  return out.str();
}

// The field a has two meanings. In an item with a value it gives the unit of that value, and in
// other items it is the code to be named, optionally followed by a table cell or a count of
// payload bytes.
std::string ExtensionText(const Extension& item) {
  std::string name = ExtensionKindName(item.kind);
  std::string out = (name.empty() ? "kind " + std::to_string(item.kind) : name) + ": ";
  if (item.HasValue()) {
    // Read as signed so that negative lengths and the -1 marker survive. The marker must be tested
    // before the unit, or a margin in twips that was never set would print as "-0.05pt".
    int32_t value = static_cast<int32_t>(item.Value());
    // A uniform margin that no declaration set is stored as -1.
    if (item.kind == KZ_EXT_KIND_UNIFORM_MARGIN && value == -1)
      out += "not set (-1)";
    else if (item.a == KZ_EXT_VALUE_TWIPS)
      out += TwipsAsPoints(value);
    else if (item.kind == KZ_EXT_KIND_RELATIVE_FONT_SIZE)
      out += std::to_string(value) + "%";
    else
      out += std::to_string(value) + " (plain number)";
    // A unit that is neither twips nor plain is shown raw, so the reader can see that the number
    // before it was printed without a known unit.
    if (item.a != KZ_EXT_VALUE_TWIPS && item.a != KZ_EXT_VALUE_PLAIN)
      out += " [a=" + std::to_string(item.a) + "]";
    return out;
  }
  out += Named(ExtensionCodeName(item.kind, item.a), item.a);
  if (item.HasTableCell()) {
    out += ", table cell:" + TableCellText(item.payload);
  } else if (!item.payload.empty()) {
    out += " (+" + std::to_string(item.payload.size()) + " bytes)";
  }
  return out;
}

}  // namespace

// A point is 20 twips, so the quotient is whole points and each remaining twip adds 5 hundredths.
// For 210 that is 10 and 50, giving "10.5pt"; for -7 it is 0 and 35, giving "-0.35pt".
std::string TwipsAsPoints(long twips) {
  bool negative = twips < 0;
  // Negating in unsigned arithmetic keeps the smallest long defined, where -twips would overflow.
  // The sign is written separately, which also keeps it when the whole part is 0.
  unsigned long magnitude =
      negative ? 0UL - static_cast<unsigned long>(twips) : static_cast<unsigned long>(twips);
  std::string out = (negative ? "-" : "") + std::to_string(magnitude / 20);
  unsigned long hundredths = (magnitude % 20) * 5;
  if (hundredths != 0) {
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%02lu", hundredths);
    std::string text = fraction;
    // Dropping one zero is enough: hundredths is a non-zero multiple of 5 below 100, so both
    // digits are never zero. ".50" becomes ".5" and ".05" stays.
    if (text.back() == '0') text.pop_back();
    out += text;
  }
  return out + "pt";
}

// The named markers are compared before the top-byte test, which would otherwise catch 0x40000000
// and print it as a plain "marker".
std::string ColourText(uint32_t value) {
  if (value == KZ_NO_TEXT_COLOR) return "0x40000000 (no text colour)";
  if (value == KZ_NO_BACK_COLOR || value == KZ_NO_BACK_COLOR_CLEARED)
    return Hex(value, 8) + " (no background colour)";
  if (value >> 24) return Hex(value, 8) + " (marker)";
  return RgbText(value);
}

// The position is printed as given, so numbering is up to the caller. Name, style type, size and
// both valid masks are always shown; a field whose valid bit is clear is left out even if its
// bytes are not zero.
std::string DescribeRecord(const StyleRecord& r, size_t position) {
  std::ostringstream out;
  uint32_t cv = r.U32(KZ_RECORD_CHAR_VALID), pv = r.U32(KZ_RECORD_PARA_VALID);
  out << "record " << position << ": " << Utf16ToUtf8(r.name) << "\n";
  out << "  style type: " << StyleTypeText(r) << "\n";
  out << "  record size: " << r.U32(KZ_RECORD_RECORD_SIZE) << " bytes\n";
  if (r.U16(KZ_RECORD_BASE_STYLE) != 0)
    out << "  base style: " << r.U16(KZ_RECORD_BASE_STYLE) << "\n";
  out << "  valid bits: character " << Hex(cv, 8) << ", paragraph " << Hex(pv, 8) << "\n";

  if (cv & KZ_CHAR_VALID_FACE_NAME)
    out << "  font face: \"" << AnsiToUtf8(AnsiFaceName(r)) << "\"\n";
  // The stored height has the opposite sign of the size shown: -240 prints as "12pt".
  if (cv & KZ_CHAR_VALID_FONT_HEIGHT)
    out << "  font size: " << TwipsAsPoints(-static_cast<long>(r.I16(KZ_RECORD_FONT_HEIGHT)))
        << "\n";
  if (cv & KZ_CHAR_VALID_FONT_WEIGHT)
    out << "  font weight: " << FontWeightText(r.U16(KZ_RECORD_FONT_WEIGHT)) << "\n";
  if (cv & KZ_CHAR_VALID_ITALIC) out << "  italic: " << OnOff(r.U8(KZ_RECORD_ITALIC)) << "\n";
  if (cv & KZ_CHAR_VALID_UNDERLINE)
    out << "  underline: " << OnOff(r.U8(KZ_RECORD_UNDERLINE)) << "\n";
  if (cv & KZ_CHAR_VALID_STRIKE_OUT)
    out << "  strike-out: " << OnOff(r.U8(KZ_RECORD_STRIKE_OUT)) << "\n";
  if (cv & KZ_CHAR_VALID_TEXT_COLOR)
    out << "  text colour: " << ColourText(r.U32(KZ_RECORD_TEXT_COLOR)) << "\n";
  if (cv & KZ_CHAR_VALID_BACK_COLOR)
    out << "  background colour: " << ColourText(r.U32(KZ_RECORD_BACK_COLOR)) << "\n";

  // Alignment and pagination share this one word but have separate valid bits, so either can be
  // printed without the other.
  uint16_t format = r.U16(KZ_RECORD_PARA_FORMAT);
  if (pv & KZ_PARA_VALID_ALIGNMENT) out << "  alignment: " << AlignmentText(format) << "\n";
  if (pv & KZ_PARA_VALID_PAGINATION) out << "  pagination: " << PaginationText(format) << "\n";
  const std::pair<uint32_t, std::pair<size_t, const char*>> kLengths[] = {
      {KZ_PARA_VALID_LEFT_INDENT, {KZ_RECORD_LEFT_INDENT, "left indent"}},
      {KZ_PARA_VALID_RIGHT_INDENT, {KZ_RECORD_RIGHT_INDENT, "right indent"}},
      {KZ_PARA_VALID_FIRST_INDENT, {KZ_RECORD_FIRST_INDENT, "first-line indent"}},
      {KZ_PARA_VALID_SPACE_BEFORE, {KZ_RECORD_SPACE_BEFORE, "space before"}},
      {KZ_PARA_VALID_SPACE_AFTER, {KZ_RECORD_SPACE_AFTER, "space after"}}};
  // These lengths are read as signed, so a hanging first line of -360 prints as "-18pt".
  for (const auto& length : kLengths)
    if (pv & length.first)
      out << "  " << length.second.second << ": " << TwipsAsPoints(r.I16(length.second.first))
          << "\n";
  if (pv & KZ_PARA_VALID_LINE_SPACING)
    out << "  line spacing: " << LineSpacingText(r.U16(KZ_RECORD_LINE_SPACING)) << "\n";
  if (pv & KZ_PARA_VALID_FRAME_FLAGS) {
    out << "  frame: " << FrameText(r.U16(KZ_RECORD_FRAME_FLAGS));
    // The distance is printed as part of the frame line, so it depends on the frame flags' valid
    // bit and is left out when zero.
    if (r.U16(KZ_RECORD_FRAME_DISTANCE))
      out << ", distance " << TwipsAsPoints(r.U16(KZ_RECORD_FRAME_DISTANCE));
    out << "\n";
  }
  if (pv & KZ_PARA_VALID_FRAME_WIDTH)
    out << "  frame width: " << TwipsAsPoints(r.U16(KZ_RECORD_FRAME_WIDTH)) << "\n";
  if (pv & KZ_PARA_VALID_LIST_TYPE) {
    out << "  list type: " << ListTypeText(r.U16(KZ_RECORD_LIST_TYPE)) << "\n";
    // The bullet byte is shown only for a bulleted list, and only when the list type itself is
    // valid.
    if (r.U16(KZ_RECORD_LIST_TYPE) == KZ_LIST_BULLETS)
      out << "  bullet: " << BulletText(r.U8(KZ_RECORD_BULLET_CHAR)) << "\n";
  }
  if (pv & KZ_PARA_VALID_LIST_LEVEL) out << "  list level: " << r.U16(KZ_RECORD_LIST_LEVEL) << "\n";
  // Any one bit of this mask prints all six values, labelled by their byte offset in the record.
  // The int() makes the single byte print as a number, not as a character.
  if (pv & KZ_PARA_VALID_LIST_FIELDS) {
    out << "  list fields: 216=" << int(r.U8(KZ_RECORD_LIST_216))
        << " 217=" << r.U16(KZ_RECORD_LIST_217) << " 219=" << r.U16(KZ_RECORD_LIST_219)
        << " 221=" << r.U16(KZ_RECORD_LIST_221) << " 223=" << r.U16(KZ_RECORD_LIST_223)
        << " 226=" << r.I16(KZ_RECORD_LIST_226) << "\n";
  }

  if (r.extensions.empty()) {
    out << "  extensions: none\n";
  } else {
    out << "  extensions:\n";
    for (const Extension& item : r.extensions) out << "    " << ExtensionText(item) << "\n";
  }
  if (!r.trailing.empty())
    out << "  " << r.trailing.size() << " bytes after the extensions that form no item\n";
  return out.str();
}

// Records are numbered from 1, and a blank line precedes each. The block size is only printed in
// the heading and is not compared with the records.
std::string DescribeStyleList(const std::vector<StyleRecord>& records, size_t block_bytes) {
  std::ostringstream out;
  out << "style list: " << records.size() << (records.size() == 1 ? " record" : " records")
      << " in a block of " << block_bytes << " bytes\n";
  for (size_t i = 0; i < records.size(); ++i) out << "\n" << DescribeRecord(records[i], i + 1);
  return out.str();
}

}  // namespace kztool
