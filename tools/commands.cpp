/*
 * Runs the tool's import, export, round trip and info commands and turns each outcome into an exit
 * code. Import hands a style sheet to the library and shows the returned block as text or JSON, or
 * saves it raw; export takes a raw block, or builds one from JSON records, and writes CSS; the
 * round trip chains both in memory. The helpers report their own failures through ReportError and
 * return a code or false, so a caller passes that on without reporting again.
 */
#include "commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "explain.h"
#include "export_report.h"
#include "files.h"
#include "host/export_input.h"
#include "host/host_library.h"
#include "host/host_records.h"
#include "host/style_list.h"
#include "kzcss/kzcss.h"
#include "record_json.h"
#include "record_text.h"

namespace kztool {
namespace {

std::string WithStatus(const std::string& text, uint16_t status) {
  return text + " (status " + std::to_string(status) + ")";
}

// JSON when the input is text starting with '[' or '{'; a raw block always
// holds zero bytes in its header, text never does.
bool LooksLikeJson(const std::vector<uint8_t>& bytes) {
  // The zero test has to come first: a raw block may happen to begin with 0x5B or 0x7B, the codes
  // of '[' and '{'.
  if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr) return false;
  for (uint8_t b : bytes) {
    if (b == ' ' || b == '\t' || b == '\r' || b == '\n') continue;
    return b == '[' || b == '{';
  }
  // Empty input and input of nothing but white space end here, so automatic detection treats them
  // as a raw block.
  return false;
}

int Output(const std::string& text) {
  if (!WriteStdout(text)) {
    ReportError(std::string("cannot write standard output: ") + std::strerror(errno));
    return kExitFileError;
  }
  return kExitOk;
}

// The styles of the export input block `block`, for messages about them.
std::vector<StyleRecord> StylesOfExportInput(const std::vector<uint8_t>& block) {
  std::vector<StyleRecord> styles;
  StyleRecord record;
  for (const std::vector<uint8_t>& bytes : RecordsOfExportInput(block)) {
    // Stopping at the first undecodable record, instead of skipping it, keeps each style at the
    // position of its record. The style number in the bad name message is counted from that
    // position.
    if (!DecodeRecord(bytes, record)) break;
    styles.push_back(std::move(record));
  }
  return styles;
}

// Reports a failed export of `block` and gives its exit code; kExitOk when
// it worked.
int ExportFailure(const ExportOutcome& outcome, const std::vector<uint8_t>& block,
                  const char* command) {
  // A failure text outranks the status and counts as bad data (exit code 4); a status returned by
  // the library gives exit code 1 below.
  if (!outcome.failure.empty()) {
    ReportError(std::string(command) + " failed: " + outcome.failure);
    return kExitBadData;
  }
  if (outcome.status == KZ_STATUS_BAD_STYLE_NAME) {
    // The library says only that some name was refused; the block says which.
    std::string which = BadStyleNameReport(StylesOfExportInput(block));
    // The report is empty when none of the decoded styles shows a refused character; the general
    // text for the status then takes its place.
    if (which.empty()) which = ExportStatusText(outcome.status);
    ReportError(std::string(command) + " failed: status " + std::to_string(outcome.status) +
                " (bad style name): " + which);
    return kExitConversionFailed;
  }
  if (outcome.status != KZ_STATUS_OK) {
    ReportError(std::string(command) +
                " failed: " + WithStatus(ExportStatusText(outcome.status), outcome.status));
    return kExitConversionFailed;
  }
  return kExitOk;
}

// Exports `block` to `output` (standard output when empty) and reports;
// `css_bytes` is set to the bytes of CSS written.
int ExportBlock(const std::vector<uint8_t>& block, const std::string& output, const char* command,
                uint32_t& css_bytes) {
  std::string error;
  css_bytes = 0;
  if (output.empty()) {
    // The CSS stays in memory until the export is known to have worked, so a failed export prints
    // nothing on standard output.
    ExportOutcome outcome = ExportToMemory(block);
    // This test relies on kExitOk being 0: any other code is returned as it is.
    if (int failed = ExportFailure(outcome, block, command)) return failed;
    css_bytes = outcome.size;
    return Output(outcome.css);
  }
  AtomicFile file;
  // The file is opened before the export runs, so a target that cannot be created is reported
  // without converting anything. Each early return after this leaves the temporary file to the
  // destructor, which removes it, and the old target stays as it was.
  if (!file.Open(output, error)) {
    ReportError(error);
    return kExitFileError;
  }
  ExportOutcome outcome = ExportToDescriptor(block, file.descriptor());
  if (int failed = ExportFailure(outcome, block, command)) return failed;
  // This is set before Commit, so the count means something to the caller only together with
  // kExitOk.
  css_bytes = outcome.size;
  if (!file.Commit(error)) {
    ReportError(error);
    return kExitFileError;
  }
  return kExitOk;
}

// Reads `path` into `bytes`; reports and returns false when it cannot.
bool ReadOrReport(const std::string& path, std::vector<uint8_t>& bytes) {
  std::string error;
  if (ReadInput(path, bytes, error)) return true;
  ReportError(error);
  return false;
}

// Imports `path`; on failure reports and returns false with `exit_code`.
bool ImportFile(const std::string& path, ImportOutcome& outcome, int& exit_code) {
  std::vector<uint8_t> text;
  if (!ReadOrReport(path, text)) {
    exit_code = kExitFileError;
    return false;
  }
  outcome = ImportCss(text);
  // exit_code is written only on the failing paths; callers start it at kExitOk and read it when
  // this function returns false.
  if (!outcome.failure.empty()) {
    ReportError("import failed: " + outcome.failure);
    exit_code = kExitBadData;
    return false;
  }
  if (outcome.status != KZ_STATUS_OK) {
    ReportError("import failed: " + WithStatus(ImportStatusText(outcome.status), outcome.status));
    exit_code = kExitConversionFailed;
    return false;
  }
  return true;
}

// Turns the block that import returned into records. Callers answer false with kExitBadData.
bool Decode(const std::vector<uint8_t>& block, std::vector<StyleRecord>& records) {
  std::string error;
  if (DecodeStyleList(block, records, error)) return true;
  ReportError("import returned a malformed style list: " + error);
  return false;
}

}  // namespace

void ReportError(const std::string& message) {
  // Flushing first puts buffered normal output ahead of the message when both streams go to the
  // same place.
  std::fflush(stdout);
  std::fprintf(stderr, "kzcss: %s\n", message.c_str());
}

namespace {

// import --explain: the records, then what was left out.
int RunExplainedImport(const ImportOptions& options) {
  std::vector<uint8_t> text;
  if (!ReadOrReport(options.input, text)) return kExitFileError;
  ExplainedImport explained = ExplainImport(text);
  std::vector<StyleRecord> records;
  // Only a successful import has a block to decode. After a failed one the records stay empty and
  // the run goes on, since the pieces left out are still worth showing.
  if (explained.status == KZ_STATUS_OK && !Decode(explained.block, records)) return kExitBadData;
  if (options.json) {
    Json out = LeftOutToJson(explained.pieces);
    // The status and the records join "leftOut" and "summary" in the same top-level object.
    out["status"] = explained.status;
    out["records"] = StyleListToJson(records);
    // With the replace handler, bytes that are not valid UTF-8 come out as U+FFFD; the default
    // handler would throw from dump.
    if (int failed = Output(out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n")) {
      return failed;
    }
  } else {
    std::string text_out;
    if (explained.status == KZ_STATUS_OK) {
      text_out = DescribeStyleList(records, explained.block.size()) + "\n";
    }
    if (int failed = Output(text_out + DescribeLeftOut(explained.pieces))) return failed;
  }
  // The failure is reported only after the output above, so the user gets the explanation as well
  // as exit code 1.
  if (explained.status != KZ_STATUS_OK) {
    ReportError("import failed: " +
                WithStatus(ImportStatusText(explained.status), explained.status));
    return kExitConversionFailed;
  }
  return kExitOk;
}

}  // namespace

int RunImport(const ImportOptions& options) {
  if (options.explain) return RunExplainedImport(options);
  ImportOutcome outcome;
  int exit_code = kExitOk;
  if (!ImportFile(options.input, outcome, exit_code)) return exit_code;
  std::string error;
  // The raw block is saved without being decoded, so this path also works for a block that Decode
  // would refuse.
  if (!options.raw_output.empty()) {
    AtomicFile file;
    // The chain stops at the first step that fails, so the error text belongs to that step.
    // Without a completed Commit the destructor removes the temporary file.
    if (!file.Open(options.raw_output, error) ||
        !file.Write(outcome.block.data(), outcome.block.size(), error) || !file.Commit(error)) {
      ReportError(error);
      return kExitFileError;
    }
    return kExitOk;
  }
  std::vector<StyleRecord> records;
  if (!Decode(outcome.block, records)) return kExitBadData;
  if (options.json)
    return Output(StyleListToJson(records).dump(2, ' ', false, Json::error_handler_t::replace) +
                  "\n");
  return Output(DescribeStyleList(records, outcome.block.size()));
}

int RunExport(const ExportOptions& options) {
  std::vector<uint8_t> input;
  if (!ReadOrReport(options.input, input)) return kExitFileError;
  std::string error;
  // An explicit format decides alone; the content is looked at only for Auto.
  bool json = options.format == InputFormat::Json ||
              (options.format == InputFormat::Auto && LooksLikeJson(input));
  uint32_t css_bytes = 0;
  if (!json) return ExportBlock(input, options.output, "export", css_bytes);

  // The last argument turns exceptions off, so a syntax error yields a discarded value, which the
  // next line tests.
  Json parsed = Json::parse(input.begin(), input.end(), nullptr, false);
  if (parsed.is_discarded()) {
    ReportError("export failed: " + options.input + " is not valid JSON");
    return kExitBadData;
  }
  std::vector<StyleRecord> records;
  if (!StyleListFromJson(parsed, records, error)) {
    ReportError("export failed: " + error);
    return kExitBadData;
  }
  std::vector<std::vector<uint8_t>> bytes;
  // Each record is encoded by itself; BuildExportInput then joins them into the one block that
  // export takes, the same form that raw input has already.
  for (const StyleRecord& r : records) bytes.push_back(EncodeRecord(r));
  std::vector<uint8_t> block;
  if (!BuildExportInput(bytes, block, error)) {
    ReportError("export failed: " + error);
    return kExitBadData;
  }
  return ExportBlock(block, options.output, "export", css_bytes);
}

// Imports a style sheet and exports the result again without a file in between. The steps depend
// on each other in order: decode the import's block, complete the records as a host would, encode
// them, build the export input and write the CSS.
int RunRoundtrip(const RoundtripOptions& options) {
  ImportOutcome outcome;
  int exit_code = kExitOk;
  if (!ImportFile(options.input, outcome, exit_code)) return exit_code;
  std::vector<StyleRecord> imported;
  if (!Decode(outcome.block, imported)) return kExitBadData;
  // Export gets the records back as a host would keep them, with the
  // fields import left to the host filled in.
  std::vector<StyleRecord> records = HostRecordsFromImport(std::move(imported));
  std::vector<std::vector<uint8_t>> bytes;
  for (const StyleRecord& r : records) bytes.push_back(EncodeRecord(r));
  std::vector<uint8_t> block;
  std::string error;
  if (!BuildExportInput(bytes, block, error)) {
    ReportError("roundtrip failed: " + error);
    return kExitBadData;
  }
  uint32_t css_bytes = 0;
  // The command name given here is "export", so a failure in this stage reads "export failed",
  // while one in building the block reads "roundtrip failed".
  exit_code = ExportBlock(block, options.output, "export", css_bytes);
  // An empty style sheet is a valid result, but rarely the expected one.
  if (exit_code == kExitOk && css_bytes == 0)
    ReportError("roundtrip made no rule " + NoRuleReport(records));
  return exit_code;
}

int RunInfo(bool json) {
  FilterInfo info;
  // Zeroing the struct first means that a member the call leaves alone prints as 0 and not as
  // leftover stack content. The size is set before the call too.
  std::memset(&info, 0, sizeof info);
  info.size = sizeof info;
  GetFilterInfo(&info);
  if (json) {
    Json out;
    out["size"] = info.size;
    out["minVersion"] = info.minVersion;
    out["maxVersion"] = info.maxVersion;
    out["hostValue12"] = info.hostValue12;
    out["hostValue22"] = info.hostValue22;
    // Only numbers go into this object, so dump needs no handler for invalid text here.
    return Output(out.dump(2) + "\n");
  }
  std::string text = "size: " + std::to_string(info.size) +
                     " bytes\nlowest style list version: " + std::to_string(info.minVersion) +
                     "\nhighest style list version: " + std::to_string(info.maxVersion) +
                     "\nhost value at offset 12: " + std::to_string(info.hostValue12) +
                     "\nhost value at offset 22: " + std::to_string(info.hostValue22) + "\n";
  return Output(text);
}

}  // namespace kztool
