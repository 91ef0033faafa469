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

#include "items/ItemView.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Text.hpp"
#include "world/RecordFields.hpp"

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

  explicit FallingBlockRecord(quorant::Dyn value) : record_(std::move(value)) {}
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

  const quorant::Dyn& value() const { return record_.value(); }
  // An element as stored (null past the end); storing past the end lengthens the record.
  quorant::Dyn getData(const quorant::Dyn& index) const { return record_.getData(index); }
  quorant::Dyn setData(const quorant::Dyn& index, quorant::Dyn v) const { return record_.setData(index, std::move(v)); }
  int32_t number() const { return record_.integer(NUMBER); }
  // The block id, read as text ("" when missing).
  std::string type() const { return ItemView::text(record_.at(TYPE)); }
  double x() const { return record_.number(X); }
  double y() const { return record_.number(Y); }
  double speedX() const { return record_.number(SPEED_X); }
  double speedY() const { return record_.number(SPEED_Y); }
  bool isTnt() const { return record_.flag(IS_TNT); }
  quorant::Dyn extraInfo() const { return record_.at(EXTRA_INFO); }
  double set_x(double v) const { return record_.setNumber(X, v); }
  double set_y(double v) const { return record_.setNumber(Y, v); }
  double set_speedX(double v) const { return record_.setNumber(SPEED_X, v); }
  double set_speedY(double v) const { return record_.setNumber(SPEED_Y, v); }

 private:
  PositionalRecord record_;
};

}  // namespace varnel
