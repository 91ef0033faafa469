// What a heart or growth sparkle is, world or screen: a slow straight rise and a fade over four
// seconds, at a random size. Particle_Heart and Particle_Grow (world) and Particle_SS_Heart and
// Particle_SS_Grow (screen) are made of it and differ in units, pausing and where they draw.
#pragma once

#include "quorant/Rectangle.hpp"

namespace varnel {

class HeartLook {
 public:
  // Rising speed, negative: thirtieths of a block per frame (world) or pixels per frame (screen).
  double yqSpeed = 0;
  double scale = 1;
  double alpha = 1;
  quorant::Rectangle texture;

  // The heart's set-up: the speed converted, the heart picture.
  void initHeart();
  // The sparkle's: the same conversion, seven ninths of the size, the sparkle picture.
  void initGrow();
  // One frame: the rise, by `perFrame` of the speed (1/30 for blocks, 1 for pixels), and the fade
  // of a quarter a second whatever the frame rate. False once faded out.
  bool rise(double& y, double perFrame);
};

}  // namespace varnel
