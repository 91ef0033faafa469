#include "quorant/shader/CopyTexture.hpp"

#include "quorant/Text.hpp"
#include "quorant/TextureMap.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace quorant::shader {

Ref<ShaderProgram> CopyTexture::shader;
Ref<ShaderProgram> CopyTexture::opaqueShader;

// The texel's place is an affine function of the quad's corners: worked out per vertex, it
// interpolates to the same place the general shader works out per fragment.
std::string CopyTexture::getVertexShader() {
  return cat("attribute vec3 vertexPosition;\n", "attribute vec2 uvPosition;\n", "attribute vec4 texClip;\n",
             "uniform vec2 texSize;\n", "varying vec2 texelF;\n", ShaderSource::MATRICES, "void main () {\n",
             "texelF = (uvPosition * texClip.zw + texClip.xy) / texSize;\n", ShaderSource::TRANSFORM, "}\n");
}

// As the general shader untinted: a texel without alpha has no colour either (premultiplied).
std::string CopyTexture::getFragmentShader(bool opaque) {
  return cat("varying vec2 texelF;\n", "uniform sampler2D texture;\n", "void main () {\n",
             "vec4 src = texture2D(texture, texelF);\n", "if (src.a <= 0.0) src.rgb = vec3(0.0);\n",
             opaque ? "gl_FragColor = vec4(src.rgb, 1.0);\n" : "gl_FragColor = src;\n", "}\n");
}

Ref<ShaderProgram> CopyTexture::getShader(bool opaque) {
  Ref<ShaderProgram>& cached = opaque ? opaqueShader : shader;
  if (cached) return cached;
  cached = makeRef<ShaderProgram>(opaque ? "quorant.shader.CopyTexture.opaque" : "quorant.shader.CopyTexture",
                                  getFragmentShader(opaque), getVertexShader());
  cached->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uvPosition");
  cached->setAttrib("texClip", "float", 4);
  cached->setUniform("texSize", {0, 0}, "float2");
  // The sampler is known to the program from the start: an entity whose texture was set under
  // another program binds it here too.
  cached->textureBuffers->set("texture", nullptr);
  return cached;
}

}  // namespace quorant::shader
