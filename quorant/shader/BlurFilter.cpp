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

// Of the (2N + 1)^2 taps of the square only those inside the ellipse count. A pass blurs one
// axis: across it the ellipse is at most half a texel thick, so the taps of one step along the
// blurred axis lie within half a texel of the texel centre they sit on. Their gains are summed in
// closed form. With nearest sampling ("linear" 0) every one of them lands on that texel: one
// sample with the summed gain. With linear sampling ("linear" 1) each tap mixes that texel with
// its neighbour on its own side by its distance: one sample on the texel and one on each
// neighbour's centre, weighted by the gains and the gain-weighted distances. The same weights as
// the whole square's: on a software rasteriser a blur costs one to three samples per step along
// the blurred axis rather than one per tap.
std::string BlurFilter::getFragmentShader(bool clamp, double n) {
  const std::string steps = numberToString(n);
  const std::string reciprocal = numberToString(1 / n);
  // The same half-width as a float literal ("10.0"), which GLSL ES wants in float arithmetic.
  const std::string stepsFloat = steps.find('.') == std::string::npos ? steps + ".0" : steps;
  std::string s =
      "varying vec2 uvPositionF;\n"
      "uniform vec2 blur;\n"
      "uniform vec2 texSize;\n"
      "uniform float linear;\n"
      "uniform sampler2D texture;\n"
      "void main () {\n"
      "vec4 accumulation = vec4(0.0, 0.0, 0.0, 0.0);\n"
      "float totalGain = 0.0;\n"
      "float maxSide = max(blur.x, blur.y);\n"
      // The thinner axis is summed across; the other is stepped along.
      "bool acrossY = blur.y <= blur.x;\n"
      "vec2 along = acrossY ? vec2(1.0, 0.0) : vec2(0.0, 1.0);\n"
      "vec2 across = acrossY ? vec2(0.0, 1.0) : vec2(1.0, 0.0);\n"
      "float alongSide = (acrossY ? blur.x : blur.y) / maxSide;\n";
  // The half-thickness across, in steps, and the reciprocal of its square.
  s += cat("float halfSteps = (acrossY ? blur.y : blur.x) / maxSide * ", stepsFloat, ";\n",
           "float invHalf2 = halfSteps > 0.0 ? 1.0 / (halfSteps * halfSteps) : 0.0;\n");
  if (clamp) {
    // Targets sample NEAREST: the centres of the edge texels are the last coordinates that stay
    // on the texture, the same on both sides.
    s += "vec2 lowest = 0.5 / texSize;\n"
         "vec2 highest = 1.0 - 0.5 / texSize;\n";
  }
  s += cat("for (int k = -", steps, "; k <= ", steps, "; k++) {\n");
  s += cat("float kNorm = float(k) * ", reciprocal, ";\n");
  s += "float c = kNorm * kNorm / (alongSide * alongSide);\n"
       "if (c <= 1.0) {\n"
       // The taps across: j from -J to J, each with gain 1 - c - j^2 / halfSteps^2.
       "float J = floor(halfSteps * sqrt(1.0 - c));\n"
       "if (J > 0.0 && c + J * J * invHalf2 > 1.0) J -= 1.0;\n"
       "float sum1 = J * (J + 1.0) / 2.0;\n"
       "float gains = (2.0 * J + 1.0) * (1.0 - c) - 2.0 * invHalf2 * sum1 * (2.0 * J + 1.0) / 3.0;\n"
       "if (gains > 0.0) {\n"
       "totalGain += gains;\n"
       "vec2 centre = uvPositionF + along * (kNorm * maxSide) / texSize;\n";
  if (clamp) s += "centre = clamp(centre, lowest, highest);\n";
  s += "if (linear > 0.5) {\n"
       // What the taps on one side give their neighbour: their gains times their distances in
       // texels.
       "float moment = (1.0 - c) * sum1 - invHalf2 * sum1 * sum1;\n";
  s += cat("float aside = moment * maxSide / ", stepsFloat, ";\n");
  s += "vec2 uvA = centre - across / texSize;\n"
       "vec2 uvB = centre + across / texSize;\n";
  if (clamp) s += "uvA = clamp(uvA, lowest, highest);\nuvB = clamp(uvB, lowest, highest);\n";
  s += "accumulation += texture2D(texture, centre) * (gains - 2.0 * aside) +\n"
       "    (texture2D(texture, uvA) + texture2D(texture, uvB)) * aside;\n"
       "} else {\n"
       "accumulation += texture2D(texture, centre) * gains;\n"
       "}\n"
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
  program->setUniform("linear", 0.0, "float");
  // The sampler has no default image. A program lives for the whole run, and the first image
  // bound to it would stay as the default, holding its filter quad, which holds this program.
  program->textureBuffers->set("texture", nullptr);
  shaders.emplace(std::move(id), program);
  return program;
}

}  // namespace quorant::shader
