/*
 * Maps the list-style-type keyword to a list type and fills the record's list fields from it,
 * together with the paraValid bits that go with them. Bullets and numbers take separate branches
 * and then share a final step. The position keyword is applied last because it overrides the
 * indents set at the start.
 */
#include "import/list_attributes.h"

#include "wire/blocks.h"

namespace kzcss {
namespace {

namespace rec = wire::record;

constexpr uint16_t kNoList = 1;
constexpr uint16_t kBullets = 2;
constexpr uint16_t kDecimal = 3;

struct ListKind {
  uint16_t type;
  uint8_t bullet;  // bullets only
};

ListKind KindOf(KeywordId keyword) {
  switch (keyword) {
    case kw::kNone: return {kNoList, 0};
    case kw::kDisc: return {kBullets, 0xB7};
    case kw::kCircle: return {kBullets, 0x6F};
    case kw::kSquare: return {kBullets, 0x7F};
    case kw::kLowerAlpha: case kw::kLowerLatin: return {4, 0};
    case kw::kUpperAlpha: case kw::kUpperLatin: return {5, 0};
    case kw::kUpperRoman: return {6, 0};
    case kw::kLowerRoman: return {7, 0};
    default: return {kDecimal, 0};  // every other keyword numbers
  }
}

}  // namespace

void ApplyListAttributes(RecordContext& record) {
  KeywordId keyword = record.Keyword(prop::kListStyleType);
  if (keyword == kw::kNoKeyword) return;
  ListKind kind = KindOf(keyword);

  record.AddParaValid(wire::para_valid::kListType | wire::para_valid::kLeftIndent |
                      wire::para_valid::kFirstIndent);
  // ApplyMargins writes the left indent too, and ApplyTextIndent the first one, so whichever call
  // comes later decides the value.
  record.SetU16(rec::kLeftIndent, 360);
  record.SetU16(rec::kFirstIndent, -360);
  record.SetU16(rec::kListType, kind.type);
  // A list type of "none" still leaves its type and the indents in the record, but no bullet or
  // number fields.
  if (kind.type == kNoList) return;

  if (kind.type == kBullets) {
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
  record.AddParaValid(0x40000);
  record.SetU8(rec::kListField216, 32);

  // The valid bits of both indents are already set, so these zeros count as given values that
  // replace 360 and -360.
  if (record.Keyword(prop::kListStylePosition) == kw::kInside) {
    record.SetU16(rec::kLeftIndent, 0);
    record.SetU16(rec::kFirstIndent, 0);
  }
}

}  // namespace kzcss
