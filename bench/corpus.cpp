#include "corpus.h"

#include "host/export_input.h"
#include "kzcss/style_list.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kzcss::bench {

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The sheet names of the table in SOURCES.md, in its order: the first cell
// of each row that names a .css file, all.css aside.
std::vector<std::string> ListedSheets(const std::string& sources) {
  std::vector<std::string> names;
  std::istringstream lines(sources);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    const size_t end = line.find(" |", 2);
    if (end == std::string::npos) continue;
    const std::string name = line.substr(2, end - 2);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".css") == 0 && name != "all.css") {
      names.push_back(name);
    }
  }
  return names;
}

}  // namespace

std::vector<CorpusFile> LoadCorpus(const std::string& folder) {
  std::vector<CorpusFile> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".css") continue;
    files.push_back({entry.path().filename().string(), ReadBytes(entry.path())});
  }
  std::sort(files.begin(), files.end(),
            [](const CorpusFile& a, const CorpusFile& b) { return a.name < b.name; });
  // The vendored corpus leaves out all.css, the concatenation of the other
  // sheets in the order of SOURCES.md, each followed by a line feed; it is
  // made again here, byte for byte.
  const auto has_all = std::any_of(files.begin(), files.end(),
                                   [](const CorpusFile& f) { return f.name == "all.css"; });
  const std::filesystem::path sources = std::filesystem::path(folder) / "SOURCES.md";
  if (!has_all && std::filesystem::exists(sources, error)) {
    CorpusFile all{"all.css", ""};
    for (const std::string& name : ListedSheets(ReadBytes(sources))) {
      const auto part = std::find_if(files.begin(), files.end(),
                                     [&](const CorpusFile& f) { return f.name == name; });
      if (part == files.end()) return files;  // incomplete: no all.css
      all.text += part->text;
      all.text += '\n';
    }
    if (!all.text.empty()) files.insert(files.begin(), std::move(all));
  }
  return files;
}

std::string RepeatWithDistinctSelectors(const std::string& text, int copies) {
  // A light scan that tells selector text from block text well enough for a
  // benchmark input: outside braces and comments, each selector item gets
  // the copy's class prefix. The first copy gets one too, so that every copy
  // is the same kind of input and N copies are N times the work of one.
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
      if (!inBlock && atItemStart && c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '@' &&
          c != '}' && c != '{' && c != ',') {
        out += prefix;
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
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Export refuses a whole table when one name holds one of these, and real
// sheets are full of id selectors, so such records are left out.
bool HasRefusedCharacter(const std::vector<uint8_t>& record) {
  const uint16_t nameLength = Get16(record.data() + KZ_RECORD_NAME_LENGTH);
  for (size_t i = 0; i + 1 < nameLength && KZ_RECORD_NAME + i + 1 < record.size(); i += 2) {
    const uint16_t unit = Get16(record.data() + KZ_RECORD_NAME + i);
    if (unit != 0 && unit < 128 && std::strchr(KZ_EXPORT_REFUSED_NAME_CHARACTERS, char(unit))) {
      return true;
    }
  }
  return false;
}
}  // namespace

std::vector<uint8_t> WrapAsExportInput(const std::vector<uint8_t>& importBlock, int64_t* records) {
  std::vector<std::vector<uint8_t>> kept;
  for (std::vector<uint8_t>& record : kztool::RecordsOfStyleList(importBlock)) {
    if (kept.size() < 0xFFFF && !HasRefusedCharacter(record)) kept.push_back(std::move(record));
  }
  std::vector<uint8_t> block;
  std::string error;
  if (!kztool::BuildExportInput(kept, block, error)) return {};
  *records = int64_t(kept.size());
  return block;
}

}  // namespace kzcss::bench
