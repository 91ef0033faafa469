// Small GLSL ES 1.00 programs for the drawing tests, written as the engine's shader classes
// write theirs: no version line, no precision statement.
#pragma once

#include <initializer_list>
#include <string>

#include "quorant/ShaderProgram.hpp"

namespace varnel_test {

inline const char* kFlatVertex = R"(attribute vec3 vertexPosition;
uniform mat4 projectionMatrix;
uniform mat4 cameraMatrix;
uniform mat4 modelMatrix;
void main() {
  gl_Position = projectionMatrix * cameraMatrix * modelMatrix * vec4(vertexPosition, 1.0);
}
)";

inline const char* kFlatFragment = R"(uniform vec4 color;
void main() {
  gl_FragColor = color;
}
)";

inline const char* kTextureVertex = R"(attribute vec3 vertexPosition;
attribute vec2 uvPosition;
uniform mat4 projectionMatrix;
uniform mat4 cameraMatrix;
uniform mat4 modelMatrix;
varying vec2 uv;
void main() {
  uv = uvPosition;
  gl_Position = projectionMatrix * cameraMatrix * modelMatrix * vec4(vertexPosition, 1.0);
}
)";

inline const char* kTextureFragment = R"(uniform sampler2D texture;
varying vec2 uv;
void main() {
  gl_FragColor = texture2D(texture, uv);
}
)";

// One colour from the uniform "color" (default opaque white).
inline quorant::Ref<quorant::ShaderProgram> flatProgram(const std::string& id) {
  auto p = quorant::makeRef<quorant::ShaderProgram>(id, kFlatFragment, kFlatVertex);
  p->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix");
  p->setUniform("color", {1, 1, 1, 1}, "float4");
  return p;
}

// The texel of the sampler "texture" at the mesh's uvs.
inline quorant::Ref<quorant::ShaderProgram> textureProgram(const std::string& id) {
  auto p = quorant::makeRef<quorant::ShaderProgram>(id, kTextureFragment, kTextureVertex);
  p->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uvPosition");
  return p;
}

}  // namespace varnel_test
