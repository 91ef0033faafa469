// What a fragment is, world or screen: the speeds, fade and gravity of a small coloured square,
// the flags that choose its look, and the look's set-up and one frame of motion. Particle_Mining
// (world) and Particle_SS_Mining (screen) are both made of it and differ only in units, pausing
// and where they draw.
#pragma once

#include <array>
#include <optional>

#include "quorant/Color.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class MiningFragment {
 public:
  // Speeds in thirtieths of a block per frame (world) or pixels per frame (screen); y downward.
  double xSpeed = 0;
  double ySpeed = 0;
  // `alpha` falls by alph / 200 a frame: a fragment lives about 200 / alph frames.
  double alph = 1;
  double alpha = 1;
  // Gravity, added to ySpeed as g / 4 a frame.
  double g = 0.5;
  bool portal = false;
  bool snowball = false;
  bool chicken = false;
  bool mycelium = false;
  bool slime = false;
  bool magmacube = false;
  // Only red, green and blue are drawn; none until the look or a spawner sets it.
  std::optional<quorant::Color> color;
  quorant::Rectangle texture;

  // The look of the first flag set (in the order above, mycelium after chicken): colour, speeds
  // (two fresh draws, r1 then r2), gravity and fade. Without a flag a colour already set is kept.
  void initLook();
  // One frame of motion and fading; `perFrame` is how much of the speed moves the position (1/30
  // for blocks, 1 for pixels). False when the fragment has faded out.
  bool move(double& x, double& y, double perFrame);
  // The tint of the quad: the colour's channels / 255 and the alpha (at most 1).
  std::array<double, 4> tint() const;
};

}  // namespace varnel
