// Test fixture: builds export input blocks from a description, puts them in
// movable global memory and runs KZ_Export on them with memory output.
//
// A RecordLayout starts as a paragraph style with no colours and no list (the
// markers the host writes for "nothing set"), so a test names only the
// fields it is about. Overrides let a test break the layout on purpose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kzcss::testing {

struct RecordLayout {
  uint16_t styleType = 1;
  uint16_t baseStyle = 0;
  std::u16string name = u"p";
  std::optional<uint16_t> nameLength;  // default: 2 * units + 2
  std::optional<uint32_t> recordSize;  // default: 274 + bytes written
  std::vector<uint8_t> extra;          // bytes after the name

  int16_t fontHeight = 0;
  uint16_t fontWeight = 0;
  uint8_t italic = 0, underline = 0, strikeOut = 0;
  std::string faceName;  // at most 32 bytes, zero-filled
  std::u16string faceNameW;
  uint32_t textColor = 0x40000000;
  uint32_t backColor = 0x50000000;
  uint16_t paraFormat = 0;
  int16_t leftIndent = 0, rightIndent = 0, firstIndent = 0;
  int16_t spaceBefore = 0, spaceAfter = 0;
  uint16_t lineSpacing = 0;
  uint16_t frameFlags = 0, frameWidth = 0, frameDistance = 0;
  int16_t listType = 1, listLevel = 0;
  uint8_t listField216 = 0;
  uint16_t listField217 = 0, listField219 = 0, listField221 = 0, listField223 = 0, listField226 = 0;
  uint8_t bulletChar = 0;
  uint32_t charValid = 0, paraValid = 0;

  // The record's bytes: fixed part, name, extra.
  std::vector<uint8_t> Serialize() const;
};

struct SectionLayout {
  std::u16string name = u"Doc";
  uint16_t type = 2;
  uint32_t bodyLength = 10;
};

struct BlockLayout {
  uint16_t version = 1000;
  std::vector<SectionLayout> sections = {SectionLayout{}};
  std::optional<uint16_t> sectionCount;  // default: sections.size()
  uint32_t sectionOffset = 14;
  // Non-empty: the style table follows these tables (body lengths).
  std::vector<uint32_t> tableBodies;
  std::optional<uint16_t> tableCount;  // default: tableBodies.size()
  uint32_t tableOffset = 14;
  // The three lengths between offset 8 of the style table and its records.
  uint16_t length8 = 34, length36 = 0, length38 = 0;
  std::optional<uint32_t> tableSize;   // default: 42 + ... (always > 48)
  std::optional<uint16_t> styleCount;  // default: records.size()
  std::vector<RecordLayout> records;
  // Drop this many bytes from the end of the finished block.
  size_t truncateBy = 0;
};

struct BuiltBlock {
  std::vector<uint8_t> bytes;
  size_t styleTable = 0;
  std::vector<size_t> recordOffsets;
};

BuiltBlock BuildBlock(const BlockLayout& layout);

// A movable global block of the current platform holding `bytes`.
GlobalHandle MakeGlobalBlock(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadGlobalBlock(GlobalHandle block);
void FreeGlobalBlock(GlobalHandle block);

struct ExportResult {
  uint16_t status = 0xFFFF;
  std::string css;             // text of the result block, without its zero
  std::vector<uint8_t> block;  // the whole result block
  uint32_t size = 0xDEADBEEF;  // as stored through the size address
  std::vector<uint8_t> input;  // the input block after the call
};

// KZ_Export with memory output on a block holding `bytes`.
// The paragraph style of the worked example: "Heading 1", centred, 12-point
// bold Arial, zero margins, single line spacing, no colours, frame or list.
RecordLayout Heading1Record();

ExportResult ExportToMemory(const std::vector<uint8_t>& bytes);
ExportResult ExportToMemory(const BlockLayout& layout);

// The CSS of one rule: "selector {", then CR LF, tab and each line with a
// ";" after it, then CR LF "}" CR LF.
std::string RuleText(const std::string& selector, const std::vector<std::string>& lines);

}  // namespace kzcss::testing
