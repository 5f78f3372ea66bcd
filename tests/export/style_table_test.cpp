// Finding the style table and walking its records: tables, sections, the
// records that are skipped, and blocks whose offsets lead outside them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "export/export_block.h"
#include "wire/blocks.h"

namespace kzcss::testing {
namespace {

// Makes the smallest record that still exports a rule. One valid bit is set, so the tests can vary
// the name, type or lengths and compare with Rule(name).
RecordLayout Char(std::u16string name, uint16_t type = 2) {
  RecordLayout r;
  r.styleType = type;
  r.charValid = 0x8;  // exactly "font-style: normal" (and "display: inline")
  r.name = std::move(name);
  return r;
}

std::string Rule(const std::string& selector) {
  return RuleText(selector, {"font-style: normal", "display: inline"});
}

TEST(StyleTableLocation, ThroughTwoTablesWhateverTheSections) {
  BlockLayout layout;
  // The first table has a 36-byte head and a 5-byte body, the second a head alone. From offset 20
  // the style table therefore stands at 20 + 36 + 5 + 36 = 97.
  layout.tableBodies = {5, 0};
  layout.tableOffset = 20;
  layout.sectionCount = 7;  // not used when the tables lead the way
  layout.records = {Char(u"a")};
  BuiltBlock built = BuildBlock(layout);
  EXPECT_EQ(built.styleTable, 20u + 36 + 5 + 36);
  ExportResult out = ExportToMemory(built.bytes);
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.css, Rule("a"));
}

TEST(StyleTableLocation, ThroughSections) {
  BlockLayout one;
  one.records = {Char(u"a")};
  BuiltBlock built = BuildBlock(one);
  // "Doc" with a 10-byte body: 26 bytes after the section offset.
  EXPECT_EQ(built.styleTable, 14u + 26);
  EXPECT_EQ(ExportToMemory(built.bytes).css, Rule("a"));

  BlockLayout three;
  three.sectionOffset = 30;
  // A section takes 10 bytes plus two per name unit plus its body: 10, then 10 + 22 + 3 = 35, then
  // 10 + 2 + 1000 = 1012. The style table follows at 30 + 1057 = 1087.
  three.sections = {{u"", 2, 0}, {u"Longer name", 2, 3}, {u"x", 2, 1000}};
  three.records = {Char(u"b")};
  built = BuildBlock(three);
  EXPECT_EQ(built.styleTable, 30u + 10 + (10 + 22 + 3) + (10 + 2 + 1000));
  EXPECT_EQ(ExportToMemory(built.bytes).css, Rule("b"));
}

TEST(StyleTableLocation, RecordsStartAfterTheThreeLengths) {
  BlockLayout layout;
  // All three lengths are nonzero and differ, so a walk that left one out would look for the first
  // record at the wrong byte.
  layout.length8 = 40;
  layout.length36 = 3;
  layout.length38 = 1;  // odd start: every field stands at an odd address
  layout.records = {Char(u"a"), Char(u"b")};
  EXPECT_EQ(ExportToMemory(layout).css, Rule("a") + Rule("b"));
}

TEST(StyleTableLocation, SectionOfAnotherTypeIsBadInput) {
  // 0x0102 has 2 as its low byte, so it catches a check that compares only one byte of the type.
  for (uint16_t type : {uint16_t{0}, uint16_t{1}, uint16_t{3}, uint16_t{0x0102}}) {
    BlockLayout layout;
    // The good section comes first, so the type has to be checked for each section passed and not
    // just for the first.
    layout.sections = {{u"Doc", 2, 4}, {u"Bad", type, 4}};
    layout.records = {Char(u"a")};
    ExportResult out = ExportToMemory(layout);
    EXPECT_EQ(out.status, 1) << type;
    EXPECT_TRUE(out.block.empty());
  }
}

// setup turns a layout with one exportable record into one that yields no rule, and runs before
// the block is built.
struct EmptyCase {
  const char* label;
  std::function<void(BlockLayout&)> setup;
};

// Having nothing to export is a success, not an error: status 0 and size 0. A name length of 2
// bytes has room for the zero unit alone, so it counts as an empty name.
TEST(StyleTableWalk, TablesWithoutExportableRecordsGiveAnEmptyText) {
  const std::vector<EmptyCase> cases = {
      {"size 48", [](BlockLayout& s) { s.tableSize = 48; }},
      {"size 0", [](BlockLayout& s) { s.tableSize = 0; }},
      {"no records counted", [](BlockLayout& s) { s.styleCount = 0; }},
      {"style type 3", [](BlockLayout& s) { s.records[0].styleType = 3; }},
      {"style type 0", [](BlockLayout& s) { s.records[0].styleType = 0; }},
      {"name length 2", [](BlockLayout& s) { s.records[0].nameLength = 2; }},
      {"name length 0", [](BlockLayout& s) { s.records[0].nameLength = 0; }},
      {"character style with nothing valid", [](BlockLayout& s) { s.records[0].charValid = 0; }},
  };
  for (const EmptyCase& c : cases) {
    BlockLayout layout;
    layout.records = {Char(u"a")};
    c.setup(layout);
    ExportResult out = ExportToMemory(layout);
    EXPECT_EQ(out.status, 0) << c.label;
    EXPECT_EQ(out.size, 0u) << c.label;
    // The host still gets a block: one zero byte.
    EXPECT_EQ(out.block, std::vector<uint8_t>{0}) << c.label;
  }
}

TEST(StyleTableWalk, SizeOf49HoldsRecords) {
  BlockLayout layout;
  layout.records = {Char(u"a")};
  // 49 is the first size above the 48 that counts as empty. The record is far longer than the one
  // byte this adds and is still exported, so the size decides whether there are records and does
  // not bound them.
  layout.tableSize = 49;
  EXPECT_EQ(ExportToMemory(layout).css, Rule("a"));
}

struct WalkCase {
  const char* label;
  std::vector<RecordLayout> records;
  std::string css;
};

// One exportable record named [Normal], in any case, is left out, and later ones are exported: a,
// [normal], [NORMAL], [Normal] gives rules for a and the last two. A record already skipped for
// its type does not count as that one.
TEST(StyleTableWalk, RecordsAreVisitedInOrderAndSkippedByRule) {
  RecordLayout withExtensions = Char(u"ext");
  // The next record is found through the record size, not the end of the name. A walk that stopped
  // after the name would read these 0xEE bytes as a record.
  withExtensions.extra = std::vector<uint8_t>(52, 0xEE);
  RecordLayout shortName = Char(u"x");
  shortName.nameLength = 2;
  RecordLayout paragraphNormal = Char(u"[Normal]", 1);
  const std::vector<WalkCase> cases = {
      {"order kept", {Char(u"b"), Char(u"a"), Char(u"c")}, Rule("b") + Rule("a") + Rule("c")},
      {"extensions stepped over", {withExtensions, Char(u"next")}, Rule("ext") + Rule("next")},
      {"type 3 and empty names skipped", {Char(u"a", 3), shortName, Char(u"b")}, Rule("b")},
      {"normal skipped once, any case",
       {Char(u"a"), Char(u"[normal]"), Char(u"[NORMAL]"), Char(u"[Normal]")},
       Rule("a") + Rule("[NORMAL]") + Rule("[Normal]")},
      {"normal paragraph style skipped", {paragraphNormal, Char(u"b")}, Rule("b")},
      {"skipped records do not use up the normal skip",
       {Char(u"[NORMAL]", 3), Char(u"[NORMAL]")},
       ""},
      {"names that only start like it are exported",
       {Char(u"[NORMAL]x"), Char(u"NORMAL"), Char(u"[NORMAL")},
       Rule("[NORMAL]x") + Rule("NORMAL") + Rule("[NORMAL")},
  };
  for (const WalkCase& c : cases) {
    BlockLayout layout;
    layout.records = c.records;
    ExportResult out = ExportToMemory(layout);
    EXPECT_EQ(out.status, 0) << c.label;
    EXPECT_EQ(out.css, c.css) << c.label;
  }
}

TEST(StyleTableWalk, RecordSizeZeroRepeatsTheRecord) {
  BlockLayout layout;
  RecordLayout r = Char(u"same");
  // With size 0 the next record starts where this one does. The style count alone ends the walk,
  // so a count of 3 gives the same rule three times.
  r.recordSize = 0;
  layout.records = {r};
  layout.styleCount = 3;
  ExportResult out = ExportToMemory(layout);
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.css, Rule("same") + Rule("same") + Rule("same"));
}

// Each case breaks one piece of the walk so that it leaves the block. The
// block also holds a record that would be changed by its base style, so an
// export that checked late would change it.
struct MalformedCase {
  const char* label;
  // Changes the layout before the block is built, for faults the builder can be told to make.
  std::function<void(BlockLayout&)> setup;
  // Overwrites bytes of the finished block, for offsets and lengths that are wrong only once the
  // rest has been laid out.
  std::function<void(BuiltBlock&)> patch;
};

BlockLayout ChangeableBlock() {
  BlockLayout layout;
  RecordLayout root = Char(u"root");
  RecordLayout base = Char(u"base");
  base.fontHeight = -240;
  RecordLayout derived = Char(u"derived");
  // Base styles count from one, so 2 names the second record, base. The two share a height and
  // differ in italic, which gives the export both something to drop and something to keep.
  derived.baseStyle = 2;
  derived.fontHeight = -240;
  derived.italic = 1;
  layout.records = {root, base, derived};
  return layout;
}

// Both helpers overwrite in place and leave the block's length alone; at counts from the start of
// the block and must leave room for the whole value.
void PutU16(BuiltBlock& b, size_t at, uint16_t v) { wire::WriteU16(b.bytes.data() + at, v); }
void PutU32(BuiltBlock& b, size_t at, uint32_t v) { wire::WriteU32(b.bytes.data() + at, v); }

// Truncation counts from the block's end, where the name "derived" takes 16 bytes with its zero
// unit. Cutting one byte hits that name, and cutting 16 + 200 reaches into the 274-byte fixed part
// before it.
TEST(MalformedBlock, EveryPieceOutsideTheBlockIsBadInputAndNothingChanges) {
  namespace r = wire::record;
  auto none = [](BlockLayout&) {};
  auto unpatched = [](BuiltBlock&) {};
  // The patches depend on the default layout: the section offset at byte 4 and the first section
  // at byte 14. Its name "Doc" takes 6 bytes after the first 6, so the body length stands at 14 +
  // 6 + 6 = 26. Changing the default section moves these targets.
  const std::vector<MalformedCase> cases = {
      {"section offset past the end", none, [](BuiltBlock& b) { PutU32(b, 4, 0xFFFFFFF0u); }},
      {"section head cut", none,
       [](BuiltBlock& b) { PutU32(b, 4, static_cast<uint32_t>(b.bytes.size() - 3)); }},
      {"section name runs past the end", none, [](BuiltBlock& b) { PutU16(b, 14, 0xFFFF); }},
      {"section body runs past the end", none,
       [](BuiltBlock& b) { PutU32(b, 14 + 6 + 6, 0xFFFFFFFFu); }},
      {"second section missing", [](BlockLayout& s) { s.sectionCount = 2; },
       [](BuiltBlock& b) { PutU32(b, 14 + 12, static_cast<uint32_t>(b.bytes.size())); }},
      {"table offset past the end", [](BlockLayout& s) { s.tableBodies = {4}; },
       [](BuiltBlock& b) { PutU32(b, 10, 0xFFFFFFFFu); }},
      {"table head cut", [](BlockLayout& s) { s.tableBodies = {4}; },
       [](BuiltBlock& b) { PutU32(b, 10, static_cast<uint32_t>(b.bytes.size() - 35)); }},
      {"table body runs past the end", [](BlockLayout& s) { s.tableBodies = {4}; },
       [](BuiltBlock& b) { PutU32(b, 14 + 22, 0xFFFFFFF0u); }},
      {"more tables than the block holds",
       [](BlockLayout& s) {
         s.tableBodies = {4};
         // The count disagrees with the one table given. Even without bodies, 200 heads would need
         // 200 * 36 = 7200 bytes, far more than the block holds.
         s.tableCount = 200;
       },
       unpatched},
      {"style table head cut",
       [](BlockLayout& s) {
         // With no records the style table's head comes last, so cutting a single byte is enough
         // to break it.
         s.records.clear();
         s.truncateBy = 1;
       },
       unpatched},
      {"records start past the end", none,
       [](BuiltBlock& b) { PutU16(b, b.styleTable + 36, 0xFFFF); }},
      {"more records than the block holds", [](BlockLayout& s) { s.styleCount = 4; }, unpatched},
      {"last fixed part cut", [](BlockLayout& s) { s.truncateBy = 16 + 200; }, unpatched},
      {"last name cut by one byte", [](BlockLayout& s) { s.truncateBy = 1; }, unpatched},
      {"name length past the end", [](BlockLayout& s) { s.records[2].nameLength = 0xFFFF; },
       unpatched},
      {"record size past the end", [](BlockLayout& s) { s.records[1].recordSize = 0xFFFFFFFFu; },
       unpatched},
  };
  for (const MalformedCase& c : cases) {
    // Each case starts from a fresh layout, so that its fault is the only one in the block.
    BlockLayout layout = ChangeableBlock();
    c.setup(layout);
    BuiltBlock built = BuildBlock(layout);
    c.patch(built);
    ExportResult out = ExportToMemory(built.bytes);
    EXPECT_EQ(out.status, 1) << c.label;
    EXPECT_TRUE(out.block.empty()) << c.label;
    EXPECT_EQ(out.size, 0xDEADBEEFu) << c.label;
    EXPECT_EQ(out.input, built.bytes) << c.label << ": the block was changed";
  }
}

// The same block, well formed, is accepted and changed: the malformed cases
// above fail for their one fault alone.
TEST(MalformedBlock, TheUnbrokenBlockIsAcceptedAndChanged) {
  BuiltBlock built = BuildBlock(ChangeableBlock());
  ExportResult out = ExportToMemory(built.bytes);
  EXPECT_EQ(out.status, 0);
  // derived keeps just the italic, which differs from base.
  EXPECT_EQ(out.css, Rule("root") + Rule("base") +
                         RuleText("derived", {"font-style: italic", "display: inline"}));
  EXPECT_NE(out.input, built.bytes);
}

// The bounds check has to accept a piece whose end equals the block's size; a check that is off by
// one would refuse this block.
TEST(MalformedBlock, NameExactlyAtTheEndIsInside) {
  BlockLayout layout;
  layout.records = {Char(u"last")};
  // No extension bytes: the name's zero unit is the block's last byte.
  BuiltBlock built = BuildBlock(layout);
  // The fixed part takes 274 bytes and "last" with its zero unit 5 * 2 = 10. The assertion guards
  // the premise: with any bytes after the name, the test would no longer reach the limit.
  ASSERT_EQ(built.bytes.size(), built.recordOffsets[0] + 274 + 10);
  EXPECT_EQ(ExportToMemory(built.bytes).css, Rule("last"));
}

TEST(MalformedBlock, NameWithoutZeroUnitStopsAtItsLength) {
  BlockLayout layout;
  RecordLayout r = Char(u"abc");
  r.nameLength = 6;  // "abc" without its terminator
  // After the cut below, 280 of these 282 bytes remain. The export still succeeds, since no
  // further record is looked for through the last one's size.
  r.recordSize = 274 + 8;
  layout.records = {r};
  BuiltBlock built = BuildBlock(layout);
  // Cut the terminator off: the name is the block's last 6 bytes.
  built.bytes.resize(built.bytes.size() - 2);
  ExportResult out = ExportToMemory(built.bytes);
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.css, Rule("abc"));
}

// Five bytes hold 5 / 2 = 2 whole units, so the name ends after "ab" although the first byte of
// "c" lies within the length.
TEST(MalformedBlock, OddNameLengthReadsWholeUnitsOnly) {
  BlockLayout layout;
  RecordLayout r = Char(u"abc");
  r.nameLength = 5;  // two whole units and half of the third
  layout.records = {r};
  EXPECT_EQ(ExportToMemory(layout).css, Rule("ab"));
}

}  // namespace
}  // namespace kzcss::testing
