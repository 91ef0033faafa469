// The world particles: spawning them and their frame.
//
// For now no kind of particle is spawned here, and particles neither move nor draw; the
// particles subsystem builds them.
#include "app/Game.hpp"

namespace varnel {

void Game::runParticles() {}

void Game::addParticles(std::string_view, int32_t, int32_t, ParticleSpan, ParticleSpan, bool, const quorant::Dyn&) {}

}  // namespace varnel
