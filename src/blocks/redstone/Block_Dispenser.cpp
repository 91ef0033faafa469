/*
 * Fires one inventory slot when the shared dispenser code reports a firing, and treats the item
 * according to its kind. frameEvent obtains the slot, dispense packs what an action needs into a
 * Shot, and the first matching row of KIND_TABLE handles it. Actions that need a target test it
 * first and touch the stack only once the target fits, so a refused item stays in its slot. The
 * puff follows in either case.
 */
#include "blocks/redstone/Block_Dispenser.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <string_view>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/BonemealRules.hpp"
#include "blocks/ComposterRules.hpp"
#include "blocks/FireRules.hpp"
#include "blocks/redstone/DispensedRecord.hpp"
#include "crafting/PotionRecord.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/CartRecord.hpp"
#include "world/FallingBlockRecord.hpp"
#include "world/LiquidLevelsView.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Dispenser, "blocks.Block_Dispenser");

namespace dispenser_detail {

using quorant::Dyn;
using dispenser_shared::migrateSpeed;

// Flint and steel lights a mob this close to the dispenser's own centre, on both axes.
constexpr double LIGHT_REACH = 0.6666666666666666;
// Armour goes onto a player this close to the dispense point, on both axes.
constexpr double DRESS_REACH = 1.1666666666666667;
constexpr double FULL_LIQUID = 10;

// One firing: the dispenser, its facing, the slot and its item.
struct Shot {
  Block_Dispenser& block;
  World& world;
  WorldAccess& access;
  DispenserFields f;
  int32_t slot;
  Dyn item;
  // A copy taken before the action, so it keeps the old id after a bucket action changes the
  // stack's type.
  std::string kind;
  int32_t fx;
  int32_t fy;
  double dx;  // the dispense point, entity coordinates
  double dy;

  // Changes made through this view are made on the item itself; the actions write nothing back to
  // the slot afterwards.
  ItemView stack() const { return ItemView(item); }
  void consume() const { block.removeFromInventory(slot); }
  // The cell is looked up at each call, so a test made after a setFG sees the new id.
  const std::string& front() const { return world.getFG(fx, fy); }
  const std::string& aboveFront() const { return world.getFG(fx, fy + 1); }
  // One use of a tool: it breaks once its damage passes its life; no unbreaking here.
  void wear() const {
    const ItemView s = stack();
    s.setDamage(s.damage() + 1);
    const Dyn life = BlockData::get(kind, BlockProp::LIFE);
    // The tool outlasts damage equal to its life: with a life of 10 it survives the use that
    // brings the damage to 10, and the next one, at 11, empties the slot. A kind without a numeric
    // life never breaks.
    if (life.isNumber() && life.asFloat() < s.damage()) {
      const Dyn contents = world.states2.get(block.x, block.y);
      contents.set(slot, ItemView::emptyItem());
    }
  }
  // Names the dispenser's block id as the shooter, where the records hold who shot them.
  std::string shooter() const { return quorant::cat("dispenser", block.get_blockID()); }
};

bool endsWith(std::string_view s, std::string_view end) { return s.ends_with(end); }

// --- the kinds that leave as things in the world ---

// An arrow, spear, shuriken or snowball record.
void shoot(Shot& s, Dyn& map, std::string_view prefix) {
  const bool snowball = prefix == "snowball";
  const bool shuriken = prefix == "shuriken";
  // The factor of 1.5 is applied before migrateSpeed, as it is for splash potions.
  const double speedY = shuriken ? migrateSpeed(1.5 * s.f.dropY) : migrateSpeed(s.f.dropY);
  const std::string id = s.access.uniqueID(map, prefix);
  Dyn r = Dyn::record({{DispensedRecord::X, Dyn(s.dx)},
                       {DispensedRecord::Y, Dyn(s.dy)},
                       {DispensedRecord::SPEED_X, Dyn(migrateSpeed(s.f.dropX))},
                       {DispensedRecord::SPEED_Y, Dyn(speedY)},
                       {DispensedRecord::ROTATION, Dyn(snowball ? std::numbers::pi : 0.0)}});
  // Snowballs get a cooldown of 4 and the others 1; only shurikens carry a type.
  if (snowball) {
    r.set(DispensedRecord::TIMER, Dyn(0));
    r.set(DispensedRecord::COOLDOWN, Dyn(4));
    r.set(DispensedRecord::SHOT_BY, Dyn(s.shooter()));
  } else {
    r.set(DispensedRecord::SHOT_BY, Dyn(s.shooter()));
    r.set(DispensedRecord::TIMER, Dyn(0));
    if (shuriken) r.set(DispensedRecord::TYPE, Dyn("bone"));
    r.set(DispensedRecord::COOLDOWN, Dyn(1));
  }
  map.set(id, r);
  s.consume();
}

void splashPotion(Shot& s) {
  const ItemView stack = s.stack();
  // Any other potion stays in the slot. It is not dropped either, since this row has already
  // matched.
  if (ItemView::text(stack.extra(ItemExtra::CATEGORY)) != ItemExtra::SPLASH) return;
  const Dyn potionKind = stack.extra(ItemExtra::TYPE);
  // A copy: the flight completes its effects in place, and the stack keeps its own.
  Dyn effects = stack.extra(ItemExtra::EFFECTS);
  // Effects stored on the stack win; without them the record of its potion kind supplies them.
  // When both are missing, the flight gets an empty array instead of null.
  if (effects.isNull()) effects = PotionRecord(s.access.potionRecord(ItemView::text(potionKind))).effects();
  effects = effects.isNull() ? Dyn::array() : quorant::Helpers::clone(effects);
  const std::string id = s.access.uniqueID(s.world.splashPotions, "splashPotion");
  Dyn r = Dyn::record({{DispensedRecord::X, Dyn(s.dx)},
                       {DispensedRecord::Y, Dyn(s.dy)},
                       {DispensedRecord::SPEED_X, Dyn(migrateSpeed(s.f.dropX))},
                       {DispensedRecord::SPEED_Y, Dyn(migrateSpeed(1.5 * s.f.dropY))},
                       {DispensedRecord::ROTATION, Dyn(0.0)},
                       {DispensedRecord::TIMER, Dyn(0)},
                       {DispensedRecord::SHOT_BY, Dyn(s.shooter())},
                       {DispensedRecord::COOLDOWN, Dyn(1)},
                       {DispensedRecord::TYPE, potionKind},
                       {DispensedRecord::EFFECTS, effects},
                       {DispensedRecord::SHOW_PARTICLES, Dyn(stack.extra(ItemExtra::SHOW_PARTICLES).truthy())}});
  s.world.splashPotions.set(id, r);
  s.consume();
}

void raft(Shot& s) {
  if (s.front() != "wr") return;
  const std::string id = quorant::cat("raft", static_cast<int64_t>(std::floor(quorant::Random::uniform() * 1000000000)));
  // Entity y is the negated cell y and grows downwards. For a dispenser at y 5 with dropY 0 this
  // gives -5.5 - 10/30 = -5.83, a third of a block above its centre.
  s.world.rafts.set(id, DispensedRecord::raft(id, s.dx, -s.block.y - 0.5 + (s.f.dropY - 10) / 30.0));
  s.consume();
}

void cart(Shot& s) {
  // The offset lifts the cart onto the track. At y 5 with dropY 0, a rail in front gives -5.5 -
  // 1/3 = -5.83, and a rail one cell higher gives -6.83, exactly one block further up. With no
  // rail in either cell the cart stays in the slot.
  double offset = 0;
  if (s.front().starts_with("rail")) {
    offset = -1.0 / 3;
  } else if (s.aboveFront().starts_with("rail")) {
    offset = -4.0 / 3;
  } else {
    return;
  }
  const std::string id = s.access.uniqueID(s.world.carts, "cart");
  // The cart's type is whatever follows the first four letters of the kind, so a plain "cart" gets
  // an empty text. The prefix test in KIND_TABLE guarantees those four letters, without which
  // substr could throw.
  Dyn r = Dyn::record({{CartRecord::ID, Dyn(id)},
                       {CartRecord::X, Dyn(s.block.x + 0.5 + s.f.dropX / 20.0)},
                       {CartRecord::Y, Dyn(-s.block.y - 0.5 + s.f.dropY / 20.0 + offset)},
                       {CartRecord::SPEED_X, Dyn(0)},
                       {CartRecord::SPEED_Y, Dyn(0)},
                       {CartRecord::RIDDEN_BY, Dyn("")},
                       {CartRecord::ON_ACTIVATOR, Dyn(false)},
                       {CartRecord::TYPE, Dyn(s.kind.substr(4))},
                       {CartRecord::HEALTH, Dyn(3)},
                       {CartRecord::TILT, Dyn(0)},
                       {CartRecord::ON_RAIL, Dyn(0)}});
  s.world.carts.set(id, r);
  s.consume();
}

void litTNT(Shot& s) {
  if (s.front() != "air" && s.front() != "wr") return;
  // The counter is raised before use, and the same number goes into both the key and the record.
  const int32_t n = ++s.world.fallingBlockNum;
  s.world.fallingBlocks.set(FallingBlockRecord::recordKey(n),
                            FallingBlockRecord::litTNT(n, s.fx, s.fy, quorant::Random::uniform()));
  s.consume();
}

void egg(Shot& s) {
  // "egg" and the draw written with up to 15 significant digits, for fire eggs too.
  char digits[32];
  // Fifteen significant digits with sign, point and exponent stay well under 32 characters, so the
  // text is not cut.
  std::snprintf(digits, sizeof digits, "%.15g", quorant::Random::uniform());
  s.access.throwEgg(s.kind, quorant::cat("egg", digits), s.dx, s.dy, migrateSpeed(s.f.dropX),
                    migrateSpeed(s.f.dropY));
  s.consume();
}

void spawnEgg(Shot& s) {
  const std::string mob = ItemView::text(s.stack().extra(ItemExtra::TYPE));
  // Only a positive dropY is tripled. A value of 10 moves the mob 30/30 = 1 block down from the
  // dispenser's centre, while -10 moves it just a third of a block up.
  const double d = s.f.dropY > 0 ? s.f.dropY * 3.0 : s.f.dropY;
  // An egg naming no mob kind makes nothing and stays.
  if (s.access.spawnMob(mob, s.dx, -s.block.y - 0.5 + d / 30) == "undefined") return;
  s.consume();
}

void drop(Shot& s) { dispenser_shared::dropOne(s.block, s.f, s.slot, s.item); }

// --- the kinds that act on the cells in front and on the player ---

void bonemeal(Shot& s) {
  // The cell above is tried only when the front cell returns false, so one firing uses up at most
  // one item.
  if (bonemeal_rules::useBonemeal(s.access, s.world, s.fx, s.fy) ||
      bonemeal_rules::useBonemeal(s.access, s.world, s.fx, s.fy + 1))
    s.consume();
}

void hoe(Shot& s) {
  // Only "dt" is tilled; before any other cell the hoe takes no wear.
  if (s.front() != "dt") return;
  s.world.setFG(s.fx, s.fy, "farm");
  s.wear();
}

void compost(Shot& s) {
  const composter_rules::Composted done = composter_rules::dispenseIntoComposter(s.access, s.fx, s.fy, s.kind);
  // Every result but REFUSED uses up the item and shows particles, while the sound is kept for
  // RAISED.
  if (done == composter_rules::Composted::REFUSED) return;
  s.consume();
  if (done == composter_rules::Composted::RAISED) {
    // Picks one of crunch1 to crunch3: a draw of 0.5 gives 1 + 1 = 2.
    const auto n = 1 + static_cast<int32_t>(quorant::Random::uniform() * 3);
    // The sound's place is given relative to worldX and worldY, the position that dress compares
    // with as the player's.
    s.access.requestSound(quorant::cat("crunch", n), s.block.x - s.world.worldX, -s.block.y - s.world.worldY, 1, 1);
  }
  s.access.addParticles("grow", 0, 1, s.fx + 0.5, -s.fy - 0.5, true, Dyn());
}

void plant(Shot& s, std::string_view soil) {
  // Soil below the front cell means planting in front; soil in the front cell itself means
  // planting on top of it. With the front cell at height 5, soil at 4 plants at 5, and soil at 5
  // plants at 6. The target must be air, or the item stays.
  if (s.world.getFG(s.fx, s.fy - 1) == soil) {
    if (s.front() != "air") return;
    s.world.setFG(s.fx, s.fy, s.kind);
    s.consume();
  } else if (s.front() == soil) {
    if (s.aboveFront() != "air") return;
    s.world.setFG(s.fx, s.fy + 1, s.kind);
    s.consume();
  }
}

void emptyBucket(Shot& s) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> FILLS = {
      {{"wr", "wbk"}, {"la", "lbk"}, {"ad", "abk"}}};
  for (const auto& [liquid, bucket] : FILLS) {
    if (s.front() != liquid) continue;
    // Only a cell whose left level is exactly 10 can be scooped up; at a lower level both bucket
    // and liquid stay as they are.
    if (LiquidLevelsView(s.world.water.get(s.fx, s.fy)).left() != FULL_LIQUID) return;
    // The whole stack is filled; its count stays.
    s.stack().setType(bucket);
    s.access.requestRemove(s.fx, s.fy, true, false, true);
    return;
  }
}

void fullBucket(Shot& s) {
  if (s.front() != "air") return;
  // The table row admits just three kinds, so the last branch stands for "abk". A new bucket kind
  // needs its own case here and a pair in FILLS.
  const std::string_view liquid = s.kind == "wbk" ? "wr" : s.kind == "lbk" ? "la" : "ad";
  s.stack().setType("bk");
  // The levels go in before the id, so the liquid never stands in the cell without them. Both are
  // 10, which lets emptyBucket take the liquid up again.
  s.world.water.set(s.fx, s.fy, Dyn::array({Dyn(FULL_LIQUID), Dyn(FULL_LIQUID)}));
  s.world.setFG(s.fx, s.fy, liquid);
}

void dress(Shot& s, int32_t worn) {
  if (s.access.get_gamemode() == 3) return;
  // Both axes must be within reach: a player 1.1 away on each is dressed, one 1.2 away on either
  // is not.
  if (!(std::abs(s.access.get_worldX() - s.dx) < DRESS_REACH && std::abs(s.access.get_worldY() - s.dy) < DRESS_REACH))
    return;
  // Armour already worn is never replaced; the new piece then stays in the dispenser.
  if (ArmorView(s.access.getArmor(worn)).type() != "air") return;
  // A shallow copy of the extras.
  Dyn extras = Dyn::record();
  const Dyn given = s.stack().extras();
  // A stack without keyed extras still gives the armour an empty record.
  if (given.isKeyed())
    for (const std::string& key : given.keys()) extras.set(key, given.get(key));
  s.access.setArmor(worn, Dyn::array({Dyn(s.kind), s.stack().damageValue(), extras}));
  s.consume();
  s.access.updateArmorRenderers();
}

void flintAndSteel(Shot& s) {
  // The first mob close to the dispenser's own centre catches fire.
  const double cx = s.block.x + 0.5;
  const double cy = -s.block.y - 0.5;
  // Mobs come before fire: once one is lit the method returns, so a single use never does both.
  for (const std::string& id : s.world.mobs.keys()) {
    const MobRecord mob(s.world.mobs.get(id));
    if (std::abs(mob.x() - cx) < LIGHT_REACH && std::abs(mob.y() - cy) < LIGHT_REACH) {
      s.world.burningEntities.set(id, Dyn(true));
      s.wear();
      return;
    }
  }
  // If fire can exist in the front cell, that cell alone is considered, and it must be air.
  // Otherwise a front cell that can burn is lit from above. The tool wears only when fire is
  // really placed.
  if (fire_rules::canFireExistAt(s.access, s.fx, s.fy)) {
    if (s.front() != "air") return;
    s.world.setFG(s.fx, s.fy, "fire");
    s.wear();
  } else if (fire_rules::canBeOnFire(s.access, s.fx, s.fy)) {
    if (s.aboveFront() != "air") return;
    s.world.setFG(s.fx, s.fy + 1, "fire");
    s.wear();
  }
}

// The kind table, matched top to bottom: the first row that matches decides.
struct KindRow {
  // Plain function pointers, so the lambdas in the table cannot capture; all they need has to come
  // through the Shot.
  bool (*matches)(const Shot&);
  void (*act)(Shot&);
};
bool is(const Shot& s, std::initializer_list<std::string_view> kinds) {
  for (std::string_view k : kinds)
    if (s.kind == k) return true;
  return false;
}
// Order matters where rows overlap: a seed with a compost chance goes into a "cmp" in front before
// the planting row is asked. The last row matches everything and must stay last, or the rows after
// it would never be reached.
const std::array<KindRow, 24> KIND_TABLE = {{
    {[](const Shot& s) { return s.kind == "arrow"; }, [](Shot& s) { shoot(s, s.world.arrows, "arrow"); }},
    {[](const Shot& s) { return s.kind == "spear"; }, [](Shot& s) { shoot(s, s.world.spears, "spear"); }},
    {[](const Shot& s) { return s.kind == "bshur"; }, [](Shot& s) { shoot(s, s.world.shurikens, "shuriken"); }},
    {[](const Shot& s) { return s.kind == "potion"; }, splashPotion},
    {[](const Shot& s) { return s.kind == "raft"; }, raft},
    {[](const Shot& s) { return s.kind.starts_with("cart"); }, cart},
    {[](const Shot& s) { return s.kind == "bonem"; }, bonemeal},
    {[](const Shot& s) { return endsWith(s.kind, "Hoe"); }, hoe},
    {[](const Shot& s) { return s.front() == "cmp" && BlockTraits::isSet(s.kind, BlockProp::COMPOST_CHANCE); },
     compost},
    {[](const Shot& s) { return is(s, {"nw", "seed", "pseed", "bseed", "wseed", "carrot", "potato"}); },
     [](Shot& s) { plant(s, "farm"); }},
    {[](const Shot& s) { return s.kind == "sl"; }, [](Shot& s) { plant(s, "dt"); }},
    {[](const Shot& s) { return s.kind == "TNT"; }, litTNT},
    {[](const Shot& s) { return s.kind == "snowb"; }, [](Shot& s) { shoot(s, s.world.snowballs, "snowball"); }},
    {[](const Shot& s) { return s.kind == "bk"; }, emptyBucket},
    {[](const Shot& s) { return is(s, {"wbk", "lbk", "abk"}); }, fullBucket},
    {[](const Shot& s) { return s.kind == "egg"; }, egg},
    {[](const Shot& s) { return endsWith(s.kind, "Cap") || is(s, {"pk", "mh"}); }, [](Shot& s) { dress(s, 0); }},
    {[](const Shot& s) { return endsWith(s.kind, "Shirt"); }, [](Shot& s) { dress(s, 1); }},
    {[](const Shot& s) { return endsWith(s.kind, "Pants"); }, [](Shot& s) { dress(s, 2); }},
    {[](const Shot& s) { return endsWith(s.kind, "Shoes"); }, [](Shot& s) { dress(s, 3); }},
    {[](const Shot& s) { return s.kind == "megg"; }, spawnEgg},
    {[](const Shot& s) { return s.kind == "fireegg"; }, egg},
    {[](const Shot& s) { return s.kind == "fas"; }, flintAndSteel},
    {[](const Shot&) { return true; }, drop},
}};

}  // namespace dispenser_detail

Block_Dispenser::Block_Dispenser() : Block(classInfo()) {}

void Block_Dispenser::init() {
  // The shared code works on this local copy, so the drop values it sets reach the block only
  // through the two assignments below.
  DispenserFields f = fields();
  dispenser_shared::init(*this, f);
  dropX = f.dropX;
  dropY = f.dropY;
}

void Block_Dispenser::useEvent() { dispenser_shared::useEvent(*this, "Dispenser"); }

void Block_Dispenser::removeFromInventory(int32_t slot) { dispenser_shared::removeFromInventory(*this, slot); }

void Block_Dispenser::frameEvent() {
  Block::frameEvent();
  if (!world) return;
  // Keeps this block alive through the dispensing, which can change cells, because the puff still
  // uses it afterwards.
  quorant::Ref<Block> self(this);
  DispenserFields f = fields();
  const std::optional<dispenser_shared::Firing> firing = dispenser_shared::fire(*this, f);
  // Copied back before the early return, so that frames without a firing keep the change too.
  changeOfSignal = f.changeOfSignal;
  if (!firing) return;
  const int32_t slot = firing->slot;
  dispense(slot, dispenser_shared::slotItem(*this, slot));
  dispenser_shared::puff(*this, f, *firing);
}

void Block_Dispenser::dispense(int32_t slot, const quorant::Dyn& item) {
  using namespace dispenser_detail;
  // Without access the item stays put. The world is dereferenced below without a test, so callers
  // must have checked it, as frameEvent does.
  if (!access) return;
  const DispenserFields f = fields();
  Shot shot{*this,
            *world,
            *access,
            f,
            slot,
            item,
            ItemView(item).type(),
            dispenser_shared::frontX(*this, f),
            dispenser_shared::frontY(*this, f),
            dispenser_shared::dispenseX(*this, f),
            dispenser_shared::dispenseY(*this, f)};
  // The first match ends the search even if its action declines: a raft with no "wr" in front is
  // kept, not passed on to the drop row.
  for (const KindRow& row : KIND_TABLE) {
    if (!row.matches(shot)) continue;
    row.act(shot);
    return;
  }
}

}  // namespace varnel
