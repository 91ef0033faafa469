// The program of the world's particle pool: the block program's picture, per vertex. Particles
// draw their whole clip once (never tiled), with a tint and no added colour, so the atlas
// coordinate and the premultiplied tint are worked out at the six vertices and the pixels only
// sample and multiply: the block program does that arithmetic, and keeps its half-texel inset,
// at every pixel, which on the software rasteriser costs as much as the sampling.
//
// With the atlas sampled at the nearest texel the pictures match the block program's: the inset
// only picks the texel the nearest sample picks anyway, and the tint differs by rounding alone.
#pragma once

#include <map>
#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"
#include "shader/BlendMode.hpp"

namespace varnel::shader {

class ParticleShader {
 public:
  static std::map<BlendMode, quorant::Ref<quorant::ShaderProgram>> shaders;
  // The one (normal) program.
  static quorant::Ref<quorant::ShaderProgram> getShader();
  static std::string getFragmentShader(BlendMode mode);
  static std::string getVertexShader();
  // The program of the same pictures drawn as point sprites (`quorant::QuadBatchEntity`'s points).
  static std::map<BlendMode, quorant::Ref<quorant::ShaderProgram>> pointShaders;
  static quorant::Ref<quorant::ShaderProgram> getPointShader();
  static std::string getPointFragmentShader(BlendMode mode);
  static std::string getPointVertexShader();
  static void reset() {
    shaders.clear();
    pointShaders.clear();
  }
};

}  // namespace varnel::shader
