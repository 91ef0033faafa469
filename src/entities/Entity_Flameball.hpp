// A flame ball of the ender dragon: the view of one record of `World::flameballs`, kept in
// `World::entities` under its id. It flies straight without gravity, is armed after 13 frames,
// and then bursts on the player, a mob or a solid block: a small blast of its own that hurts and
// smokes but changes no block. Before it is armed a solid block puts it out without a sound; after
// a minute of flight it goes.
//
// The record (string-keyed; positions in blocks with y downward, speeds in thirtieths of a block
// per frame): "x", "y", "speedX", "speedY" (constant for the flight), "rotation" (drawing angle in
// degrees), "shotBy" (the mob that spat it, never hit by it) and "timer" (frames flown, absent
// until the first). The keys below are its one spelling, also for the dragon that writes it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"

namespace varnel {

class Entity_Flameball : public Entity_Base {
 public:
  static constexpr std::string_view X = "x";
  static constexpr std::string_view Y = "y";
  static constexpr std::string_view SPEED_X = "speedX";
  static constexpr std::string_view SPEED_Y = "speedY";
  static constexpr std::string_view ROTATION = "rotation";
  static constexpr std::string_view SHOT_BY = "shotBy";
  static constexpr std::string_view TIMER = "timer";

  // Frames of flight before it can burst.
  static constexpr int32_t ARMED_AFTER = 12;

  Entity_Flameball();
  // The registry entry "entities.Entity_Flameball".
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void run() override;
  // The burst: the boom, the player and the mobs near it hurt, smoke and a shock wave; then gone.
  void explodee();
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;

  quorant::Dyn getData(std::string_view key) const;
  quorant::Dyn setData(std::string_view key, quorant::Dyn value) const;
  double get_x() const override;
  double set_x(double v) const;
  double get_y() const override;
  double set_y(double v) const;
  double get_speedX() const;
  double get_speedY() const;
  double get_rotation() const;
  quorant::Dyn get_shotBy() const;
  // Frames flown; 0 when the record has none yet.
  double get_timer() const;
  double set_timer(double v) const;

  quorant::Matrix4 entityMatrix;

 private:
  double number(std::string_view key) const;
  // Whether a mob of the world may be hit or hurt by this ball at all.
  bool spares(const std::string& mobId) const;
};

}  // namespace varnel
