// A thrown splash potion: the view of one record of `World::splashPotions`
// (SplashPotionRecord), kept in `World::entities` under its id.
//
// It flies in a straight step a frame and falls; the first mob (the dragon by its body and
// head), balloon, player, solid block, lava or acid it meets shatters it with a glass sound, as
// does an ender crystal in the End (which explodes). Water only splashes. After a minute it
// shatters on its own. However it ends, its effects burst over everything within 4 blocks, once.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "entities/SplashPotionRecord.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Matrix4.hpp"

namespace varnel {

class Entity_SplashPotion : public Entity_Base {
 public:
  Entity_SplashPotion();
  // The registry entry "entities.Entity_SplashPotion".
  static const quorant::ClassInfo* classInfo();

  void run() override;
  // The bottle's two quads: its coloured contents under the glass.
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The burst where it is, then the record and view go.
  void remove() override;
  double get_x() const override { return record().x(); }
  double get_y() const override { return record().y(); }

  SplashPotionRecord record() const { return SplashPotionRecord(data); }

  // While the bottle is in a water cell: the splash plays once on the way in.
  bool inWater = false;
  quorant::Matrix4 entityMatrix;

 private:
  // Whether something stops the bottle this frame (its effects then burst where it is).
  bool hitsSomething();
  bool removed_ = false;
};

}  // namespace varnel
