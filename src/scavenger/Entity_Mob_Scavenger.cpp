// The other member's figure: made for the member, following its reports each frame, and leaving.
// Its drawing is in Entity_Mob_Scavenger_drawing.cpp.
#include "scavenger/Entity_Mob_Scavenger.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "contract/GameShared.hpp"
#include "contract/ParticleSpan.hpp"
#include "items/ItemView.hpp"
#include "quorant/Image.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/Quorant.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/Item.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/armor/WornArmor.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "skins/SkinTextureManager.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_scavenger_detail {

// The figure is drawn a sixth of a block above where it stands, as every mob.
constexpr double DRAW_LIFT = 1.0 / 6;
// A report is followed for at most nine ticks: an older one counts its age modulo 10.
constexpr uint32_t EXTRAPOLATED_TICKS = 10;
// Reported speeds are in thirtieths of a block per tick.
constexpr double SPEED_UNIT = 30;
// A dead member tips over within this many frames.
constexpr double TIP_FRAMES = 40;
constexpr double TIP_DEGREES = 90;
constexpr int32_t ON_SCREEN_MARGIN = 2;
// The leaver's puff: over the body, 4 particles per particle level.
constexpr int32_t PUFF_PER_LEVEL = 4;
constexpr double PUFF_HALF_WIDTH = 0.25;
constexpr double BODY_HEIGHT = 5.0 / 3;

}  // namespace entity_mob_scavenger_detail

QUORANT_REGISTER_CLASS(Entity_Mob_Scavenger, "entities.Entity_Mob_Scavenger");

Entity_Mob_Scavenger::Entity_Mob_Scavenger() : Entity_Mob(classInfo()) {}

Entity_Mob_Scavenger::~Entity_Mob_Scavenger() = default;

Entity_Mob_Scavenger::Entity_Mob_Scavenger(const std::string& memberId, GameShared* game, World* world,
                                           EntityPool* players)
    : Entity_Mob_Scavenger() {
  // A container of its own: the figure is in no world map, so it has no record.
  construct(memberId, game, world, quorant::Dyn::record());
  scavengerMemberObject = ScavengerManager::getMember(memberId);
  entityPool = players;
  entityPoolID = POOL;
  initMobEntity();
  if (!entity) return;
  // The party's skins in place of the mob sheet.
  if (const quorant::Ref<SkinTextureManager>& skins = ScavengerManager::playerSkinsTexture;
      skins && skins->skinTexture) {
    entity->setTextureBuffer("texture2", skins->skinTexture);
    entity->setUniform(
        "texSize2", {static_cast<double>(skins->skinTexture->width), static_cast<double>(skins->skinTexture->height)});
  }
  armorRenderers = worn_armor::makeRenderers(entity, game ? &game->access : nullptr);
  characterHandItemRenderer =
      quorant::makeRef<Item>(entity, 0, 0, game ? &game->access : nullptr, quorant::Dyn::array());
}

void Entity_Mob_Scavenger::run() {
  using namespace entity_mob_scavenger_detail;
  // Drawn where the previous frame left it.
  movieX = get_x();
  movieY = get_y() - DRAW_LIFT;
  const std::shared_ptr<Scavenger_Member> member = scavengerMemberObject;
  if (!member) return;
  if (member->removeOnGameOver) {
    remove();
    return;
  }
  Scavenger_Member::MobData& d = member->mobData;

  const uint32_t now = quorant::Quorant::instance ? quorant::Quorant::instance->tick : 0;
  const double ticks = static_cast<double>(static_cast<uint32_t>(now - d.lastTick) % EXTRAPOLATED_TICKS);
  xPos = d.x + d.xSpeed / SPEED_UNIT * ticks;
  yPos = d.y - d.ySpeed / SPEED_UNIT * ticks;
  if (d.collideY != 0) yPos = std::min(yPos, d.collideY);
  currentFrame = quorant::Mathz::truncateToInt(d.characterCurrentFrame);
  if (d.lastTick == 0) {
    frameNumber = quorant::Mathz::truncateToInt(d.characterFrameNumber);
    frameTimer = quorant::Mathz::truncateToInt(d.characterFrameTimer);
  }
  sneaking = d.sneaking;
  wasSprinting = d.wasSprinting;
  if (d.xSpeed != 0) scaleX = d.xSpeed > 0 ? 1 : -1;

  if (d.dead >= 1) {
    if (colorTransform[1] != DYING_TINT[1]) colorTransform = DYING_TINT;
    const double side = scaleX == 1 ? -1 : 1;
    rotation = std::sqrt(std::min(1.0, d.dead / TIP_FRAMES)) * TIP_DEGREES * side;
    d.dead += 1;
  } else {
    if (colorTransform[1] != NO_TINT[1]) colorTransform = NO_TINT;
    rotation = 0;
  }

  if (world && onScreen(ON_SCREEN_MARGIN) && d.dimension == world->sceneNum) {
    render();
    wasOnScreen = true;
    return;
  }
  if (wasOnScreen) {
    if (entity)
      for (int32_t index : quadPositions) entity->updateQuad(index, std::nullopt, std::nullopt, quorant::Point(0, 0));
    wasOnScreen = false;
  }
  if (handItemIsDisplaying) {
    collapseHandItem();
    handItemIsDisplaying = false;
  }
  // Away until the next report puts a real position back.
  d.x = Scavenger_Member::HIDDEN;
  d.y = Scavenger_Member::HIDDEN;
}

void Entity_Mob_Scavenger::remove() {
  using namespace entity_mob_scavenger_detail;
  // The member may hold the last reference to this figure.
  quorant::Ref<Entity_Mob_Scavenger> self(this);
  if (game) {
    game->addParticles("slime", 0, PUFF_PER_LEVEL, ParticleSpan{xPos - PUFF_HALF_WIDTH, 2 * PUFF_HALF_WIDTH},
                       ParticleSpan{yPos - BODY_HEIGHT, BODY_HEIGHT});
    if (world) game->requestSound("scavengerPlayerLeft", xPos - world->worldX, yPos - world->worldY);
  }
  if (scavengerMemberObject && scavengerMemberObject->entity.get() == this) scavengerMemberObject->entity = nullptr;
  destroy();
}

void Entity_Mob_Scavenger::destroy() {
  for (const quorant::Ref<Q_Base>& r : armorRenderers)
    if (r) worn_armor::removePiece(*r);
  // The hand item too: a figure that goes while it mines would leave the item on the screen.
  if (characterHandItemRenderer) characterHandItemRenderer->destroy();
  handItemIsDisplaying = false;
  Entity_Mob::destroy();
}

void Entity_Mob_Scavenger::updateAlpha() {
  Entity_Mob::updateAlpha();
  // A slot without a picture area (every slot busy) shows nothing rather than another skin.
  if (skinTexture) alpha *= skinTexture->rect.get_width() != 0 ? 1 : 0;
}

std::string Entity_Mob_Scavenger::get_name() const {
  return scavengerMemberObject ? scavengerMemberObject->username : std::string();
}

quorant::Dyn Entity_Mob_Scavenger::get_keys() const { return quorant::Dyn::record(); }

quorant::Dyn Entity_Mob_Scavenger::get_effects() const { return quorant::Dyn::record(); }

quorant::Dyn Entity_Mob_Scavenger::get_armor() const {
  return quorant::Dyn::array(
      {ItemView::emptyItem(), ItemView::emptyItem(), ItemView::emptyItem(), ItemView::emptyItem()});
}

quorant::Dyn Entity_Mob_Scavenger::getArmorExtras(int32_t) const { return quorant::Dyn::record(); }

}  // namespace varnel
