// Inputs of the benchmarks: the style sheets of a corpus folder, read into
// memory once, and the derived inputs (a scaled sheet, an export block).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kzcss::bench {

struct CorpusFile {
  std::string name;  // file name without the folder
  std::string text;  // the bytes, as read
};

// Every *.css file of `folder`, sorted by name; empty when the folder is
// missing.
std::vector<CorpusFile> LoadCorpus(const std::string& folder);

// `copies` copies of `text`, the selectors of copy i prefixed with ".kzN"
// so that no two copies share a selector text.
std::string RepeatWithDistinctSelectors(const std::string& text, int copies);

// Wraps the records of an import result block into an export input block
// (header, one named section, style table, records), leaving out records
// whose names export refuses (those holding one of "#{}/@\").
// `records` receives the number of records kept.
std::vector<uint8_t> WrapAsExportInput(const std::vector<uint8_t>& importBlock, int64_t* records);

}  // namespace kzcss::bench
