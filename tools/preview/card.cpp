/*
 * Turns one decoded style record into an HTML card for the preview page. The record's type and its
 * table cell part decide the card's kind, and the kind decides which attributes are drawn and in
 * which elements. Fields are turned into CSS declarations only when their valid bit is set, and
 * extension items add what the fixed fields cannot hold. What a drawing cannot show becomes text
 * labels, and a full dump of the record closes the values part. Text is appended to one output
 * string in page order, so the order of the steps is the order of the markup.
 */
#include "preview/card.h"

#include <cstdio>
#include <utility>

#include "host/text_codec.h"
#include "preview/escape.h"
#include "preview/left_out.h"
#include "record_text.h"

namespace kztool {
namespace {

// The index is also the shift applied to KZ_FRAME_LEFT, so the order must follow the flag bits.
const char* const kSides[] = {"left", "right", "top", "bottom"};      // frameFlags order
// The index selects a flag bit as well as a two-byte field in the table cell part. The order
// differs from kSides, so the two arrays cannot replace each other.
const char* const kCellSides[] = {"left", "top", "right", "bottom"};  // table cell order

// Gives the first item of that kind, or null. The pointer leads into the record's own vector and
// is good only while that vector is unchanged.
const Extension* FindExtension(const StyleRecord& r, uint32_t kind) {
  for (const Extension& item : r.extensions)
    if (item.kind == kind) return &item;
  return nullptr;
}

// Matches on kind and both sizes, not on kind alone, so a caller may read the fixed offsets of the
// payload without checking its length again.
const Extension* TableCellPart(const StyleRecord& r) {
  for (const Extension& item : r.extensions)
    if (item.HasTableCell()) return &item;
  return nullptr;
}

// RgbText ignores the top byte, so without this test 0xFF000000 would be drawn as plain black,
// #000000.
bool IsColour(uint32_t value) { return (value >> 24) == 0; }

std::string ColourCss(uint32_t value) { return RgbText(value); }

std::string Pixels(unsigned twips) { return std::to_string(TwipsToScreenPixels(twips)) + "px"; }

// The face the host shows: the UTF-16 name, or the ANSI one when that is
// all the record holds.
std::string FaceName(const StyleRecord& r) {
  std::u16string wide = WideFaceName(r);
  if (!wide.empty()) return Utf16ToUtf8(wide);
  return AnsiToUtf8(AnsiFaceName(r));
}

// Folds only the ASCII letters of the text, leaving the other UTF-8 bytes as they are; the word
// itself must already be lower case.
bool ContainsFolded(const std::string& text, const char* word) {
  std::string folded = text;
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded.find(word) != std::string::npos;
}

// The generic family drawn when the face is not installed where the page is
// opened, guessed from the face's name.
const char* GenericFamily(const std::string& face) {
  static const char* const kMono[] = {"mono", "courier", "consol", "menlo", "monaco", "code"};
  static const char* const kSans[] = {
      "sans",      "arial",  "helvetica", "verdana",       "tahoma",    "segoe", "calibri",
      "trebuchet", "geneva", "roboto",    "lucida grande", "system-ui", "inter", "franklin"};
  // The fixed-width words are tried first because names overlap: "DejaVu Sans Mono" also contains
  // "sans" and would otherwise become sans-serif.
  for (const char* word : kMono)
    if (ContainsFolded(face, word)) return "monospace";
  // This has to precede the sans-serif words, since "Comic Sans MS" contains "sans" as well.
  if (ContainsFolded(face, "comic") || ContainsFolded(face, "script")) return "cursive";
  if (ContainsFolded(face, "impact")) return "fantasy";
  for (const char* word : kSans)
    if (ContainsFolded(face, word)) return "sans-serif";
  return "serif";
}

// Null means that the list type draws no marker, and callers use it as the test for a list. The
// bullet character matters only for bullets, where an unlisted one falls back to a disc.
const char* ListStyleType(const StyleRecord& r) {
  switch (r.U16(KZ_RECORD_LIST_TYPE)) {
    case KZ_LIST_BULLETS:
      switch (r.U8(KZ_RECORD_BULLET_CHAR)) {
        case KZ_BULLET_CIRCLE:
          return "circle";
        case KZ_BULLET_SQUARE:
          return "square";
        default:
          return "disc";
      }
    case KZ_LIST_DECIMAL:
      return "decimal";
    case KZ_LIST_LOWER_ALPHA:
      return "lower-alpha";
    case KZ_LIST_UPPER_ALPHA:
      return "upper-alpha";
    case KZ_LIST_UPPER_ROMAN:
      return "upper-roman";
    case KZ_LIST_LOWER_ROMAN:
      return "lower-roman";
    default:
      return nullptr;
  }
}

// A length extension (a = 4: twips; a = 5: a plain number, per cent or em
// by the property it came from).
bool InTwips(const Extension& item) { return item.HasValue() && item.a == KZ_EXT_VALUE_TWIPS; }
// The value is stored unsigned and read back as two's complement: 0xFFFFFE98 is -360. Check
// HasValue first, because Value reads four payload bytes without looking at the size.
long SignedValue(const Extension& item) { return static_cast<int32_t>(item.Value()); }

// A field whose valid bit is clear adds no declaration, so the sample inherits that property from
// the page instead of showing a stored zero.
void AddCharacter(const StyleRecord& r, CssDeclarations& out) {
  uint32_t cv = r.U32(KZ_RECORD_CHAR_VALID);
  if (cv & KZ_CHAR_VALID_FACE_NAME) {
    std::string face = FaceName(r);
    // The quoted face comes first and the guessed generic family follows as the fallback.
    if (!face.empty())
      out.emplace_back("font-family", CssString(face) + ", " + GenericFamily(face));
  }
  bool sized = false;
  if (cv & KZ_CHAR_VALID_FONT_HEIGHT) {
    long height = r.I16(KZ_RECORD_FONT_HEIGHT);
    // Only the size of the height counts, so -240 and 240 both mean 12 points. The arithmetic is
    // in long, so even -32768 can be negated.
    long twips = height < 0 ? -height : height;
    // A zero height leaves sized false, which lets the relative size below take over even though
    // the valid bit is set.
    if (twips != 0) {
      out.emplace_back("font-size", TwipsAsPoints(twips));
      sized = true;
    }
  }
  if (!sized) {
    // A size in em or per cent is held as a percentage of the surrounding
    // text's size.
    const Extension* relative = FindExtension(r, KZ_EXT_KIND_RELATIVE_FONT_SIZE);
    if (relative && relative->HasValue() && SignedValue(*relative) > 0)
      out.emplace_back("font-size", std::to_string(SignedValue(*relative)) + "%");
  }
  if (cv & KZ_CHAR_VALID_FONT_WEIGHT) {
    unsigned weight = r.U16(KZ_RECORD_FONT_WEIGHT);
    // CSS accepts weights from 1 to 1000; a number outside that range is left out.
    if (weight >= 1 && weight <= 1000) out.emplace_back("font-weight", std::to_string(weight));
  }
  if (cv & KZ_CHAR_VALID_ITALIC)
    out.emplace_back("font-style", r.U8(KZ_RECORD_ITALIC) ? "italic" : "normal");
  // Both lines share one CSS property, so they are gathered into one declaration; a second one
  // would replace the first. A valid bit with a zero field gives an explicit "none", which differs
  // from giving no declaration.
  if (cv & (KZ_CHAR_VALID_UNDERLINE | KZ_CHAR_VALID_STRIKE_OUT)) {
    std::string lines;
    if ((cv & KZ_CHAR_VALID_UNDERLINE) && r.U8(KZ_RECORD_UNDERLINE)) lines = "underline";
    if ((cv & KZ_CHAR_VALID_STRIKE_OUT) && r.U8(KZ_RECORD_STRIKE_OUT))
      lines += lines.empty() ? "line-through" : " line-through";
    out.emplace_back("text-decoration-line", lines.empty() ? "none" : lines);
  }
  if ((cv & KZ_CHAR_VALID_TEXT_COLOR) && IsColour(r.U32(KZ_RECORD_TEXT_COLOR)))
    out.emplace_back("color", ColourCss(r.U32(KZ_RECORD_TEXT_COLOR)));
  if ((cv & KZ_CHAR_VALID_BACK_COLOR) && IsColour(r.U32(KZ_RECORD_BACK_COLOR)))
    out.emplace_back("background-color", ColourCss(r.U32(KZ_RECORD_BACK_COLOR)));
}

// Uses the paraValid bits for the fixed fields, while the extension items at the end are taken on
// their own terms, since no valid bit covers them.
void AddParagraph(const StyleRecord& r, CssDeclarations& out) {
  uint32_t pv = r.U32(KZ_RECORD_PARA_VALID);
  if (pv & KZ_PARA_VALID_ALIGNMENT) {
    static const char* const kAlign[] = {"left", "right", "center", "justify"};
    // The alignment lies above the pagination bits in the same 16-bit field, and the shift drops
    // those bits to leave the index into kAlign.
    out.emplace_back("text-align",
                     kAlign[r.U16(KZ_RECORD_PARA_FORMAT) >> KZ_PARA_FORMAT_ALIGNMENT_SHIFT]);
  }
  const std::pair<uint32_t, std::pair<size_t, const char*>> kLengths[] = {
      {KZ_PARA_VALID_LEFT_INDENT, {KZ_RECORD_LEFT_INDENT, "margin-left"}},
      {KZ_PARA_VALID_RIGHT_INDENT, {KZ_RECORD_RIGHT_INDENT, "margin-right"}},
      {KZ_PARA_VALID_FIRST_INDENT, {KZ_RECORD_FIRST_INDENT, "text-indent"}},
      {KZ_PARA_VALID_SPACE_BEFORE, {KZ_RECORD_SPACE_BEFORE, "margin-top"}},
      {KZ_PARA_VALID_SPACE_AFTER, {KZ_RECORD_SPACE_AFTER, "margin-bottom"}}};
  for (const auto& length : kLengths)
    if (pv & length.first)
      out.emplace_back(length.second.second, TwipsAsPoints(r.I16(length.second.first)));
  if (pv & KZ_PARA_VALID_LINE_SPACING) {
    // One flag bit selects the unit: when it is set the remaining bits are twips, otherwise the
    // number is a percentage, so 150 becomes 150%.
    uint16_t spacing = r.U16(KZ_RECORD_LINE_SPACING);
    out.emplace_back("line-height", (spacing & KZ_LINE_SPACING_FIXED)
                                        ? TwipsAsPoints(spacing & KZ_LINE_SPACING_VALUE_MASK)
                                        : std::to_string(spacing) + "%");
  }
  uint16_t frame = r.U16(KZ_RECORD_FRAME_FLAGS);
  constexpr unsigned kAnySide = KZ_FRAME_LEFT | KZ_FRAME_RIGHT | KZ_FRAME_TOP | KZ_FRAME_BOTTOM;
  // At least one side has to be flagged; a double flag or a width by itself draws nothing.
  if ((pv & KZ_PARA_VALID_FRAME_FLAGS) && (frame & kAnySide)) {
    std::string line = Pixels(r.U16(KZ_RECORD_FRAME_WIDTH)) +
                       ((frame & KZ_FRAME_DOUBLE) ? " double" : " solid") + " #000";
    uint16_t distance = r.U16(KZ_RECORD_FRAME_DISTANCE);
    for (int side = 0; side < 4; ++side) {
      // Shifting the left flag by the index gives the flag of the side with the same index in
      // kSides.
      if (!(frame & (KZ_FRAME_LEFT << side))) continue;
      out.emplace_back(std::string("border-") + kSides[side], line);
      // The frame distance is applied only on sides that have a line, so an open side keeps its
      // padding.
      if (distance)
        out.emplace_back(std::string("padding-") + kSides[side], TwipsAsPoints(distance));
    }
  }
  if (pv & KZ_PARA_VALID_LIST_TYPE) {
    // A type without a marker leaves the display alone, and the sample stays an ordinary block.
    if (const char* type = ListStyleType(r)) {
      // The marker stands where the host puts it, at the start of the first
      // line; the indents make it hang (left 360, first line -360) or not.
      out.emplace_back("display", "list-item");
      out.emplace_back("list-style-type", type);
      out.emplace_back("list-style-position", "inside");
    }
  }
  // Widths and heights are drawn only in twips; for a plain number the item does not tell per cent
  // from em, so it appears only as a label. Negative sizes are skipped because CSS does not allow
  // them. A repeated item repeats its declaration, and the browser uses the last one.
  for (const Extension& item : r.extensions) {
    if (item.kind == KZ_EXT_KIND_WIDTH && InTwips(item) && SignedValue(item) >= 0)
      out.emplace_back("width", TwipsAsPoints(SignedValue(item)));
    else if (item.kind == KZ_EXT_KIND_HEIGHT && InTwips(item) && SignedValue(item) >= 0)
      out.emplace_back("min-height", TwipsAsPoints(SignedValue(item)));
    else if (item.kind == KZ_EXT_KIND_FLOAT &&
             (item.a == KZ_FLOAT_RIGHT || item.a == KZ_FLOAT_LEFT))
      out.emplace_back("float", item.a == KZ_FLOAT_LEFT ? "left" : "right");
  }
}

// Kept apart from AddParagraph because it applies to character styles too. A code without a name
// adds nothing here.
void AddWhiteSpace(const StyleRecord& r, CssDeclarations& out) {
  if (const Extension* item = FindExtension(r, KZ_EXT_KIND_WHITE_SPACE)) {
    const std::string name = ExtensionCodeName(KZ_EXT_KIND_WHITE_SPACE, item->a);
    if (!name.empty()) out.emplace_back("white-space", name);
  }
}

// An item without a four-byte value is labelled by its kind alone, which also keeps SignedValue
// from reading a payload of another size.
std::string LengthLabel(const Extension& item) {
  std::string name = ExtensionKindName(item.kind);
  if (!item.HasValue()) return name;
  if (item.a == KZ_EXT_VALUE_TWIPS) return name + " " + TwipsAsPoints(SignedValue(item));
  return name + " " + std::to_string(SignedValue(item)) + " (per cent or em)";
}

// A code without a name is printed as its number, so the label still tells two unknown codes
// apart.
std::string CodeLabel(const Extension& item) {
  std::string code = ExtensionCodeName(item.kind, item.a);
  return ExtensionKindName(item.kind) + ": " +
         (code.empty() ? "code " + std::to_string(item.a) : code);
}

// With no declarations the attribute is left out altogether. The joined text is escaped once, as a
// whole, because the quotes CssString puts around a face name would otherwise end the attribute.
void AppendStyleAttribute(const CssDeclarations& declarations, std::string& out) {
  if (declarations.empty()) return;
  std::string css;
  for (const auto& d : declarations) {
    if (!css.empty()) css += ';';
    css += d.first;
    css += ':';
    css += d.second;
  }
  out += " style=\"";
  AppendHtmlEscaped(css, out);
  out += '"';
}

const char* KindClass(CardKind kind) {
  switch (kind) {
    case CardKind::Paragraph:
      return "k-p";
    case CardKind::Character:
      return "k-c";
    case CardKind::TableCell:
      return "k-t";
    case CardKind::Ended:
      return "k-x";
    case CardKind::Unknown:
      break;
  }
  return "k-u";
}

}  // namespace

// Doubling first makes half of the divisor a whole number, so integer division rounds correctly:
// 22 gives 59 / 30 = 1 and 23 gives 61 / 30 = 2. Up to 7 twips the result is 0, and a border that
// thin is not visible on the page.
unsigned TwipsToScreenPixels(unsigned twips) {
  // twips * 96 / 1440 = twips / 15, to the nearest whole pixel.
  return (2 * twips + 15) / 30;
}

// A table cell has no style type of its own: it is a paragraph record that carries a complete
// table cell part.
CardKind KindOfRecord(const StyleRecord& record) {
  switch (record.U16(KZ_RECORD_STYLE_TYPE)) {
    case KZ_STYLE_TYPE_NONE:
      return CardKind::Ended;
    case KZ_STYLE_TYPE_PARAGRAPH:
      return TableCellPart(record) ? CardKind::TableCell : CardKind::Paragraph;
    case KZ_STYLE_TYPE_CHARACTER:
      return CardKind::Character;
    default:
      return CardKind::Unknown;
  }
}

const char* CardKindName(CardKind kind) {
  switch (kind) {
    case CardKind::Paragraph:
      return "paragraph";
    case CardKind::Character:
      return "character";
    case CardKind::TableCell:
      return "table cell";
    case CardKind::Ended:
      return "conversion ended";
    case CardKind::Unknown:
      break;
  }
  return "unknown";
}

// These declarations go on the element with class "s". For a table cell that is the box around the
// table, and the cell's own values come from CellDeclarations.
CssDeclarations SampleDeclarations(const StyleRecord& record) {
  CssDeclarations out;
  AddCharacter(record, out);
  // The host gives a character style its character attributes only.
  if (KindOfRecord(record) != CardKind::Character) AddParagraph(record, out);
  AddWhiteSpace(record, out);
  return out;
}

// Gives an empty list when the record has no table cell part. Otherwise the part's size has been
// checked by TableCellPart, and the fixed offsets below rely on that.
CssDeclarations CellDeclarations(const StyleRecord& record) {
  CssDeclarations out;
  const Extension* part = TableCellPart(record);
  if (!part) return out;
  const uint8_t* p = part->payload.data();
  uint32_t flags = KzGetU32(p + KZ_TABLE_CELL_FLAGS, 0);
  // Flags and widths both run in kCellSides order: side 1, the top, is tested with the left flag
  // shifted by one and has its width two bytes after the left one.
  for (int side = 0; side < 4; ++side)
    if (flags & (KZ_CELL_FLAG_BORDER_LEFT << side))
      out.emplace_back(
          std::string("border-") + kCellSides[side],
          Pixels(KzGetU16(p + KZ_TABLE_CELL_BORDER_LEFT + 2 * side, 0)) + " solid #000");
  // The padding is the host's even where the sheet gave none (its default).
  for (int side = 0; side < 4; ++side)
    out.emplace_back(std::string("padding-") + kCellSides[side],
                     TwipsAsPoints(KzGetU16(p + KZ_TABLE_CELL_PADDING_LEFT + 2 * side, 0)));
  // A background needs both the flag to be clear and the value to be a plain colour.
  uint32_t background = KzGetU32(p + KZ_TABLE_CELL_BACKGROUND, 0);
  if (!(flags & KZ_CELL_FLAG_NO_BACKGROUND) && IsColour(background))
    out.emplace_back("background-color", ColourCss(background));
  static const char* const kAlign[] = {"top", "middle", "bottom"};
  uint8_t align = p[KZ_TABLE_CELL_VERTICAL_ALIGN];
  // A code beyond the three names is left out, so the array is not read past its end.
  if (align < 3) out.emplace_back("vertical-align", kAlign[align]);
  return out;
}

// Collects labels in display order: pagination bits, page-break items, the list, then the
// remaining extensions. Repeated texts are dropped at the end.
std::vector<CardLabel> CardLabels(const StyleRecord& record) {
  std::vector<CardLabel> out;
  uint32_t pv = record.U32(KZ_RECORD_PARA_VALID);
  // Pagination is a paragraph's; a character style's bits are not used.
  bool paragraph = KindOfRecord(record) != CardKind::Character;
  // Becomes 0 for a character style or a clear valid bit, so the bit tests below need no condition
  // of their own.
  uint16_t pagination = paragraph && (pv & KZ_PARA_VALID_PAGINATION)
                            ? record.U16(KZ_RECORD_PARA_FORMAT) & KZ_PARA_FORMAT_PAGINATION_MASK
                            : 0;
  static const std::pair<uint16_t, const char*> kBits[] = {
      {KZ_PAGINATION_KEEP_TOGETHER, "keep lines together"},
      {KZ_PAGINATION_KEEP_WITH_NEXT, "keep with next"},
      {KZ_PAGINATION_PAGE_BREAK_BEFORE, "page break before"},
      {KZ_PAGINATION_WIDOW_ORPHAN_2, "widows and orphans: 2 lines"},
      {KZ_PAGINATION_WIDOW_ORPHAN_3, "widows and orphans: 3 lines"},
      {KZ_PAGINATION_WIDOW_ORPHAN_4, "widows and orphans: 4 or more lines"}};
  // Gathers the bits that have a name; what remains is shown as one hex label instead of being
  // lost. A new row in kBits takes its bit out of that label by itself.
  uint16_t known = 0;
  for (const auto& bit : kBits) {
    known |= bit.first;
    if (pagination & bit.first) out.push_back({true, bit.second});
  }
  if (pagination & ~known) {
    char text[40];
    std::snprintf(text, sizeof text, "pagination bits 0x%04X", pagination & ~known);
    out.push_back({true, text});
  }
  // A page-break item that says what a pagination bit says already (break
  // before: always, break after: avoid) adds no label of its own.
  for (const Extension& item : record.extensions) {
    if (!paragraph ||
        (item.kind != KZ_EXT_KIND_PAGE_BREAK_BEFORE && item.kind != KZ_EXT_KIND_PAGE_BREAK_AFTER))
      continue;
    // The item is skipped only when the matching bit is really set; with the bit clear, this label
    // is the only sign of the page break.
    if ((item.kind == KZ_EXT_KIND_PAGE_BREAK_BEFORE && item.a == KZ_PAGE_BREAK_ALWAYS &&
         (pagination & KZ_PAGINATION_PAGE_BREAK_BEFORE)) ||
        (item.kind == KZ_EXT_KIND_PAGE_BREAK_AFTER && item.a == KZ_PAGE_BREAK_AVOID &&
         (pagination & KZ_PAGINATION_KEEP_WITH_NEXT)))
      continue;
    out.push_back({true, CodeLabel(item)});
  }

  if (paragraph && (pv & KZ_PARA_VALID_LIST_TYPE) && ListStyleType(record)) {
    // Only a valid and negative first indent makes the marker hang: -360 does, while 0 places it
    // in the text.
    bool hanging = (pv & KZ_PARA_VALID_FIRST_INDENT) && record.I16(KZ_RECORD_FIRST_INDENT) < 0;
    out.push_back(
        {false, std::string("list: ") + ListStyleType(record) +
                    (hanging ? ", marker hanging in the indent" : ", marker in the text")});
  }
  for (const Extension& item : record.extensions) {
    switch (item.kind) {
      case KZ_EXT_KIND_DISPLAY:
      case KZ_EXT_KIND_RELATIVE_FONT_SIZE:
      case KZ_EXT_KIND_UNIFORM_MARGIN:
      case KZ_EXT_KIND_LEFT_MARGIN:
      case KZ_EXT_KIND_TOP_MARGIN:
      case KZ_EXT_KIND_RIGHT_MARGIN:
      case KZ_EXT_KIND_BOTTOM_MARGIN:
      case KZ_EXT_KIND_PAGE_BREAK_AFTER:
      case KZ_EXT_KIND_PAGE_BREAK_BEFORE:
        break;  // drawn, or shown as fields or pagination above
      // A float or white-space value is labelled even though it is also drawn, because its effect
      // may not be visible in a small sample.
      case KZ_EXT_KIND_WHITE_SPACE:
      case KZ_EXT_KIND_POSITION:
      case KZ_EXT_KIND_FLOAT:
        out.push_back({false, CodeLabel(item)});
        break;
      // These are labelled whatever their unit, since only a width or height in twips is drawn.
      case KZ_EXT_KIND_WIDTH:
      case KZ_EXT_KIND_RELATIVE_TEXT_INDENT:
      case KZ_EXT_KIND_TOP:
      case KZ_EXT_KIND_LEFT:
      case KZ_EXT_KIND_RIGHT:
      case KZ_EXT_KIND_BOTTOM:
      case KZ_EXT_KIND_HEIGHT:
        out.push_back({false, LengthLabel(item)});
        break;
      // A kind without a case here still gets a label with its number, so a new kind shows up on
      // the card before it has a name.
      default:
        out.push_back({false, "extension kind " + std::to_string(item.kind)});
    }
  }
  // A table style carries its float twice; one label says it.
  std::vector<CardLabel> once;
  for (CardLabel& label : out) {
    bool seen = false;
    // Only the text is compared, and the first label with that text stays, so its place and
    // pagination mark are the ones kept.
    for (const CardLabel& kept : once) seen = seen || kept.text == label.text;
    // Moving is fine here because the entry in out is not read again after this.
    if (!seen) once.push_back(std::move(label));
  }
  return once;
}

// Shorthand for a card without left-out pieces.
void AppendCard(const StyleRecord& record, size_t position, std::string& out) {
  AppendCard(record, position, {}, out);
}

// Appends the card to out without clearing it. The position serves as the visible number and as
// the anchor, so it must be unique on the page: position 3 gets the id s3.
void AppendCard(const StyleRecord& record, size_t position,
                const std::vector<const LeftOutPiece*>& left_out, std::string& out) {
  CardKind kind = KindOfRecord(record);
  std::string number = std::to_string(position);
  out += "<section class=\"card ";
  out += KindClass(kind);
  out += "\" id=\"s" + number + "\"><header><span class=\"no\">" + number + "</span><h2>";
  // The name comes from the converted sheet and may hold characters such as < or &, so it is
  // escaped before it enters the markup.
  AppendHtmlEscaped(Utf16ToUtf8(record.name), out);
  out += "</h2><span class=\"kind\">";
  out += CardKindName(kind);
  const Extension* display = FindExtension(record, KZ_EXT_KIND_DISPLAY);
  std::string display_name = display ? DisplayCodeName(display->a) : "";
  // The two bytes are the UTF-8 form of the middle dot, U+00B7.
  if (!display_name.empty()) out += " \xC2\xB7 " + display_name;
  out += "</span></header>";

  if (kind == CardKind::Ended) {
    out += "<p class=\"reason\">";
    // The display name is empty both without a display item and with an unnamed code. Only the
    // other branch reads display->a, and there display is known not to be null.
    out += display_name.empty()
               ? "No attribute converted: no declaration was accepted, or the display "
                 "value has no code. The record holds its name only."
               : "Conversion ended at its display: " + display_name + " (" +
                     std::to_string(display->a) +
                     "). The record holds its name and display item only.";
    out += "</p>";
  }

  out += "<div class=\"paper\">";
  CssDeclarations sample = SampleDeclarations(record);
  if (kind == CardKind::Character) {
    // Character attributes are inline, so they go on a span inside a plain paragraph instead of on
    // the paragraph itself.
    out += "<p class=\"n\"><span class=\"s\"";
    AppendStyleAttribute(sample, out);
    out += "></span></p>";
  } else if (kind == CardKind::TableCell) {
    // This has to be a div: an HTML parser closes an open p when a table starts, and the sample's
    // style would no longer surround the cell.
    out += "<div class=\"s\"";
    AppendStyleAttribute(sample, out);
    out += "><table><tr><td class=\"cell\"";
    AppendStyleAttribute(CellDeclarations(record), out);
    out += "></td></tr></table></div>";
  } else {
    // Ended and unknown records come here as well and are drawn with whatever declarations they
    // yield.
    out += "<p class=\"s\"";
    AppendStyleAttribute(sample, out);
    out += "></p>";
  }
  out += "</div>";

  std::vector<CardLabel> labels = CardLabels(record);
  // An empty list element is avoided when there is nothing to label.
  if (!labels.empty()) {
    out += "<ul class=\"tags\">";
    for (const CardLabel& label : labels) {
      out += label.pagination ? "<li class=\"pg\">" : "<li class=\"lx\">";
      AppendHtmlEscaped(label.text, out);
      out += "</li>";
    }
    out += "</ul>";
  }
  out += "<details><summary>Record values</summary><pre>";
  AppendHtmlEscaped(DescribeRecord(record, position), out);
  out += "</pre></details>";
  // After the record values, so that a card's first <details> stays the
  // record's own, and the list stays out of the way of the sample.
  AppendCardLeftOut(left_out, out);
  out += "</section>\n";
}

}  // namespace kztool
