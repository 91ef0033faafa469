// The world particles: spawning them and their frame.
//
// For now no kind of particle is spawned here, and particles neither move nor draw; the
// particles subsystem builds them.
#include "app/Game.hpp"

namespace varnel {

void Game::runParticles() {}

#if VARNEL_TEST_HOOKS
std::function<void(std::string_view, ParticleSpan, ParticleSpan, const quorant::Dyn&)> Game::particleProbe;
#endif

void Game::addParticles([[maybe_unused]] std::string_view kind, int32_t, int32_t, [[maybe_unused]] ParticleSpan x,
                        [[maybe_unused]] ParticleSpan y, bool, [[maybe_unused]] const quorant::Dyn& options) {
#if VARNEL_TEST_HOOKS
  if (particleProbe) particleProbe(kind, x, y, options);
#endif
}

}  // namespace varnel
