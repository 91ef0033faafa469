// The ender crystal record of `World::enderCrystals`: a positional array [column, row] of the
// crystal's own cell, the row counted upward. Its cell's centre in entity coordinates (y
// downward) is (column + 0.5, -row - 0.5).
#pragma once

#include <cstdint>
#include <utility>

#include "world/RecordFields.hpp"

namespace varnel {

class EnderCrystalRecord {
 public:
  static constexpr int32_t X = 0;
  static constexpr int32_t Y = 1;

  explicit EnderCrystalRecord(quorant::Dyn record) : record_(std::move(record)) {}
  static quorant::Dyn make(int32_t x, int32_t y) { return quorant::Dyn::array({quorant::Dyn(x), quorant::Dyn(y)}); }

  const quorant::Dyn& value() const { return record_.value(); }
  quorant::Dyn getData(const quorant::Dyn& index) const { return record_.getData(index); }
  double x() const { return record_.number(X); }
  double y() const { return record_.number(Y); }
  // The row as a whole number, as what a thrown bottle measures against reads it.
  int32_t row() const { return record_.integer(Y); }

 private:
  PositionalRecord record_;
};

}  // namespace varnel
