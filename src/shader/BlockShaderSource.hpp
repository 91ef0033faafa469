// What the game's block-style shaders (`BlockShader`, `TwoTexture`) share: the inset sampling of
// a clip rectangle, their vertex stage, the tail of their blend-mode bodies and the cache of
// their mode-keyed programs.
//
// Inset sampling keeps every sample at least half a texel inside the clip rectangle, so that
// neighbouring tiles of an atlas never bleed in: the position inside the quad (repeating past a
// uv of 1) times the clip size, clamped per axis to [min(0.5, size - 0.5), max(0.5, size -
// 0.5)], plus the clip's corner, over the texture size, wrapped into the texture. A clip of one
// texel or less samples its centre.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"
#include "shader/BlendMode.hpp"

namespace varnel::shader {

class BlockShaderSource {
 public:
  // The tail of a blend-mode body: tint and offset come per vertex.
  static constexpr std::string_view TAIL =
      ", src1.a);\n"
      "gl_FragColor = clamp(colorOffsetF + colorF*mixedColor, 0.0, 1.0);\n"
      "}\n";
  // Back to straight alpha where there is alpha to divide by, tinted by the vertex colour,
  // premultiplied again.
  static constexpr std::string_view TINT =
      "if (src.a > 0.0) src.rgb /= src.a;\n"
      "src.rgba *= colorF;\n"
      "src.rgb *= src.a;\n";

  // The texture coordinate of the inset sample of clip rectangle `clip` in a texture of size
  // `size` (GLSL names).
  static std::string insetCoordinate(std::string_view clip, std::string_view size);
  // texture2D of `sampler` at the inset coordinate.
  static std::string insetSample(std::string_view sampler, std::string_view clip, std::string_view size);
  // The vertex stage: copies the uv, clip, colour offset and colour (and `extra`, GLSL lines of
  // declarations and of copies) and applies the common transform.
  static std::string vertexShader(std::string_view extraDeclarations = {}, std::string_view extraCopies = {});

  static std::string_view name(BlendMode mode);
  // No mode and `ADD` (a GL blend function, not a formula) use the `NORMAL` program.
  static BlendMode programMode(std::optional<BlendMode> mode);
  // The program for the mode from `cache`, or one made on first request with the id `idPrefix`
  // + the mode's name and the textured built-in names; `declare` adds the class's own inputs,
  // and modes other than `NORMAL` get the background uniforms after them.
  static quorant::Ref<quorant::ShaderProgram> modeProgram(
      std::map<BlendMode, quorant::Ref<quorant::ShaderProgram>>& cache, std::optional<BlendMode> mode,
      std::string_view idPrefix, std::string (*fragment)(BlendMode), std::string (*vertex)(),
      void (*declare)(quorant::ShaderProgram&));
};

}  // namespace varnel::shader
