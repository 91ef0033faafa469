// The world screen's particle methods: the work is its particles part's (WorldParticles).
#include "app/Game.hpp"

namespace varnel {

void Game::runParticles() { worldParticles.runParticles(); }

#if VARNEL_TEST_HOOKS
std::function<void(std::string_view, ParticleSpan, ParticleSpan, const quorant::Dyn&)> GameProbes::particleProbe;
#endif

// Spawns base + (particle setting - 1) x perLevel particles of a kind (none at setting 0 unless
// forced).
void Game::addParticles(std::string_view kind, int32_t base, int32_t perLevel, ParticleSpan x, ParticleSpan y,
                        bool force, const quorant::Dyn& options) {
  worldParticles.addParticles(kind, base, perLevel, x, y, force, options);
#if VARNEL_TEST_HOOKS
  if (particleProbe) particleProbe(kind, x, y, options);
#endif
}

}  // namespace varnel
