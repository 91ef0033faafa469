#include "particles/ParticlePass.hpp"

#include <utility>

#include "particles/Particle_Base.hpp"

namespace varnel {

namespace {

// The passes running (on the main thread, where every pass runs) and the particles that left
// their containers meanwhile: let go when the outermost pass ends.
int passesRunning = 0;
std::vector<quorant::Ref<Particle_Base>>& keptUntilPassEnds() {
  static std::vector<quorant::Ref<Particle_Base>> kept;
  return kept;
}

}  // namespace

ParticlePass::ParticlePass() = default;
ParticlePass::~ParticlePass() = default;

void ParticlePass::keepUntilPassEnds(quorant::Ref<Particle_Base> particle) {
  if (passesRunning > 0) keptUntilPassEnds().push_back(std::move(particle));
}

void ParticlePass::run(ParticleMap& container) {
  snapshot_.clear();
  // The map's walk goes from node to node, each found only once the one before has been read. A
  // frame's map is mostly the last one's, in the same order: the node at the same place in the
  // last walk, a few places ahead, is asked for before the walk reaches it. Those places are
  // only hints to the processor, never read: a node that has gone since is never touched.
  constexpr size_t NODE_AHEAD = 8;
  nodes_.clear();
  for (const auto& entry : container) {
    const size_t at = nodes_.size();
    if (at + NODE_AHEAD < lastNodes_.size()) {
      const uintptr_t ahead = lastNodes_[at + NODE_AHEAD];
      // The entry and the tree's links just before it in the node.
      __builtin_prefetch(reinterpret_cast<const void*>(ahead));
      __builtin_prefetch(reinterpret_cast<const void*>(ahead - NODE_LINKS));
    }
    nodes_.push_back(reinterpret_cast<uintptr_t>(&entry));
    snapshot_.push_back(entry.second.get());
  }
  std::swap(nodes_, lastNodes_);
  ++passesRunning;
  struct Ending {
    ~Ending() {
      // With no pass running, a particle let go here that lets another go drops it at once.
      if (--passesRunning == 0) keptUntilPassEnds().clear();
    }
  } ending;
  // The particles lie scattered in memory, and their quads' slots in the pool too: each step's
  // data is asked for ahead of it, the object first and its slot once the object is there.
  constexpr size_t OBJECT_AHEAD = 8, QUAD_AHEAD = 4;
  const size_t count = snapshot_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + OBJECT_AHEAD < count) snapshot_[i + OBJECT_AHEAD]->prefetchObject();
    if (i + QUAD_AHEAD < count) snapshot_[i + QUAD_AHEAD]->prefetchQuad();
    snapshot_[i]->step();
  }
  snapshot_.clear();
}

}  // namespace varnel
