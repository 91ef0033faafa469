// The drop record of `World::drops`: one stack lying in or flying through the world, a positional
// array [x, y, ty, life, damage, quantity, extra] (positions in blocks with y downward; life in
// counted seconds; extra the item's extras record), read and written in place here and only here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

class DropRecord {
 public:
  static constexpr int32_t X = 0;
  static constexpr int32_t Y = 1;
  static constexpr int32_t TY = 2;
  static constexpr int32_t LIFE = 3;
  static constexpr int32_t DAMAGE = 4;
  static constexpr int32_t QUANTITY = 5;
  static constexpr int32_t EXTRA = 6;
  static constexpr int32_t SIZE = 7;

  explicit DropRecord(quorant::Dyn value) : value_(std::move(value)) {}
  // A new record of a stack at (x, y) that has lived no second.
  static quorant::Dyn make(double x, double y, const quorant::Dyn& type, const quorant::Dyn& damage,
                           const quorant::Dyn& quantity, const quorant::Dyn& extra);

  const quorant::Dyn& value() const { return value_; }
  bool exists() const { return value_.isArray(); }

  // An element as stored (null when missing), and stored.
  quorant::Dyn getData(int32_t index) const;
  quorant::Dyn setData(int32_t index, quorant::Dyn v) const;

  // Numbers read as 0 when missing or no number.
  double x() const { return number(X); }
  double y() const { return number(Y); }
  void setX(double v) const { setData(X, quorant::Dyn(v)); }
  void setY(double v) const { setData(Y, quorant::Dyn(v)); }
  // The item's type as stored: null when there is none.
  quorant::Dyn tyValue() const { return getData(TY); }
  // The type read as text ("" when null).
  std::string ty() const;
  int32_t life() const { return whole(LIFE); }
  void setLife(int32_t v) const { setData(LIFE, quorant::Dyn(v)); }
  int32_t damage() const { return whole(DAMAGE); }
  quorant::Dyn quantityValue() const { return getData(QUANTITY); }
  int32_t quantity() const { return whole(QUANTITY); }
  void setQuantity(int32_t v) const { setData(QUANTITY, quorant::Dyn(v)); }
  // The extras record; extras that are no record read as a new empty one.
  quorant::Dyn extra() const;
  // The stack as an item value [ty, quantity, damage, extra].
  quorant::Dyn item() const;

 private:
  double number(int32_t index) const;
  int32_t whole(int32_t index) const;

  quorant::Dyn value_;
};

}  // namespace varnel
