// The radial gradient with every parameter per vertex, so that one quad pool draws many
// gradients in one call: each quad has its own inner colour "colori", outer colour "coloro"
// (r, g, b, a in 0..1, written unchanged) and "position" (centre x, centre y, inner radius,
// outer radius, in the units of the quad's 0..1 "uv"). The lighting layer draws every light with
// it, one square quad each.
//
// The fragment stage reads "texClip" (which every quad pool supplies) in a term too small to
// show, so that the compiled program keeps the attribute.
#pragma once

#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"

namespace varnel::shader {

class GradientRadialMultiple {
 public:
  static quorant::Ref<quorant::ShaderProgram> shader;

  static quorant::Ref<quorant::ShaderProgram> getShader();
  static std::string getFragmentShader();
  static std::string getVertexShader();
  static void reset() { shader = nullptr; }
};

}  // namespace varnel::shader
