/*
 * Builds the programs whose clip rectangle is a uniform, and fills in an entity's inputs for them.
 * The sources and declare go to BlendFormula::texturedProgram, which keeps one program per mode.
 * setupEntity works on the entity alone and does not give it a program, so the caller has to pair
 * the two.
 */
#include "quorant/shader/BasicTextureSingle.hpp"

#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/BlendFormula.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace quorant::shader {

namespace basic_texture_single_detail {

const std::string& header() {
  static const std::string s = cat("varying vec2 uvPositionF;\n", ShaderSource::TEXTURE_UNIFORMS,
                                   "uniform vec4 texClip;\n", "uniform vec2 wrap;\n");
  return s;
}

const std::string& normalBody() {
  // wrap picks per axis without a branch: at 1 the mod term counts, at 0 the clamp term. For val.x
  // = 1.25, repeating reads at 0.25 and clamping at 1.0. Both act on the range of the whole
  // texture, so a smaller clip neither repeats nor clamps at its own edges.
  static const std::string s =
      cat("void main () {\n", "vec2 val = (uvPositionF * texClip.zw + texClip.xy) / texSize.xy;\n",
          "vec4 src = texture2D(texture, mod(val, 1.0)*wrap + clamp(val, 0.0, 1.0)*(1.0-wrap));\n", ShaderSource::TINT,
          ShaderSource::offsetWrite(), "}\n");
  return s;
}

// The entity's texel always repeats here: "wrap" is for the normal body only.
const std::string& backgroundBody() {
  static const std::string s =
      cat(ShaderSource::BACKGROUND_UNIFORMS, "void main () {\n",
          "vec4 src1 = texture2D(texture, mod((uvPositionF * texClip.zw + texClip.xy) / texSize.xy, 1.0));\n",
          ShaderSource::SAMPLE_BACKGROUND, ShaderSource::SOURCE_AND_DESTINATION, ShaderSource::OPEN_MIX);
  return s;
}

// texClip is a uniform here and not an attribute, so one value covers the whole mesh. wrap starts
// at 1 on both axes, which makes repeating the default.
void declare(ShaderProgram& program) {
  program.setUniform("texClip", {0, 0, 0, 0}, "float4");
  program.setUniform("texSize", {0, 0}, "float2");
  program.setUniform("color", {1, 1, 1, 1}, "float4");
  program.setUniform("colorOffset", {0, 0, 0, 0}, "float4");
  program.setUniform("wrap", {1, 1}, "float2");
}

UniformValue colorValue(const std::optional<Color>& c, std::initializer_list<double> otherwise) {
  return c ? UniformValue::fractions(*c) : UniformValue(otherwise);
}

// Without a rectangle the whole image counts: one of 64 by 32 gives (0, 0, 64, 32).
UniformValue rectangleValue(const std::optional<Rectangle>& r, const Image& whole) {
  if (!r) return UniformValue({0, 0, static_cast<double>(whole.width), static_cast<double>(whole.height)});
  return UniformValue({r->x, r->y, r->get_width(), r->get_height()});
}

UniformValue sizeValue(const Image& image) {
  return UniformValue({static_cast<double>(image.width), static_cast<double>(image.height)});
}

}  // namespace basic_texture_single_detail

std::map<BlendMode, Ref<ShaderProgram>> BasicTextureSingle::shaders;

std::string BasicTextureSingle::getVertexShader() {
  return cat("attribute vec3 vertexPosition;\n", "attribute vec2 uvPosition;\n", "varying vec2 uvPositionF;\n",
             ShaderSource::MATRICES, "void main () {\n", "uvPositionF = uvPosition;\n", ShaderSource::TRANSFORM, "}\n");
}

std::string BasicTextureSingle::getFragmentShader(BlendMode mode) {
  return BlendFormula::assemble(basic_texture_single_detail::header(), basic_texture_single_detail::normalBody(),
                                basic_texture_single_detail::backgroundBody(), static_cast<size_t>(mode));
}

Ref<ShaderProgram> BasicTextureSingle::getShader(std::optional<BlendMode> mode) {
  return BlendFormula::texturedProgram(shaders, mode, "quorant.shader.BasicTextureSingle.", &getFragmentShader,
                                       &getVertexShader, &basic_texture_single_detail::declare);
}

void BasicTextureSingle::setupEntity(Entity& entity, const Ref<Image>& image, std::optional<Rectangle> clip,
                                     std::optional<Color> tint, std::optional<Color> offset, bool repeatX, bool repeatY,
                                     const Ref<Image>& background, std::optional<Rectangle> backgroundClip,
                                     std::optional<Point>) {
  // Without an image the entity keeps the texture and uniforms it had. The lines below dereference
  // the image, so this test has to come first.
  if (!image) return;
  entity.setTextureBuffer("texture", image);
  // The clip and size belong together, because the shader divides one by the other: a clip at x 32
  // in an image 128 wide starts at 32 / 128 = 0.25. Binding another image without updating the
  // size would scale the region wrongly.
  entity.setUniform("texClip", basic_texture_single_detail::rectangleValue(clip, *image));
  entity.setUniform("texSize", basic_texture_single_detail::sizeValue(*image));
  entity.setUniform("color", basic_texture_single_detail::colorValue(tint, {1, 1, 1, 1}));
  entity.setUniform("colorOffset", basic_texture_single_detail::colorValue(offset, {0, 0, 0, 0}));
  // Exactly 1 or 0, since the shader weights its two coordinates by wrap and 1 - wrap; a value
  // between them would blend two unrelated places.
  entity.setUniform("wrap", {repeatX ? 1.0 : 0.0, repeatY ? 1.0 : 0.0});
  // Modes other than NORMAL need a background from this call or an earlier one, as their programs
  // start with a zero background clip and size.
  if (!background) return;
  entity.setTextureBuffer("background", background);
  entity.setUniform("texClipBG", basic_texture_single_detail::rectangleValue(backgroundClip, *background));
  entity.setUniform("texSizeBG", basic_texture_single_detail::sizeValue(*background));
}

}  // namespace quorant::shader
