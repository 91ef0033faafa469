// The experience orb record of `World::xpOrbs`: a positional array [id, x, y, xSpeed, ySpeed,
// amount, timeout] (positions in blocks with y downward, speeds in thirtieths of a block per
// frame, the timeout in frames), read and written here and only here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "quorant/Dyn.hpp"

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

  explicit XpOrbRecord(quorant::Dyn value) : value_(std::move(value)) {}
  static quorant::Dyn make(const std::string& id, double x, double y, double xSpeed, double ySpeed,
                           const quorant::Dyn& amount, int32_t timeout);

  const quorant::Dyn& value() const { return value_; }
  // An element as stored (null when missing).
  quorant::Dyn getData(int32_t index) const;
  double x() const { return number(X); }
  double y() const { return number(Y); }
  double xSpeed() const { return number(X_SPEED); }
  double ySpeed() const { return number(Y_SPEED); }
  // The amount as stored: a whole number, or a float for the last orb of a split.
  quorant::Dyn amount() const { return getData(AMOUNT); }
  double timeout() const { return number(TIMEOUT); }

 private:
  double number(int32_t index) const;

  quorant::Dyn value_;
};

}  // namespace varnel
