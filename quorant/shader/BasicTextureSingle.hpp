// A textured shader for one picture per entity, one program per blend mode: the region of the
// texture is the uniform "texClip" (x, y, width, height in texels) for the whole entity, and
// "wrap" chooses per axis between repeating the texture (1) and clamping to its edge (0), which
// stretches the edge texels. Tint, offset and alpha as in `BasicTexture`.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/ShaderProgram.hpp"
#include "quorant/shader/BlendMode.hpp"

namespace quorant {
class Entity;
class Image;
}  // namespace quorant

namespace quorant::shader {

class BasicTextureSingle {
 public:
  static std::map<BlendMode, Ref<ShaderProgram>> shaders;

  // No mode and `ADD` give the `NORMAL` program.
  static Ref<ShaderProgram> getShader(std::optional<BlendMode> mode = std::nullopt);
  // Binds the image and sets every uniform of the program on the entity: the clip (none: the
  // whole image), the image's size, tint (none: white) and offset (none: zero), and the repeat
  // flags. With a background image also the background and its clip (none: all of it); without
  // one a background bound before stays. The point is accepted and not used.
  static void setupEntity(Entity& entity, const Ref<Image>& image, std::optional<Rectangle> clip = std::nullopt,
                          std::optional<Color> tint = std::nullopt, std::optional<Color> offset = std::nullopt,
                          bool repeatX = true, bool repeatY = true, const Ref<Image>& background = nullptr,
                          std::optional<Rectangle> backgroundClip = std::nullopt,
                          std::optional<Point> point = std::nullopt);
  static std::string getFragmentShader(BlendMode mode);
  static std::string getVertexShader();
  static void reset() { shaders.clear(); }
};

}  // namespace quorant::shader
