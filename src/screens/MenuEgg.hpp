// One egg of the title screen's chicken toy (`ChickenNonsense`): where it is, how it moves, whether
// the mouse holds it and how often it has cracked. The toy moves, draws and clicks it; the egg
// itself only announces its laying and takes the next number.
#pragma once

#include <cstdint>

#include "quorant/Point.hpp"

namespace varnel {

class AppShell;

class MenuEgg {
 public:
  // Plays the laying sound (panned by where it is laid, unless muted) and takes the next number.
  MenuEgg(AppShell& app, const quorant::Point& position, double speedX, double speedY);

  // Unique for the run; the toy's hover id is "menuChickenEgg" + id, and a chicken remembers the
  // number of the egg it laid last.
  int32_t id = 0;
  // Top-left corner of the 16 × 16 picture, in scene pixels.
  quorant::Point position;
  // Pixels per frame; while held, the last frame's movement, so a released egg flies on.
  quorant::Point speed;
  bool dragging = false;
  // Pointer minus position at the press.
  quorant::Point clickOffset;
  // Cracks so far; the third hatches the egg.
  int32_t cracking = 0;
  // Frames of shaking left after a crack.
  int32_t crackAnimation = 0;

  // The number the next egg takes; counts for the whole run.
  static int32_t chickenNum;
  static void resetStatics() { chickenNum = 0; }
};

}  // namespace varnel
