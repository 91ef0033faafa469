// Wear of the held tool and of worn armour.
#include <cmath>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "quorant/Random.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

bool Game::unbreakingLetsWear(const Dyn& extras) {
  auto draw = [](int32_t n) { return static_cast<int32_t>(std::floor(quorant::Random::uniform() * n)); };
  // The first level found decides, with one draw: 2/3, 1/2, 1/3 and 1/4 of the steps wear.
  if (extras.has("unbreaking1")) return draw(3) != 0;
  if (extras.has("unbreaking2")) return draw(2) != 0;
  if (extras.has("unbreaking3")) return draw(3) == 0;
  if (extras.has("unbreaking4")) return draw(4) == 0;
  return true;
}

void Game::damageTool() {
  if (access.get_gamemode() == 1) return;
  Dyn held = access.heldItem();
  std::string type = held.get(0).asString();
  Dyn life = BlockData::get(type, BlockProp::LIFE);
  // A balloon carries its life in the balloon that flies from the hand.
  if (life.isNull() || type == "bl") return;
  Dyn extras = held.get(3);
  if (extras.has("unbreakable")) return;
  if (unbreakingLetsWear(extras)) {
    held.set(2, Dyn(held.get(2).asInt() + 1));
    access.setHeldItem(held);
  }
  if (held.get(2).asFloat() >= life.asFloat()) access.setHeldItem(BlockTraits::emptyItem());
}

void Game::damageArmor(int32_t index, double amount) {
  if (access.get_gamemode() == 1) return;
  Dyn piece = access.getArmor(index);
  Dyn life = BlockData::get(piece.get(0).asString(), BlockProp::LIFE);
  // Hats and empty slots have no life: they neither protect nor wear.
  if (life.isNull()) return;
  Dyn extras = piece.get(2);
  if (extras.has("unbreakable") || !unbreakingLetsWear(extras)) return;
  double wear = piece.get(1).asFloat() + std::floor(amount + 0.5);
  if (wear >= life.asFloat()) {
    access.setArmor(index, Dyn::array({Dyn("air"), Dyn(0), Dyn::record()}));
    access.updateArmorRenderers();
    return;
  }
  piece.set(1, Dyn(static_cast<int32_t>(wear)));
  access.setArmor(index, piece);
}

}  // namespace varnel
