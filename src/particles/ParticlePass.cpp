#include "particles/ParticlePass.hpp"

#include "particles/Particle_Base.hpp"

namespace varnel {

ParticlePass::ParticlePass() = default;
ParticlePass::~ParticlePass() = default;

void ParticlePass::run(ParticleMap& container) {
  snapshot_.clear();
  for (auto& [id, particle] : container) snapshot_.push_back(particle);
  // Each is let go as soon as its step returns, while it is still in the caches: a particle that
  // removed itself ends there, and the last walk over thousands of particles is saved.
  for (quorant::Ref<Particle_Base>& particle : snapshot_) {
    particle->step();
    particle = nullptr;
  }
  snapshot_.clear();
}

}  // namespace varnel
