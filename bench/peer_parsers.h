// Other CSS parsers, timed on the same in-memory bytes for comparison. Each
// function parses `text` once and returns a number derived from the result
// so the work cannot be optimised away.
#pragma once

#include <string>

namespace kzcss::bench {

bool HavePeers();
size_t ParseWithLitehtml(const std::string& text);
size_t ParseWithMyCss(const std::string& text);

}  // namespace kzcss::bench
