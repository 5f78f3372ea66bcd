// The shipped library exports exactly the nine entry points and nothing
// else: no helper, no C++ symbol, no runtime symbol leaks into the host.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "support/shared_library.h"

namespace kzcss {
namespace {

// Names of the defined global symbols in the dynamic symbol table, read
// with nm. Empty with an error message when nm cannot be run.
std::set<std::string> DefinedDynamicSymbols(std::string* error) {
  std::set<std::string> names;
  std::string command = std::string("nm -D --defined-only '") + KZCSS_SHARED_LIBRARY + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    *error = "cannot run nm";
    return names;
  }
  std::string output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  int rc = pclose(pipe);
  if (rc != 0) {
    *error = "nm failed: " + output;
    return {};
  }
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    // "<address> <type> <name>[@version]"
    std::istringstream fields(line);
    std::string address, type, name;
    if (!(fields >> address >> type >> name)) continue;
    if (type.size() != 1) continue;
    char t = type[0];
    bool global = t >= 'A' && t <= 'Z' && t != 'U';
    if (!global && t != 'u') continue;  // 'u': unique global
    std::string::size_type at = name.find('@');
    if (at != std::string::npos) name.erase(at);
    names.insert(name);
  }
  return names;
}

TEST(ExportedSymbolsTest, ExactlyTheNineEntryPoints) {
  std::string error;
  std::set<std::string> defined = DefinedDynamicSymbols(&error);
  ASSERT_TRUE(error.empty()) << error;
  std::set<std::string> expected(std::begin(testing::kExportedNames),
                                 std::end(testing::kExportedNames));
  EXPECT_EQ(defined, expected);
}

}  // namespace
}  // namespace kzcss
