// The experience orb record of `World::xpOrbs`: a positional array [id, x, y, xSpeed, ySpeed,
// amount, timeout] (positions in blocks with y downward, speeds in thirtieths of a block per
// frame, the timeout in frames), read and written here and only here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "quorant/Dyn.hpp"
#include "world/RecordFields.hpp"

namespace varnel {

class XpOrbRecord {
 public:
  static constexpr int32_t ID = 0;
  static constexpr int32_t X = 1;
  static constexpr int32_t Y = 2;
  static constexpr int32_t X_SPEED = 3;
  static constexpr int32_t Y_SPEED = 4;
  static constexpr int32_t AMOUNT = 5;
  static constexpr int32_t TIMEOUT = 6;

  explicit XpOrbRecord(quorant::Dyn value) : record_(std::move(value)) {}
  static quorant::Dyn make(const std::string& id, double x, double y, double xSpeed, double ySpeed,
                           const quorant::Dyn& amount, int32_t timeout);

  const quorant::Dyn& value() const { return record_.value(); }
  // An element as stored (null when missing).
  quorant::Dyn getData(const quorant::Dyn& index) const { return record_.getData(index); }
  quorant::Dyn setData(const quorant::Dyn& index, quorant::Dyn v) const { return record_.setData(index, std::move(v)); }
  double x() const { return record_.number(X); }
  double y() const { return record_.number(Y); }
  double xSpeed() const { return record_.number(X_SPEED); }
  double ySpeed() const { return record_.number(Y_SPEED); }
  double set_x(double v) const { return record_.setNumber(X, v); }
  double set_y(double v) const { return record_.setNumber(Y, v); }
  double set_xSpeed(double v) const { return record_.setNumber(X_SPEED, v); }
  double set_ySpeed(double v) const { return record_.setNumber(Y_SPEED, v); }
  // The experience it carries, whole: the last orb of a split holds a float (4.6 pays 4).
  int32_t amount() const { return record_.integer(AMOUNT); }
  // The amount as stored.
  quorant::Dyn amountValue() const { return record_.at(AMOUNT); }
  // Frames left, as stored (an integer count; null when missing).
  quorant::Dyn timeoutValue() const { return record_.at(TIMEOUT); }
  double timeout() const { return record_.number(TIMEOUT); }
  quorant::Dyn set_timeout(quorant::Dyn v) const { return record_.setData(quorant::Dyn(TIMEOUT), std::move(v)); }

 private:
  PositionalRecord record_;
};

}  // namespace varnel
