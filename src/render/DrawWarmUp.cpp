#include "render/DrawWarmUp.hpp"

#include <array>
#include <optional>

#include "platform/Time.hpp"
#include "quorant/DrawStates.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/shader/BasicColor.hpp"
#include "quorant/shader/BasicFont.hpp"
#include "quorant/shader/BasicTexture.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "quorant/shader/BasicVertexColor.hpp"
#include "quorant/shader/BlurFilter.hpp"
#include "quorant/shader/CopyTexture.hpp"
#include "quorant/shader/GradientRadial.hpp"
#include "shader/BlockShader.hpp"
#include "shader/GradientRadialMultiple.hpp"
#include "shader/LightingShader.hpp"
#include "shader/ParticleShader.hpp"
#include "shader/ScaledText.hpp"
#include "shader/TwoTexture.hpp"

namespace varnel {

namespace {

// In the order the screens first meet them: the title page, the world's first frames, then what
// comes with night, light and the other screens.
constexpr std::array<std::string_view, 31> STATES{{
    "quorant.shader.BasicColor blend 1,1-sa,1,1 depth texture",
    "quorant.shader.BlurFilter.clamp.low blend 1,1-sa,1,1 depth texture nn-nearest",
    "quorant.shader.BasicTexture.NORMAL blend sa,1-sa,1,1 depth texture nn-linear",
    "quorant.shader.BasicTexture.NORMAL blend 1,1-sa,1,1 depth texture pn-nearest",
    "quorant.shader.BasicTexture.NORMAL blend 1,1-sa,1,1 depth texture nn-nearest",
    "quorant.shader.BasicTexture.NORMAL blend 1,1-sa,1,1 depth texture pp-nearest",
    "varnel.block_shader.NORMAL blend 1,1-sa,1,1 depth texture pp-nearest",
    "varnel.block_shader.NORMAL blend 1,1-sa,1,1 depth texture nn-linear",
    "quorant.shader.BasicTexture.NORMAL blend 1,1-sa,1,1 depth texture np-nearest",
    "shader.ScaledText blend 1,1-sa,1,1 depth texture nn-nearest",
    "quorant.shader.BasicFont.NORMAL blend 1-dc,0,1,0 depth texture pp-nearest",
    "quorant.shader.BlurFilter.clamp.medium blend 1,1-sa,1,1 depth texture pp-nearest",
    "quorant.shader.BasicVertexColor blend 1,1-sa,1,1 depth texture",
    "quorant.shader.BasicTextureSingle.NORMAL blend 1,1-sa,1,1 depth texture nn-linear",
    "quorant.shader.BasicTextureSingle.NORMAL blend 1,1-sa,1,1 depth texture nn-nearest",
    "quorant.shader.BasicVertexColor blend sa,1-sa,1,0 depth texture",
    "quorant.shader.BasicVertexColor blend sa,1-sa,sa,1-sa depth texture",
    "quorant.shader.BasicTextureSingle.NORMAL blend 1,1-sa,1,1-sa depth texture pp-nearest",
    "varnel.gradientradialmultiple blend sa,1-sa,1,1 depth texture",
    "quorant.shader.CopyTexture replace depth texture nn-nearest",
    "quorant.shader.BasicTextureSingle.NORMAL blend 1,1-sa,1,1 depth texture pp-nearest",
    "quorant.shader.BasicTextureSingle.NORMAL blend sa,1-sa,1,1 depth texture pp-nearest",
    "varnel.two_texture.NORMAL blend 1,1-sa,1,1 depth texture pp-nearest nn-nearest",
    "quorant.shader.gradientradial blend sa,1-sa,da,1 depth texture",
    "varnel.lightingshader blend 1,1-sa,1,1 depth texture nn-linear",
    "varnel.block_shader.NORMAL blend 1,1-sa,1,1 depth texture nn-nearest",
    "quorant.shader.gradientradial blend 1,1-sa,1,1 depth texture",
    "varnel.particle_shader.NORMAL blend 1,1-sa,1,1 no-depth texture pp-nearest",
    "varnel.block_shader.NORMAL blend sa,1-sa,1,1 depth texture pp-nearest",
    "quorant.shader.BasicVertexColor blend sa,1-sa,1,1 depth texture",
    "quorant.shader.BasicFont.NORMAL blend 1,1-sa,1,1 depth texture pn-nearest",
}};

}  // namespace

std::span<const std::string_view> DrawWarmUp::states() { return STATES; }

DrawWarmUp::Programs DrawWarmUp::programs() {
  using quorant::shader::BlendMode;
  using quorant::shader::Quality;
  namespace q = quorant::shader;
  const quorant::Ref<quorant::ShaderProgram> made[] = {
      q::BasicColor::getShader(),
      q::BasicVertexColor::getShader(),
      q::BasicTexture::getShader(BlendMode::NORMAL),
      q::BasicTextureSingle::getShader(BlendMode::NORMAL),
      q::BasicFont::getShader(BlendMode::NORMAL),
      q::BlurFilter::getShader(Quality::LOW, true),
      q::BlurFilter::getShader(Quality::MEDIUM, true),
      q::CopyTexture::getShader(false),
      q::CopyTexture::getShader(true),
      q::GradientRadial::getShader(),
      shader::BlockShader::getShader(shader::BlendMode::NORMAL),
      shader::TwoTexture::getShader(shader::BlendMode::NORMAL),
      shader::ParticleShader::getShader(),
      shader::ScaledText::getShader(),
      shader::LightingShader::getShader(),
      shader::GradientRadialMultiple::getShader(),
  };
  Programs byId;
  for (const quorant::Ref<quorant::ShaderProgram>& p : made)
    if (p) byId[p->id] = p;
  return byId;
}

bool DrawWarmUp::step(int64_t untilMicros) {
  if (!quorant::Quorant::gl) return true;
  if (programs_.empty()) programs_ = programs();
  if (!target_) target_ = quorant::makeRef<quorant::Scene>(4, 4);
  do {
    if (next_ >= STATES.size()) return true;
    const std::optional<quorant::DrawState> state = quorant::DrawState::parse(STATES[next_++]);
    if (!state) continue;
    auto program = programs_.find(state->program);
    if (program == programs_.end()) continue;
    quorant::Quorant* app = quorant::Quorant::instance;
    quorant::Scene* target = !state->toWindow ? target_.get() : app ? app->internalScene.get() : nullptr;
    if (target) quorant::DrawStates::warm(*state, program->second, *target);
  } while (platform::monotonicMicros() < untilMicros);
  return next_ >= STATES.size();
}

}  // namespace varnel
