#include "blocks/plants/Block_Pumpkin.hpp"

#include "quorant/Random.hpp"
#include "renderers/StateValues.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Pumpkin, "blocks.Block_Pumpkin");

Block_Pumpkin::Block_Pumpkin() : Block(classInfo()) {}

bool Block_Pumpkin::completesGolem() {
  if (!access || access->getFG(x, y - 1) != "snowblock" || access->getFG(x, y - 2) != "snowblock") return false;
  const int32_t cx = x;
  const int32_t cy = y;
  WorldAccess& screen = *access;
  screen.spawnMob("snowgolem", cx + 0.5, 1.5 - cy);
  // Emptying the pumpkin's own cell replaces this object while it runs: only locals from here.
  screen.requestRemove(cx, cy - 2, false, false, true);
  screen.requestRemove(cx, cy - 1, false, false, true);
  screen.requestRemove(cx, cy, false, false, true);
  return true;
}

void Block_Pumpkin::init() {
  if (completesGolem()) return;
  if (!world || !get_blockState().states1.isNull()) return;
  const quorant::Dyn face(quorant::Random::uniform() < CARVED_CHANCE ? 2 : 1);
  world->states.set(x, y, face);
  editBlockState().states1 = face;
}

int32_t Block_Pumpkin::nextFace(const quorant::Dyn& state) {
  const int32_t face = state_values::integerValue(state) % FACES;
  // A negative state (an edited save, a command) starts the round again rather than naming no face.
  return (face < 0 ? face + FACES : face) + 1;
}

void Block_Pumpkin::useEvent() {
  if (!world || world->get_selectedInventoryItemType() != "Shear") return;
  const quorant::Dyn face(nextFace(world->states.get(x, y)));
  world->states.set(x, y, face);
  editBlockState().states1 = face;
  redrawFromSnapshot();
}

}  // namespace varnel
