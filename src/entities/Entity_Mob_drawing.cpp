// Mob drawing: the shared pool "mob", the per-tick display update (animation, position, scale,
// alpha, flames, name tag) and the name tag's text.
//
// One pool, one quad entity and one draw for all mobs of all kinds: its shader mixes the block
// atlas (held items, armour) and the mob sheet per vertex, so one batch holds both.
#include <cmath>
#include <memory>
#include <string>

#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobTick.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/Vector3.hpp"
#include "render/WorldView.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "shader/TwoTexture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace entity_mob_drawing_detail {

// Mobs are drawn a sixth of a block above their feet.
constexpr double DRAW_LIFT = 1.0 / 6;
constexpr double BABY_SCALE = 0.7;
// |speedX| above this walks: 2 at the 30-frame tuning.
constexpr double WALK_SPEED = 2 * 0.5;
// Both limits are half-sides of a square, measured on each axis separately and exclusive: a
// pointer 1.9 right of and 1.9 below the mob still counts, one exactly 2 away on either axis does
// not.
constexpr double TAG_NEAR_POINTER = 2;
constexpr double TAG_NEAR_PLAYER = 4;
constexpr double TAG_SCALE = 1.375;
constexpr double TAG_TEXT_SCALE = 1.25;
constexpr uint32_t TAG_SHADOW = 0xFF000000;
constexpr uint32_t TAG_TEXT = 0xFFFFFFFF;
constexpr double TAG_ALIAS_BLEED = 1;

}  // namespace entity_mob_drawing_detail

// The shared entity is bound before the base class builds the quads. hasRendered is read back by
// renderMob, to decide on a last invisible draw, and by holdDyingFrame, to tell whether a frame
// was ever chosen.
const std::vector<int32_t>& Entity_Mob::render(int32_t quadCount) {
  initMobEntity();
  Entity_Base::render(quadCount);
  if (showNametag) renderNametag();
  hasRendered = true;
  return quadPositions;
}

// Does nothing once the view has its entity. The first mob to get here creates the pool and later
// ones find it under the same entityPoolID; without a game the view stays unbound and the next
// render tries again.
void Entity_Mob::initMobEntity() {
  if (entity) return;
  if (!entityPool) {
    if (!game) return;
    // Taken by reference, so the assignment below fills the slot in worldView itself.
    std::shared_ptr<EntityPool>& pool = game->worldView.entityPools[entityPoolID];
    if (!pool) {
      quorant::Ref<QuadPoolEntity_MatrixState> drawable = QuadPoolEntity_MatrixState::atlasPool(
          shader::TwoTexture::getShader(shader::BlendMode::NORMAL), 0, {{"texBlend", blendMob}});
      pool = std::make_shared<EntityPool>(entityPoolID, drawable, getEntityScale());
    }
    // Only a bare pointer is kept: the shared_ptr in worldView owns the pool, which has to outlive
    // its use here.
    entityPool = pool.get();
  }
  entity = entityPool->entity;
  if (!entity) return;
  entity->forceNoCulling = true;
  if (quorant::Ref<quorant::Image> sheet = quorant::AssetManager::getImage("mobs")) {
    entity->setTextureBuffer("texture2", sheet);
    entity->setUniform("texSize2", {static_cast<double>(sheet->width), static_cast<double>(sheet->height)});
  }
}

bool Entity_Mob::mobOnScreen() const {
  const MobDefinition* def = definition();
  return onScreen(def ? def->get_minimumRenderDistance() : MobDefinition::DEFAULT_MINIMUM_RENDER_DISTANCE);
}

// The presence of the effect is enough, its level is not looked at. An invisible mob still goes
// through render, with alpha 0.
void Entity_Mob::updateAlpha() {
  Dyn effects = get_effects();
  alpha = effects.isKeyed() && effects.has("invisibility") ? 0 : 1;
}

void Entity_Mob::renderMob(std::string_view mobId) {
  if (!world) return;
  renderMob(mobId, MobRecord(world->mobs.get(mobId)));
}

void Entity_Mob::renderMob(std::string_view mobId, const MobRecord& record) {
  using namespace entity_mob_drawing_detail;
  if (!world) return;
  MobRecord mob = record;
  if (!mob.exists()) return;
  const MobDefinition* def = world->mobData.find(mob.typeView());
  // A player record is handled as if it had no definition: default render distance, no animation
  // choice and no special rendering.
  if (def && def->kind == MobKind::PLAYER) def = nullptr;

  // The view's own record is the one found here (the tick's case): its place and kind are read once.
  const bool onScreenNow =
      mobId == id ? onScreenAt(mob.x(), mob.y(),
                               def ? def->get_minimumRenderDistance() : MobDefinition::DEFAULT_MINIMUM_RENDER_DISTANCE)
                  : mobOnScreen();
  if (!onScreenNow) {
    // A drawn mob leaving the view is drawn once more, invisible; then it is left alone.
    if (hasRendered && alpha != 0) {
      // Zero alpha also marks the last draw as done, since the next off-screen call then fails the
      // test above. updateAlpha restores it when the mob comes back into view.
      alpha = 0;
      render();
    }
    return;
  }
  MobTmpRecord tmp(world->mobTmpData.isKeyed() ? world->mobTmpData.get(mobId) : Dyn());
  updateAlpha();

  if (def && def->animations) {
    Dyn keys = get_keys();
    const bool moving = keys.get(MobRecord::KEY_LEFT).truthy() || keys.get(MobRecord::KEY_RIGHT).truthy();
    // Counts one step per call and is never wrapped here; frameOf does that. It must advance
    // before the animation is chosen, because a change resets it to 0 and a new animation would
    // otherwise start at step 1.
    mob.set(MobRecord::ANIMATION_FRAME,
            Dyn(quorant::Mathz::truncateToInt(mob.numberOr0(MobRecord::ANIMATION_FRAME) + 1)));
    auto choose = [&mob](const Dyn& chosen) {
      if (!mob.raw(MobRecord::ANIMATION_TYPE).deepEquals(chosen)) {
        mob.set(MobRecord::ANIMATION_FRAME, Dyn(0));
        mob.set(MobRecord::ANIMATION_TYPE, chosen);
      }
    };
    // The same for a name, compared as text before any value is made of it: the animation
    // stays the same from frame to frame, and a new value each time was the tick's allocation.
    auto chooseName = [&mob, &choose](std::string_view chosen) {
      const Dyn current = mob.raw(MobRecord::ANIMATION_TYPE);
      if (!(current.isString() && current.asString() == chosen)) choose(Dyn(chosen));
    };
    const std::string forced = tmp.textOrEmpty(MobTmpRecord::ANIMATION_OVERRIDE);
    if (!forced.empty()) {
      Dyn chosen(forced);
      // An unknown override is dropped from the tmp record and the animation type becomes null for
      // this call, so later calls can choose by the mob's state again.
      if (!def->animation(forced)) {
        quorant::trace(quorant::cat("Couldn't find animation '", forced, "' for ", mob.type()));
        tmp.set(MobTmpRecord::ANIMATION_OVERRIDE, Dyn());
        chosen = Dyn();
      }
      choose(chosen);
    } else {
      // The first match wins: eating, sitting, falling, then walk. The first three also need the
      // definition to have that animation, otherwise the next one is tried. Walking needs a held
      // key as well as speed, so a mob merely pushed by a current stays idle.
      std::string_view chosen = "idle";
      if (mob_tick::truthy(mob.raw(MobRecord::EATING)) && def->animation("eating"))
        chosen = "eating";  // grazing
      else if (mob.isSet(MobRecord::SITTING) && def->animation("sitting"))
        chosen = "sitting";
      else if (mob.isSet(MobRecord::FALLING) && def->animation("falling"))
        chosen = "falling";
      else if (moving && std::fabs(get_speedX()) > WALK_SPEED)
        chosen = "walk";
      chooseName(chosen);
    }
    const int32_t target = frameOf(def->animation(mob.textOrEmpty(MobRecord::ANIMATION_TYPE)), mob, tmp);
    if (currentFrame != target) currentFrame = target;
  }

  placeAsRecorded(mob);
  fire = world->burningEntities.isKeyed() && world->burningEntities.has(std::string(mobId));
  nameTagBehavior();
  // Runs after place, alpha, fire and name tag are set and just before the draw, so nothing above
  // overwrites what it changes.
  if (def && def->specialRendering) def->specialRendering(std::string(mobId));
  render();
}

void Entity_Mob::placeAsRecorded(const MobRecord& mob) {
  using namespace entity_mob_drawing_detail;
  movieX = mob.x();
  movieY = mob.y() - DRAW_LIFT;
  const double baby = mob.isBaby() ? BABY_SCALE : 1;
  // A nonzero direction, which tickGravityAndWalking stores for a push to the right, mirrors the
  // mob. A baby facing right gets scaleX -0.7 and scaleY 0.7.
  scaleX = (mob.integerOr0(MobRecord::DIRECTION) != 0 ? -1 : 1) * baby;
  scaleY = baby;
}

// Without an animation the result is frame 1 plus the tmp record's offset.
int32_t Entity_Mob::frameOf(const MobAnimation* anim, const MobRecord& mob, const MobTmpRecord& tmp) {
  int32_t frame = 1;
  if (anim && !anim->frames.empty()) {
    // With a frameDelay of 5 and 4 frames, counter 17 gives 3.4 and index 3; counter 23 gives 4.6,
    // wraps to 0.6 and shows index 0 again.
    const double steps = mob.numberOr0(MobRecord::ANIMATION_FRAME) / anim->frameDelay;
    const double length = static_cast<double>(anim->frames.size());
    const int32_t index = quorant::Mathz::truncateToInt(std::fmod(steps, length));
    // fmod keeps the sign, so a negative counter can give a negative index; anything out of range
    // shows the first frame.
    frame = anim->frames[static_cast<size_t>(index >= 0 && index < static_cast<int32_t>(length) ? index : 0)];
    const std::string variant = mob.textOrEmpty(MobRecord::VARIANT);
    if (!variant.empty())
      if (std::optional<int32_t> offset = anim->variantOffset(variant)) frame += *offset;
  }
  const double offset = MobValue::number(tmp.raw(MobTmpRecord::ANIMATION_OFFSET)).value_or(0);
  return quorant::Mathz::truncateToInt(offset + frame);
}

// Chooses a frame only for a view that was never drawn; any other keeps the one it last showed.
// Unlike renderMob it neither advances the counter nor writes to the record.
void Entity_Mob::holdDyingFrame(const MobDefinition& def, const MobRecord& mob) {
  if (hasRendered || !world || !def.animations) return;
  const MobTmpRecord tmp(world->mobTmpData.isKeyed() ? world->mobTmpData.get(id) : Dyn());
  const std::string type = mob.textOrEmpty(MobRecord::ANIMATION_TYPE);
  currentFrame = frameOf(def.animation(type.empty() ? "idle" : type), mob, tmp);
}

void Entity_Mob::nameTagBehavior() {
  using namespace entity_mob_drawing_detail;
  const std::string name = get_name();
  if (!game || !world || name.empty()) {
    showNametag = false;
    return;
  }
  const quorant::Point& pointer = game->mouseWorldPosition;
  // The pointer must be near both the mob and the player, so a mob up to almost 6 blocks from the
  // player on an axis can still show its tag.
  showNametag =
      std::fabs(pointer.x - get_x()) < TAG_NEAR_POINTER && std::fabs(pointer.y - get_y()) < TAG_NEAR_POINTER &&
      std::fabs(pointer.x - world->worldX) < TAG_NEAR_PLAYER && std::fabs(pointer.y - world->worldY) < TAG_NEAR_PLAYER;
  if (showNametag) nametagText = name;
}

void Entity_Mob::renderNametag() {
  const MobDefinition* def = definition();
  const double top = def ? def->collisionBounds.y : 0;
  // y grows downward, so this is one block above the top of the collision box: y 10 with a bounds
  // top of -2 puts the tag at 7.
  renderNametagAt(top + get_y() - 1);
}

void Entity_Mob::renderNametagAt(double tagY) {
  using namespace entity_mob_drawing_detail;
  if (!game || !game->scene || !world) return;
  const double zoom = game->zoom;
  // Written this way round to reject NaN too; zoom is a divisor below.
  if (!(zoom > 0)) return;
  // Rounds down to a whole screen pixel: at zoom 32, 10.3 becomes 329 / 32 = 10.28125, which the
  // later scaling turns into exactly 329.
  const auto snap = [zoom](double v) { return std::floor(v * zoom) / zoom; };
  const double w = game->scene->get_width(), h = game->scene->get_height();
  struct Layer {
    std::string key;
    uint32_t color;
    double scale;
    double nudge;
  };
  // The shadow comes first so that the text is drawn after it. The keys differ by mob and by
  // layer, so no two share a cache entry.
  const Layer layers[] = {
      {quorant::cat("nametag", id, "shadow"), TAG_SHADOW, TAG_SCALE, 1},
      {quorant::cat("nametag", id), TAG_TEXT, TAG_TEXT_SCALE, 0},
  };
  for (const Layer& layer : layers) {
    quorant::Ref<quorant::BitmapFontEntity> text =
        TextCache::get(layer.key, nametagText, std::nullopt, Fonts::get_volter(), quorant::Color(layer.color),
                       layer.scale, quorant::TextAlignment::CENTER, TAG_ALIAS_BLEED);
    if (!text) continue;
    // The division by zoom cancels the later scaling, so the tag keeps its size on screen at every
    // zoom. The nudge follows that scaling and is therefore one screen pixel, not one block.
    text->transform.reset()
        .scale2D(TAG_SCALE / zoom)
        .translate(snap(get_x()), snap(tagY))
        .translate(snap(-game->camera.x), snap(-game->camera.y))
        .scale(zoom, zoom, zoom)
        .translate(w / 2 + layer.nudge, h / 2 + layer.nudge);
    text->layer = 1;
    game->scene->draw(text);
  }
}

// Blanks only this mob's quads in the shared entity. Their indices stay in quadPositions.
void Entity_Mob::hideRendering() {
  if (!entity) return;
  for (int32_t index : quadPositions)
    entity->updateQuad(index, quorant::Vector3(), quorant::Point(), quorant::Point(), quorant::Point());
}

}  // namespace varnel
