// One property setting of a rule: a property id and its value text. The
// value is stored as text; nothing is converted until import reads it.
//
// The value text is a copy held in the arena of the active scope (see
// object_arena.h), or on the heap outside one; GetValue's view stays valid
// until the declaration is changed or destroyed, and a NUL byte follows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "model/object_arena.h"
#include "model/vocabulary_ids.h"

namespace kzcss {

class Declaration : public ArenaAllocated {
 public:
  Declaration(PropertyId id, std::string_view value)
      : Declaration(id, value, ActiveArena()) {}
  // The value text in `arena`, or on the heap when it is null.
  Declaration(PropertyId id, std::string_view value, ObjectArena* arena) : id_(id) {
    value_ = CopyText(value, arena, on_heap_);
    length_ = static_cast<uint32_t>(value.size());
  }
  virtual ~Declaration() { ReleaseText(value_, on_heap_); }
  Declaration(const Declaration&) = delete;
  Declaration& operator=(const Declaration&) = delete;

  // Same id and byte-for-byte equal value text.
  virtual bool Equals(const Declaration& other) const;
  // Value text equal to `text`, ignoring ASCII case.
  virtual bool ValueEquals(std::string_view text) const;

  // The new text goes where CopyText puts it: into the active arena, or
  // onto the heap outside a scope.
  void Set(PropertyId id, std::string_view value);
  void Set(const std::pair<PropertyId, std::string>& pair) {
    Set(pair.first, pair.second);
  }

  // How often, in this process, Set has put onto the heap the text of a
  // declaration whose text lay in an arena. Set is the only way an object
  // of an arena comes to own heap memory after it is made; a style sheet
  // that finds the count unchanged since its parse knows that the objects
  // of that parse still own nothing outside the arena.
  static uint64_t ArenaTextsMovedToHeap();

  PropertyId GetId() const { return id_; }
  std::string_view GetValue() const { return std::string_view(value_, length_); }
  std::pair<PropertyId, std::string> GetPair() const {
    return {id_, std::string(GetValue())};
  }

 private:
  // Packed so that a declaration is three words besides its arena tag.
  const char* value_ = nullptr;
  uint32_t length_ = 0;
  PropertyId id_;
  bool on_heap_ = false;
};

// Declarations of "color" and "background-color". Only the class differs.
class ColorDecl : public Declaration {
 public:
  using Declaration::Declaration;
};

// Declarations of "display". Only the class differs.
class DisplayDecl : public Declaration {
 public:
  using Declaration::Declaration;
};

}  // namespace kzcss
