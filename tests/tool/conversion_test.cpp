// The tool on the example files: what import shows, and that the JSON
// form, the raw block, UTF-16 input, standard input and both export output
// paths all describe the same conversion.
#include <gtest/gtest.h>

#include <map>

#include "block_fixtures.h"
#include "host/style_list.h"
#include "record_json.h"
#include "run_tool.h"

namespace kztool_test {
namespace {

// Splits the person-readable listing into blocks keyed by record name.
std::map<std::string, std::string> BlocksByName(const std::string& listing) {
  // Lines before the first record header have no name to go under and are dropped. A record
  // without any lines gets no entry, and records sharing a name are joined in one entry.
  std::map<std::string, std::string> blocks;
  std::string current;
  size_t at = 0;
  while (at < listing.size()) {
    size_t end = listing.find('\n', at);
    // A last line without a newline runs to the end of the text; `at` then becomes size + 1 and
    // the loop stops.
    if (end == std::string::npos) end = listing.size();
    std::string line = listing.substr(at, end - at);
    // rfind with position 0 tests the prefix only. In "record 3: h1" the first ": " is at 8, so
    // the name starts at 10; a later ": " stays part of the name.
    if (line.rfind("record ", 0) == 0 && line.find(": ") != std::string::npos) {
      current = line.substr(line.find(": ") + 2);
    } else if (!current.empty()) {
      // The newline is put back so that an expected line ending in "\n" must match up to the end
      // of its line: "font size: 1" cannot pass for "font size: 11pt".
      blocks[current] += line + "\n";
    }
    at = end + 1;
  }
  return blocks;
}

// Works because the Latin-1 bytes have the same numbers as their Unicode characters, so each unit
// is the byte and a zero. After the byte order mark, 'h' becomes 68 00 in little-endian and 00 68
// in big-endian order.
std::string ToUtf16(const std::string& latin1, bool big_endian) {
  std::string out = big_endian ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
  for (char c : latin1) {
    char units[2] = {c, 0};
    if (big_endian) std::swap(units[0], units[1]);
    // The length is given because a zero byte would otherwise end the text early.
    out.append(units, 2);
  }
  return out;
}

// Looks up each expected line within its own record's block, so a value printed under the wrong
// record does not satisfy the check.
TEST(ToolImportListing, ShowsFieldsInTheUnitsOfAPerson) {
  ToolRun run = RunTool({"import", ExamplePath("document.css")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  auto blocks = BlocksByName(run.out);
  struct Expectation {
    const char* record;
    const char* line;
  };
  // Leading spaces are part of the expected text: two for a record's fields, four for the values
  // below its extensions, six for those of a table cell.
  const std::vector<Expectation> present = {
      {"body", "  font face: \"Times New Roman\"\n"},
      {"body", "  font size: 11pt\n"},
      {"body", "  line spacing: 120%\n"},
      {"h1", "  style type: paragraph style (1)\n"},
      {"h1", "  font size: 20pt\n"},
      {"h1", "  font weight: 700 (bold)\n"},
      {"h1", "  text colour: #000080\n"},
      {"h1", "  alignment: centre\n"},
      {"h1",
       "  pagination: keep with next, page break before, widow and orphan control (2 lines)\n"},
      {"h1", "    page break before: always (35)\n"},
      {"h1", "    page break after: avoid (36)\n"},
      {"p", "  alignment: justified\n"},
      {"p", "  space after: 6pt\n"},
      {"p.note", "  left indent: 36pt\n"},
      {"ul", "  list type: bullets (2)\n"},
      {"ul", "  bullet: disc (0xB7)\n"},
      {"ol.appendix", "  list type: upper-case letters (5)\n"},
      {"ol.steps", "  list type: lower-case roman numerals (7)\n"},
      {"ol.steps", "  left indent: 0pt\n"},
      {"li", "    display: list-item (23)\n"},
      {"em", "  style type: character style (2)\n"},
      {"em", "    display: inline (6)\n"},
      {".deleted", "  strike-out: yes\n"},
      {".deleted", "  text colour: #A00000\n"},
      {".inserted", "  background colour: #FFFF00\n"},
      {"pre", "    white space: pre (26)\n"},
      {"td", "    display: table-cell (19), table cell:\n"},
      {"td", "      padding left: 4pt\n"},
      {".sidebar", "    float: right (33)\n"},
      {".sidebar", "    width: 144pt\n"},
      {".stamp", "    position: absolute (30)\n"},
      {".stamp", "    top: 36pt\n"},
      {".stamp", "    height: 72pt\n"},
      {".hidden", "  style type: none (0): conversion ended at its display value\n"},
      {".hidden", "    display: none (21)\n"},
  };
  for (const Expectation& e : present) {
    SCOPED_TRACE(std::string(e.record) + ": " + e.line);
    // Checked before the lookup below, because operator[] would create an empty block for a
    // missing name and the failure would then print nothing useful.
    ASSERT_EQ(blocks.count(e.record), 1u) << run.out;
    EXPECT_NE(blocks[e.record].find(e.line), std::string::npos) << blocks[e.record];
  }
  // A display of "none" ends the conversion: the colour is not taken over.
  EXPECT_EQ(blocks[".hidden"].find("text colour"), std::string::npos) << blocks[".hidden"];
  // Grouped selectors give one record per name, never one for the group.
  EXPECT_EQ(blocks.count("h1, h2, h3"), 0u);
  // The name from inside the group must be there in its own right. This shows presence and not a
  // single record, since BlocksByName joins records of the same name.
  EXPECT_EQ(blocks.count("h2"), 1u);
}

// Imports one sheet twice, as JSON and as a raw block, then decodes the block here and writes it
// as JSON again. Any field the two forms show differently makes the texts differ.
TEST(ToolImportForms, JsonRawBlockAndListingAgree) {
  TempDir dir;
  const std::string css = ExamplePath("document.css");
  ToolRun json = RunTool({"import", "--json", css});
  ToolRun raw = RunTool({"import", "--raw", dir.File("block.bin"), css});
  ASSERT_EQ(json.exit_code, 0) << json.err;
  ASSERT_EQ(raw.exit_code, 0) << raw.err;
  EXPECT_TRUE(raw.out.empty());

  // The block holds zero bytes, so it is carried by length, first as a string and then as a byte
  // vector.
  std::string block_text = ReadFileText(dir.File("block.bin"));
  std::vector<uint8_t> block(block_text.begin(), block_text.end());
  std::vector<kztool::StyleRecord> records;
  std::string error;
  ASSERT_TRUE(kztool::DecodeStyleList(block, records, error)) << error;
  EXPECT_EQ(KzGetU32(block.data(), 4), 16u);
  EXPECT_EQ(KzGetU32(block.data(), 8), 100u);
  // The comparison is byte for byte, so the indent of 2 and the final newline must be the ones the
  // tool prints.
  EXPECT_EQ(kztool::StyleListToJson(records).dump(2) + "\n", json.out);

  kztool::Json list = kztool::Json::parse(json.out);
  ASSERT_TRUE(list.is_array());
  // The 32-bit value at offset 12 must equal the number of JSON objects, which ties the block's
  // header to the list.
  EXPECT_EQ(list.size(), KzGetU32(block.data(), 12));
  // Every record object carries its name first and its extensions last.
  for (const auto& record : list) {
    // This needs an object type that keeps insertion order: with sorted keys, "extensions" would
    // come ahead of "name".
    EXPECT_EQ(record.begin().key(), "name");
    EXPECT_TRUE(record.contains("extensions"));
  }
}

// The reference is read from a path and the variants from standard input, so the first variant
// tests the input route alone and the other two add the change of encoding.
TEST(ToolImportForms, Utf16AndStandardInputGiveTheSameList) {
  const std::string css = ReadFileText(ExamplePath("document.css"));
  ToolRun reference = RunTool({"import", "--json", ExamplePath("document.css")});
  // Without this stop, a failed reference would be compared with the variants and blur which run
  // went wrong.
  ASSERT_EQ(reference.exit_code, 0) << reference.err;
  struct Variant {
    const char* label;
    std::string input;
  };
  const std::vector<Variant> variants = {
      {"standard input", css},
      {"UTF-16 little-endian", ToUtf16(css, false)},
      {"UTF-16 big-endian", ToUtf16(css, true)},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.label);
    ToolRun run = RunTool({"import", "--json", "-"}, v.input);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, reference.out);
  }
}

// Reproduces by hand what the round trip does between import and export, then expects the same
// sheet on standard output and in a file.
TEST(ToolExport, JsonOfAnImportExportsAsTheRoundtrip) {
  TempDir dir;
  const std::string css = ExamplePath("document.css");
  ToolRun json = RunTool({"import", "--json", css});
  ASSERT_EQ(json.exit_code, 0) << json.err;
  // The round trip hands export the records as a host keeps them: a list
  // type that import left unset is the host's "no list".
  kztool::Json list = kztool::Json::parse(json.out);
  // Counts the records changed below, to prove that the example really contains the case.
  int left_to_host = 0;
  for (auto& record : list) {
    // A clear 0x800 bit means import left the list type unset: 0x0C01 has the bit and is kept,
    // 0x0401 lacks it and gets 1. paraValid itself is not changed.
    if ((record["paraValid"].get<uint32_t>() & 0x800) == 0) {
      record["listType"] = 1;
      ++left_to_host;
    }
  }
  // With no such record the adjustment would go untested, and the comparison would say nothing
  // about it.
  EXPECT_GT(left_to_host, 0);
  WriteFile(dir.File("list.json"), list.dump(2));

  ToolRun roundtrip = RunTool({"roundtrip", css});
  ToolRun exported = RunTool({"export", dir.File("list.json")});
  ToolRun to_file = RunTool({"export", "-o", dir.File("out.css"), dir.File("list.json")});
  ASSERT_EQ(roundtrip.exit_code, 0) << roundtrip.err;
  ASSERT_EQ(exported.exit_code, 0) << exported.err;
  ASSERT_EQ(to_file.exit_code, 0) << to_file.err;
  // Two empty outputs would also be equal, so the round trip must first be shown to hold a real
  // rule.
  EXPECT_FALSE(roundtrip.out.empty());
  EXPECT_NE(roundtrip.out.find("h1 {\r\n"), std::string::npos) << roundtrip.out;
  EXPECT_EQ(exported.out, roundtrip.out);
  // With -o the sheet goes to the file alone and standard output stays empty.
  EXPECT_TRUE(to_file.out.empty());
  EXPECT_EQ(ReadFileText(dir.File("out.css")), roundtrip.out);
}

TEST(ToolExport, ExampleStyleListHonoursNormalStyleAndBaseStyle) {
  ToolRun run = RunTool({"export", ExamplePath("styles.json")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Returns the text from the selector up to the closing brace, or an empty string when the
  // selector is missing. A check that a property is present then fails by itself, but a check that
  // one is absent needs the rule to exist.
  auto rule = [&](const std::string& selector) {
    size_t start = run.out.find(selector + " {\r\n");
    if (start == std::string::npos) return std::string();
    return run.out.substr(start, run.out.find("}\r\n", start) - start);
  };
  EXPECT_EQ(run.out.find("Normal"), std::string::npos) << "[Normal] is never exported";
  EXPECT_NE(rule("Heading").find("\tfont-family: 'Arial';\r\n"), std::string::npos) << run.out;
  EXPECT_NE(rule("Heading").find("\tfont-size: 16pt;\r\n"), std::string::npos) << run.out;
  // Quote names Heading as its base style: the face they share is dropped,
  // the size and slant that differ stay.
  std::string quote = rule("Quote");
  // An empty rule would pass the font-family check below without proving anything, so the test
  // stops here.
  ASSERT_FALSE(quote.empty()) << run.out;
  EXPECT_EQ(quote.find("font-family"), std::string::npos) << quote;
  EXPECT_NE(quote.find("\tfont-size: 10pt;\r\n"), std::string::npos) << quote;
  EXPECT_NE(quote.find("\tfont-style: italic;\r\n"), std::string::npos) << quote;
  EXPECT_NE(rule("Emphasis").find("\tfont-weight: bold;\r\n"), std::string::npos) << run.out;
}

// Sends the same styles through export as JSON, as a block in a file and as a block on standard
// input; all three must give the same sheet.
TEST(ToolExport, RawBlockFromFileAndStandardInputMatchesJson) {
  TempDir dir;
  const std::string json_path = ExamplePath("styles.json");
  ToolRun from_json = RunTool({"export", json_path});
  ASSERT_EQ(from_json.exit_code, 0) << from_json.err;
  // The block comes from the same JSON text that the reference run reads, so a difference in the
  // output can only arise in how the tool takes the block in.
  std::string block = ExportBlockFromJson(ReadFileText(json_path));
  WriteFile(dir.File("input.bin"), block);

  // This run names no input format, so the tool has to recognise the raw block itself; the next
  // run states the format with an option.
  ToolRun from_file = RunTool({"export", dir.File("input.bin")});
  ToolRun from_stdin = RunTool({"export", "--input-format", "raw", "-"}, block);
  EXPECT_EQ(from_file.exit_code, 0) << from_file.err;
  EXPECT_EQ(from_stdin.exit_code, 0) << from_stdin.err;
  EXPECT_EQ(from_file.out, from_json.out);
  EXPECT_EQ(from_stdin.out, from_json.out);
}

}  // namespace
}  // namespace kztool_test
