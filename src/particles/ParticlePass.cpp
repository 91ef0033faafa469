#include "particles/ParticlePass.hpp"

#include "particles/Particle_Base.hpp"

namespace varnel {

ParticlePass::ParticlePass() = default;
ParticlePass::~ParticlePass() = default;

void ParticlePass::run(ParticleMap& container) {
  snapshot_.clear();
  for (auto& [id, particle] : container) snapshot_.push_back(particle);
  for (quorant::Ref<Particle_Base>& particle : snapshot_) particle->step();
  // Nothing stays held between frames: a removed particle ends here.
  snapshot_.clear();
}

}  // namespace varnel
