/*
 * Turns short CSS strings into the bytes of a result block and reads those bytes back as records
 * that tests can compare. RecordOf chains the main path: SheetFromText parses, BuildBlock converts
 * and copies the block out, DecodeBlock checks the structure and splits it. ExpectRecord sets that
 * result against a fixed part assembled from defaults and expected fields. Import takes the other
 * route, handing raw text to the entry point and copying whatever block comes back. Structural
 * problems are reported as test failures and a partial or zeroed result is returned, so the
 * calling test keeps running.
 */
#include "import/import_fixtures.h"

#include <gtest/gtest.h>

#include "import/result_block.h"
#include "import/style_list_builder.h"
#include "kzcss/style_list.h"
#include "model/characters.h"
#include "model/style_factory.h"
#include "model/text.h"
#include "model/vocabulary.h"
#include "platform/platform.h"
#include "support/conversion_calls.h"
#include "support/test_platform.h"
#include "wire/blocks.h"

namespace kzcss::testing {
namespace {

std::string Trimmed(const std::string& text) {
  return std::string(TrimmedBy(text, SingleByte{}, IsSpace));
}

// Empty parts are kept, so "a;;b" gives "a", "", "b", and an empty text gives one empty part, not
// an empty list.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::unique_ptr<Stylesheet> SheetFromText(const std::string& css) {
  auto sheet = std::make_unique<Stylesheet>();
  const StyleFactory factory(sheet->arena());
  size_t pos = 0;
  while (true) {
    size_t open = css.find('{', pos);
    if (open == std::string::npos) break;
    size_t close = css.find('}', open);
    // An unclosed block runs to the end of the text; pos then becomes size + 1 and the check at
    // the bottom ends the loop.
    if (close == std::string::npos) close = css.size();
    auto selectors = factory.CreateSelectorList();
    std::string group = Trimmed(css.substr(pos, open - pos));
    // Splitting an empty group would still give one empty part, and so a selector with an empty
    // name; the rule gets an empty selector list instead.
    if (!group.empty()) {
      for (const std::string& name : Split(group, ',')) {
        selectors->push_back(factory.CreateSimpleSelector(Trimmed(name)));
      }
    }
    auto declarations = factory.CreateDeclarationList();
    for (const std::string& item : Split(css.substr(open + 1, close - open - 1), ';')) {
      size_t colon = item.find(':');
      // This also skips the empty part after a trailing ';'.
      if (colon == std::string::npos) continue;
      PropertyId id = FindPropertyId(Trimmed(item.substr(0, colon)));
      if (id == prop::kNone) continue;
      declarations->push_back(factory.CreateDeclaration(id, Trimmed(item.substr(colon + 1))));
    }
    // The rule is added even when every declaration was dropped, so the converter still sees its
    // selectors.
    sheet->AddRule(factory.CreateRule(selectors, declarations));
    pos = close + 1;
    if (pos >= css.size()) break;
  }
  return sheet;
}

std::vector<uint8_t> BuildBlock(Stylesheet& sheet, size_t largestReservation, Platform& platform) {
  ResultBlock block(platform, largestReservation);
  StyleListBuilder builder(platform, sheet, block);
  builder.ConvertSheet();
  GlobalHandle handle = builder.Finish();
  // The whole allocation is copied, not just the used part; DecodeBlock later requires bytesInUse
  // to equal this size, so slack at the end shows up as a failure.
  size_t size = platform.GlobalSize(handle);
  const uint8_t* address = static_cast<const uint8_t*>(platform.GlobalLock(handle));
  std::vector<uint8_t> bytes(address, address + size);
  platform.GlobalUnlock(handle);
  platform.GlobalFree(handle);
  return bytes;
}

// Unlike U8, this does no bounds check: `offset` must leave four bytes inside `fixed`.
uint32_t DecodedRecord::U32(size_t offset) const { return wire::ReadU32(fixed.data() + offset); }
uint16_t DecodedRecord::U16(size_t offset) const { return wire::ReadU16(fixed.data() + offset); }

// Expects a 16-byte header of four 32-bit values, then the records back to back. At a broken
// record it stops and returns those decoded so far, since the next offset depends on a believable
// size.
DecodedBlock DecodeBlock(const std::vector<uint8_t>& bytes) {
  DecodedBlock block;
  if (bytes.size() < 16) {
    ADD_FAILURE() << "block of " << bytes.size() << " bytes";
    return block;
  }
  block.bytesInUse = wire::ReadU32(bytes.data());
  block.headerSize = wire::ReadU32(bytes.data() + 4);
  block.constant = wire::ReadU32(bytes.data() + 8);
  block.recordCount = wire::ReadU32(bytes.data() + 12);
  EXPECT_EQ(block.bytesInUse, bytes.size());
  size_t offset = 16;
  for (uint32_t i = 0; i < block.recordCount; ++i) {
    // The size and name length are read from the fixed part, so that part must fit before either
    // is looked at.
    if (offset + wire::record::kFixedSize > bytes.size()) {
      ADD_FAILURE() << "record " << i << " runs past the block";
      return block;
    }
    DecodedRecord record;
    const uint8_t* start = bytes.data() + offset;
    record.fixed.assign(start, start + wire::record::kFixedSize);
    uint32_t size = record.U32(wire::record::kRecordSize);
    uint16_t name_length = record.U16(wire::record::kNameLength);
    // The name length counts bytes including the two-byte terminator, hence at least 2 and even.
    // The lower bound on size also guarantees that the offset moves forward.
    if (size < wire::record::kFixedSize + name_length || offset + size > bytes.size() ||
        name_length < 2 || name_length % 2 != 0) {
      ADD_FAILURE() << "record " << i << " has size " << size << " and name length " << name_length;
      return block;
    }
    // Stops one unit before the terminator: a name length of 6 is three units, two of them copied
    // and the third checked for zero below.
    for (size_t u = 0; u + 1 < name_length / 2u; ++u) {
      record.name.push_back(static_cast<char16_t>(wire::ReadU16(start + 274 + 2 * u)));
    }
    EXPECT_EQ(wire::ReadU16(start + 274 + name_length - 2), 0) << "name terminator";
    // Whatever follows the name belongs to the extensions: size 312 with name length 6 leaves 312
    // - 280 = 32 bytes.
    record.extensions.assign(start + 274 + name_length, start + size);
    block.records.push_back(std::move(record));
    offset += size;
  }
  EXPECT_EQ(offset, bytes.size()) << "bytes after the last record";
  return block;
}

DecodedRecord RecordOf(const std::string& css) {
  auto sheet = SheetFromText(css);
  DecodedBlock block = DecodeBlock(BuildBlock(*sheet));
  if (block.records.size() != 1) {
    ADD_FAILURE() << css << " gave " << block.records.size() << " records";
    // The zeroed fixed part has its full 274 bytes, so a caller can go on reading fields after the
    // failure.
    return DecodedRecord{std::vector<uint8_t>(274), {}, {}};
  }
  return block.records[0];
}

// Low byte first: 0x1234 is appended as 34 12.
void AppendU16(std::vector<uint8_t>& bytes, uint16_t value) {
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendU32(std::vector<uint8_t>& bytes, uint32_t value) {
  AppendU16(bytes, static_cast<uint16_t>(value));
  AppendU16(bytes, static_cast<uint16_t>(value >> 16));
}

// The 64-bit element type lets one list hold both negative numbers and values up to 0xFFFFFFFF;
// the cast keeps the low 32 bits, so -1 becomes FF FF FF FF.
std::vector<uint8_t> Items(const std::vector<std::vector<int64_t>>& items) {
  std::vector<uint8_t> bytes;
  for (const auto& item : items) {
    for (int64_t value : item) AppendU32(bytes, static_cast<uint32_t>(value));
  }
  return bytes;
}

std::vector<uint8_t> CellBytes(const CellExtension& cell) {
  std::vector<uint8_t> bytes;
  for (uint16_t width : cell.border) AppendU16(bytes, width);
  for (uint16_t padding : cell.padding) AppendU16(bytes, padding);
  AppendU32(bytes, cell.background);
  bytes.push_back(cell.verticalAlign);
  // 16 bytes of border and padding, 4 of background and 1 of alignment make 21; seven zeros put
  // the flags at offset 28 and the total at 32.
  bytes.insert(bytes.end(), 7, 0);
  AppendU32(bytes, cell.flags);
  return bytes;
}

void ExpectRecord(const RecordCase& expected) {
  SCOPED_TRACE(expected.css);
  DecodedRecord actual = RecordOf(expected.css);
  namespace rec = wire::record;
  // Starting from zeros means any byte the case doesn't mention is expected to be zero.
  std::vector<uint8_t> fixed(rec::kFixedSize, 0);
  auto put = [&fixed](const Field& field) {
    uint8_t* p = fixed.data() + field.offset;
    // Negative values wrap to two's complement, so -1 with width 2 is written as 0xFFFF. A width
    // other than 1, 2 or 4 writes nothing.
    uint64_t v = static_cast<uint64_t>(field.value);
    if (field.width == 1) p[0] = static_cast<uint8_t>(v);
    if (field.width == 2) wire::WriteU16(p, static_cast<uint16_t>(v));
    if (field.width == 4) wire::WriteU32(p, static_cast<uint32_t>(v));
  };
  // Taken from the actual name, so the name itself isn't compared here. For "h1" it is 2 * (2 + 1)
  // = 6, and a record without extensions is expected to have size 280.
  uint16_t name_length = static_cast<uint16_t>(2 * (actual.name.size() + 1));
  put({rec::kRecordSize, 4,
       static_cast<int64_t>(rec::kFixedSize + name_length + expected.extensions.size())});
  put({rec::kNameLength, 2, name_length});
  put({rec::kTextColor, 4, rec::kNoTextColor});
  put({rec::kBackColor, 4, rec::kNoBackColor});
  if (expected.converted) {
    put({rec::kStyleType, 2, rec::kParagraphStyle});
    put({rec::kParaFormat, 2, 0x20});
    put({rec::kListLevel, 2, 1});
  }
  for (const Field& field : expected.fields) put(field);
  // Written after the case's fields, so charValid and paraValid win over any field at the same
  // offsets.
  put({rec::kCharValid, 4, expected.charValid});
  put({rec::kParaValid, 4, expected.paraValid});

  for (size_t i = 0; i < rec::kFixedSize; ++i) {
    EXPECT_EQ(int(actual.fixed[i]), int(fixed[i])) << "fixed part byte " << i;
  }
  EXPECT_EQ(actual.extensions, expected.extensions) << "extension bytes";
}

// Pastes the short name into the layout header's offset and width constants and keeps it as text
// for messages; a misspelt name fails to compile.
#define NAMED(field) \
  NamedField { #field, KZ_RECORD_##field, KZ_RECORD_##field##_BYTES }

const std::vector<NamedField>& RecordFields() {
  static const std::vector<NamedField> fields = {
      NAMED(RECORD_SIZE),  NAMED(STYLE_TYPE),     NAMED(BASE_STYLE),   NAMED(FONT_HEIGHT),
      NAMED(FONT_WEIGHT),  NAMED(ITALIC),         NAMED(UNDERLINE),    NAMED(STRIKE_OUT),
      NAMED(FACE_NAME),    NAMED(FACE_NAME_W),    NAMED(TEXT_COLOR),   NAMED(BACK_COLOR),
      NAMED(PARA_FORMAT),  NAMED(LEFT_INDENT),    NAMED(RIGHT_INDENT), NAMED(FIRST_INDENT),
      NAMED(SPACE_BEFORE), NAMED(SPACE_AFTER),    NAMED(LINE_SPACING), NAMED(FRAME_FLAGS),
      NAMED(FRAME_WIDTH),  NAMED(FRAME_DISTANCE), NAMED(LIST_TYPE),    NAMED(LIST_LEVEL),
      NAMED(LIST_216),     NAMED(LIST_217),       NAMED(LIST_219),     NAMED(LIST_221),
      NAMED(LIST_223),     NAMED(BULLET_CHAR),    NAMED(LIST_226),     NAMED(NAME_LENGTH),
      NAMED(CHAR_VALID),   NAMED(PARA_VALID),
  };
  return fields;
}

#undef NAMED

// ASCII only: each char is widened on its own, with no decoding.
std::u16string Utf16(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

std::vector<uint8_t> Utf16Text(const std::u16string& units, bool bigEndian) {
  std::vector<uint8_t> bytes;
  // The terminator is appended explicitly because iterating a string doesn't visit its own. "A"
  // gives FF FE 41 00 00 00, or FE FF 00 41 00 00 in big-endian order.
  for (char16_t unit : u"\uFEFF" + units + u'\0') {
    const uint8_t low = static_cast<uint8_t>(unit), high = static_cast<uint8_t>(unit >> 8);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
  return bytes;
}

// The handle starts as the sentinel, so a test can tell whether a failing call wrote to it.
Outcome Import(const void* text) {
  Outcome outcome{0, kUntouched, {}};
  outcome.status = ImportOnTestPlatform(1, 2, text, &outcome.handle, 5, 6);
  // The sentinel isn't a real block and must not reach the platform calls below; with status 0 and
  // no block, `bytes` just stays empty.
  if (outcome.status == 0 && outcome.handle != kUntouched && outcome.handle != nullptr) {
    // The block came from the platform the entry point was given.
    Platform& platform = TestPlatform();
    size_t size = platform.GlobalSize(outcome.handle);
    auto* address = static_cast<const uint8_t*>(platform.GlobalLock(outcome.handle));
    if (address != nullptr) outcome.bytes.assign(address, address + size);
    platform.GlobalUnlock(outcome.handle);
    platform.GlobalFree(outcome.handle);
  }
  return outcome;
}

}  // namespace kzcss::testing
