#include "quorant/shader/BasicFont.hpp"

#include <string_view>

#include "quorant/Text.hpp"
#include "quorant/shader/BlendFormula.hpp"

namespace quorant::shader {

namespace {

constexpr std::string_view VERTEX =
    "attribute vec3 vertexPosition;\n"
    "attribute vec2 uvPosition;\n"
    "attribute vec4 texClip;\n"
    "varying vec4 texClipF;\n"
    "varying vec2 uvPositionF;\n"
    "varying vec3 vertexPositionF;\n"
    "uniform mat4 projectionMatrix;\n"
    "uniform mat4 cameraMatrix;\n"
    "uniform mat4 modelMatrix;\n"
    "void main () {\n"
    "uvPositionF = uvPosition;\n"
    "texClipF = texClip;\n"
    "vertexPositionF = vertexPosition;\n"
    "gl_Position = projectionMatrix * cameraMatrix * modelMatrix * vec4(vertexPosition, 1.0);\n"
    "}\n";

constexpr std::string_view HEADER =
    "varying vec2 uvPositionF;\n"
    "varying vec4 texClipF;\n"
    "varying vec3 vertexPositionF;\n"
    "uniform sampler2D texture;\n"
    "uniform vec2 texSize;\n"
    "uniform vec4 colorOffset;\n"
    "uniform vec4 color;\n"
    "uniform vec4 mask;\n";

// The clip test of both bodies.
#define QUORANT_FONT_MASK                                                                                    \
  "if (mask.z != -1.0 && (vertexPositionF.x < mask.x || vertexPositionF.y < mask.y || vertexPositionF.x >= " \
  "mask.x+mask.z || vertexPositionF.y >= mask.y+mask.w)) discard;\n"

constexpr std::string_view NORMAL_BODY =
    "void main () {\n"
    "vec4 src = texture2D(texture, mod((uvPositionF * texClipF.zw + texClipF.xy) / texSize.xy, 1.0));\n"
    "if (src.a > 0.0) src.rgb /= src.a;\n"
    "src.rgba *= color;\n"
    "src.rgb *= src.a;\n" QUORANT_FONT_MASK
    "gl_FragColor = clamp(colorOffset + src, 0.0, 1.0);\n"
    "}\n";

constexpr std::string_view BACKGROUND_BODY =
    "uniform sampler2D background;\n"
    "uniform vec2 texSizeBG;\n"
    "uniform vec4 texClipBG;\n"
    "void main () {\n"
    "vec4 src1 = texture2D(texture, mod((uvPositionF * texClipF.zw + texClipF.xy) / texSize.xy, 1.0));\n"
    "vec4 dst1 = texture2D(background, mod((uvPositionF * texClipBG.zw + texClipBG.xy) / texSizeBG.xy, 1.0));\n"
    "vec3 src = src1.rgb;\n"
    "vec3 dst = dst1.rgb;\n" QUORANT_FONT_MASK "vec4 mixedColor = vec4(";

#undef QUORANT_FONT_MASK

}  // namespace

std::map<BlendMode, Ref<ShaderProgram>> BasicFont::shaders;

std::string BasicFont::getVertexShader() { return std::string(VERTEX); }

std::string BasicFont::getFragmentShader(BlendMode mode) {
  return BlendFormula::assemble(HEADER, NORMAL_BODY, BACKGROUND_BODY, static_cast<size_t>(mode));
}

Ref<ShaderProgram> BasicFont::getShader(std::optional<BlendMode> requested) {
  const BlendMode mode = BlendFormula::programMode(requested);
  if (auto it = shaders.find(mode); it != shaders.end()) return it->second;
  auto program = makeRef<ShaderProgram>(cat("quorant.shader.BasicFont.", BlendFormula::name(mode)),
                                        getFragmentShader(mode), getVertexShader());
  program->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uvPosition");
  program->setAttrib("texClip", "float", 4);
  program->setUniform("texSize", {0, 0}, "float2");
  program->setUniform("color", {1, 1, 1, 1}, "float4");
  program->setUniform("colorOffset", {0, 0, 0, 0}, "float4");
  program->setUniform("mask", {-1, -1, -1, -1}, "float4");
  if (mode != BlendMode::NORMAL) BlendFormula::declareBackgroundUniforms(*program);
  shaders.emplace(mode, program);
  return program;
}

}  // namespace quorant::shader
