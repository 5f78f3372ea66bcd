// Runs the built kzcss program as a separate process, the way a person
// would, and collects its exit status and both output streams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/file_text.h"

namespace kztool_test {

struct ToolRun {
  int exit_code = -1;  // -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// `stdin_bytes` is fed to standard input (empty: an empty input).
ToolRun RunTool(const std::vector<std::string>& args, const std::string& stdin_bytes = "");

using kzcss::testing::ReadFileText;
void WriteFile(const std::string& path, const std::string& bytes);
std::string ExamplePath(const std::string& name);

// A fresh directory, removed with its contents at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

}  // namespace kztool_test
