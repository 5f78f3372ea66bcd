// The left-out pieces on the preview page: which style a piece concerns,
// from its selector group cut into names as the reader cuts it, and a page
// that lists each piece under the right cards and nothing under the others.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "preview/left_out.h"
#include "run_tool.h"

namespace kztool {
namespace {

struct MatchCase {
  const char* reason;
  const char* group;
  const char* name;
  bool concerns;
};

TEST(PreviewLeftOut, APieceConcernsTheStylesItsGroupNames) {
  const MatchCase cases[] = {
      // Items at top-level commas, each a style; the group itself is none.
      {"unknown-property", "h1, h2", "h1", true},
      {"unknown-property", "h1, h2", "h2", true},
      {"unknown-property", "h1, h2", "h3", false},
      {"unknown-property", "h1, h2", "h1, h2", false},
      // A comma inside () or [] belongs to its item.
      {"refused-value", ":is(h1, h2) > a, p", ":is(h1, h2)>a", true},
      {"refused-value", ":is(h1, h2) > a, p", ":is(h1", false},
      {"refused-value", ":is(h1, h2) > a, p", "h2)>a", false},
      {"refused-value", ":is(h1, h2) > a, p", "p", true},
      {"unknown-property", "[title='a,b'], em", "[title='a,b']", true},
      {"unknown-property", "[title='a,b'], em", "b']", false},
      {"unknown-property", "[title='a,b'], em", "em", true},
      // A bracket never closed keeps the rest of the group in its item; a
      // closing one without an opening one is a byte like any other.
      {"unknown-property", "a[x, b", "b", false},
      {"unknown-property", "a[x, b", "a[x, b", true},
      {"unknown-property", "q), b", "b", true},
      {"unknown-property", "q), b", "q)", true},
      // White space: trimmed, runs shortened to one space, gone beside > and +.
      {"unused-word", "div   p ,  a  +  b", "div p", true},
      {"unused-word", "div   p ,  a  +  b", "div   p", false},
      {"unused-word", "div   p ,  a  +  b", "a+b", true},
      {"unused-word", "div   p ,  a  +  b", "a + b", false},
      {"refused-value", "ul >li,ol+ li", "ul>li", true},
      {"refused-value", "ul >li,ol+ li", "ol+li", true},
      // A group read over several lines: the reader hands it on without its
      // line breaks, and a break left in would still count as absent.
      {"unknown-property", "h1,h2 > a", "h2>a", true},
      {"unknown-property", "h1,h2 > a", "h1", true},
      {"unknown-property", "h1,\nh2 >\n\ta", "h2>a", true},
      {"unknown-property", "div\r\np", "divp", true},
      {"unknown-property", "div\r\np", "div p", false},
      // Items of spaces only, as the reader makes them.
      {"unknown-property", "h1, ,h2", " ", true},
      {"unknown-property", "h1,  ,h2", "", true},
      {"unknown-property", "h1,  ,h2", " ", false},
      {"empty-selector", "h1,,h2", "", false},
      {"empty-selector", "h1,,h2", "h2", true},
      // The import's pieces name their style exactly, commas and all.
      {"not-used", "h1, h2", "h1", false},
      {"not-used", "h1, h2", "h1, h2", true},
      {"display-ended", ":is(a, b)", ":is(a, b)", true},
      {"display-ended", ":is(a, b)", "a", false},
      // Between rules: no style at all, not even the one without a name.
      {"at-rule", "", "", false},
      {"stray-text", "", "", false},
  };
  for (const MatchCase& c : cases) {
    LeftOutPiece piece;
    piece.reason = c.reason;
    piece.selector = c.group;
    EXPECT_EQ(PieceConcernsStyle(piece, c.name), c.concerns)
        << c.reason << " in \"" << c.group << "\" for the style \"" << c.name << "\"";
  }
}

// The texts of the left-out lines in the card named `name` (as escaped on
// the page), the markup of the place taken away; "absent" when the page has
// no such card.
std::vector<std::string> LeftOutLines(const std::string& page, const std::string& name) {
  const size_t heading = page.find("<h2>" + name + "</h2>");
  if (heading == std::string::npos) return {"absent"};
  const size_t end = page.find("</section>", heading);
  const std::string card = page.substr(heading, end - heading);
  std::vector<std::string> lines;
  const std::string open = "<li><span class=\"at\">";
  for (size_t at = card.find(open); at != std::string::npos; at = card.find(open, at)) {
    at += open.size();
    const size_t close = card.find("</li>", at);
    std::string line = card.substr(at, close - at);
    const size_t span_end = line.find("</span>");
    if (span_end != std::string::npos) line.erase(span_end, 7);
    lines.push_back(line);
  }
  return lines;
}

TEST(PreviewLeftOut, ThePageListsEachPieceUnderTheCardsOfItsStyles) {
  // UTF-8 with its mark, which the reader decodes to Windows-1252: places
  // count from 1 after the mark, a column in bytes of the decoded text, and
  // "\xC3\xA9" (e acute) is one byte there. The @media block is skipped
  // whole, so its h1 rule adds nothing.
  const std::string sheet =
      "\xEF\xBB\xBFh1,\n"
      "h2 > a, h1 { colr: red; color: #123456 }\n"  // colr at 2:14
      "em { content: \"it's\"; display: block }\n"  // content at 3:6
      "@media print { h1 { color: red } }\n"        // 4:1
      "p { color: #010203; color: #040506 }\n"      // the first color at 5:5
      ":is(h3, h4) { width: 3vh }\n"                // width at 6:15
      "strong { color: #000000 }\n"
      "p.caf\xC3\xA9 { content: \"\xC3\xA9\"; display: none }\n"  // 8:10, 8:24
      "}\n";                                                      // 9:1
  auto run = kztool_test::RunTool({"preview", "-"}, sheet);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string& page = run.out;

  const std::string colr = "2:14  unknown-property  colr";
  const std::map<std::string, std::vector<std::string>> expected = {
      // Named twice in its group, h1 still gets the piece once.
      {"h1", {colr}},
      {"h2&gt;a", {colr}},
      {"em",
       {"3:6  refused-value  content: &quot;it&#39;s&quot; (the filter keeps no value of "
        "this property)"}},
      // Name and text read in the code page, both shown as UTF-8.
      {"p.caf\xC3\xA9",
       {"8:10  refused-value  content: &quot;\xC3\xA9&quot; (the filter keeps no value of "
        "this property)",
        "8:24  display-ended  display: none (a style with this display is not converted "
        "further)"}},
      {"p", {"5:5  not-used  color: #010203 (a later declaration of the property wins)"}},
      {":is(h3, h4)", {"6:15  refused-value  width: 3vh (a unit the filter does not read: vh)"}},
      {"strong", {}},
  };
  for (const auto& [name, lines] : expected) {
    EXPECT_EQ(LeftOutLines(page, name), lines) << "card " << name;
    const size_t heading = page.find("<h2>" + name + "</h2>");
    const std::string card = page.substr(heading, page.find("</section>", heading) - heading);
    if (lines.empty()) {
      // A card without pieces has no list at all, not an empty one.
      EXPECT_EQ(card.find("class=\"lo\""), std::string::npos) << "card " << name;
    } else {
      EXPECT_NE(card.find("<details class=\"lo\"><summary>" + std::to_string(lines.size()) +
                          " left out</summary>"),
                std::string::npos)
          << "card " << name;
    }
  }
  EXPECT_EQ(page.find("<h2>h2</h2>"), std::string::npos);  // "h2 > a" is one style

  // The at-rule and the stray brace concern no card; the header counts them.
  EXPECT_NE(page.find("<p class=\"note\">Left out on no card (between rules, or of no style): "
                      "1 at-rule, 1 stray-text."),
            std::string::npos);
  EXPECT_EQ(page.find("@media print"), std::string::npos);
}

}  // namespace
}  // namespace kztool
