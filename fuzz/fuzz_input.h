// Draws typed values from a fuzz input, front to back, so that one input
// always builds the same block whatever the compiler. Once the bytes run
// out, every value is the lowest it may be and every string is empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : at_(data), left_(size) {}

  // A value in [low, high], from as many bytes as the range needs.
  template <typename T>
  T ConsumeIntegralInRange(T low, T high) {
    static_assert(std::is_integral<T>::value, "integers only");
    const uint64_t range = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
    uint64_t value = 0;
    for (uint64_t seen = 0; left_ > 0 && seen < range; seen = (seen << 8) | 0xFF) {
      value = (value << 8) | *at_++;
      --left_;
    }
    if (range != UINT64_MAX) value %= range + 1;
    return static_cast<T>(static_cast<uint64_t>(low) + value);
  }

  template <typename T>
  T ConsumeIntegral() {
    return ConsumeIntegralInRange<T>(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  }

  bool ConsumeBool() { return (ConsumeIntegral<uint8_t>() & 1) != 0; }

  // Up to `count` bytes, fewer when the input ends first.
  std::string ConsumeBytesAsString(size_t count) {
    if (count > left_) count = left_;
    std::string bytes(reinterpret_cast<const char*>(at_), count);
    at_ += count;
    left_ -= count;
    return bytes;
  }

 private:
  const uint8_t* at_;
  size_t left_;
};
