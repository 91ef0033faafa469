// One flat colour for the whole entity, no texture: the uniform "color" (r, g, b, a, 0 to 1),
// written out unchanged. Whoever draws with it on premultiplied blending passes the colour
// premultiplied.
#pragma once

#include <optional>
#include <string>

#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"

namespace quorant {
class Entity;
}

namespace quorant::shader {

class BasicColor {
 public:
  static Ref<ShaderProgram> shader;

  static Ref<ShaderProgram> getShader();
  // The entity's "color": the colour as fractions, or opaque white without one.
  static void setupEntity(Entity& entity, std::optional<Color> color = std::nullopt);
  static std::string getFragmentShader();
  static std::string getVertexShader();
  static void reset() { shader = nullptr; }
};

}  // namespace quorant::shader
