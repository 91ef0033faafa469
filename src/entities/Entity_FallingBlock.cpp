/*
 * Carries a block through its fall frame by frame: fuse, gravity, walls, an anvil's blows,
 * ceiling, floor, then the move itself. Speed and position live in the record behind `data`, so
 * the methods share one state and see each other's writes. The probes look ahead by the current
 * speed and correct it before the step is applied. A fall ends in `burnFuse`, in `settle` or below
 * the world; each way calls `remove()`, after which `run` must not draw.
 */
#include "entities/Entity_FallingBlock.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "renderers/Item.hpp"
#include "renderers/blocks/Q_TNT.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/RecordFields.hpp"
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

// Defined here, where Item is a complete type: the header merely declares it, and this destructor
// lets go of `item`.
Entity_FallingBlock::~Entity_FallingBlock() = default;

void Entity_FallingBlock::run() {
  if (!game || !world) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Base> self(this);
  const FallingBlockRecord r(data);
  // The fuse burns before any motion. Once it has gone off the record is removed, so nothing below
  // may touch it.
  if (r.isTnt() && burnFuse(r)) return;
  const double ms1 = FrameRate::migrateSpeed(1);
  // y grows downward, so gravity adds to the speed.
  r.set_speedY(std::clamp(r.speedY() + 0.5, FrameRate::migrateSpeed(-30), FrameRate::migrateSpeed(14)));
  r.set_speedX(std::clamp(r.speedX() * FrameRate::migrateDampening(0.98), FrameRate::migrateSpeed(-50),
                          FrameRate::migrateSpeed(50)));
  bounceOffWalls(r);
  // Comes before the floor check, which zeroes speedY: an anvil landing in this frame still
  // strikes with its falling speed.
  if (r.type() == "anvil" && r.speedY() > 0) strike(r);

  // The ceiling: one probe a third of a block wide over the block's middle.
  const auto solid = [this](double x, double y, double width) {
    return game->collision(x, y, width, 1.0 / 30, 1.0 / 6, true, false);
  };
  if (solid(r.x() + (r.speedX() / ms1 - 5) / 30, r.y() + (r.speedY() / ms1 - 15) / 30, 1.0 / 3)) {
    r.set_speedY(0);
    r.set_speedX(r.speedX() * 0.5);
    // Back to the middle of its row: -3.3 becomes ceil(-3.3) - 0.5 = -3.5.
    r.set_y(std::ceil(r.y()) - 0.5);
  }
  // The floor: two thin probes under the block's left and right thirds.
  const double probeY = r.y() + (r.speedY() / ms1 + 15) / 30;
  const bool landed = solid(r.x() + (r.speedX() / ms1 - 5) / 30, probeY, 1.0 / 30) ||
                      solid(r.x() + (r.speedX() / ms1 + 5) / 30, probeY, 1.0 / 30);
  if (landed) {
    r.set_speedY(0);
    r.set_speedX(r.speedX() * 0.8);
    r.set_y(std::ceil(r.y()) - 0.5);
  }
  r.set_y(r.y() + r.speedY() / 30);
  r.set_x(r.x() + r.speedX() / 30);

  // A landed block slides on, losing a fifth of its speed a frame, until speedX rounds to 0 (from
  // -0.5 up to just under 0.5): 0.6 becomes 0.48 on the floor and settles in that same frame.
  if (!r.isTnt() && landed && static_cast<int32_t>(std::floor(r.speedX() + 0.5)) == 0) {
    settle(r);
    return;
  }
  // Below the bottom of the world.
  if (r.y() >= 1)
    remove();
  else
    render();
}

// The probes are 26/30 high and centred, which leaves 2/30 free above and below, so the floor or
// ceiling beside the block is not taken for a wall. The sign comes from the side hit, not from the
// old speed, so a block already moving away is not turned back.
void Entity_FallingBlock::bounceOffWalls(const FallingBlockRecord& r) {
  const double ms1 = FrameRate::migrateSpeed(1);
  const auto wall = [&](double side) {
    return game->collision(r.x() + (r.speedX() / ms1 + side) / 30, r.y() - 13.0 / 30, 1.0 / 30, 26.0 / 30, 1.0 / 6,
                           true, false);
  };
  if (wall(-14)) {
    r.set_x(std::floor(r.x()) + 0.5);
    r.set_speedX(std::abs(r.speedX()) * 0.5);
  }
  if (wall(14)) {
    r.set_x(std::floor(r.x()) + 0.5);
    r.set_speedX(-std::abs(r.speedX()) * 0.5);
  }
}

void Entity_FallingBlock::strike(const FallingBlockRecord& r) {
  World& w = *world;
  const double x = r.x();
  const double y = r.y();
  const double speedY = r.speedY();
  // Two blocks below the anvil, give or take one: with the anvil at y = -10, a target at -8.5
  // gives |-8.5 - 2 + 10| = 0.5 and is hit.
  const auto under = [&](double px, double py) { return std::abs(px - x) < 2.0 / 3 && std::abs(py - 2 - y) < 1; };
  for (const std::string& mobId : w.mobs.keys()) {
    if (dontHurt.has(mobId)) continue;
    const MobRecord mob(w.mobs.get(mobId));
    if (!under(mob.x(), RecordFields::integer(mob.raw(MobRecord::Y)))) continue;
    if (game->getMob(mobId)) Entity_Mob::hurtMob(*game, mobId, speedY * 2, "anvil");
    // Marked even when the mob has no view and was not hurt, so this anvil passes it over from now
    // on.
    dontHurt.set(mobId, quorant::Dyn(true));
  }
  const std::string playerId = w.player ? w.player->id : std::string(Entity_Mob_Player::PLAYER_ID);
  if (!dontHurt.has(playerId) && under(w.worldX, w.worldY)) {
    game->ouch(speedY / FrameRate::migrateSpeed(1) > 5 ? 2 : 1, quorant::Mathz::truncateToInt(speedY), "anvil");
    dontHurt.set(playerId, quorant::Dyn(true));
  }
}

const std::vector<int32_t>& Entity_FallingBlock::render(int32_t) {
  // No quads of its own: the picture belongs to `item`.
  const std::vector<int32_t>& quads = Entity_Base::render(0);
  if (!entity) return quads;
  const FallingBlockRecord r(data);
  if (!item) {
    const quorant::Dyn extra = r.extraInfo();
    const quorant::Dyn extras = r.type() == "anvil" ? quorant::Dyn::record({{ItemExtra::DAMAGE, extra}}) : extra;
    item = quorant::makeRef<Item>(entity, r.x(), r.y(), game ? &game->access : nullptr,
                                  quorant::Dyn::array({quorant::Dyn(r.type()), quorant::Dyn(1), quorant::Dyn(0), extras}));
  }
  if (r.isTnt()) {
    if (auto* tnt = dynamic_cast<Q_TNT*>(item->renderer.get())) {
      const quorant::Dyn count = world ? world->litTNTFuses.get(FallingBlockRecord::playingTNTKey(r.number()))
                                       : quorant::Dyn();
      // Runs from 0 to 1 over the fuse: a count of 50 gives 0.25, 200 gives 1.
      tnt->fusePercentage = RecordFields::number(count) / 100 * 0.5;
      tnt->update();
    }
  }
  item->setPosition(r.x() - 0.5, r.y() - 0.5, false);
  item->render();
  return quads;
}

// The fuse counter's key is built from the record, so the counter goes before the base class
// removes the record. `self` keeps the view alive meanwhile.
void Entity_FallingBlock::remove() {
  quorant::Ref<Entity_FallingBlock> self(this);
  if (item) item->destroy();
  if (world) world->litTNTFuses.remove(FallingBlockRecord::playingTNTKey(FallingBlockRecord(data).number()));
  Entity_Base::remove();
}

// The count is kept in the world, not in this view, so a view made anew goes on with the same
// fuse. At a stored 199 the new count is 200 and the block explodes.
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
  // Gone before the blast (its counter with it): what it sets off does not find this one still
  // burning.
  remove();
  game->explode(x, y, TNT_BLAST);
  return true;
}

void Entity_FallingBlock::settle(const FallingBlockRecord& record) {
  World& w = *world;
  const std::string type = record.type();
  const int32_t bx = CellCoords::floor(record.x());
  // Grid rows count upward while y grows downward: y = -3.5 is row 3.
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
  // Clears the replaceable block out of the cell before the new one is written there.
  game->requestRemove(bx, by, true, false, true);
  if (anvil) {
    const bool wears = quorant::Random::uniform() < falling_block_detail::FIRST_WEAR_CHANCE;
    const double stage = extra.isNumber() ? extra.asFloat() : 1;
    // One landing in about eight wears the anvil by a stage: stage 2 stays 2 or becomes 3. An
    // anvil without a numeric stage counts as 1. One that drops as an item instead keeps its
    // stage.
    const double worn = wears ? stage + 1 : stage;
    w.states.set(bx, by, extra.isNumber() ? quorant::Dyn(static_cast<int32_t>(worn)) : quorant::Dyn(wears ? 2 : 1));
  }
  w.setFG(bx, by, type);
  if (anvil) game->access.requestSound("anvilsound", record.x() - w.worldX, record.y() - w.worldY, 0.5, 1);
  remove();
}

}  // namespace varnel
