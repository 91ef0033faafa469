// A particle drawn in screen space, over the whole game scene (the menus' effects); the
// application keeps them in `Main.particles`.
//
// For now no kind of it exists: the particle kinds come with the particles subsystem. The base
// moves nothing and draws nothing.
#pragma once

namespace varnel {

class Particle_Base_SS {
 public:
  Particle_Base_SS() = default;
  Particle_Base_SS(const Particle_Base_SS&) = delete;
  Particle_Base_SS& operator=(const Particle_Base_SS&) = delete;
  virtual ~Particle_Base_SS() = default;

  // Moves the particle by one frame and draws it into the application's screen-space pool.
  virtual void update() {}
};

}  // namespace varnel
