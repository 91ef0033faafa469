// The mob the player points at: for a hit or an item's use (getClosestMob, at most once every 15
// frames while a button is held), for breeding and for growing a baby; and the falling blocks in
// a cell that placing must keep clear of.
#include "entities/MobQueries.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "contract/GameShared.hpp"
#include "contract/MouseButtons.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_EnderDragon.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "quorant/Rectangle.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_queries {

using quorant::Dyn;

namespace mob_queries_detail {

constexpr int32_t SEARCH_PERIOD = 15;
constexpr double NEAR_POINTER = 1.5;
constexpr double DRAGON_REACH = 7;

bool nearPointer(const MobRecord& mob, const quorant::Point& pointer, double distance) {
  return std::fabs(mob.x() - pointer.x) <= distance && std::fabs(mob.y() - (pointer.y + 1)) <= distance;
}

double squaredDistanceToPlayer(const World& w, const MobRecord& mob) {
  double dx = w.worldX - mob.x();
  double dy = w.worldY - mob.y();
  return dx * dx + dy * dy;
}

// Under the pointer, within four blocks of the player and in sight of the player's eyes.
bool pointedAt(GameShared& game, const MobRecord& mob) {
  const World& w = *game.world;
  const quorant::Point& p = game.mouseWorldPosition;
  if (!nearPointer(mob, p, NEAR_POINTER) || !(squaredDistanceToPlayer(w, mob) < 16)) return false;
  const double ex = w.worldX, ey = w.worldY - 1;
  for (double t : {0.5, 0.25, 0.75}) {
    const double size = 1.0 / 30;
    if (game.collision(ex + t * (p.x - ex), ey + t * (p.y - ey), size, size, size)) return false;
  }
  return true;
}

bool breedsWith(const World& w, const MobRecord& mob, std::string_view heldType) {
  if (heldType.empty()) return true;
  const MobDefinition* def = w.mobData.find(mob.type());
  return def && def->breedsOn(heldType);
}

}  // namespace mob_queries_detail

std::optional<std::string> getClosestMob(GameShared& game) {
  using namespace mob_queries_detail;
  if (game.gCMTimer < SEARCH_PERIOD) return std::nullopt;
  game.gCMTimer = 0;
  if (game.mouse.mouseD == 0 && game.mouse.rMouseD == 0) return std::nullopt;
  const World& w = *game.world;
  for (const std::string& id : w.mobs.keys()) {
    MobRecord mob(w.mobs.get(id));
    if (!mob.exists() || mob.raw(MobRecord::DEAD).asFloat() > 0) continue;
    if (mob.type() == "enderdragon") {
      // Found through walls within 7 blocks: under the pointer, or with its body near it.
      if (!(squaredDistanceToPlayer(w, mob) < DRAGON_REACH * DRAGON_REACH)) continue;
      if (nearPointer(mob, game.mouseWorldPosition, NEAR_POINTER)) return id;
      const Dyn view = w.entities.get(id);
      if (auto* dragon = view.isInstance() ? dynamic_cast<Entity_Mob_EnderDragon*>(&view.object()) : nullptr) {
        const quorant::Point body = dragon->get_bodyCenter();
        if (std::fabs(body.x - game.mouseWorldPosition.x) <= DRAGON_REACH &&
            std::fabs(body.y - (game.mouseWorldPosition.y + 1)) <= DRAGON_REACH)
          return id;
      }
      continue;
    }
    if (pointedAt(game, mob)) return id;
  }
  return std::nullopt;
}

std::optional<std::string> getBreedableMob(GameShared& game, std::string_view heldType) {
  using namespace mob_queries_detail;
  const World& w = *game.world;
  for (const std::string& id : w.mobs.keys()) {
    // Only a mob the entity pass has given its view: one made on asking would count a record
    // the pass has not reached yet.
    if (!w.entities.get(id).isInstance()) continue;
    if (!Entity_Mob::mobCanBreed(game, id, Entity_Mob_Player::PLAYER_ID)) continue;
    MobRecord mob(w.mobs.get(id));
    if (breedsWith(w, mob, heldType) && pointedAt(game, mob)) return id;
  }
  return std::nullopt;
}

std::optional<std::string> getGrowableMob(GameShared& game, std::string_view heldType) {
  using namespace mob_queries_detail;
  const World& w = *game.world;
  for (const std::string& id : w.mobs.keys()) {
    MobRecord mob(w.mobs.get(id));
    if (!mob.exists() || !mob.isBaby()) continue;
    if (breedsWith(w, mob, heldType) && pointedAt(game, mob)) return id;
  }
  return std::nullopt;
}

std::optional<std::string> fallingBlockCollision(const GameShared& game, double x, double y, double width,
                                                 double height) {
  quorant::Rectangle box(x, y, width, height);
  for (const std::string& id : game.world->fallingBlocks.keys()) {
    Dyn record = game.world->fallingBlocks.get(id);
    quorant::Rectangle square(record.get(2).asFloat() - 0.5, record.get(3).asFloat() - 0.5, 1, 1);
    if (square.intersects(box)) return id;
  }
  return std::nullopt;
}

}  // namespace varnel::mob_queries
