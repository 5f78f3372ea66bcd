// Raw name tables of the vocabulary, indexed by id - 1. Lookups go through
// vocabulary.h; these arrays are the single source of the names.
#pragma once

#include "model/vocabulary_ids.h"

namespace kzcss {

extern const char* const kPropertyNames[kPropertyCount];
extern const char* const kKeywordNames[kKeywordCount];

}  // namespace kzcss
