// A read-only view of a run of owned model objects, as a rule hands out its
// selectors and declarations. It iterates, indexes and counts like the list
// the objects came in, without being one, so that a rule can keep both of
// its runs in a single block.
//
// The caller must ensure: the owner of the run outlives the view and does
// not change the run while the view is in use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kzcss {

template <typename T>
class ElementView {
 public:
  using value_type = std::unique_ptr<T>;
  using const_iterator = const std::unique_ptr<T>*;

  ElementView() = default;
  ElementView(const std::unique_ptr<T>* first, size_t count) : first_(first), count_(count) {}
  // Any list of the same objects reads through a view as well.
  ElementView(const std::vector<std::unique_ptr<T>>& list)  // NOLINT: implicit
      : first_(list.data()), count_(list.size()) {}

  const_iterator begin() const { return first_; }
  const_iterator end() const { return first_ + count_; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The caller ensures index < size(), and !empty() for front and back.
  const std::unique_ptr<T>& operator[](size_t index) const { return first_[index]; }
  const std::unique_ptr<T>& front() const { return first_[0]; }
  const std::unique_ptr<T>& back() const { return first_[count_ - 1]; }

 private:
  const std::unique_ptr<T>* first_ = nullptr;
  size_t count_ = 0;
};

}  // namespace kzcss
