/*
 * Draws a pool's quads as one batch, placed by the world camera at the pool's own scale.
 */
#include "entities/EntityPool.hpp"

#include <utility>

#include "app/Game.hpp"
#include "quorant/Scene.hpp"

namespace varnel {

EntityPool::EntityPool(std::string i, quorant::Ref<quorant::QuadPoolEntity> e, double scale)
    : id(std::move(i)), entity(std::move(e)), entityScale(scale) {}

void EntityPool::renderTo(const Game& game, quorant::Scene& scene) {
  // A missing or empty batch leaves before its transform is touched.
  if (!entity || entity->numQuads <= 0) return;
  game.applyWorldCamera(entity->transform, entityScale, scene.get_width(), scene.get_height());
  scene.draw(entity);
}

}  // namespace varnel
