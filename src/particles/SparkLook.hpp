// What a spark is, world or screen: thrown with a speed that damps, it ages by a random step a
// frame and flickers white and its colour while young, blinks in its colour, then blinks white and
// ends once its age passes 1.5 (about three seconds, with no fixed bound). Particle_Spark (world)
// and Particle_SS_Spark (screen) are made of it and differ in units, pausing and where they draw.
#pragma once

#include <cstdint>
#include <optional>

#include "quorant/Rectangle.hpp"

namespace varnel {

class SparkLook {
 public:
  // Speeds per frame: blocks (world) or pixels (screen); a given 0 is a speed, none is 0.
  double xSpeed = 0;
  double ySpeed = 0;
  // Degrees; never changes.
  double rotation = 0;
  double scale = 1;
  // Which of the five coloured pictures, 1 to 5.
  int32_t color = 1;
  double age = 0;
  quorant::Rectangle texture;

  // The starting values: the speeds given, a colour drawn.
  void start(std::optional<double> xSpeed, std::optional<double> ySpeed);
  // The set-up: speeds halved by the speed conversion, the white starting picture.
  void initSpark();
  // One frame of motion and ageing.
  void move(double& x, double& y);
  bool ended() const { return age > 1.5; }
  // The picture of this age into `texture`; whether the spark shows this frame.
  bool pick();
};

}  // namespace varnel
