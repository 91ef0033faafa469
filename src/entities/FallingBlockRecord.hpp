// The falling-block record of `World::fallingBlocks`: a positional array [number, type, x, y,
// speedX, speedY, a number kept and saved with it (a lit TNT sets it to 10), isTnt, extraInfo]
// (positions in blocks with y downward, speeds in thirtieths of a block per frame), stored under
// its number as text. extraInfo, the block's per-position state (an anvil's damage), only anvils
// and dragon eggs carry. A lit TNT's fuse counter lives in the world's lit-TNT counters under the
// key playingTNTKey(number).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "quorant/Dyn.hpp"
#include "quorant/Text.hpp"

namespace varnel {

class FallingBlockRecord {
 public:
  static constexpr int32_t NUMBER = 0;
  static constexpr int32_t TYPE = 1;
  static constexpr int32_t X = 2;
  static constexpr int32_t Y = 3;
  static constexpr int32_t SPEED_X = 4;
  static constexpr int32_t SPEED_Y = 5;
  static constexpr int32_t KEPT = 6;
  static constexpr int32_t IS_TNT = 7;
  static constexpr int32_t EXTRA_INFO = 8;
  static constexpr int32_t TNT_VALUE = KEPT;

  explicit FallingBlockRecord(quorant::Dyn value) : value_(std::move(value)) {}
  // A gravity block leaving its cell at the centre (x, y): falling at speed 5, no TNT; with
  // extraInfo, a ninth element.
  static quorant::Dyn make(int32_t number, const std::string& type, double x, double y,
                           std::optional<quorant::Dyn> extraInfo = std::nullopt) {
    quorant::Dyn r = quorant::Dyn::array({quorant::Dyn(number), quorant::Dyn(type), quorant::Dyn(x), quorant::Dyn(y),
                                          quorant::Dyn(0), quorant::Dyn(5), quorant::Dyn(10), quorant::Dyn(false)});
    if (extraInfo) r.push(*extraInfo);
    return r;
  }

  // The lit TNT that leaves cell (x, y) with a sideways speed of (r * 2 - 1) * 0.5 for r in [0, 1),
  // hopping upward.
  static quorant::Dyn litTNT(int32_t number, int32_t x, int32_t y, double r) {
    return quorant::Dyn::array({quorant::Dyn(number), quorant::Dyn("TNT"), quorant::Dyn(x + 0.5),
                                quorant::Dyn(-y - 0.5), quorant::Dyn((r * 2 - 1) * 0.5), quorant::Dyn(-2.5),
                                quorant::Dyn(10), quorant::Dyn(true)});
  }
  // The key of the record under `World::fallingBlocks`.
  static std::string recordKey(int32_t number) { return quorant::cat(number); }
  // The key of a lit TNT's fuse counter: "fallingBlock" + its number.
  static std::string playingTNTKey(int32_t number) { return quorant::cat("fallingBlock", number); }

  const quorant::Dyn& value() const { return value_; }
  int32_t number() const {
    quorant::Dyn v = value_.get(NUMBER);
    return v.isInt() ? v.asInt() : 0;
  }
  std::string type() const { return value_.get(TYPE).isString() ? value_.get(TYPE).asString() : std::string(); }
  double x() const { return number(X); }
  double y() const { return number(Y); }
  double speedX() const { return number(SPEED_X); }
  double speedY() const { return number(SPEED_Y); }
  bool isTnt() const { return value_.get(IS_TNT).truthy(); }
  quorant::Dyn extraInfo() const { return value_.size() > EXTRA_INFO ? value_.get(EXTRA_INFO) : quorant::Dyn(); }
  void set_x(double v) const { value_.set(X, quorant::Dyn(v)); }
  void set_y(double v) const { value_.set(Y, quorant::Dyn(v)); }
  void set_speedX(double v) const { value_.set(SPEED_X, quorant::Dyn(v)); }
  void set_speedY(double v) const { value_.set(SPEED_Y, quorant::Dyn(v)); }

 private:
  double number(int32_t index) const {
    quorant::Dyn v = value_.get(index);
    return v.isNumber() ? v.asFloat() : 0;
  }

  quorant::Dyn value_;
};

}  // namespace varnel
