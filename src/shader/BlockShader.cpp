/*
 * Puts together the GLSL of the textured quad shader and keeps the resulting programs in
 * `shaders`, keyed by blend mode. `getShader` hands that map to `BlendFormula::texturedProgram`
 * with the two source builders and `declare`. The fragment source is offered as a shared header, a
 * plain body and a body that also samples the background, along with the mode's index.
 */
#include "shader/BlockShader.hpp"

#include "quorant/Text.hpp"
#include "quorant/shader/BlendFormula.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "quorant/shader/ShaderSource.hpp"
#include "shader/BlockShaderSource.hpp"

namespace varnel::shader {

using quorant::cat;
using quorant::ShaderProgram;
using quorant::shader::ShaderSource;

namespace block_shader_detail {

// Constructed before `shaders` below, so the registration may only store the function: running
// reset at this point would clear a map that does not exist yet.
const quorant::shader::ShaderCaches::Registration resetWithTheContext(&BlockShader::reset);

const std::string& header() {
  static const std::string s =
      cat("varying vec4 colorOffsetF;\n", "varying vec4 colorF;\n", "varying vec4 texClipF;\n",
          "varying vec2 uvPositionF;\n", "uniform sampler2D texture;\n", "uniform vec2 texSize;\n");
  return s;
}

const std::string& normalBody() {
  static const std::string s =
      cat("void main () {\n", "vec4 src = ", BlockShaderSource::insetSample("texture", "texClipF", "texSize"), ";\n",
          BlockShaderSource::TINT, BlockShaderSource::offsetWrite(), "}\n");
  return s;
}

// Unlike `normalBody`, this writes no closing brace: main stays open for the text that follows it,
// ending in the tail. The background's clip and size names are not in `header`, so they have to
// come from BACKGROUND_UNIFORMS.
const std::string& backgroundBody() {
  static const std::string s =
      cat(ShaderSource::BACKGROUND_UNIFORMS, "void main () {\n",
          "vec4 src1 = ", BlockShaderSource::insetSample("texture", "texClipF", "texSize"), ";\n",
          "vec4 dst1 = ", BlockShaderSource::insetSample("background", "texClipBG", "texSizeBG"), ";\n",
          ShaderSource::SOURCE_AND_DESTINATION, ShaderSource::OPEN_MIX);
  return s;
}

// The names must match the GLSL exactly. The texture size starts at 0, 0 and the sampling divides
// by it, so it has to be set before drawing.
void declare(ShaderProgram& program) {
  program.setAttrib("texClip", "float", 4);
  program.setUniform("texSize", {0, 0}, "float2");
  program.setAttrib("color", "float", 4);
  program.setAttrib("colorOffset", "float", 4);
}

}  // namespace block_shader_detail

std::map<BlendMode, quorant::Ref<ShaderProgram>> BlockShader::shaders;

std::string BlockShader::getVertexShader() { return BlockShaderSource::vertexShader(); }

std::string BlockShader::getFragmentShader(BlendMode mode) {
  return quorant::shader::BlendFormula::assemble(block_shader_detail::header(), block_shader_detail::normalBody(),
                                                 block_shader_detail::backgroundBody(), static_cast<size_t>(mode),
                                                 BlockShaderSource::tail());
}

quorant::Ref<ShaderProgram> BlockShader::getShader(std::optional<BlendMode> mode) {
  return quorant::shader::BlendFormula::texturedProgram(shaders, mode, "varnel.block_shader.", &getFragmentShader,
                                                        &getVertexShader, &block_shader_detail::declare);
}

}  // namespace varnel::shader
