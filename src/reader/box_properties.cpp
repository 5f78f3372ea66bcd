/*
 * Turns the margin, padding and border shorthands into declarations for single sides. The box
 * shorthands and "border" end in ExpandSides, which spreads one to four words over a table of four
 * property ids, while a single border side picks one entry from each table and stores word by
 * word. Every store goes through AddDeclaration on the caller's target, whose lead bytes also
 * guide the splitting. Words that fit nowhere go to the target's reporter, if it has one.
 */
#include "reader/box_properties.h"

#include <string>
#include <vector>

#include "model/vocabulary.h"
#include "reader/declaration_parser.h"
#include "reader/value_validation.h"

namespace kzcss {
namespace {

// Target properties in the order top, right, bottom, left.
using SideNames = const PropertyId[4];

constexpr SideNames kMarginSides = {prop::kMarginTop, prop::kMarginRight, prop::kMarginBottom,
                                    prop::kMarginLeft};
constexpr SideNames kPaddingSides = {prop::kPaddingTop, prop::kPaddingRight, prop::kPaddingBottom,
                                     prop::kPaddingLeft};
constexpr SideNames kWidthSides = {prop::kBorderTopWidth, prop::kBorderRightWidth,
                                   prop::kBorderBottomWidth, prop::kBorderLeftWidth};
constexpr SideNames kStyleSides = {prop::kBorderTopStyle, prop::kBorderRightStyle,
                                   prop::kBorderBottomStyle, prop::kBorderLeftStyle};
constexpr SideNames kColorSides = {prop::kBorderTopColor, prop::kBorderRightColor,
                                   prop::kBorderBottomColor, prop::kBorderLeftColor};

// These values index the side tables above, so both must keep the same order.
enum Side { kTop = 0, kRight = 1, kBottom = 2, kLeft = 3 };

// One to four words over the four sides; the order of the stores is the
// order of the declarations in the list.
template <typename Words>
void ExpandSides(DeclarationTarget& out, const Words& words, SideNames& names) {
  switch (words.size()) {
    case 1:
      AddDeclaration(out, names[kTop], words[0]);
      AddDeclaration(out, names[kBottom], words[0]);
      AddDeclaration(out, names[kRight], words[0]);
      AddDeclaration(out, names[kLeft], words[0]);
      break;
    // With "1px 2px", top and bottom get 1px, right and left get 2px.
    case 2:
      AddDeclaration(out, names[kTop], words[0]);
      AddDeclaration(out, names[kBottom], words[0]);
      AddDeclaration(out, names[kRight], words[1]);
      AddDeclaration(out, names[kLeft], words[1]);
      break;
    // With "1px 2px 3px", top gets 1px, right and left 2px, bottom 3px.
    case 3:
      AddDeclaration(out, names[kTop], words[0]);
      AddDeclaration(out, names[kRight], words[1]);
      AddDeclaration(out, names[kLeft], words[1]);
      AddDeclaration(out, names[kBottom], words[2]);
      break;
    case 4:
      AddDeclaration(out, names[kTop], words[0]);
      AddDeclaration(out, names[kRight], words[1]);
      AddDeclaration(out, names[kBottom], words[2]);
      AddDeclaration(out, names[kLeft], words[3]);
      break;
    default:
      // None, or more than four: nothing is stored.
      if (out.reporter != nullptr && !words.empty()) {
        // Index 4 exists here: the list is not empty and its size is not 1 to 4, so it holds at
        // least five words.
        out.reporter->RefusedValue(prop::kNone, words[4], "a fifth word, for four sides");
      }
      break;
  }
}

std::string PixelWidth(int pixels) { return std::to_string(pixels) + "px"; }

}  // namespace

void ParseBoxShorthand(DeclarationTarget& out, PropertyId shorthand, std::string_view value) {
  // A pointer to the whole array keeps the length of four in the type. It is never dereferenced
  // while null, as an unknown id returns first.
  SideNames* names = nullptr;
  switch (shorthand) {
    case prop::kMargin:
      names = &kMarginSides;
      break;
    case prop::kPadding:
      names = &kPaddingSides;
      break;
    case prop::kBorderWidth:
      names = &kWidthSides;
      break;
    case prop::kBorderStyle:
      names = &kStyleSides;
      break;
    case prop::kBorderColor:
      names = &kColorSides;
      break;
    default:
      return;
  }
  // The words are not examined here; each is validated for its side.
  ExpandSides(out, SplitWords(value, out.lead), *names);
}

void ParseBorderSide(DeclarationTarget& out, std::string_view side, std::string_view value) {
  int index;
  if (side == "top")
    index = kTop;
  else if (side == "right")
    index = kRight;
  else if (side == "bottom")
    index = kBottom;
  else if (side == "left")
    index = kLeft;
  else
    return;

  // Each word is stored as it is met, so two widths make two calls for the same property, in
  // written order.
  for (std::string_view view : SplitWords(value, out.lead)) {
    // The tests work on a copy because the colour test may rewrite it; the reporter still gets the
    // untouched view.
    std::string word(view);
    if (IsLength(word)) {
      AddDeclaration(out, kWidthSides[index], word);
    } else if (const int pixels = BorderWidthPixels(word); pixels > 0) {
      AddDeclaration(out, kWidthSides[index], PixelWidth(pixels));
    } else if (IsBorderStyle(word)) {
      AddDeclaration(out, kStyleSides[index], word);
    } else if (IsColor(word, out.lead)) {
      // As the colour test left it: trimmed, names lower-cased.
      AddDeclaration(out, kColorSides[index], word);
    } else if (out.reporter != nullptr) {
      out.reporter->UnusedWord(view);
    }
  }
}

// Words are grouped by kind first, so declarations come out as widths, styles, colours, whatever
// the written order. "solid 1px 2px" gives 1px to top and bottom, 2px to right and left, and solid
// to all four sides.
void ParseBorder(DeclarationTarget& out, std::string_view value) {
  std::vector<std::string> widths;
  std::vector<std::string> styles;
  std::vector<std::string> colors;
  for (std::string_view view : SplitWords(value, out.lead)) {
    std::string word(view);
    if (IsLength(word)) {
      widths.push_back(std::move(word));
    } else if (IsBorderStyle(word)) {
      styles.push_back(std::move(word));
    } else if (IsColor(word, out.lead)) {
      colors.push_back(std::move(word));
    } else if (const int pixels = BorderWidthPixels(word); pixels > 0) {
      widths.push_back(PixelWidth(pixels));
    } else if (out.reporter != nullptr) {
      out.reporter->UnusedWord(view);
    }
  }
  // Each group is spread by its own count. An empty group stores and reports nothing, and a group
  // of five or more is refused without stopping the others.
  ExpandSides(out, widths, kWidthSides);
  ExpandSides(out, styles, kStyleSides);
  ExpandSides(out, colors, kColorSides);
}

}  // namespace kzcss
