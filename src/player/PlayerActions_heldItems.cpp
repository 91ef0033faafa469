// What a right press does with a held item that has a use: one fixed chain of tests on the held
// kind, the first match deciding: eating and drinking, bottles and buckets, fire and portals,
// tilling, bone meal, armour, command books, crops and lily pads, throws and vehicles, and the
// items that act on the mob under the pointer. Most branches go on to placing afterwards (which
// stops at once for a kind that cannot be placed); some end the press.
//
// A target that the pointer does not have (a first element of null) matches no block test.
#include <cmath>
#include <optional>
#include <string>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blockdata/Colors.hpp"
#include "blocks/BonemealRules.hpp"
#include "blocks/FireRules.hpp"
#include "contract/GameShared.hpp"
#include "contract/MouseButtons.hpp"
#include "entities/Entity_Base.hpp"
#include "entities/Entity_Bobber.hpp"
#include "entities/Entity_Cart.hpp"
#include "entities/Entity_EyeOfEnder.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "player/ItemUse.hpp"
#include "player/PlayerActions.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/OpenWorld.hpp"
#include "world/PlaceOnRules.hpp"
#include "world/RaftRecord.hpp"
#include "world/UniqueKey.hpp"
#include "world/World.hpp"
#include "world/WorldQueries.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_held_items_detail {

// The chain's answer: go on to placing, or end the press.
enum class Next { PLACE, END };

// A block cell in the axes of getFG, with y growing upward. Records and entities have y growing
// downward, so the rows below negate y whenever a cell becomes a position.
struct Cell {
  int32_t x = 0, y = 0;
};
// The cell of a target; none for a missing target.
std::optional<Cell> cellOf(const std::optional<BlockTarget>& target) {
  if (!target) return std::nullopt;
  return Cell{target->cell.x, target->cell.y};
}

// One right press with a usable item. The object lives for a single useHeldItem call: the
// constructor takes down the held stack, the mob and the pointer's cell, then run() picks one row.
// Rows read those members but write to the world, so a row that changes the selected slot has to
// ask the world again for its kind. Each row tests mobId_ before it reads mob_, and mouse_ before
// it uses the cell.
class HeldItemChain {
 public:
  // Needs a world: game.world is dereferenced without a test, which mineAndPlaceCode covers by
  // returning early when there is none.
  HeldItemChain(GameShared& game, PlayerActions& actions, const std::optional<std::string>& mob)
      : game_(game), actions_(actions), w_(*game.world), mobId_(mob), player_(Entity_Mob_Player::PLAYER_ID) {
    held_ = w_.inventoryItem(w_.selectedInventoryItem);
    type_ = ItemView(held_).type();
    extras_ = ItemView(held_).extras();
    // Without a mob under the pointer mob_ stays wrapped around a null value; mobId_ is the only
    // sign that it means something.
    if (mobId_) mob_ = MobRecord(w_.mobs.get(*mobId_));
    // mineAndPlaceCode refreshes mouseBlock in the same frame before the right button acts, so
    // this is the current cell, or none when the pointer is out of reach.
    if (game.mouse.mouseBlock)
      mouse_ = Cell{static_cast<int32_t>(game.mouse.mouseBlock->x), static_cast<int32_t>(game.mouse.mouseBlock->y)};
  }

  // The order of the tests matters, since some of them overlap. A food that is also placeable
  // passes by the first test, so that a later row such as crop() can choose between planting and
  // eating.
  Next run() {
    const std::string& t = type_;
    if (BlockTraits::isSet(t, BlockProp::FOOD) && !BlockTraits::isTrue(t, BlockProp::PLACEABLE)) return food();
    if (t == "potion") return potion();
    if (t == "mbk") return startUse();
    // In creative any kind ending in "bk" can take up liquid, not just the plain "bk". "mbk" has
    // the same ending but never gets here, because the line above has already claimed it.
    if (t == "bk" || (w_.gamemode == 1 && t.ends_with("bk"))) return bucket();
    if (t == "raft") return raft();
    if (t == "fas") return flintAndSteel();
    if (t == "Shear") return shears();
    if (t == "snowb") return snowball();
    if (t == "megg") return spawnEgg();
    if (t == "dtb" || t == "egg" || t == "fireegg" || t == "ep") return startUse();
    if (t == "eoe") return eyeOfEnder();
    // Outside creative the bow needs an "arrow" somewhere in the inventory; with none the press
    // goes on without starting a use.
    if (t == "bow")
      return (w_.gamemode == 1 || world_queries::findInInventory(w_, "arrow") != -1) ? startUse() : Next::PLACE;
    if (t == "boe") return bottleOfEnchanting();
    if (t == "spear") return startUse();
    if (t == "bl") return balloon();
    if (t == "bshur") return startUse();
    if (t == "fr") return fishingRod();
    if (t.ends_with("Cap") || t.ends_with("Shirt") || t.ends_with("Pants") || t.ends_with("Shoes")) return armour();
    if (t.starts_with("cart")) return cart();
    if (t.ends_with("Hoe")) return hoe();
    if (t == "bonem") return boneMeal();
    if (t == "sw") return seaweed();
    if (t == "bowl") return bowl();
    if (t == "tag") return nameTag();
    if (t == "cbook") return commandBook();
    if (t == "saddle") return saddle();
    if (t == "dye") return dye(extras_.isKeyed() ? extras_.get("type").toString() : std::string());
    if (t == "ccb" || t == "ink" || t == "ll") return dye(t == "ll" ? "blue" : t == "ink" ? "black" : "brown", false);
    if (t == "bone") return bone();
    if (t == "seed") return seeds();
    if (t == "carrot" || t == "potato") return crop();
    if (t == "lp") return lilyPad();
    return Next::PLACE;
  }

 private:
  // --- shared steps ---
  void consume() {
    // Takes one item from the selected slot, and nothing in creative. Rows that must pay in every
    // mode, such as balloon() and armour(), change the slot directly instead.
    if (w_.gamemode != 1) w_.reduceInventoryItemCount(w_.selectedInventoryItem, 1);
  }
  // Makes the row act once per press: while this flag is set, mineAndPlaceCode does not call
  // rightButton. A row that skips it, such as hoe(), can act again while the button stays down.
  void lock() { game_.mouse.waitTillRightMouseIsUp = true; }
  // Only starts the timed use with the kind's TIMER_TO_USE; nothing is consumed here. The PLACE
  // answer is handed on by most callers, but crop() drops it.
  Next startUse() {
    game_.itemUse.startUseItem(BlockData::get(type_, BlockProp::TIMER_TO_USE).asInt());
    return Next::PLACE;
  }
  // Null both for a missing key and for an item without keyed extras, so callers need just one
  // null test.
  Dyn extra(std::string_view key) const { return extras_.isKeyed() ? extras_.get(key) : Dyn(); }
  std::string mobType() const { return mob_.raw(MobRecord::TYPE).toString(); }
  bool tamedByPlayer() const {
    return mobType() == "wolf" && mob_.isSet(MobRecord::TAMED) && mob_.raw(MobRecord::TAMED_BY).toString() == player_;
  }
  // The block the pointer is on, full liquid cells included; the target is kept for the mining.
  std::optional<Cell> closestWithWater() {
    game_.closestMinableBlock = actions_.getClosestBlock(true);
    return cellOf(game_.closestMinableBlock);
  }
  std::string idAt(const std::optional<Cell>& cell) const { return cell ? w_.getFG(cell->x, cell->y) : std::string(); }
  void setBlock(int32_t x, int32_t y, std::string_view id) {
    w_.setFG(x, y, id);
    game_.reloadBlock(x, y);
  }
  void throwSound() { game_.requestSound("throwsfx"); }

  // --- rows ---
  Next food() {
    // A food marked "dog" is never eaten while a mob is under the pointer. If that mob is not a
    // wolf that feedsWolf accepts, the press feeds nobody and starts no use.
    if (BlockData::get(type_, BlockProp::FOOD).has("dog") && mobId_) {
      if (mobType() == "wolf" && ItemUse::feedsWolf(type_, mob_.isSet(MobRecord::TAMED), mob_.health())) {
        game_.itemUse.useUpItem();
        mob_.set(MobRecord::HEALTH, Dyn(ItemUse::fedWolfHealth(mob_.health())));
      }
    } else if (game_.itemUse.canEatFood(type_)) {
      startUse();
    }
    return Next::PLACE;
  }

  Next potion() {
    // Other potion kinds are drunk. An empty one is filled at "wr", and the press is locked even
    // when no such cell was found.
    if (!ItemView::isEmptyPotionKind(extra("type"))) return startUse();
    if (idAt(closestWithWater()) == "wr") {
      // Filling a bottle costs the empty one in every mode.
      w_.reduceInventoryItemCount(w_.selectedInventoryItem, 1);
      // The filled bottle comes as a drop at the player's position, so the rest of the stack of
      // empty ones keeps its slot.
      game_.addDrop("potion", w_.worldX, w_.worldY, 1, Dyn(0), Dyn::record({{"type", "water"}}));
    }
    lock();
    return Next::PLACE;
  }

  Next bucket() {
    // Only a grown cow, with a baby timer of 0, gives milk. The row does not end here: it still
    // looks for liquid under the pointer.
    if (mobId_ && mobType() == "cow" && mob_.numberOr0(MobRecord::BABY_TIMER) == 0) {
      w_.setInventoryItemType(w_.selectedInventoryItem, "mbk");
      lock();
    }
    std::optional<Cell> cell = closestWithWater();
    std::string id = idAt(cell);
    if (id != "wr" && id != "la" && id != "ad") return Next::PLACE;
    // Asks the slot again instead of type_, which still holds the kind from the start of the
    // press. A bucket just filled from a cow is "mbk" by now and must not be turned into another
    // kind. Other creative kinds also keep theirs.
    if (w_.get_selectedInventoryItemType() == "bk")
      w_.setInventoryItemType(w_.selectedInventoryItem, id == "wr" ? "wbk" : id == "la" ? "lbk" : "abk");
    // The cell has a value here, because a missing one gives an empty id and has already left at
    // the test above.
    game_.requestRemove(cell->x, cell->y, true, false, true);
    lock();
    // Ending the press keeps placeHeldBlock from running at once with the kind that the slot has
    // just received.
    return Next::END;
  }

  Next raft() {
    std::optional<Cell> cell = closestWithWater();
    if (idAt(cell) != "wr") return Next::PLACE;
    consume();
    std::string id = quorant::cat("raft", static_cast<int64_t>(std::trunc(quorant::Random::uniform() * 1000000000)));
    // The record's y is the cell's y negated: a cell at (12, 5) puts the raft at x 12, y -5.
    w_.rafts.set(id, RaftRecord::make(id, Dyn(cell->x), Dyn(-cell->y), player_));
    // The player boards at once: the same frame's step carries the player on it.
    w_.riding = id;
    lock();
    return Next::END;
  }

  bool canLight(int32_t x, int32_t y) { return game_.canFireExistAt(x, y) && w_.getFG(x, y) == "air"; }
  void light(int32_t x, int32_t y) {
    setBlock(x, y, "fire");
    game_.damageTool();
  }
  // Tests the lower part of a frame whose opening is two cells wide, with the pointer in one
  // bottom cell and d giving the side of the other. For (10, 5) and d = 1 it wants "portalstone"
  // at x 9 to 12 in row 4 and at x 9 and 12 in row 5, and air at (11, 5). With d = -1 the same
  // shape is mirrored. Nothing above row y is read.
  bool portalFrame(int32_t x, int32_t y, int32_t d) {
    const int32_t frame[6][2] = {{0, -1}, {d, -1}, {2 * d, -1}, {2 * d, 0}, {-d, -1}, {-d, 0}};
    for (const auto& c : frame)
      if (w_.getFG(x + c[0], y + c[1]) != "portalstone") return false;
    return w_.getFG(x + d, y) == "air";
  }
  Next flintAndSteel() {
    // A mob under the pointer takes the flame before any block does, even when the block behind it
    // could burn.
    if (mobId_) {
      w_.burningEntities.set(*mobId_, Dyn(true));
      game_.damageTool();
    } else if (mouse_) {
      const int32_t x = mouse_->x, y = mouse_->y;
      if (game_.canFireExistAt(x, y)) {
        // The right side is tried first; 0 means that neither side has a frame, and an ordinary
        // fire is lit if the cell is air.
        int32_t side = portalFrame(x, y, 1) ? 1 : portalFrame(x, y, -1) ? -1 : 0;
        if (side != 0) {
          game_.unlockAchieve(31);
          // Both ids are written before either cell is reloaded, so that reloading one half
          // already finds the other in the world.
          w_.setFG(x, y, "portal");
          w_.setFG(x + side, y, "portal");
          game_.reloadBlock(x, y);
          game_.reloadBlock(x + side, y);
          game_.damageTool();
        } else if (w_.getFG(x, y) == "air") {
          light(x, y);
        }
      } else if (fire_rules::canBeOnFire(game_.access, x, y)) {
        if (game_.canFireExistAt(x, y + 1)) {
          if (w_.getFG(x, y + 1) == "air") light(x, y + 1);
        } else {
          const int32_t bx = game_.get_blockX();
          if (x > bx && canLight(x - 1, y))
            light(x - 1, y);
          else if (x < bx && canLight(x + 1, y))
            light(x + 1, y);
        }
      }
    }
    lock();
    return Next::PLACE;
  }

  Next shears() {
    // shearMob stands last in the condition because it does the work: it runs only after the kind
    // and the live mob are confirmed, and the tool wears only when it reports success.
    if (mobId_ && game_.getMob(*mobId_) &&
        ((mobType() == "sheep" && !mob_.raw(MobRecord::SHEARED).truthy()) || mobType() == "cow") &&
        Entity_Mob::shearMob(game_, *mobId_))
      game_.damageTool();
    return Next::PLACE;
  }

  Next snowball() {
    consume();
    throwSound();
    lock();
    const double a = game_.rotAngle;
    std::string id = uniqueRecordKey(w_.snowballs, "snowball");
    // Starts two thirds of a block (20 / 30) along the aim from a point 1.5 above the player's
    // position. With an angle of 0 that is x + 0.67 and y - 1.5, with a speed of 10 along x and 0
    // along y. The cooldown is 0.4 of the whole frame rate, so 24 at 60 frames.
    w_.snowballs.set(id, Dyn::record({{"x", w_.worldX + 20 * std::cos(a) / 30},
                                      {"y", w_.worldY - 1.5 + 20 * std::sin(a) / 30},
                                      {"speedX", 0.5 * 20 * std::cos(a)},
                                      {"speedY", 0.5 * 20 * std::sin(a)},
                                      {"rotation", a},
                                      {"timer", 0},
                                      {"shotBy", player_},
                                      {"cooldown", std::trunc(FrameRate::get()) * 0.4}}));
    return Next::PLACE;
  }

  Next spawnEgg() {
    lock();
    if (!mouse_) return Next::PLACE;
    // Game mode 2 limits the egg to cells that match its "canPlaceOn" list. The test comes before
    // the sound and the cost, so a refused egg is kept.
    if (w_.gamemode == 2 && !place_on_rules::matchCanPlaceOn(game_.access, mouse_->x, mouse_->y, extra("canPlaceOn")))
      return Next::PLACE;
    throwSound();
    // A cell at (4, 7) spawns the mob at x 4.5, y -7.5.
    Entity_Mob::spawnMob(game_, extra("type").toString(), mouse_->x + 0.5, -mouse_->y - 0.5, extra("nameChange"));
    consume();
    return Next::PLACE;
  }

  Next eyeOfEnder() {
    if (w_.sceneNum != 1) return Next::PLACE;
    // Aiming at "pf" leaves the item in hand and lets the press go on.
    if (idAt(closestWithWater()) == "pf") return Next::PLACE;
    consume();
    throwSound();
    lock();
    // A transient entity: no record, thrown from a block right of the player and two up.
    std::string id = uniqueRecordKey(w_.entities, "eyeOfEnder");
    auto eye = quorant::makeRef<Entity_EyeOfEnder>();
    eye->construct("eyeOfEnder", Dyn(), id, Dyn(), &game_, &w_);
    w_.entities.set(id, Dyn::instance(eye));
    // For a player in block (5, 10) the eye starts at x 6, y -12.
    eye->set_x(game_.get_blockX() + 1);
    eye->set_y(-game_.get_blockY() - 2);
    return Next::PLACE;
  }

  Next bottleOfEnchanting() {
    if (w_.gamemode != 1) {
      consume();
      // The empty bottle comes back only in the modes where the full one was spent.
      game_.addDrop("potion", w_.worldX, w_.worldY, 1, Dyn(0), Dyn::record({{"type", "empty"}}));
    }
    lock();
    const double a = game_.rotAngle;
    // The drop point lies two blocks (60 / 30) along the aim, measured from one above the player's
    // position.
    game_.dropXP(w_.worldX + 60 * std::cos(a) / 30, w_.worldY - 1 + 60 * std::sin(a) / 30, 1000);
    return Next::PLACE;
  }

  Next balloon() {
    lock();
    // A held balloon's record is keyed by slot and player. Throwing it means moving that record to
    // a key of its own, so without one there is nothing to throw.
    std::string hand = quorant::cat("Hand", w_.selectedInventoryItem, "Of", player_);
    Dyn record = w_.balloons.get(hand);
    if (!record.isKeyed()) return Next::PLACE;
    w_.setInventoryItem(w_.selectedInventoryItem, ItemView::emptyItem());
    throwSound();
    // The old tie is cleared before the search for a new one. This balloon therefore cannot count
    // as already tied to the mob in the loop below, and it flies free if nothing is found.
    record.set("attached", Dyn());
    record.set("inventory", Dyn());
    std::optional<Cell> cell = closestWithWater();
    std::string id = idAt(cell);
    if (id == "fnc" || id == "nfnc") {
      record.set("attached", Dyn::record({{"type", "block"}, {"x", cell->x}, {"y", cell->y}}));
    } else if (mobId_) {
      // A mob carries at most one balloon from this row: if another record already names it, the
      // new one stays untied.
      bool taken = false;
      for (const std::string& key : w_.balloons.keys()) {
        Dyn attached = w_.balloons.get(key).get("attached");
        if (attached.isKeyed() && attached.get("type").toString() == "mob" && attached.get("id").toString() == *mobId_)
          taken = true;
      }
      if (!taken) record.set("attached", Dyn::record({{"type", "mob"}, {"id", *mobId_}}));
    }
    std::string fresh = uniqueRecordKey(w_.balloons, "balloon");
    w_.balloons.set(fresh, record);
    // The old key is noted against the new one before the old record goes, so the balloon can
    // still be followed across the change of key.
    game_.renamedBalloons.set(hand, Dyn(fresh));
    w_.balloons.remove(hand);
    // The view that drew the balloon in the hand gives its quads back and goes; the entity pass
    // makes the free one's.
    Dyn view = w_.entities.get(hand);
    if (view.isInstance())
      if (auto* drawn = dynamic_cast<Entity_Base*>(&view.object())) drawn->destroy();
    w_.entities.remove(hand);
    return Next::PLACE;
  }

  // One press casts the player's one bobber, the next winds it in.
  Next fishingRod() {
    lock();
    // The id depends only on the player, so a later press finds the stored bobber instead of
    // making another. Both presses call the same throwIt on it.
    std::string id = quorant::cat("bobber_", player_);
    if (!w_.entities.has(id)) {
      auto made = quorant::makeRef<Entity_Bobber>();
      made->construct("bobber", Dyn::record(), id, Dyn::array(), &game_, &w_);
      w_.entities.set(id, Dyn::instance(made));
    }
    Dyn stored = w_.entities.get(id);
    if (auto* bobber = stored.isInstance() ? dynamic_cast<Entity_Bobber*>(&stored.object()) : nullptr)
      bobber->throwIt();
    return Next::PLACE;
  }

  Next armour() {
    int32_t slot = type_.ends_with("Cap") ? 0 : type_.ends_with("Shirt") ? 1 : type_.ends_with("Pants") ? 2 : 3;
    std::string worn = ArmorView(w_.armors.get(slot)).type();
    // Worn armour is not swapped: a filled slot refuses the piece, which stays in hand. An empty
    // slot may read as an empty string, "air" or "null".
    if (!worn.empty() && worn != "air" && worn != "null") return Next::PLACE;
    // The worn piece keeps a copy of the extras, not the item's record itself.
    Dyn copy = Dyn::record();
    if (extras_.isKeyed())
      for (const std::string& key : extras_.keys()) copy.set(key, extras_.get(key));
    // The piece is put on before the hand is emptied, and the renderers are updated last, when
    // both slots are final. The hand is emptied in creative too.
    w_.armors.set(slot, Dyn::array({Dyn(type_), Dyn(ItemView(held_).damage()), copy}));
    w_.setInventoryItem(w_.selectedInventoryItem, ItemView::emptyItem());
    game_.updateArmorRenderers();
    return Next::PLACE;
  }

  Next cart() {
    std::optional<Cell> target = cellOf(game_.closestMinableBlock);
    // Two cells count here: the pointer's must hold a rail, while the targeted block's gives the
    // position. A target at (8, 3) puts the cart at x 8.5, y -3.
    if (!mouse_ || !w_.getFG(mouse_->x, mouse_->y).starts_with("rail") || !target) return Next::PLACE;
    lock();
    std::string id = uniqueRecordKey(w_.carts, "cart");
    using C = Entity_Cart;
    w_.carts.set(id, Dyn::record({{C::ID, id},
                                  {C::X, target->x + 0.5},
                                  {C::Y, -target->y},
                                  {C::SPEED_X, 0},
                                  {C::SPEED_Y, 0},
                                  {C::RIDDEN_BY, Dyn()},
                                  {C::ON_ACTIVATOR, false},
                                  {C::TYPE, type_.substr(4)},
                                  {C::HEALTH, 3},
                                  {C::TILT, 0},
                                  {C::ON_RAIL, 0}}));
    consume();
    return Next::PLACE;
  }

  Next hoe() {
    std::optional<Cell> target = cellOf(game_.closestMinableBlock);
    if (!mouse_ || !target) return Next::PLACE;
    std::string id = w_.getFG(mouse_->x, mouse_->y);
    // The id under the pointer decides whether tilling is possible; the cell of the targeted block
    // is the one that changes.
    if (id != "dt" && id != "cdt") return Next::PLACE;
    if (w_.gamemode == 2 &&
        !place_on_rules::matchCanPlaceOnDirect(game_.access, target->x, target->y, extra("canPlaceOn")))
      return Next::PLACE;
    setBlock(target->x, target->y, "farm");
    // Restarts the pacing: mineAndPlaceCode does nothing until placeDelay is back at 6. As this
    // row sets no lock, a held button goes on tilling at that pace.
    game_.placeDelay = 0;
    game_.damageTool();
    return Next::PLACE;
  }

  // Bone meal and the dyes on a sheep's wool or a tamed wolf's collar; true when one changed.
  bool recolour(const std::string& colour) {
    if (!mobId_) return false;
    std::optional<MobField<std::string>> field;
    if (mobType() == "sheep")
      field = MobRecord::COLOR;
    else if (tamedByPlayer())
      field = MobRecord::COLLAR_COLOR;
    // A colour the mob already has changes nothing, so it costs no item and sets no lock.
    if (!field || mob_.raw(*field).toString() == colour) return false;
    mob_.set(*field, Dyn(colour));
    lock();
    consume();
    return true;
  }

  Next boneMeal() {
    // A mob that took the colour uses up the press; otherwise the same item is tried on the
    // ground.
    if (recolour("white")) {
      game_.placeDelay = 0;
      return Next::PLACE;
    }
    if (mouse_) {
      lock();
      // useBonemeal comes first in the condition, so it also works in creative; the mode only
      // decides the cost. The lock above holds even when nothing grew.
      if (bonemeal_rules::useBonemeal(game_.access, worldOf(game_.world), mouse_->x, mouse_->y) && w_.gamemode != 1) {
        consume();
        game_.placeDelay = 0;
      }
    }
    return Next::PLACE;
  }

  Next seaweed() {
    // Places nothing itself: it lets placeHeldBlock run only where the pointer is in a full "wr"
    // cell.
    if (mouse_ && w_.getFG(mouse_->x, mouse_->y) == "wr" &&
        world_queries::isFullWaterLevels(w_.getWater(mouse_->x, mouse_->y)))
      return Next::PLACE;
    return Next::END;
  }

  Next bowl() {
    if (mobId_ && mobType() == "cow" && mob_.raw(MobRecord::VARIANT).toString() == "mooshroom") {
      // The whole stack becomes soup.
      w_.setInventoryItemType(w_.selectedInventoryItem, "soup");
      return Next::END;
    }
    return Next::PLACE;
  }

  Next nameTag() {
    if (mobId_ && !extra("nameChange").isNull()) {
      mob_.set(MobRecord::NAME, extra("nameChange"));
      lock();
      consume();
    }
    return Next::PLACE;
  }

  Next commandBook() {
    Dyn command = extra(ItemExtra::COMMAND);
    if (command.isNull()) return Next::PLACE;
    game_.interpretCommand(command.toString());
    lock();
    Dyn uses = extra(ItemExtra::USES);
    // Missing uses, or a count of 0 or less, mean a book that does not wear out. Otherwise 3
    // becomes 2, and going from 1 to 0 empties the slot. The command has already run by then.
    if (!uses.isNull() && uses.asFloat() > 0) {
      // A count of uses stays a whole number.
      Dyn left = uses.isInt() ? Dyn(uses.asInt() - 1) : Dyn(uses.asFloat() - 1);
      extras_.set(ItemExtra::USES, left);
      if (left.asFloat() == 0) w_.setInventoryItem(w_.selectedInventoryItem, ItemView::emptyItem());
    }
    return Next::PLACE;
  }

  Next saddle() {
    // A baby or an already saddled pig is refused, and the saddle stays in hand.
    if (mobId_ && mobType() == "pig" && ItemView(mob_.get(MobRecord::SADDLE_ITEM)).type() != "saddle" &&
        mob_.numberOr0(MobRecord::BABY_TIMER) <= 0) {
      mob_.set(MobRecord::SADDLE_ITEM, ItemView::make("saddle", 1, Dyn(0), Dyn::record()));
      lock();
      if (w_.gamemode != 1) w_.setInventoryItem(w_.selectedInventoryItem, ItemView::emptyItem());
    }
    return Next::PLACE;
  }

  // A dye's colour must be a known one other than the rainbow; the three natural dyes always are.
  Next dye(const std::string& colour, bool checked = true) {
    if (checked && (!Colors::colors.has(colour) || colour == "rainbow")) return Next::PLACE;
    recolour(colour);
    return Next::PLACE;
  }

  Next bone() {
    // A wolf that is after the player, or already tame, takes no bone; the press then goes on
    // without cost.
    if (!mobId_ || mobType() != "wolf" || !w_.mobs.has(*mobId_) || mob_.raw(MobRecord::TARGET).toString() == player_ ||
        mob_.raw(MobRecord::TAMED).truthy())
      return Next::PLACE;
    lock();
    consume();
    // The cast yields 0, 1 or 2, so one bone in three tames on average: a roll of 0.2 gives 0 and
    // succeeds, 0.5 gives 1 and fails. The bone is gone either way.
    if (static_cast<int32_t>(quorant::Random::uniform() * 3) == 0) {
      game_.unlockAchieve(11);
      game_.addParticles("heart", 5, 0, {mob_.x(), 0}, {mob_.y() - 2, 0}, true);
      mob_.set(MobRecord::TAMED, Dyn(true));
      mob_.set(MobRecord::TAMED_BY, Dyn(player_));
      mob_.set(MobRecord::SITTING, Dyn(true));
      mob_.set(MobRecord::TARGET, Dyn());
      // A tamed wolf leaves this count. The earlier refusal of tame wolves keeps one wolf from
      // being subtracted twice here.
      w_.wolfNum -= 1;
    }
    return Next::END;
  }

  bool farmBelowPointer() const { return mouse_ && w_.getFG(mouse_->x, mouse_->y - 1) == "farm"; }

  // Seeds go on to placing only above "farm". With no cell under the pointer the press also
  // continues, and the decision is left to placeHeldBlock.
  Next seeds() { return !mouse_ || farmBelowPointer() ? Next::PLACE : Next::END; }

  Next crop() {
    if (!mouse_ || farmBelowPointer()) return Next::PLACE;
    // Away from "farm" the crop is eaten if the player can eat. The press ends in either case, so
    // the crop is not placed there.
    if (game_.itemUse.canEatFood(type_)) startUse();
    return Next::END;
  }

  Next lilyPad() {
    if (!mouse_) return Next::END;
    const int32_t x = mouse_->x, y = mouse_->y;
    // The pointer must be on the full "wr" cell, and the pad goes into the air cell above it:
    // aiming at (6, 2) fills (6, 3).
    if (w_.getFG(x, y) != "wr" || w_.getFG(x, y + 1) != "air" || !world_queries::isFullWaterLevels(w_.getWater(x, y)))
      return Next::END;
    if (w_.gamemode == 2 && !place_on_rules::matchCanPlaceOn(game_.access, x, y + 1, extra("canPlaceOn")))
      return Next::END;
    setBlock(x, y + 1, "lp");
    consume();
    // Every path of this row ends the press, since the pad is set here and placeHeldBlock must not
    // place a second one.
    return Next::END;
  }

  GameShared& game_;
  PlayerActions& actions_;
  World& w_;
  std::optional<std::string> mobId_;
  MobRecord mob_{Dyn()};
  std::string player_;
  Dyn held_;
  std::string type_;
  Dyn extras_;
  std::optional<Cell> mouse_;
};

}  // namespace game_held_items_detail

bool PlayerActions::useHeldItem(const std::optional<std::string>& mobId) {
  using namespace game_held_items_detail;
  // A fresh chain for each call, so nothing noted about the slot, the mob or the pointer is
  // carried over to the next frame.
  return HeldItemChain(game_, *this, mobId).run() == Next::PLACE;
}

}  // namespace varnel
