// Turns the off-screen lighting image into the overlay laid over the world: black, with an
// opacity of one minus the image's red channel (green, blue and alpha do not matter). Where the
// lighting image is white nothing is darkened; where it is black the world is hidden. The user
// binds the lighting image to "texture".
#pragma once

#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"

namespace varnel::shader {

class LightingShader {
 public:
  static quorant::Ref<quorant::ShaderProgram> shader;

  static quorant::Ref<quorant::ShaderProgram> getShader();
  static std::string getFragmentShader();
  static std::string getVertexShader();
  static void reset() { shader = nullptr; }
};

}  // namespace varnel::shader
