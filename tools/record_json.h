// The style list as JSON: an array with one object per record, every field
// of the fixed part by name (raw host values; colours as "#RRGGBB" or, for
// markers, "0x40000000"), the name, and every extension item. Keys come in
// a fixed order. Reading accepts the same form; a missing field takes the
// value an import gives a fresh record, so a short hand-written list works.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/style_list.h"

namespace kztool {

using Json = nlohmann::ordered_json;

Json StyleListToJson(const std::vector<StyleRecord>& records);

// On failure returns false with a message naming the record and field.
bool StyleListFromJson(const Json& json, std::vector<StyleRecord>& records, std::string& error);

}  // namespace kztool
