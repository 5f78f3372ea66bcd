// The round trip of real style sheets settles after one pass: the CSS that
// export writes for the host records of an import, imported and exported
// once more the same way, is the same text. The sheets are the vendored
// corpus (tests/data/corpus, see its SOURCES.md) and the examples.
//
// Each pass is what `kzcss roundtrip` does: import, host records, export.
// Where an export is refused the comparison cannot be made; the sheet is
// then skipped with the reason, so the skipped count says how much of the
// corpus the comparison covers.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "export_report.h"
#include "host/export_input.h"
#include "host/host_library.h"
#include "host/host_records.h"
#include "host/style_list.h"
#include "run_tool.h"

namespace kztool_test {
namespace {

using namespace kztool;

struct Sheet {
  const char* folder;  // KZCSS_CORPUS_DIR or KZCSS_EXAMPLES_DIR
  const char* file;
  std::string Path() const { return std::string(folder) + "/" + file; }
};

void PrintTo(const Sheet& sheet, std::ostream* out) { *out << sheet.file; }

const Sheet kSheets[] = {
    {KZCSS_CORPUS_DIR, "animate-4.1.1.css"},
    {KZCSS_CORPUS_DIR, "bootstrap-4.6.2.css"},
    {KZCSS_CORPUS_DIR, "bootstrap-5.3.9.css"},
    {KZCSS_CORPUS_DIR, "bootstrap-5.3.9.min.css"},
    {KZCSS_CORPUS_DIR, "bulma-1.0.4.css"},
    {KZCSS_CORPUS_DIR, "fontawesome-free-7.3.1-all.css"},
    {KZCSS_CORPUS_DIR, "foundation-sites-6.9.0.css"},
    {KZCSS_CORPUS_DIR, "github-markdown-css-5.9.0.css"},
    {KZCSS_CORPUS_DIR, "highlightjs-11.12.0-github.css"},
    {KZCSS_CORPUS_DIR, "normalize-8.0.1.css"},
    {KZCSS_CORPUS_DIR, "purecss-3.1.0.css"},
    {KZCSS_CORPUS_DIR, "semantic-ui-css-2.5.0.css"},
    {KZCSS_CORPUS_DIR, "tachyons-4.12.0.css"},
    {KZCSS_EXAMPLES_DIR, "document.css"},
};

// One pass of the round trip over `text`.
struct Pass {
  std::string import_failure;  // set when the import gave no style list
  std::string export_failure;  // set when the export refused the records
  size_t records = 0;
  std::string css;
};

Pass ImportAndExport(const std::string& text) {
  Pass pass;
  ImportOutcome imported = ImportCss(std::vector<uint8_t>(text.begin(), text.end()));
  if (!imported.failure.empty() || imported.status != 0) {
    pass.import_failure = imported.failure.empty()
                              ? ImportStatusText(imported.status) + " (status " +
                                    std::to_string(imported.status) + ")"
                              : imported.failure;
    return pass;
  }
  std::vector<StyleRecord> decoded;
  if (!DecodeStyleList(imported.block, decoded, pass.import_failure)) return pass;
  std::vector<StyleRecord> records = HostRecordsFromImport(std::move(decoded));
  pass.records = records.size();
  std::vector<std::vector<uint8_t>> bytes;
  for (const StyleRecord& r : records) bytes.push_back(EncodeRecord(r));
  std::vector<uint8_t> block;
  if (!BuildExportInput(bytes, block, pass.export_failure)) return pass;
  ExportOutcome exported = ExportToMemory(block);
  if (!exported.failure.empty()) {
    pass.export_failure = exported.failure;
  } else if (exported.status != 0) {
    // Worded as the tool words it.
    std::string which =
        exported.status == KZ_STATUS_BAD_STYLE_NAME ? BadStyleNameReport(records) : std::string();
    std::string status = "status " + std::to_string(exported.status);
    pass.export_failure = which.empty() ? ExportStatusText(exported.status) + " (" + status + ")"
                                        : status + " (bad style name): " + which;
  } else {
    pass.css = exported.css;
  }
  return pass;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Where two exports part: the first differing line, with its rule.
std::string FirstDifference(const std::string& first, const std::string& second) {
  std::vector<std::string> a = Lines(first), b = Lines(second);
  size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  std::string rule = "(none)";
  for (size_t i = std::min(n, a.size()); i-- > 0;) {
    if (a[i].size() > 2 && a[i].compare(a[i].size() - 2, 2, " {") == 0) {
      rule = a[i].substr(0, a[i].size() - 2);
      break;
    }
  }
  auto line = [](const std::vector<std::string>& lines, size_t i) {
    return i < lines.size() ? "\"" + lines[i] + "\"" : std::string("(end of text)");
  };
  std::ostringstream out;
  out << "first difference at line " << n + 1 << ", in the rule " << rule
      << "\n  first export:  " << line(a, n) << "\n  second export: " << line(b, n) << "\n  ("
      << a.size() << " lines against " << b.size() << ")";
  return out.str();
}

class RoundtripStability : public ::testing::TestWithParam<Sheet> {};

TEST_P(RoundtripStability, SecondPassWritesTheTextOfTheFirst) {
  const std::string path = GetParam().Path();
  const std::string text = ReadFileText(path);
  ASSERT_FALSE(text.empty()) << path;

  Pass first = ImportAndExport(text);
  ASSERT_TRUE(first.import_failure.empty()) << "import failed: " << first.import_failure;
  if (!first.export_failure.empty())
    GTEST_SKIP() << "first export failed: " << first.export_failure;
  if (first.css.empty()) GTEST_SKIP() << "first export wrote no rule";

  Pass second = ImportAndExport(first.css);
  // Text that export wrote is always CSS with rules in it.
  ASSERT_TRUE(second.import_failure.empty())
      << "import of the first export failed: " << second.import_failure;
  if (!second.export_failure.empty())
    GTEST_SKIP() << "second export failed: " << second.export_failure;

  EXPECT_TRUE(first.css == second.css)
      << GetParam().file << ": " << first.records << " styles, then " << second.records << "\n"
      << FirstDifference(first.css, second.css);
}

std::string SheetTestName(const ::testing::TestParamInfo<Sheet>& info) {
  std::string name;
  for (const char* c = info.param.file; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Sheets, RoundtripStability, ::testing::ValuesIn(kSheets), SheetTestName);

std::set<std::string> CssFilesIn(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".css") == 0) names.insert(name);
    }
    closedir(dir);
  }
  return names;
}

TEST(RoundtripStabilitySheets, TheTableHoldsEverySheetOfBothFolders) {
  for (const char* folder : {KZCSS_CORPUS_DIR, KZCSS_EXAMPLES_DIR}) {
    SCOPED_TRACE(folder);
    std::set<std::string> listed;
    for (const Sheet& s : kSheets)
      if (std::string(s.folder) == folder) listed.insert(s.file);
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(CssFilesIn(folder), listed);
  }
}

}  // namespace
}  // namespace kztool_test
