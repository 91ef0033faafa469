// A particle of the menu screens and the multiplayer HUD, drawn over the whole game scene in
// scene pixels: it lives in the application's particles (`AppShell::particles`, Main's) and draws
// into the screen pool (`AppShell::getScreenspaceParticleEntity`, made by the first one). It has
// no world screen and never pauses. It is handed the application it lives in: a menu its own,
// the world screen its shell (`GameShared::shell`).
#pragma once

#include "particles/Particle_Base.hpp"

namespace varnel {

class AppShell;

class Particle_Base_SS : public Particle_Base {
 public:
  // At (x, y) in scene pixels; a kind's constructor calls `construct` after its own values.
  Particle_Base_SS(double x, double y, AppShell& app) : Particle_Base(x, y, nullptr, nullptr), app(&app) {}

  // Not owned: the application outlives every screen and its particles.
  AppShell* app;

  ParticleMap& getDataContainerEntity() override;
  quorant::Ref<quorant::QuadPoolEntity> getParticleEntity() override;
};

}  // namespace varnel
