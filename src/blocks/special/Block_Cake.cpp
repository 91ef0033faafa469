#include "blocks/special/Block_Cake.hpp"

#include <algorithm>

#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Cake, "blocks.Block_Cake");

namespace cake_detail {
constexpr int32_t FOOD_PER_BITE = 200;
constexpr int32_t MOST_FOOD = 1000;
constexpr int32_t MOST_HEALTH = 20;
}  // namespace cake_detail

Block_Cake::Block_Cake() : Block(classInfo()) {}

int32_t Block_Cake::stateOf(const quorant::Dyn& state) { return state.isNumber() ? state.asInt() : WHOLE; }

// A cake with a state (loaded, moved with its snapshot) keeps it.
void Block_Cake::init() {
  registerFrameEvents();
  if (!world || !get_blockState().states1.isNull()) return;
  world->states.set(x, y, quorant::Dyn(WHOLE));
  editBlockState().states1 = quorant::Dyn(WHOLE);
}

void Block_Cake::useEvent() {
  if (!access || !world) return;
  WorldAccess& screen = *access;
  if (screen.get_food() > FULL_STOMACH) return;
  // The last bite replaces this object in its cell.
  quorant::Ref<Block> self(this);
  const int32_t n = static_cast<int32_t>(quorant::Random::uniform() * 4) + 1;
  screen.requestSound(quorant::cat("eat", n), 0, 0);
  eat();
  // Any state from the last bite's on is the last bite: a larger one (a command, an edited save)
  // must not leave a cake that feeds for ever.
  const int32_t state = stateOf(get_blockState().states1);
  if (state >= LAST_BITE) {
    screen.mineBlock(x, y, false);
    return;
  }
  world->states.set(x, y, quorant::Dyn(state + 1));
  editBlockState().states1 = quorant::Dyn(state + 1);
  redrawFromSnapshot();
}

void Block_Cake::feed() {
  WorldAccess& screen = *access;
  screen.set_food(std::min(screen.get_food() + cake_detail::FOOD_PER_BITE, cake_detail::MOST_FOOD));
}

void Block_Cake::eat() {
  if (!access) return;
  feed();
  access->set_health(std::min(access->get_health() + 1, cake_detail::MOST_HEALTH));
}

}  // namespace varnel
