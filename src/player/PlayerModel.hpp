// The player's figure as drawn: the pools, pose, walk frame, colour and worn pieces of the
// player model and the readied bow, kept between frames, and the drawing that updates them.
//
// Owned by the world screen (`Game::model`), which forwards the drawing methods it names to it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"
#include "quorant/Matrix4.hpp"
#include "renderers/armor/ArmorOffset.hpp"

namespace varnel {

class GameShared;
class Item;
class Q_Base;
class QuadPoolEntity_MatrixState;

using ColorTransform = std::array<double, 8>;

// The fields of the player model, reachable by name through the world screen.
#define VARNEL_PLAYER_MODEL_FIELDS(X)                                                   \
  /* The figure: its pools, quad, transform and the frame of its walk. */               \
  X(quorant::Ref<QuadPoolEntity_MatrixState>, characterPool)                            \
  X(quorant::Ref<QuadPoolEntity_MatrixState>, characterItemPool)                        \
  X(quorant::Ref<Item>, characterHandItemRenderer)                                      \
  X(int32_t, characterQuad, 0)                                                          \
  X(quorant::Matrix4, characterMatrix)                                                  \
  X(int32_t, characterCurrentFrame, 1)                                                  \
  /* The drawn player's facing: 1 left, -1 right. */                                    \
  X(int32_t, characterXScale, 1)                                                        \
  X(double, characterRotation, 0.0)                                                     \
  X(int32_t, characterFrameTimer, 0)                                                    \
  X(int32_t, characterFrameNumber, 0)                                                   \
  X(int32_t, characterWalkAnimation, 0)                                                 \
  X(bool, characterSkinVisible, true)                                                   \
  /* Red, green, blue and alpha multipliers, then offsets (fractions of 255). */        \
  X(ColorTransform, characterColorTransform, 1, 1, 1, 1, 0, 0, 0, 0)                    \
  X(std::vector<double>, charColor)                                                     \
  /* The worn pieces and where each sits on the figure. */                              \
  X(std::vector<quorant::Ref<Q_Base>>, characterArmorRenderers)                         \
  X(std::vector<ArmorOffset>, armorOffsets, std::vector<ArmorOffset>(6))                \
  /* The pose: 1 standing, then walking, mining and the others the drawing names. */    \
  X(int32_t, animate, 1)                                                                \
  /* Set by a hit; the next drawing flashes the figure and clears it. */                \
  X(bool, hurtAnimation, false)                                                         \
  /* The readied bow or throwable. */                                                   \
  X(quorant::Ref<QuadPoolEntity_MatrixState>, bowDrawbackPool)                          \
  X(int32_t, bowDrawbackBowQuad, 0)                                                     \
  X(quorant::Ref<Item>, bowDrawbackItemRenderer)                                        \
  /* The swing of mining or hitting, and its end when the swing's frame comes round. */ \
  X(bool, miningAnimation, false)                                                       \
  X(bool, stopMiningAnimation, false)

class PlayerModel {
 public:
  // Out of line: the pools and renderers it holds are complete only there.
  explicit PlayerModel(GameShared& game);
  ~PlayerModel();
  PlayerModel(const PlayerModel&) = delete;
  PlayerModel& operator=(const PlayerModel&) = delete;

  VARNEL_PLAYER_MODEL_FIELDS(QUORANT_DECLARE_FIELD)

  // The figure, its pose and held item each frame (PlayerModel.cpp); the worn pieces rebuilt
  // after the armour changed (nothing before the first frame has made them) and drawn
  // (PlayerModel_armor.cpp); the readied bow or throwable (PlayerModel_bow.cpp).
  void renderPlayer();
  void updateArmorRenderers();
  void renderArmor();
  void renderBowDrawback();
  // The night's sleep in a bed, once a frame (PlayerModel_sleep.cpp): lying there while the
  // screen darkens; after four seconds the night is over, the world saved and the player standing
  // at the bed. Jumping out or losing the bed ends it with no new day.
  void runSleepSequence();
  // The player's visibility to mobs and whether the skin shows (invisibility).
  void updateVisibility();
  // The first frame's pools of the figure and of the held item, the figure quad, the held item
  // and the four worn-piece renderers.
  void makePlayerPools();
  void makeArmorRenderers();
  // The head offset of a worn mob head and the jaw of a worn dragon head, for the next frame.
  void updateHeadOffset();

 private:
  GameShared& game_;
};

}  // namespace varnel
