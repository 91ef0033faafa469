/*
 * Draws radial gradients whose colours, centre and radii arrive per vertex, so quads with
 * different gradients can share one program. The vertex stage passes the attributes on unchanged,
 * and the fragment stage blends by the distance between uv and centre. `getShader` builds the
 * program on first use and returns the same one while `shader` holds it.
 */
#include "shader/GradientRadialMultiple.hpp"

#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace varnel::shader {

using quorant::cat;
using quorant::ShaderProgram;
using quorant::shader::ShaderSource;

namespace gradient_radial_multiple_detail {

const quorant::shader::ShaderCaches::Registration resetWithTheContext(&GradientRadialMultiple::reset);

// Both stages insert this one string, so their varyings cannot drift apart.
constexpr const char* VARYINGS =
    "varying vec2 uvF;\n"
    "varying vec4 texClipF;\n"
    "varying vec4 coloriF;\n"
    "varying vec4 coloroF;\n"
    "varying vec4 positionF;\n";

}  // namespace gradient_radial_multiple_detail

quorant::Ref<ShaderProgram> GradientRadialMultiple::shader;

std::string GradientRadialMultiple::getVertexShader() {
  return cat("attribute vec3 vertexPosition;\n", ShaderSource::MATRICES, "attribute vec2 uv;\n",
             "attribute vec4 texClip;\n", "attribute vec4 colori;\n", "attribute vec4 coloro;\n",
             "attribute vec4 position;\n", gradient_radial_multiple_detail::VARYINGS, "void main () {\n", "uvF = uv;\n",
             "texClipF = texClip;\n", "coloriF = colori;\n", "coloroF = coloro;\n", "positionF = position;\n",
             ShaderSource::TRANSFORM, "}\n");
}

// `position` holds the centre in xy, the radius where `colori` ends in z and the one where
// `coloro` begins in w, all in uv units. With radii 0.1 and 0.3, a distance of 0.2 gives percent
// 0.5, an even mix. The test uses abs(span), so radii in reverse order still blend, with the
// colours swapped.
std::string GradientRadialMultiple::getFragmentShader() {
  return cat(gradient_radial_multiple_detail::VARYINGS, "void main () {\n",
             "float distToPosition = length(uvF-positionF.xy) +texClipF.w*0.00000001; //To force texClip to exist\n",
             // Equal radii (a light's one-pixel core) would divide by zero: a hard step at the radius.
             "float span = positionF.w-positionF.z;\n",
             "float percent = abs(span) > 0.000001 ? clamp((distToPosition-positionF.z)/span, 0.0, 1.0)"
             " : step(positionF.w, distToPosition);\n",
             "gl_FragColor = vec4(coloriF*(1.0-percent) + coloroF*(percent));\n", "}\n");
}

quorant::Ref<ShaderProgram> GradientRadialMultiple::getShader() {
  if (shader) return shader;
  shader = quorant::makeRef<ShaderProgram>("varnel.gradientradialmultiple", getFragmentShader(), getVertexShader());
  shader->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uv");
  // These are the vertex stage's vec4 attributes, four floats each; a name or size changed here
  // must change there too.
  for (const char* name : {"colori", "coloro", "position", "texClip"}) shader->setAttrib(name, "float", 4);
  return shader;
}

}  // namespace varnel::shader
