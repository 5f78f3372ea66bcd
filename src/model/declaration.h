// One property setting of a rule: a property id and its value text. The
// value is stored as text; nothing is converted until import reads it.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "model/object_arena.h"
#include "model/vocabulary_ids.h"

namespace kzcss {

class Declaration : public ArenaAllocated {
 public:
  Declaration(PropertyId id, std::string value)
      : id_(id), value_(std::move(value)) {}
  virtual ~Declaration() = default;

  // Same id and byte-for-byte equal value text.
  virtual bool Equals(const Declaration& other) const;
  // Value text equal to `text`, ignoring ASCII case.
  virtual bool ValueEquals(std::string_view text) const;

  void Set(PropertyId id, std::string value) {
    id_ = id;
    value_ = std::move(value);
  }
  void Set(const std::pair<PropertyId, std::string>& pair) {
    Set(pair.first, pair.second);
  }

  PropertyId GetId() const { return id_; }
  const std::string& GetValue() const { return value_; }
  std::pair<PropertyId, std::string> GetPair() const { return {id_, value_}; }

 private:
  PropertyId id_;
  std::string value_;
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
