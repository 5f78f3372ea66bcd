// Gives back the spare room of a grown array once it is complete.
#pragma once

#include <iterator>
#include <vector>

namespace kzcss {

// Moves the elements of `list` into an array of exactly their number.
// Unlike shrink_to_fit, which may keep the room and keeps quiet about a
// failed allocation, this throws std::bad_alloc then, with `list` unchanged,
// so that a caller reports running out of memory wherever it happens.
template <typename T>
void FitExactly(std::vector<T>& list) {
  if (list.capacity() == list.size()) return;
  std::vector<T> fitted(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
  list.swap(fitted);
}

}  // namespace kzcss
