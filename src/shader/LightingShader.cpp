/*
 * Composes the two GLSL stages as text and turns them into one program on the first `getShader`
 * call; later calls hand out the same reference. `reset` drops that reference, so the next call
 * builds anew, and its address is registered with the shader caches during static initialisation.
 */
#include "shader/LightingShader.hpp"

#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace varnel::shader {

using quorant::cat;
using quorant::ShaderProgram;
using quorant::shader::ShaderSource;

namespace lighting_shader_detail {

const quorant::shader::ShaderCaches::Registration resetWithTheContext(&LightingShader::reset);

}  // namespace lighting_shader_detail

quorant::Ref<ShaderProgram> LightingShader::shader;

std::string LightingShader::getVertexShader() {
  return cat("attribute vec3 vertexPosition;\n", "attribute vec2 uvPosition;\n", "varying vec2 uvPositionF;\n",
             ShaderSource::MATRICES, "void main () {\n", "uvPositionF = uvPosition;\n", ShaderSource::TRANSFORM, "}\n");
}

std::string LightingShader::getFragmentShader() {
  // Only the alpha varies: a red of 0.25 gives black at opacity 0.75. With a zero colour the
  // result reads the same as straight or premultiplied alpha.
  return "varying vec2 uvPositionF;\n"
         "uniform sampler2D texture;\n"
         "void main () {\n"
         "vec4 src = texture2D(texture, uvPositionF.xy);\n"
         "gl_FragColor = vec4(.0, .0, .0, 1.0-src.r);\n"
         "}\n";
}

quorant::Ref<ShaderProgram> LightingShader::getShader() {
  if (shader) return shader;
  shader = quorant::makeRef<ShaderProgram>("varnel.lightingshader", getFragmentShader(), getVertexShader());
  shader->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uvPosition");
  return shader;
}

}  // namespace varnel::shader
