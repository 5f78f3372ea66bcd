// Stands in when the peer parsers' packages are not installed.
#include "peer_parsers.h"

namespace kzcss::bench {

bool HavePeers() { return false; }
size_t ParseWithLitehtml(const std::string&) { return 0; }
size_t ParseWithMyCss(const std::string&) { return 0; }

}  // namespace kzcss::bench
