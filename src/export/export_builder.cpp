#include "export/export_builder.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "export/number_format.h"
#include "kzcss/style_list.h"
#include "model/characters.h"
#include "model/colors.h"
#include "model/element_kind.h"
#include "model/style_factory.h"
#include "model/text.h"
#include "wire/blocks.h"
#include "wire/status.h"

namespace kzcss {

namespace {

namespace r = wire::record;
namespace cv = wire::char_valid;
namespace pf = wire::para_format;
namespace fr = wire::frame;

constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerInch = 1440.0;
constexpr uint16_t kFixedLineHeight = 0x8000;

// Collects the declarations of one record.
class RuleBuilder {
 public:
  RuleBuilder(const uint8_t* record, const LeadBytes* lead, int screenPixelsPerInch,
              const StyleFactory& factory)
      : record_(record),
        lead_(lead != nullptr && !lead->empty() ? lead : nullptr),
        pixels_per_inch_(screenPixelsPerInch),
        factory_(factory),
        declarations_(factory_.CreateDeclarationList()) {}

  // A face name in quotes loses them, as a read value does.
  void Add(PropertyId id, std::string_view value) {
    declarations_->push_back(lead_ == nullptr ? factory_.CreateDeclaration(id, value)
                                              : factory_.CreateDeclaration(id, value, *lead_));
  }

  bool empty() const { return declarations_->empty(); }
  std::unique_ptr<DeclarationList>& declarations() { return declarations_; }

  uint8_t U8(size_t at) const { return record_[at]; }
  uint16_t U16(size_t at) const { return wire::ReadU16(record_ + at); }
  int16_t I16(size_t at) const { return wire::ReadI16(record_ + at); }
  uint32_t U32(size_t at) const { return wire::ReadU32(record_ + at); }

  // `inlineElement`: the selector names an element that import reads as a
  // character style unless the rule says "display: block".
  void AddParagraphAttributes(bool isBody, bool inlineElement);
  void AddCharacterAttributes(bool isParagraph);

 private:
  void AddAlignment();
  void AddPagination();
  void AddMargin();
  void AddLineHeight();
  // True when a frame was written, with its "display: block".
  bool AddFrame();
  void AddList();

  const uint8_t* record_;
  const LeadBytes* lead_;  // null for a single-byte code page
  int pixels_per_inch_;
  const StyleFactory& factory_;
  std::unique_ptr<DeclarationList> declarations_;
};

// "<n>pt" of a signed or unsigned twip value.
void AppendPoints(std::string& out, double twips) {
  AppendNumber(out, twips / kTwipsPerPoint);
  out += "pt";
}

void RuleBuilder::AddParagraphAttributes(bool isBody, bool inlineElement) {
  AddAlignment();
  AddPagination();
  // The body's margins belong to the page, not to a paragraph.
  if (!isBody) AddMargin();
  AddLineHeight();
  const bool framed = AddFrame();
  AddList();
  if (inlineElement && !framed) Add(prop::kDisplay, "block");
}

void RuleBuilder::AddAlignment() {
  static const char* const kAlignments[] = {"left", "right", "center", "justify"};
  Add(prop::kTextAlign, kAlignments[U16(r::kParaFormat) >> pf::kAlignmentShift]);
}

void RuleBuilder::AddPagination() {
  const uint16_t bits = U16(r::kParaFormat) & pf::kPaginationMask;
  if (bits & pf::kKeepTogether) Add(prop::kPageBreakInside, "avoid");
  if (bits & pf::kKeepWithNext) Add(prop::kPageBreakAfter, "avoid");
  if (bits & pf::kPageBreakBefore) Add(prop::kPageBreakBefore, "always");
  static const struct {
    uint16_t bit;
    const char* lines;
  } kWidowOrphan[] = {{pf::kWidowOrphan2, "2"}, {pf::kWidowOrphan3, "3"}, {pf::kWidowOrphan4, "4"}};
  for (const auto& w : kWidowOrphan) {
    if (bits & w.bit) {
      Add(prop::kWidows, w.lines);
      Add(prop::kOrphans, w.lines);
    }
  }
}

void RuleBuilder::AddMargin() {
  std::string value;
  const size_t sides[] = {r::kSpaceBefore, r::kRightIndent, r::kSpaceAfter, r::kLeftIndent};
  for (size_t i = 0; i < 4; ++i) {
    if (i != 0) value += ' ';
    AppendPoints(value, I16(sides[i]));
  }
  Add(prop::kMargin, value);
}

void RuleBuilder::AddLineHeight() {
  const uint16_t spacing = U16(r::kLineSpacing);
  if (spacing == 0) return;
  std::string value;
  if (spacing & kFixedLineHeight) {
    AppendPoints(value, spacing & ~kFixedLineHeight);
  } else {
    AppendInteger(value, spacing);
    value += '%';
  }
  Add(prop::kLineHeight, value);
}

// The text of a border width or padding for the frame sides `sides`: a set
// side gives `value`, an unset one "0", each followed by `unit`, in the
// shortest of the CSS box forms that the host's frames use.
std::string BoxText(unsigned sides, const std::string& value, const char* unit) {
  const std::string set = value + unit;
  const std::string unset = std::string("0") + unit;
  auto side = [&](unsigned bit) { return (sides & bit) ? set : unset; };
  const unsigned leftRight = sides & (fr::kLeft | fr::kRight);
  if (sides == (fr::kLeft | fr::kRight | fr::kTop | fr::kBottom)) return set;
  if (sides == (fr::kTop | fr::kBottom)) return set + " " + unset;
  if (sides == (fr::kLeft | fr::kRight)) return unset + " " + set;
  if (leftRight == fr::kLeft || leftRight == fr::kRight) {
    return side(fr::kTop) + " " + side(fr::kRight) + " " + side(fr::kBottom) + " " +
           side(fr::kLeft);
  }
  // Left and right both set or both clear: one value stands for both.
  return side(fr::kTop) + " " + side(fr::kLeft) + " " + side(fr::kBottom);
}

bool RuleBuilder::AddFrame() {
  const unsigned sides = U16(r::kFrameFlags) & (fr::kLeft | fr::kRight | fr::kTop | fr::kBottom);
  if (sides == 0) return false;
  const uint16_t twips = U16(r::kFrameWidth);
  long long pixels = static_cast<long long>(
      std::round(twips * static_cast<double>(pixels_per_inch_) / kTwipsPerInch));
  // A frame line thinner than half a pixel still exists: "0px" would read
  // back as no frame at all.
  if (twips != 0 && pixels == 0) pixels = 1;
  std::string width;
  AppendInteger(width, pixels);
  std::string distance;
  AppendNumber(distance, U16(r::kFrameDistance) / kTwipsPerPoint);

  // Without a display, import takes a td or th with a border for a table
  // cell and an inline element for a character style; neither keeps a
  // paragraph frame.
  Add(prop::kDisplay, "block");
  Add(prop::kBorderColor, "black");
  Add(prop::kBorderStyle, (U16(r::kFrameFlags) & fr::kDouble) ? "double" : "solid");

  Add(prop::kBorderWidth, BoxText(sides, width, "px"));
  Add(prop::kPadding, BoxText(sides, distance, "pt"));
  return true;
}

void RuleBuilder::AddList() {
  const int16_t type = I16(r::kListType);
  if (type == KZ_LIST_NONE) return;
  const char* style;
  switch (type) {
    case KZ_LIST_DECIMAL:
      style = "decimal";
      break;
    case KZ_LIST_LOWER_ALPHA:
      style = "lower-alpha";
      break;
    case KZ_LIST_UPPER_ALPHA:
      style = "upper-alpha";
      break;
    case KZ_LIST_UPPER_ROMAN:
      style = "upper-roman";
      break;
    case KZ_LIST_LOWER_ROMAN:
      style = "lower-roman";
      break;
    default:
      switch (U8(r::kBulletChar)) {
        case KZ_BULLET_CIRCLE:
          style = "circle";
          break;
        case KZ_BULLET_SQUARE:
          style = "square";
          break;
        default:
          style = "disc";
          break;
      }
  }
  Add(prop::kListStyleType, style);
  Add(prop::kListStylePosition, I16(r::kFirstIndent) < 0 ? "outside" : "inside");
}

// A colour value is a colour only when its top byte is 0; the host's
// "none" values and other markers all have a non-zero top byte.
bool IsColor(uint32_t value) { return (value >> 24) == 0; }

void RuleBuilder::AddCharacterAttributes(bool isParagraph) {
  const uint32_t valid = U32(r::kCharValid);
  auto applies = [&](uint32_t bit) { return isParagraph || (valid & bit); };

  if (applies(cv::kFaceName)) {
    const char* face = reinterpret_cast<const char*>(record_ + r::kFaceName);
    const void* zero = std::memchr(face, 0, r::kFaceNameBytes);
    const size_t length =
        zero ? static_cast<size_t>(static_cast<const char*>(zero) - face) : r::kFaceNameBytes;
    if (length != 0) Add(prop::kFontFamily, std::string_view(face, length));
  }
  if (applies(cv::kFontHeight) && I16(r::kFontHeight) != 0) {
    std::string size;
    // The host stores the height as negative twips.
    AppendNumber(size, I16(r::kFontHeight) / -kTwipsPerPoint);
    size += "pt";
    Add(prop::kFontSize, size);
  }
  if (applies(cv::kFontWeight) && U16(r::kFontWeight) != 0) {
    Add(prop::kFontWeight, U16(r::kFontWeight) == 700 ? "bold" : "normal");
  }
  if (applies(cv::kItalic)) {
    Add(prop::kFontStyle, U8(r::kItalic) != 0 ? "italic" : "normal");
  }

  std::string decoration;
  if (applies(cv::kUnderline) && U8(r::kUnderline) != 0) decoration += "underline ";
  if (applies(cv::kStrikeOut) && U8(r::kStrikeOut) != 0) decoration += "line-through";
  // A character style that sets decoration explicitly off says so.
  if (decoration.empty() && !isParagraph && (valid & (cv::kUnderline | cv::kStrikeOut))) {
    decoration = "none";
  }
  if (!decoration.empty()) Add(prop::kTextDecoration, decoration);

  if (applies(cv::kTextColor) && IsColor(U32(r::kTextColor))) {
    Add(prop::kColor, FormatColorText(U32(r::kTextColor)));
  }
  if (applies(cv::kBackColor) && IsColor(U32(r::kBackColor))) {
    Add(prop::kBackgroundColor, FormatColorText(U32(r::kBackColor)));
  }
}

// "body" in any letter case, judged on the record's own units.
bool IsBodyName(const uint8_t* record) {
  if (wire::ReadU16(record + r::kNameLength) != 10) return false;
  static const char kBody[] = "body";
  for (size_t i = 0; i < 4; ++i) {
    const uint16_t unit = wire::ReadU16(record + r::kName + 2 * i);
    if (unit > 0x7F || ToLowerChar(static_cast<char>(unit)) != kBody[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

void CheckStyleName(const std::string& name, const LeadBytes* lead) {
  const size_t refused = OverCharacters(
      lead,
      [](std::string_view text, const auto& chars) {
        return FindFirstOf(text, KZ_EXPORT_REFUSED_NAME_CHARACTERS, chars);
      },
      std::string_view(name));
  if (refused != std::string::npos) Raise(FilterStatus::BadStyleName);
}

void BuildRule(const uint8_t* record, std::string& name, const LeadBytes* lead,
               int screenPixelsPerInch, Stylesheet& stylesheet) {
  if (record == nullptr) return;
  const bool isBody = IsBodyName(record);
  CheckStyleName(name, lead);
  OverCharacters(
      lead,
      [](std::string* text, const auto& chars) {
        for (size_t at = 0; at < text->size(); at = CharEnd(*text, at, chars)) {
          if ((*text)[at] == ' ') (*text)[at] = '_';
        }
      },
      &name);

  // The rule belongs to the sheet, so its objects are made in its arena.
  const StyleFactory factory(stylesheet.arena());
  std::unique_ptr<SelectorList> selectors = factory.CreateSelectorList();
  selectors->push_back(factory.CreateSimpleSelector(name));

  RuleBuilder builder(record, lead, screenPixelsPerInch, factory);
  const bool isParagraph = builder.U16(r::kStyleType) == r::kParagraphStyle;
  if (isParagraph) {
    builder.AddParagraphAttributes(isBody, SubjectElementKind(name, lead) == ElementKind::kInline);
  }
  builder.AddCharacterAttributes(isParagraph);

  if (builder.empty()) return;  // the lists destroy their elements
  // Without it, import would read the rule back as a paragraph style.
  if (builder.U16(r::kStyleType) == r::kCharacterStyle) {
    builder.Add(prop::kDisplay, "inline");
  }
  stylesheet.AddRule(factory.CreateRule(selectors, builder.declarations()));
}

}  // namespace kzcss
