// The whole of a file as bytes, for tests that read fixtures and sheets;
// empty when the file cannot be read. And the vendored corpus, read whole.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kzcss::testing {

inline std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct NamedText {
  std::string name;  // the file name
  std::string text;
};

// The vendored corpus sheets (tests/data/corpus/*.css below `sourceDir`),
// in the order of their file names.
inline std::vector<NamedText> CorpusSheets(const std::string& sourceDir) {
  std::vector<NamedText> sheets;
  const std::filesystem::path corpus = std::filesystem::path(sourceDir) / "tests/data/corpus";
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (entry.path().extension() != ".css") continue;
    sheets.push_back({entry.path().filename().string(), ReadFileText(entry.path().string())});
  }
  std::sort(sheets.begin(), sheets.end(),
            [](const NamedText& a, const NamedText& b) { return a.name < b.name; });
  return sheets;
}

}  // namespace kzcss::testing
