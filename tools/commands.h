// The tool's commands. Each returns the process exit status and reports a
// failure as one line on standard error; none writes an output file unless
// its conversion succeeded. A round trip that wrote no rule succeeds and
// says why in one line there.
#pragma once

#include <string>

namespace kztool {

enum ExitCode {
  kExitOk = 0,
  kExitConversionFailed = 1,  // the library returned a non-zero status
  kExitUsage = 2,             // bad command line
  kExitFileError = 3,         // an input could not be read or an output written
  kExitBadData = 4,           // malformed JSON, or a block the tool cannot read
};

enum class InputFormat { Auto, Raw, Json };

struct ImportOptions {
  std::string input;
  bool json = false;
  bool explain = false;    // also say what was left out, where and why
  std::string raw_output;  // empty: none
};

struct ExportOptions {
  std::string input;
  std::string output;  // empty: standard output
  InputFormat format = InputFormat::Auto;
};

struct RoundtripOptions {
  std::string input;
  std::string output;  // empty: standard output
};

// A failed import still writes its page, which names the error.
struct PreviewOptions {
  std::string input;
  std::string output;  // empty: standard output
};

int RunImport(const ImportOptions& options);
int RunExport(const ExportOptions& options);
int RunRoundtrip(const RoundtripOptions& options);
int RunInfo(bool json);
int RunPreview(const PreviewOptions& options);  // preview.cpp

// "kzcss: <message>" on standard error.
void ReportError(const std::string& message);

}  // namespace kztool
