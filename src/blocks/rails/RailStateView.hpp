// The state of a rail cell in `World::states`: [shape, [power, direction]].
//
// Shape: null while not chosen yet, 1 flat, 2 rising to the left (joins a rail at (x - 1, y + 1)),
// 3 rising to the right (joins (x + 1, y + 1)). Power 0 to 16 (16 a source), travelling +1 towards
// larger x, -1 towards smaller x, 0 both ways. A pair that is not two numbers reads power 0,
// direction 0.
#pragma once

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

class RailStateView {
 public:
  static constexpr int32_t SHAPE = 0;
  static constexpr int32_t PAIR = 1;
  static constexpr int32_t POWER = 0;
  static constexpr int32_t DIRECTION = 1;
  static constexpr int32_t SOURCE = 16;

  static quorant::Dyn pair(int32_t power, int32_t direction) {
    return quorant::Dyn::array({quorant::Dyn(power), quorant::Dyn(direction)});
  }
  // A new state; a null shape is "not chosen".
  static quorant::Dyn make(quorant::Dyn shape, int32_t power = 0, int32_t direction = 0) {
    return quorant::Dyn::array({std::move(shape), pair(power, direction)});
  }
  // A cell holds a rail state when its entry is an array.
  static bool isState(const quorant::Dyn* entry) { return entry && entry->isArray(); }

  explicit RailStateView(const quorant::Dyn& state) : state_(state) {}

  // The shape as stored: none when it is not a number.
  std::optional<int32_t> shape() const {
    const quorant::Dyn s = state_.get(SHAPE);
    if (!s.isNumber()) return std::nullopt;
    return static_cast<int32_t>(s.asFloat());
  }
  bool shapeChosen() const { return !state_.get(SHAPE).isNull(); }
  // The shape as the joins read it: anything but 1 and 2 counts as 3.
  int32_t joinShape() const {
    const std::optional<int32_t> s = shape();
    return s && (*s == 1 || *s == 2) ? *s : 3;
  }
  void setShape(int32_t shape) const { state_.set(SHAPE, quorant::Dyn(shape)); }

  // Whether the pair is two numbers.
  bool pairValid() const {
    const quorant::Dyn p = state_.get(PAIR);
    return p.isArray() && p.size() >= 2 && p.get(POWER).isNumber() && p.get(DIRECTION).isNumber();
  }
  // The power as a whole number.
  int32_t power() const { return pairValid() ? whole(state_.get(PAIR).get(POWER)) : 0; }
  // The power exactly as held (a saved fraction included), none when the pair is not valid.
  std::optional<double> powerValue() const {
    if (!pairValid()) return std::nullopt;
    return state_.get(PAIR).get(POWER).asFloat();
  }
  int32_t direction() const { return pairValid() ? whole(state_.get(PAIR).get(DIRECTION)) : 0; }
  // In place when the pair is already an array of two (a rail writes its pair every frame).
  void setPair(int32_t power, int32_t direction) const {
    const quorant::Dyn p = state_.get(PAIR);
    if (p.isArray() && p.size() == 2) {
      p.set(POWER, quorant::Dyn(power));
      p.set(DIRECTION, quorant::Dyn(direction));
      return;
    }
    state_.set(PAIR, pair(power, direction));
  }

 private:
  static int32_t whole(const quorant::Dyn& v) {
    const double d = v.asFloat();
    if (!std::isfinite(d)) return 0;
    return static_cast<int32_t>(std::trunc(std::max(-1e9, std::min(1e9, d))));
  }
  const quorant::Dyn& state_;
};

}  // namespace varnel
