/*
 * Assembles the glyph programs from pieces of GLSL: a shared header, a body that writes the texel
 * directly for NORMAL, and one that leaves an open mix for the blend formulas. getShader hands the
 * source functions and declare to BlendFormula::texturedProgram, which calls them only when the
 * map holds no program for the mode.
 */
#include "quorant/shader/BasicFont.hpp"

#include "quorant/Text.hpp"
#include "quorant/shader/BlendFormula.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace quorant::shader {

namespace basic_font_detail {

const std::string& header() {
  static const std::string s =
      cat("varying vec2 uvPositionF;\n", "varying vec4 texClipF;\n", "varying vec3 vertexPositionF;\n",
          ShaderSource::TEXTURE_UNIFORMS, "uniform vec4 mask;\n");
  return s;
}

// The remainder is taken after dividing by texSize, so a coordinate wraps across the whole texture
// and not within the clip. With a clip of x 56 and width 16 in a texture 64 wide, uv 1.0 gives 72
// / 64 = 1.125, which reads at 0.125.
constexpr std::string_view TEXEL =
    "texture2D(texture, mod((uvPositionF * texClipF.zw + texClipF.xy) / texSize.xy, 1.0))";

// Fragments outside the mask go, its left and top edges inside; a width of -1 keeps all.
constexpr std::string_view CLIP =
    "if (mask.z != -1.0 && (vertexPositionF.x < mask.x || vertexPositionF.y < mask.y || vertexPositionF.x >= "
    "mask.x+mask.z || vertexPositionF.y >= mask.y+mask.w)) discard;\n";

const std::string& normalBody() {
  static const std::string s = cat("void main () {\n", "vec4 src = ", TEXEL, ";\n", ShaderSource::TINT, CLIP,
                                   ShaderSource::offsetWrite(), "}\n");
  return s;
}

const std::string& backgroundBody() {
  // CLIP must come before OPEN_MIX: that piece starts an expression which the formula and tail
  // finish, and no statement can stand inside it.
  static const std::string s =
      cat(ShaderSource::BACKGROUND_UNIFORMS, "void main () {\n", "vec4 src1 = ", TEXEL, ";\n",
          ShaderSource::SAMPLE_BACKGROUND, ShaderSource::SOURCE_AND_DESTINATION, CLIP, ShaderSource::OPEN_MIX);
  return s;
}

void declare(ShaderProgram& program) {
  program.setAttrib("texClip", "float", 4);
  program.setUniform("texSize", {0, 0}, "float2");
  program.setUniform("color", {1, 1, 1, 1}, "float4");
  program.setUniform("colorOffset", {0, 0, 0, 0}, "float4");
  // The width of -1 leaves glyphs whole until an entity sets a mask. All zeros would discard every
  // fragment, since no x is both at least 0 and below 0.
  program.setUniform("mask", {-1, -1, -1, -1}, "float4");
}

}  // namespace basic_font_detail

std::map<BlendMode, Ref<ShaderProgram>> BasicFont::shaders;

// Passes the position on before any matrix is applied, which keeps the mask in the entity's own
// coordinates when the entity is moved or scaled.
std::string BasicFont::getVertexShader() {
  return cat("attribute vec3 vertexPosition;\n", "attribute vec2 uvPosition;\n", "attribute vec4 texClip;\n",
             "varying vec4 texClipF;\n", "varying vec2 uvPositionF;\n", "varying vec3 vertexPositionF;\n",
             ShaderSource::MATRICES, "void main () {\n", "uvPositionF = uvPosition;\n", "texClipF = texClip;\n",
             "vertexPositionF = vertexPosition;\n", ShaderSource::TRANSFORM, "}\n");
}

std::string BasicFont::getFragmentShader(BlendMode mode) {
  return BlendFormula::assemble(basic_font_detail::header(), basic_font_detail::normalBody(),
                                basic_font_detail::backgroundBody(), static_cast<size_t>(mode));
}

Ref<ShaderProgram> BasicFont::getShader(std::optional<BlendMode> mode) {
  return BlendFormula::texturedProgram(shaders, mode, "quorant.shader.BasicFont.", &getFragmentShader, &getVertexShader,
                                       &basic_font_detail::declare);
}

}  // namespace quorant::shader
