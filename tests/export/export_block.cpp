/*
 * Turns a described style sheet into the bytes of an export input block, runs KZ_Export on them
 * through the test platform and copies the outcome into plain vectors and strings. BuildBlock lays
 * out header, sections or tables, style table and records in that order, taking each record's
 * bytes from Serialize. ExportToMemory then moves the bytes into a global block, exports, copies
 * result and input back, and frees both. A count or size override changes only its own field, not
 * the bytes laid out, so the two can disagree.
 */
#include "export/export_block.h"

#include <cstring>

#include "kzcss/kzcss.h"
#include "support/conversion_calls.h"
#include "support/test_platform.h"
#include "wire/blocks.h"

namespace kzcss::testing {

namespace {

// Overwrites bytes already in the vector, which must be at least at + 2 long; only the Append
// helpers grow it.
void PutU16(std::vector<uint8_t>& b, size_t at, uint16_t v) { wire::WriteU16(b.data() + at, v); }
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) { wire::WriteU32(b.data() + at, v); }
void AppendU16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void AppendU32(std::vector<uint8_t>& b, uint32_t v) {
  AppendU16(b, static_cast<uint16_t>(v));
  AppendU16(b, static_cast<uint16_t>(v >> 16));
}

}  // namespace

// The fixed part starts as zeros and is filled by offset; the name, its closing zero and extra are
// appended behind it.
std::vector<uint8_t> RecordLayout::Serialize() const {
  namespace r = wire::record;
  std::vector<uint8_t> b(r::kFixedSize, 0);
  // Counted in bytes with the closing zero: "p" gives 2 * 1 + 2 = 4.
  const uint16_t nameBytes = nameLength ? *nameLength : static_cast<uint16_t>(2 * name.size() + 2);
  // The default size follows the bytes written, whatever nameLength says.
  const uint32_t size =
      recordSize ? *recordSize
                 : static_cast<uint32_t>(r::kFixedSize + 2 * name.size() + 2 + extra.size());
  PutU32(b, r::kRecordSize, size);
  PutU16(b, r::kStyleType, styleType);
  PutU16(b, r::kBaseStyle, baseStyle);
  PutU16(b, r::kFontHeight, static_cast<uint16_t>(fontHeight));
  PutU16(b, r::kFontWeight, fontWeight);
  b[r::kItalic] = italic;
  b[r::kUnderline] = underline;
  b[r::kStrikeOut] = strikeOut;
  // A shorter face name leaves zeros behind it; one of 32 bytes or more fills the field and has no
  // closing zero.
  std::memcpy(b.data() + r::kFaceName, faceName.data(),
              faceName.size() < 32 ? faceName.size() : 32);
  for (size_t i = 0; i < faceNameW.size() && i < 32; ++i) {
    PutU16(b, r::kFaceNameW + 2 * i, faceNameW[i]);
  }
  PutU32(b, r::kTextColor, textColor);
  PutU32(b, r::kBackColor, backColor);
  PutU16(b, r::kParaFormat, paraFormat);
  PutU16(b, r::kLeftIndent, static_cast<uint16_t>(leftIndent));
  PutU16(b, r::kRightIndent, static_cast<uint16_t>(rightIndent));
  PutU16(b, r::kFirstIndent, static_cast<uint16_t>(firstIndent));
  PutU16(b, r::kSpaceBefore, static_cast<uint16_t>(spaceBefore));
  PutU16(b, r::kSpaceAfter, static_cast<uint16_t>(spaceAfter));
  PutU16(b, r::kLineSpacing, lineSpacing);
  PutU16(b, r::kFrameFlags, frameFlags);
  PutU16(b, r::kFrameWidth, frameWidth);
  PutU16(b, r::kFrameDistance, frameDistance);
  PutU16(b, r::kListType, static_cast<uint16_t>(listType));
  PutU16(b, r::kListLevel, static_cast<uint16_t>(listLevel));
  b[r::kListField216] = listField216;
  PutU16(b, r::kListField217, listField217);
  PutU16(b, r::kListField219, listField219);
  PutU16(b, r::kListField221, listField221);
  PutU16(b, r::kListField223, listField223);
  b[r::kBulletChar] = bulletChar;
  PutU16(b, r::kListField226, listField226);
  PutU16(b, r::kNameLength, nameBytes);
  PutU32(b, r::kCharValid, charValid);
  PutU32(b, r::kParaValid, paraValid);
  for (char16_t unit : name) AppendU16(b, unit);
  AppendU16(b, 0);
  // An explicit nameLength may differ from the name written; the record's
  // bytes follow what was written, the field says what the test wants.
  b.insert(b.end(), extra.begin(), extra.end());
  return b;
}

// Builds front to back, so b.size() is the offset of whatever comes next. With tableBodies given,
// no section is laid out, though the section count still goes into the header.
BuiltBlock BuildBlock(const BlockLayout& layout) {
  namespace h = wire::export_header;
  BuiltBlock built;
  std::vector<uint8_t>& b = built.bytes;
  b.assign(h::kSize, 0);
  const bool viaTables = !layout.tableBodies.empty();
  PutU16(b, h::kVersion, layout.version);
  PutU16(
      b, h::kSectionCount,
      layout.sectionCount ? *layout.sectionCount : static_cast<uint16_t>(layout.sections.size()));
  PutU32(b, h::kSectionOffset, layout.sectionOffset);
  PutU16(b, h::kTableCount,
         layout.tableCount ? *layout.tableCount : static_cast<uint16_t>(layout.tableBodies.size()));
  PutU32(b, h::kTableOffset, layout.tableOffset);

  // Sections (or tables) are laid out from their offset; a gap is zeros.
  const size_t chainStart = viaTables ? layout.tableOffset : layout.sectionOffset;
  // Only grows the block: an offset smaller than the header is still written in its field, but the
  // chain then starts right behind the header.
  if (b.size() < chainStart) b.resize(chainStart, 0);
  if (viaTables) {
    for (uint32_t body : layout.tableBodies) {
      const size_t at = b.size();
      b.resize(at + wire::table::kHeadSize + body, 0xAB);
      std::memset(b.data() + at, 0, wire::table::kHeadSize);
      PutU32(b, at + wire::table::kBodyLength, body);
    }
  } else {
    // A default section named "Doc" takes 2 + 2 + 6 + 2 + 4 + 10 = 26 bytes; its name length
    // counts units, without the closing zero.
    for (const SectionLayout& s : layout.sections) {
      AppendU16(b, static_cast<uint16_t>(s.name.size()));
      AppendU16(b, s.type);
      for (char16_t unit : s.name) AppendU16(b, unit);
      AppendU16(b, 0);
      AppendU32(b, s.bodyLength);
      b.resize(b.size() + s.bodyLength, 0xCD);
    }
  }

  // The records start after the three lengths; the fixture keeps them clear
  // of the 42-byte head (length8 + length36 + length38 >= 34).
  built.styleTable = b.size();
  const size_t recordsAt = 8 + size_t{layout.length8} + layout.length36 + layout.length38;
  b.resize(built.styleTable + recordsAt, 0);
  // Valid only until the records are inserted, which may reallocate b; the table size is therefore
  // written through b.data() again.
  uint8_t* table = b.data() + built.styleTable;
  wire::WriteU16(table + wire::style_table::kLength8, layout.length8);
  wire::WriteU16(table + wire::style_table::kLength36, layout.length36);
  wire::WriteU16(table + wire::style_table::kLength38, layout.length38);
  wire::WriteU16(
      table + wire::style_table::kStyleCount,
      layout.styleCount ? *layout.styleCount : static_cast<uint16_t>(layout.records.size()));
  size_t recordBytes = 0;
  for (const RecordLayout& r : layout.records) {
    built.recordOffsets.push_back(b.size());
    std::vector<uint8_t> one = r.Serialize();
    recordBytes += one.size();
    b.insert(b.end(), one.begin(), one.end());
  }
  // Known only once the records are in. It sums the bytes really serialized, whatever recordSize
  // says: one default "p" record gives 42 + (274 + 4) = 320.
  wire::WriteU32(
      b.data() + built.styleTable + wire::style_table::kTableSize,
      layout.tableSize ? *layout.tableSize : static_cast<uint32_t>(recordsAt + recordBytes));
  // Cuts at most the whole block. The sizes inside it and the offsets in built still describe the
  // uncut block.
  b.resize(b.size() - (layout.truncateBy < b.size() ? layout.truncateBy : b.size()));
  return built;
}

GlobalHandle MakeGlobalBlock(const std::vector<uint8_t>& bytes) {
  Platform& platform = TestPlatform();
  GlobalHandle block = platform.GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, bytes.size());
  if (block == nullptr) return nullptr;
  void* address = platform.GlobalLock(block);
  if (!bytes.empty()) std::memcpy(address, bytes.data(), bytes.size());
  platform.GlobalUnlock(block);
  return block;
}

// Copies the whole block and leaves it allocated. A failed lock gives an empty vector, just as an
// empty block does.
std::vector<uint8_t> ReadGlobalBlock(GlobalHandle block) {
  Platform& platform = TestPlatform();
  const size_t size = platform.GlobalSize(block);
  std::vector<uint8_t> bytes(size);
  void* address = platform.GlobalLock(block);
  if (address == nullptr) return {};
  if (size != 0) std::memcpy(bytes.data(), address, size);
  platform.GlobalUnlock(block);
  return bytes;
}

void FreeGlobalBlock(GlobalHandle block) {
  if (block != nullptr) TestPlatform().GlobalFree(block);
}

// The height is in twentieths of a point and negative: -240 / -20 = 12. 2 << 14 is 0x8000, a 2 in
// the top two bits of paraFormat.
RecordLayout Heading1Record() {
  RecordLayout r;
  r.name = u"Heading 1";
  r.paraFormat = 2 << 14;
  r.fontHeight = -240;
  r.fontWeight = 700;
  r.faceName = "Arial";
  r.lineSpacing = 100;
  return r;
}

// If the export stores nothing, size keeps its preset 0xDEADBEEF and css and block stay empty.
ExportResult ExportToMemory(const std::vector<uint8_t>& bytes) {
  ExportResult out;
  GlobalHandle input = MakeGlobalBlock(bytes);
  KzHandle result = nullptr;
  out.status = ExportOnTestPlatform(static_cast<KzHandle>(input), -1, &result, nullptr, &out.size);
  if (result != nullptr) {
    out.block = ReadGlobalBlock(result);
    if (!out.block.empty()) {
      // Drops the closing zero. An empty block must not get here, since size() - 1 would wrap.
      out.css.assign(reinterpret_cast<const char*>(out.block.data()), out.block.size() - 1);
    }
    FreeGlobalBlock(result);
  }
  out.input = ReadGlobalBlock(input);
  FreeGlobalBlock(input);
  return out;
}

ExportResult ExportToMemory(const BlockLayout& layout) {
  return ExportToMemory(BuildBlock(layout).bytes);
}

// Adds 7 bytes to the selector and 4 to each line; with no lines, "p" gives "p {" CR LF "}" CR LF.
std::string RuleText(const std::string& selector, const std::vector<std::string>& lines) {
  std::string text = selector + " {";
  for (const std::string& line : lines) text += "\r\n\t" + line + ";";
  return text + "\r\n}\r\n";
}

}  // namespace kzcss::testing
