// The pointer's targets (the cell in reach, the block to mine or use, the cell to place in, the
// free cell along the aim), the clicks on vehicles, fireballs, balloons and ender crystals that
// come before any block, and the use click on a block
// (the placing checks are player/PlacingRules).
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "blocks/FurnaceRules.hpp"
#include "contract/GameShared.hpp"
#include "contract/MouseButtons.hpp"
#include "entities/EnderCrystalRecord.hpp"
#include "entities/Entity_Cart.hpp"
#include "entities/Entity_EHC.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "player/PlayerActions.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/CellCoords.hpp"
#include "world/RaftRecord.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"
#include "world/WorldQueries.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_placing_detail {

Dyn placementTarget(int32_t x, int32_t y, const quorant::Point& pointer) {
  // fx and fy are minus the pointer's fractions inside the cell (fy counted upward).
  return Dyn::array({Dyn(x), Dyn(y), Dyn(x - pointer.x), Dyn(y + pointer.y)});
}

// The pointer's cell (y upward). The pointer comes from the camera and the player's position,
// which saves and commands set unchecked: a cell out of range is OUTSIDE, which no target takes.
struct PointerCell {
  int32_t x;
  int32_t y;
  bool inside() const { return x != CellCoords::OUTSIDE && y != CellCoords::OUTSIDE; }
};
PointerCell cellOf(const quorant::Point& pointer) {
  return {CellCoords::floor(pointer.x), CellCoords::floor(-pointer.y)};
}

// The pointer's distance in whole cells from the player's leg cell; a player outside the grid's
// range is out of reach of everything.
double pointerDistance(const GameShared& game, int32_t x, int32_t y) {
  int32_t bx = game.get_blockX();
  int32_t by = game.get_blockY();
  if (bx == CellCoords::OUTSIDE || by == CellCoords::OUTSIDE) return std::numeric_limits<double>::infinity();
  double dx = static_cast<double>(x) - bx;
  double dy = static_cast<double>(y) - (static_cast<double>(by) + 1);
  return std::sqrt(dx * dx + dy * dy);
}

constexpr double RAFT_REACH = 5.0 / 3;
constexpr double CART_REACH = 4.0 / 3;
constexpr double CART_MIDDLE = 2.0 / 3;
constexpr double BALLOON_REACH = 1;
constexpr int32_t CHEST_SLOTS = 27;
constexpr int32_t HOTBAR_SLOTS = 9;

bool near(double a, double b, double reach) { return std::fabs(a - b) < reach; }
// One coin for the side a hit turns a vehicle to.
double turn(double amount) { return quorant::Random::uniform() < 0.5 ? amount : -amount; }
// The live view of an entity, or null while none has been made for its record.
quorant::Object* viewOf(const World& w, std::string_view id) {
  Dyn view = w.entities.get(id);
  return view.isInstance() ? &view.object() : nullptr;
}
void addToField(quorant::Object& view, std::string_view field, double amount) {
  view.setField(field, Dyn(view.getField(field).asFloat() + amount));
}

// The entity under the pointer that takes a click, tried in order; true when one did (the click
// is used up). The maps change on the way (a balloon taken moves to its hand key, a crystal's
// explosion removes it), so each map is walked over a snapshot of its keys.
class EntityClick {
 public:
  EntityClick(GameShared& game, bool right)
      : game_(game), w_(*game.world), right_(right), pointer_(game.mouseWorldPosition) {}

  bool run() { return rafts() || fireballs() || carts() || balloons() || (crystals(), false); }

 private:
  const std::string& playerId() const {
    static const std::string none;
    return w_.player ? w_.player->id : none;
  }

  bool rafts() {
    for (const std::string& id : w_.rafts.keys()) {
      const RaftRecord raft(w_.rafts.get(id));
      if (!raft.valid() || !near(raft.x(), pointer_.x, RAFT_REACH) || !near(raft.y(), pointer_.y, RAFT_REACH)) continue;
      if (right_) {
        raft.set_riddenBy(Dyn(playerId()));
        w_.riding = id;
        game_.mouse.waitTillRightMouseIsUp = true;
      } else {
        // Damage and rocking live on the view only; a raft without one yet takes the click alone.
        if (quorant::Object* view = viewOf(w_, raft.id())) {
          addToField(*view, "damag", w_.gamemode == 1 ? -5 : -1);
          addToField(*view, "rotation", turn(30));
        }
        game_.mouse.waitTillMouseIsUp = true;
      }
      return true;
    }
    return false;
  }

  bool fireballs() {
    for (const std::string& id : w_.fireballs.keys()) {
      Dyn ball = w_.fireballs.get(id);
      if (!ball.isKeyed() || !near(ball.get("x").asFloat(), pointer_.x, RAFT_REACH) ||
          !near(ball.get("y").asFloat(), pointer_.y, RAFT_REACH))
        continue;
      if (!right_ && ball.get("returnedBy").toString() != playerId()) {
        // Sent back along the aim at the speed it came with.
        double sx = ball.get("speedX").asFloat(), sy = ball.get("speedY").asFloat();
        double s = std::sqrt(sx * sx + sy * sy);
        ball.set("speedX", Dyn(s * std::cos(game_.rotAngle)));
        ball.set("speedY", Dyn(s * std::sin(game_.rotAngle)));
        ball.set("returnedBy", Dyn(playerId()));
      }
      return true;
    }
    return false;
  }

  bool carts() {
    using C = Entity_Cart;
    for (const std::string& id : w_.carts.keys()) {
      Dyn cart = w_.carts.get(id);
      if (!cart.isKeyed() || !near(cart.get(C::X).asFloat(), pointer_.x, CART_REACH) ||
          !near(cart.get(C::Y).asFloat() - CART_MIDDLE, pointer_.y, CART_REACH))
        continue;
      if (!right_) {
        Dyn health = cart.get(C::HEALTH);
        cart.set(C::HEALTH, w_.gamemode == 1 ? Dyn(health.asInt() - 5) : Dyn(health.asFloat() - 1));
        if (quorant::Object* view = viewOf(w_, id)) addToField(*view, "rotation", turn(14.5));
        game_.mouse.waitTillMouseIsUp = true;
        return true;
      }
      std::string type = cart.get(C::TYPE).isNull() ? std::string() : cart.get(C::TYPE).toString();
      if (type.empty()) {
        cart.set(C::RIDDEN_BY, Dyn(playerId()));
        w_.riding = id;
      } else if (type == "chest") {
        openChest(id);
      } else if (type == "oven") {
        furnace_rules::fuelCart(game_.access, cart);
      } else {
        return true;
      }
      game_.mouse.waitTillRightMouseIsUp = true;
      return true;
    }
    return false;
  }

  void openChest(const std::string& id) {
    if (!w_.cartChests.has(id)) {
      // Separate items: a slot changed later must not change the others.
      Dyn slots = Dyn::array();
      for (int32_t i = 0; i < CHEST_SLOTS; ++i) slots.push(ItemView::emptyItem());
      w_.cartChests.set(id, slots);
    }
    game_.inventario->chest = id;
    game_.inventario->gotoAndStop(5);
  }

  bool heldByPlayer(const Dyn& balloon) const {
    Dyn attached = balloon.get("attached");
    return attached.isKeyed() && attached.get("id").toString() == playerId();
  }

  bool balloons() {
    if (right_ && game_.mouse.waitTillRightMouseIsUp) return false;
    for (const std::string& id : w_.balloons.keys()) {
      Dyn balloon = w_.balloons.get(id);
      if (!balloon.isKeyed() || heldByPlayer(balloon)) continue;
      if (!right_) {
        if (!near(balloon.get("x").asFloat(), pointer_.x, BALLOON_REACH) ||
            !near(balloon.get("y").asFloat(), pointer_.y, BALLOON_REACH))
          continue;
        balloon.set("speedX", Dyn(balloon.get("speedX").asFloat() + 5 * std::cos(game_.rotAngle)));
        balloon.set("speedY", Dyn(balloon.get("speedY").asFloat() + 5 * std::sin(game_.rotAngle)));
        return true;
      }
      if (!near(balloon.get("stringX").asFloat(), pointer_.x, BALLOON_REACH) ||
          !near(balloon.get("stringY").asFloat(), pointer_.y, BALLOON_REACH))
        continue;
      take(id, balloon);
      game_.mouse.waitTillRightMouseIsUp = true;
      return true;
    }
    return false;
  }

  // The balloon as an item: into the first empty hotbar slot, tied to the player's hand, or else
  // into the inventory (or dropped) and gone from the world.
  void take(const std::string& id, const Dyn& balloon) {
    int32_t damage =
        quorant::Mathz::truncateToInt(BlockData::get("bl", BlockProp::LIFE).asFloat() - balloon.get("life").asFloat());
    Dyn extras = Dyn::map({{"type", balloon.get("type")}});
    Dyn unbreaking = balloon.get("unbreaking");
    if (unbreaking.isNumber() && unbreaking.asFloat() >= 1 && unbreaking.asFloat() <= 4)
      extras.set(quorant::cat("unbreaking", unbreaking.toString()), Dyn("enchant"));
    int32_t slot = -1;
    for (int32_t i = 0; i < HOTBAR_SLOTS && slot < 0; ++i)
      if (world_queries::isEmptySlot(w_, i)) slot = i;
    if (slot >= 0) {
      w_.setInventoryItem(slot, ItemView::make("bl", 1, Dyn(damage), extras));
      balloon.set("inventory", Dyn::map({{"slot", slot}, {"of", playerId()}}));
      balloon.set("attached", Dyn::map({{"type", "player"}, {"id", playerId()}}));
      std::string hand = quorant::cat("Hand", slot, "Of", playerId());
      w_.balloons.set(hand, balloon);
      game_.renamedBalloons.set(id, Dyn(hand));
      w_.set_selectedInventoryItem(slot);
      game_.updateSelectedInventoryItemStuff(true);
      if (hand != id) game_.removeEntity(id, w_.balloons);
      return;
    }
    int32_t added = game_.addToInventory("bl", 1, damage, extras);
    if (added != 1) game_.addDrop("bl", balloon.get("x").asFloat(), balloon.get("y").asFloat(), 1, Dyn(damage), extras);
    game_.removeEntity(id, w_.balloons);
    if (added == 1) game_.requestSound("pop");
  }

  // Every crystal under the pointer explodes; the click goes on to the block.
  void crystals() {
    if (w_.sceneNum != 3) return;
    for (const std::string& id : w_.enderCrystals.keys()) {
      const Dyn stored = w_.enderCrystals.get(id);
      const EnderCrystalRecord crystal(stored);
      if (!stored.isArray() || !near(crystal.x() + 0.5, pointer_.x, RAFT_REACH) ||
          !near(-crystal.y() - 0.5, pointer_.y, RAFT_REACH))
        continue;
      Dyn view = w_.entities.get(id);
      if (!view.isInstance()) continue;
      if (auto* ehc = dynamic_cast<Entity_EHC*>(&view.object())) ehc->explod();
    }
  }

  GameShared& game_;
  World& w_;
  bool right_;
  quorant::Point pointer_;
};

}  // namespace game_placing_detail

// The cell under the pointer (y upward) when it lies within reach of the leg cell.
std::optional<quorant::Point> PlayerActions::selectedBlock() const {
  using namespace game_placing_detail;
  PointerCell cell = cellOf(game_.mouseWorldPosition);
  if (!cell.inside() || pointerDistance(game_, cell.x, cell.y) > game_.reach) return std::nullopt;
  return quorant::Point(cell.x, cell.y);
}

// The block that mining and using aim at, or none. Only the block part of the search: the
// clicks on rafts, carts and balloons come with those entities.
std::optional<BlockTarget> PlayerActions::getClosestBlock(bool acceptFullWater) {
  using namespace game_placing_detail;
  auto [x, y] = cellOf(game_.mouseWorldPosition);
  const std::optional<BlockTarget> none;
  if (!PointerCell{x, y}.inside()) return none;
  double distance = pointerDistance(game_, x, y);
  // The first frame of a press near the player goes to a vehicle, fireball or balloon under the
  // pointer before any block.
  if (game_.world && (game_.mouse.mouseD == 1 || game_.mouse.rMouseD == 1) && distance <= 3 &&
      game_.access.get_gamemode() != 3 && EntityClick(game_, game_.mouse.rMouseD == 1).run())
    return none;
  if (distance > game_.reach + 1) return none;
  std::string id = game_.access.getFG(x, y);
  if (id == "air") return none;
  // A backdrop wall is passed over unless a backdrop is held to replace it.
  std::string held = ItemView(game_.access.heldItem()).type();
  bool qualifies = !BlockTraits::isTrue(id, BlockProp::BACKDROP) ||
                   (BlockTraits::isTrue(held, BlockProp::BACKDROP) && !held.empty() &&
                    BlockTraits::isTrue(id, BlockProp::REPLACEABLE));
  if (!qualifies) return none;
  if (BlockTraits::isTrue(id, BlockProp::LIQUID) &&
      !(acceptFullWater && world_queries::isFullWaterLevels(game_.access.getWater(x, y))))
    return none;
  return BlockTarget{{x, y}, x - game_.mouseWorldPosition.x, y + game_.mouseWorldPosition.y};
}

// The cell where a held block would go: [x, y, fx, fy], or [null].
Dyn PlayerActions::getFurthestEmptyBlock(bool force, bool placeNextToWater) {
  using namespace game_placing_detail;
  auto [x, y] = cellOf(game_.mouseWorldPosition);
  // OUTSIDE is negative too.
  if (x < 0 || y < 0) return Dyn::array({Dyn()});
  if (pointerDistance(game_, x, y) <= game_.reach + 1) {
    std::string id = game_.access.getFG(x, y);
    std::string held = ItemView(game_.access.heldItem()).type();
    if (BlockTraits::isFreeForPlacing(id, held)) {
      bool liquid = BlockTraits::isTrue(id, BlockProp::LIQUID);
      // A plant, snow or a backdrop is taken over as it is; air, and a liquid that the held kind
      // cannot stand in, need a neighbour to hold on to.
      if ((id != "air" && !liquid) || (liquid && placeNextToWater))
        return placementTarget(x, y, game_.mouseWorldPosition);
      static constexpr int32_t SIDES[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (const auto& d : SIDES) {
        std::string n = game_.access.getFG(x + d[0], y + d[1]);
        if (n != "air" && (placeNextToWater || !BlockTraits::isTrue(n, BlockProp::LIQUID)))
          return placementTarget(x, y, game_.mouseWorldPosition);
      }
    }
  }
  return force ? placementTarget(x, y, game_.mouseWorldPosition) : Dyn::array({Dyn()});
}

// The last free cell along the aim before an obstacle, [x, y]; without an
// obstacle null, or with orLast the cell of the last sample but one.
Dyn PlayerActions::getFurthestEmptyBlock2(bool orLast) {
  using namespace game_placing_detail;
  // Samples along the aim from one block above the feet, at reach x k / (reach + 1) for k = 1,
  // 4/3, 5/3 ... up to the first k beyond the reach.
  const double r = game_.reach;
  const double ox = game_.access.get_worldX();
  const double oy = game_.access.get_worldY() - 1;
  const double dx = std::cos(game_.rotAngle);
  const double dy = std::sin(game_.rotAngle);
  auto sample = [&](int64_t n) {
    double distance = r * (3.0 + static_cast<double>(n)) / 3.0 / (r + 1);
    return cellOf(quorant::Point(ox + dx * distance, oy + dy * distance));
  };
  auto result = [](const PointerCell& cell) { return cell.inside() ? Dyn::array({Dyn(cell.x), Dyn(cell.y)}) : Dyn(); };
  const int64_t last = std::max<int64_t>(0, 3 * static_cast<int64_t>(game_.reach) - 2);
  PointerCell previous = sample(0);
  for (int64_t n = 1; n <= last; ++n) {
    PointerCell cell = sample(n);
    if (cell.inside()) {
      const std::string& id = game_.access.getFG(cell.x, cell.y);
      if (id != "air" && !BlockTraits::isTrue(id, BlockProp::LIQUID) &&
          !BlockTraits::isTrue(id, BlockProp::WALK_THROUGH_BLOCK_HIT))
        return result(previous);
    }
    previous = cell;
  }
  return orLast ? result(sample(std::max<int64_t>(0, last - 1))) : Dyn();
}

// The use click on a targeted block: a block with `shiftClickBlock` takes it. True when the
// click ends there.
bool PlayerActions::useTargetBlock(int32_t x, int32_t y) {
  if (!BlockTraits::isSet(game_.access.getFG(x, y), BlockProp::SHIFT_CLICK_BLOCK)) return false;
  game_.mouse.isShiftClickAndContinue = false;
  game_.mouse.waitTillRightMouseIsUp = true;
  if (Block* block = game_.access.getBlock(x, y)) block->useEvent();
  game_.placeDelay = 0;
  // A block that declines the click sets isShiftClickAndContinue, and the click goes on.
  return !game_.mouse.isShiftClickAndContinue;
}

}  // namespace varnel
