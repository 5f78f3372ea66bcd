// The host's style list decoded into plain values, and back into record
// bytes. Decoding checks every length against the block it came from, so a
// malformed block is reported instead of read past its end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kzcss/style_list.h"

namespace kztool {

struct Extension {
  uint32_t size = 0;
  uint32_t kind = 0;
  uint32_t a = 0, b = 0, c = 0;
  // The bytes after the 20-byte head: the value of a 24-byte item, the
  // table cell part of a 52-byte display item, or whatever else follows.
  std::vector<uint8_t> payload;

  bool HasValue() const { return size == KZ_EXT_VALUE_ITEM_SIZE && payload.size() == 4; }
  uint32_t Value() const { return KzGetU32(payload.data(), 0); }
  bool HasTableCell() const {
    return kind == KZ_EXT_KIND_DISPLAY && size == KZ_EXT_TABLE_DISPLAY_SIZE &&
           payload.size() == KZ_TABLE_CELL_SIZE;
  }
};

struct StyleRecord {
  // The 274-byte fixed part exactly as stored; recordSize and nameLength
  // inside it are recomputed by EncodeRecord.
  std::array<uint8_t, KZ_RECORD_FIXED_SIZE> fixed{};
  std::u16string name;
  std::vector<Extension> extensions;
  // Bytes after the name that do not form whole extension items.
  std::vector<uint8_t> trailing;
  // The record as it was in the block (empty for records built from JSON).
  std::vector<uint8_t> original;

  uint16_t U16(size_t offset) const { return KzGetU16(fixed.data() + offset, 0); }
  int16_t I16(size_t offset) const { return KzGetI16(fixed.data() + offset, 0); }
  uint32_t U32(size_t offset) const { return KzGetU32(fixed.data() + offset, 0); }
  uint8_t U8(size_t offset) const { return fixed[offset]; }
};

// A record as an import would start it: zero fields, no text colour and
// no background colour.
StyleRecord EmptyRecord();

// Decodes an import result block. On failure returns false and says why in
// `error`; `records` is then unspecified.
bool DecodeStyleList(const std::vector<uint8_t>& block, std::vector<StyleRecord>& records,
                     std::string& error);

// One record's bytes, as RecordsOfStyleList or RecordsOfExportInput give
// them; false when they are shorter than the fixed part and the name.
bool DecodeRecord(const std::vector<uint8_t>& bytes, StyleRecord& record);

// The record's bytes: fixed part with recordSize and nameLength set, the
// name with its zero unit, the extensions and the trailing bytes.
std::vector<uint8_t> EncodeRecord(const StyleRecord& record);

// The face name stored in the 32 ANSI bytes, up to the first zero byte.
std::string AnsiFaceName(const StyleRecord& record);
// The face name stored in the 32 UTF-16 units, up to the first zero unit.
std::u16string WideFaceName(const StyleRecord& record);

// Readable names for the extension kinds and the codes they carry; empty
// when the number has no name.
std::string ExtensionKindName(uint32_t kind);
std::string DisplayCodeName(uint32_t code);
std::string ExtensionCodeName(uint32_t kind, uint32_t code);

}  // namespace kztool
