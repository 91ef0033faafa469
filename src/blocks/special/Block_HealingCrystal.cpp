/*
 * Every frame moves a counter on, measures the distance to the player, and either aims the beam or
 * hides it. The counter also runs while nobody is near, so the first healing may come at once or
 * nearly a period after the player steps in.
 */
#include "blocks/special/Block_HealingCrystal.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "renderers/blocks/Q_HealingCrystal.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_HealingCrystal, "blocks.Block_HealingCrystal");

namespace {
constexpr int32_t SPECTATOR = 3;
constexpr int32_t MAX_HEALTH = 20;
constexpr int32_t MAX_FOOD = 1000;
constexpr double HEAL_PERIOD = 50;  // twenty-fifths of a second
}  // namespace

Block_HealingCrystal::Block_HealingCrystal() : Block(classInfo()) {}

void Block_HealingCrystal::init() { registerFrameEvents(); }

void Block_HealingCrystal::showBeam(double rotation, double length) {
  auto* beam = dynamic_cast<Q_HealingCrystal*>(renderer.get());
  if (!beam) return;
  alpha = 1;
  beam->alpha = 1;
  beam->rotation = rotation;
  beam->width = length;
  beam->update();
}

void Block_HealingCrystal::hideBeam() {
  auto* beam = dynamic_cast<Q_HealingCrystal*>(renderer.get());
  // A hidden beam is left alone, so the renderer is updated only when it goes out.
  if (alpha == 0 || !beam) return;
  alpha = 0;
  beam->alpha = 0;
  beam->update();
}

void Block_HealingCrystal::frameEvent() {
  Block::frameEvent();
  ticky = (ticky + 1) % CYCLE;
  if (!access || !world) return;
  if (access->get_gamemode() != SPECTATOR) {
    // From the crystal's centre to the point a block over the player's feet.
    const double dy = y + 0.5 + world->worldY - 1;
    const double dx = x + 0.5 - world->worldX;
    const double d = std::sqrt(dy * dy + dx * dx);
    if (d < REACH) {
      // World y runs downward: for a crystal at 0, 0 and a player at 2.5, 0.5 the differences are
      // 0 and 2, a level beam at 0 degrees.
      showBeam(std::atan2(world->worldY - 1 + y + 0.5, world->worldX - x - 0.5) * 180 / std::numbers::pi, d);
      if (ticky % FrameRate::periodFrames(HEAL_PERIOD) == 0) {
        access->set_health(std::min(access->get_health() + 1, MAX_HEALTH));
        access->set_food(std::min(access->get_food() + 2, MAX_FOOD));
      }
      return;
    }
  }
  hideBeam();
}

}  // namespace varnel
