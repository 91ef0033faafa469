#include "entities/mobs/Entity_Mob_Spawnskin.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "contract/GameShared.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/armor/ArmorPlaces.hpp"
#include "renderers/armor/WornArmor.hpp"
#include "skins/SkinTextureManager.hpp"
#include "skins/WorldSkins.hpp"
#include "ui/Console.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_spawnskin_detail {

constexpr double U = MobDrawing::UNIT;
// The skin's 22 texels high become two blocks, as the player's figure.
constexpr double SIZE = 2.727081;
constexpr double FIGURE_X = -8 * U, FIGURE_Y = -22 * U;
// One skin column: 16 x 22 texels.
constexpr int32_t COLUMN_WIDTH = 16;
constexpr int32_t COLUMN_HEIGHT = 22;
// Skin columns: 0 standing, 1 to 5 walking, 8 jumping, 9 to 13 mining, 14 hurt.
constexpr int32_t STAND_COLUMN = 0;
constexpr int32_t FALL_COLUMN = 8;
constexpr int32_t MINE_COLUMN = 9;
constexpr int32_t HURT_COLUMN = 14;
constexpr int32_t LAST_WALK_COLUMN = 5;
constexpr int32_t WALK_CYCLE = 22;  // drawn frames: columns 1 to 4 for 4 each, 5 for 6
constexpr int32_t MINE_CYCLE = 20;
constexpr double FRAMES_PER_COLUMN = 0.25;  // a column lasts 4 frames
constexpr double FLAME_Y = -2.2366666666666664;
// The block's own quads: the body and the flame.
constexpr int32_t OWN_QUADS = 2;

// A stored number other than 0, or true.
bool nonZero(const quorant::Dyn& v) { return v.isBool() ? v.asBool() : v.isNumber() && v.asFloat() != 0; }
bool storedTrue(const quorant::Dyn& v) { return v.isBool() && v.asBool(); }
bool above0(const quorant::Dyn& v) { return v.isNumber() && v.asFloat() > 0; }

// What a render returns once the mob has removed itself: nothing of the view is read after.
const std::vector<int32_t> NO_QUADS;

}  // namespace entity_mob_spawnskin_detail

Entity_Mob_Spawnskin::Entity_Mob_Spawnskin() : Entity_Mob(classInfo()) {}

void Entity_Mob_Spawnskin::init() {
  firstFrame = true;
  armorOffsets = {};
  lastArmors.assign(worn_armor::SLOTS, quorant::Dyn());
  frameNumber = frameTimer = walkAnimation = 0;
  characterMatrix.reset();
  skinTexture = nullptr;
  // All spawn skins share a pool of their own, apart from the other kinds': its second texture
  // is the skins' texture instead of the mob sheet.
  entityPoolID = POOL;
  initMobEntity();
  if (!entity || !game) return;
  if (const quorant::Ref<SkinTextureManager>& skins = game->skins.spawnskinTextureManager;
      skins && skins->skinTexture) {
    entity->setTextureBuffer("texture2", skins->skinTexture);
    entity->setUniform(
        "texSize2", {static_cast<double>(skins->skinTexture->width), static_cast<double>(skins->skinTexture->height)});
  }
  armorRenderers = worn_armor::makeRenderers(entity, &game->access);
}

Entity_Mob_Spawnskin::Pose Entity_Mob_Spawnskin::poseFor(const quorant::Dyn& record, const quorant::Dyn& tmpRecord) {
  using namespace entity_mob_spawnskin_detail;
  const MobRecord mob(record);
  const MobTmpRecord tmp(tmpRecord);
  Pose pose = STAND;
  if (storedTrue(tmp.raw(MobTmpRecord::MINING_ANIMATION))) {
    pose = MINE;
  } else if (nonZero(mob.raw(MobRecord::WAS_FALLING)) && storedTrue(mob.raw(MobRecord::FALLING))) {
    pose = FALL;
  } else {
    const quorant::Dyn keys = mob.get(MobRecord::KEYS);
    const bool held =
        keys.isKeyed() && (storedTrue(keys.get(MobRecord::KEY_LEFT)) || storedTrue(keys.get(MobRecord::KEY_RIGHT)));
    if (held && std::fabs(mob.numberOr0(MobRecord::SPEED_X)) > FrameRate::migrateSpeed(2)) pose = WALK;
  }
  if (above0(tmp.raw(MobTmpRecord::HURT_ANIMATION)) || above0(mob.raw(MobRecord::DEAD))) pose = HURT;
  return pose;
}

bool Entity_Mob_Spawnskin::layoutPass(const worn_armor::Pieces& pieces, int32_t& count) {
  using namespace entity_mob_spawnskin_detail;
  bool inPlace = worn_armor::refreshBlock(armorRenderers, pieces, quadPositions.empty() ? 0 : quadPositions.front(),
                                          OWN_QUADS, count);
  if (firstFrame) {
    inPlace = false;
    firstFrame = false;
  }
  return inPlace;
}

bool Entity_Mob_Spawnskin::blockStays(const worn_armor::Pieces& pieces, int32_t count) {
  using namespace worn_armor;
  if (quadPositions.size() != 2) return false;
  const int32_t first = quadPositions.front();
  const int32_t last = quadPositions.back();
  if (last - first + 1 != count) return false;
  // The pieces must already stand where the hand-over in block order puts them: each on the run
  // right after the one before, the first right after the body, the flame right after the last.
  int32_t next = first + 1;
  for (std::size_t slot : BLOCK_ORDER) {
    if (slot >= armorRenderers.size()) return false;
    const Q_Base& r = *armorRenderers[slot];
    if (!pieces[slot].isArray()) {
      if (!r.quadPositions.empty()) return false;
      continue;
    }
    if (!holdsRunAt(r, next)) return false;
    next += quadCount(r);
  }
  if (next != last) return false;
  // With the block given back, the search for `count` free quads from 0 finds `first` again
  // exactly when the quad before it is taken (no free run reaches into the block from the left)
  // and no free run before it is long enough.
  if (first > 0 && entity->isFree(first - 1)) return false;
  return entity->nearestConsecutiveEmpty(count, 0) >= first;
}

void Entity_Mob_Spawnskin::layOut(const quorant::Dyn& armor, const worn_armor::Pieces& pieces, int32_t count) {
  using namespace worn_armor;
  if (!layOutAnewForTests && blockStays(pieces, count)) {
    // Laid out anew, every quad would come back to the slot it holds and every piece would be
    // remade as it is, so they stay. The body and the pieces are rewritten whole by this frame's
    // drawing, and so is a lit flame (its vertices, clip and every attribute). An unlit flame is
    // written as a size alone and keeps its corner, so the flame's quad is given back and taken
    // again as the fresh layout leaves it (a point at the origin) unless it is that point
    // already. The plain pool's test reads the stored values as they are, which is what the
    // matrix-state pool stores for the origin while its matrix is the identity (as between
    // drawings).
    const int32_t last = quadPositions.back();
    if (fire) return;
    flameAtRest_ = entity->quorant::QuadPoolEntity::holdsEmptyQuadAt(last, quorant::Vector3(0, 0, 0));
    if (!flameAtRest_) {
      entity->removeQuad(last);
      entity->updateQuad(last, std::nullopt, std::nullopt, quorant::Point(0, 0));
    }
    return;
  }
  destroy();
  layOutBlock(*entity, armorRenderers, armor, count, quadPositions);
}

void Entity_Mob_Spawnskin::placePieces(Pose pose) {
  using namespace entity_mob_spawnskin_detail;
  for (std::size_t p = ArmorOffset::CHESTPLATE; p < ArmorOffset::PARTS; ++p) armorOffsets[p].hide = false;
  if (pose == HURT)
    armor_places::place(armorOffsets, armor_places::HURT);
  else if (pose == FALL)
    armor_places::place(armorOffsets, armor_places::JUMP);
  else if (pose == WALK)
    armor_places::place(armorOffsets, armor_places::walkColumn(std::clamp(frameNumber, 1, LAST_WALK_COLUMN)));
  else
    armor_places::place(armorOffsets, armor_places::STAND);
}

void Entity_Mob_Spawnskin::drawBody(int32_t column) {
  using namespace entity_mob_spawnskin_detail;
  const quorant::Rectangle& slot = skinTexture->rect;
  entityMatrix = characterMatrix;
  MobDrawing::part(*this, 0, quorant::Rectangle(slot.x + COLUMN_WIDTH * column, slot.y, COLUMN_WIDTH, COLUMN_HEIGHT));
}

void Entity_Mob_Spawnskin::renderArmor() { renderArmor(worn_armor::piecesOf(get_armor()), false); }

void Entity_Mob_Spawnskin::renderArmor(const worn_armor::Pieces& pieces, bool justHandedOver) {
  if (quadPositions.empty()) return;
  // The pieces take the figure's tint and fade.
  armorColor_.assign({colorTransform[0], colorTransform[1], colorTransform[2], colorTransform[3] * alpha});
  worn_armor::renderPieces(armorRenderers, armorOffsets, pieces, quadPositions.front(), game ? game->zoom : 30,
                           characterMatrix, armorColor_, justHandedOver);
}

const std::vector<int32_t>& Entity_Mob_Spawnskin::render(int32_t) {
  using namespace entity_mob_spawnskin_detail;
  Entity_Mob::render();
  if (!game || !world || !game->skins.spawnskinTextureManager) return quadPositions;
  const MobRecord mob(record());
  const MobTmpRecord tmp(world->mobTmpData.isKeyed() ? world->mobTmpData.get(id) : quorant::Dyn());

  // Asked for on every drawing, which keeps the slot; the first asking starts the skin's load.
  const std::string skin = mob.raw(MobRecord::SKIN).toString();
  skinTexture = &game->skins.spawnskinTextureManager->getTextureSlot(skin);
  if (skinTexture->failed) {
    Console::newLine("[INFO] Failed to load mob skin " + skin);
    // The pass holds this view while it runs: nothing of it is touched after the removal.
    const std::string mobId = id;
    removeMob(mobId);
    return NO_QUADS;
  }
  if (!entity) return quadPositions;

  flameAtRest_ = false;
  const Pose pose = poseFor(mob.value(), tmp.value());
  // Nothing below changes the armour: the pieces the layout pass hands over are the ones the
  // chain places.
  const quorant::Dyn armor = get_armor();
  const worn_armor::Pieces pieces = worn_armor::piecesOf(armor);
  int32_t count = OWN_QUADS;
  if (!layoutPass(pieces, count) || quadPositions.size() < 2) layOut(armor, pieces, count);
  if (pose != currentFrame) {
    currentFrame = pose;
    frameNumber = frameTimer = 0;
  }
  characterMatrix.reset().translate(FIGURE_X, FIGURE_Y);
  MobDrawing::closeChain(*this, characterMatrix, SIZE, figureTurn_);

  switch (pose) {
    case STAND:
      drawBody(STAND_COLUMN);
      break;
    case WALK:
      if (walkAnimation != 0) frameTimer = walkAnimation = 0;
      frameNumber = std::min(LAST_WALK_COLUMN, static_cast<int32_t>(std::floor(frameTimer * FRAMES_PER_COLUMN)) + 1);
      frameTimer = (frameTimer + 1) % WALK_CYCLE;
      drawBody(frameNumber);
      break;
    case MINE:
      // The pose's first frame shows the column its counters were reset to.
      drawBody(frameNumber);
      frameTimer = (frameTimer + 1) % MINE_CYCLE;
      frameNumber = static_cast<int32_t>(std::floor(frameTimer * FRAMES_PER_COLUMN)) + MINE_COLUMN;
      if (frameTimer == 0) tmp.set(MobTmpRecord::MINING_ANIMATION, quorant::Dyn(false));
      break;
    case HURT:
      drawBody(HURT_COLUMN);
      break;
    case FALL:
      drawBody(FALL_COLUMN);
      break;
  }
  placePieces(pose);
  {
    const worn_armor::AtlasBlend atlas(*entity);
    renderArmor(pieces, true);
  }
  // An unlit flame that already rests at the origin would be rewritten as it stands while the
  // pool is at rest (the hidden flame keeps its corner and a zero clip): the write is left out.
  const QuadPoolEntity_MatrixState* pool = QuadPoolEntity_MatrixState::of(entity.get());
  if (!(flameAtRest_ && pool && pool->atRest()))
    MobDrawing::flame(*this, quadPositions.size() - 1, MobDrawing::FLAME_SCALE, 0, FLAME_Y);
  return quadPositions;
}

void Entity_Mob_Spawnskin::destroy() {
  for (const quorant::Ref<Q_Base>& r : armorRenderers)
    if (r) worn_armor::removePiece(*r);
  Entity_Mob::destroy();
}

void Entity_Mob_Spawnskin::updateAlpha() {
  Entity_Mob::updateAlpha();
  // A mob without a slot (all were busy) has no area in the texture: it does not show.
  if (skinTexture) alpha *= skinTexture->rect.get_width() != 0 ? 1 : 0;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Spawnskin, "entities.Entity_Mob_Spawnskin");

}  // namespace varnel
