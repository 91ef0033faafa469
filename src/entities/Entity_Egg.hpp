// A thrown egg ("egg" and a number in `World::entities`), from the player's hand or a dispenser.
// It flies until it meets a mob (on the 80/30-block grid of the thrown things) or a block, and
// breaks there: a mob it meets is hurt by 1, and one break in five hatches a chick. It has no
// record in a World map: the entity is all there is of it, and it is never saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Matrix4.hpp"

namespace varnel {

class Entity_Egg : public Entity_Base {
 public:
  Entity_Egg();
  // The registry entry "entities.Entity_Egg".
  static const quorant::ClassInfo* classInfo();

  // Draws into the thrown things' pool "projectile".
  void init() override;
  // One frame: a mob met, a block met, or the flight; the egg may be gone afterwards.
  void run() override;
  // One quad: the egg, upright.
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
  // The break, on the mob met or on a block: the hatch roll, the mob's hurt, the burst of shell,
  // the egg gone.
  void breakOpen(const std::optional<std::string>& mobId);

  double x_ = 0;
  double y_ = 0;
};

}  // namespace varnel
