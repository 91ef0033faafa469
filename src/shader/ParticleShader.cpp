#include "shader/ParticleShader.hpp"

#include <optional>

#include "quorant/QuadBatchEntity.hpp"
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

void declarePoints(ShaderProgram& program) {
  declare(program);
  program.setAttrib(quorant::QuadBatchEntity::SPRITE, "float", 4);
  program.setAttrib(quorant::QuadBatchEntity::SPRITE_MAP, "float", 4);
}

}  // namespace particle_shader_detail

std::map<BlendMode, quorant::Ref<ShaderProgram>> ParticleShader::shaders;
std::map<BlendMode, quorant::Ref<ShaderProgram>> ParticleShader::pointShaders;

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
  // The texel times the tint and nothing else: the software rasteriser's cheapest program. No
  // clamp: the 8-bit target clamps the colour to [0, 1] before blending anyway.
  return "varying vec2 texF;\n"
         "varying vec4 tintF;\n"
         "uniform sampler2D texture;\n"
         "void main () {\n"
         "gl_FragColor = texture2D(texture, texF) * tintF;\n"
         "}\n";
}

std::string ParticleShader::getPointVertexShader() {
  using S = quorant::shader::ShaderSource;
  // Everything a pixel needs is the point's own: the clip as atlas coordinates, the tint, the
  // point's size and its tile's halves, and the map from a pixel to its place in the quad.
  return cat(
      "attribute vec3 vertexPosition;\n", "attribute vec4 texClip;\n", "attribute vec4 color;\n",
      "attribute vec4 sprite;\n", "attribute vec4 spriteMap;\n", "uniform vec2 texSize;\n", "varying vec4 clipF;\n",
      "varying vec4 tintF;\n", "varying vec3 boxF;\n", "varying vec2 atF;\n", "varying vec4 mapF;\n", S::MATRICES,
      "void main () {\n", "clipF = vec4(texClip.xy / texSize, texClip.zw / texSize);\n",
      "tintF = vec4(color.rgb * color.a, color.a);\n", "boxF = vec3(sprite.xy, 2.0 * max(sprite.x, sprite.y) + 0.5);\n",
      "atF = sprite.zw;\n", "mapF = spriteMap;\n", "gl_PointSize = boxF.z;\n", S::TRANSFORM, "}\n");
}

std::string ParticleShader::getPointFragmentShader(BlendMode) {
  // The pixel's offset from the point's centre (x right, y down) is its place in the quad; a
  // pixel outside its tile or the quad shows nothing, as the two triangles would not cover it.
  return "varying vec4 clipF;\n"
         "varying vec4 tintF;\n"
         "varying vec3 boxF;\n"
         "varying vec2 atF;\n"
         "varying vec4 mapF;\n"
         "uniform sampler2D texture;\n"
         "void main () {\n"
         "vec2 d = (gl_PointCoord - 0.5) * boxF.z;\n"
         "vec2 uv = atF + vec2(dot(mapF.xy, d), dot(mapF.zw, d));\n"
         "if (d.x < -boxF.x || d.x >= boxF.x || d.y < -boxF.y || d.y >= boxF.y || uv.x < 0.0 || uv.y < 0.0 ||\n"
         "    uv.x >= 1.0 || uv.y >= 1.0) discard;\n"
         "gl_FragColor = clamp(texture2D(texture, clipF.xy + uv * clipF.zw) * tintF, 0.0, 1.0);\n"
         "}\n";
}

quorant::Ref<ShaderProgram> ParticleShader::getPointShader() {
  return quorant::shader::BlendFormula::texturedProgram(pointShaders, std::optional<BlendMode>(),
                                                        "varnel.particle_point_shader.", &getPointFragmentShader,
                                                        &getPointVertexShader, &particle_shader_detail::declarePoints);
}

quorant::Ref<ShaderProgram> ParticleShader::getShader() {
  return quorant::shader::BlendFormula::texturedProgram(shaders, std::optional<BlendMode>(), "varnel.particle_shader.",
                                                        &getFragmentShader, &getVertexShader,
                                                        &particle_shader_detail::declare);
}

}  // namespace varnel::shader
