/*
 * Registers from its own constructor, where the virtual `init` already reaches the growth look.
 */
#include "particles/Particle_Grow.hpp"

namespace varnel {

Particle_Grow::Particle_Grow(double px, double py, GameShared* g, World* w)
    : Particle_Heart(px, py, g, w, Unregistered{}) {
  construct();
}

}  // namespace varnel
