// The enderman: it teleports now and then, always when it stands in water and more often under
// the open sky in the rain; it freezes and trembles while the player looks at it and turns on the
// player when the player looks away; an angry one keeps itself angry and jumps to its target;
// and where "mobgriefing" holds it picks up blocks and sets them down elsewhere. The teleport on
// damage and the carried block's drop are the damage code's.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>

#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/VectorAngle.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "items/ItemView.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "world/CellCoords.hpp"
#include "world/GameRules.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

using quorant::Dyn;

namespace enderman_detail {

constexpr int32_t SKY_FROM = 2;  // the open-sky test reads rows 2 to 30 above -floor(y)
constexpr int32_t SKY_TO = 30;
constexpr double RAIN_TELEPORT = 0.02;
constexpr double SKY_TELEPORT = 1.0 / 300;
constexpr int32_t ANGER = 10;
constexpr double STARE_REACH = 8;
constexpr double STARE_ANGLE = std::numbers::pi * 0.1111111111111111;  // 20 degrees
constexpr int32_t CREATIVE = 1;
constexpr int32_t SPECTATOR = 3;

double r() { return quorant::Random::uniform(); }

bool teleport(GameShared& game, const std::string& id, std::optional<quorant::Point> around = std::nullopt) {
  quorant::Ref<Entity_Mob> view = game.getMob(id);
  return view && view->teleportMob(around);
}

// Within +-0.05 blocks each way.
void tremble(const MobTmpRecord& tmp) {
  tmp.set(MobTmpRecord::OFFSET_X, Dyn((r() * 6 - 3) / 30 * 0.5));
  tmp.set(MobTmpRecord::OFFSET_Y, Dyn((r() * 6 - 3) / 30 * 0.5));
}

// -floor(v), the row the rules read from an unnegated y; OUTSIDE off the grid's range.
int32_t negatedFloor(double v) {
  const int32_t f = CellCoords::floor(v);
  return f == CellCoords::OUTSIDE ? CellCoords::OUTSIDE : -f;
}

// Whether nothing of the screen hides the world from the player's eyes, and the enderman is one
// the player could look at: no open inventory or pause page, survival or adventure, a living
// dragon, no pumpkin or jack-o'-lantern worn, within 8 blocks on both axes.
bool canBeStaredAt(const GameShared& game, const World& w, const MobRecord& mob) {
  if (game.inventoryOpen()) return false;
  if (game.pauseScreenOpen()) return false;
  if (w.gamemode == CREATIVE || w.gamemode == SPECTATOR || w.defeatedEnder) return false;
  const std::string helmet = ArmorView(w.armors.isArray() ? w.armors.get(MobRecord::CAP) : Dyn()).type();
  if (helmet == "pk" || helmet == "jl") return false;
  return std::abs(mob.x() - w.worldX) < STARE_REACH && std::abs(mob.y() - w.worldY) < STARE_REACH;
}

void carry(GameShared& game, World& w, const MobRecord& mob) {
  const int32_t column = CellCoords::floor(mob.x());
  const int32_t row = CellCoords::floor(-mob.y());
  if (column == CellCoords::OUTSIDE || row == CellCoords::OUTSIDE) return;
  const int32_t u = column + static_cast<int32_t>(3 * r()) - 1;
  const int32_t v = row + static_cast<int32_t>(5 * r());
  Dyn hands = mob.get(MobRecord::HAND_ITEMS);
  if (!hands.isArray()) {
    hands = Dyn::array();
    mob.set(MobRecord::HAND_ITEMS, hands);
  }
  const Dyn held = hands.size() > 0 ? hands.get(MobRecord::MAIN_HAND) : Dyn();
  const std::string& cell = w.getFG(u, v);
  if (ItemView::isEmptyItem(held)) {
    if (cell == "air" || !BlockTraits::isTrue(cell, BlockProp::ENDERMEN_CAN_CHANGE)) return;
    // A new enderman's hands are an empty list: the first block grows it.
    hands.set(MobRecord::MAIN_HAND, ItemView::make(cell, 1, Dyn(0), Dyn::record()));
    Dyn chances = mob.get(MobRecord::HAND_DROP_CHANCES);
    if (!chances.isArray()) {
      chances = Dyn::array();
      mob.set(MobRecord::HAND_DROP_CHANCES, chances);
    }
    chances.set(MobRecord::MAIN_HAND, Dyn(1));
    game.requestRemove(u, v, true, false, true);
    return;
  }
  const std::string type = ItemView(held).type();
  if (!BlockTraits::isTrue(cell, BlockProp::REPLACEABLE) || !BlockTraits::isTrue(type, BlockProp::PLACEABLE)) return;
  if (u == column && v == row) return;
  // Never into thin air: one of the four sides must hold something.
  if (w.getFG(u, v - 1) == "air" && w.getFG(u, v + 1) == "air" && w.getFG(u - 1, v) == "air" &&
      w.getFG(u + 1, v) == "air")
    return;
  game.requestRemove(u, v, true, false, true);
  w.setFG(u, v, type);
  hands.set(MobRecord::MAIN_HAND, ItemView::emptyItem());
}

void specialFunction(GameShared& game, const std::string& id) {
  World& w = *game.world;
  auto record = [&] { return MobRecord(w.mobs.get(id)); };
  MobRecord mob = record();
  const MobDefinition* def = w.mobData.find(mob.type());
  if (!mob.exists() || !def) return;

  // 1. Now and then, and whenever it stands in water.
  const double draw = r();
  if (def->teleportRandomChance && *def->teleportRandomChance > draw) {
    teleport(game, id);
  } else if (BlockTraits::isTrue(w.getFG(CellCoords::floor(mob.x()), negatedFloor(mob.y())),
                                 BlockProp::WATER_COLLISION)) {
    teleport(game, id);
  }
  if (!(mob = record()).exists()) return;

  // 2. Under the open sky, more often in the rain.
  if (oncePer(100)) {
    const int32_t column = CellCoords::floor(mob.x());
    const int32_t base = negatedFloor(mob.y());
    bool open = base != CellCoords::OUTSIDE;
    for (int32_t row = SKY_FROM; open && row <= SKY_TO; ++row) open = w.getFG(column, base + row) == "air";
    if (open && ((w.raining != 0 && r() < RAIN_TELEPORT) || r() < SKY_TELEPORT)) teleport(game, id);
    if (!(mob = record()).exists()) return;
  }

  // 3. Anger, or the stare.
  MobTmpRecord tmp(w.mobTmpData.get(id));
  if (!tmp.exists()) return;
  const std::string_view player = Entity_Mob_Player::PLAYER_ID;
  if (mob.integerOr0(MobRecord::AGGRESSIVENESS) > 0) {
    // Kept angry: only a step that calms it at once (its target gone) ends the anger.
    mob.set(MobRecord::AGGRESSIVENESS, Dyn(ANGER));
    if (oncePer(200)) {
      const Dyn targetValue = mob.raw(MobRecord::TARGET);
      const std::string target = targetValue.isNull() ? std::string() : ItemView::text(targetValue);
      if (target != "undefined" && target != player) {
        MobRecord victim(w.mobs.get(target));
        if (victim.exists()) teleport(game, id, quorant::Point(victim.x(), victim.y()));
      } else {
        teleport(game, id, quorant::Point(w.worldX, w.worldY));
      }
    }
    tremble(tmp);
  } else {
    tmp.set(MobTmpRecord::OFFSET_X, Dyn(0));
    tmp.set(MobTmpRecord::OFFSET_Y, Dyn(0));
    if (canBeStaredAt(game, w, mob)) {
      quorant::Point toMob(mob.x() - w.worldX, mob.y() - w.worldY);
      quorant::Point toPointer(game.mouseWorldPosition.x - w.worldX, game.mouseWorldPosition.y - w.worldY);
      // A pointer on the player (or the enderman on it) has no direction: NaN, not looking.
      const double angle = angleBetween(toMob, toPointer);
      if (angle < STARE_ANGLE) {
        if (tmp.raw(MobTmpRecord::STARING).isNull() && oncePer(5)) tmp.set(MobTmpRecord::STARING, Dyn(1));
        setKeys(mob, false, false, false);
        tremble(tmp);
      } else if (!tmp.raw(MobTmpRecord::STARING).isNull()) {
        mob.set(MobRecord::TARGET, Dyn(std::string(player)));
        mob.set(MobRecord::AGGRESSIVENESS, Dyn(ANGER));
      }
    }
  }

  // 4. Picking up and setting down blocks.
  if (ruleHolds(game, game_rules::MOB_GRIEFING) && oncePer(300)) carry(game, w, mob);
}

}  // namespace enderman_detail

void enderman(MobDefinition& def, World& world) {
  def.specialFunction = onScreen(world, enderman_detail::specialFunction);
}

}  // namespace varnel::mob_behaviours
