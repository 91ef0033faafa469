#include "particles/Particle_SS_Grow.hpp"

namespace varnel {

Particle_SS_Grow::Particle_SS_Grow(double px, double py) : Particle_SS_Heart(px, py, Unregistered{}) { construct(); }

}  // namespace varnel
