// Width, height, position, offsets, float, white space and page breaks, and
// the order of all extension items in one record.
#include <gtest/gtest.h>

#include "import/import_fixtures.h"
#include "wire/blocks.h"

namespace kzcss::testing {
namespace {

namespace rec = wire::record;

// Checks which extension items the layout declarations of a style add to its record, and in what
// order. Each row pairs CSS text with the exact fields, valid bits and extension bytes expected,
// and ExpectRecord takes the rows one by one. Appends builds the rows whose fixed part stays at
// its defaults: no field, no character valid bits and kDefaultParaValid, so the declaration may
// show up in the extensions alone. Rows that also change a field are written out in full.
RecordCase Appends(const std::string& declarations, std::vector<uint8_t> extensions) {
  return {"p { " + declarations + " }", {}, 0, kDefaultParaValid, std::move(extensions)};
}

TEST(LayoutExtensionsTest, LengthsPositionFloatAndWhiteSpace) {
  // The third number of a 24 row goes with the last one: 4 with twips, so 2in is 2 x 1440 = 2880
  // and 2rem is 2 x 240 = 480; 5 with a relative size, so 50% gives 50 and 2.5em keeps only its
  // whole 2. 1cm is 566.9 twips, cut to 566. Offsets come out as top, right, bottom, left,
  // whatever order the sheet gives them in.
  const std::vector<RecordCase> cases = {
      Appends("width: 2in", Items({{24, 9, 4, 3, 0, 2880}})),
      Appends("width: 50%", Items({{24, 9, 5, 3, 0, 50}})),
      Appends("width: 2.5em", Items({{24, 9, 5, 3, 0, 2}})),
      Appends("width: 0pt", Items({{24, 9, 4, 3, 0, 0}})),
      Appends("width: auto", {}),
      Appends("width: -1pt", {}),
      Appends("width: 12", {}),
      Appends("height: 2em", {}),
      Appends("height: 25%", Items({{24, 18, 5, 3, 0, 25}})),
      Appends("height: 1cm", Items({{24, 18, 4, 3, 0, 566}})),
      Appends("top: -5pt", {}),
      Appends("left: 0", Items({{24, 15, 4, 3, 0, 0}})),  // a zero needs no unit
      Appends("left: 5", {}),
      Appends("width: 2rem", Items({{24, 9, 4, 3, 0, 480}})),
      Appends("height: .5rem", Items({{24, 18, 4, 3, 0, 120}})),
      Appends("left: 0pt", Items({{24, 15, 4, 3, 0, 0}})),
      Appends("right: 1.9em", Items({{24, 16, 5, 3, 0, 1}})),
      Appends("bottom: 10%", Items({{24, 17, 5, 3, 0, 10}})),
      Appends("position: absolute; top: 1in; left: 1in",
              Items({{20, 13, 30, 0, 0}, {24, 14, 4, 3, 0, 1440}, {24, 15, 4, 3, 0, 1440}})),
      Appends("left: 1pt; bottom: 2pt; right: 3pt; top: 4pt", Items({{24, 14, 4, 3, 0, 80},
                                                                     {24, 16, 4, 3, 0, 60},
                                                                     {24, 17, 4, 3, 0, 40},
                                                                     {24, 15, 4, 3, 0, 20}})),
      Appends("position: static", Items({{20, 13, 28, 0, 0}})),
      Appends("position: relative", Items({{20, 13, 29, 0, 0}})),
      Appends("position: fixed", Items({{20, 13, 31, 0, 0}})),
      Appends("position: Absolute", {}),
      Appends("float: left", Items({{20, 19, 34, 0, 0}})),
      Appends("float: right", Items({{20, 19, 33, 0, 0}})),
      Appends("float: none", {}),
      Appends("white-space: normal", Items({{20, 8, 25, 0, 0}})),
      Appends("white-space: pre", Items({{20, 8, 26, 0, 0}})),
      Appends("white-space: nowrap", Items({{20, 8, 27, 0, 0}})),
      Appends("white-space: pre-wrap", {}),
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

TEST(LayoutExtensionsTest, PageBreaksComeLastAndFeedPagination) {
  // The pagination bits add up on a default of 0x20: page-break-before: always brings 0x10 and
  // page-break-after: avoid brings 0x08, hence 0x38. The other values here give an item and leave
  // the field alone. Item 21 precedes item 20 although the first sheet declares them the other way
  // round.
  const std::vector<RecordCase> cases = {
      {"p { page-break-after: avoid; page-break-before: always; width: 1pt; font-size: 50% }",
       {{rec::kParaFormat, 2, 0x38}},
       0,
       kDefaultParaValid,
       Items({{24, 9, 4, 3, 0, 20}, {24, 2, 5, 3, 0, 50}, {20, 21, 35, 0, 0}, {20, 20, 36, 0, 0}})},
      Appends("page-break-before: left", Items({{20, 21, 34, 0, 0}})),
      Appends("page-break-before: right", Items({{20, 21, 33, 0, 0}})),
      Appends("page-break-before: avoid", Items({{20, 21, 36, 0, 0}})),
      Appends("page-break-after: auto", Items({{20, 20, 37, 0, 0}})),
      {"p { page-break-after: always }", {}, 0, kDefaultParaValid, Items({{20, 20, 35, 0, 0}})},
      Appends("page-break-after: inherit", {}),
  };
  for (const RecordCase& c : cases) ExpectRecord(c);
}

TEST(LayoutExtensionsTest, EveryItemOfABlockStyleInConversionOrder) {
  // After display the sheet declares its properties in exactly the reverse of the expected item
  // order, so items written in declaration order would fail. Only margin-left reaches the fixed
  // part as well, as 20 twips with valid bit 0x2.
  ExpectRecord(
      {"p { display: block; page-break-before: auto; font-size: 2em; "
       "white-space: pre; float: left; top: 1pt; position: fixed; height: 5%; "
       "width: 3pt; margin-left: 1pt; text-indent: 10% }",
       {{rec::kLeftIndent, 2, 20}},
       0,
       kDefaultParaValid | 0x2,
       Items({{20, 1, 7, 0, 0},
              {24, 12, 5, 3, 0, 10},
              {24, 4, 4, 3, 0, 20},
              {24, 9, 4, 3, 0, 60},
              {24, 18, 5, 3, 0, 5},
              {20, 13, 31, 0, 0},
              {24, 14, 4, 3, 0, 20},
              {20, 19, 34, 0, 0},
              {20, 8, 26, 0, 0},
              {24, 2, 5, 3, 0, 200},
              {20, 21, 37, 0, 0}})});
}

}  // namespace
}  // namespace kzcss::testing
