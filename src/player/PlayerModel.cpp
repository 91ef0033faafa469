// The drawing of the player: the figure cut from the skin, its pose and animation, the held item
// during a swing, and the placements of the worn pieces on the moving figure.
//
// The figure is one quad of `characterPool`, a matrix-state pool that mixes the block atlas and
// the skin per vertex ("texBlend" 1 reads the skin). Its local rectangle is one skin frame in
// thirtieths of a block (16/30 x 22/30); `characterMatrix` scales it by 2.727, flips it for the
// facing, tilts it about the feet and puts the feet 0.08 above the player's position, snapped to
// whole screen pixels. The worn pieces follow the same matrix (Game_drawArmor.cpp); their body
// part placements are written here, by pose, in units of 1.5 screen pixels from the feet.
#include "player/PlayerModel.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "blockdata/BlockData.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Cart.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "player/ItemUse.hpp"
#include "player/PlayerMovement.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Scene.hpp"
#include "renderers/Item.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/Textures.hpp"
#include "renderers/items/Q_FishingRod.hpp"
#include "shader/BlockShader.hpp"
#include "shader/TwoTexture.hpp"
#include "skins/SkinLoader.hpp"
#include "world/World.hpp"

namespace varnel {

namespace player_model_draw_player_detail {

using quorant::Dyn;

constexpr double FRAME_W = 16;  // one skin frame in pixels
constexpr double FRAME_H = 22;
constexpr double FIGURE_SCALE = 2.727;
constexpr double FEET_LIFT = 0.08;  // the feet stand this far above the player's position
constexpr double PI = 3.141592653589793;

// Poses (`Game::animate`).
enum Pose : int32_t {
  STANDING = 1,
  WALKING = 2,
  SWING = 3,
  HURT = 4,
  JUMPING = 5,
  SEATED = 6,
  CART_LEVEL = 7,
  CART_SLOPE_A = 8,
  CART_SLOPE_B = 9,
};

// Skin frames.
constexpr int32_t FRAME_STANDING = 0;
constexpr int32_t FRAME_SNEAKING = 6;
constexpr int32_t FRAME_JUMPING = 8;
constexpr int32_t FRAME_SWING = 9;
constexpr int32_t FRAME_CAST = 12;
constexpr int32_t FRAME_HURT = 14;
constexpr int32_t FRAME_SEATED = 15;
constexpr int32_t FRAME_CART = 16;

// Body-part placement records.
enum Part : size_t { HEAD = 0, BODY = 1, LEG1 = 2, LEG2 = 3, FOOT1 = 4, FOOT2 = 5 };

// The walking placements by skin frame n = 1 to 7 (index n - 1): 1 to 5 the walking cycle, 6 and
// 7 the sneak walk.
struct WalkRow {
  double headY, bodyY;
  double leg1X, leg1Y, leg1R;
  double leg2X, leg2Y, leg2R;
  double foot1X, foot1Y, foot1R;
  double foot2X, foot2Y, foot2R;
};
constexpr WalkRow WALK_ROWS[7] = {
    {-38.1, -17.5, -4.4, -8.5, 15, 2.9, -9.6, -30, -6.8, -3.0, 90, 7.0, -3.6, 30},
    {-38.1, -17.5, -6.0, -8.1, 30, 3.2, -10.1, -45, -9.6, -3.2, 90, 8.9, -6.2, 0},
    {-38.1, -17.5, -4.4, -8.4, 15, 2.9, -9.6, -30, -6.8, -2.9, 90, 7.0, -3.6, 30},
    {-36.3, -17.0, -1.2, -5.8, 15, -1.9, -5.9, 0, -2.5, -1.3, 75, 2.0, -0.5, 30},
    {-36.3, -17.0, -2.7, -8.7, 0, 3.0, -8.6, 0, -4.9, -1.9, 90, 4.6, -2.0, -90},
    {-33.6, -15.7, -2.1, -7.0, -30, 2.0, -7.0, 15, -3.4, -2.4, 90, 1.5, -2.6, 75},
    {-33.6, -15.7, -2.7, -8.7, 0, 2.9, -8.7, 0, -5.7, -2.5, 90, 5.0, -2.5, -90},
};

// The held item during a swing, by skin frame: its turn and where its centre hangs, in 1.5-pixel
// units from the feet.
struct HandPlacement {
  double theta, dx, dy;
};
HandPlacement handPlacement(int32_t frame) {
  switch (frame) {
    case 10:
      return {0.11944444444444445 * PI, -9.7, -38.0};
    case 12:
      return {0.61 * PI, -22.7, -18.1};
    case 13:
      return {0.8600000000000001 * PI, -19.9, -10.5};
    default:
      return {0.2661111111111111 * PI, -14.9, -35.5};  // 9 and 11
  }
}

void place(ArmorOffset& r, double x, double y, double rotation) {
  r.x = x;
  r.y = y;
  r.rotation = rotation;
}
void placeY(ArmorOffset& r, double y) { r.y = y; }

// The body-part placements of a pose; `n` is the skin frame shown by the walking pose and `s`
// whether the player sneaks or uses an item. A value a pose does not list keeps what it held.
void placeParts(std::vector<ArmorOffset>& o, int32_t pose, int32_t n, bool s) {
  if (pose == SWING) s = false;  // a swing stands as an upright figure does
  switch (pose) {
    case STANDING:
    case SWING:
      placeY(o[HEAD], s ? -35.3 : -36.6);
      o[BODY].x = 0;
      o[BODY].y = s ? -15.7 : -17;
      place(o[LEG1], -2.9, -8.9, 0);
      place(o[LEG2], 2.8, -8.9, 0);
      place(o[FOOT1], -5, -3, 90);
      place(o[FOOT2], s ? 4.4 : 4.7, -3, -90);
      break;
    case WALKING: {
      if (n < 1 || n > 7) break;
      const WalkRow& w = WALK_ROWS[n - 1];
      placeY(o[HEAD], w.headY);
      o[BODY].x = 0;
      o[BODY].y = w.bodyY;
      place(o[LEG1], w.leg1X, w.leg1Y, w.leg1R);
      place(o[LEG2], w.leg2X, w.leg2Y, w.leg2R);
      place(o[FOOT1], w.foot1X, w.foot1Y, w.foot1R);
      place(o[FOOT2], w.foot2X, w.foot2Y, w.foot2R);
      break;
    }
    case HURT:
      placeY(o[HEAD], -37.7);
      o[BODY].x = 0;
      o[BODY].y = -17;
      place(o[LEG1], -2.7, -11.5, 30);
      place(o[LEG2], 3.2, -10.9, -15);
      place(o[FOOT1], -5.3, -5, 90);
      place(o[FOOT2], 5.4, -5, -90);
      break;
    case JUMPING:
      placeY(o[HEAD], -38.8);
      o[BODY].x = 0;
      o[BODY].y = -17.5;
      place(o[LEG1], -6.1, -8, 30);
      place(o[LEG2], 3.1, -10, -45);
      place(o[FOOT1], -9.7, -3.1, 90);
      place(o[FOOT2], 8.9, -6, 0);
      break;
    case SEATED:
      placeY(o[HEAD], -36.1);
      o[BODY].x = -0.8;
      o[BODY].y = -15.7;
      place(o[LEG1], -4.5, -8.7, 11);
      o[LEG2].hide = true;
      place(o[FOOT1], -8.1, -3.5, 90);
      o[FOOT2].hide = true;
      break;
    default:  // in a cart: only the head piece shows
      placeY(o[HEAD], -37.9);
      o[BODY].x = 0;
      o[BODY].y = -21.7;
      for (size_t i = BODY; i <= FOOT2; ++i) o[i].hide = true;
      break;
  }
}

// The figure lowered into a cart, applied to the figure rectangle before the figure matrix.
quorant::Matrix4 cartShift(int32_t pose) {
  quorant::Matrix4 p;
  if (pose == CART_LEVEL) {
    p.translate(0.03333333333333333, -0.06444444444444446);
  } else if (pose == CART_SLOPE_A) {
    p.rotate2D(0.25 * PI).translate(-0.3788888888888889, 0.2611111111111111);
  } else {
    p.rotate2D(-0.25 * PI).translate(0.5455555555555556, -0.10333333333333335);
  }
  return p;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The player's own fishing line is out.
bool fishingLineOut(const World& w) {
  if (w.get_selectedInventoryItemType() != "fr" || !w.player) return false;
  return w.entities.has(std::string("bobber_") + w.player->id);
}

// The cart picture frame of the ridden cart: its view's, or level rail while the cart has none
// yet (its record is there but no view has been made for it).
int32_t cartFrame(const World& w) {
  Dyn view = w.entities.get(w.riding);
  if (view.isInstance())
    if (const auto* cart = dynamic_cast<const Entity_Cart*>(&view.object())) return cart->currentFrame;
  return 1;
}

}  // namespace player_model_draw_player_detail

PlayerModel::PlayerModel(GameShared& game) : game_(game) {}

PlayerModel::~PlayerModel() = default;

void PlayerModel::renderPlayer() {
  using namespace player_model_draw_player_detail;
  if (!game_.world || !game_.scene) return;  // a rules-only Game draws nothing
  World& w = *game_.world;

  // 1. The pose.
  if (hurtAnimation || !w.riding.empty() || game_.cantMove) miningAnimation = false;
  animate = STANDING;
  if (miningAnimation) {
    animate = SWING;
  } else {
    const bool steps =
        std::string_view(game_.movement.standingOn1) != "st" && std::string_view(game_.movement.standingOn2) != "st";
    if (game_.movement.wasFalling &&
        !BlockData::get(game_.movement.standingOn1, BlockProp::WALK_THROUGH_BLOCK_HIT).isNull() &&
        !BlockData::get(game_.movement.standingOn2, BlockProp::WALK_THROUGH_BLOCK_HIT).isNull() && steps) {
      animate = JUMPING;
    } else if (game_.movement.keysX && w.fly) {
      animate = JUMPING;
    } else {
      if (game_.movement.keysX && !game_.cantMove && std::fabs(w.xSpeed) > 0.25) animate = WALKING;
      if (animate == STANDING && fishingLineOut(w)) animate = SWING;
    }
  }
  if (hurtAnimation || w.dead != 0) animate = HURT;
  if (startsWith(w.riding, "raft") || (!w.riding.empty() && w.mobs.has(w.riding))) animate = SEATED;
  if (startsWith(w.riding, "cart")) {
    if (w.carts.has(w.riding)) {
      const int32_t f = cartFrame(w);
      if (f == 1)
        animate = CART_LEVEL;
      else if (f == 2)
        animate = characterXScale < 0 ? CART_SLOPE_A : CART_SLOPE_B;
      else if (f == 3)
        animate = characterXScale <= 0 ? CART_SLOPE_B : CART_SLOPE_A;
    } else {
      w.riding.clear();
    }
  }

  // 2. The sleep sequence may lay the figure down in a bed.
  runSleepSequence();

  // 3. The pools, the figure quad, the hand item and the worn pieces, on the first call.
  if (!characterPool) makePlayerPools();

  // 4. A new pose starts its animation from the beginning.
  if (animate != characterCurrentFrame) {
    characterCurrentFrame = animate;
    characterFrameTimer = 0;
    characterFrameNumber = 0;
  }

  // 5. The figure matrix: the camera offset and the position snapped to whole screen pixels.
  const double sw = game_.scene->get_width() * 0.5;
  const double sh = game_.scene->get_height() * 0.5;
  const auto snap = [this](double v) { return std::floor(v * game_.zoom) / game_.zoom; };
  characterMatrix.reset()
      .translate(-0.26666666666666666, -0.7333333333333333)
      .scale(FIGURE_SCALE * characterXScale, FIGURE_SCALE)
      .rotate2D(-characterRotation * PI / 180)
      .translate(snap(-game_.camera.x), snap(-game_.camera.y))
      .translate(snap(w.worldX), snap(w.worldY))
      .translate(0, -FEET_LIFT)
      .scale(game_.zoom, game_.zoom, game_.zoom)
      .translate(sw, sh);

  // 6. The colour: fully transparent from the 31st frame of death on and while invisible.
  const double f = w.dead < 31 && characterSkinVisible ? 1 : 0;
  const auto& t = characterColorTransform;
  charColor = {t[0], t[1], t[2], t[3] * f};
  const std::vector<double> offsets{t[4] * f, t[5] * f, t[6] * f, t[7] * f};

  // 7. The body parts show unless the pose hides them; the head piece always shows.
  for (size_t i = BODY; i <= FOOT2; ++i) armorOffsets[i].hide = false;

  // 8. The pose's skin frame and its timer.
  const bool paused = game_.get_pawsed();
  const bool s = game_.sneakingOrUsingItem();
  int32_t frame = FRAME_STANDING;
  switch (animate) {
    case STANDING:
      frame = s ? FRAME_SNEAKING : FRAME_STANDING;
      break;
    case WALKING:
      if (s) {
        if (characterWalkAnimation != 1) {
          characterWalkAnimation = 1;
          characterFrameTimer = 0;
        }
        frame = characterFrameTimer / 16 + 6;
        if (!paused) characterFrameTimer = (characterFrameTimer + 1) % 32;
      } else if (game_.movement.wasSprinting) {
        characterWalkAnimation = 2;
        frame = std::min(5, characterFrameTimer / 2 + 1);
        if (!paused) characterFrameTimer = (characterFrameTimer + 1) % 12;
      } else {
        characterWalkAnimation = 0;
        frame = std::min(5, characterFrameTimer / 4 + 1);
        if (!paused) characterFrameTimer = (characterFrameTimer + 1) % 22;
      }
      characterFrameNumber = frame;
      break;
    case SWING:
      characterFrameNumber = characterFrameTimer / 4 + FRAME_SWING;
      characterHandItemRenderer->set_item(w.inventoryItem(w.selectedInventoryItem));
      if (fishingLineOut(w)) {
        if (auto* rod = dynamic_cast<Q_FishingRod*>(characterHandItemRenderer->renderer.get())) rod->inHand = true;
        characterFrameNumber = FRAME_CAST;
      }
      frame = characterFrameNumber;
      break;
    case HURT:
      frame = FRAME_HURT;
      break;
    case JUMPING:
      frame = FRAME_JUMPING;
      break;
    case SEATED:
      frame = FRAME_SEATED;
      break;
    default: {  // in a cart
      frame = FRAME_CART;
      quorant::Matrix4 lowered = cartShift(animate);
      lowered.multiply(characterMatrix.values);
      characterMatrix = lowered;
      break;
    }
  }

  const quorant::QuadPoolEntity::AttribValues attribs{{"texBlend", Entity_Mob::blendMob},
                                                      {"color", quorant::Mathz::repeatArray(charColor, 6, false)},
                                                      {"colorOffset", quorant::Mathz::repeatArray(offsets, 6, false)}};
  const std::vector<double> vertices =
      quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, FRAME_W / 30, FRAME_H / 30), characterMatrix);
  characterPool->updateQuad(characterQuad, std::nullopt, quorant::Point(FRAME_W * frame, 0), std::nullopt, std::nullopt,
                            &vertices, nullptr, &attribs);
  placeParts(armorOffsets, animate, characterFrameNumber, s);

  if (animate == SWING) {
    // 9. The held item, turned and placed by the skin frame, facing with the figure.
    const HandPlacement h = handPlacement(characterFrameNumber);
    characterItemPool->transform.reset()
        .translate(-0.5, -0.5)
        .scale2D(14.467712)
        .rotate2D(h.theta)
        .translate(h.dx, h.dy)
        .scale2D(1.5 / game_.zoom)
        .scale(characterXScale, 1, 1)
        .translate(snap(-game_.camera.x), snap(-game_.camera.y))
        .translate(snap(w.worldX), snap(w.worldY))
        .translate(0, -FEET_LIFT)
        .scale(game_.zoom, game_.zoom, game_.zoom)
        .translate(sw, sh);
    game_.scene->draw(characterItemPool);
    if (!paused) characterFrameTimer = (characterFrameTimer + 1) % 20;
    if (characterFrameTimer == 0 && stopMiningAnimation) {
      stopMiningAnimation = false;
      miningAnimation = false;
    }
  } else if (animate == HURT) {
    if (!paused) characterFrameTimer = (characterFrameTimer + 1) % 12;
    if (characterFrameTimer == 0) hurtAnimation = false;
  }

  // 10 and 11. The readied bow or throwable, the worn pieces, then the figure's pool.
  renderBowDrawback();
  renderArmor();
  game_.scene->draw(characterPool);

  // 12. Eating and drinking, the player's visibility, then the head offset of worn mob heads.
  game_.itemUse.runEatingEffects();
  updateVisibility();
  updateHeadOffset();
}

void PlayerModel::makePlayerPools() {
  using namespace player_model_draw_player_detail;
  characterPool = QuadPoolEntity_MatrixState::atlasPool(shader::TwoTexture::getShader(shader::BlendMode::NORMAL), 1,
                                                        {{"texBlend", Entity_Mob::blendItems}});
  characterQuad =
      characterPool->addQuad(quorant::Vector3(0, 0, 0), quorant::Point(0, 0), quorant::Point(FRAME_W, FRAME_H));
  if (quorant::Ref<quorant::Image> skin = SkinLoader::playerSkinImage()) {
    characterPool->setTextureBuffer("texture2", skin);
    characterPool->setUniform("texSize2", {static_cast<double>(skin->width), static_cast<double>(skin->height)});
  }
  characterItemPool =
      QuadPoolEntity_MatrixState::atlasPool(shader::BlockShader::getShader(shader::BlendMode::NORMAL), 1);
  characterHandItemRenderer = quorant::makeRef<Item>(characterItemPool, 0, 0, &game_.access, Dyn::array());

  makeArmorRenderers();
}

}  // namespace varnel
