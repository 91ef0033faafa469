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

#include "app/GameShared.hpp"
#include "items/ItemView.hpp"
#include "persistence/GlobalSave.hpp"
#include "player/PlayerModel.hpp"
#include "renderers/armor/Q_Boots.hpp"
#include "renderers/armor/Q_Chestplate.hpp"
#include "renderers/armor/Q_Helmet.hpp"
#include "renderers/armor/Q_Leggings.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "world/World.hpp"

namespace varnel {

namespace player_model_draw_armor_detail {

enum Slot : size_t { HEAD_SLOT = 0, CHEST_SLOT = 1, LEGS_SLOT = 2, FEET_SLOT = 3 };

}  // namespace player_model_draw_armor_detail

void PlayerModel::makeArmorRenderers() {
  characterArmorRenderers = {quorant::makeRef<Q_Helmet>(characterPool), quorant::makeRef<Q_Chestplate>(characterPool),
                             quorant::makeRef<Q_Leggings>(characterPool), quorant::makeRef<Q_Boots>(characterPool)};
  for (const quorant::Ref<Q_Base>& piece : characterArmorRenderers) piece->access = &game_.access;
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
  std::vector<ArmorOffset>& o = armorOffsets;
  const World& w = *game_.world;

  o[2].buildPart(2, game_.zoom, characterMatrix);
  o[3].buildPart(3, game_.zoom, characterMatrix);
  legs->parentColor = charColor;
  legs->setItem(w.armorsAsItem(LEGS_SLOT), characterQuad, o[2].matrix, o[3].matrix, o[2].hide, o[3].hide).update();

  o[4].buildPart(4, game_.zoom, characterMatrix);
  o[5].buildPart(5, game_.zoom, characterMatrix);
  feet->parentColor = charColor;
  feet->setItem(w.armorsAsItem(FEET_SLOT), characterQuad, o[4].matrix, o[5].matrix, o[4].hide, o[5].hide).update();

  o[1].buildPart(1, game_.zoom, characterMatrix);
  chest->parentColor = charColor;
  chest->setItem(w.armorsAsItem(CHEST_SLOT), characterQuad, o[1].matrix, o[1].hide).update();

  o[0].buildPart(0, game_.zoom, characterMatrix);
  helmet->parentColor = charColor;
  helmet->setItem(w.armorsAsItem(HEAD_SLOT), characterQuad, o[0].matrix, o[0].hide).update();
}

void PlayerModel::updateArmorRenderers() {
  // Slots, dispensers and wear may call this before the first frame has made the renderers.
  if (characterArmorRenderers.size() < 4) return;
  for (size_t i : {size_t(0), size_t(1), size_t(3), size_t(2)}) {
    if (auto* piece = dynamic_cast<Q_WornPiece*>(characterArmorRenderers[i].get())) piece->remove();
    else if (auto* pair = dynamic_cast<Q_WornPair*>(characterArmorRenderers[i].get())) pair->remove();
  }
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
    auto* helmet = characterArmorRenderers.empty() ? nullptr : dynamic_cast<Q_Helmet*>(characterArmorRenderers[0].get());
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
