// One frame of a container's particles: every particle the container holds when the pass starts
// is stepped once, in the container's order, and held by the pass until its step returns, so a
// particle that removes itself (or another) does not disturb the walk. The snapshot is a buffer
// kept from frame to frame: a pass allocates nothing once it has seen its largest crowd.
#pragma once

#include <vector>

#include "contract/ParticleMap.hpp"

namespace varnel {

class ParticlePass {
 public:
  ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;
  ~ParticlePass();

  void run(ParticleMap& container);
  // The most particles one pass has held.
  size_t capacity() const { return snapshot_.capacity(); }

 private:
  std::vector<quorant::Ref<Particle_Base>> snapshot_;
};

}  // namespace varnel
