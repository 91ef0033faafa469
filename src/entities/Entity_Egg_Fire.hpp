// A thrown fire egg ("fireegg" and a number in `World::entities`): it trails a spark every
// frame, breaks on the first mob whose body it enters (setting it alight, unhurt) or on a block,
// and then tries twice to light fire over what burns beside the break; one break in five
// hatches a chick. Like the egg it has no record and is never saved.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Matrix4.hpp"

namespace varnel {

class Entity_Egg_Fire : public Entity_Base {
 public:
  Entity_Egg_Fire();
  // The registry entry "entities.Entity_Egg_Fire".
  static const quorant::ClassInfo* classInfo();

  // Draws into the thrown things' pool "projectile".
  void init() override;
  // One frame: a mob met, the trail, a block met, or the flight; the egg may be gone afterwards.
  void run() override;
  // One quad: the fire egg, upright.
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;

  double xSpeed = 0;
  double ySpeed = 0;  // positive downward
  quorant::Matrix4 entityMatrix;

  // The position in blocks, y downward.
  double get_x() const override { return x_; }
  double get_y() const override { return y_; }
  double set_x(double x) { return x_ = x; }
  double set_y(double y) { return y_ = y; }

 private:
  // Two tries at a fire over a burnable cell at the break, each 0 or 1 cell off on both axes.
  void spreadFire();

  double x_ = 0;
  double y_ = 0;
};

}  // namespace varnel
