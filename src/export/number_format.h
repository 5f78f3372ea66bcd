// The number texts of exported CSS, independent of any locale setting.
//
// AppendNumber gives what C's "%g" gives in the C locale: at most 6
// significant digits, no trailing zeros after the point, no trailing point,
// a leading "-" for negatives. AppendInteger gives the decimal digits with
// a leading "-" for negatives.
// Both append to `out` and allocate nothing beyond its growth.
#pragma once

#include <string>

namespace kzcss {

void AppendNumber(std::string& out, double value);
void AppendInteger(std::string& out, long long value);

}  // namespace kzcss
