// The records a host keeps from an import: the list type import left to
// the host becomes "no list", nothing else changes, and the round trip
// hands export exactly those records.
#include <gtest/gtest.h>

#include <map>

#include "host/host_library.h"
#include "host/host_records.h"
#include "host/style_list.h"
#include "run_tool.h"

namespace kztool_test {
namespace {

using namespace kztool;

// Checks the step between import and export in which HostRecordsFromImport fills in the list type.
// The first test builds records with this helper and compares encoded bytes; the second takes real
// records through ImportCss and DecodeStyleList. The round-trip tests then run the whole tool and
// split its CSS with RulesBySelector, to see that a list appears just on the styles that asked for
// one. Bit 0x800 of the paragraph mask decides throughout: when it is clear the list type becomes
// 1, when it is set the imported value stays.
StyleRecord WithList(uint32_t para_valid, uint16_t list_type) {
  StyleRecord r = EmptyRecord();
  r.name = std::u16string(1, u'p');
  KzPutU32(r.fixed.data() + KZ_RECORD_PARA_VALID, 0, para_valid);
  KzPutU16(r.fixed.data() + KZ_RECORD_LIST_TYPE, 0, list_type);
  return r;
}

TEST(ToolHostRecords, ListTypeTakesTheHostDefaultOnlyWhereImportLeftIt) {
  struct Case {
    const char* label;
    uint32_t para_valid;
    uint16_t list_type;
    uint16_t host_list_type;
  };
  // The bit decides, not the value: 3 without 0x800 turns into 1, while 0 with 0x800 stays 0.
  // 0x80A includes 0x800, so its 1 is the import's own and merely equals the host's.
  const std::vector<Case> cases = {
      {"nothing set", 0, 0, 1},
      {"every paragraph bit but the list type's", 0xFFFFFFFFu & ~0x800u, 0, 1},
      {"a value without its bit is the host's", 0x1000, 3, 1},
      {"bullets set by import", 0x800, 2, 2},
      {"no list set by import", 0x80A, 1, 1},
      {"lower-case roman numerals set by import", 0x800 | 0x1000, 7, 7},
      {"a set bit keeps even 0", 0x800, 0, 0},
  };
  std::vector<StyleRecord> imported;
  for (const Case& c : cases) {
    imported.push_back(WithList(c.para_valid, c.list_type));
    // Gives the record its encoded bytes, as if it had come from an import, so that the check for
    // an emptied original below has something to detect.
    imported.back().original = EncodeRecord(imported.back());
  }
  std::vector<StyleRecord> host = HostRecordsFromImport(imported);
  ASSERT_EQ(host.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    EXPECT_EQ(host[i].U16(KZ_RECORD_LIST_TYPE), cases[i].host_list_type);
    EXPECT_TRUE(host[i].original.empty()) << "stale import bytes would hide the change";
    // Every other byte of the record is the import's.
    std::vector<uint8_t> expected = EncodeRecord(imported[i]);
    // Patches the two list type bytes in the import's encoding and nothing else, so a change
    // anywhere else in the host record shows up as a difference.
    KzPutU16(expected.data() + KZ_RECORD_LIST_TYPE, 0, cases[i].host_list_type);
    EXPECT_EQ(EncodeRecord(host[i]), expected);
  }
}

TEST(ToolHostRecords, StylesImportedFromCssKeepTheirOrderAndTheirLists) {
  const std::string css =
      "p { color: red }\n"
      "ul { list-style-type: square }\n"
      "ol { list-style: lower-roman inside }\n"
      "dl { list-style-type: none }\n"
      "em { display: inline; font-style: italic }\n"
      "td { padding-left: 2pt }\n"
      ".gone { display: none }\n";
  ImportOutcome outcome = ImportCss(std::vector<uint8_t>(css.begin(), css.end()));
  ASSERT_EQ(outcome.status, 0);
  std::vector<StyleRecord> imported;
  std::string error;
  ASSERT_TRUE(DecodeStyleList(outcome.block, imported, error)) << error;
  std::vector<StyleRecord> host = HostRecordsFromImport(imported);
  // Names are compared by position, which checks the order as well. The .gone style still has its
  // record although its display is none.
  const std::vector<std::pair<std::u16string, uint16_t>> expected = {
      {u"p", 1}, {u"ul", 2}, {u"ol", 7}, {u"dl", 1}, {u"em", 1}, {u"td", 1}, {u".gone", 1}};
  // Stops the test here on a wrong count, since the loop indexes host and imported by the expected
  // size.
  ASSERT_EQ(host.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(host[i].name, expected[i].first);
    EXPECT_EQ(host[i].U16(KZ_RECORD_LIST_TYPE), expected[i].second);
    EXPECT_EQ(host[i].extensions.size(), imported[i].extensions.size());
    // The host's value goes in without its bit being set: p ends with list type 1 and an unchanged
    // mask.
    EXPECT_EQ(host[i].U32(KZ_RECORD_PARA_VALID), imported[i].U32(KZ_RECORD_PARA_VALID));
  }
  // Import really left the list type to the host where it had no list.
  EXPECT_EQ(imported[0].U16(KZ_RECORD_LIST_TYPE), 0);
  // Without this, the 1 expected for p could have come from import itself and the test would prove
  // nothing about the host step.
  EXPECT_EQ(imported[0].U32(KZ_RECORD_PARA_VALID) & KZ_PARA_VALID_LIST_TYPE, 0u);
}

// The rules of exported CSS text, by selector.
std::map<std::string, std::string> RulesBySelector(const std::string& css) {
  // Walks the text rule by rule, with at standing on the first character of the next selector. For
  // "p {", a 16-character declaration line and "}", each ended by CR LF, open is 1, close is 21
  // and at becomes 26, the end of the text.
  std::map<std::string, std::string> rules;
  size_t at = 0;
  while (true) {
    size_t open = css.find(" {\r\n", at);
    if (open == std::string::npos) break;
    size_t close = css.find("\r\n}\r\n", open);
    // A rule without its closing line is left out of the map, so a caller looking for its selector
    // finds no entry.
    if (close == std::string::npos) break;
    // The 4 is the length of the opening mark. The stored body has no line end after its last
    // declaration, and a repeated selector keeps its last rule.
    rules[css.substr(at, open - at)] = css.substr(open + 4, close - open - 4);
    at = close + 5;
  }
  return rules;
}

TEST(ToolRoundtripHostRecords, OnlyStylesWithAListComeBackWithOne) {
  struct Case {
    const char* css;
    const char* selector;
    std::vector<const char*> present;  // declaration lines of the rule
    bool has_list;
  };
  // The cases without a list still name a line that must come out, so an empty rule cannot pass
  // for one without a list. The expected margin of h1 is 1in written as 72pt.
  const std::vector<Case> cases = {
      {"p { color: red }", "p", {"\tcolor: #FF0000;"}, false},
      {"h1 { font-weight: bold; margin-left: 1in }",
       "h1",
       {"\tmargin: 0pt 0pt 0pt 72pt;", "\tfont-weight: bold;"},
       false},
      {"li { display: list-item }", "li", {"\ttext-align: left;"}, false},
      {"table { display: table }", "table", {"\ttext-align: left;"}, false},
      {"dl { list-style-type: none }", "dl", {"\tmargin: 0pt 0pt 0pt 18pt;"}, false},
      {"ul { list-style-type: square }",
       "ul",
       {"\tlist-style-type: square;", "\tlist-style-position: outside;"},
       true},
      {"ul { list-style-type: disc }", "ul", {"\tlist-style-type: disc;"}, true},
      {"ol { list-style: lower-roman inside }",
       "ol",
       {"\tlist-style-type: lower-roman;", "\tlist-style-position: inside;"},
       true},
      {"ol { list-style-type: upper-alpha }", "ol", {"\tlist-style-type: upper-alpha;"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.css);
    ToolRun run = RunTool({"roundtrip", "-"}, c.css);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    auto rules = RulesBySelector(run.out);
    // Must come before the lookup below, because operator[] on a map would add an empty rule for a
    // missing selector.
    ASSERT_EQ(rules.count(c.selector), 1u) << run.out;
    const std::string& rule = rules[c.selector];
    // The line ends put around the rule let its first and last declarations match as whole lines
    // too, and keep a part of a longer line from matching.
    for (const char* line : c.present)
      EXPECT_NE(("\r\n" + rule + "\r\n").find(std::string("\r\n") + line + "\r\n"),
                std::string::npos)
          << line << " in\n"
          << rule;
    // The shared prefix covers both the type and the position, so a style without a list may have
    // neither.
    EXPECT_EQ(rule.find("list-style") != std::string::npos, c.has_list) << rule;
  }
}

TEST(ToolRoundtripHostRecords, DocumentListsStayOnTheListStyles) {
  ToolRun run = RunTool({"roundtrip", ExamplePath("document.css")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  auto rules = RulesBySelector(run.out);
  // Guards the loop below, which would pass without checking anything if the map were empty.
  ASSERT_GT(rules.size(), 20u) << run.out;
  for (const auto& [selector, rule] : rules) {
    SCOPED_TRACE(selector);
    // rfind with position 0 tests for a prefix, so ul and ol selectors with a class, such as
    // ol.steps, count as list styles.
    bool list_style = selector.rfind("ul", 0) == 0 || selector.rfind("ol", 0) == 0;
    EXPECT_EQ(rule.find("list-style-type") != std::string::npos, list_style) << rule;
  }
  EXPECT_NE(rules["ol.steps"].find("\tlist-style-type: lower-roman;"), std::string::npos)
      << rules["ol.steps"];
}

}  // namespace
}  // namespace kztool_test
