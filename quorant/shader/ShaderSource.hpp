// GLSL pieces that the engine's shader sources share (GLSL ES 1.00 without a version line; the
// precision statement is put in front of fragment sources when they compile).
#pragma once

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
  // again with the tinted alpha.
  static constexpr std::string_view TINT =
      "if (src.a > 0.0) src.rgb /= src.a;\n"
      "src.rgba *= color;\n"
      "src.rgb *= src.a;\n";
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
