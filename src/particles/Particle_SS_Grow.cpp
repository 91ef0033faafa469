/*
 * Takes its start from the heart's unregistered constructor, then registers itself.
 */
#include "particles/Particle_SS_Grow.hpp"

namespace varnel {

Particle_SS_Grow::Particle_SS_Grow(double px, double py, AppShell& app)
    : Particle_SS_Heart(px, py, app, Unregistered{}) {
  construct();
}

}  // namespace varnel
