#include "blocks/special/Block_MobSpawner.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "quorant/Random.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_MobSpawner, "blocks.Block_MobSpawner");

namespace {
// Room for a mob two cells tall: the spider asks for as much as the zombie.
constexpr int32_t SIZE_CATEGORY = 2;
constexpr const char* KINDS[] = {"zombie", "skeleton", "spider"};
// A found spot is [column, row].
constexpr int32_t SPOT_COLUMN = 0;
constexpr int32_t SPOT_ROW = 1;
}  // namespace

Block_MobSpawner::Block_MobSpawner() : Block(classInfo()) {}

void Block_MobSpawner::init() { registerFrameEvents(); }

void Block_MobSpawner::frameEvent() {
  Block::frameEvent();
  light_.keep(*this, LightType::BLOCK);
  if (!(quorant::Random::uniform() < ATTEMPT_CHANCE)) return;
  attempt();
}

void Block_MobSpawner::attempt() {
  if (!access || !world) return;
  // The snapshot holds the world's own array when the position had one: the list is saved.
  quorant::Dyn& list = editBlockState().states1;
  if (!list.isArray()) list = quorant::Dyn::array();
  std::vector<quorant::Dyn>& ids = list.items();
  const quorant::Dyn& mobs = world->mobs;
  std::erase_if(ids, [&](const quorant::Dyn& id) { return !id.isString() || !mobs.has(id.asString()); });
  if (ids.size() >= MOST_MOBS) return;
  const char* kind = nullptr;
  for (const char* k : KINDS)
    if (quorant::Random::uniform() < 1.0 / 3) {
      kind = k;
      break;
    }
  if (!kind) return;
  const quorant::Dyn spot = access->findSpawnArea("dark", SIZE_CATEGORY, false, x, -y, 0, SEARCH_REACH);
  if (spot.isNull()) return;
  const std::string id = access->spawnMob(kind, spot.get(SPOT_COLUMN).asFloat() + 0.5, -spot.get(SPOT_ROW).asFloat());
  list.push(quorant::Dyn(id));
}

}  // namespace varnel
