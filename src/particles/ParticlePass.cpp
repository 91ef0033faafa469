#include "particles/ParticlePass.hpp"

#include <utility>

#include "particles/Particle_Base.hpp"

namespace varnel {

namespace {

// The passes running (on the main thread, where every pass runs) and the particles that left
// their containers meanwhile: let go when the outermost pass ends.
int passesRunning = 0;
std::vector<quorant::Ref<Particle_Base>>& keptUntilPassEnds() {
  static std::vector<quorant::Ref<Particle_Base>> kept;
  return kept;
}

}  // namespace

ParticlePass::ParticlePass() = default;
ParticlePass::~ParticlePass() = default;

void ParticlePass::keepUntilPassEnds(quorant::Ref<Particle_Base> particle) {
  if (passesRunning > 0) keptUntilPassEnds().push_back(std::move(particle));
}

void ParticlePass::run(ParticleMap& container) {
  snapshot_.clear();
  for (auto& [id, particle] : container) snapshot_.push_back(particle.get());
  ++passesRunning;
  struct Ending {
    ~Ending() {
      // With no pass running, a particle let go here that lets another go drops it at once.
      if (--passesRunning == 0) keptUntilPassEnds().clear();
    }
  } ending;
  for (Particle_Base* particle : snapshot_) particle->step();
  snapshot_.clear();
}

}  // namespace varnel
