// One frame of a container's particles: every particle the container holds when the pass starts
// is stepped once, in the container's order, and none of them is destroyed before the pass ends,
// so a particle that removes itself (or another) does not disturb the walk. The snapshot is a
// buffer kept from frame to frame: a pass allocates nothing once it has seen its largest crowd.
//
// The snapshot holds plain pointers: a reference count taken and given back per particle per
// frame is two atomic operations on thousands of objects. What keeps them alive instead is that
// `Particle_Base::remove` hands the container's reference to `keepUntilPassEnds` while any pass
// runs, and that nothing else takes a particle out of its container.
#pragma once

#include <cstdint>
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

  // Keeps a particle that leaves its container alive until every pass that runs has ended (a
  // pass started from inside another's step included); with no pass running, lets it go at once.
  static void keepUntilPassEnds(quorant::Ref<Particle_Base> particle);

 private:
  // The size of a map node's links (its colour, parent and children) before its entry.
  static constexpr uintptr_t NODE_LINKS = 32;

  std::vector<Particle_Base*> snapshot_;
  // Where this walk and the last one found each entry of the map, in order (addresses only).
  std::vector<uintptr_t> nodes_;
  std::vector<uintptr_t> lastNodes_;
};

}  // namespace varnel
