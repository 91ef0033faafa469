#include "particles/ParticleKinds.hpp"

#include <array>

#include "app/Game.hpp"
#include "particles/ParticleOptionsView.hpp"
#include "particles/Particle_Mining.hpp"
#include "quorant/Color.hpp"

namespace varnel {

namespace {

using quorant::Dyn;

quorant::Ref<Particle_Base> mining(Game& game, double x, double y, const Dyn&) {
  return quorant::makeRef<Particle_Mining>(x, y, &game, game.world.get());
}

// A fragment look chosen by a flag, set up again with it in place.
template <bool MiningFragment::*FLAG>
void flagged(Particle_Base& p, const Dyn&) {
  auto& fragment = static_cast<Particle_Mining&>(p);
  fragment.*FLAG = true;
  fragment.init();
}

void miningExtras(Particle_Base& p, const Dyn& options) {
  auto& fragment = static_cast<Particle_Mining&>(p);
  const ParticleOptionsView view(options);
  if (view.mycelium()) fragment.mycelium = true;
  fragment.init();
  if (const auto rgb = view.color()) fragment.color = quorant::Color().fromRGB((*rgb)[0], (*rgb)[1], (*rgb)[2]);
}

const std::array<ParticleKind, 19> KINDS = {{
    {"chicken", mining, flagged<&MiningFragment::chicken>},
    {"magmacube", mining, flagged<&MiningFragment::magmacube>},
    {"portal", mining, flagged<&MiningFragment::portal>},
    {"slime", mining, flagged<&MiningFragment::slime>},
    {"snowball", mining, flagged<&MiningFragment::snowball>},
    // The rows below without a maker are the kinds still to be built.
    {"criticalhit", nullptr, nullptr},
    {"effect", nullptr, nullptr},
    {"ender", nullptr, nullptr},
    {"grow", nullptr, nullptr},
    {"heart", nullptr, nullptr},
    {"lavabubble", nullptr, nullptr},
    {"mining", mining, miningExtras},
    {"raythings", nullptr, nullptr},
    {"shockwave", nullptr, nullptr},
    {"smoke", nullptr, nullptr},
    {"smoke2", nullptr, nullptr},
    {"spark", nullptr, nullptr},
    {"torchtip", nullptr, nullptr, true},
    {"water", nullptr, nullptr},
}};

}  // namespace

std::span<const ParticleKind> ParticleKinds::rows() { return KINDS; }

const ParticleKind* ParticleKinds::find(std::string_view name) {
  for (const ParticleKind& kind : KINDS)
    if (kind.name == name) return &kind;
  return nullptr;
}

}  // namespace varnel
