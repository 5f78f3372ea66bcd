// Test helpers for the import converters: style sheets written as simple
// CSS text (longhand properties only, no shorthand expansion and no
// validation), the bytes of the result block they give, and a decoded view
// of that block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kzcss/kzcss.h"
#include "model/stylesheet.h"
#include "platform/platform.h"

namespace kzcss::testing {

// "a, b { prop: value; prop: value } c { ... }": selectors split at commas,
// declarations at ';' and the first ':'. Names and values are trimmed.
// Unknown property names are dropped, as the reader drops them.
std::unique_ptr<Stylesheet> SheetFromText(const std::string& css);

// The result block the builder makes from `sheet` on `platform` (its
// reservations capped as given), as bytes; the block itself is freed.
std::vector<uint8_t> BuildBlock(Stylesheet& sheet, size_t largestReservation = SIZE_MAX,
                                Platform& platform = SystemPlatform());

// A field of the fixed part, named as in the layout header, for messages.
struct NamedField {
  const char* name;
  size_t offset;
  size_t width;
};
// Every field of the fixed part.
const std::vector<NamedField>& RecordFields();

struct DecodedRecord {
  std::vector<uint8_t> fixed;  // 274 bytes
  std::u16string name;         // without the terminator
  std::vector<uint8_t> extensions;

  uint32_t U32(size_t offset) const;
  uint16_t U16(size_t offset) const;
  uint8_t U8(size_t offset) const { return fixed.at(offset); }
};

struct DecodedBlock {
  uint32_t bytesInUse = 0, headerSize = 0, constant = 0, recordCount = 0;
  std::vector<DecodedRecord> records;
};

// Decodes and checks the structure (sizes add up); ADD_FAILURE on a broken
// block.
DecodedBlock DecodeBlock(const std::vector<uint8_t>& bytes);

// The single record that `css` gives through the builder.
DecodedRecord RecordOf(const std::string& css);

// Extension bytes from items written as lists of 32-bit integers, and raw
// bytes appended verbatim (for the 32-byte table cell extension).
std::vector<uint8_t> Items(const std::vector<std::vector<int64_t>>& items);
void AppendU16(std::vector<uint8_t>& bytes, uint16_t value);
void AppendU32(std::vector<uint8_t>& bytes, uint32_t value);

// The 32-byte table cell extension.
struct CellExtension {
  uint16_t border[4] = {0, 0, 0, 0};  // left, top, right, bottom
  uint16_t padding[4] = {30, 0, 30, 0};
  uint32_t background = 0x50000000;
  uint8_t verticalAlign = 0;
  uint32_t flags = 0x300;
};
std::vector<uint8_t> CellBytes(const CellExtension& cell);

std::u16string Utf16(const std::string& ascii);
// KZ_Import's UTF-16 text: the mark U+FEFF, `units`, then the terminator,
// little- or big-endian.
std::vector<uint8_t> Utf16Text(const std::u16string& units, bool bigEndian = false);

// A sentinel the result variable of KZ_Import must keep after every failure.
inline KzHandle const kUntouched = reinterpret_cast<KzHandle>(0x5A5A5A5A);

struct Outcome {
  uint16_t status;
  KzHandle handle;
  std::vector<uint8_t> bytes;  // the block's contents on success
};

// Runs the linked KZ_Import on `text`; on success copies and frees the
// block.
Outcome Import(const void* text);

// One expected field of the fixed part: 1, 2 or 4 bytes at `offset`.
struct Field {
  size_t offset;
  int width;
  int64_t value;
};

// The single record of `css` as the test expects it. A converted record
// starts from what every record that reaches the end of the conversion
// carries (styleType 1, pagination 0x20, listLevel 1); `fields` are written
// over that. Every byte of the fixed part is compared.
struct RecordCase {
  std::string css;
  std::vector<Field> fields;
  uint32_t charValid;
  uint32_t paraValid;
  std::vector<uint8_t> extensions;
  bool converted = true;
};

// paraValid of a record with nothing but the defaults: pagination, listLevel.
constexpr uint32_t kDefaultParaValid = 0x101000;

void ExpectRecord(const RecordCase& expected);

}  // namespace kzcss::testing
