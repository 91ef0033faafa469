// The kinds of particle that game logic spawns by name (Game::addParticles), one row each, in the
// order in which a name is compared with them; the first row of the name decides.
#pragma once

#include <span>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class Game;
class Particle_Base;

struct ParticleKind {
  std::string_view name;
  // Makes and registers one particle of the kind at (x, y), the options at hand for what its
  // constructor takes.
  quorant::Ref<Particle_Base> (*make)(Game& game, double x, double y, const quorant::Dyn& options);
  // The options applied to a registered particle (flags, colour, a second set-up); may be null.
  void (*extras)(Particle_Base& particle, const quorant::Dyn& options);
  // Exactly one particle at the spans' starts, whatever the count.
  bool single = false;
};

class ParticleKinds {
 public:
  static std::span<const ParticleKind> rows();
  // The first row of that exact name (case counts), or null.
  static const ParticleKind* find(std::string_view name);
};

}  // namespace varnel
