// A thrown eye of ender ("eoe"): a transient entity kept in `World::entities` under an
// "eyeOfEnder" id, never saved. It flies a twelfth of a block a frame straight toward the end
// portal (`World::endPortal`; (0, 0) until the world has one) for 80 frames, stopping within 5/3
// block of it, hovers 20 frames, and on its 101st frame drops back as an item (six times in
// seven) or breaks, in a burst of ender sparkles; it trails sparkles on the way unless the
// particle setting is 1. Drawn only in view (one block of margin); off screen it still flies.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Matrix4.hpp"

namespace varnel {

class Entity_EyeOfEnder : public Entity_Base {
 public:
  // The frames of its life: 100 marks the first.
  static constexpr int32_t LIFE = 100;
  // It flies while its timer, after the count, is at least this.
  static constexpr int32_t HOVER = 20;

  Entity_EyeOfEnder();
  // The registry entry "entities.Entity_EyeOfEnder".
  static const quorant::ClassInfo* classInfo();

  void run() override;
  // The eye's one quad, 16/30 block across, centred on it (its argument is not used).
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  double get_x() const override { return _x; }
  double get_y() const override { return _y; }
  double set_x(double v) { return _x = v; }
  double set_y(double v) { return _y = v; }

  double xSpeed = 0;
  double ySpeed = 0;
  int32_t timer = LIFE;
  quorant::Matrix4 entityMatrix;
  double _x = 0;
  double _y = 0;
};

}  // namespace varnel
