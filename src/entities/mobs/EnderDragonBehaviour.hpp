// The ender dragon's behaviour, the hooks of its definition: its life every frame (flight
// between destinations, healing at the ender crystals, breaking blocks in the End, lava and acid,
// bursts of flame balls, the bite and the boss bar), and its death (at once for any dragon but
// the one world generation placed; for that one a twelve-second sequence that ends with the exit
// portal and the reward chest).
//
// The dragon's view (Entity_Mob_EnderDragon) is read for its clips and the points on its parts
// when the world has made it; without one every step that needs it is skipped and the head's
// heading counts as 0.
#pragma once

#include <cstdint>
#include <string>

namespace varnel {

class GameShared;
class World;
struct MobDefinition;

class EnderDragonBehaviour {
 public:
  static constexpr double MAX_HEALTH = 333;
  static constexpr double CRYSTAL_REACH_SQUARED = 900;  // 30 blocks, counted in whole blocks
  static constexpr int32_t LAVA_PERIOD = 20;            // frames, whatever the frame rate
  static constexpr int32_t BITE_COOLDOWN = 20;          // frames, whatever the frame rate
  static constexpr double BITE_DAMAGE = 3;
  static constexpr int32_t PORTAL_SCAN = 31;  // columns looked at for the portal's site
  static constexpr int32_t CHEST_SLOTS = 27;
  static constexpr int32_t OFFICIAL_KILL_ACHIEVEMENT = 36;

  // specialFunction: one frame of the dragon's life.
  static void live(GameShared& game, const std::string& id);
  // specialDeath: the kill. The official dragon starts its death sequence (and the world is saved
  // as it is at the kill); any other drops its scales and experience and is removed.
  static void kill(GameShared& game, const std::string& id);
  // specialDeathAnimation: one frame of the death sequence, the portal, chest and removal at its
  // end.
  static void dying(GameShared& game, const std::string& id);

  // Fills the dragon's three hook slots with these, run on the world's screen (nothing while the
  // world has none).
  static void install(World& world, MobDefinition& dragon);

  // The boss bar's frame for a health: 1 (empty) to 101 (full).
  static int32_t bossBarFrame(double health);
  // A period of n twenty-fifths of a second as the dragon counts it: int(fps x n) / 25 frames,
  // fractions kept.
  static double period(double twentyFifths);
};

}  // namespace varnel
