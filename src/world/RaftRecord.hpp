// The raft record of `World::rafts`: a positional array [id, x, y, xSpeed, ySpeed, riddenBy]
// (positions in blocks with y downward, speeds in thirtieths of a block per frame; the rider's
// entity id, "char" for the player, empty or null when nobody rides), read and written here and
// only here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"
#include "world/RecordFields.hpp"

namespace varnel {

class RaftRecord {
 public:
  static constexpr int32_t ID = 0;
  static constexpr int32_t X = 1;
  static constexpr int32_t Y = 2;
  static constexpr int32_t X_SPEED = 3;
  static constexpr int32_t Y_SPEED = 4;
  static constexpr int32_t RIDDEN_BY = 5;

  // The player's entity id as a rider.
  static constexpr std::string_view PLAYER = "char";

  explicit RaftRecord(quorant::Dyn value) : record_(std::move(value)) {}
  // A new raft at (x, y), at rest, ridden by `riddenBy` (empty: nobody). The position keeps the
  // number kind it is given (a raft placed on a cell stores whole numbers).
  static quorant::Dyn make(const std::string& id, quorant::Dyn x, quorant::Dyn y, const std::string& riddenBy) {
    return quorant::Dyn::array(
        {quorant::Dyn(id), std::move(x), std::move(y), quorant::Dyn(0), quorant::Dyn(0), quorant::Dyn(riddenBy)});
  }

  const quorant::Dyn& value() const { return record_.value(); }
  bool valid() const { return record_.value().isArray(); }
  quorant::Dyn getData(const quorant::Dyn& index) const { return record_.getData(index); }
  quorant::Dyn setData(const quorant::Dyn& index, quorant::Dyn v) const { return record_.setData(index, std::move(v)); }

  // The raft's own id (its key), as text; empty when missing.
  std::string id() const {
    const quorant::Dyn v = record_.text(ID);
    return v.isNull() ? std::string() : v.toString();
  }
  double x() const { return record_.number(X); }
  double y() const { return record_.number(Y); }
  double xSpeed() const { return record_.number(X_SPEED); }
  double ySpeed() const { return record_.number(Y_SPEED); }
  double set_x(double v) const { return record_.setNumber(X, v); }
  double set_y(double v) const { return record_.setNumber(Y, v); }
  double set_xSpeed(double v) const { return record_.setNumber(X_SPEED, v); }
  double set_ySpeed(double v) const { return record_.setNumber(Y_SPEED, v); }
  // The rider's id as stored (null when nobody rides).
  quorant::Dyn riddenBy() const { return record_.at(RIDDEN_BY); }
  bool riddenByPlayer() const {
    const quorant::Dyn v = riddenBy();
    return v.isString() && v.toString() == PLAYER;
  }
  void set_riddenBy(quorant::Dyn v) const { record_.put(RIDDEN_BY, std::move(v)); }

 private:
  PositionalRecord record_;
};

}  // namespace varnel
