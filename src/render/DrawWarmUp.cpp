/*
 * Works through one fixed list of draw states with a single cursor, next_, shared by every entry
 * point. For each state the text is parsed, its program is looked up by id and made, and one draw
 * goes into either a small private scene or the application's internal scene. step and stepWorld
 * differ only in the index they stop at, so each call carries on where the last one stopped,
 * whichever it was. The cursor only moves forward: a state that was passed over is not tried
 * again.
 */
#include "render/DrawWarmUp.hpp"

#include <array>
#include <limits>
#include <optional>

#include "quorant/Clock.hpp"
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

// In the order the screens first meet them: the title page, the world pages and the generating
// page, then the world's first frames, then what comes with night, light and the other screens
// of play.
constexpr std::array<std::string_view, 39> STATES{{
    // The title page's own layers, drawn without the depth test.
    "quorant.shader.BasicTexture.NORMAL.quad blend 1,1-sa,1,1 no-depth texture pn-nearest",
    "quorant.shader.BasicTexture.NORMAL blend 1,1-sa,1,1 no-depth texture nn-nearest",
    "quorant.shader.BasicTexture.NORMAL blend 1,1-sa,1,1 no-depth texture nn-linear",
    "quorant.shader.BasicTexture.NORMAL blend 1,1-sa,1,1 no-depth texture pp-nearest",
    "quorant.shader.BasicTexture.NORMAL blend sa,1-sa,1,1 no-depth texture nn-linear",
    "varnel.block_shader.NORMAL blend 1,1-sa,1,1 no-depth texture pp-nearest",
    "varnel.block_shader.NORMAL blend 1,1-sa,1,1 no-depth texture nn-linear",
    "quorant.shader.BasicColor blend 1,1-sa,1,1 depth texture",
    "quorant.shader.BlurFilter.clamp.low blend 1,1-sa,1,1 depth texture nn-nearest",
    "quorant.shader.BasicTexture.NORMAL blend sa,1-sa,1,1 depth texture nn-linear",
    "quorant.shader.BasicTexture.NORMAL blend 1,1-sa,1,1 depth texture pn-nearest",
    "quorant.shader.BasicTexture.NORMAL blend 1,1-sa,1,1 depth texture nn-nearest",
    "quorant.shader.BasicTexture.NORMAL blend 1,1-sa,1,1 depth texture pp-nearest",
    "varnel.block_shader.NORMAL blend 1,1-sa,1,1 depth texture pp-nearest",
    "varnel.block_shader.NORMAL blend 1,1-sa,1,1 depth texture nn-linear",
    // The world list's first frame comes right after a click on the title page.
    "quorant.shader.BasicTexture.NORMAL blend 1,1-sa,1,1 depth texture np-nearest",
    // The other menu pages' and the world's from here on.
    "quorant.shader.BasicTexture.NORMAL.quad blend 1,1-sa,1,1 depth texture pn-nearest",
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

// The title page's states come first, and the world list's first.
constexpr size_t TITLE_STATES = 16;
// step hands this count to warm as its end, and warm indexes STATES without a check of its own. It
// covers entries 0 to 15, so a state added to the title page's part of the list has to raise it by
// one, or the last of them slips into the world's share.
static_assert(TITLE_STATES <= STATES.size());

// The span views an array of static lifetime, so callers may keep it.
std::span<const std::string_view> DrawWarmUp::states() { return STATES; }

namespace {

namespace q = quorant::shader;
using quorant::shader::BlendMode;
using quorant::shader::Quality;
using Made = quorant::Ref<quorant::ShaderProgram>;

// The programs the states name, made only when a state needs one: a program linked early holds
// its memory from then on.
struct Maker {
  // Compared whole with the program part of a parsed state, so an id that is the beginning of
  // another, as BasicTexture.NORMAL is of BasicTexture.NORMAL.quad, does not match it.
  std::string_view id;
  // A lambda without captures converts to a plain function pointer, which lets the table be
  // constexpr; no program is made until the pointer is called.
  Made (*make)();
};
// The size is written out and must equal the number of rows: a spare row would hold an empty id
// and a null function, which a lookup of an empty id would then call.
constexpr std::array<Maker, 17> MAKERS{{
    {"quorant.shader.BasicColor", [] { return q::BasicColor::getShader(); }},
    {"quorant.shader.BasicVertexColor", [] { return q::BasicVertexColor::getShader(); }},
    {"quorant.shader.BasicTexture.NORMAL", [] { return q::BasicTexture::getShader(BlendMode::NORMAL); }},
    {"quorant.shader.BasicTexture.NORMAL.quad", [] { return q::BasicTexture::getQuadShader(); }},
    {"quorant.shader.BasicTextureSingle.NORMAL", [] { return q::BasicTextureSingle::getShader(BlendMode::NORMAL); }},
    {"quorant.shader.BasicFont.NORMAL", [] { return q::BasicFont::getShader(BlendMode::NORMAL); }},
    {"quorant.shader.BlurFilter.clamp.low", [] { return q::BlurFilter::getShader(Quality::LOW, true); }},
    {"quorant.shader.BlurFilter.clamp.medium", [] { return q::BlurFilter::getShader(Quality::MEDIUM, true); }},
    {"quorant.shader.CopyTexture", [] { return q::CopyTexture::getShader(false); }},
    {"quorant.shader.CopyTexture.opaque", [] { return q::CopyTexture::getShader(true); }},
    {"quorant.shader.gradientradial", [] { return q::GradientRadial::getShader(); }},
    {"varnel.block_shader.NORMAL", [] { return shader::BlockShader::getShader(shader::BlendMode::NORMAL); }},
    {"varnel.two_texture.NORMAL", [] { return shader::TwoTexture::getShader(shader::BlendMode::NORMAL); }},
    {"varnel.particle_shader.NORMAL", [] { return shader::ParticleShader::getShader(); }},
    {"shader.ScaledText", [] { return shader::ScaledText::getShader(); }},
    {"varnel.lightingshader", [] { return shader::LightingShader::getShader(); }},
    {"varnel.gradientradialmultiple", [] { return shader::GradientRadialMultiple::getShader(); }},
}};

}  // namespace

// In table order; the views point at string literals and outlive the vector.
std::vector<std::string_view> DrawWarmUp::programIds() {
  std::vector<std::string_view> ids;
  for (const Maker& m : MAKERS) ids.push_back(m.id);
  return ids;
}

// Looking an id up runs its maker, so asking for a program is not a free query. The table is short
// enough for a linear search.
quorant::Ref<quorant::ShaderProgram> DrawWarmUp::program(std::string_view id) {
  for (const Maker& m : MAKERS)
    if (m.id == id) return m.make();
  // warm reads null as a state to pass over.
  return nullptr;
}

// With the cursor already at or beyond `end` nothing is drawn and the answer is true: after
// stepWorld has reached state 20, step, whose end is 16, reports that it is done.
bool DrawWarmUp::warm(size_t end, int64_t untilMicros) {
  // Without a graphics context there is nothing to prepare, and true keeps a caller from waiting
  // for it. The cursor stays where it is, so the states are still due if a context appears later.
  if (!quorant::Quorant::gl) return true;
  // Made on the first call that has a context and then kept for the later ones.
  if (!target_) target_ = quorant::makeRef<quorant::Scene>(4, 4);
  while (next_ < end) {
    // The cursor moves before anything can fail, so a state that cannot be parsed or made does not
    // hold up the ones after it.
    const std::optional<quorant::DrawState> state = quorant::DrawState::parse(STATES[next_++]);
    // Passing over a state also skips the clock check below, so it does not use up the one state a
    // call is sure to attempt.
    if (!state) continue;
    const quorant::Ref<quorant::ShaderProgram> made = program(state->program);
    if (!made) continue;
    quorant::Quorant* app = quorant::Quorant::instance;
    quorant::Scene* target = !state->toWindow ? target_.get() : app ? app->internalScene.get() : nullptr;
    if (target) quorant::DrawStates::warm(*state, made, *target);
    // `untilMicros` is a point in time, not a duration. It is read after the work, so a call whose
    // time has already passed still handles one state, and a call can overrun by the cost of its
    // last one.
    if (quorant::Clock::monotonicMicros() >= untilMicros) break;
  }
  // Asks the cursor rather than how the loop ended: time may run out on the very last state, and
  // that still counts as finished.
  return next_ >= end;
}

bool DrawWarmUp::step(int64_t untilMicros) { return warm(TITLE_STATES, untilMicros); }

// Starts at the cursor, not at TITLE_STATES, which is how title states that step did not reach are
// still drawn.
bool DrawWarmUp::stepWorld(int64_t untilMicros) { return warm(STATES.size(), untilMicros); }

void DrawWarmUp::warmWorld() {
  // The largest time value is never reached in practice, so one call runs through to the end
  // however long it takes. The check makes repeated calls do nothing, not even make the small
  // scene.
  if (next_ < STATES.size()) warm(STATES.size(), std::numeric_limits<int64_t>::max());
}

}  // namespace varnel
