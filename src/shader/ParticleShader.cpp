#include "shader/ParticleShader.hpp"

#include <optional>

#include "quorant/Text.hpp"
#include "quorant/shader/BlendFormula.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace varnel::shader {

using quorant::cat;
using quorant::ShaderProgram;

namespace particle_shader_detail {

const quorant::shader::ShaderCaches::Registration resetWithTheContext(&ParticleShader::reset);

void declare(ShaderProgram& program) {
  program.setAttrib("texClip", "float", 4);
  program.setUniform("texSize", {0, 0}, "float2");
  program.setAttrib("color", "float", 4);
}

}  // namespace particle_shader_detail

std::map<BlendMode, quorant::Ref<ShaderProgram>> ParticleShader::shaders;

std::string ParticleShader::getVertexShader() {
  using S = quorant::shader::ShaderSource;
  // The tint on the premultiplied texel: its colour times the tint's colour and alpha, its alpha
  // times the tint's alpha.
  return cat("attribute vec3 vertexPosition;\n", "attribute vec2 uvPosition;\n", "attribute vec4 texClip;\n",
             "attribute vec4 color;\n", "uniform vec2 texSize;\n", "varying vec2 texF;\n", "varying vec4 tintF;\n",
             S::MATRICES, "void main () {\n", "texF = (uvPosition * texClip.zw + texClip.xy) / texSize;\n",
             "tintF = vec4(color.rgb * color.a, color.a);\n", S::TRANSFORM, "}\n");
}

std::string ParticleShader::getFragmentShader(BlendMode) {
  return "varying vec2 texF;\n"
         "varying vec4 tintF;\n"
         "uniform sampler2D texture;\n"
         "void main () {\n"
         "gl_FragColor = clamp(texture2D(texture, texF) * tintF, 0.0, 1.0);\n"
         "}\n";
}

quorant::Ref<ShaderProgram> ParticleShader::getShader() {
  return quorant::shader::BlendFormula::texturedProgram(shaders, std::optional<BlendMode>(), "varnel.particle_shader.",
                                                        &getFragmentShader, &getVertexShader,
                                                        &particle_shader_detail::declare);
}

}  // namespace varnel::shader
