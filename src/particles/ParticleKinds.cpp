/*
 * One table maps a kind's name to the function that makes its particle and, where needed, to a
 * second function that applies the request's options. The making comes first and already sets the
 * particle up, so an extras function that changes what the set-up reads has to run it again. Each
 * extras function casts to a concrete class, which holds only because its row makes that very
 * class.
 */
#include "particles/ParticleKinds.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "contract/GameShared.hpp"
#include "particles/ParticleOptionsView.hpp"
#include "particles/Particle_Critical.hpp"
#include "particles/Particle_Effect.hpp"
#include "particles/Particle_EnderSparkle.hpp"
#include "particles/Particle_Grow.hpp"
#include "particles/Particle_Heart.hpp"
#include "particles/Particle_LavaBubble.hpp"
#include "particles/Particle_Mining.hpp"
#include "particles/Particle_RayThing.hpp"
#include "particles/Particle_Shockwave.hpp"
#include "particles/Particle_Smoke.hpp"
#include "particles/Particle_Smoke2.hpp"
#include "particles/Particle_Spark.hpp"
#include "particles/Particle_TorchTip.hpp"
#include "particles/Particle_Water.hpp"
#include "quorant/Color.hpp"
#include "quorant/Random.hpp"

namespace varnel {

namespace {

using quorant::Dyn;

// A kind whose constructor takes only its place.
template <class KIND>
quorant::Ref<Particle_Base> plain(GameShared& game, double x, double y, const Dyn&) {
  return quorant::makeRef<KIND>(x, y, &game, game.world.get());
}
constexpr auto mining = plain<Particle_Mining>;

// The swirl in the colour of "r", "g" and "b".
quorant::Ref<Particle_Base> effect(GameShared& game, double x, double y, const Dyn& options) {
  // The names "r", "g" and "b" are read one by one, and a missing one counts as 0, so a request
  // without them gives black.
  const std::array<double, 3> rgb = ParticleOptionsView(options).rgb();
  return quorant::makeRef<Particle_Effect>(x, y, &game, game.world.get(), std::vector<double>(rgb.begin(), rgb.end()));
}

// Light smoke picks both speeds itself.
quorant::Ref<Particle_Base> smoke2(GameShared& game, double x, double y, const Dyn&) {
  return quorant::makeRef<Particle_Smoke2>(x, y, &game, game.world.get());
}

// Sparks thrown each way at up to a tenth of a block a frame (before the conversion).
quorant::Ref<Particle_Base> spark(GameShared& game, double x, double y, const Dyn&) {
  // A draw of 0.75 gives 0.15 - 0.1 = 0.05; the two axes are drawn separately.
  const double xSpeed = quorant::Random::uniform() * 0.2 - 0.1;
  const double ySpeed = quorant::Random::uniform() * 0.2 - 0.1;
  return quorant::makeRef<Particle_Spark>(x, y, xSpeed, ySpeed, &game, game.world.get());
}

void shockwaveExtras(Particle_Base& p, const Dyn& options) {
  // Without a numeric "scale" the particle keeps the value it was made with. No second set-up
  // follows here.
  if (const auto scale = ParticleOptionsView(options).scale()) static_cast<Particle_Shockwave&>(p).scale = *scale;
}

// A bubble's direction when "bubble" names one, then the set-up again.
void waterExtras(Particle_Base& p, const Dyn& options) {
  auto& water = static_cast<Particle_Water&>(p);
  const std::string_view direction = ParticleOptionsView(options).bubble();
  // Other text, the empty one included, leaves the direction alone, yet the set-up below still
  // runs again.
  if (direction == "up" || direction == "down") water.bubbleDirection = direction;
  water.init();
}

// A fragment look chosen by a flag, set up again with it in place.
template <bool MiningFragment::*FLAG>
void flagged(Particle_Base& p, const Dyn&) {
  // The flag has to be set before init, because the look is chosen from the flags; the first
  // set-up ran without it.
  auto& fragment = static_cast<Particle_Mining&>(p);
  fragment.*FLAG = true;
  fragment.init();
}

void miningExtras(Particle_Base& p, const Dyn& options) {
  auto& fragment = static_cast<Particle_Mining&>(p);
  const ParticleOptionsView view(options);
  if (view.mycelium()) fragment.mycelium = true;
  fragment.init();
  // The colour goes on after the set-up, since a flagged look writes its own colour: with
  // "mycelium" also given, an earlier assignment would be overwritten.
  if (const auto rgb = view.color()) fragment.color = quorant::Color().fromRGB((*rgb)[0], (*rgb)[1], (*rgb)[2]);
}

// The size has to follow the number of rows: a larger one would leave entries with an empty name
// and a null make function. A null in the third place means the kind takes no options after it is
// made.
const std::array<ParticleKind, 19> KINDS = {{
    {"chicken", mining, flagged<&MiningFragment::chicken>},
    {"magmacube", mining, flagged<&MiningFragment::magmacube>},
    {"portal", mining, flagged<&MiningFragment::portal>},
    {"slime", mining, flagged<&MiningFragment::slime>},
    {"snowball", mining, flagged<&MiningFragment::snowball>},
    {"criticalhit", plain<Particle_Critical>, nullptr},
    {"effect", effect, nullptr},
    {"ender", plain<Particle_EnderSparkle>, nullptr},
    {"grow", plain<Particle_Grow>, nullptr},
    {"heart", plain<Particle_Heart>, nullptr},
    {"lavabubble", plain<Particle_LavaBubble>, nullptr},
    {"mining", mining, miningExtras},
    {"raythings", plain<Particle_RayThing>, nullptr},
    {"shockwave", plain<Particle_Shockwave>, shockwaveExtras},
    {"smoke", plain<Particle_Smoke>, nullptr},
    {"smoke2", smoke2, nullptr},
    {"spark", spark, nullptr},
    {"torchtip", plain<Particle_TorchTip>, nullptr, true, Particle_TorchTip::keyAt},
    {"water", plain<Particle_Water>, waterExtras},
}};

}  // namespace

std::span<const ParticleKind> ParticleKinds::rows() { return KINDS; }

// The result points into the constant table, so nobody frees it, and callers have to expect null
// for a name without a row.
const ParticleKind* ParticleKinds::find(std::string_view name) {
  for (const ParticleKind& kind : KINDS)
    if (kind.name == name) return &kind;
  return nullptr;
}

}  // namespace varnel
