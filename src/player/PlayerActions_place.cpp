// Placing the held block: the last step of a right press that nothing else used. The checks are
// the placing rules' (player/PlacingRules); about thirty kinds then write the new block's state
// (facing, colour, name, the side it hangs on, a second half); the block enters the world, a
// sound plays and one item is used up.
#include <cmath>
#include <optional>
#include <string>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/fluids/Block_Acid.hpp"
#include "blocks/fluids/Block_Lava.hpp"
#include "blocks/fluids/Block_Water.hpp"
#include "contract/GameShared.hpp"
#include "contract/MouseButtons.hpp"
#include "entities/MobQueries.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "player/PlacingRules.hpp"
#include "player/PlayerActions.hpp"
#include "world/CellMap.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_place_block_detail {

bool passable(const World& w, int32_t x, int32_t y) { return !BlockTraits::isSolid(w.getFG(x, y)); }

// Which side holds a torch, lantern, button or lever: 1 the block below, 2 the one to the left,
// 3 the one to the right, tried from the player's side; 0 when none can.
int32_t attachedSide(const World& w, int32_t x, int32_t y, int32_t playerColumn) {
  struct Side {
    int32_t state, dx, dy;
  };
  static constexpr Side BELOW{1, 0, -1}, LEFT{2, -1, 0}, RIGHT{3, 1, 0};
  const Side order[3][3] = {{BELOW, LEFT, RIGHT}, {RIGHT, BELOW, LEFT}, {LEFT, BELOW, RIGHT}};
  const Side* sides = order[x == playerColumn ? 0 : x > playerColumn ? 1 : 2];
  for (int32_t i = 0; i < 3; ++i)
    if (!passable(w, x + sides[i].dx, y + sides[i].dy)) return sides[i].state;
  return 0;
}

bool among(std::string_view type, std::initializer_list<std::string_view> kinds) {
  for (std::string_view kind : kinds)
    if (type == kind) return true;
  return false;
}

// The state written by a kind's rule, and what it places.
class KindRule {
 public:
  KindRule(GameShared& game, int32_t x, int32_t y, std::string placed)
      : game_(game), w_(*game.world), x_(x), y_(y), placed_(std::move(placed)) {}

  // False when the kind refuses the cell; the placed id may change on the way.
  bool apply() {
    ItemView held(w_.inventoryItem(w_.selectedInventoryItem));
    const std::string type = held.type();
    const Dyn extras = held.extras();
    auto extra = [&extras](std::string_view key) { return extras.isKeyed() ? extras.get(key) : Dyn(); };
    const int32_t bx = game_.get_blockX(), by = game_.get_blockY();
    if (among(type, {"carpet", "cloth", "bdcloth", "gs", "bdgs", "mh"})) {
      clear();
      if (!extra("type").isNull()) w_.states.set(x_, y_, extra("type"));
      if (type == "mh") w_.states2.set(x_, y_, Dyn(bx > x_ ? 2 : 1));
    } else if (among(type, {"chest", "oven", "brew", "enchant"})) {
      clear();
      Dyn name = extra("nameChange");
      w_.states.set(x_, y_, name.isNull() ? Dyn("") : name);
    } else if (among(type, {"dropper", "dispense"})) {
      clear();
      if (!extra("nameChange").isNull()) w_.states3.set(x_, y_, extra("nameChange"));
      w_.states.set(x_, y_, Dyn(x_ - 1 > bx ? 1 : bx > x_ + 1 ? 2 : y_ > by ? 4 : 3));
    } else if (type == "anvil") {
      // The anvil walks through the player, so the placing checks did not look for falling blocks.
      if (mob_queries::fallingBlockCollision(game_, x_, -y_ - 1, 1, 1)) return false;
      clear();
      if (!extra("damage").isNull()) w_.states.set(x_, y_, extra("damage"));
    } else if (among(type, {"wbk", "lbk", "abk"})) {
      clear();
      placed_ = type == "wbk" ? "wr" : type == "lbk" ? "la" : "ad";
      // The neighbours hear of the liquid when it is in the cell: told now, while the cell is
      // still empty, they would tidy its new level away.
      w_.water.set(x_, y_, Dyn::array({Dyn(10), Dyn(10)}));
      stepLiquidLeftInCell();
      game_.mouse.waitTillRightMouseIsUp = true;
    } else if (type == "sign") {
      if (passable(w_, x_, y_ - 1)) return false;
      clear();
      w_.signs.set(x_, y_, Dyn("Enter sign text here"));
      if (game_.inventario) {
        game_.inventario->sign = CellMap::positionKey(x_, y_);
        game_.inventario->gotoAndStop(std::string_view("sign"));
      }
    } else if (BlockTraits::isTrue(type, BlockProp::STAIR_BLOCK)) {
      int32_t state = placing_rules::stairState(game_.access, x_, y_);
      clear();
      w_.states.set(x_, y_, Dyn(state));
    } else if (BlockTraits::isTrue(type, BlockProp::HALF_BLOCK)) {
      int32_t state = placing_rules::slabState(game_.access, x_, y_);
      clear();
      w_.states.set(x_, y_, Dyn(state));
    } else if (among(type, {"lant", "th", "ortorch", "rstorch", "button", "lever"})) {
      int32_t side = attachedSide(w_, x_, y_, bx);
      if (side == 0) return false;
      clear();
      w_.states.set(x_, y_, Dyn(side));
    } else if (among(type, {"hay", "wd"})) {
      clear();
      w_.states.set(x_, y_, Dyn(x_ - 1 > bx || bx > x_ + 1 ? 2 : 1));
    } else if (among(type, {"piston", "spiston"})) {
      clear();
      w_.states.set(x_, y_, Dyn(x_ - 1 > bx ? 4 : bx > x_ + 1 ? 2 : by > y_ ? 1 : 3));
    } else if (type == "dt" || type == "dtg") {
      clear();
      w_.states.set(x_, y_, Dyn(type == "dt" ? 2 : 1));
      placed_ = "dt";
    } else if (among(type, {"dr", "bbdr", "idr"})) {
      if (w_.getFG(x_, y_ - 1) == "air" || w_.getFG(x_, y_ + 1) != "air") return false;
      clear();
      w_.states.set(x_, y_, Dyn(bx > x_ ? 1 : 2));
      placed_ = type == "dr" ? "dr1" : type == "bbdr" ? "bdr1" : "idr3";
      w_.setFG(x_, y_ + 1, type == "dr" ? "dr2" : type == "bbdr" ? "bdr2" : "idr4");
      game_.makeBlock(x_, y_ + 1);
    } else if (type == "bed") {
      if (w_.getFG(x_ + 1, y_) != "air") return false;
      clear();
      Dyn color = extra("type").isNull() ? Dyn("white") : extra("type");
      w_.states.set(x_, y_, color);
      w_.states.set(x_ + 1, y_, color);
      placed_ = "bed1";
      w_.setFG(x_ + 1, y_, "bed2");
      game_.makeBlock(x_ + 1, y_);
    }
    return true;
  }

  const std::string& placed() const { return placed_; }

 private:
  // A liquid whose object is still in the cell after clearing flows once from the new source.
  void stepLiquidLeftInCell() {
    Block* left = w_.getBlock(x_, y_);
    if (!left) return;
    quorant::Ref<Block> held(left);
    if (auto* water = dynamic_cast<Block_Water*>(left))
      water->ifWater();
    else if (auto* lava = dynamic_cast<Block_Lava*>(left))
      lava->ifWater();
    else if (auto* acid = dynamic_cast<Block_Acid*>(left))
      acid->ifWater();
  }

  // What stood in the cell goes first: its removal takes the cell's states, liquid and sign.
  void clear() {
    if (w_.getFG(x_, y_) != "air") game_.mineBlock(x_, y_);
  }

  GameShared& game_;
  World& w_;
  int32_t x_, y_;
  std::string placed_;
};

}  // namespace game_place_block_detail

void PlayerActions::placeHeldBlock() {
  GameShared& game = game_;
  if (game.cantMove || !game.world) return;
  World& w = *game.world;
  std::string held = w.get_selectedInventoryItemType();
  game.furthestEmptyBlock = getFurthestEmptyBlock(false, BlockTraits::isSet(held, BlockProp::PLACE_NEXT_TO_WATER));
  Dyn cell = game.furthestEmptyBlock;
  if (!cell.isArray() || cell.get(0).isNull()) return;
  const int32_t x = cell.get(0).asInt(), y = cell.get(1).asInt();
  bool fallingBlockThere = mob_queries::fallingBlockCollision(game, x, -y - 1, 1, 1).has_value();
  std::optional<std::string> placed =
      placing_rules::placementAt(game.access, x, y, fallingBlockThere, game.sneakingOrUsingItem());
  if (!placed) return;
  game.placeDelay = 0;
  game_place_block_detail::KindRule rule(game, x, y, *placed);
  if (!rule.apply()) return;

  game.unlockAchieve(1);
  if (w.getFG(x, y) != "air") game.mineBlock(x, y);
  w.setFG(x, y, rule.placed());
  game.reloadBlock(x, y);
  game.access.updateAround(x, y, false);
  if (rule.placed() == "anvil")
    game.requestSound("anvilsound", 0, 0, 0.5);
  else
    game.blockSound(x, y, x - w.worldX, -y - w.worldY);
  if (w.gamemode == 1) return;
  // A filled bucket gives back the empty bucket; anything else is one item of the stack.
  if (held.size() >= 3 && held.compare(1, 2, "bk") == 0)
    w.setInventoryItemType(w.selectedInventoryItem, "bk");
  else
    w.reduceInventoryItemCount(w.selectedInventoryItem, 1);
}

}  // namespace varnel
