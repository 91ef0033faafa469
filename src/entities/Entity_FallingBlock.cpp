#include "entities/Entity_FallingBlock.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Game.hpp"
#include "blockdata/BlockTraits.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_FallingBlock, "entities.Entity_FallingBlock");

namespace falling_block_detail {
constexpr int32_t CREATIVE = 1;
constexpr double FIRST_WEAR_CHANCE = 0.12;
// A lit TNT's fuse counts up by one a frame: the hiss at 4, the blast at 200.
constexpr int32_t FUSE_HISS = 4;
constexpr int32_t FUSE_END = 200;
constexpr double TNT_BLAST = 6;
}  // namespace falling_block_detail

Entity_FallingBlock::Entity_FallingBlock() : Entity_Base(classInfo()) {}

void Entity_FallingBlock::run() {
  if (!game || !world) return;
  quorant::Ref<Entity_Base> self(this);
  const FallingBlockRecord r(data);
  const double ms1 = Game::migrateSpeed(1);
  double speedY = std::clamp(r.speedY() + 0.5, Game::migrateSpeed(-30), Game::migrateSpeed(14));
  double speedX =
      std::clamp(r.speedX() * Game::migrateDampening(0.98), Game::migrateSpeed(-50), Game::migrateSpeed(50));
  double x = r.x();
  double y = r.y();

  // The floor: two thin probes under the block's left and right thirds.
  const double probeY = y + (speedY / ms1 + 15) / 30;
  bool landed = game->collision(x + (speedX / ms1 - 5) / 30, probeY, 1.0 / 30, 1.0 / 30, 1.0 / 6, true, false) ||
                game->collision(x + (speedX / ms1 + 5) / 30, probeY, 1.0 / 30, 1.0 / 30, 1.0 / 6, true, false);
  if (landed) {
    speedY = 0;
    speedX *= 0.8;
    y = std::ceil(y) - 0.5;
  }
  y += speedY / 30;
  x += speedX / 30;
  r.set_x(x);
  r.set_y(y);
  r.set_speedX(speedX);
  r.set_speedY(speedY);

  if (!r.isTnt() && landed && static_cast<int32_t>(std::floor(speedX + 0.5)) == 0) {
    settle(r);
    return;
  }
  if (r.isTnt() && burnFuse(r)) return;
  // Below the bottom of the world.
  if (y >= 1) remove();
}

bool Entity_FallingBlock::burnFuse(const FallingBlockRecord& record) {
  using namespace falling_block_detail;
  World& w = *world;
  const std::string key = FallingBlockRecord::playingTNTKey(record.number());
  const quorant::Dyn counted = w.litTNTFuses.get(key);
  // A counter from a save that is no usable number starts again.
  const double before = counted.isNumber() && std::isfinite(counted.asFloat()) ? counted.asFloat() : 0;
  const int32_t fuse = counted.isNull() ? 1 : quorant::Mathz::truncateToInt(before + 1);
  w.litTNTFuses.set(key, quorant::Dyn(fuse));
  if (fuse == FUSE_HISS) game->requestSound("fuse", record.x() - w.worldX, record.y() - w.worldY);
  if (fuse < FUSE_END) return false;
  const double x = std::trunc(record.x());
  const double y = std::trunc(-record.y());
  // Gone before the blast: what it sets off does not find this one still burning.
  w.litTNTFuses.remove(key);
  remove();
  game->explode(x, y, TNT_BLAST);
  return true;
}

void Entity_FallingBlock::settle(const FallingBlockRecord& record) {
  World& w = *world;
  const std::string type = record.type();
  const int32_t bx = CellCoords::floor(record.x());
  const int32_t by = CellCoords::floor(-record.y());
  const quorant::Dyn extra = record.extraInfo();
  const bool anvil = type == "anvil";
  if (!BlockTraits::isTrue(w.getFG(bx, by), BlockProp::REPLACEABLE)) {
    if (w.gamemode != falling_block_detail::CREATIVE) {
      quorant::Dyn extras = anvil && !extra.isNull() ? quorant::Dyn::record({{"damage", extra}}) : quorant::Dyn();
      game->addDrop(type, record.x(), record.y(), 1, quorant::Dyn(), extras);
    }
    remove();
    return;
  }
  game->requestRemove(bx, by, true, false, true);
  if (anvil) {
    const bool wears = quorant::Random::uniform() < falling_block_detail::FIRST_WEAR_CHANCE;
    const double stage = extra.isNumber() ? extra.asFloat() : 1;
    const double worn = wears ? stage + 1 : stage;
    w.states.set(bx, by, extra.isNumber() ? quorant::Dyn(static_cast<int32_t>(worn)) : quorant::Dyn(wears ? 2 : 1));
  }
  w.setFG(bx, by, type);
  if (anvil) game->access.requestSound("anvilsound", record.x() - w.worldX, record.y() - w.worldY, 0.5, 1);
  remove();
}

}  // namespace varnel
