// The player's upkeep over time: food drains, a well-fed player heals, a starving one suffers,
// and the void below the world hurts. Food is compared in hunger points, food / 100, as a real
// number: integer points would count 901 to 999 as 9 and leave them unhealed.
#include "app/WorldStep.hpp"
#include "contract/GameShared.hpp"
#include "player/PlayerMovement.hpp"
#include "world/World.hpp"

namespace varnel {

namespace game_upkeep_detail {

double hungerPoints(const World& w) { return w.food / 100.0; }

constexpr int32_t STARVING_FLOOR = 5;  // starvation stops above this health
constexpr int32_t DRAIN = 3;
constexpr int32_t WALK_COST = 3;
constexpr int32_t SPRINT_COST = 5;
constexpr int32_t VOID_ROW = -5;
constexpr int32_t CREATIVE_VOID_ROW = -40;
constexpr double VOID_DAMAGE = 4;

}  // namespace game_upkeep_detail

void WorldStep::starve() {
  using namespace game_upkeep_detail;
  World& w = *game_.world;
  if (hungerPoints(w) < 1 && w.health > STARVING_FLOOR && w.difficulty != "peaceful") game_.ouch(1, 1, "hunger");
}

void WorldStep::drainHunger() {
  using namespace game_upkeep_detail;
  World& w = *game_.world;
  w.food -= DRAIN;
  double points = hungerPoints(w);
  if (points >= 6 && points <= 9) w.health += 1;
}

void WorldStep::regenerate() {
  using namespace game_upkeep_detail;
  World& w = *game_.world;
  if (hungerPoints(w) > 9 || w.difficulty == "peaceful") w.health += 1;
}

void WorldStep::upkeepPlayer() {
  using namespace game_upkeep_detail;
  World& w = *game_.world;
  if (game_.movement.blockY < VOID_ROW) game_.ouch(1, VOID_DAMAGE, "void");
  // The damage passes creative players by: this is how one leaves the void.
  if (w.gamemode == 1 && game_.movement.blockY < CREATIVE_VOID_ROW && w.dead == 0) w.dead = 1;
  if (game_.movement.keysX) w.food -= WALK_COST;
  if (game_.movement.leftSprinting > 0 || game_.movement.rightSprinting > 0) w.food -= SPRINT_COST;
}

}  // namespace varnel
