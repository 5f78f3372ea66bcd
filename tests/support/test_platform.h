// The platform a test's conversions run on: the system's, unless the test
// installed a double with ScopedTestPlatform. The library has no such
// switch; the calls of conversion_calls.h hand this platform to the
// conversion, as the entry points hand the system's.
#pragma once

#include "platform/platform.h"

namespace kzcss {

Platform& TestPlatform();

// Makes `replacement` the test platform for the lifetime of this object.
// Not thread-safe against conversions running on another thread.
class ScopedTestPlatform {
 public:
  explicit ScopedTestPlatform(Platform& replacement);
  ~ScopedTestPlatform();
  ScopedTestPlatform(const ScopedTestPlatform&) = delete;
  ScopedTestPlatform& operator=(const ScopedTestPlatform&) = delete;

 private:
  Platform* previous_;
};

}  // namespace kzcss
