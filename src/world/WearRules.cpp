#include "world/WearRules.hpp"

#include <cmath>

#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "world/WorldAccess.hpp"

namespace varnel::wear_rules {

using quorant::Dyn;

bool unbreakingLetsWear(const Dyn& extras) {
  auto draw = [](int32_t n) { return static_cast<int32_t>(std::floor(quorant::Random::uniform() * n)); };
  // The first level found decides, with one draw: 2/3, 1/2, 1/3 and 1/4 of the steps wear.
  if (extras.has("unbreaking1")) return draw(3) != 0;
  if (extras.has("unbreaking2")) return draw(2) != 0;
  if (extras.has("unbreaking3")) return draw(3) == 0;
  if (extras.has("unbreaking4")) return draw(4) == 0;
  return true;
}

void damageTool(WorldAccess& access) {
  if (access.get_gamemode() == 1) return;
  ItemView held(access.heldItem());
  std::string type = held.type();
  Dyn life = BlockData::get(type, BlockProp::LIFE);
  // A balloon carries its life in the balloon that flies from the hand.
  if (life.isNull() || type == "bl") return;
  Dyn extras = held.extras();
  if (extras.has(ItemExtra::UNBREAKABLE)) return;
  if (unbreakingLetsWear(extras)) {
    held.setDamage(held.damage() + 1);
    access.setHeldItem(held.value());
  }
  if (held.damageValue().asFloat() >= life.asFloat()) access.setHeldItem(ItemView::emptyItem());
}

void damageArmor(WorldAccess& access, int32_t index, double amount) {
  if (access.get_gamemode() == 1) return;
  ArmorView piece(access.getArmor(index));
  Dyn life = BlockData::get(piece.type(), BlockProp::LIFE);
  // Hats and empty slots have no life: they neither protect nor wear.
  if (life.isNull()) return;
  Dyn extras = piece.extras();
  if (extras.has(ItemExtra::UNBREAKABLE) || !unbreakingLetsWear(extras)) return;
  // A negative amount (a hit that heals) wears nothing rather than mending the piece.
  if (!(amount > 0)) amount = 0;
  double wear = piece.damageValue().asFloat() + std::floor(amount + 0.5);
  if (wear >= life.asFloat()) {
    access.setArmor(index, ArmorView::emptyPiece());
    access.updateArmorRenderers();
    return;
  }
  piece.setDamage(quorant::Mathz::truncateToInt(wear));
  access.setArmor(index, piece.value());
}

}  // namespace varnel::wear_rules
