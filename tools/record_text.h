// A style list written for a person: one block per record with its name,
// style type, every field whose valid bit is set (twips as points, colours
// as #RRGGBB, codes as words) and its extensions by name.
#pragma once

#include <string>
#include <vector>

#include "host/style_list.h"

namespace kztool {

// Twips as points: 240 -> "12pt", 210 -> "10.5pt", -360 -> "-18pt".
std::string TwipsAsPoints(long twips);
// 0x00BBGGRR -> "#RRGGBB"; a value with a non-zero top byte is a marker and
// is shown as its hexadecimal number with what it means.
std::string ColourText(uint32_t value);

std::string DescribeRecord(const StyleRecord& record, size_t position);
std::string DescribeStyleList(const std::vector<StyleRecord>& records, size_t block_bytes);

}  // namespace kztool
