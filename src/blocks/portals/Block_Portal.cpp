/*
 * Counts the frames the player spends in this one cell and asks for the journey when the count is
 * full. Sparkles and sound come first, so they go on during the grace, while the travel logic
 * below them returns early.
 */
#include "blocks/portals/Block_Portal.hpp"

#include <cmath>

#include "quorant/Quorant.hpp"
#include "quorant/Random.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Portal, "blocks.Block_Portal");

Block_Portal::Block_Portal() : Block(classInfo()) {}

void Block_Portal::init() { registerFrameEvents(); }

bool Block_Portal::touches(int32_t x, int32_t y, double worldX, double worldY) {
  // The column matches for worldX from x - 0.5 up to x + 1.5: a player at 4.7 touches columns 4
  // and 5.
  const bool column = std::floor(worldX - 0.5) == x || std::floor(worldX + 0.5) == x;
  // Entity y runs downward, so it is negated. The 0.1 lets a player just under a row's edge count
  // as in it: 2.95 becomes 3.05, row 3.
  const double row = std::floor(0.1 - worldY);
  return column && (row == y || row + 1 == y);
}

void Block_Portal::hum() {
  // Once per 80 seconds on average.
  if (!(quorant::Random::uniform() < FrameRate::oncePer(2000))) return;
  const int32_t n = static_cast<int32_t>(quorant::Random::uniform() * 5 + 1);
  mostRecentSound = access->requestFollowedSound(quorant::cat("Portal", n), x - world->worldX, -y - world->worldY);
}

void Block_Portal::frameEvent() {
  Block::frameEvent();
  if (!access || !world) return;
  const uint32_t engineTick = quorant::Quorant::instance ? quorant::Quorant::instance->tick : 0;
  if (access->particleLevel() > 1 && engineTick % 2 == 0)
    access->addParticles("portal", 1, 0, x + 0.5, -y - 0.5, false, quorant::Dyn());
  hum();
  if (mostRecentSound) {
    const double dx = x - world->worldX;
    mostRecentSound->set_volume(access->getVolumeToPlayer(dx, -y - world->worldY));
    mostRecentSound->set_pan(access->getPanToPlayer(dx));
  }
  const bool inside = touches(x, y, world->worldX, world->worldY);
  if (giveItASecond >= 1) {
    --giveItASecond;
    // One frame inside during the grace is enough; the flag is cleared only by a later frame
    // outside.
    if (inside) startedOutHitting = true;
    return;
  }
  if (!inside) {
    startedOutHitting = false;
    q = 0;
    return;
  }
  if (startedOutHitting) return;  // in since the grace: out first
  // The equality asks once per stay, on the 100th frame; q then runs on until the player steps out
  // and resets it.
  if (++q == TRAVEL_FRAMES) access->usePortalNether();
}

}  // namespace varnel
