// A weighted blur of a texture: every tap inside an ellipse whose half-axes are the two radii
// of "blur" (in texels) counts, weighted by a cone that falls from 1 at the centre to 0 at the
// rim. The quality sets the loop half-width N: a square of (2N + 1)^2 taps, the taps up to the
// larger radius away. The thinner axis must be at most half a texel (a pass blurs one axis and
// passes 0.5 for the other): its taps are summed in closed form, two samples for each of the
// 2N + 1 steps along the other. "texSize" is the texture's size in texels.
//
// With clamped edges, taps stop at the centres of the first and last texels on each axis, so the
// edge texels stand in for what lies beyond; without, the texture's own wrap mode decides.
// A zero radius divides by zero: a pass that blurs one axis passes 0.5 for the other.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"
#include "quorant/shader/Quality.hpp"

namespace quorant::shader {

class BlurFilter {
 public:
  static std::map<std::string, Ref<ShaderProgram>> shaders;

  // No quality is `MEDIUM`.
  static Ref<ShaderProgram> getShader(std::optional<Quality> quality = std::nullopt, bool clamp = true);
  // The loop half-width of a quality: 10, 25 or 100.
  static int steps(Quality quality);
  static std::string getFragmentShader(bool clamp, double steps);
  static std::string getVertexShader();
  static void reset() { shaders.clear(); }
};

}  // namespace quorant::shader
