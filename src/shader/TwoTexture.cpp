/*
 * Assembles one program per blend mode from cached text pieces and the block shader's shared
 * parts. The vertex stage carries `texBlend` through to the fragment stage, where both bodies
 * start from the same mixed texel and go on with either the plain tint and offset or a blend
 * against the background. `getShader` leaves caching and building to
 * `BlendFormula::texturedProgram`, passing it the source functions and `declare`; `reset` empties
 * the cache.
 */
#include "shader/TwoTexture.hpp"

#include "quorant/Text.hpp"
#include "quorant/shader/BlendFormula.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "quorant/shader/ShaderSource.hpp"
#include "shader/BlockShaderSource.hpp"

namespace varnel::shader {

using quorant::cat;
using quorant::ShaderProgram;
using quorant::shader::ShaderSource;

namespace two_texture_detail {

const quorant::shader::ShaderCaches::Registration resetWithTheContext(&TwoTexture::reset);

const std::string& header() {
  static const std::string s =
      cat("varying vec4 colorOffsetF;\n", "varying vec4 colorF;\n", "varying vec4 texClipF;\n",
          "varying vec2 uvPositionF;\n", "varying float texBlendF;\n", "uniform sampler2D texture;\n",
          "uniform vec2 texSize;\n", "uniform sampler2D texture2;\n", "uniform vec2 texSize2;\n");
  return s;
}

// Both textures at the same clip rectangle, weighted by the vertex's blend.
const std::string& mixedTexel() {
  // A `texBlend` of 0.25 gives 0.75 of the first texture plus 0.25 of the second. The sum has no
  // brackets around it, so it has to stand as a whole initialiser: a factor put in front would
  // reach the first term only.
  static const std::string s =
      cat("(1.0 - texBlendF) * ", BlockShaderSource::insetSample("texture", "texClipF", "texSize"), " + texBlendF * ",
          BlockShaderSource::insetSample("texture2", "texClipF", "texSize2"));
  return s;
}

// This body is a complete `main`, closing brace included.
const std::string& normalBody() {
  static const std::string s = cat("void main () {\n", "vec4 src = ", mixedTexel(), ";\n", BlockShaderSource::TINT,
                                   BlockShaderSource::offsetWrite(), "}\n");
  return s;
}

// Names the mixed texel `src1` and the background's texel `dst1` for the shared text that follows.
// Unlike `normalBody`, it adds no closing brace of its own; `assemble` is given the tail
// separately.
const std::string& backgroundBody() {
  static const std::string s =
      cat(ShaderSource::BACKGROUND_UNIFORMS, "void main () {\n", "vec4 src1 = ", mixedTexel(), ";\n",
          "vec4 dst1 = ", BlockShaderSource::insetSample("background", "texClipBG", "texSizeBG"), ";\n",
          ShaderSource::SOURCE_AND_DESTINATION, ShaderSource::OPEN_MIX);
  return s;
}

// The names and component counts have to agree with the GLSL declarations; `texBlend` is a single
// float per vertex.
void declare(ShaderProgram& program) {
  program.setUniform("texSize", {0, 0}, "float2");
  program.setUniform("texSize2", {0, 0}, "float2");
  program.setAttrib("texClip", "float", 4);
  program.setAttrib("color", "float", 4);
  program.setAttrib("colorOffset", "float", 4);
  program.setAttrib("texBlend", "float", 1);
}

}  // namespace two_texture_detail

std::map<BlendMode, quorant::Ref<ShaderProgram>> TwoTexture::shaders;

std::string TwoTexture::getVertexShader() {
  // Both snippets are needed together: the first declares the attribute and its varying, the
  // second copies one to the other. Corners with different weights give a gradual mix across the
  // quad.
  return BlockShaderSource::vertexShader("attribute float texBlend;\nvarying float texBlendF;\n",
                                         "texBlendF = texBlend;\n");
}

std::string TwoTexture::getFragmentShader(BlendMode mode) {
  return quorant::shader::BlendFormula::assemble(two_texture_detail::header(), two_texture_detail::normalBody(),
                                                 two_texture_detail::backgroundBody(), static_cast<size_t>(mode),
                                                 BlockShaderSource::tail());
}

quorant::Ref<ShaderProgram> TwoTexture::getShader(std::optional<BlendMode> mode) {
  return quorant::shader::BlendFormula::texturedProgram(shaders, mode, "varnel.two_texture.", &getFragmentShader,
                                                        &getVertexShader, &two_texture_detail::declare);
}

}  // namespace varnel::shader
