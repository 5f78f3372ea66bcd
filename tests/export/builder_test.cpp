// One record in, one rule's CSS out, for what a style list in JSON cannot
// hold or the screen the data cases run at cannot show: a name length that
// claims more than the name, other screen resolutions, and the names that
// end an export. The worked examples of records and their rules (names,
// paragraph attributes, frames, lists, character attributes and the
// "display" lines) are data: tests/data/export/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/export_block.h"
#include "platform/platform.h"
#include "support/conversion_calls.h"
#include "support/fault_injecting_platform.h"
#include "support/test_platform.h"

namespace kzcss::testing {
namespace {

// Every case runs at a screen resolution of 96 pixels per inch unless it
// sets another.
class BuilderTest : public ::testing::Test {
 protected:
  BuilderTest() : faults_(SystemPlatform()), use_(faults_) { faults_.SetScreenPixelsPerInch(96); }

  ExportResult ExportOne(const RecordLayout& record) {
    BlockLayout layout;
    layout.records = {record};
    return ExportToMemory(layout);
  }

  FaultInjectingPlatform faults_;
  ScopedTestPlatform use_;
};

// The body test goes by nameLength: "body" followed by a further zero unit
// is written as "body", but its name length of 12 bytes is not that of
// "body", so the style keeps its margin.
TEST_F(BuilderTest, BodyWithALongerNameLengthGetsAMargin) {
  RecordLayout r;
  r.name = u"body";
  r.nameLength = 12;
  r.extra = {0, 0};  // the two further name bytes the field claims
  ExportResult out = ExportOne(r);
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(out.css, RuleText("body", {"text-align: left", "margin: 0pt 0pt 0pt 0pt",
                                       "font-style: normal"}));
  EXPECT_EQ(out.size, out.css.size());
}

TEST_F(BuilderTest, FrameWidthFollowsTheScreenResolution) {
  struct Case {
    int dpi;
    uint16_t twips;
    std::string width;
  };
  const std::vector<Case> cases = {
      {96, 1440, "96px"}, {120, 1440, "120px"},
      {72, 1440, "72px"}, {72, 10, "1px"},  // 0.5px rounds up
      {72, 9, "1px"},                       // 0.45px would round to nothing
      {120, 5, "1px"},                      // 0.42px
  };
  for (const Case& c : cases) {
    RecordLayout r;
    r.frameFlags = 0x0F;
    r.frameWidth = c.twips;
    faults_.SetScreenPixelsPerInch(c.dpi);
    ExportResult out = ExportOne(r);
    EXPECT_NE(out.css.find("\tborder-width: " + c.width + ";"), std::string::npos)
        << c.dpi << " " << c.twips << "\n"
        << out.css;
  }
}

TEST_F(BuilderTest, ForbiddenNameCharactersEndTheExport) {
  for (char16_t bad : std::u16string(u"#{}/@\\")) {
    BlockLayout layout;
    RecordLayout good;
    good.name = u"first";
    RecordLayout r;
    r.name = std::u16string(u"x") + bad + u"y";
    layout.records = {good, r};
    ExportResult out = ExportToMemory(layout);
    EXPECT_EQ(out.status, 11) << static_cast<char>(bad);
    // Nothing is written, not even the earlier rule, and nothing handed over.
    EXPECT_TRUE(out.block.empty());
    EXPECT_EQ(out.size, 0xDEADBEEFu);
    EXPECT_EQ(faults_.liveBlocks(), 0);
  }
}

}  // namespace
}  // namespace kzcss::testing
