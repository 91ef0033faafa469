#include "quorant/shader/BasicVertexColor.hpp"

namespace quorant::shader {

Ref<ShaderProgram> BasicVertexColor::shader;

std::string BasicVertexColor::getVertexShader() {
  return "attribute vec3 vertexPosition;\n"
         "attribute vec4 color;\n"
         "varying vec4 colorF;\n"
         "uniform mat4 projectionMatrix;\n"
         "uniform mat4 cameraMatrix;\n"
         "uniform mat4 modelMatrix;\n"
         "void main () {\n"
         "colorF = color;\n"
         "gl_Position = projectionMatrix * cameraMatrix * modelMatrix * vec4(vertexPosition, 1.0);\n"
         "}\n";
}

std::string BasicVertexColor::getFragmentShader() {
  return "varying vec4 colorF;\n"
         "void main () {\n"
         "gl_FragColor = vec4(colorF);\n"
         "}\n";
}

Ref<ShaderProgram> BasicVertexColor::getShader() {
  if (shader) return shader;
  shader = makeRef<ShaderProgram>("quorant.shader.BasicVertexColor", getFragmentShader(), getVertexShader());
  shader->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix");
  shader->setAttrib("color", "float", 4);
  return shader;
}

}  // namespace quorant::shader
