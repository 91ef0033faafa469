// The base of every moving or animated thing of a world: mobs, projectiles, drops, orbs, carts,
// rafts, balloons, falling blocks, splash potions, crystals, and short-lived effects (thrown eggs,
// lightning).
//
// A persistent kind keeps its whole state in its record, the entry `id` of a World map
// (`containerObject`: `World::mobs`, `World::carts` ...). The object is only a view on that
// record: the entity pass makes one for every record that has none, and a view can be dropped
// and made again at any time without losing anything. Transient kinds keep plain members and no
// record.
//
// Views are made by the registry, as renderers are: the default constructor, `construct` with
// the kind word, the owning map, the id, the record, the world screen and the world, which ends
// by calling `init`.
//
// Ownership: `World::entities` holds the views; `data` and `containerObject` share the world's
// values. `game`, `world` and `entityPool` do not own: the world screen empties `World::entities`
// when it goes. A view leaves `World::entities` through `remove` (or `Game::removeEntity`).
//
// Drawing: every entity of one pool id draws into one `EntityPool` of the world view's
// `entityPools` (`Game::worldView`), made by the first `render` of that id; each entity reserves
// one run of quads there once and rewrites it every frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/QuadPoolEntity.hpp"

namespace varnel {

class EntityPool;
class GameShared;
class World;

class Entity_Base : public quorant::Object {
 public:
  Entity_Base();
  explicit Entity_Base(const quorant::ClassInfo* cls);
  ~Entity_Base() override;

  // The registry entry "entities.Entity_Base".
  static const quorant::ClassInfo* classInfo();
  // A new view of a registered class, not constructed yet; null when the class makes no
  // Entity_Base.
  static quorant::Ref<Entity_Base> create(const quorant::ClassInfo* cls);

  // Sets the members (the pool id is the kind word) and calls `init`.
  Entity_Base& construct(std::string entityType, quorant::Dyn containerObject, std::string id, quorant::Dyn data,
                         GameShared* game, World* world);

  // Virtual operations, in this order.
  // The end of construction; a kind may pick another pool id here.
  virtual void init();
  // One frame of behaviour, called by the entity pass.
  virtual void run();
  // Makes sure the pool exists and reserves `quadCount` quads once (none below 1); returns the
  // entity's quads. Kinds call it with their count and then write their quads.
  virtual const std::vector<int32_t>& render(int32_t quadCount = 0);
  // Gives the entity's quads back to the pool; a later render reserves fresh ones.
  virtual void destroy();
  // Deletes the entity: no longer burning, quads back, record and view gone.
  virtual void remove();
  // The drawing scale of the entity's pool (fixed by the first entity that makes the pool).
  virtual double getEntityScale() const;
  virtual double get_x() const;
  virtual double get_y() const;

  // Whether the entity lies on the world screen's view, counting `margin` blocks beyond each edge.
  bool onScreen(int32_t margin = 2) const;
  // The same test for a point in entity coordinates (blocks, y downward).
  bool onScreenAt(double x, double y, int32_t margin) const;

  EntityPool* entityPool = nullptr;
  std::string entityPoolID;
  std::string entityType;
  quorant::Dyn containerObject;
  std::string id;
  quorant::Dyn data;
  GameShared* game = nullptr;
  World* world = nullptr;
  std::vector<int32_t> quadPositions;
  quorant::Ref<quorant::QuadPoolEntity> entity;
};

}  // namespace varnel
