/*
 * Sends the base class's registration and drawing to the application, since `game` is null for
 * these particles.
 */
#include "particles/Particle_Base_SS.hpp"

#include "contract/AppShell.hpp"

namespace varnel {

ParticleMap& Particle_Base_SS::getDataContainerEntity() { return app->particles; }

quorant::Ref<quorant::QuadPoolEntity> Particle_Base_SS::getParticleEntity() {
  return app->getScreenspaceParticleEntity();
}

}  // namespace varnel
