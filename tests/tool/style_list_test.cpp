// The tool's own reading and writing of host data: unit texts, decoding of
// result blocks (malformed ones included), record encoding, the export
// input block layout, and text encodings.
#include <gtest/gtest.h>

#include "host/export_input.h"
#include "host/style_list.h"
#include "host/text_codec.h"
#include "record_json.h"
#include "record_text.h"

namespace kztool_test {
namespace {

using namespace kztool;

// A point is 20 twips: 210 / 20 gives 10.5 and 1 / 20 gives 0.05, with no trailing zeros written.
// The last two cases are the lowest signed and the highest unsigned 16-bit values.
TEST(ToolUnits, TwipsAsPoints) {
  const std::vector<std::pair<long, const char*>> cases = {
      {0, "0pt"},          {240, "12pt"},   {210, "10.5pt"},
      {-360, "-18pt"},     {1, "0.05pt"},   {-1, "-0.05pt"},
      {15, "0.75pt"},      {2880, "144pt"}, {-32768, "-1638.4pt"},
      {65535, "3276.75pt"}};
  for (const auto& [twips, text] : cases) EXPECT_EQ(TwipsAsPoints(twips), text) << twips;
}

// Red sits in the low byte and blue in the third, so 0x00123456 reads as 56, 34, 12 and becomes
// #563412. The values here with a nonzero top byte are not plain colours and are shown as raw hex
// with a note.
TEST(ToolUnits, ColourText) {
  const std::vector<std::pair<uint32_t, const char*>> cases = {
      {0x000000FF, "#FF0000"},
      {0x00800000, "#000080"},
      {0x00123456, "#563412"},
      {0x40000000, "0x40000000 (no text colour)"},
      {0x50000000, "0x50000000 (no background colour)"},
      {0x80000000, "0x80000000 (no background colour)"},
      {0x01000000, "0x01000000 (marker)"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(ColourText(value), text) << value;
}

// Builds a result block as an import would: a 16-byte header of four 32-bit fields (bytes in use,
// where the records start, the constant 100, the record count), then the records back to back. The
// bytes in use include the header, so one 278-byte record gives 294.
std::vector<uint8_t> ListOf(const std::vector<std::vector<uint8_t>>& records) {
  std::vector<uint8_t> block(16, 0);
  uint32_t total = 16;
  for (const auto& r : records) total += static_cast<uint32_t>(r.size());
  KzPutU32(block.data(), 0, total);
  KzPutU32(block.data() + 4, 0, 16);
  KzPutU32(block.data() + 8, 0, 100);
  KzPutU32(block.data() + 12, 0, static_cast<uint32_t>(records.size()));
  for (const auto& r : records) block.insert(block.end(), r.begin(), r.end());
  return block;
}

StyleRecord Named(const std::u16string& name) {
  StyleRecord r = EmptyRecord();
  r.name = name;
  return r;
}

TEST(ToolStyleList, EncodedRecordsDecodeToTheSameValues) {
  StyleRecord p = Named(u"p");
  StyleRecord td = Named(u"td");
  Extension display;
  display.kind = 1;
  display.a = 19;
  // An encoded extension takes 20 bytes besides its payload: these 32 bytes make the size 52
  // checked below, and the 4 bytes of `width` make 24.
  display.payload.assign(32, 0);
  display.payload[28] = 0x10;
  display.payload[29] = 0x02;
  Extension width;
  width.kind = 9;
  width.a = 4;
  width.b = 3;
  // Little-endian 0x00000B40, the 2880 that Value() must return after decoding.
  width.payload = {0x40, 0x0B, 0, 0};
  td.extensions = {display, width};

  std::vector<uint8_t> p_bytes = EncodeRecord(p), td_bytes = EncodeRecord(td);
  EXPECT_EQ(p_bytes.size(), 278u);  // 274 + "p" + zero unit
  // The name length is in bytes and includes the zero unit: "p" is two 16-bit units, so 4.
  EXPECT_EQ(KzGetU16(p_bytes.data() + KZ_RECORD_NAME_LENGTH, 0), 4);
  // The fixed part, then "td" with its zero unit (6 bytes), then the two extensions: 356 in all.
  EXPECT_EQ(KzGetU32(td_bytes.data(), 0), 274u + 6 + 52 + 24);

  std::vector<StyleRecord> decoded;
  std::string error;
  ASSERT_TRUE(DecodeStyleList(ListOf({p_bytes, td_bytes}), decoded, error)) << error;
  ASSERT_EQ(decoded.size(), 2u);
  EXPECT_EQ(decoded[0].name, u"p");
  EXPECT_EQ(decoded[0].U32(KZ_RECORD_TEXT_COLOR), KZ_NO_TEXT_COLOR);
  EXPECT_EQ(decoded[1].name, u"td");
  ASSERT_EQ(decoded[1].extensions.size(), 2u);
  EXPECT_TRUE(decoded[1].extensions[0].HasTableCell());
  EXPECT_EQ(decoded[1].extensions[0].size, 52u);
  ASSERT_TRUE(decoded[1].extensions[1].HasValue());
  EXPECT_EQ(decoded[1].extensions[1].Value(), 2880u);
  EXPECT_TRUE(decoded[1].trailing.empty());
  // The decoded record also keeps the bytes it was read from.
  EXPECT_EQ(decoded[1].original, td_bytes);
  // Through JSON and back, the record bytes stay the same.
  std::vector<StyleRecord> again;
  ASSERT_TRUE(StyleListFromJson(StyleListToJson(decoded), again, error)) << error;
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(EncodeRecord(again[0]), p_bytes);
  EXPECT_EQ(EncodeRecord(again[1]), td_bytes);
}

// Each case damages one thing in a valid 294-byte block, and the expected message fragment shows
// that the decoder stopped at that damage and not at something else.
TEST(ToolStyleList, MalformedBlocksAreRefusedNotOverread) {
  std::vector<uint8_t> good = ListOf({EncodeRecord(Named(u"p"))});
  struct Bend {
    const char* label;
    std::vector<uint8_t> block;
    const char* message;
  };
  // Overwrites one 32-bit field in a copy of the good block. The lambda returns a value, so ASSERT
  // macros cannot be used in it; a bad offset is recorded as a failure and the copy comes back
  // unchanged.
  auto bent = [&](size_t offset, uint32_t value) {
    std::vector<uint8_t> b = good;
    if (offset + 4 > b.size()) {
      ADD_FAILURE() << "a bend at " << offset << " lies past the block";
      return b;
    }
    KzPutU32(b.data() + offset, 0, value);
    return b;
  };
  std::vector<uint8_t> short_block(good.begin(), good.begin() + 10);
  // The header still claims 294 bytes in use, but the block now has 293.
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  // The bends follow the layout: offsets 4 and 12 are header fields, 16 is the size of the first
  // record, and 16 + 246 is its name length. A name of 0x0100 bytes after the 274 fixed ones would
  // need 530, more than the record's 278. With a count of 2, the second record would start at 294,
  // where the bytes in use end.
  const std::vector<Bend> cases = {
      {"shorter than the header", short_block, "fewer than its 16-byte header"},
      {"bytes in use beyond the block", cut, "bytes in use in a block of"},
      {"records before the header ends", bent(4, 8), "places its records at 8"},
      {"more records than bytes", bent(12, 2), "record 2 runs past the bytes in use"},
      {"record size below the fixed part", bent(16, 100), "record 1 has recordSize 100"},
      {"record size past the block", bent(16, 5000), "record 1 has recordSize 5000"},
      {"name longer than the record", bent(16 + 246, 0x0100), "record 1 has recordSize 278"},
      {"fewer records than bytes in use", bent(12, 0), "its records end at 16"},
  };
  for (const Bend& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<StyleRecord> records;
    std::string error;
    EXPECT_FALSE(DecodeStyleList(c.block, records, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // The undamaged block must decode, which ties the refusals above to the bends and not to ListOf.
  std::vector<StyleRecord> records;
  std::string error;
  EXPECT_TRUE(DecodeStyleList(good, records, error)) << error;
}

TEST(ToolStyleList, ExtensionRunningPastTheRecordStaysTrailing) {
  StyleRecord r = Named(u"x");
  // The first four bytes claim an extension of 30 bytes, but only 22 are there. The decoder must
  // keep them as trailing bytes, so that nothing is lost and nothing past the record is read.
  r.trailing = {30, 0, 0, 0, 9, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 2};
  std::vector<StyleRecord> records;
  std::string error;
  ASSERT_TRUE(DecodeStyleList(ListOf({EncodeRecord(r)}), records, error)) << error;
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].extensions.empty());
  EXPECT_EQ(records[0].trailing, r.trailing);
}

TEST(ToolExportInput, HeaderSectionAndStyleTablePlaceTheRecords) {
  std::vector<uint8_t> a = EncodeRecord(Named(u"p")), b = EncodeRecord(Named(u"h1"));
  std::vector<uint8_t> block;
  std::string error;
  ASSERT_TRUE(BuildExportInput({a, b}, block, error)) << error;
  const uint8_t* p = block.data();
  EXPECT_EQ(KzGetU16(p + 0, 0), 1500);
  EXPECT_EQ(KzGetU16(p + 2, 0), 1);
  EXPECT_EQ(KzGetU32(p + 4, 0), 14u);
  EXPECT_EQ(KzGetU16(p + 8, 0), 0);
  // Walk the section as a reader of this block would.
  size_t section = KzGetU32(p + 4, 0);
  // The section's name length counts units without the zero unit, which therefore lies at 4 + 2 *
  // n.
  size_t n = KzGetU16(p + section, 0);
  EXPECT_EQ(KzGetU16(p + section + 2, 0), 2);
  EXPECT_EQ(KzGetU16(p + section + 4 + 2 * n, 0), 0) << "name's zero unit";
  // The style table follows the name and a 32-bit length, whose value says how many more bytes to
  // skip.
  size_t table = section + 10 + 2 * n + KzGetU32(p + section + 6 + 2 * n, 0);
  EXPECT_GT(KzGetU32(p + table + 4, 0), 48u);
  EXPECT_EQ(KzGetU16(p + table + 40, 0), 2);
  // Three 16-bit lengths in the table lead to the first record. The size check that follows also
  // shows that nothing comes after the last one.
  size_t first = table + 8 + KzGetU16(p + table + 8, 0) + KzGetU16(p + table + 36, 0) +
                 KzGetU16(p + table + 38, 0);
  ASSERT_EQ(block.size(), first + a.size() + b.size());
  EXPECT_TRUE(std::equal(a.begin(), a.end(), block.begin() + first));
  EXPECT_TRUE(std::equal(b.begin(), b.end(), block.begin() + first + a.size()));
}

TEST(ToolExportInput, TooManyRecordsAreRefused) {
  // One more than the largest 16-bit number, 65535, which the message must name.
  std::vector<std::vector<uint8_t>> records(65536, std::vector<uint8_t>(1, 0));
  std::vector<uint8_t> block;
  std::string error;
  EXPECT_FALSE(BuildExportInput(records, block, error));
  EXPECT_NE(error.find("65535"), std::string::npos) << error;
}

TEST(ToolTextCodec, Utf8ToUtf16AcceptsOnlyWellFormedText) {
  struct Case {
    std::string utf8;
    bool ok;
    std::u16string utf16;
  };
  // The overlong forms would both decode to "/", the surrogate to U+D800 and the last four-byte
  // form to U+110000. The literal before "A" is split because a hex escape would otherwise take
  // the A as another digit.
  const std::vector<Case> cases = {
      {"abc", true, u"abc"},
      {"\xC3\xA9", true, u"\u00E9"},
      {"\xE2\x82\xAC", true, u"\u20AC"},
      {"\xF0\x9F\x98\x80", true, u"\U0001F600"},
      {"\xC3", false, u""},              // cut short
      {"\x80", false, u""},              // lone continuation byte
      {"\xC0\xAF", false, u""},          // overlong
      {"\xE0\x80\xAF", false, u""},      // overlong
      {"\xED\xA0\x80", false, u""},      // surrogate
      {"\xF4\x90\x80\x80", false, u""},  // above U+10FFFF
      {"a\xE2\x82", false, u""},         // cut short at the end
      {"\xE1\x80"
       "A",
       false, u""},  // cut short before ASCII
  };
  for (const Case& c : cases) {
    auto converted = Utf8ToUtf16(c.utf8);
    EXPECT_EQ(converted.has_value(), c.ok) << c.utf8;
    if (c.ok && converted) {
      EXPECT_EQ(*converted, c.utf16);
    }
  }
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  // In this direction a lone surrogate is no failure: it becomes U+FFFD, the replacement
  // character.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(ToolTextCodec, Windows1252BothWays) {
  // Byte 0x80 is the euro sign in Windows-1252. 0x81 has no character there and maps to the
  // control U+0081, and back again. U+4E00 has no byte, so it turns into a question mark.
  EXPECT_EQ(AnsiToUtf8("\x80\xE9\x81"), "\xE2\x82\xAC\xC3\xA9\xC2\x81");
  EXPECT_EQ(Utf16ToAnsi(u"\u20AC\u00E9\u0081\u4E00"), "\x80\xE9\x81?");
}

}  // namespace
}  // namespace kztool_test
