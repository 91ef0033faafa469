/*
 * Empties the engine's own shader caches by name, then runs the resets added through
 * `Registration`.
 */
#include "quorant/shader/ShaderCaches.hpp"

#include <vector>

#include "quorant/StaticReset.hpp"
#include "quorant/shader/BasicColor.hpp"
#include "quorant/shader/BasicFont.hpp"
#include "quorant/shader/BasicTexture.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "quorant/shader/BasicVertexColor.hpp"
#include "quorant/shader/BlurFilter.hpp"
#include "quorant/shader/CopyTexture.hpp"
#include "quorant/shader/GradientRadial.hpp"

namespace quorant::shader {

namespace {

// The list is a local static, made on first use: a static `Registration` in another source file
// may run before this file's statics are initialised, and still finds a list to add to.
std::vector<ShaderCaches::ResetFunction>& registered() {
  static std::vector<ShaderCaches::ResetFunction> resets;
  return resets;
}

}  // namespace

ShaderCaches::Registration::Registration(ResetFunction reset) { registered().push_back(reset); }

void ShaderCaches::reset() {
  BasicTexture::reset();
  BasicTextureSingle::reset();
  BasicFont::reset();
  BlurFilter::reset();
  CopyTexture::reset();
  BasicColor::reset();
  BasicVertexColor::reset();
  GradientRadial::reset();
  for (ResetFunction f : registered()) f();
}
VARNEL_RESET_STATICS(ShaderCaches::reset);

}  // namespace quorant::shader
