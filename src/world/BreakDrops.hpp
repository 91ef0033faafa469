// The per-block drop rules of a break: what a block drops and how many, how silk touch, fortune
// and shears change that, which blocks give experience or unlock an achievement, and which keep
// their colour, name or damage in the dropped item.
//
// The world screen's mineBlock fixes the working values of one break in a BreakDrops and then runs the three
// rule sets in order: the hand rules (player breaks only), the crop rules (every break) and,
// unless an earlier rule finished the drops, the general rule. Every chance is a fresh draw of
// quorant::Random, taken in the order the rule reads it.
#pragma once

#include <cstdint>
#include <string>

#include "quorant/Dyn.hpp"

namespace varnel {

class World;
class WorldAccess;

class BreakDrops {
 public:
  // The working values of a break of `id` at (x, y) of `world`, read from what the player holds
  // now (a natural break reads them too: they steer the crop and general rules). The drops,
  // orbs, sounds, achievements and wear go through `access`.
  BreakDrops(WorldAccess& access, World& world, int32_t x, int32_t y, std::string id);

  WorldAccess& access;
  World& world;
  int32_t x;
  int32_t y;
  std::string id;
  std::string held;  // the held id; "air" for an empty hand
  bool silkTouch = false;
  int32_t fortune = 0;        // 0 to 3
  bool dropSelf = false;      // the block drops itself instead of its "dropDifferent"
  bool dropsHandled = false;  // the drops are finished: the general rule is skipped
  bool leavesKept = false;    // leaves cut with shears or silk touch drop themselves

  // Table 1: the rules of a break by the player's hand; the first row that names the id applies.
  void handRules();
  // Table 2: the crop rules, for every break.
  void cropRules();
  // The block's "dropDifferent" id, or the block itself with the extras it keeps.
  void generalRule();

  // A dropped item at the centre of the cell (never in creative mode).
  void drop(std::string_view type, int32_t count, const quorant::Dyn& extras = quorant::Dyn());
  // Experience orbs at the centre of the cell (in every game mode).
  void experience(int32_t amount);
  // One of "glass1" to "glass3" at the cell.
  void glassSound();

 private:
  static double r();
  // floor(r x (fortune + 1)), a fresh draw.
  int32_t F() const;
  // Fortune 2 gives the bonus half of the time, fortune 3 two times in three, fortune 1 never.
  bool fortuneBonus() const;
  // Table 1's rows for the blocks with a "dropsWith" record (ores and stone), once the held id
  // is one of its keys.
  void oreRules();
  bool heldIsShears() const { return held == "Shear"; }
  bool heldIsShovel() const { return held.ends_with("Shovel"); }
  void wear();
  // Silk touch keeps the block whole (it drops itself); otherwise `type` drops count() times and
  // the drops are done. True when it dropped.
  template <typename Count>
  bool dropUnlessSilk(std::string_view type, Count count);
  // The cell's state entry, and its third state (droppers and dispensers keep their name there).
  quorant::Dyn state() const;
  quorant::Dyn state3() const;
};

}  // namespace varnel
