// Status codes of the two conversions and the one way a failure travels from
// the step that detects it to the entry point: a thrown StatusError. Any
// other exception (std::bad_alloc included) is reported as Failed.
#pragma once

#include <cstdint>
#include <exception>

namespace kzcss {

enum class FilterStatus : uint16_t {
  Ok = 0,
  BadInput = 1,
  OutOfGlobalMemory = 3,
  WriteFailed = 5,
  Failed = 9,
  VersionTooNew = 10,
  BadStyleName = 11,
};

class StatusError : public std::exception {
 public:
  explicit StatusError(FilterStatus status) : status_(status) {}
  FilterStatus status() const { return status_; }
  const char* what() const noexcept override { return "kzcss status error"; }

 private:
  FilterStatus status_;
};

// Ends the current conversion with `status`.
[[noreturn]] inline void Raise(FilterStatus status) { throw StatusError(status); }

// Calls `work` and gives the status it ended with: Ok when it returned, the
// status it raised, or Failed for any other failure (exhausted memory
// among them). Nothing escapes.
template <typename Work>
FilterStatus StatusOf(Work&& work) noexcept {
  try {
    work();
    return FilterStatus::Ok;
  } catch (const StatusError& error) {
    return error.status();
  } catch (...) {
    return FilterStatus::Failed;
  }
}

}  // namespace kzcss
