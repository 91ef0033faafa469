// The flying splash potion record of `World::splashPotions`: a string-keyed record, positions in
// blocks with y downward, speeds in thirtieths of a block per frame. "rotation" is the aim angle
// it is drawn at; "shotBy" the thrower's id, whom it passes through while "cooldown" (frames)
// lasts; "timer" the frames since the throw; "type" the potion kind (a key of the potion table,
// which gives its colour); "effects" and "showParticles" what its burst applies. These keys are
// its one spelling.
#pragma once

#include <string_view>
#include <utility>

#include "world/RecordFields.hpp"

namespace varnel {

class SplashPotionRecord {
 public:
  static constexpr std::string_view X = "x";
  static constexpr std::string_view Y = "y";
  static constexpr std::string_view SPEED_X = "speedX";
  static constexpr std::string_view SPEED_Y = "speedY";
  static constexpr std::string_view ROTATION = "rotation";
  static constexpr std::string_view SHOT_BY = "shotBy";
  static constexpr std::string_view TIMER = "timer";
  static constexpr std::string_view COOLDOWN = "cooldown";
  static constexpr std::string_view TYPE = "type";
  static constexpr std::string_view EFFECTS = "effects";
  static constexpr std::string_view SHOW_PARTICLES = "showParticles";

  // Raises "Invalid Cast" on every access when the record is no keyed map.
  explicit SplashPotionRecord(quorant::Dyn record) : record_(std::move(record)) {}

  const quorant::Dyn& value() const { return record_.value(); }
  quorant::Dyn getData(std::string_view key) const { return record_.getData(key); }
  quorant::Dyn setData(std::string_view key, quorant::Dyn v) const { return record_.setData(key, std::move(v)); }
  double x() const { return record_.number(X); }
  double y() const { return record_.number(Y); }
  double set_x(double v) const { return record_.setNumber(X, v); }
  double set_y(double v) const { return record_.setNumber(Y, v); }
  double speedX() const { return record_.number(SPEED_X); }
  double speedY() const { return record_.number(SPEED_Y); }
  double set_speedY(double v) const { return record_.setNumber(SPEED_Y, v); }
  double rotation() const { return record_.number(ROTATION); }
  // Null when nobody threw it.
  quorant::Dyn shotBy() const { return record_.text(SHOT_BY); }
  quorant::Dyn timer() const { return record_.getData(TIMER); }
  quorant::Dyn set_timer(quorant::Dyn v) const { return record_.setData(TIMER, std::move(v)); }
  int32_t cooldown() const { return record_.integer(COOLDOWN); }
  int32_t set_cooldown(const quorant::Dyn& v) const { return record_.setInteger(COOLDOWN, v); }
  quorant::Dyn type() const { return record_.text(TYPE); }
  quorant::Dyn effects() const { return record_.list(EFFECTS); }
  bool showParticles() const { return record_.flag(SHOW_PARTICLES); }

 private:
  KeyedRecord record_;
};

}  // namespace varnel
