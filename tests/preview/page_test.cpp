// The preview page around the cards, and `kzcss preview` as a command: what
// it writes where, and its exit status, including for a failed import.
#include "preview/page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/style_list.h"
#include "kzcss/style_list.h"
#include "tool/run_tool.h"

namespace kztool {
namespace {

using kztool_test::ExamplePath;
using kztool_test::ReadFileText;
using kztool_test::RunTool;
using kztool_test::TempDir;
using kztool_test::WriteFile;

// Checks the preview page twice over: built directly by PreviewPage from a header and hand-made
// records, and produced by running the preview command. The direct tests look at fixed markup, the
// counts and the failure text. The command tests run the tool on a file or standard input and then
// read the page from the output file or from standard output. Expected numbers come from counting
// pieces of markup, overlapping matches included, so a search text must be specific enough to
// match once per item.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Only the style type and the name are filled in. In the page's counts type 1 is a paragraph, 2 a
// character style and 0 a conversion that ended.
StyleRecord Record(uint16_t style_type) {
  StyleRecord r = EmptyRecord();
  KzPutU16(r.fixed.data() + KZ_RECORD_STYLE_TYPE, 0, style_type);
  r.name =
      std::u16string(u"x");  // built, not assigned: GCC 12 warns falsely on assigning a literal
  return r;
}

TEST(PreviewPage, PolicyComesFirstAndTheHeaderCountsEachKind) {
  std::vector<StyleRecord> records{Record(1), Record(1), Record(2),
                                   Record(0), Record(0), Record(0)};
  PreviewHeader header;
  // Has a tag, an ampersand and a quote, since the path appears in both the title and the body and
  // must be escaped in each.
  header.file = "sheets/<b>&\".css";
  header.file_read = true;
  header.file_bytes = 12345;
  header.imported = true;
  header.block_bytes = 2000;
  std::string page = PreviewPage(header, records);

  // Nothing that could load or run comes before the policy.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                       "style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'\">",
                       0),
            0u)
      << page.substr(0, 300);
  EXPECT_EQ(Count(page, "<style>"), 1u);
  EXPECT_EQ(Count(page, "<script"), 0u);
  EXPECT_NE(page.find("<title>kzcss preview: sheets/&lt;b&gt;&amp;&quot;.css</title>"),
            std::string::npos);
  EXPECT_NE(page.find("<code>sheets/&lt;b&gt;&amp;&quot;.css</code>"), std::string::npos);
  EXPECT_NE(page.find("12,345 bytes"), std::string::npos);
  EXPECT_NE(page.find("6 styles in a block of 2,000 bytes"), std::string::npos);
  EXPECT_NE(page.find("<li class=\"k-p\"><b>2</b> paragraph</li>"), std::string::npos);
  EXPECT_NE(page.find("<li class=\"k-c\"><b>1</b> character</li>"), std::string::npos);
  // A table cell count of zero is still listed, whereas the entry for other types appears only
  // when there is such a record.
  EXPECT_NE(page.find("<li class=\"k-t\"><b>0</b> table cell</li>"), std::string::npos);
  EXPECT_NE(page.find("<li class=\"k-x\"><b>3</b> conversion ended</li>"), std::string::npos);
  EXPECT_EQ(page.find("<li class=\"k-u\""), std::string::npos);  // no record of another type
  // The trailing space in the search text matches the card class whatever kind class follows it.
  EXPECT_EQ(Count(page, "<section class=\"card "), records.size());
  EXPECT_LT(page.find("id=\"s1\""), page.find("id=\"s6\""));
}

TEST(PreviewPage, AFailedImportShowsItsErrorAndNoCards) {
  PreviewHeader header;
  header.file = "a.css";
  header.file_read = true;
  header.file_bytes = 3;
  // `imported` is not set here, and the angle brackets check that the message is escaped as well.
  header.failure = "import failed: <no style rule> (status 9)";
  std::string page = PreviewPage(header, {});
  EXPECT_NE(page.find("<p class=\"failed\">import failed: &lt;no style rule&gt; (status 9)</p>"),
            std::string::npos);
  EXPECT_EQ(page.find("class=\"counts\""), std::string::npos);
  EXPECT_EQ(Count(page, "<section"), 0u);
  EXPECT_NE(page.find("</html>\n"), std::string::npos);
}

// --- The command.

TEST(PreviewCommand, WritesOneCardPerImportedRecordToTheOutputFile) {
  TempDir dir;
  std::string page_path = dir.File("page.html");
  auto run = RunTool({"preview", ExamplePath("document.css"), "-o", page_path});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // With -o the page goes to the file alone.
  EXPECT_EQ(run.out, "");
  std::string page = ReadFileText(page_path);
  // The import listing gives the expected number of records independently of the preview, so the
  // example sheet can grow without changing this test.
  auto listed = RunTool({"import", ExamplePath("document.css")});
  ASSERT_EQ(listed.exit_code, 0);
  size_t records = Count(listed.out, "\nrecord ");
  // Keeps the comparisons below from passing on an empty listing, where 0 would equal 0.
  EXPECT_GT(records, 20u);
  EXPECT_EQ(Count(page, "<section class=\"card "), records);
  EXPECT_EQ(Count(page, "<details><summary>"), records);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"page.html"});  // no temporary left
}

TEST(PreviewCommand, ReadsStandardInputAndWritesStandardOutput) {
  // The dash selects standard input, and the second argument is the text fed to it. The inline
  // rule yields a character style, so both kinds pass through.
  auto run = RunTool({"preview", "-"}, "h1 { color: #123456 }\nem { display: inline }\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("<code>standard input</code>"), std::string::npos);
  EXPECT_EQ(Count(run.out, "<section class=\"card "), 2u);
  EXPECT_NE(run.out.find("color:#123456"), std::string::npos);
  EXPECT_NE(run.out.find("<h2>em</h2><span class=\"kind\">character"), std::string::npos);
}

struct FailureCase {
  const char* label;
  std::vector<std::string> args;  // "OUT" stands for the page file
  std::string input;              // written to "in.css" when not empty
  // 1 is a failed import, 2 a wrong command line and 3 a file that cannot be opened.
  int exit_code;
  std::string on_the_page;  // empty: no page expected
  std::string on_stderr;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

class PreviewFailure : public ::testing::TestWithParam<FailureCase> {};

// A failed import or an unreadable file still leaves a page that shows the error, while the exit
// status stays non-zero. Only a usage error leaves none.
TEST_P(PreviewFailure, ExitsAsTheOtherCommandsAndStillWritesThePage) {
  const FailureCase& c = GetParam();
  TempDir dir;
  if (!c.input.empty()) WriteFile(dir.File("in.css"), c.input);
  std::vector<std::string> args;
  // The temporary directory exists only once the test runs, so the table names its files by the
  // placeholders OUT and IN, replaced here. Other arguments pass unchanged.
  for (const std::string& a : c.args)
    args.push_back(a == "OUT" ? dir.File("page.html") : a == "IN" ? dir.File("in.css") : a);
  auto run = RunTool(args);
  EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
  EXPECT_NE(run.err.find(c.on_stderr), std::string::npos) << run.err;
  std::string page = ReadFileText(dir.File("page.html"));
  if (c.on_the_page.empty()) {
    // Relies on ReadFileText giving an empty string when the file was never written.
    EXPECT_EQ(page, "");
  } else {
    // The closing tag is not part of the search, so the message may go on after the expected text.
    EXPECT_NE(page.find("<p class=\"failed\">" + c.on_the_page), std::string::npos) << page;
    EXPECT_EQ(Count(page, "<section"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Command, PreviewFailure,
    ::testing::Values(
        FailureCase{"no_rule",
                    {"preview", "IN", "-o", "OUT"},
                    "/* nothing */",
                    1,
                    "import failed: no style rule in input (status 9)",
                    "kzcss: import failed: no style rule in input (status 9)"},
        FailureCase{"missing_file",
                    {"preview", "/nonexistent/x.css", "-o", "OUT"},
                    "",
                    3,
                    "cannot open /nonexistent/x.css",
                    "kzcss: cannot open /nonexistent/x.css"},
        FailureCase{"no_file_named", {"preview", "-o", "OUT"}, "", 2, "", "FILE is required"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) {
      return std::string(info.param.label);
    });

}  // namespace
}  // namespace kztool
