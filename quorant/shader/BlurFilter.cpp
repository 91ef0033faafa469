#include "quorant/shader/BlurFilter.hpp"

#include "quorant/Text.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace quorant::shader {

std::map<std::string, Ref<ShaderProgram>> BlurFilter::shaders;

int BlurFilter::steps(Quality quality) {
  switch (quality) {
    case Quality::LOW:
      return 10;
    case Quality::HIGH:
      return 100;
    case Quality::MEDIUM:
      break;
  }
  return 25;
}

std::string BlurFilter::getVertexShader() {
  return cat("attribute vec3 vertexPosition;\n", "attribute vec2 uvPosition;\n", "varying vec2 uvPositionF;\n",
             ShaderSource::MATRICES, "void main () {\n", "uvPositionF = uvPosition;\n", ShaderSource::TRANSFORM, "}\n");
}

// Of the (2N + 1)^2 taps of the square only those inside the ellipse count, and a pass that blurs
// one axis has an ellipse half a texel thin across the other: the column loop runs only over the
// rows of the ellipse at each column (from its lowest row up, in the square's own order), and
// stops at its rim. Every tap that counts is taken as before, in the same order, with the same
// weight; on a software rasteriser this is a tap per texel of radius rather than (2N + 1)^2.
std::string BlurFilter::getFragmentShader(bool clamp, double n) {
  const std::string steps = numberToString(n);
  const std::string reciprocal = numberToString(1 / n);
  // The same half-width as a float literal ("10.0"), which GLSL ES wants in float arithmetic.
  const std::string stepsFloat = steps.find('.') == std::string::npos ? steps + ".0" : steps;
  std::string s =
      "varying vec2 uvPositionF;\n"
      "uniform vec2 blur;\n"
      "uniform vec2 texSize;\n"
      "uniform sampler2D texture;\n"
      "void main () {\n"
      "vec4 accumulation = vec4(0.0, 0.0, 0.0, 0.0);\n"
      "float totalGain = 0.0;\n"
      "float maxSide = max(blur.x, blur.y);\n";
  s += cat("for (int x = -", steps, "; x <= ", steps, "; x++) {\n");
  s += cat("float xNorm = float(x) * ", reciprocal, ";\n");
  // The highest row inside the ellipse at this column, one more for safety (a row beyond the
  // rim fails the test below, as it always did).
  s += cat("float room = 1.0 - xNorm * xNorm / (blur.x / maxSide * blur.x / maxSide);\n",
           "float rows = room < 0.0 ? -1.0 : min(", stepsFloat, ", floor(sqrt(room) * blur.y / maxSide * ", stepsFloat,
           ") + 1.0);\n");
  s += cat("for (int row = 0; row <= ", numberToString(2 * n), "; row++) {\n");
  s += "float y = float(row) - rows;\n"
       "if (y > rows) break;\n";
  s += cat("float yNorm = y * ", reciprocal, ";\n");
  s += "float dist = xNorm * xNorm / (blur.x / maxSide * blur.x / maxSide) + yNorm * yNorm / (blur.y / maxSide * "
       "blur.y / maxSide);\n"
       "if (dist <= 1.0) {\n"
       "float gain = (1.0 - dist);\n"
       "totalGain += gain;\n"
       "vec2 newUV = uvPositionF + vec2(1.0 / texSize.x * xNorm * maxSide, 1.0 / texSize.y * yNorm * maxSide);\n";
  if (clamp) {
    // Targets sample NEAREST: the centres of the edge texels are the last coordinates that stay
    // on the texture, the same on both sides.
    s += "newUV.x = clamp(newUV.x, 0.5 / texSize.x, 1.0 - 0.5 / texSize.x);\n"
         "newUV.y = clamp(newUV.y, 0.5 / texSize.y, 1.0 - 0.5 / texSize.y);\n";
  }
  s += "accumulation += texture2D(texture, newUV) * gain;\n"
       "}\n"
       "}\n"
       "}\n"
       "accumulation /= max(0.01, totalGain);\n"
       "gl_FragColor = accumulation.xyzw;\n"
       "}\n";
  return s;
}

Ref<ShaderProgram> BlurFilter::getShader(std::optional<Quality> requested, bool clamp) {
  const Quality quality = requested.value_or(Quality::MEDIUM);
  const char* key = quality == Quality::LOW ? "low" : quality == Quality::HIGH ? "high" : "medium";
  std::string id = cat("quorant.shader.BlurFilter.", clamp ? "clamp" : "wrap", ".", key);
  if (auto it = shaders.find(id); it != shaders.end()) return it->second;
  auto program = makeRef<ShaderProgram>(id, getFragmentShader(clamp, steps(quality)), getVertexShader());
  program->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uvPosition");
  program->setUniform("blur", {0, 0}, "float2");
  program->setUniform("texSize", {0, 0}, "float2");
  // The sampler has no default image. A program lives for the whole run, and the first image
  // bound to it would stay as the default, holding its filter quad, which holds this program.
  program->textureBuffers->set("texture", nullptr);
  shaders.emplace(std::move(id), program);
  return program;
}

}  // namespace quorant::shader
