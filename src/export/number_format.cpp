#include "export/number_format.h"

#include <charconv>

namespace kzcss {

namespace {
// Six significant digits, a sign and an exponent fit with room to spare.
constexpr int kGeneralPrecision = 6;
constexpr size_t kNumberCapacity = 32;
}  // namespace

void AppendNumber(std::string& out, double value) {
  char digits[kNumberCapacity];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value,
                                               std::chars_format::general, kGeneralPrecision);
  out.append(digits, r.ptr);
}

void AppendInteger(std::string& out, long long value) {
  char digits[kNumberCapacity];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, r.ptr);
}

}  // namespace kzcss
