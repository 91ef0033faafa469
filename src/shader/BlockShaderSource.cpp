#include "shader/BlockShaderSource.hpp"

#include "quorant/Text.hpp"
#include "quorant/shader/BlendFormula.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace varnel::shader {

using quorant::cat;
using quorant::Ref;
using quorant::ShaderProgram;
using quorant::shader::BlendFormula;

static_assert(static_cast<size_t>(BlendMode::EXCLUSION) + 1 == BlendFormula::MODE_COUNT);

std::string BlockShaderSource::insetCoordinate(std::string_view clip, std::string_view size) {
  return cat("mod((clamp(mod(uvPositionF, 1.0) * ", clip, ".zw, min(vec2(0.5, 0.5), ", clip,
             ".zw-.5), max(vec2(0.5, 0.5), ", clip, ".zw-.5)) + ", clip, ".xy) / ", size, ".xy, 1.0)");
}

std::string BlockShaderSource::insetSample(std::string_view sampler, std::string_view clip, std::string_view size) {
  return cat("texture2D(", sampler, ", ", insetCoordinate(clip, size), ")");
}

std::string BlockShaderSource::vertexShader(std::string_view extraDeclarations, std::string_view extraCopies) {
  using S = quorant::shader::ShaderSource;
  return cat("attribute vec3 vertexPosition;\n", "attribute vec2 uvPosition;\n", "attribute vec4 texClip;\n",
             "attribute vec4 colorOffset;\n", "attribute vec4 color;\n", extraDeclarations,
             "varying vec4 colorOffsetF;\n", "varying vec4 colorF;\n", "varying vec4 texClipF;\n",
             "varying vec2 uvPositionF;\n", S::MATRICES, "void main () {\n", "uvPositionF = uvPosition;\n",
             "texClipF = texClip;\n", "colorOffsetF = colorOffset;\n", "colorF = color;\n", extraCopies, S::TRANSFORM,
             "}\n");
}

std::string_view BlockShaderSource::name(BlendMode mode) { return BlendFormula::NAMES[static_cast<size_t>(mode)]; }

BlendMode BlockShaderSource::programMode(std::optional<BlendMode> mode) {
  if (!mode || *mode == BlendMode::ADD) return BlendMode::NORMAL;
  return *mode;
}

Ref<ShaderProgram> BlockShaderSource::modeProgram(std::map<BlendMode, Ref<ShaderProgram>>& cache,
                                                  std::optional<BlendMode> requested, std::string_view idPrefix,
                                                  std::string (*fragment)(BlendMode), std::string (*vertex)(),
                                                  void (*declare)(ShaderProgram&)) {
  const BlendMode mode = programMode(requested);
  if (auto it = cache.find(mode); it != cache.end()) return it->second;
  auto program = quorant::makeRef<ShaderProgram>(cat(idPrefix, name(mode)), fragment(mode), vertex());
  program->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uvPosition");
  declare(*program);
  if (mode != BlendMode::NORMAL) BlendFormula::declareBackgroundUniforms(*program);
  cache.emplace(mode, program);
  return program;
}

}  // namespace varnel::shader
