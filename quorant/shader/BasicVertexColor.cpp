/*
 * Builds the program on the first request and returns the same one until reset clears the pointer.
 * The vertex stage copies each vertex's colour into a varying and the fragment stage writes the
 * interpolated value unchanged, so there is no colour uniform to set.
 */
#include "quorant/shader/BasicVertexColor.hpp"

#include "quorant/Text.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace quorant::shader {

Ref<ShaderProgram> BasicVertexColor::shader;

std::string BasicVertexColor::getVertexShader() {
  return cat("attribute vec3 vertexPosition;\n", "attribute vec4 color;\n", "varying vec4 colorF;\n",
             ShaderSource::MATRICES, "void main () {\n", "colorF = color;\n", ShaderSource::TRANSFORM, "}\n");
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
  // Four floats per vertex, matching the vec4 in the vertex source.
  shader->setAttrib("color", "float", 4);
  return shader;
}

}  // namespace quorant::shader
