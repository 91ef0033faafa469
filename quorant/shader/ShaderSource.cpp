/*
 * Assembles the GLSL statement that writes a fragment's colour with its offset.
 */
#include "quorant/shader/ShaderSource.hpp"

#include "quorant/Text.hpp"

namespace quorant::shader {

std::string ShaderSource::withOffset(std::string_view colour, std::string_view offset, std::string_view texelAlpha,
                                     std::string_view tintAlpha) {
  // Texel alpha 0.5 with tint alpha 3 gives min(1, 1.5) = 1; with tint alpha 0.2 the max holds the
  // factor at 1, leaving 0.5.
  const std::string covered =
      tintAlpha.empty() ? std::string(texelAlpha) : cat("min(1.0, ", texelAlpha, " * max(1.0, ", tintAlpha, "))");
  return cat("gl_FragColor = clamp(", offset, " * ", covered, " + ", colour, ", 0.0, 1.0);\n");
}

const std::string& ShaderSource::offsetWrite() {
  static const std::string s = withOffset("src", "colorOffset", "texelAlpha", "color.a");
  return s;
}

}  // namespace quorant::shader
