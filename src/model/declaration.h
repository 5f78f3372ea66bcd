// One property setting of a rule: a property id and its value text. The
// value is stored as text; nothing is converted until import reads it.
//
// The value text is a copy held in the arena the declaration was made in
// (see object_arena.h); GetValue's view stays valid until the declaration
// is destroyed, and a NUL byte follows it.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/object_arena.h"
#include "model/vocabulary_ids.h"

namespace kzcss {

class Declaration : public ArenaAllocated {
 public:
  // The value text is copied into `arena`.
  Declaration(PropertyId id, std::string_view value, ObjectArena& arena)
      : value_(arena.CopyText(value)), length_(static_cast<uint32_t>(value.size())), id_(id) {}
  virtual ~Declaration() = default;
  Declaration(const Declaration&) = delete;
  Declaration& operator=(const Declaration&) = delete;

  PropertyId GetId() const { return id_; }
  std::string_view GetValue() const { return std::string_view(value_, length_); }

 private:
  // Packed so that a declaration is three words.
  const char* value_ = nullptr;
  uint32_t length_ = 0;
  PropertyId id_;
};

}  // namespace kzcss
