// Where spawned particles start along one axis.
#pragma once

namespace varnel {

// A range of starting points: start + r x size, r uniform in [0, 1); a size of 0 is the start.
struct ParticleSpan {
  double start = 0;
  double size = 0;
};

}  // namespace varnel
