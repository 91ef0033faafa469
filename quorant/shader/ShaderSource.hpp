// GLSL pieces that the engine's shader sources share (GLSL ES 1.00 without a version line; the
// precision statement is put in front of fragment sources when they compile).
#pragma once

#include <string>
#include <string_view>

namespace quorant::shader {

class ShaderSource {
 public:
  // The matrix uniforms of every vertex stage, and the transform that uses them.
  static constexpr std::string_view MATRICES =
      "uniform mat4 projectionMatrix;\n"
      "uniform mat4 cameraMatrix;\n"
      "uniform mat4 modelMatrix;\n";
  static constexpr std::string_view TRANSFORM =
      "gl_Position = projectionMatrix * cameraMatrix * modelMatrix * vec4(vertexPosition, 1.0);\n";
  // The inputs of every textured fragment stage: the texture, its size in texels, the tint and
  // the offset.
  static constexpr std::string_view TEXTURE_UNIFORMS =
      "uniform sampler2D texture;\n"
      "uniform vec2 texSize;\n"
      "uniform vec4 colorOffset;\n"
      "uniform vec4 color;\n";
  // Back to straight alpha (where there is alpha to divide by), tinted by "color", premultiplied
  // again with the tinted alpha; the texel's own alpha stays in "texelAlpha" for the offset.
  static constexpr std::string_view TINT =
      "float texelAlpha = src.a;\n"
      "if (src.a > 0.0) src.rgb /= src.a;\n"
      "src.rgba *= color;\n"
      "src.rgb *= src.a;\n";
  // The statement that writes the fragment: the premultiplied `colour` plus the colour `offset`
  // over what the texel covers, clamped to 0..1 (GLSL expressions). What it covers is the
  // texel's own alpha `texelAlpha`, raised (never lowered) by a tint alpha `tintAlpha` above 1,
  // at most 1; with no tint alpha given, the texel's alpha alone. So an opaque texel takes the
  // whole offset, a transparent one stays transparent and a half-covered edge takes half of it,
  // whatever the offset; a tint that fades the texel, or takes it out as a flat fill's zero does,
  // leaves the offset alone (it carries its own alpha), and a translucent panel that a tint alpha
  // over 1 makes opaque takes the whole offset too.
  static std::string withOffset(std::string_view colour, std::string_view offset, std::string_view texelAlpha,
                                std::string_view tintAlpha = {});
  // `withOffset` of the textured classes' own names: "src" after TINT, the uniforms "colorOffset"
  // and "color".
  static const std::string& offsetWrite();
  // The background inputs of the blend-mode bodies, and the background texel under the fragment.
  static constexpr std::string_view BACKGROUND_UNIFORMS =
      "uniform sampler2D background;\n"
      "uniform vec2 texSizeBG;\n"
      "uniform vec4 texClipBG;\n";
  static constexpr std::string_view SAMPLE_BACKGROUND =
      "vec4 dst1 = texture2D(background, mod((uvPositionF * texClipBG.zw + texClipBG.xy) / texSizeBG.xy, 1.0));\n";
  // The colours the formulas read, from the entity's texel and the background's.
  static constexpr std::string_view SOURCE_AND_DESTINATION =
      "vec3 src = src1.rgb;\n"
      "vec3 dst = dst1.rgb;\n";
  // The open statement a blend-mode body ends with; the formula follows.
  static constexpr std::string_view OPEN_MIX = "vec4 mixedColor = vec4(";
};

}  // namespace quorant::shader
