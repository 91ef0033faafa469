/*
 * Supplies the GLSL pieces and input declarations of the general textured programs and of a
 * separate quad program. The mode-keyed programs are cached in the map by
 * BlendFormula::texturedProgram, while the quad program has its own static slot and pairs quadBody
 * with the vertex source of CopyTexture. Making the quad program or asking for its name first
 * requests the NORMAL program, so either call can add an entry to the map.
 */
#include "quorant/shader/BasicTexture.hpp"

#include "quorant/Text.hpp"
#include "quorant/TextureMap.hpp"
#include "quorant/shader/BlendFormula.hpp"
#include "quorant/shader/CopyTexture.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace quorant::shader {

namespace basic_texture_detail {

// The varyings must keep the names and types that getVertexShader writes, or the two stages do not
// link.
const std::string& header() {
  static const std::string s =
      cat("varying vec2 uvPositionF;\n", "varying vec4 texClipF;\n", ShaderSource::TEXTURE_UNIFORMS);
  return s;
}

// The entity's texel: its clip rectangle in texels, wrapped into the texture.
constexpr std::string_view TEXEL =
    "texture2D(texture, mod((uvPositionF * texClipF.zw + texClipF.xy) / texSize.xy, 1.0))";

const std::string& normalBody() {
  static const std::string s =
      cat("void main () {\n", "vec4 src = ", TEXEL, ";\n", ShaderSource::TINT, ShaderSource::offsetWrite(), "}\n");
  return s;
}

const std::string& quadBody() {
  static const std::string s =
      cat("varying vec2 texelF;\n", ShaderSource::TEXTURE_UNIFORMS, "void main () {\n",
          "vec4 src = texture2D(texture, mod(texelF, 1.0));\n", ShaderSource::TINT, ShaderSource::offsetWrite(), "}\n");
  return s;
}

const std::string& backgroundBody() {
  static const std::string s =
      cat(ShaderSource::BACKGROUND_UNIFORMS, "void main () {\n", "vec4 src1 = ", TEXEL, ";\n",
          ShaderSource::SAMPLE_BACKGROUND, ShaderSource::SOURCE_AND_DESTINATION, ShaderSource::OPEN_MIX);
  return s;
}

// Shared by the mode programs and the quad program, so an entity's values keep their names and
// types when it changes between them. texSize starts at zero and TEXEL divides by it, so the real
// size has to be set before a draw.
void declare(ShaderProgram& program) {
  program.setAttrib("texClip", "float", 4);
  program.setUniform("texSize", {0, 0}, "float2");
  program.setUniform("color", {1, 1, 1, 1}, "float4");
  program.setUniform("colorOffset", {0, 0, 0, 0}, "float4");
}

}  // namespace basic_texture_detail

std::map<BlendMode, Ref<ShaderProgram>> BasicTexture::shaders;
Ref<ShaderProgram> BasicTexture::quadShader;

std::string BasicTexture::getVertexShader() {
  return cat("attribute vec3 vertexPosition;\n", "attribute vec2 uvPosition;\n", "attribute vec4 texClip;\n",
             "varying vec4 texClipF;\n", "varying vec2 uvPositionF;\n", ShaderSource::MATRICES, "void main () {\n",
             "uvPositionF = uvPosition;\n", "texClipF = texClip;\n", ShaderSource::TRANSFORM, "}\n");
}

std::string BasicTexture::getFragmentShader(BlendMode mode) {
  return BlendFormula::assemble(basic_texture_detail::header(), basic_texture_detail::normalBody(),
                                basic_texture_detail::backgroundBody(), static_cast<size_t>(mode));
}

Ref<ShaderProgram> BasicTexture::getShader(std::optional<BlendMode> mode) {
  return BlendFormula::texturedProgram(shaders, mode, "quorant.shader.BasicTexture.", &getFragmentShader,
                                       &getVertexShader, &basic_texture_detail::declare);
}

// Gives "quorant.shader.BasicTexture.NORMAL.quad"; the suffix exists only in this name, as the
// quad program's own id lacks it.
std::string BasicTexture::quadShaderName() { return getShader(BlendMode::NORMAL)->id + ".quad"; }

Ref<ShaderProgram> BasicTexture::getQuadShader() {
  if (quadShader) return quadShader;
  quadShader = makeRef<ShaderProgram>(getShader(BlendMode::NORMAL)->id, basic_texture_detail::quadBody(),
                                      CopyTexture::getVertexShader());
  quadShader->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uvPosition");
  basic_texture_detail::declare(*quadShader);
  // Known to the program from the start, as the copying program's is.
  quadShader->textureBuffers->set("texture", nullptr);
  return quadShader;
}

}  // namespace quorant::shader
