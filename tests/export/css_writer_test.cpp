// The CSS writer: the text of a rule, the quotes a face name gets, and the
// points at which pending text is written out.
#include "export/css_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/output_sink.h"
#include "model/style_factory.h"
#include "platform/platform.h"

namespace kzcss::testing {
namespace {

// A rule of one simple selector and the given declarations.
void AddRule(Stylesheet& sheet, const std::string& selector,
             const std::vector<std::pair<PropertyId, std::string>>& declarations) {
  const StyleFactory factory(sheet.arena());
  auto selectors = factory.CreateSelectorList();
  selectors->push_back(factory.CreateSimpleSelector(selector));
  auto list = factory.CreateDeclarationList();
  for (const auto& [id, value] : declarations)
    list->push_back(factory.CreateDeclaration(id, value));
  sheet.AddRule(factory.CreateRule(selectors, list));
}

// Writes `sheet` to memory and returns the text; `pendingAfter` gets what
// the writer left pending for the final flush.
std::string WriteToMemory(const Stylesheet& sheet, uint32_t* pendingAfter) {
  void* result = nullptr;
  uint32_t size = 0;
  OutputSink sink(SystemPlatform(), kInvalidFile, &result, &size);
  sink.Open();
  WriteRules(sheet, sink);
  *pendingAfter = sink.pending();
  sink.Flush();
  sink.Finish();
  Platform& platform = SystemPlatform();
  const char* text = static_cast<const char*>(platform.GlobalLock(result));
  std::string out(text, size);
  platform.GlobalUnlock(result);
  platform.GlobalFree(result);
  return out;
}

TEST(CssWriterTest, RulesInOrderWithFaceNamesQuoted) {
  Stylesheet sheet;
  AddRule(sheet, "Heading_1",
          {{prop::kTextAlign, "center"},
           {prop::kFontFamily, "Times New Roman"},
           {prop::kFontSize, "12pt"}});
  AddRule(sheet, "p", {{prop::kColor, "#FF0000"}});
  uint32_t pending = 0;
  const std::string text = WriteToMemory(sheet, &pending);
  EXPECT_EQ(text,
            "Heading_1 {\r\n\ttext-align: center;\r\n\tfont-family: 'Times New Roman';"
            "\r\n\tfont-size: 12pt;\r\n}\r\np {\r\n\tcolor: #FF0000;\r\n}\r\n");
  // Short text stays pending for the final flush.
  EXPECT_EQ(pending, text.size());
}

// A family name ends at the next quote of the kind it opened with, so the
// quotes are chosen to differ from those inside the name.
TEST(CssWriterTest, FaceNamesAreQuotedWithAKindTheyDoNotHold) {
  struct Case {
    PropertyId id;
    std::string value;
    std::string line;
  };
  const std::vector<Case> cases = {
      {prop::kFontFamily, "Arial", "font-family: 'Arial'"},
      {prop::kFontFamily, "Bob's Font", "font-family: \"Bob's Font\""},
      {prop::kFontFamily, "O'", "font-family: \"O'\""},
      {prop::kFontFamily, "12\" Ruler", "font-family: '12\" Ruler'"},
      // Holding both kinds, it cannot be enclosed whole: single quotes.
      {prop::kFontFamily, "Bob's \"Best\"", "font-family: 'Bob's \"Best\"'"},
      {prop::kFontFamily, "", "font-family: ''"},
      // Only face names are quoted at all.
      {prop::kQuotes, "x 'b'", "quotes: x 'b'"},
  };
  for (const Case& c : cases) {
    Stylesheet sheet;
    AddRule(sheet, "p", {{c.id, c.value}});
    uint32_t pending = 0;
    EXPECT_EQ(WriteToMemory(sheet, &pending), "p {\r\n\t" + c.line + ";\r\n}\r\n") << c.value;
  }
}

TEST(CssWriterTest, WritesOutOnceSixThousandBytesArePendingAfterARule) {
  Stylesheet sheet;
  // Each rule is a little over 5000 bytes: the first stays pending, the
  // second pushes the pending text past 6000 and both are written out.
  const std::string value(5000, 'x');
  AddRule(sheet, "a", {{prop::kQuotes, value}});
  AddRule(sheet, "b", {{prop::kQuotes, value}});
  AddRule(sheet, "c", {{prop::kQuotes, value}});
  uint32_t pending = 0;
  const std::string text = WriteToMemory(sheet, &pending);
  const std::string one = "a {\r\n\tquotes: " + value + ";\r\n}\r\n";
  ASSERT_EQ(text.size(), 3 * one.size());
  // After "a" and "b" were written out, only "c" is pending.
  EXPECT_EQ(pending, one.size());
}

}  // namespace
}  // namespace kzcss::testing
