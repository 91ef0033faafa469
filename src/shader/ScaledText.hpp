// One program for bitmap-font text drawn at a scale. The vertex stage snaps every coordinate to
// the nearest whole unit (halves upward). Each fragment sums four samples half a texel apart,
// weighted by the fractional texel position times "aliasBleed" (0.4: smaller keeps more of the
// nearest texel), then sharpens: every channel below 0.25 becomes 0 and the rest is raised by
// the square root. The tint "color" is applied in straight alpha with its alpha raised by 1.3
// (at most 1) to make up for the alpha the sharpening takes; "colorOffset" is added.
//
// "mask" (x, y, width, height in the entity's own coordinates, after snapping) discards every
// fragment outside it, its left and top edges inside; a width of -1 clips nothing.
#pragma once

#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"

namespace varnel::shader {

class ScaledText {
 public:
  static quorant::Ref<quorant::ShaderProgram> shader;

  static quorant::Ref<quorant::ShaderProgram> getShader();
  static std::string getFragmentShader();
  static std::string getVertexShader();
  static void reset() { shader = nullptr; }
};

}  // namespace varnel::shader
