/*
 * Builds the text program once and shares it until `reset` drops it. The vertex stage passes its
 * snapped position on untransformed, and the fragment stage uses that for the mask test after
 * filtering, sharpening and tinting the glyph. `getShader` also gives the uniforms their starting
 * values, which stay in the shared program's declaration and not in a particular text.
 */
#include "shader/ScaledText.hpp"

#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace varnel::shader {

using quorant::cat;
using quorant::ShaderProgram;
using quorant::shader::ShaderSource;

namespace scaled_text_detail {

const quorant::shader::ShaderCaches::Registration resetWithTheContext(&ScaledText::reset);

}  // namespace scaled_text_detail

quorant::Ref<ShaderProgram> ScaledText::shader;

// The matrices are applied after the snapping, so it works in the entity's own units: 2.5 becomes
// 3 and -2.5 becomes -2. `TRANSFORM` is not used because the position multiplied here is the
// snapped one.
std::string ScaledText::getVertexShader() {
  return cat("attribute vec3 vertexPosition;\n", "attribute vec2 uvPosition;\n", "attribute vec4 texClip;\n",
             "varying vec4 texClipF;\n", "varying vec2 uvPositionF;\n", "varying vec3 vertexPositionF;\n",
             ShaderSource::MATRICES, "void main () {\n", "vec3 vertexPosition2 = floor(vertexPosition.xyz + .5);\n",
             "vertexPositionF = vertexPosition2;\n", "uvPositionF = uvPosition;\n", "texClipF = texClip;\n",
             "gl_Position = projectionMatrix * cameraMatrix * modelMatrix * vec4(vertexPosition2, 1.0);\n", "}\n");
}

// The four weights sum to 1: halfway into a texel with a bleed of 0.4, uvMod is 0.2 on both axes
// and the weights are 0.64, 0.16, 0.16 and 0.04. Colour is divided by alpha only where alpha is
// above 0, then multiplied back after the tint. `texelAlpha` is taken before the tint, so the
// offset step receives the glyph's own coverage.
std::string ScaledText::getFragmentShader() {
  // The glyph's coverage is its alpha after the sharpening; the tint's alpha, clamped to 1,
  // never raises it.
  return cat(
      "varying vec4 texClipF;\n"
      "varying vec2 uvPositionF;\n"
      "varying vec3 vertexPositionF;\n"
      "uniform sampler2D texture;\n"
      "uniform vec2 texSize;\n"
      "uniform vec4 colorOffset;\n"
      "uniform vec4 color;\n"
      "uniform float aliasBleed;\n"
      "uniform vec4 mask;\n"
      "uniform float scale;\n"
      "void main () {\n"
      "vec2 uv = uvPositionF * texClipF.zw + texClipF.xy;\n"
      "vec2 uvMod = mod(uv.xy, 1.0)*aliasBleed;\n"
      "vec4 src = texture2D(texture, (uv + vec2(0.0, 0.0)) / texSize.xy) * (1.0 - uvMod.x) * (1.0 - uvMod.y)\n"
      "  + texture2D(texture, (uv + vec2(.5, 0.0)) / texSize.xy) * uvMod.x * (1.0 - uvMod.y)\n"
      "  + texture2D(texture, (uv + vec2(0.0, .5)) / texSize.xy) * (1.0 - uvMod.x) * uvMod.y\n"
      "  + texture2D(texture, (uv + vec2(.5, .5)) / texSize.xy) * uvMod.x * uvMod.y;\n"
      "src.rgba = sqrt(clamp(src.rgba-.25, 0.0, 1.0));\n"
      "float texelAlpha = src.a;\n"
      "if (src.a > 0.0) src.rgb /= src.a;\n"
      "src.rgba *= clamp(color*vec4(1.0, 1.0, 1.0, 1.3), 0.0, 1.0);\n"
      "src.rgb *= src.a;\n"
      "if (mask.z != -1.0 && (vertexPositionF.x < mask.x || vertexPositionF.y < mask.y || vertexPositionF.x >= "
      "mask.x+mask.z || vertexPositionF.y >= mask.y+mask.w)) discard;\n",
      ShaderSource::withOffset("src", "colorOffset", "texelAlpha"), "}\n");
}

quorant::Ref<ShaderProgram> ScaledText::getShader() {
  if (shader) return shader;
  shader = quorant::makeRef<ShaderProgram>("shader.ScaledText", getFragmentShader(), getVertexShader());
  shader->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uvPosition");
  shader->setAttrib("texClip", "float", 4);
  // The fragment stage divides by `texSize`, so the real size has to be set before drawing.
  shader->setUniform("texSize", {0, 0}, "float2");
  shader->setUniform("color", {1, 1, 1, 1}, "float4");
  shader->setUniform("colorOffset", {0, 0, 0, 0}, "float4");
  shader->setUniform("aliasBleed", 0.4, "float");
  shader->setUniform("mask", {-1, -1, -1, -1}, "float4");
  return shader;
}

}  // namespace varnel::shader
