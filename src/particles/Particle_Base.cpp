#include "particles/Particle_Base.hpp"

#include <cstddef>

#include "app/Game.hpp"
#include "quorant/Text.hpp"

namespace varnel {

Particle_Base::Particle_Base(double px, double py, Game& g, World& w) : game(g), world(w), x(px), y(py) {
  // Ids count up, without drawing random numbers: the callers' draws stay in their order.
  size_t n = game.particles.size();
  do {
    id = quorant::cat("particle", static_cast<int32_t>(n++));
  } while (game.particles.count(id) != 0);
  game.particles[id] = quorant::Ref<Particle_Base>(this);
}

}  // namespace varnel
