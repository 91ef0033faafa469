// The worn pieces on the player's figure.
//
// Four renderers in the figure's pool, made by the first frame: the head piece, the chest piece,
// the leggings and the boots (worn slots 0 to 3). Each frame turns the six body-part placements
// that the pose wrote (Game_drawPlayer.cpp) into one matrix per part and hands each piece its
// item, matrices, colour and hide flags. A placement counts in 1.5 / zoom blocks from the
// figure's feet; the tail of every part matrix undoes the figure's own offset and 2.727 scale and
// then applies the figure matrix, so the pieces keep their size in pixels while following the
// figure's facing, tilt and place.
#include <cmath>
#include <span>

#include "contract/GameShared.hpp"
#include "globalsave/GlobalSave.hpp"
#include "items/ItemView.hpp"
#include "player/PlayerModel.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/armor/Q_Boots.hpp"
#include "renderers/armor/Q_Chestplate.hpp"
#include "renderers/armor/Q_Helmet.hpp"
#include "renderers/armor/Q_Leggings.hpp"
#include "renderers/armor/WornArmor.hpp"
#include "world/World.hpp"

namespace varnel {

namespace player_model_draw_armor_detail {

enum Slot : size_t { HEAD_SLOT = 0, CHEST_SLOT = 1, LEGS_SLOT = 2, FEET_SLOT = 3 };

}  // namespace player_model_draw_armor_detail

void PlayerModel::makeArmorRenderers() {
  characterArmorRenderers = worn_armor::makeRenderers(characterPool, &game_.access);
}

void PlayerModel::renderArmor() {
  using namespace player_model_draw_armor_detail;
  if (characterArmorRenderers.size() < 4 || !game_.world) return;
  auto* helmet = dynamic_cast<Q_Helmet*>(characterArmorRenderers[HEAD_SLOT].get());
  auto* chest = dynamic_cast<Q_Chestplate*>(characterArmorRenderers[CHEST_SLOT].get());
  auto* legs = dynamic_cast<Q_Leggings*>(characterArmorRenderers[LEGS_SLOT].get());
  auto* feet = dynamic_cast<Q_Boots*>(characterArmorRenderers[FEET_SLOT].get());
  if (!helmet || !chest || !legs || !feet) return;
  if (!GlobalSave::showArmor) {
    helmet->remove();
    chest->remove();
    feet->remove();
    legs->remove();
    return;
  }
  if (armorOffsets.size() < ArmorOffset::PARTS) return;
  const World& w = *game_.world;
  const worn_armor::Pieces pieces{w.armorsAsItem(HEAD_SLOT), w.armorsAsItem(CHEST_SLOT), w.armorsAsItem(LEGS_SLOT),
                                  w.armorsAsItem(FEET_SLOT)};
  worn_armor::renderPieces(characterArmorRenderers,
                           std::span<ArmorOffset, ArmorOffset::PARTS>(armorOffsets.data(), ArmorOffset::PARTS), pieces,
                           characterQuad, game_.zoom, characterMatrix, charColor);
}

void PlayerModel::updateArmorRenderers() {
  // Slots, dispensers and wear may call this before the first frame has made the renderers.
  if (characterArmorRenderers.size() < 4) return;
  for (size_t i : {size_t(0), size_t(1), size_t(3), size_t(2)}) worn_armor::removePiece(*characterArmorRenderers[i]);
  renderArmor();
}

void PlayerModel::updateHeadOffset() {
  ArmorOffset& head = armorOffsets[0];
  head.x = 0;
  if (!game_.world || !game_.world->armors.isArray()) return;
  const ArmorView worn(game_.world->armors.get(0));
  if (worn.type() != "mh") return;
  head.x = 0.25;
  const quorant::Dyn extras = worn.extras();
  const quorant::Dyn kind = extras.isKeyed() ? extras.get(ItemExtra::TYPE) : quorant::Dyn();
  if (kind.isNull()) return;
  const std::string name = ItemView::text(kind);
  if (name == "creeper") {
    head.x = 1.5;
  } else if (name == "enderdragon") {
    head.x = -3.5;
    auto* helmet =
        characterArmorRenderers.empty() ? nullptr : dynamic_cast<Q_Helmet*>(characterArmorRenderers[0].get());
    if (!helmet) return;
    double& cache = helmet->dragonHeadAnimationCache;
    if (animate != 2) {
      // Once opened, the jaw runs on to the end of its cycle and rests at 1.
      if (cache > 1) {
        cache += 0.5;
        if (cache > 50) cache = 1;
      }
    } else {
      cache = 1 + std::fmod(0.5 * std::fabs(game_.world->xSpeed) + cache - 1, 50);
    }
  }
}

}  // namespace varnel
