// The whole of a file as bytes, for tests that read fixtures and sheets;
// empty when the file cannot be read.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace kzcss::testing {

inline std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kzcss::testing
