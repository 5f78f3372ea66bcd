/*
 * Reduces the border and padding declarations of a record to one number per side, plus a single
 * frame width and line kind for the borders. Helpers map a property to its side, or to -1 when it
 * is not theirs, and turn value text into twips or a line kind. Borders take two passes: the first
 * gathers widths and styles in whatever order they come, the second combines them, because a side
 * counts as bordered only when it has both.
 */
#include "import/box_sides.h"

#include "import/units.h"
#include "model/vocabulary.h"
#include "wire/blocks.h"

namespace kzcss {
namespace {

constexpr int kStyleNone = 2;
constexpr int kStyleSingle = 6;
constexpr int kStyleDouble = 7;

int BorderWidthSide(PropertyId id) {
  switch (id) {
    case prop::kBorderLeftWidth:
      return kSideLeft;
    case prop::kBorderTopWidth:
      return kSideTop;
    case prop::kBorderRightWidth:
      return kSideRight;
    case prop::kBorderBottomWidth:
      return kSideBottom;
    default:
      return -1;
  }
}

int BorderStyleSide(PropertyId id) {
  switch (id) {
    case prop::kBorderLeftStyle:
      return kSideLeft;
    case prop::kBorderTopStyle:
      return kSideTop;
    case prop::kBorderRightStyle:
      return kSideRight;
    case prop::kBorderBottomStyle:
      return kSideBottom;
    default:
      return -1;
  }
}

int PaddingSide(PropertyId id) {
  switch (id) {
    case prop::kPaddingLeft:
      return kSideLeft;
    case prop::kPaddingTop:
      return kSideTop;
    case prop::kPaddingRight:
      return kSideRight;
    case prop::kPaddingBottom:
      return kSideBottom;
    default:
      return -1;
  }
}

// Text that parses without a unit still counts as a width: thick gives 2 twips and any other text
// gives 1.
int32_t BorderWidthTwips(std::string_view text) {
  ParsedValue value = ParseValue(text);
  // A size keyword such as "medium" gives -220 here: counted as never given.
  if (value.unit != kUnitNone) return ToTwips(value.number, value.unit);
  return FindKeywordId(text) == kw::kThick ? 2 : 1;
}

// The separate line styles collapse to single or double. Width words such as thin also count as a
// single line, while text not listed here means no line.
int BorderLineKind(std::string_view text) {
  switch (FindKeywordId(text)) {
    case kw::kDouble:
      return kStyleDouble;
    case kw::kDotted:
    case kw::kDashed:
    case kw::kSolid:
    case kw::kGroove:
    case kw::kRidge:
    case kw::kInset:
    case kw::kOutset:
    case kw::kThin:
    case kw::kMedium:
    case kw::kThick:
      return kStyleSingle;
    default:
      return kStyleNone;
  }
}

}  // namespace

BorderSides ReadBorderSides(const RecordContext& record) {
  BorderSides result;
  std::array<int, 4> style{{kStyleNone, kStyleNone, kStyleNone, kStyleNone}};
  for (const Declaration* declaration : record.Declarations()) {
    if (declaration == nullptr) continue;
    int side = BorderWidthSide(declaration->GetId());
    if (side >= 0) {
      result.width[side] = BorderWidthTwips(declaration->GetValue());
      continue;
    }
    side = BorderStyleSide(declaration->GetId());
    if (side >= 0) style[side] = BorderLineKind(declaration->GetValue());
  }

  // Indexed by BoxSide, so the order must stay left, top, right, bottom.
  static constexpr uint16_t kFrameBit[4] = {wire::frame::kLeft, wire::frame::kTop,
                                            wire::frame::kRight, wire::frame::kBottom};
  bool bordered = false;
  int line_kind = kStyleSingle;
  for (int side = kSideLeft; side <= kSideBottom; ++side) {
    int32_t& width = result.width[side];
    if (width < 0) continue;
    // Set even for a width of 0, so an explicit zero border still reports that it was found,
    // although it adds no side bit.
    result.found = true;
    if (width == 0) continue;
    if (style[side] == kStyleNone) {
      // A width without a visible style becomes 0, not -1: the side was given but shows no line.
      width = 0;
      continue;
    }
    // The first bordered side sets the frame; later ones can only narrow it or turn the line kind
    // to single. Left 20 double and top 10 solid give width 10 and a single line.
    if (!bordered) {
      bordered = true;
      result.frameWidth = width;
      line_kind = style[side];
    } else {
      if (width < result.frameWidth) result.frameWidth = width;
      if (style[side] != line_kind) line_kind = kStyleSingle;
    }
    result.frameBits |= kFrameBit[side];
  }
  if (result.found) {
    // When no side is bordered, line_kind still has its starting value, so the single bit is set.
    result.frameBits |= (line_kind == kStyleDouble) ? wire::frame::kDouble : wire::frame::kSingle;
  }
  return result;
}

std::array<int32_t, 4> ReadPaddingSides(const RecordContext& record) {
  std::array<int32_t, 4> padding{{-1, -1, -1, -1}};
  for (const Declaration* declaration : record.Declarations()) {
    if (declaration == nullptr) continue;
    int side = PaddingSide(declaration->GetId());
    if (side < 0 || declaration->GetValue().empty()) continue;
    ParsedValue value = ParseValue(declaration->GetValue());
    // A later value that is not an absolute length puts the side back to -1, so 10pt followed by
    // 2em ends as not given; an empty value is skipped above and keeps the earlier result.
    padding[side] = IsAbsoluteUnit(value.unit) ? ToTwips(value.number, value.unit) : -1;
  }
  return padding;
}

}  // namespace kzcss
