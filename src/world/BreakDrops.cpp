/*
 * Works out what a broken block yields, from the block id, the held item and the cell's entries in
 * the world's maps. The rule sets communicate through flags: the hand and crop rules either drop
 * items themselves and set dropsHandled, or set dropSelf or leavesKept to steer generalRule. A row
 * that sets no flag leaves the block's ordinary drop to generalRule, so whatever it dropped
 * already comes on top. generalRule does not look at dropsHandled itself; the caller has to check
 * it first. Drops, orbs, sounds and tool wear all leave through the WorldAccess.
 */
#include "world/BreakDrops.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/DroppedItems.hpp"
#include "world/MiningRules.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace break_drops_detail {
int32_t floorOf(double v) { return static_cast<int32_t>(std::floor(v)); }
bool isOneOf(std::string_view id, std::initializer_list<std::string_view> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
// A state entry read as a number equal to n (a text or a missing entry is no number).
bool numberIs(const Dyn& v, double n) { return v.isNumber() && v.asFloat() == n; }
}  // namespace break_drops_detail

// The held item is read once, here. If wear() changes the tool later in the same break, the rules
// still count with the id, silk touch and fortune it started with.
BreakDrops::BreakDrops(WorldAccess& access, World& world, int32_t x, int32_t y, std::string id)
    : access(access), world(world), x(x), y(y), id(std::move(id)) {
  ItemView item(access.heldItem());
  held = item.typeValue().isNull() ? "air" : item.type();
  silkTouch = item.hasExtra("silkTouch");
  // The first level found, from the highest.
  if (item.hasExtra("fortune3"))
    fortune = 3;
  else if (item.hasExtra("fortune2"))
    fortune = 2;
  else if (item.hasExtra("fortune1"))
    fortune = 1;
}

double BreakDrops::r() { return quorant::Random::uniform(); }

// Gives 0 to fortune, evenly spread: with fortune 3 a draw of 0.8 gives floor(3.2) = 3. Without
// fortune it is 0, yet still uses up a draw.
int32_t BreakDrops::F() const { return break_drops_detail::floorOf(r() * (fortune + 1)); }

bool BreakDrops::fortuneBonus() const {
  // With fortune 3, floor(3r) is 0, 1 or 2 and the first two pass. With fortune 1 it would have to
  // be below 0. Without fortune no draw is made.
  return fortune >= 1 && break_drops_detail::floorOf(r() * fortune) < fortune - 1;
}

void BreakDrops::drop(std::string_view type, int32_t count, const Dyn& extras) {
  if (access.get_gamemode() == 1) return;
  // Grid rows count upwards while these world coordinates count the other way, hence the minus:
  // cell (3, 10) drops at (3.5, -10.5).
  dropped_items::addDrop(access, type, x + 0.5, -(y + 0.5), count, Dyn(), extras);
}

void BreakDrops::experience(int32_t amount) { access.dropXP(x + 0.5, -(y + 0.5), amount); }

void BreakDrops::glassSound() {
  double dx = x + 0.5 - access.get_worldX();
  double dy = -(y + 0.5) - access.get_worldY();
  access.requestSound(quorant::cat("glass", break_drops_detail::floorOf(3 * r()) + 1), dx, dy);
}

void BreakDrops::wear() { access.damageTool(); }

// The count comes as a callable so that its random draws happen only when something really drops.
// The result lets ore rows give experience only when the block was not kept whole.
template <typename Count>
bool BreakDrops::dropUnlessSilk(std::string_view type, Count count) {
  if (silkTouch) {
    dropSelf = true;
    return false;
  }
  drop(type, count());
  dropsHandled = true;
  return true;
}

// Read from the world's maps at the moment of the call, so the cell's entries must still be there
// when the rules run, or colours, names and damage are lost from the drop.
Dyn BreakDrops::state() const { return world.states.get(x, y); }
Dyn BreakDrops::state3() const { return world.states3.get(x, y); }

void BreakDrops::handRules() {
  using break_drops_detail::floorOf;
  using break_drops_detail::isOneOf;
  if (id == "snow") {
    // Shears and shovels set no flag, so the general rule gives the drop; anything else ends the
    // break with nothing.
    if (heldIsShears())
      wear();
    else if (!heldIsShovel())
      dropsHandled = true;
  } else if (id == "lgr") {
    if (heldIsShears()) {
      wear();
      dropSelf = true;
    }
  } else if (id == "moss") {
    if (heldIsShears())
      wear();
    else
      dropsHandled = true;
  } else if (id == "web") {
    if (silkTouch) {
      drop("web", 1);
      dropsHandled = true;
    } else if (fortune >= 1) {
      // One up to fortune pieces: fortune 3 and a draw of 0.9 give floor(2.7) + 1 = 3.
      drop("fiber", floorOf(r() * fortune) + 1);
      dropsHandled = true;
    }
  } else if (id == "dt") {
    if (break_drops_detail::numberIs(state(), 1) && silkTouch) {
      // Grown-over dirt keeps its grass.
      drop("dtg", 1);
      dropsHandled = true;
    }
  } else if (isOneOf(id, {"myc", "mobSpawner", "msb1", "msb2", "msb3", "msb4"})) {
    dropSelf = silkTouch;
  } else if (id == "shrub" || id == "ds") {
    if (heldIsShears()) {
      wear();
      dropSelf = true;
    } else if (silkTouch) {
      dropSelf = true;
    } else if (id == "ds") {
      // Drawn in its own statement because C++ does not fix which operand of + is evaluated first;
      // inside the sum, this draw and F's could swap. The other counts below do the same.
      int32_t n = floorOf(2 * r()) + 1;
      drop("st", n + F());
    }
  } else if (id == "lv") {
    if (heldIsShears() || silkTouch) {
      wear();
      leavesKept = true;
    }
  } else if (isOneOf(id, {"lv1", "lv2", "lv3", "lv4"})) {
    if (silkTouch) {
      drop(id, 1);
      dropsHandled = true;
    }
  } else if (id == "snowblock") {
    if (heldIsShears() || heldIsShovel()) {
      wear();
      dropSelf = true;
    } else {
      dropsHandled = true;
    }
  } else if (id == "boneb") {
    dropUnlessSilk("bone", [this] {
      int32_t n = floorOf(2 * r()) + 2;
      return n + F();
    });
  } else if (id == "books") {
    dropUnlessSilk("book", [] { return 3; });
  } else if (id == "gs" || id == "bdgs") {
    glassSound();
    dropUnlessSilk("gss", [this] {
      int32_t n = floorOf(2 * r()) + 1;
      // Adds 0 to fortune - 1, unlike F, so fortune 1 adds nothing here.
      return std::min(4, n + floorOf(r() * fortune));
    });
  } else if (id == "glow") {
    glassSound();
    // At least four, so exactly four without fortune.
    dropUnlessSilk("yellowdust", [this] {
      int32_t n = floorOf(4 * r()) + 1;
      // With fortune 3, n = 3 and F = 3 give 6; n = 1 and F = 1 would give 2 and are raised to 4.
      return std::max(4, n + F());
    });
  } else if (id == "cy1") {
    if (silkTouch)
      drop("cy1", 1);
    else
      drop("cy", 4);
    dropsHandled = true;
  } else {
    // A block without a group returns with no flag set and falls to the general rule. An empty
    // hand is looked up as "air", so it counts only if the group has that key.
    Dyn group = BlockData::get(id, BlockProp::DROPS_WITH);
    if (group.isNull()) return;
    if (!group.isKeyed() || !group.has(held)) {
      // Only the tools of its group get anything out of it.
      dropsHandled = true;
      return;
    }
    oreRules();
  }
}

void BreakDrops::oreRules() {
  using break_drops_detail::floorOf;
  // The bonus count of coal and diamonds: ceil(F / 1.5) + 1.
  auto bonusCount = [this] { return static_cast<int32_t>(std::ceil(F() / 1.5)) + 1; };
  if (id == "clore") {
    if (silkTouch) {
      dropSelf = true;
    } else {
      // The bonus is extra: dropsHandled stays false, so the general rule still gives the normal
      // drop. F of 0, 1, 2 or 3 adds 1, 2, 3 or 3.
      if (fortuneBonus()) drop("cl", bonusCount());
      experience(floorOf(2 * r() + 3));
    }
  } else if (id == "r") {
    dropSelf = silkTouch;
  } else if (id == "os") {
    if (dropUnlessSilk("oddrock", [this] { return F() + 3; })) experience(floorOf(3 * r() + 4));
  } else if (id == "ob") {
    access.unlockAchieve(27);
  } else if (id == "dmore") {
    access.unlockAchieve(29);
    if (silkTouch) {
      dropSelf = true;
    } else {
      if (fortuneBonus()) drop("dm", bonusCount());
      experience(floorOf(3 * r() + 10));
    }
  } else if (id == "egem") {
    if (silkTouch) {
      dropSelf = true;
    } else {
      experience(floorOf(2 * r() + 6));
      // With the bonus the gems replace the block's single gem.
      if (fortuneBonus()) {
        // F of 0, 1, 2 or 3 gives 1, 2, 2 or 3 gems.
        drop("egemd", static_cast<int32_t>(std::ceil(F() * 0.5)) + 1);
        dropsHandled = true;
      }
    }
  } else if (id == "gd") {
    access.unlockAchieve(28);
  } else if (id == "to") {
    if (dropUnlessSilk("topaz", [this] {
          int32_t n = floorOf(2 * r()) + 1;
          return n + F();
        }))
      experience(floorOf(2 * r() + 4));
  } else if (id == "lap") {
    if (dropUnlessSilk("ll", [this] {
          int32_t n = floorOf(6 * r()) + 1;
          // Fortune counts double here: 1 to 6 without it, at most 6 + 2 x 3 = 12 with fortune 3.
          return n + 2 * F();
        }))
      experience(floorOf(2 * r() + 4));
  } else if (id == "rs") {
    if (dropUnlessSilk("rsd", [this] {
          int32_t n = floorOf(2 * r()) + 4;
          return n + 2 * F();
        }))
      experience(floorOf(3 * r() + 4));
  }
}

void BreakDrops::cropRules() {
  using break_drops_detail::floorOf;
  using break_drops_detail::numberIs;
  // Null when the cell has no growth entry; numberIs then fails for both stages and the staged
  // crops add nothing.
  Dyn stage = world.wheat.get(x, y);
  // floor(3r + F): a ripe-enough crop's chance and count.
  auto threeRPlusF = [this] {
    // Drawn before F so that the order of the two draws is fixed. Without fortune the result
    // reaches 2 only for r of at least 2/3, one time in three.
    double a = 3 * r();
    return floorOf(a + F());
  };
  // Stage 7 always yields; stage 6 on a lucky draw (the draw happens only at stage 6).
  auto ripe = [&](auto&& stage6Test) { return (numberIs(stage, 6) && stage6Test()) || numberIs(stage, 7); };
  if (id == "seed") {
    if (!numberIs(stage, 7)) return;
    access.unlockAchieve(23);
    drop("wheat", 1);
    for (int i = 0; i < 2; ++i)
      if (threeRPlusF() >= 2) drop("seed", 1);
  } else if (id == "mel") {
    dropUnlessSilk("mels", [this] {
      int32_t n = floorOf(5 * r()) + 3;
      // The cap matters only with fortune: 7 + 3 would be 10 and becomes 9.
      return std::min(9, n + F());
    });
  } else if (id == "carrot") {
    // The carrot's stage-6 test adds floor(fortune x r + 1), not F.
    auto lucky = [this] {
      double a = 3 * r();
      // Without fortune the added part is already 1, so 3r + 1 reaches 2 for r of at least 1/3:
      // two times in three, twice the chance of the other stage-6 crops.
      return floorOf(a + floorOf(fortune * r() + 1)) >= 2;
    };
    if (ripe(lucky)) drop("carrot", 1);
  } else if (id == "potato" || id == "nw" || id == "bseed") {
    if (!ripe([&] { return threeRPlusF() >= 2; })) return;
    if (id == "potato") {
      if (r() < 0.2) drop("ppotato", 1);
      // Fresh draws, independent of the ripeness test: 1 to 3 without fortune, up to 6 with
      // fortune 3.
      drop("potato", threeRPlusF() + 1);
    } else if (id == "nw") {
      drop("nw", threeRPlusF() + 1);
    } else {
      drop("beet", floorOf(4 * r()) + 1);
    }
  }
}

void BreakDrops::generalRule() {
  using break_drops_detail::floorOf;
  using break_drops_detail::isOneOf;
  Dyn different = BlockData::get(id, BlockProp::DROP_DIFFERENT);
  // dropSelf, set by silk touch or shears in the earlier rules, overrides the replacement and
  // sends the block on to the rows below.
  if (!different.isNull() && !dropSelf) {
    // "na" drops nothing; the bed halves drop the bed in their colour.
    std::string type = mining_rules::generalDrop(access, id, true);
    Dyn extras;
    if (id == "bed1" || id == "bed2") extras = Dyn::record({{"type", state()}});
    drop(type, 1, extras);
    return;
  }
  // The block drops itself.
  // One roll against 10 - 2F: a 1 gives the rare drop (a sapling, a flint).
  auto rareRoll = [this] {
    double a = r();
    // Exactly one of 10 - 2F equal slots wins: one in ten at F = 0, one in four at F = 3. As F
    // never exceeds 3, there are at least four slots.
    return floorOf(a * (10 - 2 * F())) == 1;
  };
  if (id == "gs" || id == "bdgs") {
    Dyn colour = state();
    bool coloured = !colour.isNull() && !(colour.isString() && colour.asString().empty());
    drop(id, 1, coloured ? Dyn::record({{"type", colour}}) : Dyn());
  } else if (id == "lv") {
    if (leavesKept)
      drop("lv", 1);
    else if (rareRoll())
      drop("sl", 1);
  } else if (id == "lgr") {
    if (silkTouch || dropSelf) {
      drop("lgr", 1);
      return;
    }
    struct Try {
      int32_t perF, base;
      std::string_view type;
    };
    static constexpr Try SEED_TRIES[] = {{1, 5, "seed"}, {2, 30, "bseed"}, {3, 70, "pseed"}, {3, 90, "wseed"}};
    // Each try has its own F; the chance grows with fortune.
    for (const Try& t : SEED_TRIES) {
      double a = r();
      // The winning slots are base - 1 and up, so each point of F adds perF more. For "seed", F =
      // 0 wins on 1 slot of 5, F = 3 on 4 of 8. The tries are independent, so one break can give
      // several kinds or none.
      if (floorOf(a * (t.perF * F() + t.base)) >= t.base - 1) drop(t.type, 1);
    }
  } else if (id == "gv") {
    if (silkTouch || dropSelf)
      drop("gv", 1);
    else
      drop(rareRoll() ? "flint" : "gv", 1);
  } else if (isOneOf(id, {"carpet", "cloth", "bdcloth", "mh"})) {
    drop(id, 1, Dyn::record({{"type", state()}}));
  } else if (isOneOf(id, {"chest", "oven", "brew", "enchant", "dropper", "dispense"})) {
    // A custom name goes with the item. A container that never had a state entry (a generated
    // chest) gives extras holding "nameChange" null, which readers take as no name.
    Dyn name = (id == "dropper" || id == "dispense") ? state3() : state();
    bool unnamed = name.isString() && name.asString().empty();
    drop(id, 1, unnamed ? Dyn() : Dyn::record({{ItemExtra::NAME_CHANGE, name}}));
  } else if (id == "anvil") {
    drop(id, 1, Dyn::record({{"damage", state()}}));
  } else {
    drop(id, 1);
  }
}

}  // namespace varnel
