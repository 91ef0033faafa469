// One shared batch in which the entities of one pool id are drawn.
//
// Only the quad pool is here so far, which the world empties when it loads a scene; the pools'
// entities and drawing come with the entity core.
#pragma once

#include "quorant/Dyn.hpp"
#include "quorant/QuadPoolEntity.hpp"

namespace varnel {

class EntityPool {
 public:
  quorant::Ref<quorant::QuadPoolEntity> entity;
};

}  // namespace varnel
