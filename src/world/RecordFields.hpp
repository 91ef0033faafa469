// How the fields of a record-backed entity read and write: its record is the whole of its
// state (orbs, falling blocks, splash potions, carts, balloons, crystals), and every field has
// one of these kinds. An absent field (a missing key, an element past the end, a stored null)
// reads as the kind's empty value; a stored flag reads as 1 or 0 where a number is asked for.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

class RecordFields {
 public:
  // A number widened to a double; a flag 1 or 0; anything else 0.
  static double number(const quorant::Dyn& value) {
    if (value.isBool()) return value.asBool() ? 1 : 0;
    return value.isNumber() ? value.asFloat() : 0;
  }
  // Toward zero, held to the 32-bit range (not-a-number gives 0); a flag 1 or 0; else 0.
  static int32_t integer(const quorant::Dyn& value);
  // Whether the integer reading is not 0.
  static bool flag(const quorant::Dyn& value) { return integer(value) != 0; }
  // Null stays null; anything else its text form (a number its digits).
  static quorant::Dyn text(const quorant::Dyn& value);
  // The value when it is a keyed map (a list or array), else null.
  static quorant::Dyn map(const quorant::Dyn& value) { return value.isKeyed() ? value : quorant::Dyn(); }
  static quorant::Dyn list(const quorant::Dyn& value) {
    return value.isArray() || value.isList() ? value : quorant::Dyn();
  }
};

// A positional record: element i always holds one field. Reading past the end gives null;
// storing past the end lengthens the array (the elements between read as null). The view does
// not own the record: it shares it with the world's map.
class PositionalRecord {
 public:
  explicit PositionalRecord(quorant::Dyn record) : record_(std::move(record)) {}

  const quorant::Dyn& value() const { return record_; }
  // The element at the designation read as an integer (null: 0), as stored; null past the end.
  quorant::Dyn getData(const quorant::Dyn& designation) const { return at(RecordFields::integer(designation)); }
  // Stores the value unconverted there and returns it; a negative element or a record that is
  // no array stores nothing.
  quorant::Dyn setData(const quorant::Dyn& designation, quorant::Dyn value) const;

  quorant::Dyn at(int32_t index) const;
  void put(int32_t index, quorant::Dyn value) const;
  double number(int32_t index) const { return RecordFields::number(at(index)); }
  int32_t integer(int32_t index) const { return RecordFields::integer(at(index)); }
  bool flag(int32_t index) const { return RecordFields::flag(at(index)); }
  quorant::Dyn text(int32_t index) const { return RecordFields::text(at(index)); }
  double setNumber(int32_t index, double v) const {
    put(index, quorant::Dyn(v));
    return v;
  }

 private:
  quorant::Dyn record_;
};

// A keyed record: a string-keyed map from field name to value. A record that is no such map is
// a programming error: every access raises "Invalid Cast" (the entity makers drop such records
// before any view is made of them).
class KeyedRecord {
 public:
  explicit KeyedRecord(quorant::Dyn record) : record_(std::move(record)) {}

  const quorant::Dyn& value() const { return record_; }
  quorant::Dyn getData(std::string_view key) const { return checked().get(key); }
  quorant::Dyn setData(std::string_view key, quorant::Dyn value) const {
    checked().set(key, value);
    return value;
  }
  // The same with the key's textKeyHash given.
  quorant::Dyn getData(std::string_view key, uint32_t hash) const { return checked().get(key, hash); }
  void setData(std::string_view key, uint32_t hash, quorant::Dyn value) const {
    checked().set(key, hash, std::move(value));
  }

  double number(std::string_view key) const { return RecordFields::number(getData(key)); }
  int32_t integer(std::string_view key) const { return RecordFields::integer(getData(key)); }
  bool flag(std::string_view key) const { return RecordFields::flag(getData(key)); }
  quorant::Dyn text(std::string_view key) const { return RecordFields::text(getData(key)); }
  quorant::Dyn map(std::string_view key) const { return RecordFields::map(getData(key)); }
  quorant::Dyn list(std::string_view key) const { return RecordFields::list(getData(key)); }
  double setNumber(std::string_view key, double v) const {
    setData(key, quorant::Dyn(v));
    return v;
  }
  int32_t setInteger(std::string_view key, const quorant::Dyn& v) const {
    const int32_t i = RecordFields::integer(v);
    setData(key, quorant::Dyn(i));
    return i;
  }
  bool setFlag(std::string_view key, const quorant::Dyn& v) const {
    const bool b = RecordFields::flag(v);
    setData(key, quorant::Dyn(b));
    return b;
  }
  quorant::Dyn setText(std::string_view key, const quorant::Dyn& v) const { return setData(key, RecordFields::text(v)); }

 private:
  const quorant::Dyn& checked() const;

  quorant::Dyn record_;
};

}  // namespace varnel
