// A thrown ender pearl ("enderpearl" and a number in `World::entities`). It flies until it meets
// a mob (on the 80/30-block grid of the thrown things; a live one is hurt by 1) or a block, and
// takes the player there at the price of 5 health, less the shoes' feather falling; the player
// leaves what he rides. A teleporter pearl (`pellow`: one renamed "teleporter") spins as it
// flies, stays where it landed to play the broken teleporter's sparks (with the sound
// "teleporter"), and then calls up the Pellow beside the player. It has no record and is never
// saved.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Matrix4.hpp"

namespace varnel {

class Entity_Enderpearl : public Entity_Base {
 public:
  Entity_Enderpearl();
  // The registry entry "entities.Entity_Enderpearl".
  static const quorant::ClassInfo* classInfo();

  // Draws into the thrown things' pool "projectile".
  void init() override;
  // One frame: the teleporter's animation, or a mob met, a block met, or the flight; the pearl
  // may be gone afterwards.
  void run() override;
  // Two quads: the pearl (or the spinning teleporter), or the broken teleporter and its sparks.
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  double get_x() const override { return x_; }
  double get_y() const override { return y_; }
  double set_x(double x) { return x_ = x; }
  double set_y(double y) { return y_ = y; }
  // Puts the animation at step n's first frame (2n - 1).
  void gotoAndStop(int32_t n) { frame = 2 * n - 1; }

  double xSpeed = 0;
  double ySpeed = 0;    // positive downward
  bool pellow = false;  // the teleporter
  double rotation = 0;  // radians
  int32_t frame = 1;    // 3 while a teleporter flies; counts on while its animation plays
  bool playing = false;
  bool doLogic = true;  // still flying
  quorant::Matrix4 entityMatrix;

  // The teleporter's animation: the step drawn at each frame (71 of them), and what each step
  // shows: the lift of the picture in pixels, the sparks, the broken teleporter.
  struct Step {
    double y;
    bool sV;
    bool tV;
  };
  static const std::array<int32_t, 71> frameNums;
  static const std::array<Step, 12> frames;

 private:
  // The player lands where the pearl is.
  void land();
  // The end of the teleporter's animation: the Pellow, made when none runs, plays.
  void callUp();

  double x_ = 0;
  double y_ = 0;
};

}  // namespace varnel
