// The textured shader of the game's quad pools (blocks, items, entities, interface pictures), one
// program per blend mode. Unlike the engine's textured shader it takes the tint ("color") and the
// added colour ("colorOffset") per vertex, so one pool tints each quad its own way, and it
// samples half a texel inside the clip rectangle so that neighbouring atlas tiles never bleed in.
//
// Textures hold premultiplied alpha: the texel is tinted in straight alpha and returned
// premultiplied; a fully transparent texel stays transparent black.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"
#include "shader/BlendMode.hpp"

namespace varnel::shader {

class BlockShader {
 public:
  static std::map<BlendMode, quorant::Ref<quorant::ShaderProgram>> shaders;

  // No mode and `ADD` give the `NORMAL` program.
  static quorant::Ref<quorant::ShaderProgram> getShader(std::optional<BlendMode> mode = std::nullopt);
  static std::string getFragmentShader(BlendMode mode);
  static std::string getVertexShader();
  static void reset() { shaders.clear(); }
};

}  // namespace varnel::shader
