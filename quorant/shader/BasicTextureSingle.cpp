#include "quorant/shader/BasicTextureSingle.hpp"

#include <string_view>

#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/BlendFormula.hpp"

namespace quorant::shader {

namespace {

constexpr std::string_view VERTEX =
    "attribute vec3 vertexPosition;\n"
    "attribute vec2 uvPosition;\n"
    "varying vec2 uvPositionF;\n"
    "uniform mat4 projectionMatrix;\n"
    "uniform mat4 cameraMatrix;\n"
    "uniform mat4 modelMatrix;\n"
    "void main () {\n"
    "uvPositionF = uvPosition;\n"
    "gl_Position = projectionMatrix * cameraMatrix * modelMatrix * vec4(vertexPosition, 1.0);\n"
    "}\n";

constexpr std::string_view HEADER =
    "varying vec2 uvPositionF;\n"
    "uniform sampler2D texture;\n"
    "uniform vec2 texSize;\n"
    "uniform vec4 colorOffset;\n"
    "uniform vec4 color;\n"
    "uniform vec4 texClip;\n"
    "uniform vec2 wrap;\n";

constexpr std::string_view NORMAL_BODY =
    "void main () {\n"
    "vec2 val = (uvPositionF * texClip.zw + texClip.xy) / texSize.xy;\n"
    "vec4 src = texture2D(texture, mod(val, 1.0)*wrap + clamp(val, 0.0, 1.0)*(1.0-wrap));\n"
    "if (src.a > 0.0) src.rgb /= src.a;\n"
    "src.rgba *= color;\n"
    "src.rgb *= src.a;\n"
    "gl_FragColor = clamp(colorOffset + src, 0.0, 1.0);\n"
    "}\n";

constexpr std::string_view BACKGROUND_BODY =
    "uniform sampler2D background;\n"
    "uniform vec2 texSizeBG;\n"
    "uniform vec4 texClipBG;\n"
    "void main () {\n"
    "vec4 src1 = texture2D(texture, mod((uvPositionF * texClip.zw + texClip.xy) / texSize.xy, 1.0));\n"
    "vec4 dst1 = texture2D(background, mod((uvPositionF * texClipBG.zw + texClipBG.xy) / texSizeBG.xy, 1.0));\n"
    "vec3 src = src1.rgb;\n"
    "vec3 dst = dst1.rgb;\n"
    "vec4 mixedColor = vec4(";

UniformValue colorValue(const std::optional<Color>& c, std::initializer_list<double> otherwise) {
  if (!c) return UniformValue(otherwise);
  const auto f = c->toFloatArray();
  return UniformValue({f[0], f[1], f[2], f[3]});
}

UniformValue rectangleValue(const std::optional<Rectangle>& r, const Image& whole) {
  if (!r) return UniformValue({0, 0, static_cast<double>(whole.width), static_cast<double>(whole.height)});
  return UniformValue({r->x, r->y, r->get_width(), r->get_height()});
}

UniformValue sizeValue(const Image& image) {
  return UniformValue({static_cast<double>(image.width), static_cast<double>(image.height)});
}

}  // namespace

std::map<BlendMode, Ref<ShaderProgram>> BasicTextureSingle::shaders;

std::string BasicTextureSingle::getVertexShader() { return std::string(VERTEX); }

std::string BasicTextureSingle::getFragmentShader(BlendMode mode) {
  return BlendFormula::assemble(HEADER, NORMAL_BODY, BACKGROUND_BODY, static_cast<size_t>(mode));
}

Ref<ShaderProgram> BasicTextureSingle::getShader(std::optional<BlendMode> requested) {
  const BlendMode mode = BlendFormula::programMode(requested);
  if (auto it = shaders.find(mode); it != shaders.end()) return it->second;
  auto program = makeRef<ShaderProgram>(cat("quorant.shader.BasicTextureSingle.", BlendFormula::name(mode)),
                                        getFragmentShader(mode), getVertexShader());
  program->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uvPosition");
  program->setUniform("texClip", {0, 0, 0, 0}, "float4");
  program->setUniform("texSize", {0, 0}, "float2");
  program->setUniform("color", {1, 1, 1, 1}, "float4");
  program->setUniform("colorOffset", {0, 0, 0, 0}, "float4");
  program->setUniform("wrap", {1, 1}, "float2");
  if (mode != BlendMode::NORMAL) BlendFormula::declareBackgroundUniforms(*program);
  shaders.emplace(mode, program);
  return program;
}

void BasicTextureSingle::setupEntity(Entity& entity, const Ref<Image>& image, std::optional<Rectangle> clip,
                                     std::optional<Color> tint, std::optional<Color> offset, bool repeatX, bool repeatY,
                                     const Ref<Image>& background, std::optional<Rectangle> backgroundClip,
                                     std::optional<Point>) {
  if (!image) return;
  entity.setTextureBuffer("texture", image);
  entity.setUniform("texClip", rectangleValue(clip, *image));
  entity.setUniform("texSize", sizeValue(*image));
  entity.setUniform("color", colorValue(tint, {1, 1, 1, 1}));
  entity.setUniform("colorOffset", colorValue(offset, {0, 0, 0, 0}));
  entity.setUniform("wrap", {repeatX ? 1.0 : 0.0, repeatY ? 1.0 : 0.0});
  if (!background) return;
  entity.setTextureBuffer("background", background);
  entity.setUniform("texClipBG", rectangleValue(backgroundClip, *background));
  entity.setUniform("texSizeBG", sizeValue(*background));
}

}  // namespace quorant::shader
