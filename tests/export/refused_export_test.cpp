// A refused export changes nothing: a malformed block (status 1) or a style
// name that cannot become a selector (status 11) is found before the output
// is opened and before any record is changed, so the host's block and file
// are exactly as they were, and no output block is ever made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "export/export_block.h"
#include "kzcss/kzcss.h"
#include "platform/platform.h"
#include "support/conversion_calls.h"
#include "support/fault_injecting_platform.h"
#include "support/temp_file.h"
#include "support/test_platform.h"
#include "wire/blocks.h"

namespace kzcss::testing {
namespace {

namespace r = wire::record;

// What the file holds before the call; the export starts at kPosition.
const std::string kOldFile = "KEEP" + std::string(300, 'z');
constexpr off_t kPosition = 4;

// Where the output goes, and whether it can be opened at all.
enum class Output { File, Memory, FileThatCannotBeCut, MemoryWithoutResult };

const char* Label(Output o) {
  switch (o) {
    case Output::File:
      return "file";
    case Output::Memory:
      return "memory";
    case Output::FileThatCannotBeCut:
      return "file that cannot be cut";
    case Output::MemoryWithoutResult:
      return "memory without a result address";
  }
  return "?";
}

RecordLayout Char(std::u16string name) {
  RecordLayout rec;
  rec.styleType = 2;
  rec.charValid = 0xA;  // font size and slant
  rec.name = std::move(name);
  return rec;
}

// Four character styles. The second is based on itself, so an export that
// got as far as building it would clear its font size and slant in the
// host's block before it reached the third record, the one the cases vary.
BlockLayout FourStyles(RecordLayout third) {
  RecordLayout root = Char(u"root");
  RecordLayout self = Char(u"self");
  self.baseStyle = 2;
  self.fontHeight = -240;
  RecordLayout last = Char(u"last");
  last.baseStyle = 2;
  last.fontHeight = -240;
  last.italic = 1;
  BlockLayout layout;
  layout.records = {root, self, std::move(third), last};
  return layout;
}

// What FourStyles exports with the given third rule: "self" keeps nothing
// of its own, "last" keeps what differs from the cleared "self".
std::string FourStylesCss(const std::string& third) {
  return RuleText("root", {"font-style: normal", "display: inline"}) + third +
         RuleText("last", {"font-size: 12pt", "font-style: italic", "display: inline"});
}

struct RefusedCase {
  const char* label;
  std::function<void(BlockLayout&)> setup;
  uint16_t status;
};

std::vector<RefusedCase> RefusedCases() {
  auto third = [](std::u16string name) {
    return [=](BlockLayout& b) { b.records[2].name = name; };
  };
  return {
      {"bad name in the third record", third(u"x#y"), 11},
      {"slash in the third record", third(u"a/b"), 11},
      {"backslash in the third record", third(u"back\\slash"), 11},
      {"bad name in the first record", [](BlockLayout& b) { b.records[0].name = u"@x"; }, 11},
      {"bad name in the last record", [](BlockLayout& b) { b.records[3].name = u"c}"; }, 11},
      {"bad name of a paragraph style",
       [](BlockLayout& b) {
         b.records[2].styleType = 1;
         b.records[2].name = u"{p";
       },
       11},
      {"section of type 3", [](BlockLayout& b) { b.sections[0].type = 3; }, 1},
      {"one record more than the block holds", [](BlockLayout& b) { b.styleCount = 5; }, 1},
      {"last name cut by one byte", [](BlockLayout& b) { b.truncateBy = 1; }, 1},
      // The bounds of the whole walk are checked before any name.
      {"bad name in a block that is also cut short",
       [](BlockLayout& b) {
         b.records[0].name = u"x#y";
         b.truncateBy = 1;
       },
       1},
  };
}

class RefusedExport : public ::testing::Test {
 protected:
  RefusedExport() : platform_(SystemPlatform()), use_(platform_) {}

  struct Outcome {
    uint16_t status;
    std::vector<uint8_t> input;  // the host's block afterwards
    std::string file;            // the file afterwards ("" for memory)
    off_t position = -1;         // the file's position afterwards
    KzHandle result;
    uint32_t size;
  };

  Outcome Run(const std::vector<uint8_t>& bytes, Output output) {
    GlobalHandle input = MakeGlobalBlock(bytes);
    TempFile file;
    const bool toFile = output == Output::File || output == Output::FileThatCannotBeCut;
    if (toFile) {
      EXPECT_EQ(write(file.fd(), kOldFile.data(), kOldFile.size()),
                static_cast<ssize_t>(kOldFile.size()));
      EXPECT_EQ(lseek(file.fd(), kPosition, SEEK_SET), kPosition);
    }
    platform_.Reset();
    platform_.FailTruncate(output == Output::FileThatCannotBeCut);
    Outcome out;
    out.result = kUntouched;
    out.size = kSizeUntouched;
    KzHandle* result = output == Output::MemoryWithoutResult ? nullptr : &out.result;
    out.status = ExportOnTestPlatform(static_cast<KzHandle>(input), toFile ? file.fd() : -1, result,
                                      nullptr, &out.size);
    platform_.FailTruncate(false);
    if (toFile) {
      out.file = file.Contents();
      out.position = lseek(file.fd(), 0, SEEK_CUR);
    } else if (out.status == 0) {
      FreeGlobalBlock(static_cast<GlobalHandle>(out.result));
    }
    out.input = ReadGlobalBlock(input);
    FreeGlobalBlock(input);
    return out;
  }

  static inline const KzHandle kUntouched = reinterpret_cast<KzHandle>(0x1234);
  static constexpr uint32_t kSizeUntouched = 0xDEADBEEF;

  FaultInjectingPlatform platform_;
  ScopedTestPlatform use_;
};

TEST_F(RefusedExport, LeavesTheBlockAndTheOutputAsTheyWere) {
  for (const RefusedCase& c : RefusedCases()) {
    for (Output output :
         {Output::File, Output::Memory, Output::FileThatCannotBeCut, Output::MemoryWithoutResult}) {
      SCOPED_TRACE(std::string(c.label) + ", " + Label(output));
      BlockLayout layout = FourStyles(Char(u"third"));
      c.setup(layout);
      const std::vector<uint8_t> bytes = BuildBlock(layout).bytes;
      const Outcome out = Run(bytes, output);
      // The refusal wins over an output that could not be opened either.
      EXPECT_EQ(out.status, c.status);
      EXPECT_EQ(out.input, bytes) << "the host's block was changed";
      EXPECT_EQ(out.result, kUntouched);
      EXPECT_EQ(out.size, kSizeUntouched);
      // No output block was made, so none could leak or reach the host.
      EXPECT_EQ(platform_.globalAllocCalls(), 0);
      EXPECT_EQ(platform_.writeCalls(), 0);
      if (output == Output::File || output == Output::FileThatCannotBeCut) {
        EXPECT_EQ(out.file, kOldFile) << "the file was cut or written";
        EXPECT_EQ(out.position, kPosition);
      }
    }
  }
}

// The same block with a good third record is exported, changed and written
// over the old file's tail, so the cases above fail for their fault alone;
// an output that cannot be opened is then what fails.
TEST_F(RefusedExport, TheSameBlockWithAGoodNameIsExported) {
  const std::string rules =
      FourStylesCss(RuleText("third", {"font-style: normal", "display: inline"}));
  const BuiltBlock built = BuildBlock(FourStyles(Char(u"third")));
  for (Output output :
       {Output::File, Output::Memory, Output::FileThatCannotBeCut, Output::MemoryWithoutResult}) {
    SCOPED_TRACE(Label(output));
    const Outcome out = Run(built.bytes, output);
    const bool opens = output == Output::File || output == Output::Memory;
    EXPECT_EQ(out.status, opens ? 0 : 5);
    if (output == Output::File) {
      EXPECT_EQ(out.file, kOldFile.substr(0, kPosition) + rules);
    }
    if (opens) {
      EXPECT_EQ(out.size, rules.size());
      // "self" lost its font size and both bits: the block did change.
      const uint8_t* self = out.input.data() + built.recordOffsets[1];
      EXPECT_EQ(wire::ReadU16(self + r::kFontHeight), 0);
      EXPECT_EQ(wire::ReadU32(self + r::kCharValid), 0u);
    } else {
      EXPECT_EQ(out.input, built.bytes);
    }
  }
}

// Only the names of records that are exported are judged: a record that the
// walk skips may hold any name.
TEST_F(RefusedExport, SkippedRecordsKeepTheirNamesUnjudged) {
  struct Case {
    const char* label;
    std::function<void(RecordLayout&)> third;
  };
  const std::vector<Case> cases = {
      {"style type 3", [](RecordLayout& t) { t.styleType = 3; }},
      {"style type 0", [](RecordLayout& t) { t.styleType = 0; }},
      {"name length 2", [](RecordLayout& t) { t.nameLength = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecordLayout third = Char(u"x#y");
    c.third(third);
    const Outcome out = Run(BuildBlock(FourStyles(third)).bytes, Output::File);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.file, kOldFile.substr(0, kPosition) + FourStylesCss(""));
  }
}

}  // namespace
}  // namespace kzcss::testing
