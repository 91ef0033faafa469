// One chicken of the title screen's chicken toy (`ChickenNonsense`): a chick that hatched from an
// egg, grown after three seeds, perhaps the golden one. The toy walks, feeds, lays, throws and
// draws it through these fields; the chicken itself only clucks and sets its laying countdown.
#pragma once

#include <cstdint>

#include "quorant/Point.hpp"

namespace varnel {

class AppShell;

class MenuChicken {
 public:
  // A chick hopping out at the point: its two countdowns drawn, six fragments burst at its
  // corner, and the next number taken.
  MenuChicken(AppShell& app, const quorant::Point& at);

  // Unique for the run; the hover id is "menuChicken" + id.
  int32_t id = 0;
  // Top-left corner of the body, in scene pixels.
  quorant::Point position;
  // Pixels per frame; a chick hops up as it hatches.
  quorant::Point speed{0, -8};
  bool dragging = false;
  quorant::Point clickOffset;
  // The body is 14 × size wide and 15 × size high.
  double size = CHICK_SIZE;
  // 0 standing, 1 walking, 2 in the air, 3 held.
  int32_t animation = 0;
  // Frames of the current animation; back to 0 when walking or flying begins.
  int32_t animationTick = 0;
  // Facing right (drawn mirrored) when true.
  bool direction = true;
  // The head turned the other way from the body.
  bool headFlipped = false;
  // The x it walks toward, −1 for none.
  int32_t target = -1;
  // Frames until it picks a new target.
  int32_t movementTimer = 0;
  // Three or more: grown up.
  int32_t seedsEaten = 0;
  // Frames until the next egg; runs only while its last egg is gone.
  int32_t layTimer = 0;
  bool golden = false;
  // Progress of eating the seed in reach.
  int32_t eatTimer = 0;
  // Frames until a jump of the golden chicken's wave; 0 for none.
  int32_t jumpTimer = 0;
  // The id of the last egg it laid, −1 for none.
  int32_t lastEgg = -1;

  static constexpr double CHICK_SIZE = 1.3;
  static constexpr double GROWN_SIZE = 2;
  static constexpr double GOLDEN_CHICK_SIZE = 1.8;
  static constexpr double GOLDEN_GROWN_SIZE = 3;
  static constexpr int32_t SEEDS_TO_GROW = 3;

  bool grown() const { return seedsEaten >= SEEDS_TO_GROW; }
  // One cluck, pitched by size, on the next of five copies of its sound; nothing when muted.
  void makeSound(AppShell& app) const;
  // 15 to 45 seconds to the next egg.
  void setLayTimer(const AppShell& app);

  // The number the next chicken takes, and the copy of the cluck sounds used last.
  static int32_t chickenNum;
  static int32_t soundCarousel;
  static void resetStatics() {
    chickenNum = 0;
    soundCarousel = 0;
  }
};

}  // namespace varnel
