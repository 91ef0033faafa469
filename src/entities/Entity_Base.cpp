/*
 * Entities start unattached to the drawing side: construction only fills members, and the first
 * render finds or makes the shared pool through the game and the pool id, so both must be set by
 * then. The list of quad indices doubles as the sign that a run is reserved; destroying empties
 * it, which lets a later render reserve again. Removal builds on destruction, then unlinks the id
 * from the world's maps.
 */
#include "entities/Entity_Base.hpp"

#include <memory>
#include <utility>

#include "contract/GameShared.hpp"
#include "quorant/Point.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Vector3.hpp"
#include "render/WorldView.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/Textures.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Base, "entities.Entity_Base");

Entity_Base::Entity_Base() : quorant::Object(classInfo()) {}
Entity_Base::Entity_Base(const quorant::ClassInfo* cls) : quorant::Object(cls) {}
Entity_Base::~Entity_Base() = default;

// The local reference owns the new object until the returned one takes over, so an object of
// another kind is released here.
quorant::Ref<Entity_Base> Entity_Base::create(const quorant::ClassInfo* cls) {
  if (!cls || !cls->factory) return nullptr;
  quorant::Ref<quorant::Object> object = cls->factory();
  auto* view = dynamic_cast<Entity_Base*>(object.get());
  return view ? quorant::Ref<Entity_Base>(view) : nullptr;
}

Entity_Base& Entity_Base::construct(std::string type, quorant::Dyn container, std::string entityId, quorant::Dyn record,
                                    GameShared* screen, World* owner) {
  quadPositions.clear();
  entityType = std::move(type);
  // Copied from the member, since the parameter has already been moved from.
  entityPoolID = entityType;
  containerObject = std::move(container);
  id = std::move(entityId);
  data = std::move(record);
  game = screen;
  world = owner;
  // Comes last so that an override sees every member set and its change of pool id sticks.
  init();
  return *this;
}

void Entity_Base::init() {}
void Entity_Base::run() {}
double Entity_Base::getEntityScale() const { return 1; }
double Entity_Base::get_x() const { return 0; }
double Entity_Base::get_y() const { return 0; }

const std::vector<int32_t>& Entity_Base::render(int32_t quadCount) {
  if (!entity) {
    if (!entityPool) {
      if (!game) return quadPositions;
      // A reference to the map's own slot: filling it below shares the pool with later entities of
      // this id.
      std::shared_ptr<EntityPool>& pool = game->worldView.entityPools[entityPoolID];
      if (!pool) {
        // Built like a render chunk's pool: the block atlas, the block shader, per-vertex colour.
        quorant::Ref<quorant::QuadPoolEntity> drawable = Textures::makeAtlasPool();
        drawable->isTransparent = true;
        drawable->layer = 0;
        // Thrown things write their quad mirrored (the other vertex order), which back-face
        // culling would hide.
        drawable->forceNoCulling = true;
        pool = std::make_shared<EntityPool>(entityPoolID, drawable, getEntityScale());
      }
      entityPool = pool.get();
    }
    entity = entityPool->entity;
  }
  // The first positive count is final: after a call with 5, a call with 1 still returns five
  // quads. A count of 0 only attaches the pool.
  if (!quadPositions.empty() || quadCount < 1 || !entity) return quadPositions;
  const int32_t first = entity->nearestConsecutiveEmpty(quadCount, 0);
  for (int32_t i = 0; i < quadCount; ++i) {
    quadPositions.push_back(first + i);
    entity->updateQuad(first + i, quorant::Vector3(), quorant::Point(), quorant::Point(), quorant::Point());
  }
  return quadPositions;
}

void Entity_Base::destroy() {
  if (!entityPool) return;
  if (entity)
    for (int32_t index : quadPositions) entity->removeQuad(index);
  quadPositions.clear();
}

void Entity_Base::remove() {
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Base> self(this);
  if (world) world->burningEntities.remove(id);
  // Virtual, so a kind's own drawing parts go too.
  destroy();
  if (containerObject.isKeyed()) containerObject.remove(id);
  if (world) world->entities.remove(id);
}

bool Entity_Base::onScreen(int32_t margin) const { return onScreenAt(get_x(), get_y(), margin); }

bool Entity_Base::onScreenAt(double atX, double atY, int32_t margin) const {
  if (!game) return false;
  const double x = atX - game->camera.x;
  const double y = atY - game->camera.y;
  const double zoom = game->zoom;
  const double halfW = (game->scene ? game->scene->get_width() : 0) / 2.0;
  const double halfH = (game->scene ? game->scene->get_height() : 0) / 2.0;
  // The camera is the view's centre. At zoom 30, width 600 and margin 2, x = -12 gives -300, just
  // on screen; -12.1 gives -303, off.
  return !((x + margin) * zoom < -halfW || (x - margin) * zoom > halfW || (y + margin) * zoom < -halfH ||
           (y - margin) * zoom > halfH);
}

}  // namespace varnel
