/*
 * Builds the flat-colour program on the first request and returns the same one until reset clears
 * the pointer. The colour travels as a uniform and not as vertex data, so a mesh needs positions
 * alone, and setupEntity can recolour one entity while the shared program keeps its white default.
 */
#include "quorant/shader/BasicColor.hpp"

#include "quorant/Entity.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace quorant::shader {

Ref<ShaderProgram> BasicColor::shader;

std::string BasicColor::getVertexShader() {
  return cat("attribute vec3 vertexPosition;\n", ShaderSource::MATRICES, "void main () {\n", ShaderSource::TRANSFORM,
             "}\n");
}

std::string BasicColor::getFragmentShader() {
  return "uniform vec4 color;\n"
         "void main () {\n"
         "gl_FragColor = vec4(color);\n"
         "}\n";
}

Ref<ShaderProgram> BasicColor::getShader() {
  if (shader) return shader;
  shader = makeRef<ShaderProgram>("quorant.shader.BasicColor", getFragmentShader(), getVertexShader());
  shader->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix");
  shader->setUniform("color", {1, 1, 1, 1}, "float4");
  return shader;
}

void BasicColor::setupEntity(Entity& entity, std::optional<Color> color) {
  entity.setUniform("color", color ? UniformValue::fractions(*color) : UniformValue({1, 1, 1, 1}));
}

}  // namespace quorant::shader
