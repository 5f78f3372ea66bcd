// The conversions' worked examples kept as data files: every
// import/NAME.css beside the records `kzcss import` prints for it
// (NAME.expected), every export/NAME.json beside the CSS `kzcss export`
// writes for it (NAME.expected.css). Each case goes through the tool's own
// code and the library's C interface, as the tool calls them, and the result
// must equal its expectation byte for byte.
//
// With KZCSS_UPDATE_DATA=1 in the environment the cases write their
// expectations instead of comparing; see tests/data/README.md.
#include <dirent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/export_input.h"
#include "host/host_library.h"
#include "host/style_list.h"
#include "kzcss/kzcss.h"
#include "record_json.h"
#include "record_text.h"

namespace {

const std::string kDataDir = KZCSS_DATA_DIR;
const std::string kImportExtension = ".css";
const std::string kImportExpectation = ".expected";
const std::string kExportExtension = ".json";
const std::string kExportExpectation = ".expected.css";

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  bytes = text.str();
  return true;
}

bool Updating() {
  const char* value = std::getenv("KZCSS_UPDATE_DATA");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// One line made printable: the CSS has CR LF line ends and tabs, export
// writes Windows-1252, so everything outside printable ASCII is escaped.
// The line's own '\n' is implied; a last line without one says so.
std::string Visible(const std::string& line) {
  std::string out;
  const bool ended = !line.empty() && line.back() == '\n';
  for (size_t i = 0; i < line.size() - (ended ? 1 : 0); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\\')
      out += "\\\\";
    else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return ended ? out : out + "  (no line end)";
}

// Lines with their '\n' kept, so that a missing last line end shows.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

// The first difference of two texts as a unified diff hunk: up to three
// equal lines before it, the first line that differs on each side, and up
// to three lines after it where both sides agree again.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> want = Lines(expected), got = Lines(actual);
  size_t line = 0;
  while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
  const size_t first = line < 3 ? 0 : line - 3;
  std::ostringstream out;
  out << "--- expected\n+++ actual\n@@ first difference at line " << line + 1 << " @@\n";
  for (size_t i = first; i < line; ++i) out << " " << Visible(want[i]) << "\n";
  out << "-" << (line < want.size() ? Visible(want[line]) : "(end of the expectation)") << "\n";
  out << "+" << (line < got.size() ? Visible(got[line]) : "(end of the output)") << "\n";
  for (size_t i = line + 1; i < want.size() && i < got.size() && i < line + 4 && want[i] == got[i];
       ++i)
    out << " " << Visible(want[i]) << "\n";
  return out.str();
}

// Compares `actual` with the expectation file, or writes it when updating.
void Check(const std::string& expectation_path, const std::string& actual) {
  if (Updating()) {
    std::ofstream out(expectation_path, std::ios::binary | std::ios::trunc);
    out << actual;
    ASSERT_TRUE(out.good()) << "cannot write " << expectation_path;
    std::printf("wrote %s\n", expectation_path.c_str());
    return;
  }
  std::string expected;
  ASSERT_TRUE(ReadFile(expectation_path, expected))
      << "no expectation " << expectation_path
      << " (KZCSS_UPDATE_DATA=1 writes it; review it before committing)";
  EXPECT_TRUE(expected == actual) << expectation_path << "\n" << FirstDifference(expected, actual);
}

// --- Import: what `kzcss import FILE` prints.

std::string ImportListing(const std::string& css) {
  kztool::ImportOutcome outcome = kztool::ImportCss(std::vector<uint8_t>(css.begin(), css.end()));
  if (!outcome.failure.empty()) {
    ADD_FAILURE() << "import: " << outcome.failure;
    return "";
  }
  if (outcome.status != KZ_STATUS_OK) {
    ADD_FAILURE() << "import: status " << outcome.status << " ("
                  << kztool::ImportStatusText(outcome.status) << ")";
    return "";
  }
  std::vector<kztool::StyleRecord> records;
  std::string error;
  if (!kztool::DecodeStyleList(outcome.block, records, error)) {
    ADD_FAILURE() << "import returned a malformed style list: " << error;
    return "";
  }
  return kztool::DescribeStyleList(records, outcome.block.size());
}

// --- Export: what `kzcss export FILE.json` writes.

// The CSS of a memory export of the records in `json_text`. Besides the
// text, the result block must hold exactly the reported size and one zero
// byte, as a host expects.
std::string ExportedCss(const std::string& json_text) {
  kztool::Json json = kztool::Json::parse(json_text, nullptr, false);
  if (json.is_discarded()) {
    ADD_FAILURE() << "not valid JSON";
    return "";
  }
  std::vector<kztool::StyleRecord> records;
  std::string error;
  if (!kztool::StyleListFromJson(json, records, error)) {
    ADD_FAILURE() << "style list: " << error;
    return "";
  }
  std::vector<std::vector<uint8_t>> bytes;
  for (const kztool::StyleRecord& r : records) bytes.push_back(kztool::EncodeRecord(r));
  std::vector<uint8_t> block;
  if (!kztool::BuildExportInput(bytes, block, error)) {
    ADD_FAILURE() << "export input: " << error;
    return "";
  }

  KzHandle input = KzGlobalAlloc(KZ_GMEM_MOVEABLE | KZ_GMEM_ZEROINIT, block.size());
  if (input == nullptr) {
    ADD_FAILURE() << "no global memory for the input block";
    return "";
  }
  std::memcpy(KzGlobalLock(input), block.data(), block.size());
  KzGlobalUnlock(input);
  KzHandle result = nullptr;
  uint32_t size = 0xDEADBEEF;
  const uint16_t status = KZ_Export(input, -1, &result, nullptr, &size);
  KzGlobalFree(input);
  std::string css;
  if (status != KZ_STATUS_OK) {
    ADD_FAILURE() << "export: status " << status << " (" << kztool::ExportStatusText(status) << ")";
  } else if (result == nullptr) {
    ADD_FAILURE() << "export reported success but returned no block";
  } else {
    const size_t block_size = KzGlobalSize(result);
    const auto* text = static_cast<const char*>(KzGlobalLock(result));
    EXPECT_EQ(block_size, size_t{size} + 1) << "the CSS and its zero byte";
    if (text != nullptr && block_size == size_t{size} + 1) {
      EXPECT_EQ(text[size], 0) << "the byte after the CSS";
      css.assign(text, size);
    }
    KzGlobalUnlock(result);
  }
  if (result != nullptr) KzGlobalFree(result);
  return css;
}

// --- The cases: one per input file.

struct DataCase {
  std::string direction;  // "import" or "export"
  std::string name;       // the file name without its extension
};

// For the test's name in failure messages, instead of the bytes.
void PrintTo(const DataCase& c, std::ostream* out) { *out << c.direction << "/" << c.name; }

std::string InputPath(const DataCase& c) {
  return kDataDir + "/" + c.direction + "/" + c.name +
         (c.direction == "import" ? kImportExtension : kExportExtension);
}
std::string ExpectationPath(const DataCase& c) {
  return kDataDir + "/" + c.direction + "/" + c.name +
         (c.direction == "import" ? kImportExpectation : kExportExpectation);
}

std::vector<DataCase> CasesIn(const std::string& direction, const std::string& extension,
                              const std::string& expectation) {
  std::vector<DataCase> cases;
  for (const std::string& file : FilesIn(kDataDir + "/" + direction)) {
    if (EndsWith(file, extension) && !EndsWith(file, expectation))
      cases.push_back({direction, file.substr(0, file.size() - extension.size())});
  }
  return cases;
}

std::vector<DataCase> AllCases() {
  std::vector<DataCase> cases = CasesIn("import", kImportExtension, kImportExpectation);
  for (DataCase& c : CasesIn("export", kExportExtension, kExportExpectation))
    cases.push_back(std::move(c));
  return cases;
}

class DataCaseTest : public ::testing::TestWithParam<DataCase> {};

TEST_P(DataCaseTest, GivesItsExpectation) {
  const DataCase& c = GetParam();
  std::string input;
  ASSERT_TRUE(ReadFile(InputPath(c), input)) << "cannot read " << InputPath(c);
  const std::string actual = c.direction == "import" ? ImportListing(input) : ExportedCss(input);
  if (HasFailure()) return;  // no output to compare, nothing to write
  Check(ExpectationPath(c), actual);
}

std::string CaseName(const ::testing::TestParamInfo<DataCase>& info) {
  std::string name = info.param.direction + "_";
  for (unsigned char ch : info.param.name) name += std::isalnum(ch) ? static_cast<char>(ch) : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, DataCaseTest, ::testing::ValuesIn(AllCases()), CaseName);

// Every input has its expectation and every expectation its input, and
// nothing else lies in the two folders, so that no case is silently left
// out. Expectations that are missing are what KZCSS_UPDATE_DATA=1 writes.
TEST(DataCaseFiles, EveryInputHasItsExpectationAndNothingIsLeftOver) {
  struct Folder {
    const char* direction;
    const std::string& extension;
    const std::string& expectation;
  };
  const Folder folders[] = {{"import", kImportExtension, kImportExpectation},
                            {"export", kExportExtension, kExportExpectation}};
  for (const Folder& folder : folders) {
    SCOPED_TRACE(folder.direction);
    const std::vector<std::string> files = FilesIn(kDataDir + "/" + folder.direction);
    size_t inputs = 0;
    for (const std::string& file : files) {
      const bool is_expectation = EndsWith(file, folder.expectation);
      const bool is_input = !is_expectation && EndsWith(file, folder.extension);
      if (!is_expectation && !is_input) {
        ADD_FAILURE() << file << " is neither a case nor an expectation";
        continue;
      }
      const std::string stem =
          file.substr(0, file.size() - (is_input ? folder.extension : folder.expectation).size());
      const std::string partner = stem + (is_input ? folder.expectation : folder.extension);
      if (is_input) ++inputs;
      if (is_input && Updating()) continue;  // the case writes its expectation
      EXPECT_TRUE(std::binary_search(files.begin(), files.end(), partner))
          << file << " has no " << partner;
    }
    EXPECT_GT(inputs, 0u) << "no cases found in " << kDataDir << "/" << folder.direction;
  }
}

}  // namespace
