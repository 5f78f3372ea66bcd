// Lookups in the property and keyword vocabulary and in the three small
// keyword lists (font sizes, border widths, border styles). None allocates
// or keeps state between calls; each table's map is made at its first
// lookup.
#pragma once

#include <string_view>

#include "model/vocabulary_ids.h"

namespace kzcss {

// The id of the property whose name equals `name` after lower-casing; 0 for
// null, empty or unknown names.
PropertyId FindPropertyId(const char* name);
PropertyId FindPropertyId(std::string_view name);

// The name of the property with `id` (static text), or null.
const char* GetPropertyName(PropertyId id);

// The id of the keyword equal to `name` exactly (no case folding); 0 if none.
KeywordId FindKeywordId(std::string_view name);
// The same with ASCII capitals read as small letters.
KeywordId FindKeywordIdIgnoringCase(std::string_view name);

// -3 for "xx-small" .. +3 for "xx-large", exact comparison; 0 otherwise.
int FontSizeStep(std::string_view word);
// True when `word` is one of the seven font-size keywords, exactly.
bool IsFontSizeKeyword(std::string_view word);

// 2, 4, 6 for "thin", "medium", "thick" in any case; 0 otherwise.
int BorderWidthPixels(std::string_view word);

// True when the lower-cased word is a border style keyword (ids 2..11).
bool IsBorderStyle(std::string_view word);

// The display values of today's sheets that have no keyword, as the keyword
// each lays text out as: "inline-block", "inline-flex" and "inline-grid"
// as "inline"; "flex", "grid" and "flow-root" as "block". Exact
// comparison; 0 for any other text.
KeywordId TodaysDisplayKeyword(std::string_view value);

}  // namespace kzcss
