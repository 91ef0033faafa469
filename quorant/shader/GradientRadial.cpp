/*
 * Makes the radial gradient program on the first request and returns the same one until the cache
 * is emptied. The vertex stage hands "uv" on for interpolation, and the fragment stage turns its
 * distance from the centre into a blend factor. An entity gets its own colours, radii and uvs
 * through `setupEntity`.
 */
#include "quorant/shader/GradientRadial.hpp"

#include "quorant/Entity.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace quorant::shader {

Ref<ShaderProgram> GradientRadial::shader;

std::string GradientRadial::getVertexShader() {
  return cat("attribute vec3 vertexPosition;\n", "attribute vec2 uv;\n", "varying vec2 uvF;\n", ShaderSource::MATRICES,
             "void main () {\n", "uvF = uv;\n", ShaderSource::TRANSFORM, "}\n");
}

std::string GradientRadial::getFragmentShader() {
  // The clamp holds the inner and outer colours flat outside the ring. With radii 0.2 and 0.6, a
  // distance of 0.3 gives (0.3 - 0.2) / 0.4 = 0.25, a quarter of "coloro". The radii must differ,
  // since their difference is the divisor.
  return "varying vec2 uvF;\n"
         "uniform vec4 colori;\n"
         "uniform vec4 coloro;\n"
         "uniform vec4 position;\n"
         "void main () {\n"
         "float distToPosition = length(uvF-position.xy);\n"
         "float percent = clamp((distToPosition-position.z)/(position.w-position.z), 0.0, 1.0);\n"
         "gl_FragColor = vec4(colori*(1.0-percent) + coloro*(percent));\n"
         "}\n";
}

Ref<ShaderProgram> GradientRadial::getShader() {
  if (shader) return shader;
  shader = makeRef<ShaderProgram>("quorant.shader.gradientradial", getFragmentShader(), getVertexShader());
  shader->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix");
  shader->setUniform("colori", {0, 0, 0, 1}, "float4");
  shader->setUniform("coloro", {0, 0, 0, 1}, "float4");
  // Centred for uvs running from 0 to 1: a corner is about 0.707 away, so it is blended 71%
  // towards "coloro".
  shader->setUniform("position", {0.5, 0.5, 0, 1}, "float4");
  shader->setAttrib("uv", "float", 2);
  return shader;
}

void GradientRadial::setupEntity(Entity& entity, std::optional<std::vector<double>> uv, std::optional<Color> inner,
                                 std::optional<Color> outer, std::optional<Rectangle> position) {
  if (inner) entity.setUniform("colori", UniformValue::fractions(*inner));
  if (outer) entity.setUniform("coloro", UniformValue::fractions(*outer));
  if (position)
    entity.setUniform("position", {position->x, position->y, position->get_width(), position->get_height()});
  if (uv) entity.setAttrib("uv", std::move(*uv));
}

}  // namespace quorant::shader
