// A radial blend from an inner colour "colori" to an outer colour "coloro" around a centre:
// "position" is (centre x, centre y, inner radius, outer radius) in the units of the per-vertex
// attribute "uv". Inside the inner radius the inner colour, beyond the outer one the outer
// colour, linear between. Colours are written unchanged.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/ShaderProgram.hpp"

namespace quorant {
class Entity;
}

namespace quorant::shader {

class GradientRadial {
 public:
  static Ref<ShaderProgram> shader;

  static Ref<ShaderProgram> getShader();
  // Writes what is given and leaves the rest: the colours, the rectangle read as (centre x,
  // centre y, inner radius, outer radius), and the uvs (two numbers per vertex).
  static void setupEntity(Entity& entity, std::optional<std::vector<double>> uv,
                          std::optional<Color> inner = std::nullopt, std::optional<Color> outer = std::nullopt,
                          std::optional<Rectangle> position = std::nullopt);
  static std::string getFragmentShader();
  static std::string getVertexShader();
  static void reset() { shader = nullptr; }
};

}  // namespace quorant::shader
