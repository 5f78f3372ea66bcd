#include "corpus.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kzcss::bench {

std::vector<CorpusFile> LoadCorpus(const std::string& folder) {
  std::vector<CorpusFile> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".css") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files.push_back({entry.path().filename().string(), bytes.str()});
  }
  std::sort(files.begin(), files.end(),
            [](const CorpusFile& a, const CorpusFile& b) { return a.name < b.name; });
  return files;
}

std::string RepeatWithDistinctSelectors(const std::string& text, int copies) {
  // A light scan that tells selector text from block text well enough for a
  // benchmark input: outside braces and comments, each selector item gets
  // the copy's class prefix.
  std::string out;
  out.reserve(text.size() * copies + copies * 4096);
  for (int copy = 0; copy < copies; ++copy) {
    const std::string prefix = ".kz" + std::to_string(copy) + " ";
    bool inBlock = false;
    bool atItemStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
        const size_t end = text.find("*/", i + 2);
        const size_t stop = end == std::string::npos ? text.size() : end + 2;
        out.append(text, i, stop - i);
        i = stop - 1;
        continue;
      }
      if (!inBlock && atItemStart && c != ' ' && c != '\n' && c != '\r' &&
          c != '\t' && c != '@' && c != '}' && c != '{' && c != ',') {
        if (copy > 0) out += prefix;
        atItemStart = false;
      }
      out += c;
      if (c == '{') {
        inBlock = true;
      } else if (c == '}') {
        inBlock = false;
        atItemStart = true;
      } else if (!inBlock && (c == ',' || c == ';')) {
        atItemStart = true;
      }
    }
    out += '\n';
  }
  return out;
}

namespace {
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
uint32_t Get32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Export refuses a whole table when one name holds one of these, and real
// sheets are full of id selectors, so such records are left out.
bool HasRefusedCharacter(const uint8_t* record) {
  const uint16_t nameLength = Get16(record + 246);
  for (size_t i = 0; i + 1 < nameLength; i += 2) {
    const uint16_t unit = Get16(record + 274 + i);
    if (unit != 0 && unit < 128 && std::strchr("#{}/@\\", char(unit))) return true;
  }
  return false;
}
}  // namespace

std::vector<uint8_t> WrapAsExportInput(const std::vector<uint8_t>& importBlock) {
  const uint32_t used = Get32(importBlock.data());
  const uint32_t count = Get32(importBlock.data() + 12);
  // Header (14), one section named "S" (10 + 2 = 12 bytes, empty body),
  // a 42-byte style table head, then the records.
  const size_t sectionAt = 14, tableAt = sectionAt + 12, recordsAt = tableAt + 42;
  std::vector<uint8_t> block(recordsAt, 0);
  Put16(block, 0, 1500);
  Put16(block, 2, 1);
  Put32(block, 4, uint32_t(sectionAt));
  Put16(block, sectionAt, 1);
  Put16(block, sectionAt + 2, 2);
  Put16(block, sectionAt + 4, 'S');
  Put32(block, tableAt + 4, 1000);
  Put16(block, tableAt + 8, 34);  // records start at 8 + 34 = 42
  uint32_t kept = 0;
  for (uint32_t i = 0, at = 16; i < count && at < used && kept < 0xFFFF; ++i) {
    const uint32_t size = Get32(importBlock.data() + at);
    if (!HasRefusedCharacter(importBlock.data() + at)) {
      block.resize(block.size() + size);
      std::memcpy(block.data() + block.size() - size, importBlock.data() + at, size);
      ++kept;
    }
    at += size;
  }
  Put16(block, tableAt + 40, uint16_t(kept));
  return block;
}

}  // namespace kzcss::bench
