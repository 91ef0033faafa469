// What the game's block-style shaders (`BlockShader`, `TwoTexture`) share: the inset sampling of
// a clip rectangle, their vertex stage, their tint and offset and the tail of their blend-mode
// bodies.
//
// Inset sampling keeps every sample at least half a texel inside the clip rectangle, so that
// neighbouring tiles of an atlas never bleed in: the position inside the quad (repeating past a
// uv of 1) times the clip size, clamped per axis to [min(0.5, size - 0.5), max(0.5, size -
// 0.5)], plus the clip's corner, over the texture size, wrapped into the texture. A clip of one
// texel or less samples its centre.
#pragma once

#include <string>
#include <string_view>

namespace varnel::shader {

class BlockShaderSource {
 public:
  // The tail of a blend-mode body: tint and offset come per vertex.
  static const std::string& tail();
  // Back to straight alpha where there is alpha to divide by, tinted by the vertex colour,
  // premultiplied again; the texel's own alpha stays in "texelAlpha" for the offset.
  static constexpr std::string_view TINT =
      "float texelAlpha = src.a;\n"
      "if (src.a > 0.0) src.rgb /= src.a;\n"
      "src.rgba *= colorF;\n"
      "src.rgb *= src.a;\n";

  // Writes the fragment after TINT: "src" and the vertex's offset over what the texel covers
  // (`ShaderSource::withOffset`).
  static const std::string& offsetWrite();

  // The texture coordinate of the inset sample of clip rectangle `clip` in a texture of size
  // `size` (GLSL names).
  static std::string insetCoordinate(std::string_view clip, std::string_view size);
  // texture2D of `sampler` at the inset coordinate.
  static std::string insetSample(std::string_view sampler, std::string_view clip, std::string_view size);
  // The vertex stage: copies the uv, clip, colour offset and colour (with the extra GLSL lines of
  // declarations and of copies) and applies the common transform.
  static std::string vertexShader(std::string_view extraDeclarations = {}, std::string_view extraCopies = {});
};

}  // namespace varnel::shader
