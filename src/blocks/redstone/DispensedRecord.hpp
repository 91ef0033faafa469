// The keys of the flying-shot records a dispenser writes into the world's record maps (arrows,
// spears, shurikens, snowballs, splash potions), and the raft record's array.
#pragma once

#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "world/RaftRecord.hpp"

namespace varnel {

struct DispensedRecord {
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

  // A raft at rest with nobody on it.
  static quorant::Dyn raft(const std::string& id, double x, double y) {
    return RaftRecord::make(id, quorant::Dyn(x), quorant::Dyn(y), "");
  }
};

}  // namespace varnel
