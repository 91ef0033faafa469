/*
 * Draws one batched quad pool in a single call, after applying the camera to its transform with
 * the scene's current size; a pool without entity or quads returns early.
 */
#include "renderers/EntityPool.hpp"

#include <utility>

#include "quorant/Scene.hpp"
#include "renderers/WorldCamera.hpp"

namespace varnel {

EntityPool::EntityPool(std::string i, quorant::Ref<quorant::QuadPoolEntity> e, double scale)
    : id(std::move(i)), entity(std::move(e)), entityScale(scale) {}

void EntityPool::renderTo(const WorldCamera& camera, quorant::Scene& scene) {
  if (!entity || entity->numQuads <= 0) return;
  camera.apply(entity->transform, entityScale, scene.get_width(), scene.get_height());
  scene.draw(entity);
}

}  // namespace varnel
