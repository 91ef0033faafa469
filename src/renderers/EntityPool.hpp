// One batched quad pool shared by the entities of one pool id: all their quads, in world units
// before scaling, drawn in one call with the world camera. The world empties the pools when it
// loads a scene; the entities that fill them come with the entity core.
#pragma once

#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/QuadPoolEntity.hpp"

namespace quorant {
class Scene;
}

namespace varnel {

struct WorldCamera;

class EntityPool {
 public:
  EntityPool() = default;
  EntityPool(std::string id, quorant::Ref<quorant::QuadPoolEntity> entity, double entityScale);

  std::string id;
  quorant::Ref<quorant::QuadPoolEntity> entity;
  // The scale of the pool's quads in world units.
  double entityScale = 1.0;

  // Queues the pool into `scene` placed by the world camera; an empty pool costs nothing.
  void renderTo(const WorldCamera& camera, quorant::Scene& scene);
};

}  // namespace varnel
