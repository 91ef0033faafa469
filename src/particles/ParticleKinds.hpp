// The kinds of particle that game logic spawns by name (Game::addParticles), one row each, in the
// order in which a name is compared with them; the first row of the name decides.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class GameShared;
class Particle_Base;

struct ParticleKind {
  std::string_view name;
  // Makes and registers one particle of the kind at (x, y), the options at hand for what its
  // constructor takes.
  quorant::Ref<Particle_Base> (*make)(GameShared& game, double x, double y, const quorant::Dyn& options);
  // The options applied to a registered particle (flags, colour, a second set-up); may be null.
  void (*extras)(Particle_Base& particle, const quorant::Dyn& options);
  // Exactly one particle at the spans' starts, whatever the count.
  bool single = false;
  // For a kind that keeps one particle per place: the key its particle at (x, y) takes. A request
  // for a place whose key is held already makes nothing (the particle would not register), so
  // it is answered without making one; may be null.
  std::string (*placeKey)(double x, double y) = nullptr;
};

class ParticleKinds {
 public:
  static std::span<const ParticleKind> rows();
  // The first row of that exact name (case counts), or null.
  static const ParticleKind* find(std::string_view name);
};

}  // namespace varnel
