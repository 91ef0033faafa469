/*
 * Generates the GLSL fragments that block-style shaders join into complete sources. The pieces are
 * tied together by variable names: the vertex stage writes the varyings that the sampling, tint
 * and tail read, so a rename has to reach all of them.
 */
#include "shader/BlockShaderSource.hpp"

#include "quorant/Text.hpp"
#include "quorant/shader/BlendFormula.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace varnel::shader {

using quorant::cat;

const std::string& BlockShaderSource::tail() {
  static const std::string s = quorant::shader::BlendFormula::tailFor("colorF", "colorOffsetF");
  return s;
}

const std::string& BlockShaderSource::offsetWrite() {
  static const std::string s =
      quorant::shader::ShaderSource::withOffset("src", "colorOffsetF", "texelAlpha", "colorF.a");
  return s;
}

// For a clip of 32, 16, 16, 16 in a 64 x 64 texture, a uv x of 0 clamps to 0.5 and gives 32.5 /
// 64, and 1.25 wraps to 0.25 and gives 36 / 64.
std::string BlockShaderSource::insetCoordinate(std::string_view clip, std::string_view size) {
  return cat("mod((clamp(mod(uvPositionF, 1.0) * ", clip, ".zw, min(vec2(0.5, 0.5), ", clip,
             ".zw-.5), max(vec2(0.5, 0.5), ", clip, ".zw-.5)) + ", clip, ".xy) / ", size, ".xy, 1.0)");
}

std::string BlockShaderSource::insetSample(std::string_view sampler, std::string_view clip, std::string_view size) {
  return cat("texture2D(", sampler, ", ", insetCoordinate(clip, size), ")");
}

// The extra declarations land outside main and the extra copies inside it, so each must be
// complete GLSL lines; left empty, they add nothing.
std::string BlockShaderSource::vertexShader(std::string_view extraDeclarations, std::string_view extraCopies) {
  using S = quorant::shader::ShaderSource;
  return cat("attribute vec3 vertexPosition;\n", "attribute vec2 uvPosition;\n", "attribute vec4 texClip;\n",
             "attribute vec4 colorOffset;\n", "attribute vec4 color;\n", extraDeclarations,
             "varying vec4 colorOffsetF;\n", "varying vec4 colorF;\n", "varying vec4 texClipF;\n",
             "varying vec2 uvPositionF;\n", S::MATRICES, "void main () {\n", "uvPositionF = uvPosition;\n",
             "texClipF = texClip;\n", "colorOffsetF = colorOffset;\n", "colorF = color;\n", extraCopies, S::TRANSFORM,
             "}\n");
}

}  // namespace varnel::shader
