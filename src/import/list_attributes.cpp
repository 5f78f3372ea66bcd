/*
 * Writes the list fields of a record from "list-style-type" and "list-style-position". KindOf
 * turns the keyword into a list type and a bullet character, and ApplyListAttributes stores them
 * with the indents and adds the matching paraValid bits.
 */
#include "import/list_attributes.h"

#include "kzcss/style_list.h"
#include "wire/blocks.h"

namespace kzcss {
namespace {

namespace rec = wire::record;

struct ListKind {
  uint16_t type;
  uint8_t bullet;  // bullets only
};

ListKind KindOf(KeywordId keyword) {
  switch (keyword) {
    case kw::kNone:
      return {KZ_LIST_NONE, 0};
    case kw::kDisc:
      return {KZ_LIST_BULLETS, KZ_BULLET_DISC};
    case kw::kCircle:
      return {KZ_LIST_BULLETS, KZ_BULLET_CIRCLE};
    case kw::kSquare:
      return {KZ_LIST_BULLETS, KZ_BULLET_SQUARE};
    case kw::kLowerAlpha:
    case kw::kLowerLatin:
      return {KZ_LIST_LOWER_ALPHA, 0};
    case kw::kUpperAlpha:
    case kw::kUpperLatin:
      return {KZ_LIST_UPPER_ALPHA, 0};
    case kw::kUpperRoman:
      return {KZ_LIST_UPPER_ROMAN, 0};
    case kw::kLowerRoman:
      return {KZ_LIST_LOWER_ROMAN, 0};
    default:
      return {KZ_LIST_DECIMAL, 0};  // every other keyword numbers
  }
}

}  // namespace

void ApplyListAttributes(RecordContext& record) {
  KeywordId keyword = record.Keyword(prop::kListStyleType);
  if (keyword == kw::kNoKeyword) return;
  ListKind kind = KindOf(keyword);

  record.AddParaValid(wire::para_valid::kListType | wire::para_valid::kLeftIndent |
                      wire::para_valid::kFirstIndent);
  // A hanging indent in twips: the text stands at 360 and the first line at 360 - 360 = 0.
  // ApplyMargins and ApplyTextIndent write these fields too, so the later call decides.
  record.SetU16(rec::kLeftIndent, 360);
  record.SetU16(rec::kFirstIndent, -360);
  record.SetU16(rec::kListType, kind.type);
  // "none" still carries its type and the indents, whose valid bits are already added; only the
  // bullet and number fields are left out.
  if (kind.type == KZ_LIST_NONE) return;

  if (kind.type == KZ_LIST_BULLETS) {
    record.SetU8(rec::kBulletChar, kind.bullet);
    record.SetU16(rec::kListField223, 0);
    record.SetU16(rec::kListField226, -1);
    record.AddParaValid(0x38000);
  } else {
    record.SetU16(rec::kListField219, 1);
    record.SetU16(rec::kListLevel, 1);
    record.SetU16(rec::kListField223, 32);
    record.AddParaValid(0x89000);
  }
  // Common to bullets and numbers.
  record.AddParaValid(0x40000);
  record.SetU8(rec::kListField216, 32);

  // The zeros replace the hanging indent. Its valid bits stay, so the zeros count as given values.
  if (record.Keyword(prop::kListStylePosition) == kw::kInside) {
    record.SetU16(rec::kLeftIndent, 0);
    record.SetU16(rec::kFirstIndent, 0);
  }
}

}  // namespace kzcss
