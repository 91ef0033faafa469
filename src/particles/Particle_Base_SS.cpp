#include "particles/Particle_Base_SS.hpp"

#include "app/Main.hpp"

namespace varnel {

ParticleMap& Particle_Base_SS::getDataContainerEntity() { return Main::Instance->particles; }

quorant::Ref<quorant::QuadPoolEntity> Particle_Base_SS::getParticleEntity() {
  return Main::Instance->getScreenspaceParticleEntity();
}

}  // namespace varnel
