// The live particles of one context by id: the world screen's (`Game::particles`) and the
// application's screen-space ones (`Main::particles`) hold the same handle.
#pragma once

#include <map>
#include <string>

#include "quorant/Dyn.hpp"

namespace varnel {

class Particle_Base;

using ParticleMap = std::map<std::string, quorant::Ref<Particle_Base>>;

}  // namespace varnel
